/*
 * Generates whole import declarations into a folder of the test environment and compares each file
 * byte for byte with a golden file, or checks that no file is left when the data does not add up.
 * SetUp() stores the header and the settings. Each test then adds items with item(), declared
 * subitems in HISTORIAL and the operation's articles in INTERNOS, and calls generar(), which
 * scripts the operator's answers and runs XMLDespacho(). Counters, product codes and errors are
 * read afterwards from the shared state in mod(), so all settings, the client reference included,
 * must be in place before generar().
 */
#include "apoyo_impo.h"

#include "tests/outbound/documento_dorado.h"

#include "components/escritor_archivo.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/document/grupo_item.h"
#include "outbound/core/puntos_perfil.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include "tests/outbound/perfil_prueba.h"

namespace {

// The scripts below repeat this number as literal text, so a change here has to be made in them as
// well.
const char *const kDespacho = "16001IC04000321B";

// A whole import declaration of the default profile through the document frame: operation 100 is the
// declaration's management operation and its DI, dollars throughout, no duties and no entities, so
// that the documents show the products.
class DocumentoImportacion : public ::testing::Test
{
protected:
    // Runs for each test on a new fixture object, so databases, folder and counters start afresh.
    // The amounts of the header agree with one another: 1000 FOB, 100 freight and 10 insurance
    // make the taxable base of 1110.
    void SetUp() override
    {
        EstadoB2V &m = mod();
        m.cnNCM = e.entorno.conexion(QStringLiteral("NCM"));
        m.oManejo = std::make_shared<EscritorArchivo>();
        carpeta = e.entorno.ruta(QStringLiteral("XML"));
        // The folder holds nothing but what the document writer puts there, which lets archivos()
        // and documento() treat any file in it as the output.
        QDir().mkpath(carpeta);
        auto &cfg = m.ConfiguracionB2V;
        cfg.sCFG_RUTAXML = carpeta;
        cfg.sCFG_PrefijoVandrel = QStringLiteral("B2V");
        cfg.bCFG_IgnorarRelacionConcepto = true;
        cfg.bCFG_PermitirFechasVacias = true;
        cfg.bCFG_PaisesDescripcion = true;
        // The header row inserted below has the same number, and so do the rows written by item();
        // a test that changes one has to change all of them.
        m.sDespachoActual = QString::fromLatin1(kDespacho);
        m.sTipoOperacion = QStringLiteral("I");

        // The document's own wiring: the frame builds the items through the item group, the item group
        // asks the import products, and the import products ask the document's item duties.
        e.historial(QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, "
            "FECHA_OFICIALIZACION, DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, "
            "BASE_IMPONIBLE, COD_ADUANA, COTIZACION_PAGOS, PESO_BRUTO_BULTOS, CONDICION_VENTA, xml_ProcessRC) "
            "VALUES ('16001IC04000321B', 'I', 'IC04', '100', '2016-03-01 10:00:00', 'DOL', 'DOL', 'DOL', 1000, 100, 10, "
            "1110, '001', 15, 60, 'FOB', '100');"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES "
            "('ADUANA', 'BUENOS AIRES', 'ARBUE', NULL), ('Canal', 'V', 'VERDE', NULL)"));
        // The customs office is resolved in two steps: code 001 gives BUENOS AIRES here, and
        // RelacionVarios turns that name into ARBUE.
        e.internos(QStringLiteral("INSERT INTO aduana (Id, Descripcion) VALUES ('001', 'BUENOS AIRES')"));
    }

    void TearDown() override
    {
    }

