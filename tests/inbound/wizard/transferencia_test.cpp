/*
 * Runs the transfer of operation OP1 in a small test office and compares what it leaves in the
 * declaration, catalogue and stamp tables with values worked out by hand. The base fixture creates
 * the office on the chosen database engine, connects and loads the operation; a test then alters a
 * few rows or switches, queues the operator's answers, calls the transfer and reads the tables
 * back as text. Derived fixtures add parameters for the numbered names and the forced write
 * failures, or set up a proposal, where lines already loaded are completed instead of rewritten.
 * Answers must be queued before the transfer, and snapshots taken after the last preparatory edit,
 * because both are consumed or compared by that single call.
 */
#include "entorno_asistente.h"

#include "inbound/wizard/transferencia.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// The closing reminder expected after the success message of a transfer whose operation carries
// the flag; the line break and the odd spacing before the comma are part of the compared text.
const QString kRecordatorio = QStringLiteral(
    "Importante: Recuerde establecer manualmente en el SIM ,el valor \"SI\" como respuesta a la pregunta relativa a "
    "\r\n\"exportacion entre empresas vinculadas [...](Resolucion Nº142/12(ME) y el Anexo III de la RG 1122 (AFIP)\"");

// Base of the other fixtures here. It starts each test with a new office holding a transferable
// OP1, so a test only has to spell out what differs from that.
class Transferencia : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        // The order matters: the office must exist on its engine before the connection is made,
        // and the operation is stored through that connection. The virtual motor() is safe to use
        // here because SetUp runs on the fully built object, so an override in a derived fixture
        // is honoured.
        p.entorno.crearOficina(motor());
        p.conectado();
        operacionTransferible(p);
    }
    // With no argument the sub-regime is a null string, and the header then gets 'Impo'; a given
    // code such as 'IDA4' is written instead.
    bool transferir(const QString &subregimen = {}) { return FRM3_Tranferir(p.estado, vista, dialogo, subregimen); }
    // Returns one string per row with the columns joined by '|'. A NULL shows as nothing between
    // two bars, so NULL and empty text look the same unless the query itself tells them apart.
    QStringList filas(const char *sql, const char *entidad = "INTERNOS")
    {
        return filasDe(p, QString::fromLatin1(entidad), QString::fromLatin1(sql));
    }
    void internos(const QString &script) { p.entorno.ejecutar(QStringLiteral("INTERNOS"), script); }
    // The texts shown to the operator, in order, questions included. That is why tests that answer
    // a question skip or check entry 0 first.
    QStringList mensajes() const { return p.entorno.dialogos.textos(); }

    // The creation time differs from run to run, so only its presence is selected, as 1 or 0.
    static constexpr const char *kCabecera =
        "SELECT interno, idsubreg, ONCCAHabilitado, fobdivisas, fobcoddivisas, fletedivisas, fletecoddivisas, "
        "segurodivisas, segurocoddivisas, identificador_externo, DJAI_FECHA_EMB_APROX, DJAI_FECHA_ARRIB_APROX, "
        "valoraprorratear, fechaalta IS NOT NULL FROM Caratula ORDER BY interno";
    // Ordered by idext within the operation, so the expected rows follow the order of the articles
    // and can be compared as a list.
    static constexpr const char *kLineas =
        "SELECT idarticulo, codartalternativo, idcatalogo, descripcion, descripcion_maria, otros, interno, ncm, IdUnidad, "
        "Cantidad, Preciounitario, IdPais, idpaisproc, KGNETO, fob, EstadoMerc, estadistica, valorrelacionestadistica, "
        "sufijos, LAPI, valorderesp, kgbruto, biendeuso, deresp, factura_nro, idext, insumosacons, insumostemp, certorig, "
        "ITFILLER FROM SUBITEMS ORDER BY interno, idext";
    static constexpr const char *kDescargas =
        "SELECT Interno, idreg, idext, Dit, Item, Subitem, NCM, cantidad, factorponderacion, expctit, CERTIFICADO_ORIGEN, "
        "factura_nro, idexportacion FROM Descargas ORDER BY Interno, idreg";
    static constexpr const char *kCatalogo =
        "SELECT idcatalogo, idarticulo, descripcion, idpais, cantidad, Preciounitario, ncm, lapi, sufijos, idunidad, "
        "estadistica, valorrelacionestadistica, EstadoMerc, deresp, artkgunitario, valorderesp FROM catarticulos "
        "ORDER BY idcatalogo, idarticulo";

    EntornoVandrel p;
    // Records the progress texts and the visible state of the transfer's window, apart from the
    // message boxes kept in p.entorno.dialogos.
    VistaGrabada vista;
    DialogoRelacionGuionado dialogo;
};

