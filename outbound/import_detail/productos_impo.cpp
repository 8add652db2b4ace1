/*
 * Writes the "declarationItemProduct" elements of one declaration item, one for each subitem row
 * read from the history database. GetIMPOTag_SubItemInfo_EX apportions the item's amounts among
 * its subitems by FOB value, while GetIMPOTag_SubItemInfo_SinSubitem_EX writes the item's own
 * values undivided. Both first fetch the article groups through
 * GetIMPOTag_productReferenceCodeDetail, check mod().bHayErrores, and then let the number of
 * articles decide who writes the code: the groups for several, codigoYLicencia for one. An empty
 * result means no subitem rows or a stop, and the flag tells them apart.
 */
#include "productos_impo.h"

#include "auxiliares_impo.h"
#include "codigo_producto.h"
#include "origen_articulos.h"

#include "components/formato.h"
#include "outbound/core/control_articulos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/puntos_perfil.h"
#include "outbound/core/relaciones.h"

#include <functional>

using namespace AuxiliaresImpo;

namespace {

// Shared by both entry points and bound with the declaration first, then the item. It has no order
// of its own; the version for real subitems appends one.
const char *const kSqlSubitems =
    "SELECT NRO_SUBITEM, IDN_ITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, MONTO_FOB_DOL, SUFIJOS_DE_VALOR, MONTO_FOB, "
    "REFERENCIA FROM ITEMS_SUBITEMS WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";

// The four expenses of the item, each the amount that `monto` gives for the item's column.
void gastos(EscritorXml &x, const Recordset &rsItem, const QString &monedaFlete, const QString &monedaSeguro,
            const QString &monedaFOB, const std::function<double(double)> &monto)
{
    // The currency is a reference to an argument of the call, so these entries are usable only
    // while the function runs.
    struct Gasto
    {
        const char *tipo;
        const char *columna;
        const QString &moneda;
    };
    // Both adjustments are expressed in the FOB currency, whereas freight and insurance bring
    // their own. The first text is a key: what reaches the output is the concept
    // GetConceptoRelacion gives for it.
    const Gasto lista[] = {{"FREIGHT", "MONTO_FLETE", monedaFlete},
                           {"INSURANCE", "MONTO_SEGURO", monedaSeguro},
                           {"AJUSTES A INCLUIR", "AJUSTE_A_INCLUIR", monedaFOB},
                           {"AJUSTES A DEDUCIR", "AJUSTE_A_DEDUCIR", monedaFOB}};
    // All four groups are written, even when an amount is zero. The amount goes through `monto`
    // unrounded and is cut to two decimals only when written, so an apportioned share is not
    // computed from a rounded figure.
    for (const Gasto &gasto : lista) {
        x.abrir(QStringLiteral("productExpense"));
        x.elemento(QStringLiteral("expenseType"), GetConceptoRelacion(QString::fromUtf8(gasto.tipo)));
        x.elemento(QStringLiteral("expenseValue"), dosDecimales(monto(numero(rsItem, QString::fromUtf8(gasto.columna)))));
        x.elemento(QStringLiteral("expenseCurrency"), gasto.moneda);
        x.cerrar(QStringLiteral("productExpense"));
    }
}

// Rule of the part number and the description: a single article writes both; of several, the first
// article's description, and its part number only for client QF; without articles, neither.
enum class Articulos { Ninguno, Uno, Varios };

Articulos cuantos(const FuenteArticulos &fuente)
{
    // A source that was never handed over counts as no articles. That is tested first, so the
    // record count is asked only of a result set that was delivered.
    if (!fuente.entregada || fuente.rs.RecordCount() == 0)
        return Articulos::Ninguno;
    return fuente.rs.RecordCount() == 1 ? Articulos::Uno : Articulos::Varios;
}

void parteYDescripcion(EscritorXml &x, FuenteArticulos &fuente, Articulos n, bool sinSubitems,
                       QStringList &articulosFacturas)
{
    // The description element is present but empty in this case, while the part number element is
    // missing altogether.
    if (n == Articulos::Ninguno) {
        x.elemento(QStringLiteral("productDescription"), QString());
        return;
    }
    // Several articles have already been walked, which leaves the cursor past the last row;
    // reading without this step would find no article. Afterwards the first article is current,
    // and codigoYLicencia later relies on that row.
    fuente.rs.MoveFirst();
    const Recordset &art = fuente.rs;
    if (n == Articulos::Uno) {
        x.elemento(QStringLiteral("productPartNumber"), NumeroDeParte(art));
        // A lone article returns from the article source before its detail group is built, so its
        // entry in the article-invoice list is made here. Several articles were entered during the
        // walk, and adding them here would duplicate them.
        if (sinSubitems)
            AgregarElementoLista(articulosFacturas, texto(art, QStringLiteral("idext")), texto(art, QStringLiteral("factura_nro")));
    } else if (mod().ConfiguracionB2V.sCFG_ClienteRef == QLatin1String("QF")) {
        x.elemento(QStringLiteral("productPartNumber"), NumeroDeParte(art));
    }
    x.elemento(QStringLiteral("productDescription"), texto(art, QStringLiteral("Descripcion")));
}

// Rows 21 to 24 of a single-article product: its code and the licence item and subitem it cancels.
// False on a stop.
bool codigoYLicencia(const PerfilCliente &perfil, EscritorXml &x, VarianteCodigoProducto variante, const Recordset &articulo,
                     const QString &interno, const Recordset &rsItem, const QString &subitemLicencia)
{
    // An empty optional is a stop. Nothing has been added to x by then, and the callers give up
    // their whole text when they see false.
    const auto codigo = CodigoProductoImpo(perfil, variante, articulo, interno);
    if (!codigo)
        return false;
    x.elemento(QStringLiteral("productReferenceCode"), *codigo);
    x.elemento(QStringLiteral("productDJAINumber"), texto(rsItem, QStringLiteral("DECLARACION_A_CANCELAR")));
    // The blank after the closing tag has always reached the platform; it stays.
    x.elemento(QStringLiteral("productDJAIItemNumber"), texto(rsItem, QStringLiteral("NRO_ITEM_A_CANCELAR")))
        .fragmento(QStringLiteral(" "));
    // The caller decides this number, since its fallback differs: "0000" for an item cancelled as
    // a whole, or for an empty reference in the version without subitems.
    x.elemento(QStringLiteral("productDJAISubitemNumber"), subitemLicencia);
    return true;
}

void pesosBrutos(EscritorXml &x)
{
    // Import products carry no gross weight of their own: the platform reads the item's.
    x.elemento(QStringLiteral("productUnityGrossWeight"), sieteDecimales(0));
    x.elemento(QStringLiteral("productGrossWeight"), dosDecimales(0));
}

void estado(const QString &texto)
{
    EstadoPrincipal(texto);
}

} // namespace

