/*
 * Tests the licence document from the whole run of XMLDJAI down to single fragments. A test
 * changes the data, the settings or the scripted answers held by LicenciaPrueba, runs the
 * generation, and then reads the document folder, the declaration's row, the messages and the
 * progress texts. Changes have to come before the run, which reads them as it goes. A successful
 * run leaves one file and a processed mark; a stopped one leaves neither. The fragment tests call
 * DocumentoLicencia or a client profile directly, without writing a file.
 */
#include "licencia_prueba.h"

#include "components/sistema_archivos.h"
#include "tests/outbound/sistema_archivos_prueba.h"
#include "outbound/core/fallas_generacion.h"
#include "outbound/licence_variants/documento_licencia.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "tests/support/por_motor.h"

#include <QDomDocument>

#include <functional>

namespace {

// Adds nothing to LicenciaPrueba; it gives these tests a suite name of their own, which PorMotor
// can also wrap.
class DocumentoLicenciaTest : public LicenciaPrueba
{
};

// These run on the embedded databases and through the SQLite ODBC driver.
using DocumentoLicenciaMotoresTest = PorMotor<DocumentoLicenciaTest>;
INSTANTIATE_TEST_SUITE_P(Motores, DocumentoLicenciaMotoresTest, ambosMotores(), NombreMotor());

// Runs the fixture's data unchanged and follows each trace of a success: file, stored row, final
// message, log and progress.
TEST_P(DocumentoLicenciaMotoresTest, DocumentoCompletoComoElDorado)
{
    XMLDJAI();
    // Printing the messages here shows why a run stopped, which an empty folder further down would
    // not.
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();

    const QStringList nombres = archivos();
    ASSERT_EQ(nombres.size(), 1);
    // The fourteen digits are matched by shape because their value is not fixed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B2V_DJAI_LIC100_\\d{14}\\.XML$")).match(nombres.first()).hasMatch())
        << nombres.first().toStdString();
    const QByteArray bytes = documento();
    // Compared byte by byte, so a change in tag order, spacing, encoding or number format fails
    // here.
    EXPECT_EQ(bytes, golden("licencia_predeterminada.xml")) << bytes.toStdString();
    // Parsed apart from the comparison: a golden file that was itself badly formed would still be
    // equal to the output.
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();
    EXPECT_EQ(doc.documentElement().firstChildElement().tagName(), QStringLiteral("importLicense"));

    // Marked processed under the document's name without folder and extension; the confirmed
    // operation is stored with the declaration.
    const QString base = nombres.first().chopped(4);
    EXPECT_EQ(columna(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT Xml_B2VFile FROM CARATULA_CARATULA WHERE DESPACHO = ?")),
              base);
    EXPECT_TRUE(marcaProcesado().isValid() && !marcaProcesado().isNull());
    EXPECT_EQ(columna(QStringLiteral("HISTORIAL"),
                      QStringLiteral("SELECT IDENTIFICADOR_PROPIO FROM CARATULA_CARATULA WHERE DESPACHO = ?")),
              QStringLiteral("LIC100"));

    ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
    // The success message must be the last one shown.
    const auto &exito = entorno.dialogos.mensajes.last();
    EXPECT_EQ(exito.icono, Icono::Informacion);
    // The time taken sits in the middle of the text and varies, so the start and the end are
    // compared separately.
    EXPECT_TRUE(exito.texto.startsWith(QStringLiteral(" El archivo se ha generado correctamente, [Tiempo empleado: ")));
    EXPECT_TRUE(exito.texto.endsWith(QStringLiteral(" segundos]\r\n Ubicacion: ") + QDir(carpetaXml).filePath(nombres.first()) +
                                     QStringLiteral("\r\n La informacion esta lista para subirlo a la carpeta FTP de Vandrel")))
        << exito.texto.toStdString();
    EXPECT_TRUE(bitacora.tiene(QStringLiteral("RegistrarOperacionFalse")));

    // Progress per subitem, with the window's events let through each time (and by the log's lines).
    EXPECT_EQ(ventana.textos,
              (QStringList{QStringLiteral("Procesando Operacion 16001DJAI000777C [Item: 0001] [Subitem: 0001]"),
                           QStringLiteral("Procesando Operacion 16001DJAI000777C [Item: 0001] [Subitem: 0002]"),
                           QStringLiteral("Procesando Operacion 16001DJAI000777C [Item: 0002] [Subitem: 0000]")}));
    EXPECT_GE(entorno.dialogos.eventosProcesados, 3);
}

// The configured hour goes into the licence dates and the item forecasts alike.
TEST_F(DocumentoLicenciaTest, HoraPredeterminadaEnTodasLasFechas)
{
    cfg().sCFG_PredeterminarHora = QStringLiteral("10:00:00");
    XMLDJAI();
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();
    const QByteArray bytes = documento();
    // The due date is 180 days after the licence date: 28 May plus 180 days is 24 November. Both
    // carry the same hour.
    EXPECT_TRUE(bytes.contains("<licenseDateTime>2015-05-28T10:00:00</licenseDateTime>"
                               "<licenseDueDateTime>2015-11-24T10:00:00</licenseDueDateTime>"));
    EXPECT_TRUE(bytes.contains("<itemDateShipmentForecast>2015-06-10T10:00:00</itemDateShipmentForecast>"));
    EXPECT_TRUE(bytes.contains("<itemDateArrivalForecast>2015-09-15T10:00:00</itemDateArrivalForecast>"));
}

// A prefix or an operation with characters a file name cannot hold still names a file inside the
// document folder; "/" of the operation becomes "_".
TEST_F(DocumentoLicenciaTest, NombreDelArchivoDentroDeSuCarpeta)
{
    // The slashes become underscores, giving X_.._B2V. Without separators the two dots are plain
    // characters of the name and no longer lead to the parent folder.
    cfg().sCFG_PrefijoVandrel = QStringLiteral("X/../B2V");
    // The folder is given with a trailing slash, yet the message must show a single one before the
    // name.
    cfg().sCFG_RUTAXML = carpetaXml + QLatin1Char('/');
    // Typed in lower case while the rows hold LIC/100: the entry has to be put in capitals for the
    // operation to be found, and the file name shows it so.
    entorno.dialogos.entradas = {QStringLiteral("lic/100")};
    // Both tables refer to the operation by its number, so they change together. The slash stays
    // in the data and is replaced in the file name.
    internos("UPDATE RequestEntityVdl SET IntNro = 'LIC/100' WHERE IntNro = 'LIC100';"
             "UPDATE SUBITEMS SET interno = 'LIC/100';");
    XMLDJAI();
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();
    ASSERT_EQ(archivos().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^X_\\.\\._B2V_DJAI_LIC_100_\\d{14}\\.XML$")).match(archivos().first()).hasMatch())
        << archivos().first().toStdString();
    // Checked with contains, as the digits and the extension follow.
    EXPECT_TRUE(entorno.dialogos.mensajes.last().texto.contains(QStringLiteral(" Ubicacion: ") + carpetaXml +
                                                                 QStringLiteral("/X_.._B2V_DJAI_LIC_100_")));
}

struct CasoLicencia
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *nombre;
    bool licencia;
    const char *despacho;
};

class EsLicenciaTest : public ::testing::TestWithParam<CasoLicencia>
{
};

// The position of DJAI does not matter but its case does: 16001DjAI000777C is not a licence.
TEST_P(EsLicenciaTest, DJAIEnMayusculasEnCualquierLugar)
{
    EXPECT_EQ(EsLicenciaImportacion(QString::fromLatin1(GetParam().despacho)), GetParam().licencia);
}

INSTANTIATE_TEST_SUITE_P(Numeros, EsLicenciaTest,
                         ::testing::Values(CasoLicencia{"EnElMedio", true, "16001DJAI000777C"},
                                           CasoLicencia{"AlPrincipio", true, "DJAI16001000777C"},
                                           CasoLicencia{"AlFinal", true, "16001IC04000DJAI"},
                                           CasoLicencia{"Minusculas", false, "16001djai000777C"},
                                           CasoLicencia{"Mezcla", false, "16001DjAI000777C"},
                                           CasoLicencia{"Importacion", false, "16001IC04000123A"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Every stop leaves no file and no processed mark, leaves bHayErrores set (the declaration gets
// PRC/Err) and tells the operator why.
struct CasoDetencion
{
    const char *nombre;
    // Spoils one condition before the run. These functions are not members of the fixture, so what
    // they touch in LicenciaPrueba has to be public.
    std::function<void(LicenciaPrueba &)> preparar;
    const char *mensaje;  // a text of one of the messages shown
};

// LicenciaPrueba has no parameter of its own; WithParamInterface adds GetParam() to it.
class DetencionLicenciaTest : public LicenciaPrueba, public ::testing::WithParamInterface<CasoDetencion>
{
};

TEST_P(DetencionLicenciaTest, NiArchivoNiMarca)
{
    // Must come before XMLDJAI, on a fixture that would otherwise generate the document.
    GetParam().preparar(*this);
    XMLDJAI();
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_EQ(archivos(), QStringList());
    EXPECT_TRUE(marcaProcesado().isNull());
    // Read as UTF-8 because some expected texts contain "Módulo", which Latin-1 would garble.
    EXPECT_TRUE(mensajes().contains(QString::fromUtf8(GetParam().mensaje))) << mensajes().toStdString();
    // The success message is the one with the information icon, so a stopped run must not show
    // that icon.
    for (const auto &mensaje : entorno.dialogos.mensajes)
        EXPECT_NE(mensaje.icono, Icono::Informacion) << mensaje.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DetencionLicenciaTest,
    ::testing::Values(
        CasoDetencion{"OperacionCancelada",
                      [](LicenciaPrueba &t) {
                          // The empty optional is an input box left without a value; the yes then
                          // answers the question whether to cancel.
                          t.entorno.dialogos.entradas = {std::nullopt};
                          t.entorno.dialogos.respuestas = {Respuesta::Si};
                      },
                      "No ingreso 'BrokerReferenceCode'(waybillReferenceCode), desea cancelar?"},
        CasoDetencion{"SubitemSinNumero",
                      [](LicenciaPrueba &t) {
                          // A subitem row without a number breaks the match between the operation
                          // and the declaration, and the operator is told to complete the
                          // operation first.
                          t.internos("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, otros) "
                                     "VALUES ('LIC100', '0003', NULL, 'X');");
                      },
                      "Se ha encontrado un error en el cruce de datos.\r\nVerifique que el interno LIC100 este completo: "
                      "\r\ngenerado el armado de items y el archivo de Transferencia al Maria.\r\n"
                      "Posteriormente reintente la generacion del xml"},
        CasoDetencion{"SinCaratula",
                      [](LicenciaPrueba &t) { t.m().sDespachoActual = QStringLiteral("16001DJAI000999Z"); },
                      "Se encontraron errores, generacion de archivo cancelado (16001DJAI000999Z)"},
        CasoDetencion{"SinFechaOficializacion",
                      [](LicenciaPrueba &t) { t.historial("UPDATE CARATULA_CARATULA SET FECHA_OFICIALIZACION = NULL;"); },
                      "in procedure DJAI_GetImportLicence of Módulo MOD_DJAI"},
        CasoDetencion{"SinFechaDeArribo",
                      [](LicenciaPrueba &t) {
                          // Item 2 alone loses its arrival date: a gap in one item is enough to
                          // stop the whole document.
                          t.historial("DELETE FROM ITEMS_INFORMACION_COMPLEMENTARIAS WHERE IDN_ITEM = 2 "
                                      "AND Codigo = 'DJAI-FECHA-ARRIB';");
                      },
                      "in procedure GetDJAITag_licenceItem of Módulo MOD_DJAI"},
        CasoDetencion{"FechaDeEmbarqueQueNoEsFecha",
                      [](LicenciaPrueba &t) {
                          // The row exists but its text cannot be turned into a date, which stops
                          // the run just as a missing date does.
                          t.historial("UPDATE ITEMS_INFORMACION_COMPLEMENTARIAS SET Valor = 'pronto' "
                                      "WHERE Codigo = 'DJAI-FECHA-EMBAR';");
                      },
                      "in procedure GetDJAITag_licenceItem of Módulo MOD_DJAI"},
        CasoDetencion{"CarpetaInexistente",
                      [](LicenciaPrueba &t) { t.cfg().sCFG_RUTAXML = t.entorno.ruta(QStringLiteral("NoExiste")); },
                      "in procedure XMLDJAI of Módulo MOD_DJAI"},
        CasoDetencion{"ConsultaFlexRQFallida",
                      [](LicenciaPrueba &t) {
                          // RQ is the client whose items take flex fields from flexsV2B, so the
                          // setting and the dropped table are both needed to cause the failure.
                          t.cfg().sCFG_ClienteRef = QStringLiteral("RQ");
                          t.internos("DROP TABLE flexsV2B;");
                      },
                      "in procedure GetDJAITag_licenceItem of Módulo MOD_DJAI"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A generation that has already met a database error (the relation lookups report theirs and go on
// with the value as it came) writes no licence document at all and stores no processed mark: there is
// no written file to remove, and the declaration's row keeps what it held.
TEST_F(DocumentoLicenciaTest, TrasUnaFallaDeBaseDeDatosNoSeEscribeNiSeMarca)
{
    // Makes GetVariosRelacion fail. That lookup reports its error and lets the generation
    // continue, so the stop has to come later, before the file is written.
    historial("DROP TABLE RelacionVarios;");
    // The test keeps its own pointer to read the noted deletions after the run.
    auto sistema = std::make_shared<SistemaQueAnotaBorrados>();
    m().oSistema = sistema;
    // Declared outside the block because its contents are checked after the observer is gone.
    FallasGeneracion fallas;
    {
        // Notes in fallas what fails on this connection. The block ends the observation before the
        // checks below query the same database.
        FallasObservadas observadas(*m().cnHISTORIAL, fallas);
        // Receives the same object, so the generation can consult the failures noted so far.
        XMLDJAI(PerfilCliente(), &fallas);
    }
    // Without a recorded failure the checks below would prove nothing about this path.
    ASSERT_TRUE(fallas.hayFallas()) << mensajes().toStdString();
    EXPECT_TRUE(mensajes().contains(QLatin1String("in procedure GetVariosRelacion"))) << mensajes().toStdString();
    EXPECT_EQ(archivos(), QStringList());
    // An empty folder looks the same whether the file was never written or was written and then
    // removed; the list of deletions tells them apart.
    EXPECT_TRUE(sistema->borrados.isEmpty()) << sistema->borrados.join(u' ').toStdString();
    EXPECT_TRUE(marcaProcesado().isNull());
    EXPECT_TRUE(columna(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT Xml_B2VFile FROM CARATULA_CARATULA WHERE DESPACHO = ?"))
                    .isNull());
    EXPECT_FALSE(mensajes().contains(QLatin1String("se ha generado"))) << mensajes().toStdString();
}

// The article lines of a subitem: one gives its request alone, several give one detail group each in
// the order of their requests, none gives nothing; the part number is the alternative code unless
// B2V_OmitirCodigoAlternativo is on or the code holds only blanks.
struct CasoDetalle
{
    const char *nombre;
    // Selects the amount of data: 0001 has one article line, 0002 has three and 0003 has none.
    const char *subitem;
    bool omitirAlternativo;
    // Quantities use a decimal comma and drop trailing zeros: 2,5 and 3.
    const char *esperado;
};

class DetalleSubitemTest : public LicenciaPrueba, public ::testing::WithParamInterface<CasoDetalle>
{
};

TEST_P(DetalleSubitemTest, ComoLasLineasDelSubitem)
{
    cfg().bCFG_OmitirCodigoAlternativo = GetParam().omitirAlternativo;
    const PerfilCliente perfil;
    const DocumentoLicencia documento(perfil);
    // Hand-made recordsets with the one column needed from each row, the item number and the
    // subitem number; the article lines themselves come from the database.
    const Recordset item({QStringLiteral("NRO_ITEM")}, {{QStringLiteral("0001")}});
    const Recordset subitem({QStringLiteral("NRO_SUBITEM")}, {{QString::fromLatin1(GetParam().subitem)}});
    EXPECT_EQ(documento.GetDJAITag_subItemDetail(item, subitem, QStringLiteral("LIC100")),
              QString::fromLatin1(GetParam().esperado));
    // A subitem without lines gives an empty text and is not an error.
    EXPECT_FALSE(m().bHayErrores);
}

// PRC-A has the alternative code ALT-1 and the number A1, so the setting switches between them.
// PRC-B and PRC-C give A2 and A3 either way. With a single line no part number is written, so the
// setting changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, DetalleSubitemTest,
    ::testing::Values(
        CasoDetalle{"UnaLinea", "0001", false, "<subitemRequest>PRC-1</subitemRequest>"},
        CasoDetalle{"UnaLineaOmitiendoAlternativo", "0001", true, "<subitemRequest>PRC-1</subitemRequest>"},
        CasoDetalle{"TresLineasConAlternativo", "0002", false,
                    "<subItemDetail><itemDetailRequest>PRC-A</itemDetailRequest><itemDetailQuantity>2,5</itemDetailQuantity>"
                    "<itemDetailPartNumber>ALT-1</itemDetailPartNumber></subItemDetail>"
                    "<subItemDetail><itemDetailRequest>PRC-B</itemDetailRequest><itemDetailQuantity>3</itemDetailQuantity>"
                    "<itemDetailPartNumber>A2</itemDetailPartNumber></subItemDetail>"
                    "<subItemDetail><itemDetailRequest>PRC-C</itemDetailRequest><itemDetailQuantity>1</itemDetailQuantity>"
                    "<itemDetailPartNumber>A3</itemDetailPartNumber></subItemDetail>"},
        CasoDetalle{"TresLineasOmitiendoAlternativo", "0002", true,
                    "<subItemDetail><itemDetailRequest>PRC-A</itemDetailRequest><itemDetailQuantity>2,5</itemDetailQuantity>"
                    "<itemDetailPartNumber>A1</itemDetailPartNumber></subItemDetail>"
                    "<subItemDetail><itemDetailRequest>PRC-B</itemDetailRequest><itemDetailQuantity>3</itemDetailQuantity>"
                    "<itemDetailPartNumber>A2</itemDetailPartNumber></subItemDetail>"
                    "<subItemDetail><itemDetailRequest>PRC-C</itemDetailRequest><itemDetailQuantity>1</itemDetailQuantity>"
                    "<itemDetailPartNumber>A3</itemDetailPartNumber></subItemDetail>"},
        CasoDetalle{"SinLineas", "0003", false, ""}),
    [](const auto &info) { return std::string(info.param.nombre); });

// "S" alone marks an item with subitems: "s" gives the item's own line, with the item's values and
// the tariff description.
TEST_F(DocumentoLicenciaTest, SubitemsSoloConSMayuscula)
{
    // Item 0001 has subitems in the data; changing the letter's case is enough to have them passed
    // over.
    historial("UPDATE ITEMS_ARTICULOS SET EXISTENCIA_SUBITEM = 's' WHERE NRO_ITEM = '0001';");
    const PerfilCliente perfil;
    const QString items = DocumentoLicencia(perfil).GetDJAITag_licenceItem(QStringLiteral("USD"), QStringLiteral("LIC100"));
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();
    EXPECT_FALSE(items.contains(QStringLiteral("MOTOR")));
    // Amounts carry seven decimals. The unit price is rounded to five before that: 150,5 over 3 is
    // 50,16667, written 50,1666700.
    EXPECT_TRUE(items.contains(QStringLiteral("<subItemLineNumber>0002</subItemLineNumber><subItemMeasureUnity>UN"
                                              "</subItemMeasureUnity><subItemQuantity>3,0000000</subItemQuantity>"
                                              "<subItemUnityPrice>50,1666700</subItemUnityPrice><subItemTotalPrice>150,5000000"
                                              "</subItemTotalPrice><subItemDescription>M QUINAS AUTOM TICAS</subItemDescription>")))
        << items.toStdString();
}

// Client RQ: each licence item ends with the flex fields CERTIFICADO_ORIGEN, REGIMEN and NRO_VINS of
// its first article, after its subitems; other names, other articles and other profiles add nothing.
TEST_P(DocumentoLicenciaMotoresTest, CamposFlexDeRQAlFinalDeCadaItem)
{
    // Rows 5, 7, 8 and 9 qualify. Row 6 has another name, row 4 another article and row 3 another
    // operation. Names match in any case.
    internos("INSERT INTO flexsV2B (ID, interno, nombre, valor, ItemArtID) VALUES "
             "(5, 'LIC100', 'regimen', 'R1', 11), (6, 'LIC100', 'OTRO', 'x', 11), (7, 'LIC100', 'NRO_VINS', 'V<1>&2', 11),"
             "(8, 'LIC100', 'Certificado_Origen', NULL, 11), (9, 'LIC100', 'REGIMEN', 'R2', 11),"
             "(4, 'LIC100', 'REGIMEN', 'de otro articulo', 12), (3, 'OTRO', 'REGIMEN', 'de otra operacion', 11);");
    // Starts at the end of the last subitem and runs into item 0002, which fixes the place of the
    // fields. Names come out in capitals, the repeated REGIMEN is kept, a NULL value gives an
    // empty tag, and the markup characters in V<1>&2 are escaped.
    const QByteArray flex =
        "</itemSubItem>"
        "<itemFlexField><flexFieldName>REGIMEN</flexFieldName><flexFieldValue>R1</flexFieldValue></itemFlexField>"
        "<itemFlexField><flexFieldName>NRO_VINS</flexFieldName><flexFieldValue>V&lt;1&gt;&amp;2</flexFieldValue></itemFlexField>"
        "<itemFlexField><flexFieldName>CERTIFICADO_ORIGEN</flexFieldName><flexFieldValue></flexFieldValue></itemFlexField>"
        "<itemFlexField><flexFieldName>REGIMEN</flexFieldName><flexFieldValue>R2</flexFieldValue></itemFlexField>"
        "</licenseItem><licenseItem><itemLineNumber>0002</itemLineNumber>";

    // The lower-case "rq" belongs here: the client's code has to match in capitals to get the RQ
    // profile.
    for (const char *cliente : {"", "KD", "rq"}) {
        SCOPED_TRACE(cliente);
        cfg().sCFG_ClienteRef = QString::fromLatin1(cliente);
        EXPECT_EQ(crearPerfilCliente(cfg().sCFG_ClienteRef)->GetDJAITag_licenceItemFlexPorPerfil(
                      Recordset({QStringLiteral("NRO_ITEM")}, {{QStringLiteral("0001")}}), QStringLiteral("LIC100")),
                  QString());
    }

    // Set again because the loop leaves "rq" behind.
    cfg().sCFG_ClienteRef = QStringLiteral("RQ");
    XMLDJAI();
    ASSERT_FALSE(m().bHayErrores) << mensajes().toStdString();
    const QByteArray bytes = documento();
    EXPECT_TRUE(bytes.contains(flex)) << bytes.toStdString();
    // Counts over the whole document: the four fields belong to item 0001, and item 0002 adds
    // none.
    EXPECT_EQ(bytes.count("<itemFlexField>"), 4);
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(bytes));
}

} // namespace
