/*
 * Builds the XML text of an import licence, writes it to disk and marks the declaration processed.
 * XMLDJAI drives the run: the header builder walks the licence rows and pulls in the entities and
 * the items, the item builder pulls in the subitems, and these pull in their article lines, each
 * level returning text that its caller embeds. The current declaration number and the flag
 * bHayErrores live in the shared state from mod(). An empty text can mean either no rows or a
 * stop, so bHayErrores is read after a nested builder returns.
 */
#include "documento_licencia.h"

#include "perfil_cliente.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/consultas_varias.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/fallas_generacion.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/marcas_estado.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/puntos_perfil.h"
#include "outbound/core/relaciones.h"
#include "outbound/document/caratula.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/document/grupo_item.h"
#include "outbound/import_detail/origen_articulos.h"

namespace {

const QString kModulo = QStringLiteral("MOD_DJAI");
const QString kCrLf = QStringLiteral("\r\n");

// A builder that fails stops the document: the standard message names it, and no file is written.
QString detenido(const ErrorSistema &e, const QString &procedimiento, int linea)
{
    mostrarError(e, procedimiento, kModulo, TipoObjeto::Modulo, Icono::Exclamacion, linea);
    // The flag, not the empty text returned below, tells the callers that a step failed: a query
    // without rows also gives an empty text and is no failure for entities, items or subitems.
    mod().bHayErrores = true;
    return {};
}

QString textoLicencia(const Recordset &rs, const char *campo)
{
    return EsNulo(rs.campo(QString::fromLatin1(campo)));
}

// An amount with a fixed number of decimals ("0.00", "0.0000000").
QString importe(const QVariant &valor, int decimales)
{
    // The pattern is "0." followed by as many zeros as decimals: 2 gives "0.00" and 7 gives
    // "0.0000000". With 0 decimals the pattern would keep its trailing point.
    return Formato::numero(EsNumero(valor), QStringLiteral("0.") + QString(decimales, QLatin1Char('0'))).trimmed();
}

QString importe(const Recordset &rs, const char *campo, int decimales)
{
    return importe(rs.campo(QString::fromLatin1(campo)), decimales);
}

// A date of the declaration database or of an item's complementary data; a text that is no date
// stops the builder as the conversion error it is.
QDateTime fecha(const QString &valor)
{
    bool ok = false;
    const QDateTime f = Formato::leerFecha(valor, &ok);
    // The throw is caught by the builder that asked for the date, which reports it under its own
    // name and current step and drops the text built so far.
    if (!ok)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return f;
}

QString unidad(const Recordset &rsItem)
{
    bool encontrado = false;
    return GetVariosRelacion(QStringLiteral("UNIDADES"), textoLicencia(rsItem, "UNIDAD_DECLARADA"), encontrado, false);
}

// The nomenclator's description of the tariff position with only digits, capitals, "Ñ" and blanks.
QString descripcionNCM(const QString &posicion)
{
    return m_sVALSUF(getNCMDescripcion(posicion).remove(QLatin1Char('-')));
}

QString fechaPrevista(const QString &item, const QString &codigo)
{
    return FechaEvento(fecha(GetInfoComplementariaItem(item, codigo)));
}

// The licence's header rows, with the operation as the documents name it (without underscores).
const char *const kSqlCaratula =
    "SELECT DESPACHO, COD_ADUANA, MEDIO_TRANSPORTE, DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, CONDICION_VENTA, "
    "MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, COTIZACION_PAGOS, FECHA_OFICIALIZACION, ESTADO_DECLARACION, "
    "dbo.removerguionbajo(IDENTIFICADOR_PROPIO) AS IDENTIFICADOR_PROPIO_ FROM CARATULA_CARATULA WHERE DESPACHO = ?";
// These column names are also the XML element names: DJAI_GetLicenseEntity lists them again in
// kColumnas, so a renamed or added column has to change in both places.
const char *const kSqlEntidades =
    "SELECT entityType, entityReferenceCode, entityName, entityCountry, entityAddress, entityCity, entityState, "
    "entityPostalCode, entityPhone FROM requestentityvdl WHERE INTNRO = ? ORDER BY RequestEntityID";
const char *const kSqlSubitems =
    "SELECT NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, MONTO_FOB FROM ITEMS_SUBITEMS "
    "WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";
// The article lines that the management product grouped under a subitem of the operation.
const char *const kSqlLineasSubitem =
    "SELECT Idarticulo, otros, cantidad, CodArtAlternativo FROM SUBITEMS "
    "WHERE Interno = ? AND NroITEM = ? AND NroSUBITEM = ? ORDER BY OTROS";
// The list is put into both the SELECT and the GROUP BY of the item query, so it can hold plain
// columns but no aggregates.
const char *const kColumnasItem =
    "NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, UNIDAD_ESTADISTICA, MONTO_FOB_DIV, BASE_IMPONIBLE_DOL, "
    "MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, EXISTENCIA_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
    "MONTO_FOB_DOL, DECLARACION_A_CANCELAR, NRO_ITEM_A_CANCELAR, UNIDAD_DECLARADA, PAIS_ORIGEN, PAIS_PROCEDENCIA, "
    "ESTADO_MERCADERIA";

} // namespace

