/*
 * Checks the XML fragments built for one client profile, mainly RQ's flex-field groups, against
 * rows put in test databases. A test first stores rows with caratula(), items() or a direct
 * insert, then calls a builder, which reads them back for the declaration held in
 * m().sDespachoActual. Outcomes are read from the returned text, the flag m().bHayErrores and the
 * dialogs recorded by entorno, which tells an allowed empty result from a stopped document. The
 * later fixtures reuse the same setup to write a whole import declaration and to try single
 * elements of the RQ and QF profiles.
 */
#include "outbound/core/mod_main.h"
#include "outbound/core/puntos_perfil.h"
#include "outbound/import_detail/productos_impo.h"
#include "outbound/licence_variants/bloque_expo.h"
#include "outbound/licence_variants/flex_rq.h"
#include "components/formato.h"
#include "tests/outbound/document/oficina_documento.h"
#include "tests/outbound/documento_dorado.h"

#include "components/rutinas_sqlite.h"
#include "db/bases_de_datos.h"

#include <QDomDocument>

#include <functional>
#include <initializer_list>
#include <utility>
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

using Pares = std::initializer_list<std::pair<const char *, const char *>>;

// The flex-field groups of one table as the platform expects them.
QString grupos(const char *elemento, Pares pares)
{
    // Nothing is escaped here, so a case spells out the entities it expects, as in the transport
    // name. Groups follow one another with no separator, in the order of the list, and an empty
    // value still gives a complete group.
    QString r;
    const QString e = QString::fromLatin1(elemento);
    for (const auto &[nombre, valor] : pares)
        r += QLatin1Char('<') + e + QStringLiteral("><flexFieldName>") + QString::fromLatin1(nombre) +
             QStringLiteral("</flexFieldName><flexFieldValue>") + QString::fromUtf8(valor) +
             QStringLiteral("</flexFieldValue></") + e + QLatin1Char('>');
    return r;
}

// Import declaration 15001IC04000123A of the document tests, client RQ, with the management
// product's header row and the rows of its item 1 (three at item level, two for subitem 0001).
class FlexRQTest : public OficinaDocumento
{
public:
    // The base goes first because the client and the declaration are set over the state it
    // prepares.
    void SetUp() override
    {
        OficinaDocumento::SetUp();
        cfg().sCFG_ClienteRef = QStringLiteral("RQ");
        m().sDespachoActual = QStringLiteral("15001IC04000123A");
    }

    // Registers both procedures again by name, since sinProcedimiento() may have replaced one of
    // them and the replacement would otherwise remain registered for the tests that follow.
    void TearDown() override
    {
        for (const char *rutina : {"SPdevolverCaratulaXNroDespachoVdl", "SPdevolverItemsXNroDespachoVdl"})
            BasesDeDatos::registrarRutinaSql(QString::fromLatin1(rutina));
        OficinaDocumento::TearDown();
    }

    // Only the declaration number varies. The row mixes a NULL, a decimal, characters that XML
    // must escape and lists parted by bars, so that one row exercises each conversion. Calling it
    // again adds a second row for the same declaration.
    void caratula(const char *despacho = "15001IC04000123A")
    {
        // The pointer from constData() belongs to a temporary byte array that lives until the end
        // of this full statement, so it must be used inside the call and not kept.
        internos(QStringLiteral(
                     "INSERT INTO CaratulaDespachoVdl (DESPACHO, PLAZO, DEPALMACENAMIENTO, DOC_TRANSPORTE, IDENT_MANIFESTO, "
                     "NOMBRE_TRANSPORTE, BANDERA, NRO_GARANTIA, VALOR_GARANTIA, MOTIVO_CANCELACION, "
                     "INFORMACION_COMPLEMENTARIA, MARCA, IVA_INSCRIPTO, DOCUMENTOS_DESPACHO, PAIS_MEIO_TRANSP, CUIT_AGENTE, "
                     "ADUANA_SALIDA, BULTOS) VALUES ('%1', '30|60', 'DEP-1', 'BL-9', 'M1', 'Nave & <Co>', 'PA', NULL, 12.5, "
                     "'p|q', 'linea 1|linea 2', 'S/M', 'S', 'FAC|CO', '203', '20-12345678-9', '001', 3)")
                     .arg(QString::fromLatin1(despacho))
                     .toUtf8()
                     .constData());
    }

