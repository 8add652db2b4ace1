/*
 * Builds the database rows of one record as statements with bound values and answers the country
 * and unit codes those rows need. The article, flex-field and entity builders return their
 * statement for the caller to run, while the certificate and discharge writers run theirs at once
 * on the operation's connection. Rows are keyed by the state's current operation, so that must be
 * chosen first. Lookups share the memory in ContextoIntake: a first pass under
 * PreguntasAntesDelRegistro fills it, and the same builders, run again inside the transaction,
 * read their answers from it.
 */
#include "filas_intake.h"
#include "seccion.h"

#include "archivo_descargas.h"
#include "lector_elementos.h"

#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/core/utilidades.h"

#include <cmath>

namespace {

// Raised by hand when a licence item's quantity rounds to zero, since a floating-point division
// would give infinity or NaN and go on.
constexpr long kDivisionPorCero = 11;

} // namespace

double redondearComoFormato(double valor, const QString &patron)
{
    // The value goes through its written form, so arithmetic continues with exactly what the
    // pattern shows: 2.346 with "0.00" becomes 2.35.
    return Formato::leerNumero(Formato::numero(valor, patron));
}

QString numeroCuatroDigitos(const QString &texto)
{
    bool ok = false;
    const double n = Formato::leerNumero(texto, &ok);
    // The blank test stands beside the reader's own verdict so that an empty field stays empty and
    // does not turn into "0000".
    return ok && !texto.trimmed().isEmpty() ? Formato::numero(n, QStringLiteral("0000")) : texto;
}

namespace {

using BusquedaRelacion = QString (*)(EstadoVandrel &, DialogoRelacion &, const QString &);

// A relation dialog asked before the record's transaction: the status list is shown first, with
// the line of the item it asks about.
class DialogoTrasLaLista : public DialogoRelacion
{
public:
    // Holds references, so it must not outlive the dialog and the list; relacionado makes one on
    // the stack for the length of a lookup.
    DialogoTrasLaLista(DialogoRelacion &dialogo, ListaEstado &lista) : m_dialogo(dialogo), m_lista(lista) {}
    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override
    {
        // The refresh comes first because the item's progress line has been written to the list
        // but not yet shown when the dialog opens.
        m_lista.refrescar();
        m_dialogo.mostrar(tipo, estado);
    }

private:
    DialogoRelacion &m_dialogo;
    ListaEstado &m_lista;
};

// Common path of both relations. The caller passes the map and the set that belong to one kind of
// code, so a country and a unit written alike do not answer for each other. An empty result means
// that no customs code was found; an error raised by the search leaves the memory unchanged.
QString relacionado(ContextoIntake &ctx, QHash<QString, QString> &hallados, QSet<QString> &sinCodigo, BusquedaRelacion buscar,
                    const QString &codigo)
{
    // Found codes are tested before the noted failures, so a code that gave an answer at a later
    // line wins over an earlier note that it had none.
    if (const auto it = hallados.constFind(codigo); it != hallados.constEnd())
        return *it;
    // Asked already before the record's transaction, and no customs code came back.
    if (!ctx.preguntandoAntes && sinCodigo.contains(codigo))
        return {};
    // Needed in the asking pass alone; inside the transaction the search gets the plain dialog,
    // without the list refresh.
    DialogoTrasLaLista trasLaLista(ctx.dialogo, ctx.lista);
    const QString r = buscar(ctx.estado, ctx.preguntandoAntes ? static_cast<DialogoRelacion &>(trasLaLista) : ctx.dialogo,
                             codigo);
    // A failure is noted but not consulted during the asking pass. A code without an answer on two
    // lines is therefore searched twice there, and not at all in the transaction. An empty answer
    // outside the asking pass is not noted.
    if (!r.isEmpty())
        hallados.insert(codigo, r);
    else if (ctx.preguntandoAntes)
        sinCodigo.insert(codigo);
    return r;
}

} // namespace

// Countries of origin, departure and purchase share one memory, so a code found in one role is not
// searched again in another.
QString paisRelacionado(ContextoIntake &ctx, const QString &codigo)
{
    return relacionado(ctx, ctx.paises, ctx.paisesSinCodigo, getPaisRel, codigo);
}

QString unidadRelacionada(ContextoIntake &ctx, const QString &codigo)
{
    return relacionado(ctx, ctx.unidades, ctx.unidadesSinCodigo, getUnidadRel, codigo);
}

PreguntasAntesDelRegistro::PreguntasAntesDelRegistro(ContextoIntake &ctx) : m_ctx(ctx), m_lineas(ctx.lista.lineas())
{
    // Failures noted for an earlier record must not silence a code in this one. The codes already
    // found stay, as their answers still serve.
    ctx.paisesSinCodigo.clear();
    ctx.unidadesSinCodigo.clear();
    ctx.preguntandoAntes = true;
}