bool EsLicenciaImportacion(const QString &sDespacho)
{
    return sDespacho.contains(QLatin1String("DJAI"), Qt::CaseSensitive);
}

// Works one header row at a time: currencies and sale condition, confirmed operation, subitem
// check, header elements, then entities and items. The reference parameters are overwritten by
// each row, and after a stop they may be only partly filled. linea holds the current step, which
// detenido reports if something throws.
QString DocumentoLicencia::DJAI_GetImportLicence(QString &sMonedaLicencia, QString &sMonedaFlete,
                                                 QString &sMonedaSeguro, QString &sCondicionVenta,
                                                 QString &sInterno) const
{
    EstadoB2V &m = mod();
    int linea = 10;
    try {
        Conexion &cn = conexionHISTORIAL();
        cn.setSql(QString::fromLatin1(kSqlCaratula), {m.sDespachoActual});
        Recordset rs;
        // No header row gives an empty text without setting bHayErrores; XMLDJAI recognises that
        // case and tells the operator.
        if (!cn.crearrs(rs))
            return {};
        EscritorXml x;
        for (; !rs.Eof(); rs.MoveNext()) {
            linea = 20;
            double tipoCambio = 0;
            sMonedaLicencia = EquivalenciaMonedas(textoLicencia(rs, "DIVISA_FOB"), tipoCambio);
            sMonedaFlete = EquivalenciaMonedas(textoLicencia(rs, "DIVISA_FLETE"), tipoCambio);
            sMonedaSeguro = EquivalenciaMonedas(textoLicencia(rs, "DIVISA_SEGURO"), tipoCambio);
            sCondicionVenta = textoLicencia(rs, "CONDICION_VENTA");

            linea = 30;
            // The confirmed operation must be known before the rest is looked up: the subitem
            // check, the entities and the article lines are searched by it. A cancelled prompt
            // leaves bHayErrores set, which is tested at once.
            sInterno = ObtenerBrokerReferenceCode(textoLicencia(rs, "IDENTIFICADOR_PROPIO_"));
            if (m.bHayErrores)
                return {};
            // A true result means that the subitems are not complete, the opposite of what the
            // name suggests, so this branch is the refusal.
            if (ValidarSubitemsCompletos(sInterno)) {
                ui().mensaje(MensajeSubitemsIncompletos(sInterno), Icono::Critico, Botones::Aceptar, tituloPrograma());
                m.bHayErrores = true;
                return {};
            }
            // Taken after the prompt, so the time the operator spends answering is not counted in
            // the seconds shown at the end.
            m.dInicioGeneracion = QDateTime::currentDateTime();

            linea = 40;
            const QDateTime oficializacion = fecha(textoLicencia(rs, "FECHA_OFICIALIZACION"));
            bool encontrado = false;
            x.elemento(QStringLiteral("requestReference"), sInterno);
            x.elemento(QStringLiteral("requestType"), QStringLiteral("D"));
            x.elemento(QStringLiteral("licenseNumber"), textoLicencia(rs, "DESPACHO"));
            x.elemento(QStringLiteral("licenseRegime"), QString());
            // Two lookups in a row: the customs code gives its description, and that description,
            // not the code, is the key into the ADUANA relation.
            x.elemento(QStringLiteral("licenseCustomsHouse"),
                       GetVariosRelacion(QStringLiteral("ADUANA"), GetAduanaDescripcion(textoLicencia(rs, "COD_ADUANA")),
                                         encontrado, false));
            // The licence names the countries of its first item.
            x.elemento(QStringLiteral("licenseCountryOfOrigin"), GetPaisNameFromID(GetCountryOfOrigin(QStringLiteral("0001"))));
            x.elemento(QStringLiteral("licenseCountryOfBuying"),
                       GetPaisNameFromID(GetCountryOfProcedence(QStringLiteral("0001"))));
            x.elemento(QStringLiteral("licensePortOfLoading"), QString());
            x.elemento(QStringLiteral("licenseTransportationType"), textoLicencia(rs, "MEDIO_TRANSPORTE"));
            x.elemento(QStringLiteral("licenseCurrency"), sMonedaLicencia);
            x.elemento(QStringLiteral("licenseTotalPrice"), importe(rs, "MONTO_FOB", 2));
            x.elemento(QStringLiteral("licenseDollarRate"), importe(rs, "COTIZACION_PAGOS", 7));
            x.elemento(QStringLiteral("licenseTotalDollarPrice"), GetTotalDollarPrice(sMonedaLicencia, m.sDespachoActual));
            x.elemento(QStringLiteral("licenseAdditionalInfo"), QString());
            x.elemento(QStringLiteral("licenseDateTime"), FechaEvento(oficializacion));
            // 180 calendar days, not six months: a licence made official on 10 January of a common
            // year falls due on 9 July, at the same time of day.
            x.elemento(QStringLiteral("licenseDueDateTime"), FechaEvento(oficializacion.addDays(180)));
            x.elemento(QStringLiteral("licenseStatus"), GetEstadoDescripcion(textoLicencia(rs, "ESTADO_DECLARACION")));
            x.elemento(QStringLiteral("licenseValid"), QStringLiteral("S"));
            x.elemento(QStringLiteral("licenseFreightCurrency"), sMonedaFlete);
            x.elemento(QStringLiteral("licenseFreightValue"), importe(rs, "MONTO_FLETE", 2));
            x.elemento(QStringLiteral("licenseInsuranceCurrency"), sMonedaSeguro);
            x.elemento(QStringLiteral("licenseInsuranceValue"), importe(rs, "MONTO_SEGURO", 2));
            x.elemento(QStringLiteral("licenseSurchargeValue"), importe(0, 2));
            x.elemento(QStringLiteral("licenseDeductionValue"), importe(0, 2));

            linea = 50;
            x.fragmento(DJAI_GetLicenseEntity(sInterno));
            if (m.bHayErrores)
                return {};
            x.fragmento(GetDJAITag_licenceItem(sMonedaLicencia, sInterno));
            if (m.bHayErrores)
                return {};
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("DJAI_GetImportLicence"), linea);
    }
}