    // One item of 10 units worth 1000 dollars, 50 kg net.
    void item(const char *nro, const char *subitems, const char *licencia = "", const char *itemLicencia = "")
    {
        // Each item repeats the header's amounts: 10 units at 100 make 1000, and with freight and
        // insurance 1110. A test with two items therefore has items that together exceed the
        // header. By default the licence columns get empty texts, not NULL. The subitem flag is
        // 'S' or 'N'.
        e.historial(QStringLiteral(
                        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_ESTADISTICA, "
                        "CANTIDAD_DECLARADA, UNIDAD_ESTADISTICA, UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, "
                        "BASE_IMPONIBLE_DIV, BASE_IMPONIBLE_DOL, MONTO_FLETE, MONTO_SEGURO, AJUSTE_A_INCLUIR, "
                        "AJUSTE_A_DEDUCIR, PESO_NETO_KGR, EXISTENCIA_SUBITEM, PRECIO_UNITARIO, DECLARACION_A_CANCELAR, "
                        "NRO_ITEM_A_CANCELAR, PAIS_ORIGEN) VALUES ('16001IC04000321B', '%1', '8471.60.52', 10, 10, '07', "
                        "'07', 1000, 1000, 1110, 1110, 100, 10, 0, 0, 50, '%2', 100, '%3', '%4', 'CN')")
                        .arg(QString::fromLatin1(nro), QString::fromLatin1(subitems), QString::fromLatin1(licencia),
                             QString::fromLatin1(itemLicencia)));
    }

    // The operator answers the header's prompts: both references 100, release and fulfilment dates,
    // no payment date, green channel.
    void generar()
    {
        // The answers are used up in the order of the prompts, so a prompt added or removed in the
        // header shifts all those after it. The empty fifth answer is the payment date left out.
        e.entorno.dialogos.entradas = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("02/03/2016"),
                                       QStringLiteral("03/03/2016 08:15"), QString(), QStringLiteral("V")};
        // The profile is looked up at this moment, which is why a test sets its client reference
        // before calling generar().
        XMLDespacho(*perfilConfigurado());
    }

    QStringList archivos() const { return QDir(carpeta).entryList(QDir::Files); }

    // The workstation, user and version lines are replaced by fixed values, since they would
    // differ from one machine or build to the next.
    QByteArray documento() { return documentoEscrito(carpeta); }
    static QByteArray golden(const char *nombre)
    {
        // VANDREL_GOLDEN_DIR is a macro holding a string literal, joined to the slash at compile
        // time, so the build must define it.
        return documentoDorado(QStringLiteral(VANDREL_GOLDEN_DIR "/") + QString::fromLatin1(nombre));
    }

    void comparar(const char *nombre)
    {
        // A fatal failure leaves comparar() but not the test that called it. Tests with further
        // checks on the result therefore make this assertion themselves first. The dialog texts
        // are printed because they tell why generation stopped.
        ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QStringLiteral("\n")).toStdString();
        const QByteArray bytes = documento();
        // The document is printed on a mismatch, so the difference can be read without opening the
        // folder.
        EXPECT_EQ(bytes, golden(nombre)) << bytes.toStdString();
        QDomDocument doc;
        QString error;
        // Parsing is a separate check: a golden file that was itself malformed would still pass
        // the comparison of bytes.
        EXPECT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();
    }

    EntornoImpo e;
    QString carpeta;
};

// The plainest path: an item without subitems has one declared line numbered 0000, and one article
// covers its 10 units. The ampersand in the description has to be escaped, or the parse in
// comparar() would fail.
TEST_F(DocumentoImportacion, ProductoDeUnSoloArticulo)
{
    item("0001", "N");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL)"));
    // The same item is written as the number 1 in GroupSubitems and as the text '0001' in
    // SUBITEMS. The group repeats the declared quantity and FOB value, 10 and 1000.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0000', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES ('100', '0001', '0000', 'A1', 'ALT-1', 'PRC-1', 10, '1', 'F-1', 'Monitor & cable')"));
    generar();
    comparar("producto_un_articulo.xml");
}

