/*
 * Builds the declarationItemProduct elements for one item of an export declaration and returns
 * them as XML text. One entry point serves items with declared subitems and another serves items
 * without; each reads the subitem rows, fetches the articles of each row and appends one product
 * after another. GetExpoTagDeclarationItemProduct writes a product from an article's share or a
 * whole subitem, while productoUnico writes a lone article with the item's own values. Missing
 * product codes set mod().bHayErrores and accepted ones raise mod().lArticulosProcesados, so text,
 * flag and count must be read together. Failures travel upward as ErrorSistema, tagged with the
 * step reached.
 */
#include "productos_expo.h"

#include "auxiliares_item.h"
#include "grupo_item.h"
#include "documento_despacho.h"
#include "entidades.h"
#include "escritor_xml.h"
#include "obligaciones_item.h"
#include "outbound/core/puntos_perfil.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/import_detail/origen_articulos.h"

#include <cstdint>
#include <functional>

using namespace AuxiliaresItem;

namespace {

// The cast through a 32-bit signed type keeps this code negative even where long is 64 bits wide;
// a direct cast would give a large positive number there.
constexpr long kErrorSubitems = static_cast<long>(static_cast<std::int32_t>(0x80151387u));

// Parameters are positional: item, subitem, then interno. The rows are later read by column name,
// so a column may move in the list but not change its name.
const char *const kSqlArticulosSubitem =
    "SELECT IdArticulo, Descripcion, Cantidad, Otros, Factura_Nro, CodArtAlternativo FROM SUBITEMS "
    "WHERE NROITEM = ? AND NROSUBITEM = ? AND Interno = ? ORDER BY NROSUBITEM";

// The declared subitems of an item; the item goes to IDN_ITEM as a number.
const char *const kSqlSubitemsSinSubitem =
    "SELECT NRO_SUBITEM, IDN_ITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, MONTO_FOB_DOL, SUFIJOS_DE_VALOR, "
    "REFERENCIA, MONTO_FOB FROM ITEMS_SUBITEMS WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";
// Unlike the query above, this one sorts by subitem number, which fixes the order in which the
// products are written. The different column order has no effect because fields are read by name.
const char *const kSqlSubitemsConSubitem =
    "SELECT NRO_SUBITEM, IDN_ITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, MONTO_FOB_DOL, SUFIJOS_DE_VALOR, "
    "MONTO_FOB, REFERENCIA FROM ITEMS_SUBITEMS WHERE IDN_DESPACHO = ? AND IDN_ITEM = ? ORDER BY NRO_SUBITEM";

QString campoTexto(const Recordset &rs, const char *nombre)
{
    return EsNulo(rs.campo(QString::fromLatin1(nombre)));
}

double campoNumero(const Recordset &rs, const char *nombre)
{
    return EsNumero(rs.campo(QString::fromLatin1(nombre)));
}

// Both conditions count: the same client on another operation type gets the ordinary treatment.
// The answer comes from the global settings at each call, so nothing here needs resetting between
// documents.
bool exportacionRQProductos()
{
    return mod().sTipoOperacion == QLatin1String("E") && mod().ConfiguracionB2V.sCFG_ClienteRef == QLatin1String("RQ");
}

// The product code: without it the platform cannot place the product, so the document is refused.
// Every code written counts one article towards the frame's comparison with the articles expected.
bool registrarCodigoProducto(const Recordset &rsArticulo, QString &codigo)
{
    codigo = campoTexto(rsArticulo, "Otros");
    // Trimming serves the test alone: a code of blanks is refused, but an accepted code goes back
    // to the caller with its surrounding spaces intact.
    if (codigo.trimmed().isEmpty()) {
        ui().mensaje(AuxiliaresImpo::textoArticuloSinCodigo(rsArticulo), Icono::Critico, Botones::Aceptar, QString());
        mod().bHayErrores = true;
        return false;
    }
    // The count rises only after the code is accepted, so a refused article stays out of the
    // comparison with the expected total. Call this once per product, since a second call would
    // count the same article twice.
    ++mod().lArticulosProcesados;
    LogDebug(AuxiliaresImpo::lineaArticuloProcesado(codigo));
    return true;
}

// The duty text arrives as a function rather than a finished string so that its builder runs only
// when the product level "S" is switched on. With the switch off, the caller appends an empty
// fragment and none of the builder's work takes place.
QString duties(const PerfilCliente &perfil, const std::function<QString()> &construir)
{
    if (!IncluirTipoObligacion(perfil, mod().sTipoOperacion, QStringLiteral("S")))
        return {};
    return construir();
}

} // namespace

