/*
 * Turns the XML elements of an inbound document into plain records, building each record from the
 * bottom up: a licence request gathers its entities and order items, an invoice its entities and
 * items, a vehicle its items. Small helpers at the top fix how a value is fetched: required
 * elements raise an error when absent, optional ones give an empty text, and numbers go through
 * one of two parsers. The readers run their body inside seccionIntake with a step counter, so the
 * step reached goes with an error. Only the invoice reader touches the shared EstadoVandrel, which
 * carries the item numbering, the FOB adjustment and the fatal flag between calls.
 */
#include "lector_elementos.h"
#include "seccion.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"

#include <cmath>
#include <limits>

// Separates a missing element from an empty one: absence raises kObjetoNoEstablecido with the
// element's name in the message, while an element that is present but empty is returned like any
// other.
NodoXml elementoRequerido(const NodoXml &e, const QString &nombre)
{
    if (const NodoXml h = e.hijo(nombre))
        return h;
    throw ErrorSistema(kObjetoNoEstablecido,
                       QStringLiteral("Variable de objeto o bloque With no establecido (%1)").arg(nombre));
}

// Gives an empty text only when the element exists and is empty; a missing element raises the
// error of elementoRequerido. Optional fields must therefore go through exactamenteUno or test
// hijo themselves.
QString textoRequerido(const NodoXml &e, const QString &nombre)
{
    return elementoRequerido(e, nombre).texto();
}

namespace {

// Numbers carried by the ErrorSistema raised here: text that is no number, a value outside 32
// bits, and a composition row with too few fields.
constexpr long kTiposIncompatibles = 13;
constexpr long kDesbordamiento = 6;
constexpr long kSubindiceFueraDeRango = 9;

// Reads through getNumero, not through the strict local rules of numeroLocalDocumento. The text is
// held in a named variable because getNumero works on the caller's string.
double numero(const NodoXml &e, const QString &nombre)
{
    QString t = textoRequerido(e, nombre);
    return getNumero(t);
}

// Takes its text by value so that getNumero works on a copy and a temporary, such as a flex value,
// can be passed straight in.
double numeroDe(QString t)
{
    return getNumero(t);
}

// Gives the text only when there is one such child. None and several both give an empty text
// without an error, so a repeated element counts as not stated instead of the first being picked.
QString exactamenteUno(const NodoXml &e, const QString &nombre)
{
    const auto lista = e.hijos_(nombre);
    return lista.size() == 1 ? lista.first().texto() : QString();
}

// Each apostrophe becomes a space, so the length of the text does not change: "L'EAU" becomes "L
// EAU".
QString sinApostrofes(QString t)
{
    return t.replace(QLatin1Char('\''), QLatin1Char(' '));
}

// The element's XML without its own plain tags: character references stay as written, so the
// "&amp;" of a part number reaches the article as the five characters the outbound program expects.
QString xmlInterno(const NodoXml &e, const QString &nombre)
{
    QString xml = elementoRequerido(e, nombre).xml();
    xml.remove(QLatin1Char('<') + nombre + QLatin1Char('>'));
    xml.remove(QLatin1String("</") + nombre + QLatin1Char('>'));
    return xml;
}

// Rounds before checking the range, so the limit applies to the rounded value: 2147483647.4 fits,
// while 2147483647.5 rounds to 2147483648 and raises Overflow. Halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
qint32 aEntero32(double valor)
{
    const double r = std::nearbyint(valor);   // the default rounding: halves to the even neighbour
    // The condition is written as a negated "inside the range" because a NaN fails both
    // comparisons and so raises the error too; converting it to an integer would be undefined
    // behaviour.
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        throw ErrorSistema(kDesbordamiento, QStringLiteral("Overflow"));
    return static_cast<qint32>(r);
}

// Returns the value of the first flex field whose name matches exactly, case included. Each field
// passed on the way must have a flexFieldName, but flexFieldValue is required only of the matching
// one. An empty result means either no match or an empty value; callers cannot tell them apart.
QString valorFlexPorNombre(const NodoXml &item, const QString &elementoFlex, const QString &nombre)
{
    for (const NodoXml &flex : item.hijos_(elementoFlex))
        if (textoRequerido(flex, QStringLiteral("flexFieldName")) == nombre)
            return textoRequerido(flex, QStringLiteral("flexFieldValue"));
    return {};
}

} // namespace

