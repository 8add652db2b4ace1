/*
 * Checks the header part of the outbound document, from the database rows and the operator's
 * answers to the XML text. A test loads a declaration, adjusts configuration or rows, queues the
 * answers to the prompts and then calls caratula(), which returns the text and fills the fixture's
 * strings with the currencies, the sale condition and the two references. An empty text means the
 * header stopped; bHayErrores and the recorded dialogs tell why. Answers must be queued before the
 * call because the prompts are asked during it.
 */
#include "oficina_documento.h"

#include "outbound/document/caratula.h"

#include <QFile>
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

// Reads an expected document. If the file cannot be opened, a text naming it is returned, so the
// comparison fails with the cause in view and not with an empty expectation.
QString golden(const char *nombre)
{
    QFile f(QStringLiteral(VANDREL_GOLDEN_DIR "/") + QString::fromLatin1(nombre));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no golden file %1>").arg(QString::fromLatin1(nombre));
    // One element per line in the file, for the reader; the document itself has no line breaks.
    return QString::fromUtf8(f.readAll()).remove(QLatin1Char('\n'));
}

// Holds what GetCaratulaInfo hands back besides the XML, so a test can call caratula() and then
// look at those values.
class CaratulaTest : public OficinaDocumento
{
public:
    QString caratula()
    {
        return GetCaratulaInfo(*perfilConfigurado(), monedaFOB, monedaFlete, monedaSeguro, condicionVenta, brokerRC, processRC);
    }

    // Output arguments of GetCaratulaInfo, in the order it takes them. They keep their content
    // between calls within a test.
    QString monedaFOB, monedaFlete, monedaSeguro, condicionVenta, brokerRC, processRC;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using CaratulaMotoresTest = PorMotor<CaratulaTest>;
INSTANTIATE_TEST_SUITE_P(Motores, CaratulaMotoresTest, ambosMotores(), NombreMotor());

// The complete case: an import under the default profile, compared with the whole expected
// document. It also covers what the call leaves in the shared state for later steps: the
// destination IC04, the count of 2 articles, the start time and the status line.
TEST_P(CaratulaMotoresTest, ImportacionDelPerfilPredeterminado)
{
    cargarImportacion();
    responderCaratula();
    const QString texto = caratula();
    // Checked before the text so that, on a stop, the dialogs shown are printed as the reason.
    EXPECT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto, golden("caratula_importacion.xml"));
    // Joined in one list so that a failure prints the six values together.
    EXPECT_EQ(QStringList({monedaFOB, monedaFlete, monedaSeguro, condicionVenta, brokerRC, processRC}),
              QStringList({"USD", "USD", "USD", "FOB", "ABC123", "VDL-555"}));
    EXPECT_EQ(m().sDestinacion, QStringLiteral("IC04"));
    EXPECT_EQ(m().lArticulosIndicados, 2);
    EXPECT_TRUE(m().dInicioGeneracion.isValid());
    EXPECT_EQ(estadoPrincipal(), QStringLiteral("Procesando Operacion 15001IC04000123A [Caratula]"));
}

// The switch crosses the two references in the XML: the process element carries ABC123, the
// broker's, and the broker element carries VDL-555.
TEST_F(CaratulaTest, ReferenciasCruzadasConFixProcessReferenceCode)
{
    cargarImportacion();
    cfg().bCFG_FixProcessReferenceCode = true;
    responderCaratula();
    const QString texto = caratula();
    EXPECT_TRUE(texto.contains(QStringLiteral("<declarationProcessReferenceCode>ABC123</declarationProcessReferenceCode>"
                                              "<declarationBrokerReferenceCode>VDL-555</declarationBrokerReferenceCode>")));
    // The values handed back keep their meaning: the file is still named by the process reference.
    EXPECT_EQ(processRC, QStringLiteral("VDL-555"));
    EXPECT_EQ(brokerRC, QStringLiteral("ABC123"));
}

