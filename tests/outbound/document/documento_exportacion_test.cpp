/*
 * Fills in-memory databases with one export declaration, runs XMLDespacho over it and compares the
 * XML file it leaves in carpetaXml byte for byte with a stored golden document. The loader must
 * run first, because the tests then change single rows or settings on top of its data before they
 * start the run. Failing runs are judged by the error flag, by an empty output folder and by the
 * texts of the recorded dialogs. The client-profile tests reuse the same data with a few more
 * header values, and run once per database engine against the same golden file.
 */
#include "oficina_documento.h"

#include "outbound/document/grupo_item.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include "tests/outbound/documento_dorado.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

// A whole export document under the default profile: a euro declaration (1210 dollars for 1100 euros)
// with an item without subitems of three articles (the shares of the item's quantity 4), an item with
// two subitems (one article, two articles), an item of one article, export and gross-income duties
// spread over two jurisdictions, and an exporter whose name holds "&".
class DocumentoExportacionTest : public OficinaDocumento
{
public:
    // Sets up everything a run reads: the rows of three databases, the current declaration, the
    // settings and the queued dialog answers. The amounts agree with each other, so change them
    // together: the items' FOB of 400 + 600 + 100 gives the header's 1100 euros, 440 + 660 + 110
    // gives its 1210 dollars, and 1210 / 1100 is the rate 1.1.
    void cargarExportacion()
    {
        // Every row hangs on the key 23001EC01000123X. Items without subitems still have one
        // subitem row, numbered 0000. The two subitems of item 2 add up to it: 10 + 10 pieces, 300
        // + 300 euros, 300 + 360 dollars. The jurisdiction shares 0.6 and 0.4 add up to 1.
        historial(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, "
            "FECHA_OFICIALIZACION, DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, "
            "BASE_IMPONIBLE, COD_ADUANA, COTIZACION_PAGOS, PESO_BRUTO_BULTOS, CONDICION_VENTA, xml_ProcessRC) "
            "VALUES ('23001EC01000123X', 'E', 'EC01', 'X100', '2023-03-10 11:20:00', '098', 'DOL', 'DOL', "
            "1100, NULL, NULL, 1210, '001', 1.1, 110, 'FOB', 'VDL-900');"
            // Item 1: no subitems, quantity 4, FOB 400 euros (440 dollars), net weight 20.
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, "
            "UNIDAD_ESTADISTICA, CANTIDAD_DECLARADA, UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, "
            "BASE_IMPONIBLE_DOL, MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, PRECIO_UNITARIO, AJUSTE_A_INCLUIR, "
            "AJUSTE_A_DEDUCIR, EXISTENCIA_SUBITEM) VALUES ('23001EC01000123X', '0001', '8471.30.12.100A', 4, '07', 4, "
            "'07', 400, 440, 400, 440, 0, 0, 20, 100, 0, 0, 'N');"
            // Item 2: two subitems, quantity 20, FOB 600 euros (660 dollars), net weight 50.
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, "
            "UNIDAD_ESTADISTICA, CANTIDAD_DECLARADA, UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, "
            "BASE_IMPONIBLE_DOL, MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, PRECIO_UNITARIO, AJUSTE_A_INCLUIR, "
            "AJUSTE_A_DEDUCIR, EXISTENCIA_SUBITEM) VALUES ('23001EC01000123X', '0002', '7318.15.00.900B', 20, '07', "
            "20, '07', 600, 660, 600, 660, 0, 0, 50, 30, 0, 0, 'S');"
            // Item 3: no subitems, one article: quantity 2, FOB 100 euros (110 dollars), net weight 5.
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, "
            "UNIDAD_ESTADISTICA, CANTIDAD_DECLARADA, UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, "
            "BASE_IMPONIBLE_DOL, MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, PRECIO_UNITARIO, AJUSTE_A_INCLUIR, "
            "AJUSTE_A_DEDUCIR, EXISTENCIA_SUBITEM) VALUES ('23001EC01000123X', '0003', '7318.15.00.900B', 2, '07', 2, "
            "'07', 100, 110, 100, 110, 0, 0, 5, 50, 0, 0, 'N');"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL, MONTO_FOB) VALUES ('23001EC01000123X', 1, '0000', 4, 100, 440, 400);"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL, MONTO_FOB) VALUES ('23001EC01000123X', 2, '0001', 10, 30, 300, 300);"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL, MONTO_FOB) VALUES ('23001EC01000123X', 2, '0002', 10, 36, 360, 300);"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL, MONTO_FOB) VALUES ('23001EC01000123X', 3, '0000', 2, 50, 110, 100);"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('040', 'DERECHO EXPORTACION');"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('900', 'INGRESOS BRUTOS');"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('23001EC01000123X', '040', 30, 'A', NULL);"
            "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
            "BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION) VALUES ('23001EC01000123X', 1, '040', 20, 440, 0.05, 'A');"
            "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
            "BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION) VALUES ('23001EC01000123X', 1, '900', 10, 440, 0, 'A');"
            "INSERT INTO CARATULA_INGRESOS_BRUTOS (IDN_DESPACHO, JURISDICCION, PORC_DISTRIBUCION) "
            "VALUES ('23001EC01000123X', 901, 0.6);"
            "INSERT INTO CARATULA_INGRESOS_BRUTOS (IDN_DESPACHO, JURISDICCION, PORC_DISTRIBUCION) "
            "VALUES ('23001EC01000123X', 902, 0.4);"
            "INSERT INTO JRD (JRDNRO, JRDEXT, JRDPRV) VALUES (901, '901', 'BUENOS AIRES');"
            "INSERT INTO JRD (JRDNRO, JRDEXT, JRDPRV) VALUES (902, '902', 'CORDOBA');"
            "INSERT INTO RelacionMonedas (IDSIM, IDISO) VALUES ('098', 'EUR');"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) "
            "VALUES ('ADUANA', 'BUENOS AIRES', 'ARBUE', NULL);"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'V', 'VERDE', NULL);"
            "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) "
            "VALUES ('23001EC01000123X', 'FACTURACOMERCIAL', 'E-0001');");
        // These rows are tied to the declaration by X100, its IDENTIFICADOR_PROPIO, and to its
        // items by item and subitem number. The article quantities add up to the quantity above
        // them: 1 + 1 + 2 = 4 for item 1, 4 + 6 = 10 for subitem 0002. Customs office 001 gets the
        // name BUENOS AIRES here, the same text that the ADUANA row of RelacionVarios turns into
        // ARBUE, so both spellings must stay equal.
        internos(
            "INSERT INTO aduana (Id, Descripcion) VALUES ('001', 'BUENOS AIRES');"
            "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
            "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, "
            "InvoiceNumber) VALUES ('X100', 1, 'Exporter', 'E-1', 'Tornillos & Tuercas S.A.', 'AR', "
            "'Av. Mitre 750', 'Avellaneda', 'BA', 'B1870', '4201-0000', 0, '');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0001', '0000', 'T-1', NULL, 'Tornillo', 1, 'PRC-1', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0001', '0000', 'T-2', 'ALT-2', 'Tuerca', 1, 'PRC-2', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0001', '0000', 'T-3', NULL, 'Arandela', 2, 'PRC-3', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0002', '0001', 'B-1', NULL, 'Bulon', 10, 'PRC-4', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0002', '0002', 'C-1', NULL, 'Clavo', 4, 'PRC-5', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0002', '0002', 'C-2', NULL, 'Clavo largo', 6, 'PRC-6', 'E-0001');"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, descripcion, Cantidad, "
            "otros, factura_nro) VALUES ('X100', '0003', '0000', 'G-1', NULL, 'Grampa', 2, 'PRC-7', 'E-0001');");
        // The first three columns are the parts of an item's tariff position: 8471.30.12, 100 and
        // A stand for 8471.30.12.100A. Two rows are enough because items 2 and 3 share a position.
        // The column names start with a digit, so SQL needs the brackets around them.
        entorno.ejecutar(QStringLiteral("NCM"),
                         QStringLiteral("INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES "
                                        "('8471.30.12', '100', 'A', 'MAQUINAS', 'PORTATILES', '', '');"
                                        "INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES "
                                        "('7318.15.00', '900', 'B', 'TORNILLOS', '', '', '')"));
        // Must be the same key as in the rows inserted above, or the run would look for a
        // declaration that has none.
        m().sDespachoActual = QStringLiteral("23001EC01000123X");
        m().sTipoOperacion = QStringLiteral("E");
        cfg().bCFG_ConceptosDescripcion = true;
        cfg().bCFG_ConceptosSIM = true;
        cfg().bCFG_ConceptosIncluirFlex = true;
        cfg().bCFG_IncluirDetalleJuris = true;
        cfg().bCFG_PermitirFechasVacias = true;
        cfg().bCFG_PaisesDescripcion = true;
        cfg().sCFG_PrefijoVandrel = QStringLiteral("B2V");
        // Differs from the general prefix on purpose: the file name then shows which of the two
        // the export run took.
        cfg().sCFG_PrefijoVandrelExpo = QStringLiteral("B2VX");
        // Broker and process references, three empty dates, the channel.
        entorno.dialogos.entradas = {QStringLiteral("X100"), QStringLiteral("VDL-900"), QString(), QString(), QString(),
                                     QStringLiteral("V")};
    }

    // Reads the folder anew at each call and takes files of any extension, so an empty list after
    // a failed run means that no partly written file stayed behind either.
    QStringList archivos() const { return QDir(carpetaXml).entryList(QDir::Files); }

    // Gives empty bytes when there is not exactly one readable file. Callers need no check of
    // their own, since empty bytes neither parse as XML nor equal a golden document.
    QByteArray documento()
    {
        const QStringList nombres = archivos();
        if (nombres.size() != 1)
            return {};
        QFile f(QDir(carpetaXml).filePath(nombres.first()));
        // Opened without the text flag, so the line ends arrive as written. The byte comparison
        // and the search for '\r' in sinEquipoNiVersion both depend on that.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The lines that carry the computer, the user and the program's version.
    static QByteArray sinEquipoNiVersion(QByteArray bytes)
    {
        // Replaces from the marker up to the '\r' that ends its line and leaves the line end in
        // place: "HostName/UserName:PC1/ana\r\n" becomes "HostName/UserName:EQUIPO/USUARIO\r\n".
        // Without the marker the bytes stay as they are.
        const int h = bytes.indexOf("HostName/UserName:");
        if (h >= 0)
            bytes.replace(h, bytes.indexOf('\r', h) - h, "HostName/UserName:EQUIPO/USUARIO");
        // Searched only after the first replacement, which may change the length and so move this
        // position.
        const int v = bytes.indexOf("PB2VV:");
        if (v >= 0)
            bytes.replace(v, bytes.indexOf('\r', v) - v, "PB2VV:0.0.0");
        return bytes;
    }
};