// Strict counterpart of numeroRedondeado: text that is not numeric under the local rules raises
// Type mismatch, and the number is then rounded to 32 bits.
qint32 enteroDocumento(const QString &t)
{
    return aEntero32(numeroLocalDocumento(t));
}

// Strict reading: whatever is not numeric or not finite raises an error instead of giving a
// default. "1.234,50" passes the check, loses its dot and is read from "1234,50" as 1234.5.
double numeroLocalDocumento(const QString &t)
{
    // The workstation's rules: "," is the decimal mark and "." groups thousands.
    bool ok = false;
    // With ok starting as false, a text refused by esNumerico and one that leerNumero cannot read
    // end in the same Type mismatch below.
    double valor = 0;
    if (Formato::esNumerico(t))
        valor = Formato::leerNumero(QString(t).remove(QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(valor))
        throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
    return valor;
}

// Parses with getNumero and then applies the rounding and range check of aEntero32, so a value
// beyond 32 bits still raises Overflow.
qint32 numeroRedondeado(QString t)
{
    return aEntero32(getNumero(t));
}

// Both parts are required: step 1 is a missing name, step 2 a missing value.
tFlexField ProcesarInvoiceItemFlexField(const NodoXml &flex)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarInvoiceItemFlexField"), paso, [&] {
        tFlexField r;
        r.flexFieldName = textoRequerido(flex, QStringLiteral("flexFieldName"));
        paso = 2;
        r.flexFieldValue = textoRequerido(flex, QStringLiteral("flexFieldValue"));
        return r;
    });
}

// Same reading as ProcesarInvoiceItemFlexField, kept apart so that an error names the order item's
// section.
tFlexField ProcesarOrderItemFlexField(const NodoXml &flex)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarOrderItemFlexField"), paso, [&] {
        tFlexField r;
        r.flexFieldName = textoRequerido(flex, QStringLiteral("flexFieldName"));
        paso = 2;
        r.flexFieldValue = textoRequerido(flex, QStringLiteral("flexFieldValue"));
        return r;
    });
}

// Exact-case lookup among the invoice item's flex fields, empty when the name is absent.
// Everything happens in step 1, so the step does not tell which field failed.
QString ProcesarInvoiceItemFlexField_GET_flexFieldValue(const NodoXml &item, const QString &nombre)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarInvoiceItemFlexField_GET_flexFieldValue"), paso,
                   [&] { return valorFlexPorNombre(item, QStringLiteral("invoiceItemFlexField"), nombre); });
}

// The vehicle item's form of the same lookup; only the element name and the section differ.
QString ProcesarvehicleItemFlexField_GET_flexFieldValue(const NodoXml &item, const QString &nombre)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarvehicleItemFlexField_GET_flexFieldValue"), paso,
                   [&] { return valorFlexPorNombre(item, QStringLiteral("vehicleItemFlexField"), nombre); });
}

// Unlike the other two lookups, this one goes by position and ignores case: the first child is
// taken as the name and the second as the value, whatever their tags. It opens no section of its
// own, so an error raised here is reported under the caller's section and step.
QString ProcesarOrderItemFlexField_GET_flexFieldValue(const NodoXml &pedido, const QString &nombre)
{
    const QString buscado = nombre.toUpper();
    for (const NodoXml &flex : pedido.hijos_(QStringLiteral("orderItemFlexField"))) {
        const QVector<NodoXml> hijos = flex.hijos();
        if (hijos.size() < 1)
            throw ErrorSistema(kObjetoNoEstablecido,
                               QStringLiteral("Variable de objeto o bloque With no establecido (orderItemFlexField)"));
        // The second child is required only once the name matches; a field with another name may
        // have a single child, but one without children has already raised the error.
        if (hijos[0].texto().toUpper() != buscado)
            continue;
        if (hijos.size() < 2)
            throw ErrorSistema(kObjetoNoEstablecido,
                               QStringLiteral("Variable de objeto o bloque With no establecido (orderItemFlexField)"));
        return hijos[1].texto();
    }
    return {};
}