// Events appear for the dates that exist, in the order officialised, released, completed. Without
// a default hour each date keeps its own time, and one without a time gets 00:00:00; with
// "12:00:00" configured, that hour replaces even the 14:30:05 that was stored. An empty release
// date leaves out its whole event.
TEST_F(CaratulaTest, EventosSegunLasFechasYLaHoraPredeterminada)
{
    struct Caso
    {
        const char *hora;
        const char *liberacion;
        const char *eventos;
    };
    const Caso casos[] = {
        {"", "29/05/2015",
         "<declarationEvent><eventType>FechaOficializacion</eventType><eventDateTime>2015-05-28T14:30:05</eventDateTime>"
         "</declarationEvent><declarationEvent><eventType>FechaLiberacion</eventType><eventDateTime>2015-05-29T00:00:00"
         "</eventDateTime></declarationEvent><declarationEvent><eventType>FechaCumplido</eventType><eventDateTime>"
         "2015-05-30T08:15:00</eventDateTime></declarationEvent><declarationChannel>"},
        {"", "",
         "<declarationEvent><eventType>FechaOficializacion</eventType><eventDateTime>2015-05-28T14:30:05</eventDateTime>"
         "</declarationEvent><declarationEvent><eventType>FechaCumplido</eventType><eventDateTime>"
         "2015-05-30T08:15:00</eventDateTime></declarationEvent><declarationChannel>"},
        {"12:00:00", "29/05/2015",
         "<declarationEvent><eventType>FechaOficializacion</eventType><eventDateTime>2015-05-28T12:00:00</eventDateTime>"
         "</declarationEvent><declarationEvent><eventType>FechaLiberacion</eventType><eventDateTime>2015-05-29T12:00:00"
         "</eventDateTime></declarationEvent><declarationEvent><eventType>FechaCumplido</eventType><eventDateTime>"
         "2015-05-30T12:00:00</eventDateTime></declarationEvent><declarationChannel>"},
    };
    cargarImportacion();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("hora '") + c.hora + "' liberacion '" + c.liberacion + "'");
        // The cases share one office, so a stop in one of them must not be carried into the next.
        // The prompts are queued again further down because each call uses them up.
        m().bHayErrores = false;
        cfg().sCFG_PredeterminarHora = QString::fromLatin1(c.hora);
        responderCaratula(QString::fromLatin1(c.liberacion));
        const QString texto = caratula();
        const qsizetype desde = texto.indexOf(QStringLiteral("<declarationEvent>"));
        // The 20 is the length of "<declarationChannel>". The slice includes that tag, so the
        // comparison also proves that no other event stands between the last expected one and the
        // channel.
        const qsizetype hasta = texto.indexOf(QStringLiteral("<declarationChannel>")) + 20;
        EXPECT_EQ(texto.mid(desde, hasta - desde), QString::fromLatin1(c.eventos));
    }
}