// One article cancels the whole licence item, shown by subitem 0000, while the declaration splits
// that item into two subitems of 4 and 6. The article's 10 units are their total.
TEST_F(DocumentoImportacion, CancelacionDelItemEntero)
{
    // With this setting the relation between licence and DI is left out of the search for the
    // product code.
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = true;
    item("0001", "S", "16001DJAI000777C", "1");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
                               "('16001IC04000321B', 1, '0001', 4, 100, 400, 400, 'AA(1)', '0001'),"
                               "('16001IC04000321B', 1, '0002', 6, 100, 600, 600, 'BB(2)', '0002')"));
    // The article is given the licence and item that item() declared, with the same texts,
    // '16001DJAI000777C' and '1'. No row goes into GroupSubitems here.
    e.internos(QStringLiteral(
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, otros, Cantidad) "
        "VALUES ('100', '0001', '0000', 'A1', 'PRC-1', 10);"
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC, DECLARACION_CANCELA, "
        "ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('100', 1, 'A1', NULL, 'PRC-1', 10, 'Impresora', 'F-1', "
        "'16001DJAI000777C', '1', '0000')"));
    generar();
    comparar("cancelacion_item_entero.xml");
}

// Several articles in one subitem: 2, 3 and 5 units add up to the 10 declared. The second has an
// alternative code and the third another invoice, so that both differences show in the document.
TEST_F(DocumentoImportacion, SubitemDeTresArticulos)
{
    item("0001", "S");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0001', 10, 100, 1000, 1000, 'AA(1)', NULL)"));
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0001', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES "
        "('100', '0001', '0001', 'A1', NULL, 'PRC-1', 2, '1', 'F-1', 'Teclado'),"
        "('100', '0001', '0001', 'A2', 'ALT-2', 'PRC-2', 3, '2', 'F-1', 'Mouse'),"
        "('100', '0001', '0001', 'A3', NULL, 'PRC-3', 5, '3', 'F-2', 'Parlante')"));
    generar();
    comparar("subitem_tres_articulos.xml");
}

// With detailed logging on, as the program always runs, the frame, its list of codes, the item group,
// the products and the article source log their lines in the order of the work, and the document is
// the same, byte for byte, as without them.
TEST_F(DocumentoImportacion, RegistroDetalladoEnElOrdenDelTrabajo)
{
    // Has to be set before generar(), since the lines are written while the document is being
    // built.
    mod().bLogDetallado = true;
    item("0001", "S");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0001', 10, 100, 1000, 1000, 'AA(1)', NULL)"));
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0001', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES "
        "('100', '0001', '0001', 'A1', NULL, 'PRC-1', 2, '1', 'F-1', 'Teclado'),"
        "('100', '0001', '0001', 'A2', 'ALT-2', 'PRC-2', 3, '2', 'F-1', 'Mouse'),"
        "('100', '0001', '0001', 'A3', NULL, 'PRC-3', 5, '3', 'F-2', 'Parlante')"));
    generar();
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QStringLiteral("\n")).toStdString();
    // Uses the golden file of SubitemDeTresArticulos, whose data is the same, so any effect of the
    // logging on the document would show.
    comparar("subitem_tres_articulos.xml");

    // Each line starts as given, after the one before it.
    const QStringList esperadas{
        QStringLiteral("---------Nuevo XML--------------------"),
        QStringLiteral("Reset Control"),
        QStringLiteral("Articulos a procesar:3"),
        QStringLiteral("***** [ Procesando Item: 0001 ] *****"),
        QStringLiteral("EL ITEM 0001: tiene subitems"),
        QStringLiteral("EL ITEM 0001: contiene 1 subitems."),
        QStringLiteral("Agregando primer PRC:PRC-1 "),
        QStringLiteral("[0001] PRC: PRC-1 ART: A1 CantVDL: 2 CantSIM: 10"),
        QStringLiteral("Agregando PRC:PRC-2 "),
        QStringLiteral("[0001] PRC: PRC-2 ART: A2 CantVDL: 3 CantSIM: 10"),
        QStringLiteral("Agregando PRC:PRC-3 "),
        QStringLiteral("[0001] PRC: PRC-3 ART: A3 CantVDL: 5 CantSIM: 10"),
        QStringLiteral("Se procesaron correctamente [3] articulos."),
        QStringLiteral("RegistrarOperacionFalse"),
    };
    const QStringList lineas = e.bitacora.lineas();
    // desde is the first log line not yet used. Each expected line is searched from there on, so
    // other lines may lie in between but the order must hold: in a log of A, x, B the expected A
    // and B are found at 0 and 2.
    qsizetype desde = 0;
    for (const QString &esperada : esperadas) {
        qsizetype i = desde;
        // Only the beginning is compared, so a log line may go on after the expected text.
        while (i < lineas.size() && !lineas.at(i).startsWith(esperada))
            ++i;
        EXPECT_LT(i, lineas.size()) << "falta, en su orden: " << esperada.toStdString() << "\n"
                                    << lineas.join(QLatin1Char('\n')).toStdString();
        // After a miss desde stays where it was, so the remaining lines are still looked for and
        // one missing line does not make all the later ones fail.
        if (i < lineas.size())
            desde = i + 1;
    }
}