    // Insertion order matters: the item tests expect the values of the third item-level row,
    // NUEVO, and not those of viejo or medio. Item level is written both as an empty string and as
    // NULL in NRO_SUBITEM. The subitem rows carry a suffix and nothing else, and the row of item 2
    // shows whether a query filters by item.
    void items()
    {
        internos("INSERT INTO ItemsDespachoVdl (DESPACHO, NRO_ITEM, NRO_SUBITEM, ESTADO_MERC, ACUERDO, PAIS_ORIGEN, "
                 "CANTIDAD_ESPECIFICA, UN_ESPECIFICA, PAIS_PROD_DST, VENTAJA, INFORMACION_COMPLEMENTARIA, VALOR_FOB_USD, "
                 "CANT_ESTADISTICA, UN_ESTADISTICA, INSIMPTEMP, INSIMPCONS, A_DEDUCIR, A_INCLUIR, COEFICIENTE_EXP, CALIDAD, "
                 "PAGO_CANONES, VALOR_ADUANA, SUFIJOSRQ) VALUES "
                 "('15001IC04000123A', 1, '', 'viejo', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                 "('15001IC04000123A', 1, NULL, 'medio', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                 "('15001IC04000123A', 1, '', 'NUEVO', 'a|b', '310', 2.5, 'KG', '203', 'V1|V2', 'I1|I2', 1000.5, 4, '07', "
                 "1, 2, 3, 4, 0.5, 'A', 'N', 1100, 'ZZ'),"
                 "('15001IC04000123A', 1, '0001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AA(1)|BB(2)'),"
                 "('15001IC04000123A', 1, '0001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'CC'),"
                 "('15001IC04000123A', 2, '0001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'de otro item')");
    }

    // The broker's database without the procedure: a call gives no result set at all.
    static void sinProcedimiento(const char *nombre)
    {
        // A default ResultadoRutina stands for a call that yields nothing, which differs from a
        // result set with zero rows. The replacement stays until TearDown() registers the
        // procedure again.
        RutinasSqlite::registrarProcedimiento(QString::fromLatin1(nombre),
                                              [](QSqlDatabase &, const QVariantList &) { return ResultadoRutina{}; });
    }

    // The tests compare this with an empty string to show that no message was raised.
    QString mensajes() const { return entorno.dialogos.textos().join(QLatin1Char('\n')); }
};

// Compared as a whole with the dialog text, so the spaces that end the first two literals belong
// to it.
const char *const kCritico =
    "ERROR CRITICO, FALTAN STORES PROCEDURES VITALES EN LA BASE DE DATOS PARA EL FUNCIONAMIENTO CORRECTO DEL PROGRAMA, "
    "EL PROGRAMA SE CERRARA";

// Import and export read the same header row but choose different columns, names and order, so
// each has its own full expected list.
TEST_F(FlexRQTest, CaratulaDeImportacionYDeExportacion)
{
    caratula();
    // The NULL guarantee number becomes an empty value, 12.5 is written as 12,5, and
    // MONEDA_GARANTIA is USD although caratula() stores no such column. The bars in PLAZO and
    // MOTIVO_CANCELACION stay as they are.
    const QString impo = grupos("declarationFlexField", {{"PLAZO", "30|60"},
                                                         {"DEPALMACENAMIENTO", "DEP-1"},
                                                         {"DOC_TRANSPORTE", "BL-9"},
                                                         {"IDENT_MANIFESTO", "M1"},
                                                         {"NOMBRE_TRANSPORTE", "Nave &amp; &lt;Co&gt;"},
                                                         {"BANDERA", "PA"},
                                                         {"NRO_GARANTIA", ""},
                                                         {"VALOR_GARANTIA", "12,5"},
                                                         {"MONEDA_GARANTIA", "USD"},
                                                         {"MOTIVO_CANCELACION", "p|q"}});
    EXPECT_EQ(RQ_IMPO_GetDeclarationFlexFields(), impo);
    // Here bars turn into line breaks for INFORMACION_COMPLEMENTARIA and DOCUMENTOS_DESPACHO, so
    // FAC|CO becomes two lines, while MOTIVO_CANCELACION keeps its bar. FACILIDAD_PAGO is empty
    // because caratula() gives it no value.
    EXPECT_EQ(RQ_EXPO_GetDeclarationFlexFields(),
              grupos("declarationFlexField", {{"FACILIDAD_PAGO", ""},
                                              {"INFORMACION_COMPLEMENTARIA", "linea 1\r\nlinea 2"},
                                              {"NOMBRE_TRANSP", "Nave &amp; &lt;Co&gt;"},
                                              {"MARCA", "S/M"},
                                              {"IVA_INSCRIPTO", "S"},
                                              {"MOTIVO_CANCELACION", "p|q"},
                                              {"DOCUMENTOS_DESPACHO", "FAC\r\nCO"},
                                              {"PAIS_MEIO_TRANSP", "203"},
                                              {"CUIT_AGENTE", "20-12345678-9"},
                                              {"ADUANA_SALIDA", "001"},
                                              {"BULTOS", "3"}}));
    // Two rows for the declaration: the table twice, in row order.
    caratula();
    EXPECT_EQ(RQ_IMPO_GetDeclarationFlexFields(), impo + impo);
    // Checked after all the calls, so it covers both builders and the repeated row.
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_EQ(mensajes(), QString());
}

// Three item-level rows exist for item 1, yet one set of groups is expected, unlike the header,
// where each row gives its own set.
TEST_F(FlexRQTest, ItemConLosValoresDeSuUltimaFila)
{
    items();
    // The argument is the item number padded to four digits, which has to match the plain 1 in the
    // rows. Some group names differ from their columns: ESTADO_MERC comes out as ESTADO_MERCADERIA
    // and PAIS_PROD_DST as PAIS_PRO_DST. The bar stays in ACUERDO but becomes a line break in
    // VENTAJAS_ITEMS.
    EXPECT_EQ(RQ_IMPO_GetItemFlexFields(QStringLiteral("0001")),
              grupos("declarationItemFlexField", {{"ESTADO_MERCADERIA", "NUEVO"},
                                                  {"ACUERDO", "a|b"},
                                                  {"ORIGEN", "310"},
                                                  {"CANTIDAD_ESPECIFICA", "2,5"},
                                                  {"UN_ESPECIFICA", "KG"},
                                                  {"PAIS_PRO_DST", "203"},
                                                  {"VENTAJAS_ITEMS", "V1\r\nV2"},
                                                  {"INFORMACION_COMPLEMENTARIAS", "I1\r\nI2"},
                                                  {"VALOR_FOB_USD", "1000,5"}}));
    // Export keeps the column names and covers more of them. Whole numbers come out without
    // decimals, 4 and 1100, while 0.5 becomes 0,5.
    EXPECT_EQ(RQ_EXPO_GetItemFlexFields(QStringLiteral("0001")),
              grupos("declarationItemFlexField", {{"VALOR_FOB_USD", "1000,5"},
                                                  {"PAIS_ORIGEN", "310"},
                                                  {"PAIS_PROD_DST", "203"},
                                                  {"CANT_ESTADISTICA", "4"},
                                                  {"UN_ESTADISTICA", "07"},
                                                  {"INSIMPTEMP", "1"},
                                                  {"INSIMPCONS", "2"},
                                                  {"A_DEDUCIR", "3"},
                                                  {"A_INCLUIR", "4"},
                                                  {"COEFICIENTE_EXP", "0,5"},
                                                  {"INFORMACION_COMPLEMENTARIA", "I1\r\nI2"},
                                                  {"VENTAJA", "V1\r\nV2"},
                                                  {"ESTADO_MERC", "NUEVO"},
                                                  {"CALIDAD", "A"},
                                                  {"PAGO_CANONES", "N"},
                                                  {"VALOR_ADUANA", "1100"}}));
    // An item the procedure has no row for gets no groups, and nothing stops.
    EXPECT_EQ(RQ_IMPO_GetItemFlexFields(QStringLiteral("0003")), QString());
    EXPECT_EQ(RQ_EXPO_GetItemFlexFields(QStringLiteral("0003")), QString());
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_EQ(mensajes(), QString());
}

// Unlike the item fields, suffixes are not reduced to the last row: each matching row gives a
// group of its own.
TEST_F(FlexRQTest, UnSufijoPorFilaDelProducto)
{
    items();
    // Subitem 0001 has two rows, hence two groups; the bar inside the first becomes a line break
    // rather than a third group. The suffix ZZ of the item-level row is left out, as is the row of
    // item 2.
    EXPECT_EQ(RQ_GetProductFlexFieldSufijo(QStringLiteral("1"), QStringLiteral("0001")),
              grupos("productFlexField", {{"SUFIJO", "AA(1)\r\nBB(2)"}, {"SUFIJO", "CC"}}));
    EXPECT_EQ(RQ_GetProductFlexFieldSufijo(QStringLiteral("1"), QStringLiteral("0002")), QString());
    EXPECT_FALSE(m().bHayErrores);
    // The import products ask the same builder through their dispatch point, for client RQ only.
    EXPECT_EQ(GetIMPOTag_FlexFieldsPorPerfil(*perfilConfigurado(), QStringLiteral("2"), QStringLiteral("0001")),
              grupos("productFlexField", {{"SUFIJO", "de otro item"}}));
    // The row of item 2 is still there, so the empty result can only come from the change of
    // client. The profile is requested again after the change so that it follows the new
    // reference.
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    EXPECT_EQ(GetIMPOTag_FlexFieldsPorPerfil(*perfilConfigurado(), QStringLiteral("2"), QStringLiteral("0001")), QString());
}

// A procedure the broker's database lacks stops the document: the critical message, the flag and no
// groups; so does a declaration the header procedure has no row for.
struct CasoSinProcedimiento
{
    // Becomes the last part of the test name, so it has to be unique and limited to characters
    // GoogleTest accepts there: letters, digits and underscores.
    const char *nombre;
    const char *procedimiento;  // replaced by one without result set; nullptr: the office's own
    // Gives builders with different arguments one signature. It is called inside the test body,
    // after the rows and the replacement are in place.
    std::function<QString()> llamar;
};

class SinProcedimientoTest : public FlexRQTest, public ::testing::WithParamInterface<CasoSinProcedimiento>
{
};

// One body serves all the cases, because a missing procedure and a missing header row must end in
// the same way.
TEST_P(SinProcedimientoTest, MensajeCriticoYDocumentoDetenido)
{
    // Stored in every case, so an item or product builder that returns nothing does so because of
    // the procedure and not for want of rows.
    items();
    // Without a procedure to replace, the header is stored under another declaration number, so
    // the working procedure finds no row for the current one.
    if (GetParam().procedimiento)
        sinProcedimiento(GetParam().procedimiento);
    else
        caratula("OTRO");
    EXPECT_EQ(GetParam().llamar(), QString());
    EXPECT_TRUE(m().bHayErrores);
    // Must stop the test on failure, since first() needs a list that is not empty. Exactly one
    // dialog also shows that the message is not repeated.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto, QString::fromLatin1(kCritico));
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Critico);
}

