/*
 * Loads two grids as rows of text cells, one for an operation's articles in ART and one for a
 * declaration's subitems, then compares them and writes the licence link an operator confirms.
 * Both loaders keep the quantity in cell 4 and the licence number, item and subitem in cells 6, 7
 * and 8, and the colouring, the question and the write read those positions. The colouring also
 * depends on the row order set by the article query. A write changes the table and not the rows in
 * memory, so the grid has to be loaded or updated again before it is coloured anew.
 */
#include "asignacion_manual.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"

#include <QRegularExpression>

namespace {

QString noVacio(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// "0000" on a licence item or subitem; an empty value stays empty.
QString licencia(const QVariant &v)
{
    return v.isNull() ? QString() : cuatroDigitos(v);
}

// The colouring compares quantities through this text, so 2.001 and 2 count as equal because both
// read as 2.00.
QString dosDecimalesAsignacion(double q)
{
    return Formato::numero(q, QStringLiteral("0.00"));
}

} // namespace

const QVector<ColumnaLista> &ColumnasGrillaDI()
{
    // The order of these entries must follow the order in which CargarGrillaDI appends its cells.
    // Moving one means changing the loader and each fixed index used by the colouring and the
    // assignment.
    static const QVector<ColumnaLista> columnas{
        {QStringLiteral("ARTORD"), 0, AlineacionColumna::Predeterminada},
        {QStringLiteral("ITM REF CODE"), 1300, AlineacionColumna::Predeterminada},
        {QStringLiteral("Codigo Art."), 1300, AlineacionColumna::Predeterminada},
        {QStringLiteral("NCM"), 1500, AlineacionColumna::Predeterminada},
        {QStringLiteral("CANTIDAD"), 1300, AlineacionColumna::Predeterminada},
        {QStringLiteral("SUFIJOS"), 5000, AlineacionColumna::Predeterminada},
        {QStringLiteral("DJ CANCELA"), 1700, AlineacionColumna::Predeterminada},
        {QStringLiteral("ITM CANC DJ"), 900, AlineacionColumna::Predeterminada},
        {QStringLiteral("STM CANC DJ"), 900, AlineacionColumna::Predeterminada},
    };
    return columnas;
}

const QVector<ColumnaLista> &ColumnasGrillaIMPOSIM()
{
    // Cells 1 to 3 differ from the upper grid, but 4 to 8 line up with it, which lets the
    // colouring compare the same index on both sides.
    static const QVector<ColumnaLista> columnas{
        {QStringLiteral("ITM REF CODE"), 1300, AlineacionColumna::Predeterminada},
        {QStringLiteral("ITEM"), 700, AlineacionColumna::Predeterminada},
        {QStringLiteral("SUBITEM"), 900, AlineacionColumna::Predeterminada},
        {QStringLiteral("NCM"), 1500, AlineacionColumna::Predeterminada},
        {QStringLiteral("CANTIDAD"), 1300, AlineacionColumna::Predeterminada},
        {QStringLiteral("SUFIJOS"), 5000, AlineacionColumna::Predeterminada},
        {QStringLiteral("DJ CANCELA"), 1700, AlineacionColumna::Predeterminada},
        {QStringLiteral("DJ ITM"), 800, AlineacionColumna::Predeterminada},
        {QStringLiteral("DJ STM"), 800, AlineacionColumna::Predeterminada},
    };
    return columnas;
}

FilasAsignacion CargarGrillaDI(Conexion &internos, const QString &operacionDI)
{
    FilasAsignacion r;
    Recordset rs;
    // The numeric order by licence item and subitem puts articles of one licence subitem on
    // adjacent rows. ColorearGrillasAsignacion looks only at the row next to an article to detect
    // a group, so another order would lose that colour.
    internos.setSql(QStringLiteral("SELECT ARTORD, ITEMREFERENCECODE, ARTNRO, ART_ITS, ARTNRO2, PRCNCM, ARTCAN, PRCSUF, "
                                   "DECLARACION_CANCELA, CAST(ITEM_CANCELA AS INT) AS ITEM_CANCELA, "
                                   "CAST(SUBITEM_CANCELA AS INT) AS SUBITEM_CANCELA FROM ART WHERE INTNRO = ? "
                                   "ORDER BY CAST(ITEM_CANCELA AS INT), CAST(SUBITEM_CANCELA AS INT), PRCNCM"),
                    {operacionDI});
    if (!internos.crearrs(rs))
        return r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString codigo = noVacio(rs[QStringLiteral("ARTNRO2")]);
        if (codigo.isEmpty())
            codigo = noVacio(rs[QStringLiteral("ART_ITS")]);
        if (codigo.isEmpty())
            codigo = noVacio(rs[QStringLiteral("ARTNRO")]);
        const QVariant cantidad = rs[QStringLiteral("ARTCAN")];
        // The order number is written as a whole number because AsignarArticuloManual reads this
        // cell back with toLong and uses it as the key of the update.
        r.filas.append({QString::number(static_cast<long>(EsNumero(rs[QStringLiteral("ARTORD")]))),
                        noVacio(rs[QStringLiteral("ITEMREFERENCECODE")]), codigo, noVacio(rs[QStringLiteral("PRCNCM")]),
                        EsNulo(cantidad), noVacio(rs[QStringLiteral("PRCSUF")]),
                        noVacio(rs[QStringLiteral("DECLARACION_CANCELA")]), licencia(rs[QStringLiteral("ITEM_CANCELA")]),
                        licencia(rs[QStringLiteral("SUBITEM_CANCELA")])});
        r.suma += EsNumero(cantidad);
    }
    return r;
}