// The reference case: the other tests change one thing in this operation and can be read against
// these rows.
TEST_F(Transferencia, TheDeclarationRowsCatalogueSummaryAndStampMatchTheHandTables)
{
    ASSERT_TRUE(transferir());
    // The header's FOB, 20010, is the sum of the two lines' values, 10 and 20000.
    EXPECT_EQ(filas(kCabecera), QStringList{"OP1|Impo|N|20010|USD|12.35|USD|1.5|EUR|WB-1|2025-12-20|2026-01-10|0|1"});
    // The first line is in unit 01, so its price is the total over the quantity: 10 / 3, kept to
    // five decimals as 3.33333. The second line is in unit 07 and carries 10000 for 2 pieces,
    // 20000 in all.
    EXPECT_EQ(filas(kLineas),
              (QStringList{"A1|A 1|CAT1|Placa|Placa|42|OP1|8471.30.12.000C|01|3|3.33333|310|200|1.23|10|NUEVA|01|1.234|"
                           "SIN SUFIJOS|N|3|1.5|N|07|F-1|1|0|0|SI|CERT-42",
                           "K2||CAT1|Kit|Kit|43|OP1|8703.23.10.100A|07|2|10000|DE|DE|3000|20000|USADA|07|2|AA(ZETA)-|S|0|"
                           "3100|N||F-1|2|1.25|2||"}));
    EXPECT_EQ(filas(kDescargas), (QStringList{"OP1|1|1|D1|1|2|N1|2.5|100|E1|C1|F-1|0", "OP1|2|2|D2|3|4|N2|1|50|E2||F-1|0"}));
    // A new catalogue row holds the unit price to four decimals, 3.3333, while the line above
    // keeps five. CAT2 also has an article A1, and its row must stay as it was: the catalogue is
    // matched by catalogue and article together.
    EXPECT_EQ(filas(kCatalogo, "CATALOGOS"),
              (QStringList{"CAT1|A1|Placa|310|0|3.3333|8471.30.12.000C|N|SIN SUFIJOS|01|01|3|NUEVA|07|0.4113|3",
                           "CAT1|K2|Kit|DE|0|10000|8703.23.10.100A|S|AA(ZETA)-|07|07|2|USADA||0|0",
                           QStringLiteral("CAT2|A1|Otro catálogo||1|1||||||||||")}));
    // The summary is the sum of the discharged quantities, 2.5 + 1 = 3.5.
    EXPECT_EQ(filas("SELECT ORIGEN, id, INTERNO, CAMPO, Valor FROM DESPACHO_RESUMEN"),
              QStringList{"PROCESOVANDREL|1|OP1|CANTIDAD_DESCARGAR_TOTAL|3.5"});
    // Only the transferred operation is stamped; OTRA still shows its earlier text and no time.
    EXPECT_EQ(filas("SELECT INTNRO, versionV2BTransferidoXml, usuarioTransferidoXml, fechaTransferidoXml IS NOT NULL "
                    "FROM INTN ORDER BY INTNRO"),
              (QStringList{"OP1|1.2.3|PC\\USR|1", "OTRA|SIN DATOS||0"}));
    EXPECT_EQ(filas("SELECT * FROM FACTURAS"), QStringList{"OP1|1|F-1"});
    EXPECT_EQ(mensajes(), (QStringList{QStringLiteral("Se transfirio 2 articulos en el interno OP1"), kRecordatorio}));
    EXPECT_EQ(vista.mensajes, (QStringList{"Validando datos...", "Transfiriendo al Tessora Windows...",
                                           "Actualizando catalogo...", "Fin de proceso"}));
    EXPECT_FALSE(vista.visible);
    EXPECT_EQ(p.estado.sInternoActual, "OP1");
}

// The certificate of origin of each line: the greatest value among the operation's certificates of
// its item, whatever other operations hold for an item of that number; a line without one keeps none.
TEST_F(Transferencia, EachLineTakesTheGreatestCertificateOfItsItemInTheOperation)
{
    struct Caso
    {
        const char *flex;   // further flex rows: interno, nombre, valor, ItemArtID
        // One entry per line in idext order: the first line belongs to item 42 and the second to
        // item 43. An empty entry stands for a line without a certificate, since the query turns
        // NULL into an empty string.
        QStringList itfiller;
    } casos[] = {
        {"", {"CERT-42", ""}},
        {"('OP1', 'Certificado_origen', 'CERT-99', 42), ('OP1', 'Certificado_origen', 'CERT-10', 42)", {"CERT-99", ""}},
        {"('OP1', 'Certificado_origen', 'CERT-43', 43), ('OTRA', 'Certificado_origen', 'ZZZ', 42)", {"CERT-42", "CERT-43"}},
        {"('OP1', 'Otro_campo', 'ZZZ', 43), ('OP1', 'Certificado_origen', 'CERT-7', 7)", {"CERT-42", ""}},
    };
    // Each case builds its own office, so the certificates added by one case cannot win the
    // comparison in the next.
    for (const Caso &c : casos) {
        EntornoVandrel otra;
        otra.conectado();
        operacionTransferible(otra);
        // An empty text means no extra rows; the INSERT has to be skipped then, as VALUES with
        // nothing after it is not valid SQL.
        if (*c.flex)
            otra.entorno.ejecutar(QStringLiteral("INTERNOS"),
                                  QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID) VALUES ") +
                                      QString::fromLatin1(c.flex));
        VistaGrabada vistaOtra;
        ASSERT_TRUE(FRM3_Tranferir(otra.estado, vistaOtra, dialogo, {})) << c.flex;
        EXPECT_EQ(filasDe(otra, QStringLiteral("INTERNOS"),
                          QStringLiteral("SELECT COALESCE(ITFILLER, '') FROM SUBITEMS WHERE interno = 'OP1' ORDER BY idext")),
                  c.itfiller)
            << c.flex;
    }
}