namespace CalculoProductoExpo {

// Quantity decides the FOB share, and that share then decides both weights. For an item of 10
// units with FOB 200, net weight 50 and gross weight 60, an article of 4 units gets FOB 80, net 50
// × 80 ÷ 200 = 20 and gross 60 × 80 ÷ 200 = 24.
CuotaArticulo cuotaArticulo(double cantidadItem, double fob, double pesoNeto, double pesoBrutoItem,
                            double cantidadArticulo)
{
    CuotaArticulo c;
    // This must come first: the two weight shares below take c.fob as their part of the whole and
    // would be zero if they ran before it.
    c.fob = CalcularProrrateo(cantidadItem, fob, cantidadArticulo);
    c.pesoNeto = CalcularProrrateo(fob, pesoNeto, c.fob);
    c.pesoBruto = CalcularProrrateo(fob, pesoBrutoItem, c.fob);
    return c;
}

// Shares the item's net weight by FOB value. A subitem worth 50 of an item worth 200 that weighs
// 30 gets 50 × 30 ÷ 200 = 7.5; over 4 units that is 1.875 each.
PesoSubitem pesoSubitem(double fobSubitemDolares, double pesoNetoItem, double fobItem, double cantidadSubitem)
{
    PesoSubitem p;
    p.pesoNeto = aSieteDecimales(dividir(fobSubitemDolares * pesoNetoItem, fobItem));
    // The unit weight starts from the weight already brought to seven decimals, not from the raw
    // quotient, so the order of these two lines affects the last digits.
    p.pesoNetoUnitario = aSieteDecimales(dividir(p.pesoNeto, cantidadSubitem));
    return p;
}

// With an item CIF of 230 and a divisor of 200, a FOB share of 80 carries 80 × 230 ÷ 200 = 92.
// When the divisor is the item's FOB, shares that add up to it also add up to the item's CIF.
double valorCIF(double fob, double cifItem, double divisorFOB)
{
    return dividir(fob * cifItem, divisorFOB);
}

// Scales the unit price by the ratio of CIF to FOB. Continuing with a share of 80 and CIF 92, a
// unit price of 20 becomes 92 × 20 ÷ 80 = 23.
double valorCIFUnitario(double fob, double cifItem, double divisorFOB, double precioUnitario)
{
    return dividir(valorCIF(fob, cifItem, divisorFOB) * precioUnitario, fob);
}

// The weight is brought to seven decimals before the division and the quotient is left as it
// comes, so 1 ÷ 3 keeps far more than seven decimals. Swapping the two steps would change the text
// sent.
QString pesoBrutoUnitarioArticulo(double pesoBruto, double cantidadArticulo)
{
    return Formato::texto(dividir(aSieteDecimales(pesoBruto), cantidadArticulo));
}

} // namespace CalculoProductoExpo

using namespace CalculoProductoExpo;