FilasAsignacion CargarGrillaIMPOSIM(Conexion &historial, const QString &despacho)
{
    FilasAsignacion r;
    Recordset rs;
    // The inner join gives one row per subitem with its item's data repeated, and an item that has
    // no subitem row does not appear.
    historial.setSql(QStringLiteral("SELECT A.NRO_ITEM, S.NRO_SUBITEM, A.POSICION_ARANCELARIA, "
                                    "A.CANTIDAD_DECLARADA AS aCANTIDAD_DECLARADA, S.CANTIDAD_DECLARADA AS sCANTIDAD_DECLARADA, "
                                    "S.SUFIJOS_DE_VALOR, A.DECLARACION_A_CANCELAR, "
                                    "CAST(A.NRO_ITEM_A_CANCELAR AS INT) AS NRO_ITEM_A_CANCELAR, "
                                    "CAST(S.REFERENCIA AS INT) AS sREFERENCIA "
                                    "FROM ITEMS_ARTICULOS A INNER JOIN ITEMS_SUBITEMS S "
                                    "ON A.IDN_DESPACHO = S.IDN_DESPACHO AND A.NRO_ITEM = S.IDN_ITEM "
                                    "WHERE A.IDN_DESPACHO = ? ORDER BY A.NRO_ITEM, S.NRO_SUBITEM"),
                     {despacho});
    if (!historial.crearrs(rs))
        return r;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The quantity is settled before the row is built, so the cell and the sum use the same
        // figure. A subitem with 0 under an item declaring 12 shows 12 and adds 12.
        double cantidad = EsNumero(rs[QStringLiteral("sCANTIDAD_DECLARADA")]);
        if (cantidad == 0)
            cantidad = EsNumero(rs[QStringLiteral("aCANTIDAD_DECLARADA")]);
        // A missing reference becomes "0000" here, whereas a missing licence subitem in the
        // article grid stays empty. An unassigned article therefore does not match such a row
        // merely because both are blank.
        const QVariant referencia = rs[QStringLiteral("sREFERENCIA")];
        r.filas.append({QString(), noVacio(rs[QStringLiteral("NRO_ITEM")]), noVacio(rs[QStringLiteral("NRO_SUBITEM")]),
                        noVacio(rs[QStringLiteral("POSICION_ARANCELARIA")]), Formato::texto(cantidad),
                        noVacio(rs[QStringLiteral("SUFIJOS_DE_VALOR")]), noVacio(rs[QStringLiteral("DECLARACION_A_CANCELAR")]),
                        licencia(rs[QStringLiteral("NRO_ITEM_A_CANCELAR")]),
                        referencia.isNull() ? QStringLiteral("0000") : licencia(referencia)});
        r.suma += cantidad;
    }
    return r;
}

ColorRGB rgb(ColorAsignacion color)
{
    switch (color) {
    case ColorAsignacion::Celeste:
        return {0, 255, 255};
    case ColorAsignacion::Verde:
        return {0, 255, 0};
    case ColorAsignacion::Amarillo:
        return {255, 255, 0};
    case ColorAsignacion::Rojo:
        return {255, 0, 0};
    // White leaves the switch and shares the final return, which also covers a value outside the
    // enumeration. With no default label, a compiler can warn when a new colour is added without a
    // case.
    case ColorAsignacion::Blanco:
        break;
    }
    return {255, 255, 255};
}