// The three extra arguments tie the entity to its owner: its position in the owner's list counted
// from 0, the item's number, and the invoice number. Entities of an invoice or a licence request
// are given item 0, and those of a request an empty invoice number.
tEntity ProcesarRequestEntity(const NodoXml &entidad, qint32 requestEntityId, qint32 itemArtId,
                              const QString &numeroFactura)
{
    int paso = 0;
    return seccionIntake(QStringLiteral("ProcesarRequestEntity_Error"), paso, [&] {
        tEntity r;
        // Runs in parallel with the list of element names below: entry i of one belongs to entry i
        // of the other, so a field must be added or moved in both, and the loop's bound of 9
        // changed with them.
        QString *campos[] = {&r.entityType,    &r.entityReferenceCode, &r.entityName,
                             &r.entityCountry, &r.entityAddress,       &r.entityCity,
                             &r.entityState,   &r.entityPostalCode,    &r.entityPhone};
        static const char *const nombres[] = {"entityType",    "entityReferenceCode", "entityName",
                                              "entityCountry", "entityAddress",       "entityCity",
                                              "entityState",   "entityPostalCode",    "entityPhone"};
        for (int i = 0; i < 9; ++i) {
            // The step is the element's place in the list, so a missing entityCity, at index 5, is
            // reported as step 6.
            paso = i + 1;
            *campos[i] = textoRequerido(entidad, QString::fromLatin1(nombres[i]));
        }
        r.RequestEntityID = requestEntityId;
        r.ItemArtID = itemArtId;
        r.InvoiceNumber = numeroFactura;
        return r;
    });
}

// Rows are closed by ";;" and their fields parted by ";". For "D1;N1;1;2;10;x;1,5;E1;;" the first
// split gives the row and an empty tail, and the row gives Cantidad 10, FactorPonderacion 1.5 and
// ExpCtit "E1". An empty text gives one piece, taken as the tail, and so no rows.
tItemComposition ProcesarItemComposition(const NodoXml &composicion)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarItemComposition_Error"), paso, [&] {
        tItemComposition r;
        const QStringList piezas = textoRequerido(composicion, QStringLiteral("itemComposition")).split(QStringLiteral(";;"));
        paso = 2;
        // The text after the last ";;" closes the list and is no row.
        for (qsizetype i = 0; i + 1 < piezas.size(); ++i) {
            const QStringList campos = piezas[i].split(QLatin1Char(';'));
            // Indexes up to 7 are read below, so eight fields are the minimum; further ones are
            // ignored, as is index 5.
            if (campos.size() < 8)
                throw ErrorSistema(kSubindiceFueraDeRango, QStringLiteral("Subscript out of range"));
            tDescargaAdicional fila;
            fila.DIT = campos[0];
            fila.NCM = campos[1];
            fila.Item = campos[2];
            fila.Subitem = campos[3];
            fila.Cantidad = numeroDe(campos[4]);
            // The weighting factor follows the strict local rules and raises Type mismatch on text
            // that is no number, whereas the quantity above goes through getNumero.
            fila.FactorPonderacion = numeroLocalDocumento(campos[6]);
            fila.ExpCtit = campos[7];
            r.rows.append(fila);
        }
        paso = 3;
        r.itemDeclarationJurada = textoRequerido(composicion, QStringLiteral("itemDeclarationJurada"));
        return r;
    });
}

// The item number is rounded to a 32-bit integer, while the order number stays text, so its
// leading zeros survive.
tOrderItemRef ProcesarDI_InvoiceItemOrderItem(const NodoXml &pedido)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarDI_InvoiceItemOrderItem"), paso, [&] {
        tOrderItemRef r;
        r.orderItemItemNumber = numeroRedondeado(textoRequerido(pedido, QStringLiteral("orderItemItemNumber")));
        paso = 2;
        r.orderItemOrderNumber = textoRequerido(pedido, QStringLiteral("orderItemOrderNumber"));
        return r;
    });
}