// An export leaves out the expenses and the flex fields, but keeps the duties.
TEST_F(CaratulaTest, ExportacionSinGastosNiFlexDeObligaciones)
{
    cargarImportacion();
    // The operation type is held in two fields, and both are changed so that they agree.
    m().sTipoOperacion = QStringLiteral("E");
    m().sLetraOperacion = QStringLiteral("E");
    // An export counts the subitems that the management product prepared for the interno.
    internos("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('ABC123', '0001', '0001');");
    responderCaratula();
    const QString texto = caratula();
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_FALSE(texto.contains(QStringLiteral("declarationExpense")));
    EXPECT_FALSE(texto.contains(QStringLiteral("FlexField")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<declarationDuty>")));
}

// Four ways to end without a header. A declaration that is not in the history gives an empty text
// without raising an error; the other three raise bHayErrores, and two of them also show a
// critical message.
TEST_F(CaratulaTest, DetenidaSinFilaSinArticulosOConRespuestaCancelada)
{
    struct Caso
    {
        const char *nombre;
        // Runs after the normal data and answers are in place, and changes the one thing that
        // makes the case stop. It receives the fixture because the table is built before the loop.
        std::function<void(CaratulaTest &)> preparar;
        bool hayErrores;
        const char *mensaje;  // the start of the only message shown; "" none
    };
    const Caso casos[] = {
        {"sin fila", [](CaratulaTest &t) { t.m().sDespachoActual = QStringLiteral("15001IC04000999X"); }, false, ""},
        {"sin articulos", [](CaratulaTest &t) { t.internos("DELETE FROM ART;"); }, true,
         "No se han encontrado articulos para procesar"},
        {"subitems sin numero",
         [](CaratulaTest &t) { t.internos("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('ABC123', '0001', NULL);"); },
         true, "Se ha encontrado un error en el cruce de datos."},
        {"referencia cancelada",
         [](CaratulaTest &t) {
             // Replaces the answers already queued: the first prompt is cancelled, and the
             // question that follows is answered with yes.
             t.entorno.dialogos.entradas = {std::nullopt};
             t.entorno.dialogos.respuestas = {Respuesta::Si};
         },
         true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Builds a new office for each case, since the preparations delete articles, add rows and
        // move the current declaration. The framework's own final TearDown then closes the last
        // one.
        TearDown();
        SetUp();
        cargarImportacion();
        responderCaratula();
        c.preparar(*this);
        // Drops the messages of the preparation, so the count of 1 below refers to the call alone.
        entorno.dialogos.mensajes.clear();
        EXPECT_EQ(caratula(), QString());
        EXPECT_EQ(m().bHayErrores, c.hayErrores);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        if (!mensaje.isEmpty()) {
            ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
            EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(mensaje));
            EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Critico);
        }
    }
}

// With Chk_OLDFILES off, the process reference typed by the operator is cut at the first
// underscore: "VDL-555_2#B" becomes "VDL-555". With it on, the whole text is kept and "#" is
// turned into "_", which gives "VDL-555_2_B".
TEST_F(CaratulaTest, ReferenciaDeProcesoCortadaEnElGuionBajo)
{
    cargarImportacion();
    for (bool versionPrevia : {false, true}) {
        SCOPED_TRACE(versionPrevia);
        m().Chk_OLDFILES = versionPrevia;
        // Prompts are answered in this order: the broker's reference first, the process reference
        // second. The list is set again on each pass because the call consumes it.
        entorno.dialogos.entradas = {QStringLiteral("ABC123"), QStringLiteral("VDL-555_2#B"), QString(), QString(),
                                     QString(), QStringLiteral("V")};
        caratula();
        EXPECT_EQ(processRC, versionPrevia ? QStringLiteral("VDL-555_2_B") : QStringLiteral("VDL-555"));
    }
}

// Invoices are the documents with code FACTURACOMERCIAL, so the CONOCIMIENTO row is left out, and
// "&" is escaped for the XML. For a declaration without rows the invoices give an empty text, but
// the weight gives "0,00", with two decimals and a comma as usual.
TEST_F(CaratulaTest, FacturasYPesoNeto)
{
    cargarImportacion();
    historial("INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) "
              "VALUES ('15001IC04000123A', 'FACTURACOMERCIAL', 'B&2');"
              "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) "
              "VALUES ('15001IC04000123A', 'CONOCIMIENTO', 'BL-1');");
    EXPECT_EQ(GetFacturas(), QStringLiteral("<declarationInvoices><invoicesNumber>A-0001,7</invoicesNumber>"
                                            "</declarationInvoices><declarationInvoices><invoicesNumber>B&amp;2"
                                            "</invoicesNumber></declarationInvoices>"));
    EXPECT_EQ(GetKILOBRUTOCaratula(), QStringLiteral("450,46"));
    m().sDespachoActual = QStringLiteral("OTRO");
    EXPECT_EQ(GetFacturas(), QString());
    EXPECT_EQ(GetKILOBRUTOCaratula(), QStringLiteral("0,00"));
}

// The date of the declaration goes right after its number only in the exports of clients LXP and RQ.
struct CasoFechaDeclaracion
{
    const char *nombre;
    const char *cliente;
    const char *tipoOperacion;
    // Whether the date element is expected.
    bool conFecha;
};

// CaratulaTest takes no parameters; the second base adds them, which TEST_P and GetParam need.
class FechaDeclaracion : public CaratulaTest, public ::testing::WithParamInterface<CasoFechaDeclaracion>
{
};

TEST_P(FechaDeclaracion, SoloEnLasExportacionesDeLXPYRQ)
{
    const CasoFechaDeclaracion &c = GetParam();
    cargarImportacion();
    cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
    m().sTipoOperacion = QString::fromLatin1(c.tipoOperacion);
    m().sLetraOperacion = QString::fromLatin1(c.tipoOperacion);
    // The exports need this subitem to be counted. The imports get it too, so the cases differ in
    // client and operation type alone.
    internos("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('ABC123', '0001', '0001');");
    responderCaratula();
    const QString texto = caratula();
    ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(texto.startsWith(QStringLiteral("<declarationNumber>15001IC04000123A</declarationNumber>")))
        << texto.toStdString();
    // Looks at number, date and type as one run of text, so a date in another place does not
    // count. The count below then makes sure that the other cases have no such element anywhere.
    EXPECT_EQ(texto.contains(QStringLiteral("</declarationNumber><declarationDate>2015-05-28T14:30:05</declarationDate>"
                                            "<declarationType>IC04</declarationType>")),
              c.conFecha)
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("<declarationDate>")), c.conFecha ? 1 : 0);
}