// Writes one licenseEntity group per row. No rows gives an empty text and leaves bHayErrores
// alone, so the licence is then built without these groups.
QString DocumentoLicencia::DJAI_GetLicenseEntity(const QString &sInterno) const
{
    static const char *const kColumnas[] = {"entityType",    "entityReferenceCode", "entityName",
                                            "entityCountry", "entityAddress",       "entityCity",
                                            "entityState",   "entityPostalCode",    "entityPhone"};
    try {
        Conexion &cn = conexionINTERNOS();
        cn.setSql(QString::fromLatin1(kSqlEntidades), {sInterno});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        EscritorXml x;
        for (; !rs.Eof(); rs.MoveNext()) {
            x.abrir(QStringLiteral("licenseEntity"));
            for (const char *columna : kColumnas)
                x.elemento(QString::fromLatin1(columna), textoLicencia(rs, columna));
            x.cerrar(QStringLiteral("licenseEntity"));
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("DJAI_GetLicenseEntity"), 10);
    }
}

// For each item, writes its own values, then its subitem groups, then the profile's flex fields.
// rs must stay on the current item while the nested builders read it.
QString DocumentoLicencia::GetDJAITag_licenceItem(const QString &sMonedaLicencia, const QString &sInterno) const
{
    EstadoB2V &m = mod();
    int linea = 10;
    try {
        QString columnas = QString::fromLatin1(kColumnasItem);
        // These columns are not read in this method, but they travel in rs to the flex field
        // builder and also enter the GROUP BY, where a difference in one of them separates two
        // rows.
        if (sMonedaLicencia != QLatin1String("USD"))
            columnas += QStringLiteral(", BASE_IMPONIBLE_DIV, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR");
        Conexion &cn = conexionHISTORIAL();
        // Both %1 are replaced by the same list, so the grouping acts as a DISTINCT: two identical
        // rows of item 0001 give one licenseItem, while two that differ in one selected column
        // give two.
        cn.setSql(QStringLiteral("SELECT %1 FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? GROUP BY %1 ORDER BY NRO_ITEM")
                      .arg(columnas),
                  {m.sDespachoActual});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        EscritorXml x;
        for (; !rs.Eof(); rs.MoveNext()) {
            linea = 20;
            if (sMonedaLicencia != QLatin1String("USD")) {
                // Records the declaration's rate under the licence currency.
                double tipoCambio = 0;
                EquivalenciaMonedas(sMonedaLicencia, tipoCambio);
            }
            const QString item = textoLicencia(rs, "NRO_ITEM");
            const QString posicion = textoLicencia(rs, "POSICION_ARANCELARIA");

            linea = 30;
            x.abrir(QStringLiteral("licenseItem"));
            x.elemento(QStringLiteral("itemLineNumber"), item);
            // Works on a copy, since descripcionNCM needs the position as stored: "8471.30.12" is
            // written as "84713012".
            x.elemento(QStringLiteral("itemHTS"), QString(posicion).remove(QLatin1Char('.')));
            x.elemento(QStringLiteral("itemMeasureUnity"), unidad(rs));
            x.elemento(QStringLiteral("itemQuantity"), importe(rs, "CANTIDAD_DECLARADA", 7));
            x.elemento(QStringLiteral("itemCurrency"), sMonedaLicencia);
            x.elemento(QStringLiteral("itemUnitPrice"), importe(rs, "PRECIO_UNITARIO", 7));
            x.elemento(QStringLiteral("itemTotalPrice"), importe(rs, "MONTO_FOB_DIV", 7));
            x.elemento(QStringLiteral("itemDescription"), descripcionNCM(posicion));
            x.elemento(QStringLiteral("itemItemState"), GetEstadoMercaderiaDescripcion(textoLicencia(rs, "ESTADO_MERCADERIA")));
            x.elemento(QStringLiteral("itemTotalWeight"), importe(rs, "PESO_NETO_KGR", 7));
            x.elemento(QStringLiteral("itemCountryofOrigin"), GetPaisNameFromID(textoLicencia(rs, "PAIS_ORIGEN")));
            x.elemento(QStringLiteral("itemCountryofDeparture"), GetPaisNameFromID(textoLicencia(rs, "PAIS_PROCEDENCIA")));

            linea = 40;
            // A separate step, so an item whose forecast date cannot be read is reported as step
            // 40 rather than 30.
            x.elemento(QStringLiteral("itemDateShipmentForecast"), fechaPrevista(item, QStringLiteral("DJAI-FECHA-EMBAR")));
            x.elemento(QStringLiteral("itemDateArrivalForecast"), fechaPrevista(item, QStringLiteral("DJAI-FECHA-ARRIB")));
            x.elemento(QStringLiteral("itemFreightValue"), importe(rs, "MONTO_FLETE", 7));
            x.elemento(QStringLiteral("itemInsuranceValue"), importe(rs, "MONTO_SEGURO", 7));
            x.elemento(QStringLiteral("itemSurchargeValue"), importe(0, 8));
            x.elemento(QStringLiteral("itemDeductionValue"), importe(0, 9));

            linea = 50;
            // Exactly "S" means declared subitems; any other value takes the route of the single
            // line.
            x.fragmento(textoLicencia(rs, "EXISTENCIA_SUBITEM") == QLatin1String("S")
                            ? GetDJAITag_itemSubItemCONsubitems(rs, sInterno)
                            : GetDJAITag_itemSubItemSINsubitems(rs, sInterno));
            if (m.bHayErrores)
                return {};

            linea = 60;
            x.fragmento(GetDJAITag_licenceItemFlexPorPerfil(m_perfil, rs, sInterno));
            if (m.bHayErrores)
                return {};
            x.cerrar(QStringLiteral("licenseItem"));
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("GetDJAITag_licenceItem"), linea);
    }
}