// The step counter rises before each read, so it matches the order of the reads: 1 is
// orderItemReference, 4 the part number, 6 the quantity and 25 the flex fields. Moving or
// inserting a read renumbers the steps reported after it.
tLicenseOrderItem ProcesarImportLicenseRequestInvoiceItemOrderItem(const NodoXml &p)
{
    int paso = 0;
    return seccionIntake(QStringLiteral("ProcesarImportLicenseRequestInvoiceItemOrderItem"), paso, [&] {
        tLicenseOrderItem r;
        auto t = [&](const char *nombre) {
            ++paso;
            return textoRequerido(p, QString::fromLatin1(nombre));
        };
        auto n = [&](const char *nombre) {
            ++paso;
            return numero(p, QString::fromLatin1(nombre));
        };
        r.orderItemReference = t("orderItemReference");
        r.orderItemItemNumber = numeroRedondeado(t("orderItemItemNumber"));
        r.orderItemOrderNumber = t("orderItemOrderNumber");
        // These two reads bypass the counting helpers, so the step is raised by hand to keep the
        // numbering in line.
        ++paso;
        r.orderItemPartNumber = xmlInterno(p, QStringLiteral("orderItemPartNumber"));
        ++paso;
        r.partNumberFabr = ProcesarOrderItemFlexField_GET_flexFieldValue(p, QStringLiteral("PART_NUMBER_FABR"));
        r.orderItemQuantity = n("orderItemQuantity");
        r.orderItemUnitPrice = n("orderItemUnitPrice");
        r.orderItemTotalPrice = n("orderItemTotalPrice");
        r.orderItemUnitWeight = n("orderItemUnitWeight");
        r.orderItemTotalWeight = n("orderItemTotalWeight");
        r.orderItemMeasureUnity = t("orderItemMeasureUnity");
        r.orderItemCurrency = t("orderItemCurrency");
        r.orderItemDescription = t("orderItemDescription");
        r.orderItemHTS = t("orderItemHTS");
        r.orderItemIncoterms = t("orderItemIncoterms");
        r.orderItemItemState = t("orderItemItemState");
        r.orderItemDateArrivalForecast = t("orderItemDateArrivalForecast");
        r.orderItemDateShipmentForecast = t("orderItemDateShipmentForecast");
        r.orderItemFreightValue = n("orderItemFreightValue");
        r.orderItemInsuranceValue = n("orderItemInsuranceValue");
        r.orderItemSurchargeValue = n("orderItemSurchargeValue");
        r.orderItemDeductionValue = n("orderItemDeductionValue");
        r.orderItemCountryOfOrigin = t("orderItemCountryOfOrigin");
        r.orderItemCountryofDeparture = t("orderItemCountryofDeparture");
        ++paso;
        for (const NodoXml &flex : p.hijos_(QStringLiteral("orderItemFlexField")))
            r.orderItemFlexFields.append(ProcesarOrderItemFlexField(flex));
        return r;
    });
}