// The declared quantity is 10 for each item, while the articles add up to 4 + 5 = 9 and 3 + 4 = 7.
// This is no error: a file is still written. One item has subitems and the other none, so both
// ways of building the products are covered.
TEST_F(DocumentoImportacion, CantidadesQueNoCoinciden)
{
    item("0001", "N");
    item("0002", "S");
    // The first line has the reference '3' and the second none, which makes the two items differ
    // in that respect too.
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
                               "('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', '3'),"
                               "('16001IC04000321B', 2, '0001', 10, 100, 1000, 1000, 'AA(1)', NULL)"));
    // The management product grouped 9 units under item 1 and 7 under item 2.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES "
        "('100', 1, '0000', 10, 1000), ('100', 2, '0001', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, otros, Cantidad, idext, factura_nro, descripcion) "
        "VALUES ('100', '0001', '0000', 'A1', 'PRC-1', 4, '1', 'F-1', 'Silla'),"
        "('100', '0001', '0000', 'A2', 'PRC-2', 5, '2', 'F-1', 'Mesa'),"
        "('100', '0002', '0001', 'A3', 'PRC-3', 3, '3', 'F-2', 'Lampara'),"
        "('100', '0002', '0001', 'A4', 'PRC-4', 4, '4', 'F-2', 'Foco');"
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode) VALUES "
        "('100', 1, 'A1', 'PRC-1'), ('100', 2, 'A2', 'PRC-2'), ('100', 3, 'A3', 'PRC-3'), ('100', 4, 'A4', 'PRC-4')"));
    generar();
    comparar("cantidades_no_coinciden.xml");
}

// The two articles with code PRC-1 belong to different items, so the test shows that repeated
// codes are looked for over the whole declaration and not item by item.
TEST_F(DocumentoImportacion, DosProductosConUnMismoCodigoNoDanArchivo)
{
    item("0001", "N");
    item("0002", "N");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
                               "('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL),"
                               "('16001IC04000321B', 2, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL)"));
    // Quantities and groups agree for both items, which leaves the repeated code as the one thing
    // wrong with the data.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES "
        "('100', 1, '0000', 10, 1000), ('100', 2, '0000', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, otros, Cantidad) VALUES "
        "('100', '0001', '0000', 'A1', 'PRC-1', 10), ('100', '0002', '0000', 'A2', 'PRC-1', 10)"));
    generar();
    EXPECT_TRUE(mod().bHayErrores);
    // Stopping must leave no partly written file behind, since the folder would then hold a
    // document that looks finished.
    EXPECT_TRUE(archivos().isEmpty());
    // Looks for the message among all those shown and does not fix how many there are.
    EXPECT_TRUE(e.mensajes().contains(
        QStringLiteral("Codigo de producto [PRC-1] duplicado. Se cancelara la generacion del archivo.")))
        << e.mensajes().join(QStringLiteral("\n")).toStdString();
}

