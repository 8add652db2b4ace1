/*
 * Fills the shared hook table by plain assignment, so code holding only ganchosEstado() can reach
 * these procedures without including their modules.
 */
#include "variantes_cliente.h"

#include "interno_procesado_rq.h"
#include "registro_archivos.h"

#include "outbound/core/ganchos_estado.h"

void instalarVariantesCliente()
{
    GanchosEstado &g = ganchosEstado();
    g.KD_RegistrarOperacion_NombreArchivoXML = KD_RegistrarOperacion_NombreArchivoXML;
    g.ActualizarEstadoArchivo = ActualizarEstadoArchivo;
    g.MarcarInternoProcesadoV2B = MarcarInternoProcesadoV2B;
}
