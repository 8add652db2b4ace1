/*
 * Reads and writes the fields of a declaration by key, and asks for its channel, dates, codes and
 * file name with the operator's answers taken from a script. The fixture adds one declaration, and
 * the functions work on the number held in sDespachoActual. An Obtener call offers a default,
 * checks the answer and then accepts it, asks again or cancels; columna() afterwards reads the
 * column straight from the table, past the functions under test. A cancelled request shows in
 * bHayErrores, which the loops over cases clear between rows together with the recorded messages.
 */
#include "entorno_despacho.h"

#include "outbound/core/campos_despacho.h"
#include "tests/support/por_motor.h"

namespace {

// Scripted answers that also keep the default each input box offered.
class DialogosConPredeterminado : public DialogosGuionados
{
public:
    // This list and the next grow by one for each box, whatever the answer, so their length tells
    // how many times the operator was asked.
    QStringList predeterminados;
    QStringList titulosEntrada;

    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override
    {
        predeterminados.append(predeterminado);
        titulosEntrada.append(titulo);
        return DialogosGuionados::entrada(texto, titulo, predeterminado);
    }
};

const QString kCancelado = QStringLiteral("Error -2147220393 (Proceso Cancelado por usuario)");

class CamposDespachoTest : public EntornoDespacho
{
protected:
    void SetUp() override
    {
        EntornoDespacho::SetUp();
        // The underscore in I_0042 tells the stored reference from the form without it, 20 May
        // 2015 is the official date that can take the place of an invalid one, and V is a channel
        // letter that has a related word.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, FECHA_OFICIALIZACION, TIPO_IMPO_EXPO, DESTINACION) "
            "VALUES ('15001IC04000123X', 'I_0042', '2015-05-20 00:00:00', 'I', 'IC04');"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'V', 'VERDE', NULL);"));
    }

    // Reads the fixture's own declaration whatever sDespachoActual holds, and gives the raw value,
    // so a NULL can be told from an empty text.
    QVariant columna(const QString &nombre)
    {
        return valor(QStringLiteral("HISTORIAL"),
                     QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = '15001IC04000123X'").arg(nombre));
    }

    // Adds to the answers still waiting and does not replace them: one left over from a case would
    // be taken by the next. An entry without a value is a box closed with Cancel.
    void responder(std::initializer_list<std::optional<QString>> entradas, std::initializer_list<Respuesta> respuestas = {})
    {
        for (const auto &e : entradas)
            dialogos.entradas.append(e);
        for (Respuesta r : respuestas)
            dialogos.respuestas.append(r);
    }

    DialogosConPredeterminado dialogos;
    DialogosInstalados instalados{dialogos};
};

// These run on the embedded databases and through the SQLite ODBC driver.
using CamposDespachoMotoresTest = PorMotor<CamposDespachoTest>;
INSTANTIATE_TEST_SUITE_P(Motores, CamposDespachoMotoresTest, ambosMotores(), NombreMotor());

TEST_P(CamposDespachoMotoresTest, CamposPorClave)
{
    // xml_FechaLIB and xml_FechaPago are texts and come back just as stored, while
    // xml_FechaCumplido is a date and is written out anew, 2015-05-28 as 28/05/2015.
    // ProcessRC_IDA4 takes two steps: ITEMS_CANCELACIONES leads from the current declaration to
    // 14001IDA4000001A, and the reference of that declaration is D_0007.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
        "UPDATE CARATULA_CARATULA SET xml_ProcessRC = 'W77', xml_FechaLIB = '3/6/15', xml_FechaCumplido = '2015-05-28', "
        "xml_Canal = 'VERDE', xml_FechaPago = '01-06-2015';"
        "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO) VALUES ('14001IDA4000001A', 'D_0007');"
        "INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO) VALUES ('15001IC04000123X', 1, '14001IDA4000001A');"));
    const std::pair<const char *, const char *> casos[] = {
        {"ProcessRC", "W77"},
        {"BrokerRC", "I0042"},                 // without underscores, the form the documents use
        {"BrokerRC_ORIG", "I_0042"},
        {"FechaLIB", "3/6/15"},                // as typed
        {"FechaCumplido", "28/05/2015"},       // a date, in the workstation's form
        {"Canal", "VERDE"},
        {"FechaOficializacion", "20/05/2015"},
        {"FechaPago", "01-06-2015"},
        {"ProcessRC_IDA4", "D_0007"},
        {"IDA4fromIG06", "14001IDA4000001A"},
        {"processrc", ""},                     // keys are exact
        {"Otro", ""},
    };
    for (const auto &[clave, esperado] : casos)
        EXPECT_EQ(GetDataFromDB(QString::fromLatin1(clave)), QString::fromLatin1(esperado)) << clave;
    EXPECT_EQ(GetIdentificadorPropio(), QStringLiteral("I_0042"));

    m().sDespachoActual = QStringLiteral("NOEXISTE");
    EXPECT_EQ(GetDataFromDB(QStringLiteral("ProcessRC")), QString());
    EXPECT_EQ(GetIdentificadorPropio(), QString());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // An unknown key runs no query at all.
    m().cnHISTORIAL.reset();
    EXPECT_EQ(GetDataFromDB(QStringLiteral("Otro")), QString());
}