TEST_F(Transferencia, TheSubRegimeListAndTheSwitchesShapeTheRows)
{
    p.estado.iUsarCodArticuloAlternativoByZnq = 1;
    // A 500-character description is longer than descripcion_maria may hold, and ajusteafob gives
    // the header an amount to prorate in place of the usual 0.
    internos(QStringLiteral("UPDATE ART SET ARTDSC = '%1' WHERE INTNRO = 'OP1' AND ARTORD = 1;"
                            "UPDATE INTN SET ajusteafob = 2.5 WHERE INTNRO = 'OP1'")
                 .arg(QString(500, QLatin1Char('d'))));
    ASSERT_TRUE(transferir(QStringLiteral("IDA4")));
    EXPECT_EQ(filas("SELECT idsubreg, valoraprorratear FROM Caratula"), QStringList{"IDA4|2.5"});
    // With the switch on, the first line's alternative code is ALT1 instead of 'A 1'. The long
    // text is kept whole in descripcion and cut to 400 in descripcion_maria; the second line has
    // no alternative code and its 'Kit' is 3 characters in both.
    EXPECT_EQ(filas("SELECT codartalternativo, LENGTH(descripcion), LENGTH(descripcion_maria) FROM SUBITEMS ORDER BY idext"),
              (QStringList{"ALT1|500|400", "|3|3"}));
}

TEST_F(Transferencia, ACataloguedUnitZeroOnePriceIsRoundedToFiveDecimalsOnUpdate)
{
    // A row already present for CAT1 and A1 sends the transfer down the update path instead of the
    // insert path. Its quantity of 9 shows that the update also sets cantidad back to 0.
    p.entorno.ejecutar(QStringLiteral("CATALOGOS"),
                       QStringLiteral("INSERT INTO catarticulos (idcatalogo, idarticulo, cantidad) VALUES ('CAT1', 'A1', 9)"));
    ASSERT_TRUE(transferir());
    EXPECT_EQ(filas("SELECT idarticulo, cantidad, Preciounitario FROM catarticulos WHERE idcatalogo = 'CAT1' "
                    "ORDER BY idarticulo",
                    "CATALOGOS"),
              (QStringList{"A1|0|3.33333", "K2|0|10000"}));
}

TEST_F(Transferencia, AnArticleTwiceInTheOperationIsInsertedOnceThenUpdated)
{
    // Both articles now share one number, so the first creates the catalogue row and the second
    // must find it there; a second insert would leave two rows.
    internos(QStringLiteral("UPDATE ART SET ARTNRO = 'NUEVO' WHERE INTNRO = 'OP1'"));
    ASSERT_TRUE(transferir());
    // The second row (unit 07, price ARTUNI) is the last word.
    EXPECT_EQ(filas("SELECT idarticulo, descripcion, Preciounitario FROM catarticulos WHERE idarticulo = 'NUEVO'",
                    "CATALOGOS"),
              QStringList{"NUEVO|Kit|10000"});
}

TEST_F(Transferencia, NormalIntegralArticlesAreLeftOutWhenTheyNeedNoCleansing)
{
    p.estado.iDepurarDistintosNormal = 1;
    // Article 2 is worth 20000, so leaving it out brings the header's FOB from 20010 down to 10:
    // the total is taken over the transferred articles only.
    internos(QStringLiteral("UPDATE ART SET invoiceItemRegime = 'Normal - Integral' WHERE ARTORD = 2"));
    ASSERT_TRUE(transferir());
    EXPECT_EQ(filas("SELECT interno, fobdivisas FROM Caratula"), QStringList{"OP1|10"});
    EXPECT_EQ(filas("SELECT idarticulo FROM SUBITEMS"), QStringList{"A1"});
}

// These run on the embedded databases and through the SQLite ODBC driver.
using TransferenciaMotores = PorMotor<Transferencia>;
// Repeats every TEST_P of this fixture once per engine, including those written further down.
INSTANTIATE_TEST_SUITE_P(Motores, TransferenciaMotores, ambosMotores(), NombreMotor());