// The name of a case becomes part of the test's name, so it may hold letters and digits but no
// blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Casos, FechaDeclaracion,
                         ::testing::Values(CasoFechaDeclaracion{"ExportacionLXP", "LXP", "E", true},
                                           CasoFechaDeclaracion{"ExportacionRQ", "RQ", "E", true},
                                           CasoFechaDeclaracion{"ExportacionPredeterminada", "", "E", false},
                                           CasoFechaDeclaracion{"ExportacionQF", "QF", "E", false},
                                           CasoFechaDeclaracion{"ImportacionLXP", "LXP", "I", false},
                                           CasoFechaDeclaracion{"ImportacionRQ", "RQ", "I", false}),
                         [](const ::testing::TestParamInfo<CasoFechaDeclaracion> &i) { return std::string(i.param.nombre); });

// An IG06 declaration of client RQ takes its interno from the IDA4 declaration its items cancel: when
// that IDA4 is not in the history the header stops and tells the operator how to bring it in.
struct CasoIG06
{
    const char *nombre;
    const char *cliente;
    const char *cancelada; // the declaration the items cancel; "" none
    // Whether the cancelled declaration also gets a header row in the history, whatever its type.
    bool ida4EnHistorial;
    const char *mensaje;   // the start of the stop message; "" no stop
};

class CaratulaIG06 : public CaratulaTest, public ::testing::WithParamInterface<CasoIG06>
{
};

// Turns the loaded import into an IG06, adds the cancellation and the cancelled declaration as the
// case asks, and checks that the header is produced or stops with the right message.
TEST_P(CaratulaIG06, SinLaIDA4CanceladaSeDetiene)
{
    const CasoIG06 &c = GetParam();
    cargarImportacion();
    cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
    // Header and articles are renamed together, as they are joined by the declaration number, and
    // sDespachoActual follows; if it kept the old number, the header would find no row.
    historial("UPDATE CARATULA_CARATULA SET DESPACHO = '15001IG06000123A', DESTINACION = 'IG06';"
              "UPDATE ITEMS_ARTICULOS SET IDN_DESPACHO = '15001IG06000123A';");
    m().sDespachoActual = QStringLiteral("15001IG06000123A");
    const QString cancelada = QString::fromLatin1(c.cancelada);
    if (!cancelada.isEmpty())
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO, NRO_ITEM) "
                                        "VALUES ('15001IG06000123A', 1, '%1', 1)")
                             .arg(cancelada));
    if (c.ida4EnHistorial)
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, IDENTIFICADOR_PROPIO) "
                                        "VALUES ('%1', 'I', 'IDA_4')")
                             .arg(cancelada));
    // Answers are queued for the stopping cases as well. That the prompts go unasked is then a
    // result of the stop, not of a lack of answers.
    responderCaratula();
    const QString texto = caratula();
    const QString mensaje = QString::fromUtf8(c.mensaje);
    if (mensaje.isEmpty()) {
        EXPECT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("<declarationNumber>15001IG06000123A</declarationNumber>")));
        return;
    }
    EXPECT_EQ(texto, QString());
    EXPECT_TRUE(m().bHayErrores);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Critico);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(mensaje))
        << entorno.dialogos.mensajes.first().texto.toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("Si la situacion persiste, contactese con Corvane.")));
    // Stopped before the prompts: none was asked.
    EXPECT_TRUE(entorno.dialogos.preguntasEntrada.isEmpty());
}

// The number in the message is the cancelled declaration, so without cancellations the parentheses
// are empty. 15001IC04000777Z is in the history and still stops the header, because it is not an
// IDA4. The last case has no cancellation either, but without client RQ the requirement does not
// apply.
INSTANTIATE_TEST_SUITE_P(
    Casos, CaratulaIG06,
    ::testing::Values(CasoIG06{"RQSinCancelaciones", "RQ", "", false, "Los datos de la IDA4 () no se ha encontrado en la base de datos.\r\n\r\n"},
                      CasoIG06{"RQConLaIDA4FueraDelHistorial", "RQ", "15001IDA4000777Z", false,
                               "Los datos de la IDA4 (15001IDA4000777Z) no se ha encontrado en la base de datos."},
                      CasoIG06{"RQCancelandoOtraQueNoEsIDA4", "RQ", "15001IC04000777Z", true,
                               "Los datos de la IDA4 (15001IC04000777Z) no se ha encontrado"},
                      CasoIG06{"RQConLaIDA4", "RQ", "15001IDA4000777Z", true, ""},
                      CasoIG06{"OtroClienteSinCancelaciones", "", "", false, ""}),
    [](const ::testing::TestParamInfo<CasoIG06> &i) { return std::string(i.param.nombre); });

} // namespace
