/*
 * Checks how an operation's name is settled when it may already exist, how an operation is deleted
 * and how its kind is worded, all against a scratch office database. A case stores operations,
 * optionally sets the overwrite property, scripts the operator's answer, makes the call and then
 * looks at the rows left, the texts shown and the programs the desktop was asked to start.
 * Settings and answers have to be in place before the call, because the question is asked inside
 * it. Desktop requests go to a recorder, so a restart shows up as list entries the case can
 * inspect.
 */
#include "inbound/intake/nombre_interno.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include "common/escritorio.h"
#include "tests/support/nombre_caso.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

class NombreInterno : public ::testing::Test
{
protected:
    void SetUp() override { p.conectado(); }

    // Inserts a row and does not update one, so a case calls it at most once. The value is pasted
    // into the SQL text and must not contain a single quote.
    void ajuste(const char *valor)
    {
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES "
                                          "('QuiereSobreEscribirInternoEnVDL', '%1')")
                               .arg(QString::fromLatin1(valor)));
    }
    // An operation with one row in each of its eight tables.
    void operacion(const QString &nro, const char *tipo = "IP")
    {
        // One arg call fills both placeholders, so %1 can repeat through the eight statements.
        // filas has to count these same eight tables, or its totals of 8 and 0 lose their meaning.
        p.entorno.ejecutar(
            QStringLiteral("INTERNOS"),
            QStringLiteral("INSERT INTO INTN (INTNRO, INTTYPE) VALUES ('%1', '%2');"
                           "INSERT INTO ART (INTNRO, ARTORD) VALUES ('%1', 1);"
                           "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID) VALUES ('%1', 0);"
                           "INSERT INTO DESCARGAS_ART (Interno, desord) VALUES ('%1', 1);"
                           "INSERT INTO Descargas (Interno, idreg) VALUES ('%1', 1);"
                           "INSERT INTO INTNFLags (INTNRO, FlagName) VALUES ('%1', 'F');"
                           "INSERT INTO flexsV2B (interno, nombre) VALUES ('%1', 'N');"
                           "INSERT INTO FACTURAS (interno, ORDEN) VALUES ('%1', 1)")
                .arg(nro, QString::fromLatin1(tipo)));
    }
    // Gives 8 for an operation as operacion stores it and 0 for one fully deleted; a number in
    // between means that some tables were missed.
    int filas(const QString &nro)
    {
        // Each entry below is a table with its key column, which is not spelled alike everywhere:
        // "ART WHERE INTNRO" becomes SELECT COUNT(*) FROM ART WHERE INTNRO = ? with nro bound.
        int total = 0;
        for (const char *t : {"ART WHERE INTNRO", "RequestEntityVdl WHERE IntNro", "DESCARGAS_ART WHERE Interno",
                              "Descargas WHERE Interno", "INTNFLags WHERE INTNRO", "flexsV2B WHERE interno",
                              "FACTURAS WHERE interno", "INTN WHERE INTNRO"})
            total += p.valor(QStringLiteral("SELECT COUNT(*) FROM %1 = ?").arg(QString::fromLatin1(t)), {nro}).toInt();
        return total;
    }
    // Holds notices as well as questions, so a failed restart adds a second text after the refused
    // question.
    QStringList preguntas() const { return p.entorno.dialogos.textos(); }

    EntornoVandrel p;
    EscritorioGrabado escritorio;
    // Takes a reference to escritorio and so must stay declared after it: members are built in
    // this order and destroyed in reverse.
    EscritorioInstalado instalado{escritorio};
};

TEST_F(NombreInterno, AFreeNameComesBackWithoutAQuestion)
{
    EXPECT_EQ(GETInternoTessora(p.estado, QStringLiteral("ABC")), "ABC");
    EXPECT_TRUE(preguntas().isEmpty());
}

TEST_F(NombreInterno, ReplacingAnExistingOperationDeletesAllItsRows)
{
    ajuste("1");
    operacion(QStringLiteral("ABC"));
    // A second operation shows that the deletion is limited to the replaced name; its eight rows
    // must survive.
    operacion(QStringLiteral("OTRO"));
    EXPECT_EQ(GETInternoTessora(p.estado, QStringLiteral("ABC")), "ABC");
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("El interno YA EXISTE en la base de datos!\r\n ¿Desea sobreescribirlo?")});
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].titulo, "Proceso Vandrel V2B - Pregunta");
    EXPECT_EQ(filas(QStringLiteral("ABC")), 0);
    EXPECT_EQ(filas(QStringLiteral("OTRO")), 8);
    EXPECT_EQ(p.estado.iQuiereSobreEscribirInterno, 1);
}

// The operator's "No" to either question starts the running program again, with its own arguments,
// and ends this one; when it cannot be started the operator is told first.
struct CasoReinicio
{
    const char *nombre;
    const char *ajuste;   // QuiereSobreEscribirInternoEnVDL: "1" asks to replace, "0" offers ABC@01
    bool arranca;         // whether the desktop starts the program
};

class Reinicio : public NombreInterno, public ::testing::WithParamInterface<CasoReinicio>
{
};