// Reads one invoice item. numeroItem is the running number given by ProcesarProcessInvoice,
// cifAdicional is added to this item's CIF, and ajusteFob is added to, never reset, so the caller
// must start it at zero.
tInvoiceItem procesarInvoiceItem(qint32 numeroItem, const NodoXml &item, const QString &numeroFactura,
                                 double cifAdicional, double &ajusteFob)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("procesarInvoiceItem"), paso, [&] {
        tInvoiceItem r;
        auto flex = [&](const char *nombre) {
            return ProcesarInvoiceItemFlexField_GET_flexFieldValue(item, QString::fromLatin1(nombre));
        };
        // The declaration references are optional: when absent or repeated they stay empty, unlike
        // the required fields among them.
        r.invoiceItemDJAINumber = exactamenteUno(item, QStringLiteral("invoiceItemDJAINumber"));
        r.invoiceItemDJAIItemNumber = exactamenteUno(item, QStringLiteral("invoiceItemDJAIItemNumber"));
        r.invoiceItemDJAISubitemNumber = exactamenteUno(item, QStringLiteral("invoiceItemDJAISubitemNumber"));
        // Has to be numeric under the strict local rules; a reference code with letters stops the
        // item with Type mismatch.
        r.invoiceItemReferenceCode = enteroDocumento(textoRequerido(item, QStringLiteral("invoiceItemReferenceCode")));
        r.invoiceItemRegime = textoRequerido(item, QStringLiteral("invoiceItemRegime"));
        r.invoiceItemAdmDeclNumber = exactamenteUno(item, QStringLiteral("invoiceItemAdmDeclNumber"));
        r.invoiceItemAdmProcessRefCode = exactamenteUno(item, QStringLiteral("invoiceItemAdmProcessRefCode"));
        r.invoiceItemAdmDeclItemNumber = exactamenteUno(item, QStringLiteral("invoiceItemAdmDeclItemNumber"));
        r.invoiceItemAdmDeclItemProdNumb = exactamenteUno(item, QStringLiteral("invoiceItemAdmDeclItemProdNumb"));
        paso = 2;
        r.ItemArtID = numeroItem;
        paso = 3;
        // Taken as raw XML, so the part number keeps its character references, while the
        // description below is decoded text with its apostrophes blanked.
        r.invoiceItemPartNumber = xmlInterno(item, QStringLiteral("invoiceItemPartNumber"));
        r.invoiceItemDescription = sinApostrofes(textoRequerido(item, QStringLiteral("invoiceItemDescription")));
        r.invoiceItemHTS = textoRequerido(item, QStringLiteral("invoiceItemHTS"));
        r.invoiceItemQuantity = numero(item, QStringLiteral("invoiceItemQuantity"));
        paso = 4;
        // The flex field has priority over the item's own element, which is read, and so required,
        // only when the flex value comes to 0.
        r.unitPrice = numeroDe(flex("valorFOBUnitario"));
        if (r.unitPrice == 0)
            r.unitPrice = numero(item, QStringLiteral("invoiceItemUnitPrice"));
        paso = 5;
        r.totalPrice = numeroDe(flex("valorFOBTotal"));
        paso = 6;
        r.valorCif = numeroDe(flex("VALOR CIF"));
        r.vin = flex("VIN");
        // Added on top of the item's own figure: a VALOR CIF of 40 with an additional 100 gives
        // 140.
        r.valorCif += cifAdicional;
        paso = 7;
        r.consumoCif = numeroDe(flex("CONSUMO CIF"));
        paso = 8;
        // Same fallback as for the unit price. It must come before the ZPAG test, which adds the
        // final total to the adjustment.
        if (r.totalPrice == 0)
            r.totalPrice = numero(item, QStringLiteral("invoiceItemTotalPrice"));
        paso = 9;
        // The platform sends the broker's payment adjustment as an item described "ZPAG": it is no
        // article, its price adjusts the operation's FOB.
        if (r.invoiceItemDescription == QLatin1String("ZPAG"))
            ajusteFob += r.totalPrice;
        paso = 10;
        r.invoiceItemUnitNetWeight = numero(item, QStringLiteral("invoiceItemUnitNetWeight"));
        r.invoiceItemTotalNetWeight = numero(item, QStringLiteral("invoiceItemTotalNetWeight"));
        r.invoiceItemTotalGrossWeight = numero(item, QStringLiteral("invoiceItemTotalGrossWeight"));
        r.invoiceItemMeasureUnity = textoRequerido(item, QStringLiteral("invoiceItemMeasureUnity"));
        r.invoiceItemCountryOfOrigin = textoRequerido(item, QStringLiteral("invoiceItemCountryOfOrigin"));
        paso = 11;
        for (const NodoXml &f : item.hijos_(QStringLiteral("invoiceItemFlexField")))
            r.flexFields.append(ProcesarInvoiceItemFlexField(f));
        paso = 12;
        const auto entidades = item.hijos_(QStringLiteral("invoiceItemEntity"));
        // The item's number is already set in r, so its entities can carry it along with the
        // invoice number.
        for (qsizetype i = 0; i < entidades.size(); ++i)
            r.itemEntities.append(ProcesarRequestEntity(entidades[i], static_cast<qint32>(i), r.ItemArtID, numeroFactura));
        paso = 13;
        const auto pedidos = item.hijos_(QStringLiteral("invoiceItemOrderItem"));
        // With no order or several, orderItem keeps its default value, as no single order can be
        // assigned to the item.
        if (pedidos.size() == 1)
            r.orderItem = ProcesarDI_InvoiceItemOrderItem(pedidos.first());
        paso = 14;
        const auto composiciones = item.hijos_(QStringLiteral("invoiceItemComposition"));
        // Counts the itemComposition elements across all the composition elements of the item. The
        // composition is read only when the total is one; with none or several it stays at its
        // default.
        qsizetype cuenta = 0;
        for (const NodoXml &c : composiciones)
            cuenta += c.hijos_(QStringLiteral("itemComposition")).size();
        if (cuenta == 1)
            for (const NodoXml &c : composiciones)
                r.composition = ProcesarItemComposition(c);
        return r;
    });
}