// Nothing written, the operator told so, and the window back at rest.
TEST_P(TransferenciaMotores, WhenNoArticleIsLeftNothingIsWritten)
{
    p.estado.iDepurarDistintosNormal = 1;
    // No WHERE clause: all articles get the regime that the switch excludes, so nothing is left to
    // transfer.
    internos(QStringLiteral("UPDATE ART SET invoiceItemRegime = 'Normal - Integral'"));
    const QStringList antes = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("El interno [ OP1 ] no tiene articulos para transferir.\r\n\r\n"
                                                     "Los articulos de regimen 'Normal - Integral' no se transfieren "
                                                     "(DepurarDistintosNormal).\r\n\r\nNo se transfirio nada.")});
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
    // The transfer had already announced its second stage when it found no articles, and the empty
    // text after it clears the progress line. value() with an index out of range gives an empty
    // string, so a short list fails the comparison instead of aborting the run.
    EXPECT_EQ(vista.mensajes.value(vista.mensajes.size() - 2), QStringLiteral("Transfiriendo al Tessora Windows..."));
    EXPECT_EQ(vista.mensajes.last(), QString());
    EXPECT_FALSE(vista.visible);
}

TEST_F(Transferencia, SeveralDatesAreAnnouncedAndLeftOutOfTheHeader)
{
    // One differing arrival date is enough: the two articles now give two distinct pairs of
    // arrival and shipment dates, and the header has room for one.
    internos(QStringLiteral("UPDATE ART SET FECHA_ARRIBO = '2026-02-01' WHERE ARTORD = 2"));
    ASSERT_TRUE(transferir());
    // A warning, not a refusal: the transfer goes on and returns true, with both header dates
    // NULL, even though the shipment date was the same in both articles.
    EXPECT_EQ(mensajes().value(0),
              "Advertencia: Se han especificado multiples fechas de embarque/arribo en los articulos:\r\nverificar que el "
              "archivo origen sea correcto, se omitira este dato en la caratula.\r\n2026-01-10|2025-12-20\r\n"
              "2026-02-01|2025-12-20\r\n");
    EXPECT_EQ(filas("SELECT DJAI_FECHA_EMB_APROX IS NULL, DJAI_FECHA_ARRIB_APROX IS NULL FROM Caratula"), QStringList{"1|1"});
}

TEST_F(Transferencia, AnOperationWithoutItsIntnRowGetsLinesButNoHeader)
{
    // The header is built from the INTN row and the lines from the articles, so removing the
    // former leaves two lines and still counts as a successful transfer.
    internos(QStringLiteral("DELETE FROM INTN WHERE INTNRO = 'OP1'"));
    ASSERT_TRUE(transferir());
    EXPECT_TRUE(filas("SELECT * FROM Caratula").isEmpty());
    EXPECT_EQ(filas("SELECT COUNT(*) FROM SUBITEMS WHERE interno = 'OP1'"), QStringList{"2"});
}

TEST_F(Transferencia, ReplacingKeepsTheInvoicesAndRewritesTheRest)
{
    // The old rows use numbers and names that the transfer does not produce, such as idext 9 and
    // 'VIEJO', so any that survive the replacement show up in the lists below.
    internos(QStringLiteral("INSERT INTO Caratula (interno, idsubreg) VALUES ('OP1', 'VIEJA');"
                            "INSERT INTO SUBITEMS (interno, idarticulo, idext) VALUES ('OP1', 'VIEJO', 9);"
                            "INSERT INTO Descargas (Interno, idreg) VALUES ('OP1', 9);"
                            "INSERT INTO DESPACHO_RESUMEN (ORIGEN, id, INTERNO, CAMPO, Valor) VALUES "
                            "('PROCESOVANDREL', 1, 'OP1', 'VIEJO', 1)"));
    p.entorno.dialogos.respuestas = {Respuesta::Si};
    ASSERT_TRUE(transferir());
    EXPECT_EQ(mensajes().value(0), QStringLiteral("El interno [ OP1 ] ya existe.\r\n\r\nDesea reemplazarlo?"));
    // No is the default button, so pressing Enter by habit does not replace the stored
    // declaration.
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].botones, Botones::SiNoPredeterminadoNo);
    EXPECT_EQ(filas("SELECT interno, idsubreg FROM Caratula"), QStringList{"OP1|Impo"});
    EXPECT_EQ(filas("SELECT idarticulo FROM SUBITEMS ORDER BY idext"), (QStringList{"A1", "K2"}));
    EXPECT_EQ(filas("SELECT idreg FROM Descargas ORDER BY idreg"), (QStringList{"1", "2"}));
    // The invoice row is the same as after a first transfer: neither lost with the old lines nor
    // doubled.
    EXPECT_EQ(filas("SELECT * FROM FACTURAS"), QStringList{"OP1|1|F-1"});
    // The old summary row had id 1 as well. It is removed first, so the new one can take that
    // number again.
    EXPECT_EQ(filas("SELECT id, CAMPO FROM DESPACHO_RESUMEN"), QStringList{"1|CANTIDAD_DESCARGAR_TOTAL"});
}

