/*
 * Writes the declarationItem elements of the current dispatch, one for each grouped row of
 * ITEMS_ARTICULOS. GetItemInfo drives the work: for each row it computes the CIF value, writes
 * quantities and amounts, then adds duties, weights, products and entities through other builders.
 * The order matters, because the product builders receive the article list by reference and
 * entidadesItem reads it afterwards. The dispatch comes from mod().sDespachoActual, and builders
 * that do not throw report failure through mod().bHayErrores, which is tested twice per item. The
 * functions after it look up single values of one item by its number.
 */
#include "grupo_item.h"

#include "auxiliares_item.h"
#include "obligaciones_item.h"
#include "documento_despacho.h"
#include "entidades.h"
#include "escritor_xml.h"
#include "productos_expo.h"
#include "outbound/core/puntos_perfil.h"

#include "components/dialogos.h"
#include "outbound/core/consultas_varias.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"
#include "outbound/import_detail/productos_impo.h"

#include <cmath>
#include <cstdint>

using namespace AuxiliaresItem;

namespace {

// The cast through 32 bits keeps the number negative where long has 64 bits: -2147220393 and not
// 2147746903.
constexpr long kErrorItem = static_cast<long>(static_cast<std::int32_t>(0x80040457u));

// The item columns; rows are grouped by all of them so that identical rows count once.
const char *const kColumnasItem =
    "IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, UNIDAD_ESTADISTICA, CANTIDAD_DECLARADA, "
    "UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, BASE_IMPONIBLE_DOL, MONTO_FLETE, "
    "MONTO_SEGURO, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR, PESO_NETO_KGR, EXISTENCIA_SUBITEM, PRECIO_UNITARIO, "
    "DECLARACION_A_CANCELAR, NRO_ITEM_A_CANCELAR, PAIS_ORIGEN, PAIS_PROCEDENCIA, ESTADO_MERCADERIA";
// Outside dollars the CIF value is built from the group's sums.
const char *const kSumasItemDivisa =
    ", SUM(CAST(BASE_IMPONIBLE_DIV AS FLOAT)) AS BID, SUM(CAST(AJUSTE_A_INCLUIR AS FLOAT)) AS AAI, "
    "SUM(CAST(AJUSTE_A_DEDUCIR AS FLOAT)) AS AAD";

// The aliases name the roles in the apportioning: VALOR is the item's FOB, VALORTOTAL the header's
// FOB and VALORCALCULADO the header's gross weight, which GetKILOBRUTOItem divides among the
// items.
const char *const kSqlKiloBrutoItem =
    "SELECT CAST(I.MONTO_FOB_DIV AS FLOAT) AS VALOR, CAST(C.MONTO_FOB AS FLOAT) AS VALORTOTAL, "
    "CAST(C.PESO_BRUTO_BULTOS AS FLOAT) AS VALORCALCULADO FROM ITEMS_ARTICULOS I "
    "INNER JOIN CARATULA_CARATULA C ON I.IDN_DESPACHO = C.DESPACHO WHERE I.IDN_DESPACHO = ? AND I.NRO_ITEM = ?";
const char *const kSqlInfoComplementaria =
    "SELECT Valor FROM ITEMS_INFORMACION_COMPLEMENTARIAS WHERE IDN_Despacho = ? AND IDN_ITEM = ? AND Codigo = ?";
// Shared by GetCountryOfOrigin and GetCountryOfProcedence, each of which reads one of the two
// columns.
const char *const kSqlPaisesItem =
    "SELECT PAIS_ORIGEN, PAIS_PROCEDENCIA FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? AND NRO_ITEM = ?";

// BID, AAI and AAD exist only when the currency is not USD, so code that reads them must make the
// same test. One column list feeds both SELECT and GROUP BY, which keeps every plain column
// grouped. Two identical rows with a base of 100 come out as one row whose BID is 200.
Sentencia sentenciaItems(const QString &monedaFOB)
{
    QString texto = QStringLiteral("SELECT ") + QString::fromLatin1(kColumnasItem);
    if (monedaFOB != QLatin1String("USD"))
        texto += QString::fromLatin1(kSumasItemDivisa);
    texto += QStringLiteral(" FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? GROUP BY ") + QString::fromLatin1(kColumnasItem)
             + QStringLiteral(" ORDER BY NRO_ITEM");
    return Sentencia(texto, {mod().sDespachoActual});
}

QString textoGrupo(const Recordset &rs, const char *nombre)
{
    return EsNulo(rs.campo(QString::fromLatin1(nombre)));
}

double numero(const Recordset &rs, const char *nombre)
{
    return EsNumero(rs.campo(QString::fromLatin1(nombre)));
}

QString importe(const Recordset &rs, const char *nombre)
{
    return dosDecimales(numero(rs, nombre));
}

// Looks at mod().sTipoOperacion, whereas GetItemInfo decides on export from letraOperacion, which
// also admits "R". An operation with letter "R" can therefore be an export there without meeting
// this test.
bool exportacionRQ()
{
    return mod().sTipoOperacion == QLatin1String("E") && mod().ConfiguracionB2V.sCFG_ClienteRef == QLatin1String("RQ");
}

// The value arrives already formatted and is not examined, so an amount of zero still produces a
// group. The concept is translated by GetConceptoRelacion before it is written.
QString gastoItem(const QString &concepto, const QString &valor, const QString &moneda)
{
    EscritorXml x;
    x.abrir(QStringLiteral("declarationItemExpense"));
    x.elemento(QStringLiteral("expenseType"), GetConceptoRelacion(concepto));
    x.elemento(QStringLiteral("expenseValue"), valor);
    x.elemento(QStringLiteral("expenseCurrency"), moneda);
    x.cerrar(QStringLiteral("declarationItemExpense"));
    return x.texto();
}

QString itemACancelar(const Recordset &rs)
{
    const QString aCancelar = textoGrupo(rs, "NRO_ITEM_A_CANCELAR");
    // Only empty text or exactly "0" means there is no item to cancel. With NRO_ITEM "3", a value
    // of "0" gives "3", while "12" gives "12".
    return (aCancelar.isEmpty() || aCancelar == QLatin1String("0")) ? textoGrupo(rs, "NRO_ITEM") : aCancelar;
}

// The entities of an import item without subitems, from the articles its products named.
QString entidadesItem(const QStringList &articulosFacturas, const QString &interno, const QString &processReferenceCode)
{
    // Entry 0 is the empty placeholder, so it is not counted.
    const int n = static_cast<int>(articulosFacturas.size()) - 1;
    // This number matters only where GetIMPOTAG_declarationEntity builds its own statement; for
    // several articles the statements already carry interno.
    const QString operacion = mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI ? processReferenceCode : interno;
    if (n > 1)
        return GetIMPOTAG_declarationEntity(operacion, 0, QString(), EntityQueryByITEM(interno, articulosFacturas));
    // A single article goes without a prepared statement, so the getter builds one and its import
    // document check applies; it may then set bHayErrores. "57|||A-12" is passed as itemRef 57 and
    // invoice "A-12".
    if (n == 1) {
        const QString entrada = articulosFacturas.at(1);
        const int corte = entrada.indexOf(QStringLiteral("|||"));
        const QString referencia = corte < 0 ? entrada : entrada.left(corte);
        const QString factura = corte < 0 ? QString() : entrada.mid(corte + 3);
        return GetIMPOTAG_declarationEntity(operacion, static_cast<long>(std::llround(EsNumero(referencia))), factura);
    }
    // No article was named by the products, so the item carries no entity groups.
    return {};
}

} // namespace

