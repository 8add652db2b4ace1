/*
 * Answers three questions about tariff positions: which ones match a typed text, how one is
 * described and which suffixes it takes. The search hands out 15-character positions, and the
 * description lookup relies on that fixed layout to cut them back into key columns.
 */
#include "nomenclador.h"

#include "validador_sufijos.h"

#include "components/data_gateway.h"
#include "components/formato.h"

QStringList buscarPosicionesNCM(Conexion &cnNCM, const QString &texto)
{
    QString patron = texto;
    // "8252.00" becomes "8252%00%", which finds "8252.00.00"; an empty text becomes "%" and
    // matches any [001] that is not NULL.
    patron.replace(QLatin1Char('.'), QLatin1Char('%'));
    patron += QLatin1Char('%');
    cnNCM.setSql(QStringLiteral("SELECT [001], [002], [003] FROM ncm WHERE [001] LIKE ? ORDER BY [001], [002], [003]"),
                 {patron});
    Recordset rs;
    QStringList posiciones;
    if (!cnNCM.crearrs(rs))
        return posiciones;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString posicion = Formato::texto(rs.campo(0)) + QLatin1Char('.') + Formato::texto(rs.campo(1))
            + Formato::texto(rs.campo(2));
        posiciones.append(posicion.trimmed());
    }
    rs.Close();
    return posiciones;
}

QString descripcionPosicionNCM(Conexion &cnNCM, const QString &posicion)
{
    // Cut by place: "8252.00.00.000B" gives "8252.00.00", "000" and "B", skipping the point at
    // index 10. A position written without its points would miss.
    cnNCM.setSql(QStringLiteral("SELECT [010], [004] FROM ncm WHERE [001] = ? AND [002] = ? AND [003] = ?"),
                 {posicion.left(10), posicion.mid(11, 3), posicion.mid(14, 1)});
    Recordset rs;
    if (!cnNCM.crearrs(rs))
        return {};
    const QString texto = Formato::texto(rs.campo(0)) + QStringLiteral("\r\n\r\n") + Formato::texto(rs.campo(1));
    rs.Close();
    return texto;
}

QStringList sufijosPosicionNCM(Conexion &cnNCM, const QString &posicion)
{
    const QStringList m = ValidadorSufijos::mascaras(posicion);
    cnNCM.setSql(QStringLiteral("SELECT sufijo, detalle FROM sufidos WHERE sim IN (?, ?, ?, ?)"), {m[0], m[1], m[2], m[3]});
    Recordset rs;
    QStringList lineas;
    if (!cnNCM.crearrs(rs))
        return lineas;
    // "AB" is padded to five characters before its description; a longer code is not cut.
    for (; !rs.Eof(); rs.MoveNext())
        lineas.append(Formato::texto(rs.campo(0)).trimmed().leftJustified(5, QLatin1Char(' '))
                      + Formato::texto(rs.campo(1)).trimmed());
    rs.Close();
    return lineas;
}