TEST_P(Reinicio, RefusingRestartsTheRunningProgramAndAbandonsTheRecord)
{
    ajuste(GetParam().ajuste);
    operacion(QStringLiteral("ABC"));
    escritorio.exito = GetParam().arranca;
    p.entorno.dialogos.respuestas = {Respuesta::No};
    try {
        GETInternoTessora(p.estado, QStringLiteral("ABC"));
        FAIL() << "no error";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), kErrorRegistroAbandonado);
    }
    ASSERT_EQ(escritorio.programas.size(), 1);
    EXPECT_EQ(escritorio.programas[0].programa, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(escritorio.programas[0].argumentos, QCoreApplication::arguments().mid(1));
    // The exit code is 0 whether or not the new program could be started.
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
    EXPECT_EQ(escritorio.programas[0].ventana, VentanaPrograma::Normal);
    EXPECT_EQ(filas(QStringLiteral("ABC")), 8);
    if (GetParam().arranca) {
        EXPECT_EQ(preguntas().size(), 1);
    } else {
        ASSERT_EQ(preguntas().size(), 2);
        EXPECT_TRUE(preguntas()[1].startsWith(QStringLiteral("No se pudo iniciar el programa de nuevo:")));
        EXPECT_TRUE(preguntas()[1].contains(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
    }
}

INSTANTIATE_TEST_SUITE_P(NombreInterno, Reinicio,
                         ::testing::Values(CasoReinicio{"Replacement", "1", true},
                                           CasoReinicio{"ReplacementNotStarted", "1", false},
                                           CasoReinicio{"NumberedName", "0", true},
                                           CasoReinicio{"NumberedNameNotStarted", "0", false}),
                         PorNombre{});

TEST_F(NombreInterno, WithoutReplacementTheFirstFreeNumberedNameIsOffered)
{
    ajuste("0");
    operacion(QStringLiteral("ABC"));
    // With ABC and ABC@01 both taken, the search has to go on to ABC@02.
    operacion(QStringLiteral("ABC@01"));
    EXPECT_EQ(GETInternoTessora(p.estado, QStringLiteral("ABC")), "ABC@02");
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral(
                               "El interno YA EXISTE en la base de datos!\r\n ¿Desea crear otro con nombre: ABC@02 ?")});
    EXPECT_EQ(filas(QStringLiteral("ABC")), 8);
}

// Nothing is stored here, so the at sign alone brings up the question; the equally free ABC passes
// silently.
TEST_F(NombreInterno, AFreeNameWithAnAtSignIsStillOffered)
{
    EXPECT_EQ(GETInternoTessora(p.estado, QStringLiteral("X@05")), "X@05");
    EXPECT_EQ(preguntas().size(), 1);
}

TEST_F(NombreInterno, EveryNumberedNameTakenIsRefused)
{
    operacion(QStringLiteral("ABC"));
    // Width 2 filled with zeros gives ABC@01 up to ABC@20.
    for (int i = 1; i <= 20; ++i)
        operacion(QStringLiteral("ABC@%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_THROW(
        {
            try {
                GETInternoTessora(p.estado, QStringLiteral("ABC"));
            } catch (const ErrorSistema &e) {
                // The number is checked here and the error thrown on, since EXPECT_THROW needs it
                // to leave the block.
                EXPECT_EQ(e.numero(), kErrorRegistroAbandonado);
                throw;
            }
        },
        ErrorSistema);
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(preguntas()[0].contains(QStringLiteral("ABC@20")));
    EXPECT_TRUE(escritorio.programas.isEmpty());
}

TEST_F(NombreInterno, AFailedDeletionLeavesTheOperationWhole)
{
    operacion(QStringLiteral("ABC"));
    // Without this table one of the deletions must fail. The case then queries ART and flexsV2B
    // directly, because filas would itself read the dropped table.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE FACTURAS"));
    EXPECT_THROW(eliminarInterno(p.estado, QStringLiteral("ABC")), ErrorSistema);
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM ART WHERE INTNRO = 'ABC'")), "1");
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM flexsV2B WHERE interno = 'ABC'")), "1");
}

struct CasoTipo
{
    const char *nombre;
    const char *tipo;
    // The word the caller asks for. Left empty, the stored type decides: IP gives Impo, while IP
    // with IDA4 requested gives IDA4.
    const char *pedido;
    const char *esperado;
};

class TipoOperacion : public NombreInterno, public ::testing::WithParamInterface<CasoTipo>
{
};

TEST_P(TipoOperacion, GivesTheKindWord)
{
    operacion(QStringLiteral("OP"), GetParam().tipo);
    EXPECT_EQ(GetTipoOperacion(p.estado, QStringLiteral("OP"), QString::fromLatin1(GetParam().pedido)),
              QString::fromLatin1(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(NombreInterno, TipoOperacion,
                         ::testing::Values(CasoTipo{"Licence", "D", "", "DJAI"}, CasoTipo{"Import", "IP", "", "Impo"},
                                           CasoTipo{"ExportShort", "EP", "CORTO", "Expo"},
                                           CasoTipo{"Vehicle", "TL", "", ""},
                                           CasoTipo{"RequestWins", "IP", "IDA4", "IDA4"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
