/*
 * Puts back the outbound core's state and log as well as the shared dialogs, transactions and
 * desktop.
 */
#include "reinicio_proceso.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "components/transacciones_abiertas.h"
#include "outbound/core/inicio.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"

void reiniciarProceso()
{
    reiniciarEstado();
    // Clears the pointer, so the next test can't reach this one's window.
    setVentanaPrincipal(nullptr);
    reiniciarLog();
    reiniciarDialogos();
    reiniciarTransaccionesAbiertas();
    reiniciarEscritorio();
}