// The form stored depends on the key. FechaCumplido becomes a date, read day first, so 28/05/2015
// is 28 May; the other two dates stay as typed. BrokerRC goes to IDENTIFICADOR_PROPIO with its
// underscore, although reading by the same key leaves it out: what is written as I_9 is read as
// I9.
TEST_P(CamposDespachoMotoresTest, EscrituraPorClave)
{
    SetDataTODB(QStringLiteral("FechaCumplido"), QStringLiteral("28/05/2015"));
    SetDataTODB(QStringLiteral("FechaLIB"), QStringLiteral("28/05/2015"));
    SetDataTODB(QStringLiteral("FechaPago"), QStringLiteral("1/6/2015"));
    SetDataTODB(QStringLiteral("ProcessRC"), QStringLiteral("W1"));
    SetDataTODB(QStringLiteral("BrokerRC"), QStringLiteral("I_9"));
    SetDataTODB(QStringLiteral("Canal"), QString());
    EXPECT_EQ(columna(QStringLiteral("xml_FechaCumplido")).toDate(), QDate(2015, 5, 28));
    EXPECT_EQ(columna(QStringLiteral("xml_FechaLIB")).toString(), QStringLiteral("28/05/2015"));
    EXPECT_EQ(columna(QStringLiteral("xml_FechaPago")).toString(), QStringLiteral("1/6/2015"));
    EXPECT_EQ(columna(QStringLiteral("xml_ProcessRC")).toString(), QStringLiteral("W1"));
    EXPECT_EQ(columna(QStringLiteral("IDENTIFICADOR_PROPIO")).toString(), QStringLiteral("I_9"));
    // An empty channel is the empty text, not a missing value.
    EXPECT_FALSE(columna(QStringLiteral("xml_Canal")).isNull());
    EXPECT_EQ(columna(QStringLiteral("xml_Canal")).toString(), QString());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(CamposDespachoTest, EscrituraImposibleLoDiceYNoEscribe)
{
    struct Caso
    {
        const char *despacho;
        const char *clave;
        const char *valor;
        const char *mensaje;
    };
    // Three reasons to refuse a write: no current declaration, a key that can be read but not
    // written, and a text that is no date for a date column. W%1 watches how the message is put
    // together: with chained arg() calls the %1 typed by the operator would be taken for the next
    // place to fill.
    const Caso casos[] = {
        {"", "Canal", "ROJO", "No se pudo guardar [ROJO] en [Canal] en la base de datos: Despacho = []\r\nSetDataTODB0"},
        {"15001IC04000123X", "FechaOficializacion", "1/1/2015",
         "No se pudo guardar [1/1/2015] en [FechaOficializacion] en la base de datos: Despacho = [15001IC04000123X]\r\nSetDataTODB0"},
        {"15001IC04000123X", "FechaCumplido", "ayer",
         "No se pudo guardar [ayer] en [FechaCumplido] en la base de datos: Despacho = [15001IC04000123X]\r\nSetDataTODB1"},
        // The typed value is shown as typed, a percent sign and a digit included.
        {"", "ProcessRC", "W%1", "No se pudo guardar [W%1] en [ProcessRC] en la base de datos: Despacho = []\r\nSetDataTODB0"},
    };
    for (const Caso &c : casos) {
        dialogos.mensajes.clear();
        m().sDespachoActual = QString::fromLatin1(c.despacho);
        SetDataTODB(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
        ASSERT_EQ(dialogos.mensajes.size(), 1) << c.clave;
        EXPECT_EQ(dialogos.mensajes.at(0).texto, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(dialogos.mensajes.at(0).icono, Icono::Critico);
    }
    // The refused writes left their columns alone: xml_Canal and xml_FechaCumplido are still NULL,
    // and the official date is still 20 May, not 1 January.
    EXPECT_TRUE(columna(QStringLiteral("xml_Canal")).isNull());
    EXPECT_EQ(columna(QStringLiteral("FECHA_OFICIALIZACION")).toDateTime(), QDateTime(QDate(2015, 5, 20), QTime(0, 0)));
    EXPECT_TRUE(columna(QStringLiteral("xml_FechaCumplido")).isNull());
}

TEST_P(CamposDespachoMotoresTest, IDA4CanceladaPorIG06)
{
    // The cancelled number is stored with a small ida4 and has to be found all the same.
    // 15001IG06000002C cancels a declaration that exists, so its false comes from the kind of
    // declaration and not from a missing row.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
        "INSERT INTO CARATULA_CARATULA (DESPACHO) VALUES ('15001IG06000001B');"
        "INSERT INTO CARATULA_CARATULA (DESPACHO) VALUES ('14001ida4000001A');"
        "INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO) VALUES ('15001IG06000001B', 1, '14001ida4000001A');"
        "INSERT INTO ITEMS_CANCELACIONES (IDN_DESPACHO, IDN_ITEM, DESPACHO) VALUES ('15001IG06000002C', 1, '14001IC04000009Z');"
        "INSERT INTO CARATULA_CARATULA (DESPACHO) VALUES ('14001IC04000009Z');"));
    struct Caso
    {
        const char *despacho;
        bool esperado;
    };
    const Caso casos[] = {
        {"15001IG06000001B", true},
        {"15001IG06000002C", false},   // cancels a declaration that is no IDA4
        {"15001IG06000003D", false},   // cancels nothing
    };
    for (const Caso &c : casos) {
        m().sDespachoActual = QString::fromLatin1(c.despacho);
        EXPECT_EQ(ExisteIDA4deIG06(QString::fromLatin1(c.despacho)), c.esperado) << c.despacho;
    }
    m().sDespachoActual = QStringLiteral("15001IG06000001B");
    // The IG06 in the argument counts in small letters too.
    EXPECT_TRUE(ExisteIDA4deIG06(QStringLiteral("15001ig06000001B")));
    // No IG06 in the number: the database is not asked.
    m().cnHISTORIAL.reset();
    EXPECT_FALSE(ExisteIDA4deIG06(QStringLiteral("15001IC04000123X")));
}

TEST_F(CamposDespachoTest, CanalRequeridoEnBlancoYConfirmadoCancela)
{
    cfg().bCFG_ReqCanalyFechas = true;
    // Two blanks count as no answer. Since the field is required, the operator is asked whether to
    // cancel; Yes gives an empty result, sets bHayErrores and shows the error after the question,
    // and nothing is stored.
    responder({QStringLiteral("  ")}, {Respuesta::Si});
    EXPECT_EQ(ObtenerCANAL(), QString());
    EXPECT_TRUE(m().bHayErrores);
    ASSERT_EQ(dialogos.mensajes.size(), 2);
    EXPECT_EQ(dialogos.mensajes.at(0).texto, QStringLiteral("No ingresó CANAL o el dato ingresado no fue válido, desea cancelar?"));
    EXPECT_EQ(dialogos.mensajes.at(0).icono, Icono::Pregunta);
    EXPECT_EQ(dialogos.mensajes.at(0).botones, Botones::SiNo);
    EXPECT_TRUE(dialogos.mensajes.at(1).texto.startsWith(kCancelado + QStringLiteral("\r\nin procedure ObtenerCANAL of Módulo Mod_Main")));
    EXPECT_TRUE(columna(QStringLiteral("xml_Canal")).isNull());
}

TEST_F(CamposDespachoTest, CanalSinRelacionSePideDeNuevoSinPregunta)
{
    cfg().bCFG_ReqCanalyFechas = true;
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET xml_Canal = 'ROJO';"));
    // Z has no related word, so the box opens again without a question, unlike after a blank. It
    // offers the stored ROJO both times, not the refused Z. Then v finds the row for V in spite of
    // its case, and the related word VERDE is returned and stored, not the letter.
    responder({QStringLiteral("Z"), QStringLiteral("v")});
    EXPECT_EQ(ObtenerCANAL(), QStringLiteral("VERDE"));
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(dialogos.predeterminados, (QStringList{QStringLiteral("ROJO"), QStringLiteral("ROJO")}));
    EXPECT_EQ(dialogos.titulosEntrada.value(0), QStringLiteral("CANAL Despacho"));
    EXPECT_EQ(columna(QStringLiteral("xml_Canal")).toString(), QStringLiteral("VERDE"));
}

TEST_F(CamposDespachoTest, CanalNoRequeridoEnBlancoGuardaVacio)
{
    // The settings stay as the fixture gives them, with the field not required, so closing the box
    // counts as an empty answer: the column goes from NULL to empty text.
    responder({std::nullopt});   // the operator closes the box with Cancel
    EXPECT_EQ(ObtenerCANAL(), QString());
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_FALSE(columna(QStringLiteral("xml_Canal")).isNull());
    EXPECT_EQ(columna(QStringLiteral("xml_Canal")).toString(), QString());
}

TEST_F(CamposDespachoTest, FechasValidasSeGuardanSegunSuColumna)
{
    // Answers are taken in the order of the calls below. 2/6/15 passes with its short year and is
    // stored as typed, since that column is a text.
    responder({QStringLiteral("28/05/2015"), QStringLiteral("28/05/2015"), QStringLiteral("2/6/15")});
    EXPECT_EQ(ObtenerFechaLiberacion(), QStringLiteral("28/05/2015"));
    EXPECT_EQ(ObtenerFechaCumplido(), QStringLiteral("28/05/2015"));
    EXPECT_EQ(ObtenerFechaPago(), QStringLiteral("2/6/15"));
    EXPECT_EQ(columna(QStringLiteral("xml_FechaLIB")).toString(), QStringLiteral("28/05/2015"));
    EXPECT_EQ(columna(QStringLiteral("xml_FechaCumplido")).toDate(), QDate(2015, 5, 28));
    EXPECT_EQ(columna(QStringLiteral("xml_FechaPago")).toString(), QStringLiteral("2/6/15"));
    EXPECT_EQ(dialogos.titulosEntrada,
              (QStringList{QStringLiteral("LIBERACION"), QStringLiteral("CUMPLIDO"), QStringLiteral("PAGO")}));
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // The stored value is offered the next time.
    responder({QStringLiteral("29/05/2015")});
    // The box offers 28/05/2015, the stored date turned back into the form typed, because the new
    // answer is stored only after the box has closed.
    ObtenerFechaCumplido();
    EXPECT_EQ(dialogos.predeterminados.last(), QStringLiteral("28/05/2015"));
}

TEST_F(CamposDespachoTest, FechaInvalida)
{
    struct Caso
    {
        bool requeridas;
        bool vaciasPermitidas;
        // The elements behind these two lists live as long as casos because the array is braced in
        // place; a std::vector of Caso would keep lists whose elements are gone.
        std::initializer_list<std::optional<QString>> entradas;
        std::initializer_list<Respuesta> respuestas;
        const char *esperado;
        bool errores;
        int preguntas;
        const char *guardado;   // nullptr: nothing stored
    };
    // 31 February does not exist. With dates not required it raises no question: the official date
    // is returned instead, or an empty text where empty dates are allowed, and in both cases the
    // column stays NULL. With dates required, No opens the box again and Yes cancels with an
    // error; a closed box is treated like an invalid date.
    const Caso casos[] = {
        {false, false, {QStringLiteral("31/02/2015")}, {}, "20/05/2015", false, 0, nullptr},   // the official date
        {false, true, {QStringLiteral("mañana")}, {}, "", false, 0, nullptr},
        {true, false, {QStringLiteral("x"), QStringLiteral("3/6/2015")}, {Respuesta::No}, "3/6/2015", false, 1, "3/6/2015"},
        {true, false, {std::nullopt}, {Respuesta::Si}, "", true, 1, nullptr},
    };
    for (const Caso &c : casos) {
        m().bHayErrores = false;
        dialogos.mensajes.clear();
        // The third row stores a date; without this the fourth would find it where it expects
        // NULL.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET xml_FechaLIB = NULL;"));
        cfg().bCFG_ReqCanalyFechas = c.requeridas;
        cfg().bCFG_PermitirFechasVacias = c.vaciasPermitidas;
        responder(c.entradas, c.respuestas);
        EXPECT_EQ(ObtenerFechaLiberacion(), QString::fromUtf8(c.esperado)) << c.esperado;
        EXPECT_EQ(m().bHayErrores, c.errores) << c.esperado;
        int preguntas = 0;
        for (const auto &msg : dialogos.mensajes)
            preguntas += msg.texto == QStringLiteral("Ingresò fecha de liberaciòn invàlida, desea cancelar?");
        EXPECT_EQ(preguntas, c.preguntas) << c.esperado;
        if (c.guardado) {
            EXPECT_EQ(columna(QStringLiteral("xml_FechaLIB")).toString(), QString::fromLatin1(c.guardado));
        } else {
            EXPECT_TRUE(columna(QStringLiteral("xml_FechaLIB")).isNull()) << c.esperado;
        }
        if (c.errores) {
            EXPECT_EQ(dialogos.mensajes.last().texto,
                      kCancelado + QStringLiteral(" en ObtenerFechaLiberacion de Módulo Mod_Main \r\nLinea:4"));
        }
        // The scripted answers are used up: a box that did not open would show here, before its
        // answer reached the next row.
        EXPECT_TRUE(dialogos.entradas.isEmpty());
    }
}

TEST_F(CamposDespachoTest, CodigosDeReferenciaYNombreDeArchivo)
{
    // A blank entry asks; No asks again; the answer goes upper case and is stored.
    responder({QStringLiteral("   "), QStringLiteral("w-12")}, {Respuesta::No});
    // The argument is the value to offer, trimmed, so W9 is offered without its blanks, and
    // offered again after the blank answer. A good answer is put in upper case before it is
    // returned and stored: w-12 becomes W-12.
    EXPECT_EQ(ObtenerProcessReferenceCode(QStringLiteral(" W9 ")), QStringLiteral("W-12"));
    EXPECT_EQ(dialogos.predeterminados, (QStringList{QStringLiteral("W9"), QStringLiteral("W9")}));
    EXPECT_EQ(columna(QStringLiteral("xml_ProcessRC")).toString(), QStringLiteral("W-12"));

    responder({QStringLiteral("i_77")});
    EXPECT_EQ(ObtenerBrokerReferenceCode(QStringLiteral(" I_0042 ")), QStringLiteral("I_77"));
    EXPECT_EQ(dialogos.predeterminados.last(), QStringLiteral("I_0042"));
    EXPECT_EQ(columna(QStringLiteral("IDENTIFICADOR_PROPIO")).toString(), QStringLiteral("I_77"));

    responder({QStringLiteral(" "), QStringLiteral("0055-09 ")}, {Respuesta::No});
    // The file name comes back as typed, trailing blank included, and the box offers no default.
    EXPECT_EQ(ObtenerNombreArchivo(), QStringLiteral("0055-09 "));
    EXPECT_EQ(dialogos.predeterminados.last(), QString());
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_EQ(dialogos.textos(),
              (QStringList{QStringLiteral("No ingreso 'ProcessReferenceCode'(waybillReferenceCode), desea cancelar?"),
                           QStringLiteral("No ingreso nombre de Archivo a Generar, Desea Cancelar?")}));
}

TEST_F(CamposDespachoTest, CancelarCodigosYNombreDeArchivo)
{
    struct Caso
    {
        const char *prompt;
        QString (*llamar)();
        // Cancelling the broker code sets bHayErrores like the others but adds no error text after
        // the question.
        const char *mensajeFinal;   // nullptr: only the question
    };
    const Caso casos[] = {
        {"ObtenerProcessReferenceCode", [] { return ObtenerProcessReferenceCode(QStringLiteral("W9")); },
         " en ObtenerProcessReferenceCode de Módulo Mod_Main \r\nLinea:4"},
        {"ObtenerBrokerReferenceCode", [] { return ObtenerBrokerReferenceCode(QStringLiteral("I_0042")); }, nullptr},
        {"ObtenerNombreArchivo", [] { return ObtenerNombreArchivo(); }, " en ObtenerNombreArchivo de Módulo Mod_Main \r\nLinea:1"},
    };
    for (const Caso &c : casos) {
        m().bHayErrores = false;
        dialogos.mensajes.clear();
        responder({QString()}, {Respuesta::Si});
        EXPECT_EQ(c.llamar(), QString()) << c.prompt;
        EXPECT_TRUE(m().bHayErrores) << c.prompt;
        ASSERT_EQ(dialogos.mensajes.size(), c.mensajeFinal ? 2 : 1) << c.prompt;
        if (c.mensajeFinal) {
            EXPECT_EQ(dialogos.mensajes.at(1).texto, kCancelado + QString::fromUtf8(c.mensajeFinal));
        }
    }
    EXPECT_TRUE(columna(QStringLiteral("xml_ProcessRC")).isNull());
    EXPECT_EQ(columna(QStringLiteral("IDENTIFICADOR_PROPIO")).toString(), QStringLiteral("I_0042"));
}

TEST_P(CamposDespachoMotoresTest, CodigoDeProcesoPropuesto)
{
    // DI1, DI3 and the D operation all carry I0042, so the proposal shows which way the search
    // went. By reference it is WB-SIN, from DI1; with Chk_OLDFILES set the reference keeps its
    // underscore and leads to DI2. DI3 is reached through its invoice, where fc-0001 matches the
    // document's FC-0001 in spite of its case.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE) VALUES ('DI1', 'I0042', 'WB-SIN', 'IP');"
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE) VALUES ('DI2', 'I_0042', 'WB-ORIG', 'IP');"
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE) VALUES ('I0042', 'I0042', 'WB-DJ', 'D');"
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE) VALUES ('DI3', 'I0042', 'WB-FACT', 'IP');"
        "INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES ('DI3', 1, 'fc-0001');"));
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
        "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) VALUES ('15001IC04000123X', 'FACTURACOMERCIAL', 'FC-0001');"
        "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) VALUES ('15001IC04000123X', 'CONOCIMIENTO', 'fc-0002');"));
    struct Caso
    {
        const char *cliente;
        bool versionPrevia;
        const char *despacho;
        const char *propuesto;
    };
    const Caso casos[] = {
        {"", false, "15001IC04000123X", "WB-SIN"},
        {"", true, "15001IC04000123X", "WB-ORIG"},      // the broker reference as stored
        {"KD", false, "15001IC04000123X", "WB-SIN"},
        {"RQ", false, "15001IC04000123X", "WB-FACT"},   // the import process of the declaration's invoices
        {"RQ", false, "15001IG06000123X", "DI1"},        // an IG06 proposes the operation number itself
    };
    for (const Caso &c : casos) {
        cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        m().Chk_OLDFILES = c.versionPrevia;
        // Renames the one declaration in the table when the number changes. It has to run before
        // sDespachoActual is updated below, since the condition compares with the number of the
        // previous row.
        if (m().sDespachoActual != QString::fromLatin1(c.despacho))
            entorno.ejecutar(QStringLiteral("HISTORIAL"),
                             QStringLiteral("UPDATE CARATULA_CARATULA SET DESPACHO = '%1';").arg(c.despacho));
        m().sDespachoActual = QString::fromLatin1(c.despacho);
        // X only lets the box close; what counts is the default it was opened with. X is stored as
        // the process code, yet the next row still gets its proposal from the search.
        responder({QStringLiteral("X")});
        ObtenerProcessReferenceCode(QString());
        EXPECT_EQ(dialogos.predeterminados.last(), QString::fromLatin1(c.propuesto)) << c.cliente << c.versionPrevia;
    }
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(CamposDespachoTest, SinOperacionDIRQAvisaSinPreguntar)
{
    // The one operation added is of type D; there is no import process of type IP to be found.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE) VALUES ('I0042', 'I0042', 'WB-DJ', 'D');"));
    struct Caso
    {
        const char *cliente;
        const char *tipo;
        const char *destinacion;
        bool aviso;
        const char *propuesto;
    };
    const Caso casos[] = {
        {"RQ", "I", "IC04", true, nullptr},
        {"RQ", "E", "EC01", false, "WB-DJ"},     // the operation named by the broker reference
        {"RQ", "I", "IDA4", false, "WB-DJ"},
        {"", "I", "IC04", false, "WB-DJ"},
    };
    for (const Caso &c : casos) {
        m().bHayErrores = false;
        dialogos.mensajes.clear();
        dialogos.predeterminados.clear();
        cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        m().sTipoOperacion = QString::fromLatin1(c.tipo);
        m().sDestinacion = QString::fromLatin1(c.destinacion);
        // The row that warns opens no box, so an answer given to it would wait and be taken by the
        // next row.
        if (!c.aviso)
            responder({QStringLiteral("X")});
        const QString r = ObtenerProcessReferenceCode(QString());
        EXPECT_EQ(m().bHayErrores, c.aviso) << c.cliente << c.tipo << c.destinacion;
        if (c.aviso) {
            EXPECT_EQ(r, QString());
            EXPECT_TRUE(dialogos.predeterminados.isEmpty());
            EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("No se cargo el archivo DI para la operacion seleccionada")});
            EXPECT_EQ(dialogos.mensajes.at(0).icono, Icono::Exclamacion);
        } else {
            EXPECT_EQ(dialogos.predeterminados, QStringList{QString::fromLatin1(c.propuesto)});
            EXPECT_TRUE(dialogos.mensajes.isEmpty());
        }
    }
}

} // namespace