namespace {

// The itemSubItem groups of an item: those of its declared subitems (ordered by number), or, for an
// item declared without subitems, that of its single line with the item's own values.
QString subitems(const DocumentoLicencia &documento, const Recordset &rsItem, const QString &interno, bool conSubitems)
{
    // Errors are not caught here: they rise to the CON or SIN wrapper, which reports them under
    // its own name.
    EstadoB2V &m = mod();
    const QString item = textoLicencia(rsItem, "NRO_ITEM");
    Conexion &cn = conexionHISTORIAL();
    // Both kinds of item run the query. For an item without subitems it still supplies the row
    // that gives NRO_SUBITEM and lets the loop run, though the amounts come from the item.
    cn.setSql(QString::fromLatin1(kSqlSubitems) + (conSubitems ? QStringLiteral(" ORDER BY NRO_SUBITEM") : QString()),
              {m.sDespachoActual, item});
    Recordset rs;
    // Without a row there is no group at all, not even for an item declared without subitems, and
    // this return sets no flag.
    if (!cn.crearrs(rs))
        return {};
    // An item with subitems describes them all with its coded complementary description.
    const QString descripcion = conSubitems ? GetInfoComplementariaItem(item, QStringLiteral("DJAI-DESC-MERC01"))
                                            : descripcionNCM(textoLicencia(rsItem, "POSICION_ARANCELARIA"));
    // A reference, not a copy: with subitems it follows rs as the loop advances, otherwise it
    // stays on the item's current row. Take a subitem row with quantity 4 in an item of quantity
    // 10: with subitems 4 is written, without them 10.
    const Recordset &valores = conSubitems ? rs : rsItem;
    EscritorXml x;
    for (; !rs.Eof(); rs.MoveNext()) {
        EstadoPrincipal(QStringLiteral("Procesando Operacion ") + m.sDespachoActual + QStringLiteral(" [Item: ") +
                        cuatroDigitos(rsItem.campo(QStringLiteral("NRO_ITEM"))) + QStringLiteral("] [Subitem: ") +
                        cuatroDigitos(rs.campo(QStringLiteral("NRO_SUBITEM"))) + QLatin1Char(']'));
        ui().procesarEventos();
        x.abrir(QStringLiteral("itemSubItem"));
        x.elemento(QStringLiteral("subItemLineNumber"), textoLicencia(rs, "NRO_SUBITEM"));
        // The unit comes from the item in both cases, because the subitem query selects none.
        x.elemento(QStringLiteral("subItemMeasureUnity"), unidad(rsItem));
        x.elemento(QStringLiteral("subItemQuantity"), importe(valores, "CANTIDAD_DECLARADA", 7));
        x.elemento(QStringLiteral("subItemUnityPrice"), importe(valores, "PRECIO_UNITARIO", 7));
        // The total has a different column name in each source: MONTO_FOB in the subitem query,
        // MONTO_FOB_DIV in the item query. The quantity and unit price share their names, so they
        // need no choice.
        x.elemento(QStringLiteral("subItemTotalPrice"), importe(valores, conSubitems ? "MONTO_FOB" : "MONTO_FOB_DIV", 7));
        x.elemento(QStringLiteral("subItemDescription"), descripcion);
        // The call needs GetDJAITag_subItemDetail to stay public, since subitems() is a free
        // function.
        x.fragmento(documento.GetDJAITag_subItemDetail(rsItem, rs, interno));
        if (m.bHayErrores)
            return {};
        x.cerrar(QStringLiteral("itemSubItem"));
    }
    return x.texto();
}

} // namespace