bool GetSubitemsByItem(const QString &item, const QString &subitem, const QString &interno, Recordset &rs)
{
    try {
        // The article table is searched with both numbers in the form cuatroDigitos gives, whereas
        // ITEMS_SUBITEMS is searched with the item as a number. Binding the raw values here could
        // miss the rows.
        const QString nroItem = cuatroDigitos(item);
        const QString nroSubitem = cuatroDigitos(subitem);
        conexionINTERNOS().setSql(QString::fromLatin1(kSqlArticulosSubitem), {nroItem, nroSubitem, interno});
        if (!conexionINTERNOS().crearrs(rs))
            return false;
        if (mod().bLogDetallado)
            LogDebug(QStringLiteral("[GENERIC] - ITEM: ") + nroItem + QStringLiteral(" SUBITEM: ") + nroSubitem
                     + QStringLiteral(" agrupados ") + QString::number(rs.RecordCount()) + QStringLiteral(" arts."));
        return true;
    } catch (const ErrorSistema &e) {
        // The exception ends here: the user sees the message, the document is flagged and the
        // caller gets false. articulosDelSubitem then turns that false into an error of its own,
        // which stops the item.
        mostrarError(e, QStringLiteral("GetSubitemsByItem"), QStringLiteral("Mod_Varios"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
        mod().bHayErrores = true;
        return false;
    }
}

namespace {

// A subitem whose articles cannot be read leaves the product without its source: the old code failed
// on the missing set, and the document is refused the same way.
void articulosDelSubitem(const Recordset &rsSubitem, const QString &interno, Recordset &rsArticulos)
{
    // Because a false result becomes an exception, both builders can use the recordset straight
    // after this call without testing it again.
    if (!GetSubitemsByItem(campoTexto(rsSubitem, "IDN_ITEM"), campoTexto(rsSubitem, "NRO_SUBITEM"), interno,
                           rsArticulos))
        throw ErrorSistema(kObjetoNoEstablecido,
                           QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida"));
}

// The product of a subitem row with one article of an item without subitems: the item's own values.
QString productoUnico(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsArticulo, const Recordset &rsSubitem, double Fi,
                      double Wi, double Ci, double R, bool &codigoFaltante)
{
    // Quantity and price come from the item row, not the subitem row, which supplies the sequence
    // number and the layout fragment. A declared quantity of zero makes the unit divisions below
    // fail.
    const double Qi = campoNumero(rsItem, "CANTIDAD_DECLARADA");
    const double Pi = campoNumero(rsItem, "PRECIO_UNITARIO");
    // The field is read raw because the null test has to happen before EsNulo converts it to text.
    // A null description therefore stops this product, while the per-article builder applies no
    // such test.
    const QVariant descripcion = rsArticulo.campo(QStringLiteral("Descripcion"));
    if (descripcion.isNull())
        throw ErrorSistema(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));

    EscritorXml x;
    x.abrir(QStringLiteral("declarationItemProduct"));
    x.elemento(QStringLiteral("invoiceReferenceCode"), campoTexto(rsArticulo, "Factura_Nro"));
    x.elemento(QStringLiteral("productSequenceNumber"), campoTexto(rsSubitem, "NRO_SUBITEM"));
    x.elemento(QStringLiteral("productPartNumber"), NumeroDeParte(rsArticulo));
    x.elemento(QStringLiteral("productDescription"), EsNulo(descripcion));
    x.elemento(QStringLiteral("productQuantity"), sieteDecimales(Qi));
    x.elemento(QStringLiteral("productUnityFOBValue"), sieteDecimales(Pi));
    x.elemento(QStringLiteral("productTotalFOBValue"), dosDecimales(Fi));
    // This product alone brings its CIF values back to the item's currency.
    x.elemento(QStringLiteral("productUnityCIFValue"), sieteDecimales(dividir(dividir(Ci, Qi), R)));
    // With a CIF of 1000, a quantity of 4 and a rate of 2, the unit value above is 1000 ÷ 4 ÷ 2 =
    // 125 and this total is 500.
    x.elemento(QStringLiteral("productCIFValue"), dosDecimales(dividir(Ci, R)));
    x.fragmento(GetItemProductLayoutPerfil(perfil, rsItem, rsSubitem));
    x.fragmento(duties(perfil, [&] { return GetItemConceptos(perfil, campoTexto(rsItem, "NRO_ITEM"), true); }));
    x.elemento(QStringLiteral("productUnityNetWeight"), sieteDecimales(dividir(Wi, Qi)));
    x.elemento(QStringLiteral("productNetWeight"), dosDecimales(Wi));
    // Only RQ receives gross weights on these products; the others have always received zero.
    const bool rq = exportacionRQProductos();
    // For RQ the gross figures repeat the net ones, unit and total alike, so both lines must
    // follow the same flag.
    x.elemento(QStringLiteral("productUnityGrossWeight"), sieteDecimales(rq ? dividir(Wi, Qi) : 0.0));
    x.elemento(QStringLiteral("productGrossWeight"), dosDecimales(rq ? Wi : 0.0));
    QString codigo;
    // The flag tells the caller that the empty text is a refusal. The half-built element is
    // dropped with the writer, so no unclosed tag reaches the document.
    if (!registrarCodigoProducto(rsArticulo, codigo)) {
        codigoFaltante = true;
        return {};
    }
    x.elemento(QStringLiteral("productReferenceCode"), codigo);
    x.cerrar(QStringLiteral("declarationItemProduct"));
    return x.texto();
}

} // namespace

// The caller chooses the mode with porArticulo. When it is true, fob and pesoNeto are totals still
// to be shared; when it is false, they already belong to this product and go out unshared.
QString GetExpoTagDeclarationItemProduct(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsArticulo,
                                         const Recordset &rsSubitem, const QString &item, double divisorFOB,
                                         double fob, double pesoNetoUnitario, double pesoNeto, double cifItem,
                                         bool porArticulo)
{
    // Marks the step in progress. The catch block puts it in the error's origin, so it should
    // advance with any step added here.
    int linea = 1;
    try {
        LogDebug(QStringLiteral("[GetExpoTagDeclarationItemProduct]"));
        const bool rq = exportacionRQProductos();
        const double Qi = campoNumero(rsItem, "CANTIDAD_DECLARADA");
        const double Qa = campoNumero(rsArticulo, "Cantidad");

        linea = 2;
        double cantidad, precioUnitario, fobProducto, netoProducto;
        CuotaArticulo cuota;
        if (porArticulo) {
            // The item's gross weight is looked up only for clients other than RQ, whose gross
            // figures are copied from the net ones further down.
            const double Gi = rq ? 0.0 : EsNumero(GetKILOBRUTOItem(campoTexto(rsItem, "NRO_ITEM")));
            // An article quantity of zero gives a FOB share of zero, and the unit CIF calculation
            // below then fails because it divides by that share.
            cuota = cuotaArticulo(Qi, fob, pesoNeto, Gi, Qa);
            cantidad = Qa;
            precioUnitario = campoNumero(rsItem, "PRECIO_UNITARIO");
            fobProducto = cuota.fob;
            netoProducto = cuota.pesoNeto;
        } else {
            // Here the quantity and price describe the subitem, while the article branch pairs the
            // article's quantity with the item's unit price.
            cantidad = campoNumero(rsSubitem, "CANTIDAD_DECLARADA");
            precioUnitario = campoNumero(rsSubitem, "PRECIO_UNITARIO");
            fobProducto = fob;
            netoProducto = pesoNeto;
        }

        linea = 3;
        const QString codigoProducto = campoTexto(rsArticulo, "Otros");
        EscritorXml x;
    x.abrir(QStringLiteral("declarationItemProduct"));
        x.elemento(QStringLiteral("invoiceReferenceCode"), campoTexto(rsArticulo, "Factura_Nro"));
        x.elemento(QStringLiteral("productSequenceNumber"), campoTexto(rsSubitem, "NRO_SUBITEM"));
        x.elemento(QStringLiteral("productPartNumber"), NumeroDeParte(rsArticulo));
        // The product code is appended to the description, so "Tornillo" with code "A1" is sent as
        // "Tornillo A1". This happens before the code is checked, but a blank one discards the
        // whole element later.
        x.elemento(QStringLiteral("productDescription"),
                      campoTexto(rsArticulo, "Descripcion") + QLatin1Char(' ') + codigoProducto);
        x.elemento(QStringLiteral("productQuantity"), sieteDecimales(cantidad));
        x.elemento(QStringLiteral("productUnityFOBValue"), sieteDecimales(precioUnitario));
        x.elemento(QStringLiteral("productTotalFOBValue"), sieteDecimales(fobProducto));
        linea = 4;
        x.elemento(QStringLiteral("productUnityCIFValue"),
                      dosDecimales(valorCIFUnitario(fobProducto, cifItem, divisorFOB, precioUnitario)));
        // The text is formatted once and written twice, so the customs value and the CIF value
        // can't differ by a rounding. No exchange rate is applied here, unlike in productoUnico.
        const QString cif = dosDecimales(valorCIF(fobProducto, cifItem, divisorFOB));
        x.elemento(QStringLiteral("productCIFValue"), cif);
        x.elemento(QStringLiteral("productCustomsValue"), cif);
        x.elemento(QStringLiteral("productUnityNetWeight"), sieteDecimales(pesoNetoUnitario));
        x.elemento(QStringLiteral("productNetWeight"), dosDecimales(netoProducto));
        linea = 5;
        // RQ reads the net weights as gross weights; the others get the article's share of the item's
        // gross weight, or zero for a whole subitem, as the platform has always received them.
        QString brutoUnitario, bruto;
        if (rq) {
            brutoUnitario = sieteDecimales(pesoNetoUnitario);
            bruto = dosDecimales(netoProducto);
        } else if (porArticulo) {
            brutoUnitario = pesoBrutoUnitarioArticulo(cuota.pesoBruto, Qa);
            bruto = dosDecimales(cuota.pesoBruto);
        } else {
            brutoUnitario = sieteDecimales(0.0);
            bruto = dosDecimales(0.0);
        }
        x.elemento(QStringLiteral("productUnityGrossWeight"), brutoUnitario);
        x.elemento(QStringLiteral("productGrossWeight"), bruto);
        linea = 6;
        x.fragmento(GetItemProductLayoutPerfil(perfil, rsItem, rsSubitem));
        QString codigo;
        // A missing code returns empty text instead of throwing. The callers append nothing and go
        // on to the next article, so each article without a code gets its own message.
        if (!registrarCodigoProducto(rsArticulo, codigo))
            return {};
        x.elemento(QStringLiteral("productReferenceCode"), codigo);
        linea = 7;
        x.fragmento(duties(perfil, [&] { return GetItemConceptosIIBB(perfil, item, divisorFOB, fobProducto); }));
        x.cerrar(QStringLiteral("declarationItemProduct"));
        return x.texto();
    } catch (const ErrorSistema &e) {
        // The earlier origin is appended after this step number, so a nested failure reads from
        // the outermost routine inwards.
        throw ErrorSistema(kErrorEntidadProducto, e.descripcion(),
                           QStringLiteral("GetExpoTagDeclarationItemProduct of Módulo Mod_EXPO linea ")
                               + QString::number(linea) + QStringLiteral("::") + e.origen());
    }
}

QString GetEXPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const QString &item, const QString &interno, const Recordset &rsItem,
                                             double cifItem, const QString &, const QString &, const QString &,
                                             const QStringList &, double tipoCambio)
{
    int linea = 1;
    try {
        LogDebug(QStringLiteral("[GetEXPOTag_SubItemInfo_SinSubitem_EX]"));
        // These two totals are read strictly, so an unusable value stops the item before any
        // product is written, instead of passing as zero.
        const double Fi = numeroEstricto(rsItem.campo(QStringLiteral("MONTO_FOB_DIV")));
        const double Wi = numeroEstricto(rsItem.campo(QStringLiteral("PESO_NETO_KGR")));
        const double Ci = cifItem;

        linea = 2;
        Recordset rsSubitems;
        conexionHISTORIAL().setSql(QString::fromLatin1(kSqlSubitemsSinSubitem), {mod().sDespachoActual, EsNumero(item)});
        // A false result leaves the item without products and raises no error at this point.
        if (!conexionHISTORIAL().crearrs(rsSubitems))
            return {};
        if (mod().bLogDetallado)
            LogDebug(QStringLiteral("En ITEM ") + campoTexto(rsSubitems, "IDN_ITEM") + QStringLiteral(" subitem ")
                     + campoTexto(rsSubitems, "NRO_SUBITEM") + QStringLiteral(" se encontro: ")
                     + QString::number(rsSubitems.RecordCount()) + QStringLiteral(" articulos:"));

        QString texto;
        while (!rsSubitems.Eof()) {
            linea = 3;
            const double Qi = campoNumero(rsItem, "CANTIDAD_DECLARADA");
            const double netoUnitario = dividir(Wi, Qi);
            dividir(Ci, Qi);

            linea = 4;
            Recordset rsArticulos;
            articulosDelSubitem(rsSubitems, interno, rsArticulos);
            // More than one article means the item's values must be shared out; a single article
            // takes them whole through productoUnico.
            if (rsArticulos.RecordCount() > 1) {
                if (mod().bLogDetallado)
                    LogDebug(QStringLiteral("[EXPO] - ITEM: ") + campoTexto(rsSubitems, "IDN_ITEM")
                             + QStringLiteral(" SUBITEM: ") + campoTexto(rsSubitems, "NRO_SUBITEM")
                             + QStringLiteral(" agrupados ") + QString::number(rsArticulos.RecordCount())
                             + QStringLiteral(" arts."));
                linea = 5;
                while (!rsArticulos.Eof()) {
                    // The item's FOB is passed both as divisor and as the amount to share. With
                    // FOB 200, CIF 230 and 4 of 10 units, the article gets FOB 80 and CIF 92.
                    texto += GetExpoTagDeclarationItemProduct(perfil, rsItem, rsArticulos, rsSubitems, item, Fi, Fi,
                                                              netoUnitario, Wi, Ci, true);
                    rsArticulos.MoveNext();
                }
            } else {
                linea = 6;
                rsArticulos.MoveFirst();
                bool codigoFaltante = false;
                const QString producto =
                    productoUnico(perfil, rsItem, rsArticulos, rsSubitems, Fi, Wi, Ci, tipoCambio, codigoFaltante);
                // Without its code the item's whole product text is dropped.
                if (codigoFaltante)
                    return {};
                texto += producto;
            }
            rsSubitems.MoveNext();
        }
        return texto;
    } catch (const ErrorSistema &e) {
        throw ErrorSistema(kErrorEntidadProducto, e.descripcion() + QStringLiteral("\r\n"),
                           QStringLiteral("GetEXPOTag_SubItemInfo_SinSubitem_EX linea ") + QString::number(linea)
                               + QStringLiteral("::") + e.origen());
    }
}

QString GetSubitemInfo_V2(const PerfilCliente &perfil, const QString &item, const QString &fobItem, const QString &cifItem,
                          const QString &pesoNetoItem, const QString &interno, double, const Recordset &rsItem,
                          const QString &, const QString &, const QString &)
{
    int linea = 1;
    try {
        // The three totals arrive as text and are converted before the query, so a bad one fails
        // at step 1 and no subitem is processed.
        const double Fi = numeroEstricto(fobItem);
        const double Ci = numeroEstricto(cifItem);
        const double Wi = numeroEstricto(pesoNetoItem);

        linea = 2;
        Recordset rsSubitems;
        conexionHISTORIAL().setSql(QString::fromLatin1(kSqlSubitemsConSubitem), {mod().sDespachoActual, EsNumero(item)});
        if (!conexionHISTORIAL().crearrs(rsSubitems))
            return {};

        QString texto;
        while (!rsSubitems.Eof()) {
            linea = 3;
            EstadoPrincipal(QStringLiteral("Procesando Operacion ") + mod().sDespachoActual + QStringLiteral(" [Item: ")
                               + cuatroDigitos(rsSubitems.campo(QStringLiteral("IDN_ITEM")))
                               + QStringLiteral("] [Subitem: ")
                               + cuatroDigitos(rsSubitems.campo(QStringLiteral("NRO_SUBITEM"))) + QStringLiteral("]"));
            linea = 4;
            const double Qs = campoNumero(rsSubitems, "CANTIDAD_DECLARADA");
            const double Fs = campoNumero(rsSubitems, "MONTO_FOB_DOL");
            // Computed once per subitem, before its articles are read, and used for each of them.
            // A zero subitem quantity or item FOB stops the item here.
            const PesoSubitem peso = pesoSubitem(Fs, Wi, Fi, Qs);

            linea = 5;
            Recordset rsArticulos;
            articulosDelSubitem(rsSubitems, interno, rsArticulos);
            // Decided once for the subitem: a lone article stands for all of it, while several
            // divide its FOB and net weight.
            const bool porArticulo = rsArticulos.RecordCount() > 1;
            linea = 6;
            while (!rsArticulos.Eof()) {
                // The divisor is the item's FOB but the amount is the subitem's. A whole subitem
                // of 50 in an item of 200 with CIF 230 gets 50 × 230 ÷ 200 = 57.5.
                texto += GetExpoTagDeclarationItemProduct(perfil, rsItem, rsArticulos, rsSubitems, item, Fi, Fs,
                                                          peso.pesoNetoUnitario, peso.pesoNeto, Ci, porArticulo);
                rsArticulos.MoveNext();
            }
            rsSubitems.MoveNext();
        }
        return texto;
    } catch (const ErrorSistema &e) {
        // This level uses its own error code. The new origin repeats the description and adds the
        // step, and takes the place of the origin carried by the caught error.
        throw ErrorSistema(kErrorSubitems, e.descripcion(),
                           QStringLiteral(" (") + e.descripcion() + QStringLiteral(")\r\nin procedure GetSubitemInfo_V2 of Módulo Mod_Varios - ")
                               + QString::number(linea));
    }
}