// The number of articles written is compared with the number expected from the operation, and a
// shortfall cancels the file. Here subitem 0001 exists in the operation but is not declared, so
// article A2 is never reached and the count ends at 1 of 2.
TEST_F(DocumentoImportacion, MenosArticulosEscritosQueIndicadosNoDaArchivo)
{
    item("0001", "N");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL)"));
    // Two grouped lines are expected, but the declared subitem matches only the group of one.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES "
        "('100', 1, '0000', 10, 1000), ('100', 1, '0001', 5, 500);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, otros, Cantidad) VALUES "
        "('100', '0001', '0000', 'A1', 'PRC-1', 10), ('100', '0001', '0001', 'A2', 'PRC-2', 5)"));
    generar();
    EXPECT_TRUE(mod().bHayErrores);
    // The one article that could be written is not enough; a document lacking articles is not
    // kept.
    EXPECT_TRUE(archivos().isEmpty());
    EXPECT_TRUE(e.mensajes().contains(QStringLiteral("La cantidad de articulos procesados: [1] es menor a los indicados: [2]")))
        << e.mensajes().join(QStringLiteral("\n")).toStdString();
}

// ---- Client profiles ---------------------------------------------------------------------------

// A single-article product of profile KD: the item carries its BANCO flex field (written as stored,
// escaped) and the declaration closes with the broker's CUIT.
TEST_F(DocumentoImportacion, PerfilKDConBancoYCuit)
{
    // Selects the profile for this test alone, as the state is reset when the fixture ends.
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    item("0001", "N");
    // The bank name is stored with a blank at each end and an ampersand, so the golden file fixes
    // both the kept blanks and the escaping.
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL);"
                               "INSERT INTO ITEMS_INFORMACION_COMPLEMENTARIAS (IDN_Despacho, IDN_ITEM, Codigo, Valor) "
                               "VALUES ('16001IC04000321B', 1, 'BANCOSARGENTINA', ' Banco Rio & Plata ')"));
    // The Caratula row supplies the broker's CUIT, which the default profile's tests do without.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0000', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES ('100', '0001', '0000', 'A1', 'ALT-1', 'PRC-1', 10, '1', 'F-1', 'Monitor');"
        "INSERT INTO Caratula (interno, cuitdespaduana) VALUES ('100', '20123456789')"));
    generar();
    comparar("perfil_kd.xml");
}

// Profile QF: a subitem of three articles whose quantities agree; each article gives its own bare
// product code, counted once.
TEST_F(DocumentoImportacion, PerfilQFConVariosArticulos)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("QF");
    item("0001", "S");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0001', 10, 100, 1000, 1000, 'AA(1)', NULL)"));
    // The first code is stored with blanks around it, ' PRC-1 ', to show that it comes out without
    // them. The quantities 2, 3 and 5 match the declared 10.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0001', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES "
        "('100', '0001', '0001', 'A1', NULL, ' PRC-1 ', 2, '1', 'F-1', 'Teclado'),"
        "('100', '0001', '0001', 'A2', 'ALT-2', 'PRC-2', 3, '2', 'F-1', 'Mouse'),"
        "('100', '0001', '0001', 'A3', NULL, 'PRC-3', 5, '3', 'F-2', 'Parlante')"));
    generar();
    // Checked apart from the document because a wrong count need not change the text: three
    // articles must count as three even though this profile writes them in its own way.
    EXPECT_EQ(mod().lArticulosProcesados, 3);
    comparar("perfil_qf.xml");
}