QString ProductosImportacionDetalle::GetIMPOTag_SubItemInfo_EX(
    const PerfilCliente &perfil, const QString &item, const QString &fobItem, const QString &pesoNetoItem,
    const QString &interno, const QString &processReferenceCode, const Recordset &rsItem, const QString &monedaFlete,
    const QString &monedaSeguro, const QString &monedaFOB, QStringList &articulosFacturas) const
{
    // The leading :: reaches the free function of the same name; unqualified, the name would
    // resolve to this method. What this class adds is the document's own duty builder,
    // ObligacionesItemDocumento.
    return ::GetIMPOTag_SubItemInfo_EX(perfil, ObligacionesItemDocumento(), item, fobItem, pesoNetoItem, interno,
                                       processReferenceCode, rsItem, monedaFlete, monedaSeguro, monedaFOB,
                                       articulosFacturas);
}

QString ProductosImportacionDetalle::GetIMPOTag_SubItemInfo_SinSubitem_EX(
    const PerfilCliente &perfil, const QString &item, const QString &interno, const QString &processReferenceCode,
    const Recordset &rsItem, double cifItem, const QString &monedaFlete, const QString &monedaSeguro,
    const QString &monedaFOB, QStringList &articulosFacturas, double tipoCambio) const
{
    // Forwards in the same way, also passing the item's CIF value and exchange rate, since without
    // subitems the product detail is built from the item itself.
    return ::GetIMPOTag_SubItemInfo_SinSubitem_EX(perfil, ObligacionesItemDocumento(), item, interno, processReferenceCode,
                                                  rsItem, cifItem, monedaFlete, monedaSeguro, monedaFOB,
                                                  articulosFacturas, tipoCambio);
}