TEST_F(Transferencia, KeepingWritesHeaderLinesAndDischargesUnderTheNextNumberedName)
{
    // The greatest suffix as a number is 10, which gives OP1#11. Compared as text, '#2' would be
    // the greatest and the new name would be OP1#3.
    internos(QStringLiteral("INSERT INTO Caratula (interno, idsubreg) VALUES ('OP1', 'VIEJA'), ('OP1#2', 'V2'), ('OP1#10', 'V10');"
                            "INSERT INTO SUBITEMS (interno, idarticulo, idext) VALUES ('OP1', 'VIEJO', 9)"));
    p.entorno.dialogos.respuestas = {Respuesta::No};
    ASSERT_TRUE(transferir());
    EXPECT_EQ(filas("SELECT interno, idsubreg, fobdivisas, identificador_externo FROM Caratula ORDER BY interno"),
              (QStringList{"OP1|VIEJA||", "OP1#10|V10||", "OP1#11|Impo|20010|WB-1", "OP1#2|V2||"}));
    EXPECT_EQ(filas("SELECT interno, idarticulo FROM SUBITEMS ORDER BY interno, idext"),
              (QStringList{"OP1|VIEJO", "OP1#11|A1", "OP1#11|K2"}));
    EXPECT_EQ(filas("SELECT Interno, idreg FROM Descargas ORDER BY idreg"), (QStringList{"OP1#11|1", "OP1#11|2"}));
    // Certificates are stored under OP1, the operation's own name, yet they must reach the lines
    // written as OP1#11.
    EXPECT_EQ(filas("SELECT ITFILLER FROM SUBITEMS WHERE interno = 'OP1#11' ORDER BY idext"), (QStringList{"CERT-42", ""}));
    EXPECT_EQ(filas("SELECT INTERNO, Valor FROM DESPACHO_RESUMEN"), QStringList{"OP1#11|3.5"});
    // The stamp goes to the INTN row of OP1, since the numbered name exists only in the
    // declaration tables.
    EXPECT_EQ(filas("SELECT versionV2BTransferidoXml FROM INTN WHERE INTNRO = 'OP1'"), QStringList{"1.2.3"});
    EXPECT_EQ(mensajes().mid(1), (QStringList{QStringLiteral("Se transfirio 2 articulos en el interno OP1#11"), kRecordatorio}));
    // The current operation moves to the new name, so what the program does next refers to the
    // declaration just written.
    EXPECT_EQ(p.estado.sInternoActual, "OP1#11");
}

// One case of the numbering: the headers present, the name asked for and the name expected. The
// engine comes last with a default, so only the ODBC case has to give it.
struct CasoNombre
{
    const char *nombre;
    const char *existentes; // the headers, separated by blanks
    const char *interno;
    const char *esperado;
    MotorOficina motor = MotorOficina::Sqlite;
};

// Transferencia is already a ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ObtenerInterno : public Transferencia, public ::testing::WithParamInterface<CasoNombre>
{
protected:
    // GetParam() is already set when SetUp runs, so the office is created on the engine that the
    // case asks for.
    MotorOficina motor() const override { return GetParam().motor; }
};