PreguntasAntesDelRegistro::~PreguntasAntesDelRegistro()
{
    // Also covers an exception or a cancellation, where terminar is not reached; otherwise later
    // lookups would still count as asked beforehand. The list's lines are left alone here.
    m_ctx.preguntandoAntes = false;
}

void PreguntasAntesDelRegistro::terminar()
{
    // Puts back the copy taken at construction, without a refresh. Call this before the storing
    // begins: with the flag still set, the builders would ask again for the codes that had no
    // answer.
    m_ctx.lista.lineas() = m_lineas;
    m_ctx.preguntandoAntes = false;
}

void ListaEstado::reemplazarUltima(const QString &linea)
{
    // Works on the list itself through the returned reference and does not repaint; a caller that
    // needs the line seen at once calls refrescar.
    QStringList &l = lineas();
    if (l.isEmpty())
        l.append(linea);
    else
        l.last() = linea;
}

void lineaDeItem(ListaEstado &lista, qint32 numero, const QString &factura)
{
    // Both texts go in with a single arg call, so a "%1" or "%2" inside an invoice number is not
    // taken for a placeholder.
    lista.reemplazarUltima(QStringLiteral("Leyendo item %1 de invoice %2")
                               .arg(Formato::numero(static_cast<double>(numero), QStringLiteral("000")), factura));
    // The next progress line overwrites this empty one; without it, the first discharge line would
    // erase the item's line.
    lista.lineas().append(QString());
}

QString getFlexFieldValuebyFieldNameFromInvoiceItemFlexField(const tInvoiceItem &item, const QString &nombre)
{
    // The first pair wins when a name is repeated. A missing name gives a null string, which
    // isEmpty() does not tell apart from a pair with an empty value.
    const QString buscado = nombre.toUpper();
    for (const tFlexField &f : item.flexFields)
        if (f.flexFieldName.toUpper() == buscado)
            return f.flexFieldValue;
    return {};
}

Sentencia getSQLfromInvoicesItems(ContextoIntake &ctx, const QString &numeroFactura, const QString &referenciaFactura,
                                  const QString &incoterms, const QString &moneda, const QString &paisProcedencia,
                                  const tInvoiceItem &item)
{
    // Lives outside the lambda, which changes it by reference before each lookup, so on an error
    // it holds the step that was running.
    int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromInvoicesItems"), paso, [&] {
        EstadoVandrel &e = ctx.estado;
        // The relation lookups run in column order: the unit's dialog comes before the countries'.
        paso = 19;
        const QString unidad = unidadRelacionada(ctx, item.invoiceItemMeasureUnity);
        paso = 20;
        const QString origen = paisRelacionado(ctx, item.invoiceItemCountryOfOrigin);
        paso = 21;
        // Same code as the line above, for the second origin column; once the first lookup has
        // found it, the answer comes from the memory.
        const QString origen2 = paisRelacionado(ctx, item.invoiceItemCountryOfOrigin);
        paso = 22;
        const QString procedencia = paisRelacionado(ctx, paisProcedencia);
        paso = 30;
        // Values bind by position, so a new column needs its name, its placeholder and its value
        // at the same place in the three lists. The quantity appears twice on purpose of the two
        // columns ARTCAN and PRCCAN. The declaration number is copied before its commas become
        // points, because replace changes the string in place and the item is const.
        return Sentencia(
            QStringLiteral(
                "INSERT INTO ART (INTNRO, ARTFAC, invoiceReferenceCode, FACCDV, FACMON, ARTORD, ARTNRO, ARTDSC, PRCNCM, "
                "ARTCAN, PRCCAN, ARTUNI, ARTTOT, ARTKGU, ARTTKG, ARTBKG, ItemReferenceCode, SUF_VIN, PRCDUN, ARTORG, "
                "PRCORI, ARTPRC, sufMarca, sufModelo, sufAnio, vdl_orderItemOrderNumber, vdl_orderItemItemNumber, "
                "ARTINSACONS, ARTINSTEMP, DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA, invoiceItemRegime, "
                "invoiceItemAdmDeclNumber, invoiceItemAdmProcessRefCode, invoiceItemAdmDeclItemNumber, "
                "invoiceItemAdmDeclItemProdNumb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.sInternoActual, numeroFactura, referenciaFactura, incoterms, moneda, item.ItemArtID,
             item.invoiceItemPartNumber, item.invoiceItemDescription, getFormatoNCM(item.invoiceItemHTS),
             item.invoiceItemQuantity, item.invoiceItemQuantity, item.unitPrice, item.totalPrice,
             item.invoiceItemUnitNetWeight, item.invoiceItemTotalNetWeight, item.invoiceItemTotalGrossWeight,
             item.invoiceItemReferenceCode, item.vin, unidad, origen, origen2, procedencia,
             getFlexFieldValuebyFieldNameFromInvoiceItemFlexField(item, QStringLiteral("MARCA")),
             getFlexFieldValuebyFieldNameFromInvoiceItemFlexField(item, QStringLiteral("MODELO")),
             getFlexFieldValuebyFieldNameFromInvoiceItemFlexField(item, QStringLiteral("ANO_FABRICACION")),
             item.orderItem.orderItemOrderNumber, item.orderItem.orderItemItemNumber, item.consumoCif, item.valorCif,
             QString(item.invoiceItemDJAINumber).replace(QLatin1Char(','), QLatin1Char('.')),
             numeroCuatroDigitos(item.invoiceItemDJAIItemNumber), numeroCuatroDigitos(item.invoiceItemDJAISubitemNumber),
             item.invoiceItemRegime, item.invoiceItemAdmDeclNumber, item.invoiceItemAdmProcessRefCode,
             item.invoiceItemAdmDeclItemNumber, item.invoiceItemAdmDeclItemProdNumb});
    });
}

