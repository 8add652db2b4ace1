#include "reinicio_proceso.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "outbound/core/inicio.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/document/grupo_item.h"
#include "outbound/import_detail/ganchos_documento_impo.h"

void reiniciarProceso()
{
    reiniciarEstado();
    reiniciarGanchosDocumentoImpo();
    reiniciarProductosImportacion();
    instalarConstructorItems({});
    setVentanaPrincipal(nullptr);
    reiniciarLog();
    reiniciarDialogos();
    reiniciarEscritorio();
}