TEST_P(ObtenerInterno, TakesTheGreatestNumberAsANumber)
{
    // Skipping empty parts keeps stray blanks in the list from storing a header with an empty
    // name.
    for (const QString &n : QString::fromLatin1(GetParam().existentes).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        internos(QStringLiteral("INSERT INTO Caratula (interno) VALUES ('%1')").arg(n));
    EXPECT_EQ(obtenerInterno(p.estado, QString::fromLatin1(GetParam().interno)), QString::fromLatin1(GetParam().esperado));
}

// Suffixes count only if they are numbers: 'A1#X' and 'A1#' are ignored and numbering starts at 1.
// Letter case does not matter for finding 'a1#5', but the result keeps the spelling asked for,
// 'A1#6'. An underscore or percent sign in the name must not act as an SQL LIKE wildcard, or
// 'AB1#7' would count for 'A_1' and give 'A_1#8'.
INSTANTIATE_TEST_SUITE_P(
    Casos, ObtenerInterno,
    ::testing::Values(CasoNombre{"alone", "A1", "A1", "A1#1"}, CasoNombre{"two numbered", "A1 A1#1 A1#2", "A1", "A1#3"},
                      CasoNombre{"ten above nine", "A1 A1#9 A1#10", "A1", "A1#11"},
                      CasoNombre{"ten above nine over ODBC", "A1 A1#9 A1#10", "A1", "A1#11", MotorOficina::Odbc},
                      CasoNombre{"letter case", "a1#5", "A1", "A1#6"},
                      CasoNombre{"no digits", "A1#X A1#", "A1", "A1#1"},
                      CasoNombre{"wildcards are letters", "AB1#7 A_1", "A_1", "A_1#1"},
                      CasoNombre{"percent is a letter", "AX#4", "%", "%#1"},
                      CasoNombre{"longer name is another", "A10#5", "A1", "A1#1"}),
    PorNombre{});

// A write to break and the text that the resulting message must contain. The text is a fragment,
// so it may stop in the middle of a number or a statement.
struct CasoFallo
{
    const char *nombre;
    const char *disparador; // a trigger that makes one write of the transfer fail
    const char *mensaje;    // what the message names: the stage and the statement
};

class FalloTransferencia : public Transferencia, public ::testing::WithParamInterface<CasoFallo>
{
};

TEST_P(FalloTransferencia, LeavesNothingWritten)
{
    // An existing declaration makes the transfer delete before it inserts, so a failure at any
    // later stage has old rows to bring back.
    internos(QStringLiteral("INSERT INTO Caratula (interno, idsubreg) VALUES ('OP1', 'VIEJA');"
                            "INSERT INTO SUBITEMS (interno, idarticulo, idext) VALUES ('OP1', 'VIEJO', 9)"));
    const QString disparador = QString::fromLatin1(GetParam().disparador);
    // A trigger has to live in the same database as its table, and catarticulos is the one table
    // here that belongs to CATALOGOS.
    const bool enCatalogo = disparador.contains(QLatin1String("catarticulos"));
    p.entorno.conexion(enCatalogo ? QStringLiteral("CATALOGOS") : QStringLiteral("INTERNOS"))->ejecutarLote(disparador);
    // Taken after the old rows and the trigger are in place, so the comparison sees only what the
    // transfer did.
    const QStringList antes = fotoTransferencia(p);
    p.entorno.dialogos.respuestas = {Respuesta::Si};
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    // Exactly two messages: the question about replacing and the failure. A success message or a
    // second error would break the count.
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_TRUE(mensajes()[1].contains(QString::fromUtf8(GetParam().mensaje))) << mensajes()[1].toStdString();
}

// Pastes literals into one statement, so both arguments must be string literals. The trigger fires
// before the write and RAISE(ABORT) makes that statement fail with the text 'falla', leaving it to
// the transfer to undo the statements that came before.
#define FALLA(tabla, momento) "CREATE TRIGGER falla BEFORE " momento " ON " tabla " BEGIN SELECT RAISE(ABORT, 'falla'); END"

// SQLite fires these triggers once per affected row, so the UPDATE cases need a row to change: the
// catalogue one relies on an article already catalogued, and the certificates one on the lines
// inserted earlier in the same transfer.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalloTransferencia,
    ::testing::Values(
        CasoFallo{"deleting the old header", FALLA("Caratula", "DELETE"), "seccion [ProcesoVandrel.frmMain.FRAM3_Transfer_B_pasaje]21"},
        CasoFallo{"header", FALLA("Caratula", "INSERT"), "FRAM3_Transfer_B_pasaje]63\r\nINSERT INTO Caratula"},
        CasoFallo{"a line", FALLA("SUBITEMS", "INSERT"), "FRAM3_Transfer_B_pasaje]81"},
        CasoFallo{"a discharge", FALLA("Descargas", "INSERT"), "FRAM3_Transfer_B_pasaje]9"},
        CasoFallo{"catalogue update", FALLA("catarticulos", "UPDATE"), "[ProcesoVandrel.frmMain_FRAM3_Transfer_C_ActualCAT] linea y cod: 4UPDATE [CATALOGOS].dbo.catarticulos"},
        CasoFallo{"catalogue insert", FALLA("catarticulos", "INSERT"), "[ProcesoVandrel.frmMain_FRAM3_Transfer_C_ActualCAT] linea y cod: 4INSERT INTO [CATALOGOS].dbo.catarticulos"},
        CasoFallo{"summary", FALLA("DESPACHO_RESUMEN", "INSERT"), "-2146102393 - seccion [ProcesoVandrel.FRAM3_Transferir]"},
        CasoFallo{"stamp", FALLA("INTN", "UPDATE"), ") in procedure guardarEnINTNUsuarioyVersionTransferidoV2B of Formulario frmInterno"},
        CasoFallo{"certificates", FALLA("SUBITEMS", "UPDATE"), ") in procedure actualizarEnSubitemsItfiller of Formulario frmInterno"}),
    PorNombre{});

TEST_F(Transferencia, ArticlesStillToCleanseStopTheTransfer)
{
    internos(QStringLiteral("UPDATE ART SET PRCCRC = 'POS' WHERE INTNRO = 'OP1' AND ARTORD = 2"));
    const QStringList antes = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    EXPECT_EQ(mensajes(), QStringList{"Hay registros para depurar.\r\n\r\nHaga click en el boton \"DATOS SIN DEPURAR\""});
    // A NULL state must stop the transfer just as 'POS' does; a plain SQL comparison with 'OK'
    // would let it through, because comparing NULL gives neither true nor false.
    internos(QStringLiteral("UPDATE ART SET PRCCRC = NULL WHERE INTNRO = 'OP1' AND ARTORD = 2"));
    // A new snapshot, so the edit just made to ART cannot count as a change by the transfer.
    const QStringList antes2 = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes2);
}