TEST_F(DocumentoExportacionTest, DocumentoDorado)
{
    cargarExportacion();
    XMLDespacho(*perfilConfigurado(), items);
    ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    // Three articles of item 1, one and two of the subitems of item 2, and one of item 3.
    EXPECT_EQ(m().lArticulosProcesados, 7);

    const QStringList nombres = archivos();
    // Stops the test on a wrong count, because first() below needs a list that is not empty.
    ASSERT_EQ(nombres.size(), 1);
    // The name is made of the export prefix, the operation type, the process reference and
    // fourteen digits. The digits differ from run to run, so only their number is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B2VX_E_VDL-900_\\d{14}\\.xml$")).match(nombres.first()).hasMatch())
        << nombres.first().toStdString();

    const QByteArray bytes = documento();
    // Parsing proves that the "&" in the exporter's name was escaped; a bare one would make the
    // document ill-formed.
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();

    QFile dorado(QStringLiteral(VANDREL_GOLDEN_DIR "/exportacion_predeterminada.xml"));
    ASSERT_TRUE(dorado.open(QIODevice::ReadOnly));
    // Only the new document is normalised. The golden file must therefore already hold
    // EQUIPO/USUARIO and 0.0.0, also when it is written again.
    EXPECT_EQ(sinEquipoNiVersion(bytes), dorado.readAll());
}

