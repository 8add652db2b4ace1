/*
 * Resets dialogs, open transactions and desktop, leaving the outbound core out.
 */
#include "reinicio_proceso.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "components/transacciones_abiertas.h"

void reiniciarProceso()
{
    reiniciarDialogos();
    reiniciarTransaccionesAbiertas();
    reiniciarEscritorio();
}