// Reads one invoice and leaves results in the shared state as well. The caller must check
// bErrorFatalLectura after each call, because a failed discharge file returns a partial invoice
// instead of raising an error, and must take dAjusteAFOB before the next call clears it.
tProcessInvoice ProcesarProcessInvoice(EstadoVandrel &estado, FuenteDescargas &descargas, const NodoXml &factura)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarProcessInvoice"), paso, [&] {
        tProcessInvoice r;
        // The numbering restarts only at a new reading and otherwise runs on across invoices: if
        // the first has three items they get 1 to 3, and the second begins at 4.
        if (estado.bNuevaLectura) {
            estado.iNumeroItemLectura = 0;
            estado.bNuevaLectura = false;
        }
        // Cleared for each invoice, before the early return, so an invoice without items does not
        // leave the previous one's adjustment behind.
        estado.dAjusteAFOB = 0;
        paso = 2;
        const auto items = factura.hijos_(QStringLiteral("invoiceItem"));
        // An invoice without items comes back with its default values, without even its number;
        // its header fields are not read and so are not required.
        if (items.isEmpty())
            return r;
        paso = 3;
        r.invoiceNumber = textoRequerido(factura, QStringLiteral("invoiceNumber"));
        r.invoiceReferenceCode = textoRequerido(factura, QStringLiteral("invoiceReferenceCode"));
        r.invoiceNetWeight = numero(factura, QStringLiteral("invoiceNetWeight"));
        r.invoiceIncoterms = textoRequerido(factura, QStringLiteral("invoiceIncoterms"));
        r.invoiceCurrency = textoRequerido(factura, QStringLiteral("invoiceCurrency"));
        r.invoiceType = textoRequerido(factura, QStringLiteral("invoiceType"));
        r.invoiceExportType = textoRequerido(factura, QStringLiteral("invoiceExportType"));
        paso = 4;
        // Gathered from the header before the items are read and then handed to the first one:
        // with 100 here and items of 40 and 60, their CIF values become 140 and 60.
        double cifAdicional = 0;
        for (const NodoXml &flex : factura.hijos_(QStringLiteral("invoiceFlexField"))) {
            // Name and value are required of every flex field, including those whose name is not
            // used below. When a name is repeated, the later value replaces the earlier one.
            const QString nombre = textoRequerido(flex, QStringLiteral("flexFieldName"));
            const QString valor = textoRequerido(flex, QStringLiteral("flexFieldValue"));
            if (nombre == QLatin1String("PAIS_PROCEDENCIA")) {
                r.paisProcedencia = valor;
            } else if (nombre == QLatin1String("ARCHIVO_DITS_ADICIONAL")) {
                // An empty path means no additional file and is skipped. The loader receives the
                // invoice being built, so the header fields read above are already in it, but flex
                // fields that come later in the document are not.
                if (!valor.isEmpty() && !descargas.LEER_ARCHIVO_DITS_ADICIONAL(r, valor)) {
                    ui().mensaje(QStringLiteral("Se han producido errores vinculados al archivo de descargas.\r\n"
                                                "ProcesoVandrel se cerrara"),
                                 Icono::Critico);
                    // Set before leaving, because the return value alone does not show the
                    // failure: the invoice comes back without entities or items.
                    estado.bErrorFatalLectura = true;
                    return r;
                }
            } else if (nombre == QLatin1String("distributionChannel")) {
                r.distributionChannel = valor;
            } else if (nombre == QLatin1String("valorFleteInternacional")) {
                r.valorFleteInternacional = numeroLocalDocumento(valor);
            } else if (nombre == QLatin1String("CIF_DESCARGA_ADICIONAL")) {
                cifAdicional = numeroDe(valor);
            }
        }
        paso = 5;
        const auto entidades = factura.hijos_(QStringLiteral("invoiceEntity"));
        for (qsizetype i = 0; i < entidades.size(); ++i)
            r.invoiceEntities.append(ProcesarRequestEntity(entidades[i], static_cast<qint32>(i), 0, r.invoiceNumber));
        paso = 6;
        for (const NodoXml &item : items) {
            // Raised before use, so with the counter at 0 the first item gets 1; the value 0 given
            // to the invoice's own entities stays distinct from item numbers.
            ++estado.iNumeroItemLectura;
            r.invoiceItems.append(
                procesarInvoiceItem(estado.iNumeroItemLectura, item, r.invoiceNumber, cifAdicional, estado.dAjusteAFOB));
            cifAdicional = 0;   // only the invoice's first item carries the additional CIF
        }
        return r;
    });
}