TEST_F(DocumentoExportacionTest, UnCodigoEnBlancoDaUnMensajeYNingunArchivo)
{
    cargarExportacion();
    // A single blank, not NULL or an empty text, in one article out of seven: this is enough to
    // stop the whole document.
    internos("UPDATE SUBITEMS SET otros = ' ' WHERE idarticulo = 'T-2'");
    XMLDespacho(*perfilConfigurado(), items);
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_TRUE(archivos().isEmpty());
    const QStringList textos = entorno.dialogos.textos();
    // Comparing the whole list also proves that the message comes once. It names the article by
    // its alternative code ALT-2, not by T-2, and ends in a blank that belongs to the expected
    // text.
    EXPECT_EQ(textos.filter(QStringLiteral("sin productReferenceCode")), QStringList{"Articulo ALT-2 sin productReferenceCode "});
}

TEST_F(DocumentoExportacionTest, UnConceptoSinDescripcionDetieneElDocumentoNoElPrograma)
{
    cargarExportacion();
    // Item 1 still has a charge under concept 900, so its description is now looked up in vain,
    // while 040 keeps its own.
    historial("DELETE FROM TAX WHERE CTAX = '900'");
    XMLDespacho(*perfilConfigurado(), items);
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_TRUE(archivos().isEmpty());
    // Getting here shows that the call returned normally; the failure is reported in exactly one
    // dialog that names the table.
    EXPECT_EQ(entorno.dialogos.textos().filter(QStringLiteral("[TAX]")).size(), 1);
}

