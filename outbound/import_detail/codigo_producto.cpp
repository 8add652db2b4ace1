/*
 * Chooses between an article's own code and its translation, then counts and checks the one
 * chosen. The choice depends on the configuration, on whether the DI or the management operation
 * exists, and on which builder asks. Errors travel through the shared bHayErrores flag, which is
 * read after the translation and after the duplicate check. An empty code that is accepted differs
 * from no result, which means the document stops.
 */
#include "codigo_producto.h"

#include "auxiliares_impo.h"
#include "relacion_licencia.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/control_articulos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/puntos_perfil.h"
#include "outbound/core/relaciones.h"

using namespace AuxiliaresImpo;

namespace {

QString procesados()
{
    return Formato::numero(mod().lArticulosProcesados, QStringLiteral("0000"));
}

// The translated code, or nothing when the translation stopped the document.
std::optional<QString> traducir(const QString &otros, int caso)
{
    // The returned text alone does not show a failure, so the shared flag is read afterwards. A
    // flag already raised before the call stops the article here too.
    const QString codigo = Get_ProcessReferenceCode_DI(otros, caso);
    if (mod().bHayErrores)
        return std::nullopt;
    return codigo;
}

} // namespace

std::optional<QString> CodigoProductoImpo(const PerfilCliente &perfil, VarianteCodigoProducto variante, const Recordset &articulo,
                                          const QString &internoGestion)
{
    const auto &cfg = mod().ConfiguracionB2V;
    const bool conSubitems = variante == VarianteCodigoProducto::ConSubitems;
    const QString otros = texto(articulo, QStringLiteral("OTROS"));
    // Case A: the declaration's own operation is its DI; without required codes an article may then go
    // without one.
    bool casoA = false;

    std::optional<QString> codigo;
    // Without the DI requirement no operation is looked up, and the article's own code goes
    // straight to the checks below.
    if (!cfg.bCFG_ReqDI_Impo) {
        codigo = otros;
    } else {
        const QString processRC = GetDataFromDB(QStringLiteral("ProcessRC"));
        bool tieneInfoDJAI = false;
        bool esMixto = false;
        if (ExisteDI(processRC, tieneInfoDJAI, esMixto)) {
            WriteLog(QStringLiteral("existeDI")
                     + (tieneInfoDJAI ? QStringLiteral("Tiene InfoDJAI")
                                      : (conSubitems ? QStringLiteral("NO TIENE InfoDJAI") : QStringLiteral("NO Tiene InfoDJAI"))));
            if (conSubitems) {
                if (ExisteInternoEnTessora(internoGestion)) {
                    WriteLog(QStringLiteral("pero tambien existe Interno en Tessora (lo priorizamos ... salvo que ignoremos "
                                            "relacion DJ_DI)"));
                    // Set only for items with subitems whose operation is found. It has two
                    // effects: the own code is used without translation, and an empty code may be
                    // accepted further down.
                    casoA = internoGestion == processRC;
                    if (casoA || cfg.bCFG_OmitirRelacionDJDI || tieneInfoDJAI)
                        codigo = otros;
                    else
                        codigo = traducir(otros, kCasoBusquedaPredeterminado);
                } else {
                    // When the management operation is not found, neither the setting that omits
                    // the relation nor tieneInfoDJAI is consulted, and the code is translated.
                    codigo = traducir(otros, kCasoBusquedaPredeterminado);
                }
            } else if (cfg.bCFG_OmitirRelacionDJDI || tieneInfoDJAI) {
                codigo = otros;
            } else {
                codigo = traducir(otros, esMixto ? kCasoBusquedaDIMixta : kCasoBusquedaDJAIaDI);
            }
        } else if (ExisteInternoEnTessora(conSubitems ? internoGestion : processRC)) {
            // The builder with subitems asks about the management operation and the other about
            // the process reference, but the message below names the process reference for both.
            codigo = otros;
        } else {
            MensajeInternoNoEncontrado(processRC);
            return std::nullopt;
        }
    }
    // Only a stopped translation leaves the code unset. An empty text passes this point and is
    // judged below.
    if (!codigo)
        return std::nullopt;

    // Blanks alone count as no code, yet an accepted code is returned untrimmed. The article is
    // counted and logged before the flag is read, so a code refused by ControlPRC has still raised
    // the counter.
    if (!codigo->trimmed().isEmpty()) {
        ++mod().lArticulosProcesados;
        ControlPRC(*codigo, false);
        LogDebug(lineaArticuloProcesado(*codigo));
        // A repeated code stops the document in the frame's list of codes.
        if (mod().bHayErrores)
            return std::nullopt;
        return codigo;
    }
    // The article is counted here as well, and the blank code is returned as a valid result, so
    // the caller goes on instead of stopping.
    if (casoA && !RequierePRCPorPerfil(perfil)) {
        ++mod().lArticulosProcesados;
        LogDebug(QStringLiteral("Procesado:[") + procesados() + QStringLiteral("] arts. , OMITIENDO PRC"));
        return codigo;
    }
    ui().mensaje(textoArticuloSinCodigo(articulo), Icono::Critico, Botones::Aceptar, tituloPrograma());
    mod().bHayErrores = true;
    return std::nullopt;
}
