/*
 * Keeps the product codes of the document being generated free of duplicates, checks an operation
 * for missing subitem numbers and builds article-invoice entries. ControlPRC works on state shared
 * through mod(): the ordered list aCodigosPRC, the set aCodigosPRCVistos that makes its lookups
 * fast, and bHayErrores, which it sets but never clears. It has to be called with bReset at the
 * start of a document, or codes of the previous one would count as duplicates.
 */
#include "control_articulos.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "log_diario.h"
#include "mod_main.h"

#include <QDateTime>

namespace {

QString ahora()
{
    return Formato::fechaGeneral(QDateTime::currentDateTime());
}

// The statement must name its count column Total, since the result is read by that name.
long contar(Conexion &cn, const QString &sql, const QVariantList &parametros)
{
    cn.setSql(sql, parametros);
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    return static_cast<long>(rs.campo(QStringLiteral("Total")).toLongLong());
}

} // namespace

void ControlPRC(const QString &sCodigo, bool bReset)
{
    EstadoB2V &m = mod();
    if (bReset) {
        // One empty entry marks a list with no code yet. The call does not end here: sCodigo goes
        // on to replace that entry, so a reset with an empty code leaves the marker for the next
        // call.
        m.aCodigosPRC = QStringList{QString()};
        m.aCodigosPRCVistos = QSet<QString>{QString()};
        LogDebug(QStringLiteral("---------Nuevo XML--------------------") + ahora());
        LogDebug(QStringLiteral("Reset Control") + ahora());
    }
    // The list holds no code twice, so the set beside it has as many codes, the list's last among
    // them; a list set from elsewhere (emptied for a new document, say) is looked up anew.
    if (m.aCodigosPRCVistos.size() != m.aCodigosPRC.size()
        || (!m.aCodigosPRC.isEmpty() && !m.aCodigosPRCVistos.contains(m.aCodigosPRC.constLast())))
        m.aCodigosPRCVistos = QSet<QString>(m.aCodigosPRC.cbegin(), m.aCodigosPRC.cend());
    if (m.aCodigosPRC.size() == 1 && m.aCodigosPRC.first().isEmpty()) {
        m.aCodigosPRC.first() = sCodigo;
        m.aCodigosPRCVistos = QSet<QString>{sCodigo};
        LogDebug(QStringLiteral("Agregando primer PRC:") + sCodigo + QLatin1Char(' ') + ahora());
        return;
    }
    // After "A1" and "B2", a second "A1" stops here and stays out of the list.
    if (m.aCodigosPRCVistos.contains(sCodigo)) {
        const QString texto = QStringLiteral("Codigo de producto [") + sCodigo +
                              QStringLiteral("] duplicado. Se cancelara la generacion del archivo.");
        ui().mensaje(texto, Icono::Critico, Botones::Aceptar, tituloPrograma());
        LogDebug(texto + QLatin1Char(' ') + ahora());
        m.bHayErrores = true;
    }
    // An error raised elsewhere also blocks the append, so no further code is recorded once
    // bHayErrores is set.
    if (!m.bHayErrores) {
        m.aCodigosPRC.append(sCodigo);
        m.aCodigosPRCVistos.insert(sCodigo);
        LogDebug(QStringLiteral("Agregando PRC:") + sCodigo + QLatin1Char(' ') + ahora());
    }
}

bool ValidarSubitemsCompletos(const QString &sInterno)
{
    Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
    if (contar(cn,
               QStringLiteral("SELECT COUNT(*) AS Total FROM Subitems WHERE interno = ? "
                              "AND (NROSUBITEM IS NULL OR NROITEM IS NULL)"),
               {sInterno}) > 0)
        return true;
    // Grouped subitems are counted only when the first query finds nothing, and here only
    // NROSUBITEM is tested.
    return contar(cn, QStringLiteral("SELECT COUNT(*) AS Total FROM Groupsubitems WHERE interno = ? AND NROSUBITEM IS NULL"),
                  {sInterno}) > 0;
}

void AgregarElementoLista(QStringList &lista, const QString &sReferencia, const QString &sFactura)
{
    // Reference "A12" and invoice "F7" give "A12|||F7"; a repeated pair is added again.
    lista.append(sReferencia + QStringLiteral("|||") + sFactura);
}
