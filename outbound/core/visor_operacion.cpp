/*
 * Reads the declaration lines of one operation into text rows for the viewer's grids. The three
 * loaders differ in table, key and column names, and all pass through leerFilas, which turns a
 * SELECT into cells by position. The column order of each SELECT must therefore follow the
 * headings in ColumnasVisor. Get_NroOfic supplies the declaration number that belongs to an
 * operation.
 */
#include "visor_operacion.h"

#include "outbound/core/conversiones.h"

namespace {

// The query must put item and subitem first, followed by columnasValor further columns, and take
// the key as its one parameter. Nulls among the value columns become empty cells.
QVector<QStringList> leerFilas(Conexion &cn, const QString &texto, const QString &clave, int columnasValor)
{
    QVector<QStringList> filas;
    // Rows are gathered one by one, so an error halfway also drops those already read: a grid
    // shows the whole result or none of it.
    try {
        Recordset rs;
        cn.setSql(texto, {clave});
        if (!cn.crearrs(rs))
            return filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList celdas;
            celdas << cuatroDigitos(rs.campo(0)) << cuatroDigitos(rs.campo(1));
            for (int c = 2; c < 2 + columnasValor; ++c)
                celdas << EsNulo(rs.campo(c));
            filas.append(celdas);
        }
    } catch (const ErrorSistema &) {
        // A query that cannot be run leaves its grid with the header only.
        filas.clear();
    }
    return filas;
}

} // namespace

QVector<ColumnaVisor> ColumnasVisor(GrillaVisor grilla)
{
    // Widths are in twips, 1440 to the inch.
    const int angosta = grilla == GrillaVisor::AgrupacionMaria ? 800 : 700;
    return {{QStringLiteral("ITEM"), angosta},        {QStringLiteral("S.ITEM"), angosta},
            {QStringLiteral("ARTICULO"), 1500},       {QStringLiteral("CANTIDAD"), 900},
            {QStringLiteral("UNITARIO"), 900},        {QStringLiteral("FOB DOL"), 900},
            {QStringLiteral("FOB DIV"), 900},         {QStringLiteral("SUFIJOS"), 6000},
            {QStringLiteral("DESCRIPCION"), 4000}};
}

int ColumnaAlturaVisor(GrillaVisor grilla)
{
    return grilla == GrillaVisor::AgrupacionTessora ? 3 : 4;
}

QVector<QStringList> CargarDatos_CargaSubItem(Conexion &internos, const QString &interno)
{
    // The "FOB DOL" cell is always empty here.
    auto filas = leerFilas(internos,
                           QStringLiteral("SELECT NROITEM, NROSUBITEM, idarticulo, Cantidad, Preciounitario, NULL AS FOBDOL, "
                                          "FOB, sufijos, descripcion FROM Subitems WHERE interno = ? "
                                          "ORDER BY CAST(NROITEM AS INT), CAST(NROSUBITEM AS INT)"),
                           interno, 7);
    return filas;
}

// ID takes the item position here, so it is shown under "ITEM" and drives the numeric order.
QVector<QStringList> CargarDatos_GroupSubItem(Conexion &internos, const QString &interno)
{
    return leerFilas(internos,
                     QStringLiteral("SELECT ID, NROSUBITEM, idarticulo, cantidad, Preciounitario, NULL AS FOBDOL, Fob, "
                                    "sufijos, descripcion FROM GroupSubitems WHERE interno = ? "
                                    "ORDER BY CAST(ID AS INT), CAST(NROSUBITEM AS INT)"),
                     interno, 7);
}

QVector<QStringList> CargarDatos_Maria(Conexion &historial, const QString &despacho)
{
    // The value suffixes are shown as the declaration holds them; the description cell is one blank.
    auto filas = leerFilas(historial,
                           QStringLiteral("SELECT IDN_ITEM, NRO_SUBITEM, INDICADOR_PROPIO, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
                                          "MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR FROM ITEMS_SUBITEMS WHERE IDN_DESPACHO = ? "
                                          "ORDER BY CAST(IDN_ITEM AS INT), CAST(NRO_SUBITEM AS INT)"),
                           despacho, 6);
    // The query yields two numbers and six values, eight cells; this blank is the ninth, matching
    // the nine headings.
    for (QStringList &f : filas)
        f << QStringLiteral(" ");
    return filas;
}

QString Get_NroOfic(Conexion &historial, const QString &interno)
{
    QString despacho;
    try {
        Recordset rs;
        // Both sides without underscores: the list shows the interno as the header stores it, with them.
        historial.setSql(QStringLiteral("SELECT DESPACHO FROM CARATULA_CARATULA WHERE dbo.removerguionbajo(IDENTIFICADOR_PROPIO) = ?"),
                         {QString(interno).remove(QLatin1Char('_'))});
        if (!historial.crearrs(rs))
            return {};
        // Each row overwrites the previous one, and the query sets no order, so with several
        // matches the database decides which is last.
        for (; !rs.Eof(); rs.MoveNext())
            despacho = EsNulo(rs.campo(0));
    } catch (const ErrorSistema &) {
        return {};
    }
    return despacho;
}