// ---- Client profiles ---------------------------------------------------------------------------

class DocumentoExportacionPerfil : public DocumentoExportacionTest
{
public:
    // The header values that the profiles' export block reads: Brazil, road transport, an expiry at
    // noon of the first of April; the exporter entity and the operation's export type.
    void cargarPerfil(const char *cliente)
    {
        // Has to come first: the UPDATE below has no WHERE and relies on the one header row
        // inserted here.
        cargarExportacion();
        cfg().sCFG_ClienteRef = QString::fromLatin1(cliente);
        cfg().bCFG_IgnorarRelacionPais = true;
        historial("UPDATE CARATULA_CARATULA SET PAIS_DESTINO = '203', MEDIO_TRANSPORTE = '4', "
                  "FECHA_VTO_EMBARQUE = '2023-04-01 12:00:00'");
        // The keys repeat earlier values: 203 is the destination country just set in the header,
        // X100 the operation, and the last row carries the declaration's own key.
        internos("INSERT INTO ORG (ORI, PAI) VALUES ('203', 'BRASIL');"
                 "INSERT INTO INTN (INTNRO, processInvoice_invoiceExportType) VALUES ('X100', 'DEFINITIVA');"
                 "INSERT INTO CaratulaDespachoVdl (DESPACHO, NOMBRE_TRANSPORTE, MARCA, BULTOS) VALUES "
                 "('23001EC01000123X', 'Camion 1', 'S/M', 3)");
    }

    // Runs the document and checks it against the named golden file. A failed ASSERT leaves only
    // this method, not the test that called it, so the tests call it as their last step.
    void comparar(const char *nombre)
    {
        XMLDespacho(*perfilConfigurado(), items);
        ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
        const QByteArray bytes = documentoEscrito(carpetaXml);
        // A difference prints the whole new document. The check does not end the method, so the
        // parse below still tells whether the document is at least well-formed.
        EXPECT_EQ(bytes, documentoDorado(QStringLiteral(VANDREL_GOLDEN_DIR "/") + QString::fromLatin1(nombre)))
            << bytes.toStdString();
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(bytes));
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using DocumentoExportacionPerfilMotores = PorMotor<DocumentoExportacionPerfil>;
// Each profile test runs once per engine with the same golden file, so the engines must lead to
// identical bytes, number and date formats included.
INSTANTIATE_TEST_SUITE_P(Motores, DocumentoExportacionPerfilMotores, ambosMotores(), NombreMotor());

// RQ: the coded header block with status 003, the expiry event, every item's status with the
// official date, the products' customs value, tariff position and weight unit; no product duties.
TEST_P(DocumentoExportacionPerfilMotores, PerfilRQ)
{
    cargarPerfil("RQ");
    comparar("exportacion_rq.xml");
}

// LXP: the coded header block with the exporter's reference and the operation's export type.
TEST_P(DocumentoExportacionPerfilMotores, PerfilLXP)
{
    // The data are the same as for RQ. Only the client reference differs, so any difference
    // between the two golden files comes from the profile.
    cargarPerfil("LXP");
    comparar("exportacion_lxp.xml");
}

} // namespace