TEST_F(Transferencia, UnitZeroOneWithoutQuantityIsRefusedWithAClearMessage)
{
    // In unit 01 the price is the total divided by this quantity, so 0 has no result. The transfer
    // must stop before it writes, naming the article and its line.
    internos(QStringLiteral("UPDATE ART SET PRCCAN = 0 WHERE INTNRO = 'OP1' AND ARTORD = 1"));
    const QStringList antes = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("El artículo A1 (línea 1) se declara en la unidad 01 con cantidad 0: "
                                                     "no se puede calcular su precio unitario.\r\n\r\n"
                                                     "Corrija la cantidad declarada antes de transferir.")});
}

TEST_F(Transferencia, AnEmptyCurrencyStopsTheTransfer)
{
    // The currency is present but empty, and the message names which amount lacks it.
    internos(QStringLiteral("UPDATE INTN SET INTMFB = '' WHERE INTNRO = 'OP1'"));
    const QStringList antes = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("El interno [ OP1 ] no tiene la moneda del FOB.\r\n\r\n"
                                                     "Corrija la moneda de la operación: no se transfiere.")});
}

TEST_F(Transferencia, ACancelledCurrencyDialogStopsTheTransfer)
{
    // Without currency relations the transfer has to ask for one through its dialog; the queued
    // Yes then answers the question about cancelling the process.
    internos(QStringLiteral("DELETE FROM RelacionDivisaVdl"));
    p.entorno.dialogos.respuestas = {Respuesta::Si}; // "desea cancelar el proceso?"
    const QStringList antes = fotoTransferencia(p);
    EXPECT_FALSE(transferir());
    EXPECT_EQ(fotoTransferencia(p), antes);
    EXPECT_TRUE(mensajes().last().startsWith(QStringLiteral("Proceso cancelado por usuario (en Divisa)\r\n\r\n")));
}

TEST_P(TransferenciaMotores, PressingAgainAfterATransferAsksAndReplaces)
{
    ASSERT_TRUE(transferir());
    // Forgets the messages of the first run, so that the list starts with those of the second.
    p.entorno.dialogos.mensajes.clear();
    p.entorno.dialogos.respuestas = {Respuesta::Si};
    ASSERT_TRUE(transferir());
    // The counts stay at those of one transfer: 2 lines, 2 discharges and 1 summary row. Adding
    // instead of replacing would double them.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM SUBITEMS"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Descargas"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DESPACHO_RESUMEN"), QStringList{"1"});
}

TEST_F(Transferencia, WithoutTheFlagThereIsNoReminder)
{
    internos(QStringLiteral("UPDATE INTNFLags SET FlagValue = '12'"));
    ASSERT_TRUE(transferir());
    // The whole list is compared, so the reminder's absence is part of the check.
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Se transfirio 2 articulos en el interno OP1")});
}

// The proposal branch.
class Propuesta : public Transferencia
{
protected:
    // Turns the proposal branch on with its setting and the file name, and gives the articles
    // vehicle numbers to match lines by. OTRA shares VIN1 with OP1 to show that matching stays
    // within the operation.
    void propuesta(const char *valor = "1")
    {
        internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('LANZAREXPOSENPROCESOQN21', '%1');"
                                "UPDATE INTN SET nombreArchivoV2BUtilizado = 'exp_Propuesta_7.xml' WHERE INTNRO = 'OP1';"
                                "UPDATE ART SET SUF_VIN = 'VIN1' WHERE INTNRO = 'OP1' AND ARTORD = 1;"
                                "UPDATE ART SET SUF_VIN = 'VIN2' WHERE INTNRO = 'OP1' AND ARTORD = 2;"
                                "UPDATE ART SET SUF_VIN = 'VIN1' WHERE INTNRO = 'OTRA'")
                     .arg(QString::fromLatin1(valor)));
    }
    // Lines as if already loaded, with one-letter fillers that reveal any overwritten column. In
    // OP1 the first line names VIN2 after another suffix, the second has no AM(...) and the third
    // names a number that no article has; OTRA's line names VIN1, which does exist.
    void cargada()
    {
        internos(QStringLiteral(
            "INSERT INTO Caratula (interno) VALUES ('OP1'), ('OTRA');"
            "INSERT INTO SUBITEMS (interno, idext, sufijos, otros, FACTURA_NRO, descripcion, CodArtAlternativo) VALUES "
            "('OP1', 1, 'AA(X)-AM(VIN2)-', 'o', 'f', 'd', 'c'),"
            "('OP1', 2, 'AA(X)-', 'o', 'f', 'd', 'c'),"
            "('OP1', 3, 'AM(NADA)-', 'o', 'f', 'd', 'c'),"
            "('OTRA', 1, 'AM(VIN1)-', 'o', 'f', 'd', 'c');"
            "UPDATE ART SET invoiceReferenceCode = 'INV-' || ARTORD"));
    }
    static constexpr const char *kCompletadas =
        "SELECT interno, idext, otros, FACTURA_NRO, descripcion, CodArtAlternativo FROM SUBITEMS ORDER BY interno, idext";
};