// Profile RQ: the FOB expense at header, item and product level, the declaration's documents after
// the invoices, its flex fields and its notes.
TEST_F(DocumentoImportacion, PerfilRQ)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    item("0001", "N");
    // The item documents name items 10 and 2, which are not among the declared items, with 10
    // stored first and the row of item 2 stored twice. The golden file thus fixes what becomes of
    // their order and of the repetition.
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                               "VALUES ('16001IC04000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL);"
                               "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, PRESENCIA, REFERENCIA) VALUES "
                               "('16001IC04000321B', 'FACT', 'S', 'F-1');"
                               "INSERT INTO ITEMS_DOCUMENTOS (IDN_DESPACHO, IDN_ITEM, CODIGO, PRESENCIA, REFERENCIA) VALUES "
                               "('16001IC04000321B', 10, 'CERT', 'N', 'C-10'), ('16001IC04000321B', 2, 'CERT', 'N', 'C-2'),"
                               "('16001IC04000321B', 2, 'CERT', 'N', 'C-2')"));
    // The item's extra data is split over two rows: the one with a blank subitem has the state of
    // the goods, and the one for 0000 has the suffixes. The supplementary text contains a comma,
    // which the golden file shows in its written form.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0000', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES ('100', '0001', '0000', 'A1', 'ALT-1', 'PRC-1', 10, '1', 'F-1', 'Monitor');"
        "INSERT INTO CaratulaDespachoVdl (DESPACHO, PLAZO, VALOR_GARANTIA, INFORMACION_COMPLEMENTARIA) VALUES "
        "('16001IC04000321B', '30', 12.5, 'Mercaderia usada, sin uso previo');"
        "INSERT INTO ItemsDespachoVdl (DESPACHO, NRO_ITEM, NRO_SUBITEM, ESTADO_MERC, SUFIJOSRQ) VALUES "
        "('16001IC04000321B', 1, '', 'NUEVO', NULL), ('16001IC04000321B', 1, '0000', NULL, 'ZZ(1)')"));
    generar();
    comparar("perfil_rq.xml");
}

// Profile RQ, an IG06 declaration: the header takes the management operation from the IDA4 that the
// items cancel, and the item's articles are the DI's articles of that IDA4 declaration and item
// (whatever subitem), each written as a reference-code detail with its own code.
TEST_F(DocumentoImportacion, PerfilRQIG06)
{
    // This test works under its own declaration number, so the rows that SetUp() and item() store
    // under the usual one have to be renamed below.
    const QString ig06 = QStringLiteral("16001IG06000321B");
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    mod().sDespachoActual = ig06;
    // The UPDATE has no WHERE and must come before the INSERT: at that point the header from
    // SetUp() is the only row, and afterwards it would rename the IDA4 header too. The IDA4 row
    // carries management operation 100, and ITEMS_CANCELACIONES links the two declarations.
    e.historial(QStringLiteral(
        "UPDATE CARATULA_CARATULA SET DESPACHO = '16001IG06000321B', DESTINACION = 'IG06', xml_ProcessRC = 'DI-7';"
        "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO) "
        "VALUES ('16001IDA4000111X', 'I', 'IDA4', '100');"
        "INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO, NRO_ITEM, NRO_SUBITEM) "
        "VALUES ('16001IG06000321B', 1, '16001IDA4000111X', 1, 0)"));
    // Stored under the usual number, then moved to the IG06 declaration by the UPDATE that
    // follows.
    item("0001", "N", "16001IDA4000111X", "1");
    // The UPDATE has to run after item(), or there would be no row to rename. The declared subitem
    // is 0000, while the articles below are numbered under 0001.
    e.historial(QStringLiteral(
        "UPDATE ITEMS_ARTICULOS SET IDN_DESPACHO = '16001IG06000321B';"
        "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
        "MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
        "VALUES ('16001IG06000321B', 1, '0000', 10, 100, 1000, 1000, 'ZZ(1)', '0001')"));
    // The DI operation DI-7: two articles of the IDA4's item 1, numbered under another subitem than the
    // declared one; the management operation 100 groups them under that item and subitem.
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC, "
        "DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA, invoiceItemAdmDeclNumber) VALUES "
        "('DI-7', 1, 'A1', NULL, 'PRC-1', 4, 'Silla', 'F-1', '16001IDA4000111X', '0001', '0001', '16001IDA4000111X'),"
        "('DI-7', 2, 'A2', 'ALT-2', 'PRC-2', 6, 'Mesa', 'F-1', '16001IDA4000111X', '0001', '0001', '16001IDA4000111X');"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, otros, Cantidad) VALUES "
        "('100', '0001', '0001', 'A1', 'PRC-1', 4), ('100', '0001', '0001', 'A2', 'PRC-2', 6);"
        "INSERT INTO CaratulaDespachoVdl (DESPACHO, PLAZO, VALOR_GARANTIA, MOTIVO_CANCELACION, INFORMACION_COMPLEMENTARIA) "
        "VALUES ('16001IG06000321B', '30', 12.5, 'IDA4', 'Mercaderia de la IDA4 16001IDA4000111X');"
        "INSERT INTO ItemsDespachoVdl (DESPACHO, NRO_ITEM, NRO_SUBITEM, ESTADO_MERC, SUFIJOSRQ) VALUES "
        "('16001IG06000321B', 1, '', 'NUEVO', NULL), ('16001IG06000321B', 1, '0000', NULL, 'ZZ(1)')"));
    // generar() is not used because its second answer is 100; here the DI is a different operation
    // from the management one, so the second reference is DI-7.
    e.entorno.dialogos.entradas = {QStringLiteral("100"), QStringLiteral("DI-7"), QStringLiteral("02/03/2016"),
                                   QStringLiteral("03/03/2016 08:15"), QString(), QStringLiteral("V")};
    XMLDespacho(*perfilConfigurado());
    // Repeated from comparar() so that a stopped generation ends the test here, with its messages,
    // before the counters are looked at.
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QStringLiteral("\n")).toStdString();
    // Expected and written counts must agree, here at the two articles of DI-7, whose 4 and 6
    // units make up the declared 10. Fewer written than expected would have cancelled the file.
    EXPECT_EQ(mod().lArticulosIndicados, 2);
    EXPECT_EQ(mod().lArticulosProcesados, 2);
    comparar("perfil_rq_ig06.xml");
}

} // namespace