void GrabarCertificadoOrigen(EstadoVandrel &estado, const QString &numeroFactura, const tInvoiceItem &item)
{
    // The regime is compared exactly, case and blanks included; a text that differs in either
    // writes no row.
    QString valor;
    if (item.invoiceItemRegime == QLatin1String("PYA DEFINITIVA-FTA"))
        valor = QStringLiteral("SI");
    else if (item.invoiceItemRegime == QLatin1String("PYA DEFINITIVA-EXTRAZONA"))
        valor = QStringLiteral("NO");
    else
        return;
    // Runs at once on this connection, so the row belongs to whatever transaction the caller has
    // open there.
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID, factura, destinoPasamanoOtro) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {estado.sInternoActual, QStringLiteral("Certificado_origen"), valor, item.invoiceItemReferenceCode,
               numeroFactura, QStringLiteral("O")});
    cn.ejecutar();
}

void getSQLfromDescargas(ContextoIntake &ctx, const QString &numeroFactura, const tInvoiceItem &item)
{
    EstadoVandrel &e = ctx.estado;
    if (item.composition.rows.isEmpty())
        return;
    // Read once, before the inserts: with 12 as the highest, three rows get 13, 14 and 15. Reading
    // it again in the loop would count the new rows too and leave gaps.
    const qint32 mayor = mayorDesord(e);
    Conexion &cn = e.internos();
    for (qsizetype k = 0; k < item.composition.rows.size(); ++k) {
        const tDescargaAdicional &d = item.composition.rows[k];
        // getNumero works on local copies, so the item's own texts stay as they were read.
        QString itemTexto = d.Item;
        QString subitemTexto = d.Subitem;
        cn.setSql(QStringLiteral("INSERT INTO DESCARGAS_ART (Interno, desord, artord, dit, item, subitem, ncm, cantidad, "
                                 "factorponderacion, expctit, factura_nro, idexportacion) "
                                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {e.sInternoActual, mayor + static_cast<qint32>(k) + 1, d.DIT, getNumero(itemTexto),
                   getNumero(subitemTexto), d.NCM, d.Cantidad, d.FactorPonderacion, d.ExpCtit, numeroFactura});
        // Shows the zero-based index, so the first row reads 00000. It is written before the
        // insert, so a failing row is the one left on display.
        ctx.lista.reemplazarUltima(QStringLiteral("Leyendo descarga %1 de invoice %2")
                                       .arg(Formato::numero(static_cast<double>(k), QStringLiteral("00000")), numeroFactura));
        ctx.lista.refrescar();
        cn.ejecutar();
    }
}

Sentencia getSQLfromLicenseInvoicesItems(ContextoIntake &ctx, const tImportLicenseRequest &solicitud,
                                         const QString &moneda, const QString &paisCompra,
                                         const tLicenseOrderItem &pedido)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromLicenseInvoicesItems"), paso, [&] {
        EstadoVandrel &e = ctx.estado;
        // The total is rounded before anything is added. For a total of 100.00, a boxing amount of
        // 5.50 and a quantity of 3, the row gets 105.50 and a unit price of 35.16667.
        double total = redondearComoFormato(pedido.orderItemTotalPrice, QStringLiteral("0.00"));
        QString numeroOrden = pedido.orderItemOrderNumber;
        qint32 itemOrden = pedido.orderItemItemNumber;
        paso = 2;
        // Several boxing amounts add up, whereas a repeated proforma field keeps its last value.
        // An empty proforma order number also replaces the item's own.
        for (const tFlexField &f : pedido.orderItemFlexFields) {
            // Packing charged apart ("boxing") belongs to the goods' value.
            if (f.flexFieldName.toLower() == QLatin1String("boxing") && !f.flexFieldValue.isEmpty()) {
                QString valor = f.flexFieldValue;
                // Amounts are rounded one by one: two of 1.006 add 2.02, not 2.01.
                total += redondearComoFormato(getNumero(valor), QStringLiteral("0.00"));
            }
            if (f.flexFieldName.toUpper() == QLatin1String("ORDEN_PROFORMA"))
                numeroOrden = f.flexFieldValue;
            if (f.flexFieldName.toUpper() == QLatin1String("ITEM_ORDEN_PROFORMA"))
                itemOrden = enteroDocumento(f.flexFieldValue);
        }
        paso = 3;
        // Rounding comes before the zero test, so a quantity of 0.000004 is refused as zero. The
        // row itself stores the quantity as it was read.
        const double cantidad = redondearComoFormato(pedido.orderItemQuantity, QStringLiteral("0.00000"));
        if (cantidad == 0)
            throw ErrorSistema(kDivisionPorCero, QStringLiteral("Division by zero"));
        const double unitario = total / cantidad;
        paso = 4;
        const qint32 referencia = enteroDocumento(pedido.orderItemReference);
        const QString unidad = unidadRelacionada(ctx, pedido.orderItemMeasureUnity);
        const QString origen = paisRelacionado(ctx, pedido.orderItemCountryOfOrigin);
        const QString origen2 = paisRelacionado(ctx, pedido.orderItemCountryOfOrigin);
        // The item's departure country comes first; when it yields no customs code, the purchase
        // country of the request takes its place.
        QString procedencia = paisRelacionado(ctx, pedido.orderItemCountryofDeparture);
        if (procedencia.isEmpty())
            procedencia = paisRelacionado(ctx, paisCompra);
        // The total is rounded again because adding binary fractions can leave a residue, as 0.10
        // plus 0.20 does. The two dates keep their first ten characters, and a shorter text stays
        // whole.
        return Sentencia(
            QStringLiteral("INSERT INTO ART (INTNRO, ARTFAC, FACMON, ARTORD, ARTNRO, ARTNRO2, ARTDSC, PRCNCM, ARTCAN, "
                           "PRCCAN, ARTUNI, ARTTOT, ARTTKG, ItemReferenceCode, PRCDUN, ARTORG, PRCORI, ARTPRC, "
                           "FECHA_ARRIBO, FECHA_EMBARQUE, vdl_orderItemOrderNumber, vdl_orderItemItemNumber) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.sInternoActual, solicitud.requestReference, moneda, referencia, pedido.orderItemPartNumber,
             pedido.partNumberFabr, pedido.orderItemDescription, getFormatoNCM(pedido.orderItemHTS),
             pedido.orderItemQuantity, pedido.orderItemQuantity, redondearComoFormato(unitario, QStringLiteral("0.00000")),
             redondearComoFormato(total, QStringLiteral("0.00")), pedido.orderItemTotalWeight, referencia, unidad, origen,
             origen2, procedencia, pedido.orderItemDateArrivalForecast.left(10),
             pedido.orderItemDateShipmentForecast.left(10), numeroOrden, itemOrden});
    });
}