// The step starts at 1, which covers the three optional declaration fields; the first counted
// read, vehicleItemReferenceCode, is therefore step 2. The optional DRIPA number and the flex
// lookups do not raise it.
tVehicleItem procesarvehicleItem(const NodoXml &item)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("procesarvehicleItem"), paso, [&] {
        tVehicleItem r;
        auto t = [&](const char *nombre) {
            ++paso;
            return textoRequerido(item, QString::fromLatin1(nombre));
        };
        r.vehicleItemOriginalDeclarationNumber = exactamenteUno(item, QStringLiteral("vehicleItemOriginalDeclarationNumber"));
        r.vehicleItemOriginalDeclarationItem = exactamenteUno(item, QStringLiteral("vehicleItemOriginalDeclarationItem"));
        r.vehicleItemOriginalDeclarationSublItem =
            exactamenteUno(item, QStringLiteral("vehicleItemOriginalDeclarationSublItem"));
        r.vehicleItemReferenceCode = t("vehicleItemReferenceCode");
        r.vehicleItemLine = t("vehicleItemLine");
        r.vehicleItemPartNumber = t("vehicleItemPartNumber");
        r.vehicleItemDescription = t("vehicleItemDescription");
        r.vehicleItemHTS = t("vehicleItemHTS");
        // "FOB" marks the FOB line of a vehicle import; the customs system knows it by this position.
        if (r.vehicleItemHTS == QLatin1String("FOB"))
            r.vehicleItemHTS = QStringLiteral("99999999999X");
        {
            // Quantity is kept as text: getNumero is called for what it does to the string, its
            // result is dropped, and the string is stored as the call leaves it.
            QString cantidad = t("vehicleItemQuantity");
            getNumero(cantidad);
            r.vehicleItemQuantity = cantidad;
        }
        r.vehicleItemUnitFOBValue = numeroDe(t("vehicleItemUnitFOBValue"));
        // Optional: without the element the field stays at its default and no error is raised.
        if (const NodoXml dripa = item.hijo(QStringLiteral("vehicleItemDRIPANumber")))
            r.vehicleItemDRIPANumber = dripa.texto();
        r.certificado = ProcesarvehicleItemFlexField_GET_flexFieldValue(item, QStringLiteral("CERTIFICADO"));
        r.sufijo = ProcesarvehicleItemFlexField_GET_flexFieldValue(item, QStringLiteral("SUFIJO"));
        r.paisProcedRaf = ProcesarvehicleItemFlexField_GET_flexFieldValue(item, QStringLiteral("PAIS_PROCED_RAF"));
        r.vehicleItemUnitNetWeight = numeroDe(t("vehicleItemUnitNetWeight"));
        r.vehicleItemMeasureUnity = t("vehicleItemMeasureUnity");
        r.vehicleItemCountryOfOrigin = t("vehicleItemCountryOfOrigin");
        r.vehicleItemImportType = t("vehicleItemImportType");
        r.vehicleItemIncoterms = t("vehicleItemIncoterms");
        return r;
    });
}