QString DocumentoLicencia::GetDJAITag_itemSubItemCONsubitems(const Recordset &rsItem, const QString &sInterno) const
{
    try {
        return subitems(*this, rsItem, sInterno, true);
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("GetDJAITag_itemSubItemCONsubitems"), 10);
    }
}

QString DocumentoLicencia::GetDJAITag_itemSubItemSINsubitems(const Recordset &rsItem, const QString &sInterno) const
{
    try {
        return subitems(*this, rsItem, sInterno, false);
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("GetDJAITag_itemSubItemSINsubitems"), 10);
    }
}

// Finds the article lines with the item and subitem numbers read through the other connection, so
// both databases must number them alike. No lines gives an empty text, and the subitem is written
// without details.
QString DocumentoLicencia::GetDJAITag_subItemDetail(const Recordset &rsItem, const Recordset &rsSubitem,
                                                    const QString &sInterno) const
{
    try {
        Conexion &cn = conexionINTERNOS();
        cn.setSql(QString::fromLatin1(kSqlLineasSubitem),
                  {sInterno, textoLicencia(rsItem, "NRO_ITEM"), textoLicencia(rsSubitem, "NRO_SUBITEM")});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        EscritorXml x;
        // A single line is reduced to its otros value; its quantity and part number are not
        // written. With two lines or more, each has its own group with the three values.
        if (rs.RecordCount() == 1)
            return x.elemento(QStringLiteral("subitemRequest"), textoLicencia(rs, "otros")).texto();
        for (; !rs.Eof(); rs.MoveNext()) {
            x.abrir(QStringLiteral("subItemDetail"));
            x.elemento(QStringLiteral("itemDetailRequest"), textoLicencia(rs, "otros"));
            x.elemento(QStringLiteral("itemDetailQuantity"), textoLicencia(rs, "cantidad"));
            x.elemento(QStringLiteral("itemDetailPartNumber"), NumeroDeParte(rs));
            x.cerrar(QStringLiteral("subItemDetail"));
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        return detenido(e, QStringLiteral("GetDJAITag_subItemDetail"), 10);
    }
}

void XMLDJAI()
{
    // perfil has to live until the call returns, because DocumentoLicencia keeps only a reference
    // to it.
    const auto perfil = crearPerfilCliente(mod().ConfiguracionB2V.sCFG_ClienteRef);
    XMLDJAI(*perfil);
}

// The order of steps matters: build in memory, check failures, write, mark processed, keep the
// file, and only then tell the operator. A stop before the write leaves nothing on disk, and one
// between the write and conservar() leaves the removal to the guard object.
void XMLDJAI(const PerfilCliente &perfil, FallasGeneracion *fallas)
{
    EstadoB2V &m = mod();
    const TipoConfiguracionB2V &cfg = m.ConfiguracionB2V;
    int linea = 10;
    try {
        const DocumentoLicencia documento(perfil);
        QString xml = CabeceraDocumento() + QStringLiteral("<Broker2Vandrel><importLicense>");
        QString monedaLicencia, monedaFlete, monedaSeguro, condicionVenta, interno;
        const QString licencia =
            documento.DJAI_GetImportLicence(monedaLicencia, monedaFlete, monedaSeguro, condicionVenta, interno);
        // The step that stopped has told the operator.
        if (m.bHayErrores)
            return;
        // Reached only when no step stopped, so an empty text here means that the header query
        // gave no row.
        if (licencia.isEmpty()) {
            // A licence without its header row has nothing to send.
            ui().mensaje(QStringLiteral("Se encontraron errores, generacion de archivo cancelado (") + m.sDespachoActual +
                             QLatin1Char(')'),
                         Icono::Critico, Botones::Aceptar, tituloPrograma());
            m.bHayErrores = true;
            return;
        }
        xml += licencia + QStringLiteral("</importLicense></Broker2Vandrel>");

        linea = 20;
        // A blank operation only changes the file name: the licence text, with its
        // requestReference, has already been built and keeps the blank value.
        if (interno.trimmed().isEmpty()) {
            interno = ObtenerNombreArchivo();
            if (m.bHayErrores)
                return;
        }
        // A slash would be taken as a folder separator in the path, so operation "123/A" goes into
        // the name as "123_A".
        const QString nombre = NombreArchivoDespacho(cfg.sCFG_PrefijoVandrel, QStringLiteral("DJAI"),
                                                     QString(interno).replace(QLatin1Char('/'), QLatin1Char('_')),
                                                     QDateTime::currentDateTime());
        const QString ruta = Rutas::unir(cfg.sCFG_RUTAXML, nombre + QStringLiteral(".XML"));

        linea = 30;
        // A read or a store that failed on the way left its value out of the document.
        if (fallas && fallas->hayFallas())
            return;
        EscribirDocumento(ruta, xml);
        // From here the file is provisional: a return or an exception before conservar() ends this
        // object's life and the file with it.
        DocumentoEscrito escrito(ruta, fallas);

        linea = 40;
        // Taken before the marking, so the time shown covers building and writing only.
        m.dFinGeneracion = QDateTime::currentDateTime();

        // The document is generated once it is marked processed: an error there leaves no file that
        // could be taken for a good one, and no word that it was generated.
        linea = 50;
        if (!MarcarProcesado(perfil, m.sDespachoActual, nombre, fallas))
            return;
        escrito.conservar();

        linea = 40;
        // arg applies to the first literal alone, so a percent sign in the path is not taken for a
        // placeholder.
        ui().mensaje(QStringLiteral(" El archivo se ha generado correctamente, [Tiempo empleado: %1 segundos]")
                             .arg(m.dInicioGeneracion.secsTo(m.dFinGeneracion)) +
                         kCrLf + QStringLiteral(" Ubicacion: ") + ruta + kCrLf +
                         QStringLiteral(" La informacion esta lista para subirlo a la carpeta FTP de Vandrel"),
                     Icono::Informacion, Botones::Aceptar, tituloPrograma());

        linea = 50;
        LogDebug(QStringLiteral("RegistrarOperacion") +
                 (cfg.bCFG_RegistrarOperacion ? QStringLiteral("True") : QStringLiteral("False")));
        // The registration runs after conservar(), so an error in it is reported and sets
        // bHayErrores while the written file stays.
        if (cfg.bCFG_RegistrarOperacion)
            RegistrarOperacion(perfil);
    } catch (const ErrorSistema &e) {
        detenido(e, QStringLiteral("XMLDJAI"), linea);
    }
}
