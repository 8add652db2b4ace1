/*
 * Builds small XML fragments for declarations and runs two checks on import licences against the
 * database. The fragments are returned as text for the caller to place in its document. The export
 * product value goes from the dispatcher, which tests the operation letter, to the layout function
 * and on to the apportioning. The licence checks talk to the operator themselves: one refuses an
 * ambiguous licence and sets bHayErrores, the other offers a report of repeated lines and leaves
 * that flag alone.
 */
#include "reglas_kd.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"

#include <QStringList>

QString KD_GetDeclarationFlexFieldCUIT()
{
    EscritorXml x;
    x.abrir(QStringLiteral("declarationFlexField"))
        .elemento(QStringLiteral("flexFieldName"), QStringLiteral("CUIT"))
        .elemento(QStringLiteral("flexFieldValue"), GetCuitDespachante())
        .cerrar(QStringLiteral("declarationFlexField"));
    return x.texto();
}

// With an item FOB of 1000, a customs value of 1200 and a product FOB of 250, the product's share
// is 1200 * 250 / 1000 = 300.
double ValorAduanaProducto(const Recordset &item, const Recordset &producto)
{
    const double total = EsNumero(item.campo(QStringLiteral("MONTO_FOB_DIV")));
    const double base = EsNumero(item.campo(QStringLiteral("BASE_IMPONIBLE_DIV")));
    double monto = EsNumero(producto.campo(QStringLiteral("Monto_Fob")));
    // A missing FOB value reads as 0 and is replaced by the item's total, so in a case of 1000 FOB
    // and 1200 customs value the product carries the full 1200 and not 0.
    if (monto == 0)
        monto = total;
    return CalcularProrrateo(total, base, monto);
}

QString KD_EXPO_declarationItemProduct_Layout(const Recordset &item, const Recordset &producto)
{
    int linea = 0;
    try {
        linea = 3;
        const double valor = ValorAduanaProducto(item, producto);
        linea = 4;
        EscritorXml x;
        x.elemento(QStringLiteral("productCustomsValue"), Formato::numero(valor, QStringLiteral("0.00")));
        return x.texto();
    } catch (const ErrorSistema &e) {
        // The failure ends here: the caller receives an empty text and its document goes on
        // without the productCustomsValue element.
        mostrarError(e, QStringLiteral("KD_EXPO_declarationItemProduct_Layout"), QStringLiteral("MOD_EXPO_KD"),
                     TipoObjeto::Modulo, Icono::Exclamacion, linea);
        return {};
    }
}

QString KD_declarationItemProduct_Layout(const Recordset &item, const Recordset &producto)
{
    return mod().sTipoOperacion == QLatin1String("E") ? KD_EXPO_declarationItemProduct_Layout(item, producto) : QString();
}

// Two lookups in two databases: the declaration number gives the identifier in the history, and
// the identifier gives the licence's operation in INTN. An empty identifier stops the search,
// because it would otherwise be compared with the broker references of unrelated operations.
QString KD_GetInternoDJdeDI(const QString &despacho)
{
    Conexion &historial = conexionHISTORIAL();
    historial.setSql(QStringLiteral("SELECT IDENTIFICADOR_PROPIO FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
    Recordset rs;
    if (!historial.crearrs(rs))
        return {};
    const QString identificador = EsNulo(rs.campo(QStringLiteral("IDENTIFICADOR_PROPIO")));
    if (identificador.isEmpty())
        return {};
    // The licence's own operation, not the declaration's: its broker reference is not its waybill.
    Conexion &internos = conexionINTERNOS();
    internos.setSql(QStringLiteral("SELECT INTNRO FROM INTN WHERE BrokerReferenceCode = ? "
                                   "AND BrokerReferenceCode <> WaybillReferenceCode"),
                    {identificador});
    Recordset licencias;
    if (!internos.crearrs(licencias))
        return {};
    // The search does not guess between candidates: with two licences the caller gets the same
    // empty text as with none, and bHayErrores is what tells the cases apart.
    if (licencias.RecordCount() > 1) {
        ui().mensaje(QStringLiteral("Error: se encontraron mas de 1 DJ relacionada con la DI Informar de este error a Corvane Gracias."),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        mod().bHayErrores = true;
        return {};
    }
    return EsNulo(licencias.campo(QStringLiteral("INTNRO")));
}

// An interno of "12/345" gives "REPORTE-12_345-" followed by the time stamp. The seconds in the
// stamp keep reports made at different moments from proposing the same name.
QString NombreReporteLineasDesglosadas(const QString &interno, const QDateTime &momento)
{
    QString nombre = interno;
    nombre.replace(QLatin1Char('/'), QLatin1Char('_'));
    // The proposed name stays a name inside the chosen folder, whatever the operation's number holds.
    for (QChar &c : nombre)
        if (c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    return QStringLiteral("REPORTE-") + nombre + QLatin1Char('-') + momento.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".XLS");
}

bool KD_VerificarLineasDesglosadasDJAI(const QString &interno, PresentadorReporte &presentador)
{
    Conexion &internos = conexionINTERNOS();
    // The quantity is part of the grouping. Two rows of 10 units of an article on one order line
    // form a group with REPETIDOS 2 and are listed; rows of 10 and 4 units form two groups of 1,
    // which HAVING drops.
    internos.setSql(QStringLiteral("SELECT INTNRO, ARTNRO, COUNT(*) AS REPETIDOS, ARTCAN, SUM(ARTCAN) AS TOTAL, "
                                   "vdl_orderitemordernumber, vdl_orderitemitemnumber FROM ART WHERE INTNRO = ? "
                                   "GROUP BY INTNRO, ARTNRO, ARTCAN, vdl_orderitemordernumber, vdl_orderitemitemnumber "
                                   "HAVING COUNT(*) > 1 ORDER BY vdl_orderitemordernumber, vdl_orderitemitemnumber"),
                    {interno});
    Recordset rs;
    if (!internos.crearrs(rs))
        return false;
    // Declining the report still returns true: the result tells whether repeated lines exist, not
    // whether the operator looked at them.
    if (ui().mensaje(QStringLiteral("Lineas desglosadas,cantidad de registros no coincidente con DJAI \r\n"
                                    "Desea generar un reporte con el detalle?"),
                     Icono::Critico, Botones::SiNo, tituloPrograma()) != Respuesta::Si)
        return true;
    const QString tab = QStringLiteral("\t");
    const QString finLinea = QStringLiteral("\r\n");
    QString texto = QStringList{QStringLiteral("INTERNO"), QStringLiteral("ARTICULO"), QStringLiteral("CANTIDAD"),
                                QStringLiteral("OCURRENCIAS"), QStringLiteral("NRO ORDER"), QStringLiteral("NRO LINEA")}
                        .join(tab) +
                    finLinea;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        // This order must match the headings above, not the SELECT: ARTCAN goes under CANTIDAD and
        // REPETIDOS under OCURRENCIAS.
        for (const char *columna : {"INTNRO", "ARTNRO", "ARTCAN", "REPETIDOS", "vdl_orderitemordernumber", "vdl_orderitemitemnumber"})
            celdas.append(EsNulo(rs.campo(QString::fromLatin1(columna))));
        texto += celdas.join(tab) + finLinea;
    }
    presentador.mostrarReporte(texto, NombreReporteLineasDesglosadas(interno, QDateTime::currentDateTime()));
    return true;
}