// The TLR1 number may be missing, and a vehicle without items gives an empty list; an error can
// come only from within an item, under step 2.
tProcessVehicle ProcesarprocessVehicle(const NodoXml &vehiculo)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarprocessVehicle"), paso, [&] {
        tProcessVehicle r;
        if (const NodoXml tlr1 = vehiculo.hijo(QStringLiteral("vehicleTLR1Number")))
            r.vehicleTLR1Number = tlr1.texto();
        paso = 2;
        for (const NodoXml &item : vehiculo.hijos_(QStringLiteral("vehicleItem")))
            r.vehicleItems.append(procesarvehicleItem(item));
        return r;
    });
}

// Top reader of a licence request. The step follows the order of the reads: 1 to 17 are the header
// fields, with requestTotalPrice at 10, then 18 the entities and 19 the order items. Header fields
// are all required, whereas both lists may be empty.
tImportLicenseRequest ProcesarImportLicenseRequestFROMListView(const NodoXml &s)
{
    int paso = 0;
    return seccionIntake(QStringLiteral("ProcesarImportLicenseRequestFROMListView"), paso, [&] {
        tImportLicenseRequest r;
        auto t = [&](const char *nombre) {
            ++paso;
            return textoRequerido(s, QString::fromLatin1(nombre));
        };
        auto n = [&](const char *nombre) {
            ++paso;
            return numero(s, QString::fromLatin1(nombre));
        };
        r.requestReference = t("requestReference");
        r.requestType = t("requestType");
        r.requestRegime = t("requestRegime");
        r.requestCustomsHouse = t("requestCustomsHouse");
        r.requestCountryOfOrigin = t("requestCountryOfOrigin");
        r.requestCountryOfBuying = t("requestCountryOfBuying");
        r.requestPortOfLoading = t("requestPortOfLoading");
        r.requestTransportationType = t("requestTransportationType");
        r.requestCurrency = t("requestCurrency");
        r.requestTotalPrice = n("requestTotalPrice");
        r.requestFreightCurrency = t("requestFreightCurrency");
        r.requestFreightValue = n("requestFreightValue");
        r.requestInsuranceCurrency = t("requestInsuranceCurrency");
        r.requestInsuranceValue = n("requestInsuranceValue");
        r.requestSurchargeValue = n("requestSurchargeValue");
        r.requestDeductionValue = n("requestDeductionValue");
        r.requestAdditionalInfo = t("requestAdditionalInfo");
        ++paso;
        const auto entidades = s.hijos_(QStringLiteral("requestEntity"));
        // A request has no invoice or item yet to point to, hence item 0 and an empty invoice
        // number; entities are told apart by their position from 0.
        for (qsizetype i = 0; i < entidades.size(); ++i)
            r.requestEntities.append(ProcesarRequestEntity(entidades[i], static_cast<qint32>(i), 0, QString()));
        ++paso;
        // The order items hang directly from the request under the tag invoiceItemOrderItem, the
        // same tag that ProcesarDI_InvoiceItemOrderItem reads inside an invoice item, but here the
        // full set of order fields is required.
        for (const NodoXml &p : s.hijos_(QStringLiteral("invoiceItemOrderItem")))
            r.orderItems.append(ProcesarImportLicenseRequestInvoiceItemOrderItem(p));
        return r;
    });
}