Sentencia getSQLfromOrderItemFlexField(EstadoVandrel &estado, const tFlexField &flex, const tLicenseOrderItem &pedido)
{
    const int paso = 1;
    // The reference is converted inside the section, so a failure there carries this builder's
    // name. It is the same conversion that fills ItemReferenceCode in the ART row, which keeps the
    // two rows matched. The invoice stays empty and the mark is "P", where certificate rows carry
    // their invoice and "O".
    return seccionIntake(QStringLiteral("getSQLfromOrderItemFlexField"), paso, [&] {
        return Sentencia(QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID, factura, "
                                        "destinoPasamanoOtro) VALUES (?, ?, ?, ?, ?, ?)"),
                         {estado.sInternoActual, flex.flexFieldName, flex.flexFieldValue,
                          enteroDocumento(pedido.orderItemReference), QString(), QStringLiteral("P")});
    });
}

Sentencia getSQLfromRequestEntity(EstadoVandrel &estado, const tEntity &t)
{
    // The article number is bound as text, unlike the other values, which go in as the entity
    // holds them.
    return Sentencia(QStringLiteral("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, "
                                    "EntityReferenceCode, EntityName, EntityCountry, EntityAddress, EntityCity, "
                                    "EntityState, EntityPostalCode, EntityPhone, ItemArtID, InvoiceNumber) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {estado.sInternoActual, t.RequestEntityID, t.entityType, t.entityReferenceCode, t.entityName,
                      t.entityCountry, t.entityAddress, t.entityCity, t.entityState, t.entityPostalCode, t.entityPhone,
                      QString::number(t.ItemArtID), t.InvoiceNumber});
}