QString GetIMPOTag_SubItemInfo_EX(const PerfilCliente &perfil, const ObligacionesProductoImpo &obligaciones, const QString &item, const QString &fobItem, const QString &pesoNetoItem,
                                  const QString &interno, const QString &processReferenceCode, const Recordset &rsItem,
                                  const QString &monedaFlete, const QString &monedaSeguro, const QString &monedaFOB,
                                  QStringList &articulosFacturas)
{
    // Number of the step in progress. It goes into the origin of an error passed on, so it has to
    // be advanced along with the steps.
    int linea = 1;
    // Rebuilt for each subitem, so an error carries the figures of the row being processed. It is
    // still empty if the failure comes before the first row.
    QString resumen;
    try {
        LogDebug(QStringLiteral("[GetIMPOTag_SubItemInfo_EX]"));
        // The item's FOB value is the whole against which weight, expenses, customs value and
        // duties are shared out below.
        const double fobI = EsNumero(fobItem);
        const double pesoI = EsNumero(pesoNetoItem);

        linea = 2;
        Conexion &cn = conexionHISTORIAL();
        // The order fixes the sequence of the products. It also determines which row stands for
        // the item when the licence item is cancelled as a whole, because then only the first is
        // processed.
        cn.setSql(QString::fromUtf8(kSqlSubitems) + QStringLiteral(" ORDER BY nro_subitem"),
                  {mod().sDespachoActual, item});
        // The list restarts with one empty element. In this function it stays that way, because
        // both places that add entries are called with the subitem mode, in which they add none.
        articulosFacturas = QStringList{QString()};
        Recordset rsSub;
        // No rows is not an error here: the text is empty and the flag is left alone.
        if (!cn.crearrs(rsSub))
            return {};
        if (mod().bLogDetallado)
            LogDebug(QStringLiteral("EL ITEM ") + item + QStringLiteral(": contiene ") + QString::number(rsSub.RecordCount())
                     + QStringLiteral(" subitems."));

        EscritorXml x;
        // Kept outside the loop, as the article source leaves it unchanged where it does not ask.
        // A true value cannot leak into a later row, since the loop ends with the product that
        // received it.
        bool itemCompleto = false;
        while (!rsSub.Eof()) {
            linea = 3;
            const QString nroSubitem = texto(rsSub, QStringLiteral("NRO_SUBITEM"));
            estado(QStringLiteral("Procesando Operacion ") + mod().sDespachoActual + QStringLiteral(" [Item: ")
                   + cuatroDigitos(texto(rsSub, QStringLiteral("IDN_ITEM"))) + QStringLiteral("] [Subitem: ")
                   + cuatroDigitos(nroSubitem) + QStringLiteral("]"));
            const double cantidadS = numero(rsSub, QStringLiteral("CANTIDAD_DECLARADA"));
            const double fobS = numero(rsSub, QStringLiteral("MONTO_FOB_DOL"));
            resumen = QStringLiteral("ITEM: ") + texto(rsSub, QStringLiteral("IDN_ITEM")) + QStringLiteral("SUBITEM: ")
                      + nroSubitem + QStringLiteral("\r\n Cantidad Declarada: ") + Formato::texto(cantidadS)
                      + QStringLiteral("\r\n MontoFobDOL:") + Formato::texto(fobS) + QStringLiteral("\r\n MontoFOBDIV:")
                      + texto(rsSub, QStringLiteral("MONTO_FOB")) + QStringLiteral("\r\n Sufijos:")
                      + texto(rsSub, QStringLiteral("SUFIJOS_DE_VALOR"));
            // The subitem's net weight is its share of the item's by FOB value, kept to seven decimals.
            const double pesoS = aSieteDecimales(dividir(fobS * pesoI, fobI));

            linea = 4;
            x.abrir(QStringLiteral("declarationItemProduct"));
            // A fresh source for each row. Reusing one would let a subitem without articles appear
            // with those of the subitem before it.
            FuenteArticulos fuente;
            // The detail groups come first inside the product, ahead of its sequence number. For a
            // single article the text is empty, and its data follow further down.
            x.fragmento(GetIMPOTag_productReferenceCodeDetail(perfil, rsItem, rsSub, interno, processReferenceCode,
                                                              articulosFacturas, false, fuente, itemCompleto));
            // Empty text alone does not reveal a stop, so the flag is read before anything else is
            // written. The products finished so far are given up with it.
            if (mod().bHayErrores)
                return {};
            const Articulos n = cuantos(fuente);

            linea = 5;
            // A licence item cancelled as a whole is one product with the item's own values.
            const bool todo = itemCompleto;
            // For a whole item the part equals the total, so the ratio fobP to fobI is 1 and the
            // apportioned amounts below come to the item's full amounts.
            const double fobP = todo ? fobI : fobS;
            x.elemento(QStringLiteral("productSequenceNumber"), todo ? QStringLiteral("0000") : nroSubitem);
            parteYDescripcion(x, fuente, n, false, articulosFacturas);
            // Quantity and unit price must come from the same row as fobP. Mixing the item's total
            // with a subitem's price would distort the unit CIF value below.
            const Recordset &filaValores = todo ? rsItem : rsSub;
            x.elemento(QStringLiteral("productQuantity"), sieteDecimales(numero(filaValores, QStringLiteral("CANTIDAD_DECLARADA"))));
            const double precio = numero(filaValores, QStringLiteral("PRECIO_UNITARIO"));
            x.elemento(QStringLiteral("productUnityFOBValue"), sieteDecimales(precio));
            x.elemento(QStringLiteral("productTotalFOBValue"), sieteDecimales(fobP));
            if (!todo)
                x.fragmento(GetProductExpensePerfil(perfil, rsSub, monedaFOB, false));
            linea = 6;
            // The expenses are stored for the item, so the item's FOB value is passed as the whole
            // and fobP as the part.
            gastos(x, rsItem, monedaFlete, monedaSeguro, monedaFOB,
                   [&](double monto) { return CalcularProrrateo(fobI, monto, fobP); });

            linea = 7;
            // The customs value belongs to the item and is shared by FOB value. With 1200 for an
            // item of FOB 1000, a subitem of FOB 250 gets 300. At a unit price of 25 its unit CIF
            // value is 300 * 25 / 250 = 30.
            const double valorAduana = EsNumero(obligaciones.GetVALORENADUANAItem(item));
            const double cif = dividir(valorAduana * fobP, fobI);
            x.elemento(QStringLiteral("productUnityCIFValue"), dosDecimales(dividir(cif * precio, fobP)));
            x.elemento(QStringLiteral("productCIFValue"), dosDecimales(cif));
            x.elemento(QStringLiteral("productCustomsValue"), dosDecimales(cif));
            // Receives the same whole and part as the expenses, so that the duties follow the same
            // apportionment.
            x.fragmento(obligaciones.GetItemConceptosIIBB(perfil, item, fobI, fobP));

            linea = 8;
            if (todo) {
                // The share in pesoS was computed from the current subitem row, so it does not
                // describe the whole item and is not used here.
                x.elemento(QStringLiteral("productUnityNetWeight"), sieteDecimales(0));
                x.elemento(QStringLiteral("productNetWeight"), dosDecimales(0));
            } else {
                // An item of FOB 1000 and 50 kg gives a subitem of FOB 200 a pesoS of 10. For a
                // quantity of 4 the unit weight is then 2.5.
                x.elemento(QStringLiteral("productUnityNetWeight"), sieteDecimales(dividir(pesoS, cantidadS)));
                x.elemento(QStringLiteral("productNetWeight"), dosDecimales(pesoS));
            }
            pesosBrutos(x);

            linea = 9;
            // With several articles the codes are already in the detail groups, and without
            // articles there is no row to take a code from, so both cases write none of these
            // elements.
            if (n == Articulos::Uno) {
                const Recordset &art = fuente.rs;
                if (!codigoYLicencia(perfil, x, VarianteCodigoProducto::ConSubitems, art, interno, rsItem,
                                     todo ? QStringLiteral("0000") : texto(rsSub, QStringLiteral("REFERENCIA"))))
                    return {};
                if (mod().bLogDetallado)
                    LogDebug(texto(art, QStringLiteral("OTROS")) + QStringLiteral(" ART: ")
                             + texto(art, QStringLiteral("IdArticulo")) + QStringLiteral(" CantVDL: ")
                             + texto(art, QStringLiteral("Cantidad")) + QStringLiteral(" CantSIM: ")
                             + texto(rsSub, QStringLiteral("CANTIDAD_DECLARADA")));
            }
            // Taken from the subitem row in both cases, so a whole-item product gets the fields of
            // the first subitem and not those of "0000".
            x.fragmento(GetIMPOTag_FlexFieldsPorPerfil(perfil, texto(rsSub, QStringLiteral("IDN_ITEM")), nroSubitem));
            x.cerrar(QStringLiteral("declarationItemProduct"));
            // The product just written already covers the whole item. Going on would repeat the
            // item's full values for each remaining row.
            if (todo)
                break;
            rsSub.MoveNext();
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        // The error keeps its description and gains the figures of the current subitem; number and
        // origin are replaced by those of this level, with the earlier origin at the end.
        throw ErrorSistema(kErrorProductoImpo, e.descripcion() + QStringLiteral("\r\n") + resumen + QStringLiteral("\r\n"),
                           QStringLiteral("Getsubitemsinfo_ex linea ") + QString::number(linea) + QStringLiteral("::")
                               + e.origen());
    }
}

QString GetIMPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const ObligacionesProductoImpo &obligaciones, const QString &item, const QString &interno,
                                             const QString &processReferenceCode, const Recordset &rsItem,
                                             double cifItem, const QString &monedaFlete, const QString &monedaSeguro,
                                             const QString &monedaFOB, QStringList &articulosFacturas,
                                             double tipoCambio)
{
    int linea = 1;
    QString resumen;
    try {
        LogDebug(QStringLiteral("[GetIMPOTag_SubItemInfo_SinSubitem_EX]"));
        // Weight and quantity come from the item row and not from the subitem, so they are read
        // once, before the loop.
        const double pesoI = numero(rsItem, QStringLiteral("PESO_NETO_KGR"));
        const double cantidadI = numero(rsItem, QStringLiteral("CANTIDAD_DECLARADA"));

        linea = 2;
        // The subitem's own FOB value is read as well, so that a subitem other than "0000" can be
        // matched with the management product's groups.
        const Sentencia subitems(QString::fromUtf8(kSqlSubitems), {mod().sDespachoActual, item});
        Conexion &cn = conexionHISTORIAL();
        cn.setSql(subitems);
        // Starts with one empty element as well, but here the articles are really added: during
        // the walk for several, in parteYDescripcion for one.
        articulosFacturas = QStringList{QString()};
        LogDebug(QStringLiteral("[GetIMPOTag_SubItemInfo_SinSubitem_EX]-") + sentenciaConValores(subitems));
        Recordset rsSub;
        // Ends with empty text and a detailed log line at most. The flag is not raised, so the
        // caller sees no stop.
        if (!cn.crearrs(rsSub)) {
            if (mod().bLogDetallado)
                LogDebug(QStringLiteral("En ITEM ") + item + QStringLiteral(" subitem 0000")
                         + QStringLiteral(" esta incompleto el subitem (sin sufijo)"));
            return {};
        }
        if (mod().bLogDetallado)
            LogDebug(QStringLiteral("En ITEM ") + texto(rsSub, QStringLiteral("IDN_ITEM")) + QStringLiteral(" subitem ")
                     + texto(rsSub, QStringLiteral("NRO_SUBITEM")) + QStringLiteral(" se encontro: ")
                     + QString::number(rsSub.RecordCount()) + QStringLiteral(" articulos:"));

        EscritorXml x;
        // The subitem row supplies its number, suffixes and reference; quantities, prices and
        // weights are the item's and are not divided among rows.
        while (!rsSub.Eof()) {
            linea = 3;
            resumen = QStringLiteral("ITEM: ") + texto(rsSub, QStringLiteral("IDN_ITEM"))
                      + QStringLiteral("\r\n Cantidad Declarada: ") + Formato::texto(cantidadI)
                      + QStringLiteral("\r\n MontoFobDol:") + texto(rsItem, QStringLiteral("MONTO_FOB_DOL"))
                      + QStringLiteral("\r\n MontoFobDiv:") + texto(rsItem, QStringLiteral("MONTO_FOB_DIV"))
                      + QStringLiteral("\r\n Sufijos:") + texto(rsSub, QStringLiteral("SUFIJOS_DE_VALOR"));
            x.abrir(QStringLiteral("declarationItemProduct"));
            FuenteArticulos fuente;
            // The article source needs a place for its answer, but nothing after the call depends
            // on it: this version writes the item's values in any case.
            bool itemCompleto = false;
            x.fragmento(GetIMPOTag_productReferenceCodeDetail(perfil, rsItem, rsSub, interno, processReferenceCode,
                                                              articulosFacturas, true, fuente, itemCompleto));
            // The same check as in the version with subitems: a stop and a single article both
            // give empty text, and only the flag separates them.
            if (mod().bHayErrores)
                return {};
            const Articulos n = cuantos(fuente);

            linea = 4;
            x.elemento(QStringLiteral("productSequenceNumber"), texto(rsSub, QStringLiteral("NRO_SUBITEM")));
            parteYDescripcion(x, fuente, n, true, articulosFacturas);
            x.elemento(QStringLiteral("productQuantity"), sieteDecimales(cantidadI));
            x.elemento(QStringLiteral("productUnityFOBValue"), sieteDecimales(numero(rsItem, QStringLiteral("PRECIO_UNITARIO"))));
            // The total is the item's MONTO_FOB_DIV at two decimals, whereas the version with
            // subitems writes a total at seven decimals, taken from the subitem's MONTO_FOB_DOL or
            // from the item value it was passed.
            x.elemento(QStringLiteral("productTotalFOBValue"), dosDecimales(numero(rsItem, QStringLiteral("MONTO_FOB_DIV"))));
            x.fragmento(GetProductExpensePerfil(perfil, rsItem, monedaFOB, true));
            // The amounts pass through unchanged, because this product carries the item's whole
            // expenses.
            gastos(x, rsItem, monedaFlete, monedaSeguro, monedaFOB, [](double monto) { return monto; });

            linea = 5;
            // The CIF value is divided by the exchange rate before it is written. With a cifItem
            // of 90000, a quantity of 10 and a rate of 900, the unit value is 10 and the total
            // 100.
            x.elemento(QStringLiteral("productUnityCIFValue"), sieteDecimales(dividir(dividir(cifItem, cantidadI), tipoCambio)));
            x.elemento(QStringLiteral("productCIFValue"), dosDecimales(dividir(cifItem, tipoCambio)));
            // Asks for the duties at product level and in full, where the version with subitems
            // has them apportioned.
            x.fragmento(obligaciones.GetItemConceptos(perfil, texto(rsItem, QStringLiteral("NRO_ITEM")), true));
            x.elemento(QStringLiteral("productUnityNetWeight"), sieteDecimales(dividir(pesoI, cantidadI)));
            x.elemento(QStringLiteral("productNetWeight"), dosDecimales(pesoI));
            pesosBrutos(x);

            linea = 6;
            if (n == Articulos::Uno) {
                const Recordset &art = fuente.rs;
                const QString referencia = texto(rsSub, QStringLiteral("REFERENCIA"));
                // An empty reference is replaced by "0000", the number of the single subitem. The
                // test is for empty text, so a reference holding anything else is written as it
                // was read.
                if (!codigoYLicencia(perfil, x, VarianteCodigoProducto::SinSubitems, art, interno, rsItem,
                                     referencia.isEmpty() ? QStringLiteral("0000") : referencia))
                    return {};
                if (mod().bLogDetallado)
                    LogDebug(QLatin1Char('[') + Formato::numero(art.AbsolutePosition() + 1, QStringLiteral("000"))
                             + QStringLiteral("] PRC: ") + texto(art, QStringLiteral("OTROS")) + QStringLiteral(" ART: ")
                             + texto(art, QStringLiteral("IdArticulo")) + QStringLiteral(" CantVDL: ")
                             + texto(art, QStringLiteral("Cantidad")) + QStringLiteral(" CantSIM: ")
                             + texto(rsItem, QStringLiteral("CANTIDAD_DECLARADA")));
            }
            // Both keys come from the subitem row, so the number matches the sequence number
            // written at the top of this product.
            x.fragmento(GetIMPOTag_FlexFieldsPorPerfil(perfil, texto(rsSub, QStringLiteral("IDN_ITEM")),
                                                       texto(rsSub, QStringLiteral("NRO_SUBITEM"))));
            x.cerrar(QStringLiteral("declarationItemProduct"));
            rsSub.MoveNext();
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        // The summary added here shows the item's quantity and FOB values, as these are the
        // figures this version works with.
        throw ErrorSistema(kErrorProductoImpo, e.descripcion() + QStringLiteral("\r\n") + resumen,
                           QStringLiteral("Getsubitemsinfo_sinsubitem_ex linea ") + QString::number(linea)
                               + QStringLiteral("::") + e.origen());
    }
}
