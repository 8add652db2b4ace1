/*
 * Builds the XML fragments and values that one client profile contributes to a declaration:
 * status, expiry event, FOB expenses, product data, documents, notes and the operation an item
 * cancels. Several methods work on rows the caller passes in, while the document and cancellation
 * queries select by mod().sDespachoActual, which must therefore name the declaration being
 * generated. Results go back as text for the caller to place; the cancellation lookup instead
 * returns a row count and fills its output arguments.
 */
#include "perfil_rq.h"

#include "bloque_expo.h"
#include "flex_rq.h"
#include "reglas_kd.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"
#include "outbound/document/caratula.h"

// Client profile RQ's own elements of the import and export declarations. Values are written as
// read; the writer escapes them so that the document stays well-formed whatever the data holds.

namespace {

QString texto(const Recordset &rs, const char *columna)
{
    return EsNulo(rs.campo(QString::fromLatin1(columna)));
}

// The FOB expense group: its inner tags begin with five blanks, as the platform has always read it.
QString gastoFOB(const QString &grupo, const QString &valor, const QString &moneda)
{
    // Assembled by hand to keep the blanks, so the amount and currency must pass through
    // EscaparXml here; an ampersand in either would otherwise break the document. The group name
    // is not escaped, and the callers below pass fixed names.
    return QLatin1Char('<') + grupo + QLatin1Char('>') + QStringLiteral("     <expenseType>FOB</expenseType>") +
           QStringLiteral("     <expenseValue>") + EscaparXml(valor) + QStringLiteral("</expenseValue>") +
           QStringLiteral("     <expenseCurrency>") + EscaparXml(moneda) + QStringLiteral("</expenseCurrency>") +
           QStringLiteral("</") + grupo + QLatin1Char('>');
}

// The first SELECT names the columns for both halves. Header documents get orden 0 and so precede
// those of items numbered from 1; orden stays numeric, which puts item 2 before item 10, where the
// text copy in documentsObs would sort them the other way. UNION also merges rows that agree in
// all five columns.
const char *const kSqlDocumentos =
    "SELECT CODIGO AS documentsType, PRESENCIA AS documentsPresence, REFERENCIA AS documentsValue, "
    "'' AS documentsObs, 0 AS orden FROM CARATULA_DOCUMENTOS WHERE IDN_DESPACHO = ? "
    "UNION SELECT CODIGO, PRESENCIA, REFERENCIA, CAST(IDN_ITEM AS VARCHAR(10)), IDN_ITEM FROM ITEMS_DOCUMENTOS "
    "WHERE IDN_DESPACHO = ? ORDER BY orden, documentsType, documentsValue";

const char *const kSqlCancelaciones =
    "SELECT DESPACHO, NRO_ITEM, NRO_SUBITEM FROM ITEMS_CANCELACIONES WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";

} // namespace

QString PerfilRQ::RQ_EXPO_declaration_Layout(const Recordset &rs) const
{
    EscritorXml x;
    // Already finished XML, so it goes in through fragmento; elemento would escape its tags as if
    // they were data.
    x.fragmento(ElementosExportacionCaratula(rs));
    x.elemento(QStringLiteral("declarationStatusCode"), QStringLiteral("003"));
    return x.texto();
}

QString PerfilRQ::RQ_GetDeclarationEvent(const Recordset &rs) const
{
    // Any operation type other than "E" gets no event at all, rather than an event with an empty
    // date.
    if (mod().sTipoOperacion != QLatin1String("E"))
        return {};
    // A Null expiry gives an empty date (only the preset time when there is one).
    bool ok = false;
    const QString valor = texto(rs, "FECHA_VTO_EMBARQUE");
    // ok stays false when the column is blank, because leerFecha is not called, so blank and
    // unreadable dates both reach FechaEvento as a null QDateTime.
    const QDateTime vencimiento = valor.trimmed().isEmpty() ? QDateTime() : Formato::leerFecha(valor, &ok);
    EscritorXml x;
    x.abrir(QStringLiteral("declarationEvent"))
        .elemento(QStringLiteral("eventType"), QStringLiteral("FECHA_VENCIMIENTO"))
        .elemento(QStringLiteral("eventDateTime"), FechaEvento(ok ? vencimiento : QDateTime()))
        .cerrar(QStringLiteral("declarationEvent"));
    return x.texto();
}

QString PerfilRQ::RQ_GetDeclarationExpense(const Recordset &rs) const
{
    double tipoCambio = 0;
    // The amount is written as stored, beside the translated currency code; the rate is not
    // applied to it.
    return gastoFOB(QStringLiteral("declarationExpense"), texto(rs, "MONTO_FOB"),
                    EquivalenciaMonedas(texto(rs, "DIVISA_FOB"), tipoCambio));
}

QString PerfilRQ::RQ_GetDeclarationItemExpense(const Recordset &rsItem, const QString &sMoneda) const
{
    // sMoneda is written as given, with no EquivalenciaMonedas call here, so the caller must pass
    // the code the document is to show.
    return gastoFOB(QStringLiteral("declarationItemExpense"), texto(rsItem, "MONTO_FOB_DIV"), sMoneda);
}