// Only the header has a case for a missing row. For items and products that is a normal empty
// result, as the tests above check. The lambdas capture nothing and read the state at the moment
// of the call.
INSTANTIATE_TEST_SUITE_P(
    Casos, SinProcedimientoTest,
    ::testing::Values(
        CasoSinProcedimiento{"CaratulaImportacion", "SPdevolverCaratulaXNroDespachoVdl", [] { return RQ_IMPO_GetDeclarationFlexFields(); }},
        CasoSinProcedimiento{"CaratulaExportacion", "SPdevolverCaratulaXNroDespachoVdl", [] { return RQ_EXPO_GetDeclarationFlexFields(); }},
        CasoSinProcedimiento{"CaratulaSinFila", nullptr, [] { return RQ_IMPO_GetDeclarationFlexFields(); }},
        CasoSinProcedimiento{"ItemImportacion", "SPdevolverItemsXNroDespachoVdl",
                             [] { return RQ_IMPO_GetItemFlexFields(QStringLiteral("0001")); }},
        CasoSinProcedimiento{"ItemExportacion", "SPdevolverItemsXNroDespachoVdl",
                             [] { return RQ_EXPO_GetItemFlexFields(QStringLiteral("0001")); }},
        CasoSinProcedimiento{"Producto", "SPdevolverItemsXNroDespachoVdl",
                             [] { return RQ_GetProductFlexFieldSufijo(QStringLiteral("1"), QStringLiteral("0001")); }}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The whole import declaration of client RQ: its header flex fields close the importDeclaration
// element; without the header procedure's row the document is not written.
class DeclaracionRQTest : public FlexRQTest
{
public:
    // Writes the document with the item part replaced by a stub, so that the text around it is
    // what gets tested. Any header row has to be stored before this call.
    void generar()
    {
        cargarImportacion();
        responderCaratula();
        // The qualified name is needed because FlexRQTest::items(), which inserts rows, hides the
        // base member of the same name.
        OficinaDocumento::items.instalar([](auto &&...) {
            for (const char *codigo : {"PRC-1", "PRC-2"}) {
                // The stub also does the article bookkeeping, raising the counter and passing the
                // code to ControlPRC() once for each of the two articles.
                ++mod().lArticulosProcesados;
                ControlPRC(QString::fromLatin1(codigo), false);
            }
            return QStringLiteral("<declarationItem/>");
        });
        XMLDespacho(*perfilConfigurado(), OficinaDocumento::items);
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using DeclaracionRQMotoresTest = PorMotor<DeclaracionRQTest>;
INSTANTIATE_TEST_SUITE_P(Motores, DeclaracionRQMotoresTest, ambosMotores(), NombreMotor());

// Checks where the flex fields stand in the written file, which calling the builder alone cannot
// show.
TEST_P(DeclaracionRQMotoresTest, CamposFlexAlFinalDeLaDeclaracion)
{
    caratula();
    generar();
    // Stops here with the dialog texts on failure, because the checks below need a written
    // document to read.
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();
    const QByteArray bytes = documentoEscrito(carpetaXml);
    // The guarantee value carries a point in the written document, 12.5, whereas the builder
    // called directly gives 12,5. Ending the text with the closing tags proves that nothing
    // follows the last group.
    const QString esperado = grupos("declarationFlexField", {{"VALOR_GARANTIA", "12.5"}, {"MONEDA_GARANTIA", "USD"},
                                                             {"MOTIVO_CANCELACION", "p|q"}}) +
                             QStringLiteral("</importDeclaration></Broker2Vandrel>");
    EXPECT_TRUE(bytes.endsWith(esperado.toLatin1())) << bytes.toStdString();
    // The declaration's documents stand between the invoices and the flex fields.
    EXPECT_TRUE(bytes.contains("</declarationInvoices><declarationDocuments>")) << bytes.toStdString();
    // PLAZO is the first header group, so this fixes the start of the block as the check above
    // fixes its end.
    EXPECT_TRUE(bytes.contains("</declarationDocuments><declarationFlexField><flexFieldName>PLAZO</flexFieldName>"));
    // Parsing shows that the document as a whole is well formed, which matching pieces of text
    // cannot; the transport name with its special characters passes through here too.
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(bytes));
}

// No header row is stored, so the failure of the flex-field builder has to reach the writer and
// leave the folder without any file, not even a partial one.
TEST_P(DeclaracionRQMotoresTest, SinFilaDeCaratulaNoHayDocumento)
{
    generar();
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_EQ(QDir(carpetaXml).entryList(QDir::Files), QStringList());
    // Looks for the message among all the dialogs instead of demanding that it be the only one.
    EXPECT_TRUE(mensajes().contains(QString::fromLatin1(kCritico))) << mensajes().toStdString();
}

} // namespace

namespace {

// RQ's own elements read from the declaration database, and LXP's and QF's builders, on the rows the
// document builders hand them.
class ElementosPerfilTest : public FlexRQTest
{
public:
    // A row of the values given, as a result set standing on it.
    Recordset fila(const QString &select)
    {
        // The literals are given aliases because the builders look columns up by name, so a test
        // must supply the names its builder reads.
        Recordset rs;
        conexionHISTORIAL().setSql(QStringLiteral("SELECT ") + select, {});
        // ASSERT macros need a function that returns void, so a failure here is recorded and the
        // test goes on.
        EXPECT_TRUE(conexionHISTORIAL().crearrs(rs));
        return rs;
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ElementosPerfilMotoresTest = PorMotor<ElementosPerfilTest>;
INSTANTIATE_TEST_SUITE_P(Motores, ElementosPerfilMotoresTest, ambosMotores(), NombreMotor());

// The return value is the number of rows found, and the three output strings are filled only when
// it is 1.
TEST_P(ElementosPerfilMotoresTest, CancelacionDeUnItemIG06)
{
    const auto perfil = crearPerfilCliente(QStringLiteral("RQ"));
    // A recognisable starting text shows whether the call wrote to the output strings, which empty
    // strings would not.
    QString d = QStringLiteral("antes"), i = QStringLiteral("antes"), s = QStringLiteral("antes");
    // No row: 0, nothing said, the out values untouched.
    EXPECT_EQ(perfil->GetCancelacionItemPorPerfil(QStringLiteral("1"), d, i, s), 0);
    EXPECT_EQ(d + i + s, QStringLiteral("antesantesantes"));
    historial("INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO, NRO_ITEM, NRO_SUBITEM) VALUES "
              "('15001IC04000123A', 1, '14001IDA4000009Z', 3, 12)");
    // Item and subitem numbers are padded to four digits: 3 becomes 0003 and 12 becomes 0012.
    EXPECT_EQ(perfil->GetCancelacionItemPorPerfil(QStringLiteral("1"), d, i, s), 1);
    EXPECT_EQ(d, QStringLiteral("14001IDA4000009Z"));
    EXPECT_EQ(i, QStringLiteral("0003"));
    EXPECT_EQ(s, QStringLiteral("0012"));
    EXPECT_TRUE(mensajes().isEmpty());
    // Two rows: the message, the count, the out values as they were.
    historial("INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO, NRO_ITEM, NRO_SUBITEM) VALUES "
              "('15001IC04000123A', 1, '14001IDA4000010Z', 4, 1)");
    // Reset because the successful call above has overwritten the three strings.
    d = i = s = QStringLiteral("antes");
    EXPECT_EQ(perfil->GetCancelacionItemPorPerfil(QStringLiteral("1"), d, i, s), 2);
    EXPECT_EQ(d + i + s, QStringLiteral("antesantesantes"));
    // Dialogs accumulate over the test, so an exact match also proves that the two earlier calls
    // said nothing.
    EXPECT_EQ(mensajes(), QStringLiteral("Existen mas de una referencia a operaciones IDA4 por item, no se puede continuar"));
}

// For the notes, a header without a row is a normal empty result, while the flex-field builders
// treat it as critical. Only the missing procedure raises the flag.
TEST_F(ElementosPerfilTest, NotasConSaltosYFaltaDelProcedimiento)
{
    internos("INSERT INTO CaratulaDespachoVdl (DESPACHO, INFORMACION_COMPLEMENTARIA) VALUES "
             "('15001IC04000123A', 'uno|dos|tres')");
    const auto perfil = crearPerfilCliente(QStringLiteral("RQ"));
    EXPECT_EQ(perfil->GetDeclarationNotesPorPerfil(), QStringLiteral("uno\r\ndos\r\ntres"));
    m().sDespachoActual = QStringLiteral("SIN-FILA");
    EXPECT_EQ(perfil->GetDeclarationNotesPorPerfil(), QString());
    EXPECT_FALSE(m().bHayErrores);
    // Comes last because the replacement and the error flag both persist, and the check that the
    // flag is clear has to be made before.
    sinProcedimiento("SPdevolverCaratulaXNroDespachoVdl");
    EXPECT_EQ(perfil->GetDeclarationNotesPorPerfil(), QString());
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_TRUE(mensajes().contains(QString::fromLatin1(kMensajeFaltanProcedimientos)));
}

TEST_F(ElementosPerfilTest, ValorEnAduanaPosicionYUnidadDelProductoRQ)
{
    const auto perfil = crearPerfilCliente(QStringLiteral("RQ"));
    m().sTipoOperacion = QStringLiteral("E");
    // The subitem takes its share of the item's customs value in proportion to FOB: with 100 of
    // 400 and a base of 480, that is 480 * 100 / 400 = 120. The tariff position loses its dots,
    // from 8471.30.12 to 84713012.
    const Recordset item = fila(QStringLiteral("400 AS MONTO_FOB_DIV, 480 AS BASE_IMPONIBLE_DIV, "
                                               "'8471.30.12' AS POSICION_ARANCELARIA"));
    // The amount is swapped for the output of Formato::numero(), so the expected text follows
    // whatever decimal separator the formatter uses.
    EXPECT_EQ(perfil->GetItemProductLayoutPerfil(item, fila(QStringLiteral("100 AS Monto_Fob"))),
              QStringLiteral("<productCustomsValue>120,00</productCustomsValue><productHTS>84713012</productHTS>"
                             "<productWeightUnity>KG</productWeightUnity>")
                  .replace(QStringLiteral("120,00"), Formato::numero(120, QStringLiteral("0.00"))));
    // A subitem without FOB takes the item's whole customs value.
    EXPECT_TRUE(perfil->GetItemProductLayoutPerfil(item, fila(QStringLiteral("0 AS Monto_Fob")))
                    .startsWith(QStringLiteral("<productCustomsValue>") + Formato::numero(480, QStringLiteral("0.00"))));
    m().sTipoOperacion = QStringLiteral("I");
    EXPECT_EQ(perfil->GetItemProductLayoutPerfil(item, fila(QStringLiteral("100 AS Monto_Fob"))), QString());
}

// Codes made only of spaces count as missing, so both candidate columns fail and the article is
// named by its IdArticulo.
TEST_F(ElementosPerfilTest, QFSinCodigoNombraElArticuloYNoCuenta)
{
    const auto perfil = crearPerfilCliente(QStringLiteral("QF"));
    // Starts above zero so that both an increment and a reset would show.
    long contador = 4;
    EXPECT_EQ(perfil->GetProductReferenceCodePorPerfil(
                  fila(QStringLiteral("'  ' AS OTROS, ' ' AS CodArtAlternativo, 'ID-9' AS IdArticulo")), contador),
              QString());
    EXPECT_EQ(contador, 4);
    EXPECT_TRUE(m().bHayErrores);
    // The space at the end is part of the message and of the comparison.
    EXPECT_EQ(mensajes(), QStringLiteral("Articulo ID-9 sin productReferenceCode "));
}

TEST_F(ElementosPerfilTest, MedioDeTransporteConDosDigitos)
{
    // A single digit gets a leading zero and two digits stay as they are. An empty code stays
    // empty and does not become 00, so a missing value remains visible as missing.
    EXPECT_EQ(DosDigitos(QStringLiteral("4")), QStringLiteral("04"));
    EXPECT_EQ(DosDigitos(QStringLiteral("11")), QStringLiteral("11"));
    EXPECT_EQ(DosDigitos(QString()), QString());
}

} // namespace