// These run on the embedded databases and through the SQLite ODBC driver.
using PropuestaMotores = PorMotor<Propuesta>;
INSTANTIATE_TEST_SUITE_P(Motores, PropuestaMotores, ambosMotores(), NombreMotor());

TEST_P(PropuestaMotores, ALoadedProposalOnlyHasItsLinesCompleted)
{
    propuesta();
    cargada();
    ASSERT_TRUE(transferir());
    // Only the first line is completed, from article 2, whose SUF_VIN is the VIN2 in its suffixes:
    // item 43, invoice INV-2, description Kit and code K2. OTRA's line keeps its fillers although
    // its number has a matching article.
    EXPECT_EQ(filas(kCompletadas), (QStringList{"OP1|1|43|INV-2|Kit|K2", "OP1|2|o|f|d|c", "OP1|3|o|f|d|c", "OTRA|1|o|f|d|c"}));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(
                              "Se agregó correctamene la información restante\r\n\r\nInterno: OP1\r\n\r\nFIN DEL PROCESO")});
    EXPECT_TRUE(filas("SELECT * FROM Descargas").isEmpty());
    // No progress text and no question about the existing header: the call ends before the
    // ordinary stages begin.
    EXPECT_TRUE(vista.mensajes.isEmpty());
}

TEST_F(Propuesta, AFailedCompletionIsReportedAndTheOthersStillRunWithoutTheSuccessMessage)
{
    propuesta();
    cargada();
    // UPDATE OF otros fires only for statements that set that column, so one of the completing
    // updates fails and the others can go through.
    p.entorno.conexion(QStringLiteral("INTERNOS"))->ejecutarLote(QStringLiteral(FALLA("SUBITEMS", "UPDATE OF otros")));
    // The call still returns true, so the result alone does not tell that a column was left
    // incomplete; the message does.
    EXPECT_TRUE(transferir());
    // otros keeps its filler 'o' while the other three columns are filled in, which shows that the
    // columns are written by separate statements and not undone together.
    EXPECT_EQ(filas(kCompletadas).value(0), "OP1|1|o|INV-2|Kit|K2");
    ASSERT_EQ(mensajes().size(), 1);
    // The database's words come inside the message, after what was being done and on which database.
    EXPECT_TRUE(mensajes()[0].startsWith(QStringLiteral("Error -2147217900 (No se pudo ejecutar la sentencia en la base de datos ")))
        << mensajes()[0].toStdString();
    EXPECT_TRUE(mensajes()[0].contains(QStringLiteral(": falla")));
    EXPECT_TRUE(mensajes()[0].contains(QStringLiteral("UPDATE SUBITEMS SET otros")));
    EXPECT_TRUE(mensajes()[0].endsWith(QStringLiteral(") in procedure actualizarEnSubitemsOtros of Formulario frmInterno")));
}

// Without cargada() there is no header for OP1, so there is nothing to complete: the operator is
// told, and the ordinary transfer then writes both lines.
TEST_P(PropuestaMotores, AProposalNotYetLoadedIsAnnouncedAndTransferred)
{
    propuesta();
    ASSERT_TRUE(transferir());
    EXPECT_EQ(mensajes().value(0), QStringLiteral("ERROR\r\nNo se encuentra el interno OP1 cargado en el Tessora\r\nDebe ser "
                                                  "cargado desde el ProcesoQN21. El proceso no está completo."));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM SUBITEMS"), QStringList{"2"});
}

TEST_F(Propuesta, TheBranchIsSkippedWhenTheSettingIsZeroOrTheFileNoProposal)
{
    propuesta("0");
    cargada();
    p.entorno.dialogos.respuestas = {Respuesta::Si};
    ASSERT_TRUE(transferir());
    // The lines are loaded and the file name is that of a proposal, but the setting is 0, so the
    // ordinary path meets the existing header and asks about it.
    EXPECT_EQ(mensajes().value(0), QStringLiteral("El interno [ OP1 ] ya existe.\r\n\r\nDesea reemplazarlo?"));
}

TEST_F(Propuesta, ASettingThatIsNoNumberEndsTheTransfer)
{
    // The setting is read as a number; 'x' raises error 13, which ends the transfer with one
    // message and no lines written, instead of being taken as 0.
    propuesta("x");
    EXPECT_FALSE(transferir());
    EXPECT_EQ(mensajes(), QStringList{"Type mismatch\r\n\r\n13 - seccion [ProcesoVandrel.FRAM3_Transferir]"});
    EXPECT_TRUE(filas("SELECT * FROM SUBITEMS").isEmpty());
}

} // namespace
