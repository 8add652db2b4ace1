/*
 * Supplies the product code element of an import article from its own OTROS column. An article
 * without a code ends in a critical message, bHayErrores and an empty text; one with a code is
 * counted, checked against the codes already written, logged and returned as an element.
 */
#include "perfil_qf.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"

bool PerfilQF::ProductReferenceCodePropio() const
{
    return true;
}

QString PerfilQF::GetProductReferenceCodePorPerfil(const Recordset &rsArticulo, long &lArticulosProcesados) const
{
    return QF_IMPO_GetProductReferenceCode(rsArticulo, lArticulosProcesados);
}

QString PerfilQF::QF_IMPO_GetProductReferenceCode(const Recordset &rsArticulo, long &lArticulosProcesados) const
{
    const QString codigo = EsNulo(rsArticulo.campo(QStringLiteral("OTROS")));
    // Trimming serves the test only: a code of blanks counts as missing, while a real one is
    // written with its spaces as read.
    if (codigo.trimmed().isEmpty()) {
        const QString alternativo = EsNulo(rsArticulo.campo(QStringLiteral("CodArtAlternativo")));
        const QString articulo = alternativo.trimmed().isEmpty() ? EsNulo(rsArticulo.campo(QStringLiteral("IdArticulo")))
                                                                 : alternativo;
        ui().mensaje(QStringLiteral("Articulo ") + articulo + QStringLiteral(" sin productReferenceCode "),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        mod().bHayErrores = true;
        return {};
    }
    // The counter belongs to the caller and runs on across calls, for coded articles only: 6 on
    // entry becomes 7 here and in the log line below.
    ++lArticulosProcesados;
    // The document's list of codes refuses one already written (its message, bHayErrores).
    ControlPRC(codigo, false);
    LogDebug(QStringLiteral("Procesando:[") + Formato::numero(lArticulosProcesados, QStringLiteral("0000")) +
             QStringLiteral("] arts. , ultimo PRC/PRCID:[") + codigo + QLatin1Char(']'));
    EscritorXml x;
    x.elemento(QStringLiteral("productReferenceCode"), codigo);
    return x.texto();
}