QString GetItemInfo(const PerfilCliente &perfil, const QString &monedaFOB, const QString &monedaFlete, const QString &monedaSeguro,
                    const QString &condicionVenta, const QString &interno, const QString &letraOperacion,
                    const QString &processReferenceCode)
{
    // The temporary lives until the call returns, so the reference taken by the longer overload
    // stays valid throughout.
    return GetItemInfo(perfil, monedaFOB, monedaFlete, monedaSeguro, condicionVenta, interno, letraOperacion,
                       processReferenceCode, ProductosImportacionDetalle());
}

// Products come through the productos parameter, so a caller can replace how import detail is
// built without touching the item loop. Empty text may mean either no items or a refused document;
// bHayErrores distinguishes a refusal. An ErrorSistema leaves here as kErrorItem.
QString GetItemInfo(const PerfilCliente &perfil, const QString &monedaFOB, const QString &monedaFlete, const QString &monedaSeguro,
                    const QString &condicionVenta, const QString &interno, const QString &letraOperacion,
                    const QString &processReferenceCode, const ProductosImportacion &productos)
{
    // Names the current step in the origin of an error. It returns to 3 with every row, so the
    // text tells the step but not the item.
    int linea = 1;
    try {
        const auto &cfg = mod().ConfiguracionB2V;
        QStringList articulosFacturas = NuevaListaArticulos();
        QString documento;
        // Decides two things below: exports omit the expense groups and use the export product
        // builders.
        const bool exportacion = letraOperacion == QLatin1String("E") || letraOperacion == QLatin1String("R");

        EstadoPrincipal(QStringLiteral("Procesando Operacion ") + mod().sDespachoActual + QStringLiteral(" [Items]"));
        linea = 2;
        Recordset rs;
        conexionHISTORIAL().setSql(sentenciaItems(monedaFOB));
        if (!conexionHISTORIAL().crearrs(rs))
            return {};

        while (!rs.Eof()) {
            linea = 3;
            const QString nroItem = textoGrupo(rs, "NRO_ITEM");
            // Stays at 1 for dollars, and is also handed to the builders of items without
            // subitems.
            double tipoCambio = 1;
            double cif = 0;
            if (monedaFOB != QLatin1String("USD")) {
                // Has to run before the CIF calculation, which multiplies by the rate it leaves in
                // tipoCambio.
                EquivalenciaMonedas(monedaFOB, tipoCambio);
                const QVariant bid = rs.campo(QStringLiteral("BID"));
                // SUM gives null when every base in the group is null. That stops the document
                // with an error, so a missing base is not taken for a CIF of zero.
                if (bid.isNull())
                    throw ErrorSistema(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
                // The rate multiplies the base alone; the adjustments enter as stored. A base of
                // 100 at 1.1, with 5 to include and 2 to deduct, gives 110 + 5 - 2 = 113.
                cif = numeroEstricto(bid) * tipoCambio + numero(rs, "AAI") - numero(rs, "AAD");
            } else {
                // In dollars no group sums are selected, so the value is FOB plus insurance plus
                // freight: 1000 + 10 + 50 = 1060.
                cif = numero(rs, "MONTO_FOB_DOL") + numero(rs, "MONTO_SEGURO") + numero(rs, "MONTO_FLETE");
            }

            linea = 4;
            // Switches the quantity and its unit together, so that a declared quantity is never
            // written with the statistical unit.
            const bool rqExpo = exportacionRQ();
            EscritorXml x;
            x.abrir(QStringLiteral("declarationItem"));
            x.elemento(QStringLiteral("declarationItemSequenceNumber"), nroItem);
            if (mod().bLogDetallado)
                LogDebug(QStringLiteral("***** [ Procesando Item: ") + nroItem + QStringLiteral(" ] *****"));
            const QString posicion = textoGrupo(rs, "POSICION_ARANCELARIA");
            // The dots are removed from a copy: "8471.30.12" is written as "84713012", while the
            // description is looked up with the position as stored.
            x.elemento(QStringLiteral("declarationItemHTS"), QString(posicion).remove(QLatin1Char('.')));
            x.elemento(QStringLiteral("declarationItemHTSDescription"), getNCMDescripcion(posicion));
            x.elemento(QStringLiteral("declarationItemStatisticalQuantity"),
                          importe(rs, rqExpo ? "CANTIDAD_DECLARADA" : "CANTIDAD_ESTADISTICA"));
            // Required by GetVariosRelacion as an argument; its value is not consulted, so a unit
            // without a match does not stop the item here.
            bool encontrado = false;
            x.elemento(QStringLiteral("declarationItemStatisticalUnity"),
                          GetVariosRelacion(QStringLiteral("UNIDADES"),
                                            textoGrupo(rs, rqExpo ? "UNIDAD_DECLARADA" : "UNIDAD_ESTADISTICA"), encontrado,
                                            rqExpo));
            x.elemento(QStringLiteral("declarationItemIncoterm"), condicionVenta);
            x.elemento(QStringLiteral("declarationItemCurrency"), monedaFOB);
            x.elemento(QStringLiteral("declarationItemFOBValue"), importe(rs, "MONTO_FOB_DIV"));
            if (!exportacion) {
                x.fragmento(GetItemExpensePerfil(perfil, rs, monedaFOB));
                x.fragmento(gastoItem(QStringLiteral("FREIGHT"), importe(rs, "MONTO_FLETE"), monedaFlete));
                x.fragmento(gastoItem(QStringLiteral("INSURANCE"), importe(rs, "MONTO_SEGURO"), monedaSeguro));
                x.fragmento(gastoItem(QStringLiteral("AJUSTES A INCLUIR"), importe(rs, "AJUSTE_A_INCLUIR"), monedaFOB));
                x.fragmento(gastoItem(QStringLiteral("AJUSTES A DEDUCIR"), importe(rs, "AJUSTE_A_DEDUCIR"), monedaFOB));
            }
            x.elemento(QStringLiteral("declarationItemCIFValue"), dosDecimales(cif));
            x.elemento(QStringLiteral("declarationItemCustomsValue"), importe(rs, "BASE_IMPONIBLE_DIV"));

            linea = 5;
            // The breakdown by jurisdiction depends on this test as well as on its own setting, so
            // it is never written without the item's concepts.
            if (IncluirTipoObligacion(perfil, mod().sTipoOperacion, QStringLiteral("I"))) {
                x.fragmento(GetItemConceptos(perfil, nroItem, false));
                if (cfg.bCFG_IncluirDetalleJuris)
                    x.fragmento(GetItemINGBRUTOSDesglose(mod().sDespachoActual, nroItem));
            }
            // A duty builder that failed, or a concept missing from TAX, refuses the document.
            if (mod().bHayErrores)
                return {};

            linea = 6;
            x.elemento(QStringLiteral("declarationItemNetWeight"), importe(rs, "PESO_NETO_KGR"));
            // RQ's exports carry the net weight as gross weight.
            x.elemento(QStringLiteral("declarationItemGrossWeight"),
                          rqExpo ? importe(rs, "PESO_NETO_KGR") : GetKILOBRUTOItem(nroItem));
            x.fragmento(GetItemStatusPerfil(perfil, rs));

            linea = 7;
            // Anything but exactly "S", including empty text, is treated as an item without
            // subitems.
            const bool conSubitems = textoGrupo(rs, "EXISTENCIA_SUBITEM") == QLatin1String("S");
            if (conSubitems) {
                if (mod().bLogDetallado)
                    LogDebug(QStringLiteral("EL ITEM ") + nroItem + QStringLiteral(": tiene subitems"));
            } else {
                EstadoPrincipal(QStringLiteral("Procesando Operacion ") + mod().sDespachoActual
                                   + QStringLiteral(" [Item: ") + cuatroDigitos(nroItem)
                                   + QStringLiteral("] [Subitem: 0000]"));
                if (mod().bLogDetallado)
                    LogDebug(QStringLiteral("EL ITEM ") + nroItem + QStringLiteral(": no tiene subitems"));
            }
            // FOB and weight go on as stored, not through importe, so the subitem builders do not
            // start from amounts already rounded to two decimals.
            const QString fobTexto = textoGrupo(rs, "MONTO_FOB_DIV");
            const QString pesoTexto = textoGrupo(rs, "PESO_NETO_KGR");
            if (exportacion) {
                // Seventeen significant digits let the text be read back as the same double. Qt's
                // default of six would turn 1234567.89 into 1.23457e+06. This branch does not pass
                // articulosFacturas, so the export subitems add nothing to the list.
                if (conSubitems)
                    x.fragmento(GetSubitemInfo_V2(perfil, nroItem, fobTexto, QString::number(cif, 'g', 17), pesoTexto, interno,
                                           numero(rs, "CANTIDAD_DECLARADA"), rs, monedaFlete, monedaSeguro, monedaFOB));
                else
                    x.fragmento(GetEXPOTag_SubItemInfo_SinSubitem_EX(perfil, nroItem, interno, rs, cif, monedaFlete, monedaSeguro,
                                                              monedaFOB, articulosFacturas, tipoCambio));
            } else {
                if (conSubitems) {
                    // The products are looked up under the item being cancelled when there is one,
                    // and under the item's own number otherwise.
                    x.fragmento(productos.GetIMPOTag_SubItemInfo_EX(
                        perfil, cuatroDigitos(itemACancelar(rs)), fobTexto, pesoTexto, interno, processReferenceCode, rs,
                        monedaFlete, monedaSeguro, monedaFOB, articulosFacturas));
                } else {
                    const QString destinacion = mod().sDestinacion;
                    // For client RQ with destination IG04 or IG06 the item's own number is used
                    // even when it cancels another. The remaining cases pass the number without
                    // cuatroDigitos, unlike the branch with subitems.
                    const QString item = (cfg.sCFG_ClienteRef == QLatin1String("RQ")
                                          && (destinacion == QLatin1String("IG04") || destinacion == QLatin1String("IG06")))
                                             ? cuatroDigitos(nroItem)
                                             : itemACancelar(rs);
                    x.fragmento(productos.GetIMPOTag_SubItemInfo_SinSubitem_EX(
                        perfil, item, interno, processReferenceCode, rs, cif, monedaFlete, monedaSeguro, monedaFOB,
                        articulosFacturas, tipoCambio));
                }
            }
            // Catches failures the product builders reported by flag, and also one from
            // GetKILOBRUTOItem, which runs after the first test. Returning here drops the items
            // already completed, so a partial document is not delivered.
            if (mod().bHayErrores)
                return {};

            linea = 8;
            // Must follow the product builders, because the articles they named are what it looks
            // up.
            x.fragmento(entidadesItem(articulosFacturas, interno, processReferenceCode));
            x.fragmento(GetItemFlexFieldPerfil(perfil, letraOperacion, nroItem));
            x.cerrar(QStringLiteral("declarationItem"));
            // Added only once the element is closed, so documento holds whole items at every
            // moment.
            documento += x.texto();
            // Advances last, since the builders above read their columns from the current row of
            // rs.
            rs.MoveNext();
        }
        return documento;
    } catch (const ErrorSistema &e) {
        throw ErrorSistema(kErrorItem, e.descripcion(),
                           QStringLiteral("GetItemInfo linea ") + QString::number(linea) + QStringLiteral(" :: ")
                               + e.origen());
    }
}

// Apportions the gross weight of the packages by FOB value. CalcularProrrateo takes the header's
// FOB, the header's weight and the item's FOB in that order. If several rows match, the last one
// decides; if none does, the weight is empty text.
QString GetKILOBRUTOItem(const QString &item)
{
    QString resultado;
    try {
        Recordset rs;
        conexionHISTORIAL().setSql(QString::fromLatin1(kSqlKiloBrutoItem), {mod().sDespachoActual, item});
        if (!conexionHISTORIAL().crearrs(rs))
            return {};
        while (!rs.Eof()) {
            resultado = dosDecimales(CalcularProrrateo(numero(rs, "VALORTOTAL"), numero(rs, "VALORCALCULADO"),
                                                       numero(rs, "VALOR")));
            rs.MoveNext();
        }
        return resultado;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetKILOBRUTOItem"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
        // The error is shown and flagged but not rethrown, so GetItemInfo goes on with the item
        // until its next test of bHayErrores.
        mod().bHayErrores = true;
        return resultado;
    }
}

// The code is compared within one item of the current dispatch. With no catch here, a database
// error reaches the caller, unlike in GetKILOBRUTOItem.
QString GetInfoComplementariaItem(const QString &item, const QString &codigo)
{
    Recordset rs;
    conexionHISTORIAL().setSql(QString::fromLatin1(kSqlInfoComplementaria), {mod().sDespachoActual, item, codigo});
    if (!conexionHISTORIAL().crearrs(rs))
        return {};
    return EsNulo(rs.campo(QStringLiteral("Valor")));
}

// Returns the country as stored in the item, without translating it; empty text when the query
// cannot be opened.
QString GetCountryOfOrigin(const QString &item)
{
    Recordset rs;
    conexionHISTORIAL().setSql(QString::fromLatin1(kSqlPaisesItem), {mod().sDespachoActual, item});
    if (!conexionHISTORIAL().crearrs(rs))
        return {};
    const QString pais = EsNulo(rs.campo(QStringLiteral("PAIS_ORIGEN")));
    WriteLog(QStringLiteral("GetCountryOfOrigin es: ") + pais);
    return pais;
}

// Runs the same query as GetCountryOfOrigin, with the same outcome on failure, but leaves no line
// in the log.
QString GetCountryOfProcedence(const QString &item)
{
    Recordset rs;
    conexionHISTORIAL().setSql(QString::fromLatin1(kSqlPaisesItem), {mod().sDespachoActual, item});
    if (!conexionHISTORIAL().crearrs(rs))
        return {};
    return EsNulo(rs.campo(QStringLiteral("PAIS_PROCEDENCIA")));
}