// Walks the whole article list for each subitem, comparing licence item and subitem as text, so
// both grids must hold them padded alike ("0003", not "3"). Each matching article may overwrite
// the colour left by an earlier one, which makes the result depend on article order. Rows with
// missing cells are read as empty text through value().
QVector<ColorAsignacion> ColorearGrillasAsignacion(const QVector<QStringList> &di, const QVector<QStringList> &sim)
{
    QVector<ColorAsignacion> colores;
    colores.reserve(sim.size());
    for (const QStringList &r : sim) {
        ColorAsignacion color = ColorAsignacion::Blanco;
        bool encontrado = false;
        // The quantities of the subitem's articles, added up while they differ from the subitem's own.
        double suma = 0;
        const double qr = EsNumero(r.value(4));
        for (qsizetype d = 0; d < di.size(); ++d) {
            const QStringList &a = di.at(d);
            if (a.value(7) == r.value(7) && a.value(8) == r.value(8)) {
                encontrado = true;
                // The article next to it (the one below for the first): of the same licence subitem,
                // the articles were grouped. A single article has none.
                const qsizetype vecino = d == 0 ? 1 : d - 1;
                // The first article of a later group has another subitem's row above it and gets
                // no cyan here, but the next article of the group looks back at it and does.
                if (vecino < di.size() && di.at(vecino).value(7) == a.value(7) && di.at(vecino).value(8) == a.value(8))
                    color = ColorAsignacion::Celeste;
                const double qd = EsNumero(a.value(4));
                // A lone article of 10 against a subitem of 10 skips this step and stays white.
                // With articles of 4 and 6 against 10, the first turns yellow and leaves the sum
                // at 4, and the second brings it to 10.
                if (dosDecimalesAsignacion(qd) != dosDecimalesAsignacion(qr)) {
                    color = ColorAsignacion::Amarillo;
                    suma += qd;
                }
                // This must follow the addition, since it turns the yellow just set back to cyan
                // once the sum is reached. With 4 and 5 against 10 the sum stops at 9 and yellow
                // remains.
                if (dosDecimalesAsignacion(suma) == dosDecimalesAsignacion(qr)) {
                    color = ColorAsignacion::Celeste;
                    suma = 0;
                }
            } else if (a.value(7) == r.value(7) && a.value(8) == QLatin1String("0000")) {
                // Reached only when the subitems differ, so a row that is itself "0000" is handled
                // by the branch above. Green replaces an earlier colour, and a later exact match
                // can replace green in turn.
                encontrado = true;
                color = ColorAsignacion::Verde;
            }
        }
        colores.append(encontrado ? color : ColorAsignacion::Rojo);
    }
    return colores;
}

QString PreguntaAsignacion(const QStringList &filaDI, const QStringList &filaSIM)
{
    // Only the previous values get the placeholder text. The new licence cells are shown as they
    // are, so an empty one appears as empty brackets.
    const auto previo = [](const QString &v) { return v.isEmpty() ? QStringLiteral("<No asignado>") : v; };
    return QStringLiteral("Asignar al ITRC:[") + filaDI.value(1) + QStringLiteral("] (CodArt:[") + filaDI.value(2)
        + QStringLiteral("])\r\n\r\nDescargar con: [") + filaSIM.value(6) + QStringLiteral("]  ITEM:[") + filaSIM.value(7)
        + QStringLiteral("]  SUBITEM:[") + filaSIM.value(8) + QStringLiteral("]\r\n\r\nValor anterior: [")
        + previo(filaDI.value(6)) + QStringLiteral("]  ITEM:[") + previo(filaDI.value(7)) + QStringLiteral("]  SUBITEM:[")
        + previo(filaDI.value(8)) + QStringLiteral("]\r\n\r\nAplicar cambio ?");
}

bool GrabarAsignacionArticulo(Conexion &internos, const QString &operacionDI, long artord, const QString &item,
                              const QString &subitem, const QString &nroDJAI)
{
    // The values are bound in the order of the placeholders, with the licence number first
    // although it is the last parameter. Padding the item and subitem keeps them in the form the
    // grids compare: "3" is stored as "0003".
    internos.setSql(QStringLiteral("UPDATE ART SET DECLARACION_CANCELA = ?, ITEM_CANCELA = ?, SUBITEM_CANCELA = ? "
                                   "WHERE INTNRO = ? AND ARTORD = ?"),
                    {nroDJAI, cuatroDigitos(item), cuatroDigitos(subitem), operacionDI, static_cast<qlonglong>(artord)});
    return internos.ejecutar() != 0;
}

bool AsignarArticuloManual(Conexion &internos, const QString &operacionDI, const QStringList &filaDI,
                           const QStringList &filaSIM)
{
    // Missing rows are refused before the question is shown, since value() would otherwise yield
    // empty texts and an order number of 0.
    if (filaDI.isEmpty() || filaSIM.isEmpty())
        return false;
    if (ui().mensaje(PreguntaAsignacion(filaDI, filaSIM), Icono::Pregunta, Botones::SiNoPredeterminadoNo, kTituloAsignacion)
        != Respuesta::Si)
        return false;
    return GrabarAsignacionArticulo(internos, operacionDI, filaDI.value(0).toLong(), filaSIM.value(7), filaSIM.value(8),
                                    filaSIM.value(6));
}

// An empty text and no result mean different things: the first clears the licence item, the second
// is a refusal. " 12 " gives "12" and "12345" is refused. The digits come back without padding,
// which GrabarAsignacionArticulo adds.
std::optional<QString> LeerItemLicencia(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = texto.trimmed();
    if (t.isEmpty() || digitos.match(t).hasMatch())
        return t;
    return std::nullopt;
}