QString PerfilRQ::RQ_GetProductExpense(const Recordset &rs, const QString &sMoneda, bool bValorDelItem) const
{
    // The flag picks the column, so rs must be a row that has MONTO_FOB_DIV when it is true and
    // MONTO_FOB when it is false.
    return gastoFOB(QStringLiteral("productExpense"), texto(rs, bValorDelItem ? "MONTO_FOB_DIV" : "MONTO_FOB"), sMoneda);
}

QString PerfilRQ::RQ_EXPO_declarationItemStatus(const Recordset &) const
{
    // Nothing is read from the item row: the unit and status are fixed and the date is the
    // profile's m_sFechaEstado, whatever the item.
    EscritorXml x;
    x.elemento(QStringLiteral("declarationItemWeightUnity"), QStringLiteral("KG"))
        .elemento(QStringLiteral("declarationItemStatusCode"), QStringLiteral("003"))
        .elemento(QStringLiteral("declarationItemStatusDate"), m_sFechaEstado);
    return x.texto();
}

QString PerfilRQ::RQ_EXPO_declarationItemProduct_Layout(const Recordset &rsItem, const Recordset &rsSubitem) const
{
    // Tells the error message which step failed: 1 is the customs value, 2 the building of the
    // elements.
    int linea = 0;
    try {
        linea = 1;
        const double valor = ValorAduanaProducto(rsItem, rsSubitem);
        linea = 2;
        EscritorXml x;
        // The tariff position loses its dots, so "8471.30.12" is written as "84713012".
        x.elemento(QStringLiteral("productCustomsValue"), Formato::numero(valor, QStringLiteral("0.00")))
            .elemento(QStringLiteral("productHTS"), texto(rsItem, "POSICION_ARANCELARIA").remove(QLatin1Char('.')))
            .elemento(QStringLiteral("productWeightUnity"), QStringLiteral("KG"));
        return x.texto();
    } catch (const ErrorSistema &e) {
        // The error stops here: the user sees a message and the caller gets an empty text, never a
        // partial product.
        mostrarError(e, QStringLiteral("RQ_EXPO_declarationItemProduct_Layout"), QStringLiteral("MOD_EXPO_RQ"),
                     TipoObjeto::Modulo, Icono::Exclamacion, linea);
        return {};
    }
}

QString PerfilRQ::RQ_GetDeclarationDocuments() const
{
    const QString despacho = mod().sDespachoActual;
    Conexion &cn = conexionHISTORIAL();
    // The same declaration is bound twice, once for each half of the UNION.
    cn.setSql(QString::fromLatin1(kSqlDocumentos), {despacho, despacho});
    Recordset rs;
    if (!cn.crearrs(rs))
        return {};
    EscritorXml x;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        x.abrir(QStringLiteral("declarationDocuments"))
            .elemento(QStringLiteral("documentsType"), texto(rs, "documentsType"))
            .elemento(QStringLiteral("documentsPresence"), texto(rs, "documentsPresence"))
            .elemento(QStringLiteral("documentsValue"), texto(rs, "documentsValue"))
            .elemento(QStringLiteral("documentsObs"), texto(rs, "documentsObs"))
            .cerrar(QStringLiteral("declarationDocuments"));
    }
    return x.texto();
}

QString PerfilRQ::RQ_GetDeclarationNotes() const
{
    Recordset rs;
    if (!RQ_ProcedimientoCaratula(rs, false))
        return {};
    QString notas;
    // Bars in the stored text stand for line breaks: "A|B" becomes two lines. The result is plain
    // text that has not passed through the XML writer.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        notas = texto(rs, "INFORMACION_COMPLEMENTARIA").replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    return notas;
}

// Returns how many operations the item refers to. The three output arguments are filled only when
// the result is 1; with 0 or several rows they keep what the caller had in them, so the count must
// be checked first.
long PerfilRQ::RQ_GetCancelacionItem(const QString &sNroItem, QString &sDespacho, QString &sItem,
                                     QString &sSubitem) const
{
    Conexion &cn = conexionHISTORIAL();
    cn.setSql(QString::fromLatin1(kSqlCancelaciones), {mod().sDespachoActual, sNroItem});
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    const long filas = rs.RecordCount();
    // Checked before any output is written: two rows show the message and return 2, and neither
    // row is chosen.
    if (filas > 1) {
        ui().mensaje(QStringLiteral("Existen mas de una referencia a operaciones IDA4 por item, no se puede continuar"),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        return filas;
    }
    rs.MoveFirst();
    sDespacho = texto(rs, "DESPACHO");
    // Item and subitem are padded to four digits, so 3 becomes "0003" and a subitem of 0 becomes
    // "0000".
    sItem = Formato::numero(EsNumero(rs.campo(QStringLiteral("NRO_ITEM"))), QStringLiteral("0000"));
    sSubitem = Formato::numero(EsNumero(rs.campo(QStringLiteral("NRO_SUBITEM"))), QStringLiteral("0000"));
    return 1;
}