// An import whose first item has subitems and whose second has none: the articles expected are the
// operation's subitems of both kinds, and each kind of item counts its own articles as written.
TEST_F(DocumentoImportacion, ItemsConYSinSubitemsCuentanTodosSusArticulos)
{
    // The order matters: the item with subitems comes first, so its two articles are already
    // counted when the item without subitems adds the third.
    item("0001", "S");
    item("0002", "N");
    e.historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                               "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
                               "('16001IC04000321B', 1, '0001', 10, 100, 1000, 1000, 'AA(1)', NULL),"
                               "('16001IC04000321B', 2, '0000', 10, 100, 1000, 1000, 'ZZ(1)', NULL)"));
    // Three SUBITEMS rows fall into two groups, 4 + 6 units under item 1 and 10 under item 2. The
    // expected total of 3 is therefore the number of articles, not of groups or items.
    e.internos(QStringLiteral(
        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES "
        "('100', 1, '0001', 10, 1000), ('100', 2, '0000', 10, 1000);"
        "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
        "factura_nro, descripcion) VALUES "
        "('100', '0001', '0001', 'A1', NULL, 'PRC-1', 4, '1', 'F-1', 'Teclado'),"
        "('100', '0001', '0001', 'A2', NULL, 'PRC-2', 6, '2', 'F-1', 'Mouse'),"
        "('100', '0002', '0000', 'A3', NULL, 'PRC-3', 10, '3', 'F-2', 'Monitor')"));
    generar();
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QStringLiteral("\n")).toStdString();
    // The total is announced in the log as well as kept in lArticulosIndicados, and both are
    // checked.
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Articulos a procesar:3"))) << e.bitacora.texto().toStdString();
    EXPECT_EQ(mod().lArticulosIndicados, 3);
    EXPECT_EQ(mod().lArticulosProcesados, 3);
    // The list keeps the order in which the articles were written, across both items. Three
    // different codes also mean that the check for repeated codes has nothing to stop.
    EXPECT_EQ(mod().aCodigosPRC, QStringList({"PRC-1", "PRC-2", "PRC-3"}));
    // No golden file is compared here; the test is about the counts, and one file shows that the
    // generation reached its end.
    EXPECT_EQ(archivos().size(), 1);
}
