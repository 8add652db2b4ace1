/*
 * Checks the flags kept for an operation in INTNFLags and the summary rows written to
 * DESPACHO_RESUMEN, both through the INTERNOS connection. Flags are written and read back by
 * operation and name. Summary rows are numbered within an operation, and a reset before writing
 * starts that numbering again. The results are checked partly through the functions themselves and
 * partly by querying the tables with valor(). The last test removes the connection to see how each
 * failure reaches the caller.
 */
#include "entorno_vandrel.h"
#include "inbound/core/marcas_interno.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// The connections are set directly by conectado(), so these tests do not depend on the start-up's
// own connecting.
class MarcasInterno : public ::testing::Test
{
protected:
    void SetUp() override { p.conectado(); }
    EntornoVandrel p;
};

TEST_F(MarcasInterno, UnaMarcaSeGrabaYSeLee)
{
    // A flag that was not written reads as an empty text, not as an error. A null QString and an
    // empty one compare equal, so either would pass.
    EXPECT_EQ(LeerFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("InvoiceDistributionChannel")), QString());
    EXPECT_TRUE(GrabarFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("InvoiceDistributionChannel"), QStringLiteral("38")));
    // The wizard asks with another case: the database compares flag names without regard to it.
    EXPECT_EQ(LeerFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("InvoicedistributionChannel")), QStringLiteral("38"));
    // The flag belongs to one operation: writing it for A1 leaves A2 without it.
    EXPECT_EQ(LeerFlagInterno(p.estado, QStringLiteral("A2"), QStringLiteral("InvoiceDistributionChannel")), QString());
}

// Two invoices with channel 38 write the same flag twice; reading it still gives "38".
TEST_F(MarcasInterno, LasMarcasRepetidasSeToleran)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(GrabarFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("InvoiceDistributionChannel"), QStringLiteral("38")));
    // Writing adds a row without replacing the earlier one, so two calls leave two rows.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT count(*) FROM INTNFLags WHERE INTNRO = 'A1'")), QStringLiteral("2"));
    EXPECT_EQ(LeerFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("InvoiceDistributionChannel")), QStringLiteral("38"));
}

TEST_F(MarcasInterno, LasAdvertenciasNuncaSeDetienen)
{
    EXPECT_FALSE(DetenerAdvertencias());
}

// The origin is always this program's; ids number the operation's rows; the value keeps a point as
// its decimal mark whatever the machine's locale.
TEST_F(MarcasInterno, ResumenDelDespachoNumeraLasFilasYEscribeElValorConPunto)
{
    // A null locale only asks for the current one. The result is copied into a string because a
    // later setlocale call may overwrite the text it points to.
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "es_AR.UTF-8");
    // Qt formats numbers by its own default locale, apart from the C library's, so both are
    // switched to one that writes 12,5 for 12.5.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));

    QString origen;
    // The origin is passed by reference and filled in by the call: it goes in empty and comes back
    // with this program's name.
    Registrar_Despacho(p.estado, origen, QStringLiteral("A1"), QStringLiteral("CANTIDAD_DESCARGAR_TOTAL"), 12.5);
    EXPECT_EQ(origen, QStringLiteral("PROCESOVANDREL"));
    // An origin that already has a text is overridden as well; the row written with it is expected
    // under PROCESOVANDREL below.
    QString otro = QStringLiteral("OTRO");
    Registrar_Despacho(p.estado, otro, QStringLiteral("A1"), QStringLiteral("CANTIDAD_DESCARGAR_TOTAL"), 3);
    // A different operation starts its own numbering, so this row gets id 1 although A1 already
    // has two.
    Registrar_Despacho(p.estado, otro, QStringLiteral("B2"), QStringLiteral("CANTIDAD_DESCARGAR_TOTAL"), 1);

    // The locales are put back before the checks, so a failed one cannot leave the Argentine
    // settings to the tests that follow.
    std::setlocale(LC_ALL, anterior.c_str());
    QLocale::setDefault(QLocale::c());

    // The inner query sorts by id so that the rows are joined in a fixed order. The values must
    // read 12.5, with a point, and 3, without decimals.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT group_concat(id || ':' || ORIGEN || ':' || CAST(Valor AS TEXT), ',') FROM "
                                     "(SELECT * FROM DESPACHO_RESUMEN WHERE INTERNO = 'A1' ORDER BY id)")),
              QStringLiteral("1:PROCESOVANDREL:12.5,2:PROCESOVANDREL:3"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT id FROM DESPACHO_RESUMEN WHERE INTERNO = 'B2'")), QStringLiteral("1"));

    // The transfer's order, reset then write, leaves one row numbered 1.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO DESPACHO_RESUMEN (ORIGEN, id, INTERNO, CAMPO, Valor) "
                                                                  "VALUES ('OTROPROGRAMA', 7, 'A1', 'X', 1)"));
    QString vacio;
    // The reset removes this program's rows of the operation and leaves those of other origins,
    // here the row with id 7.
    Registrar_Despacho_Reset(p.estado, vacio, QStringLiteral("A1"));
    EXPECT_EQ(vacio, QStringLiteral("PROCESOVANDREL"));
    Registrar_Despacho(p.estado, vacio, QStringLiteral("A1"), QStringLiteral("CANTIDAD_DESCARGAR_TOTAL"), 4);
    // The new row is numbered 1 and not 8: the ids of another origin's rows do not count.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT group_concat(ORIGEN || ':' || id, ',') FROM DESPACHO_RESUMEN WHERE INTERNO = 'A1'")),
              QStringLiteral("OTROPROGRAMA:7,PROCESOVANDREL:1"));
}

TEST_F(MarcasInterno, ElResumenPasaSusFallosConSuEtiqueta)
{
    // With the connection unset, each function below fails at its first use of the database.
    p.estado.cnINTERNOS.reset();
    QString origen;
    // Each expected label stands beside the call that must produce it. The lambdas capture by
    // reference, so they may only run while this test's variables exist.
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"[ ProcesoVandrel.Mod_Main.Registrar_Despacho Linea 0 ]",
         [&] { Registrar_Despacho(p.estado, origen, QStringLiteral("A1"), QStringLiteral("C"), 1); }},
        {"[ ProcesoVandrel.Mod_Main.Registrar_Despacho_Reset Linea 0 ]",
         [&] { Registrar_Despacho_Reset(p.estado, origen, QStringLiteral("A1")); }},
    };
    for (const auto &[etiqueta, llamar] : casos) {
        try {
            llamar();
            // ADD_FAILURE records the failure and goes on, so the second case still runs; FAIL
            // would leave the test.
            ADD_FAILURE() << etiqueta;
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), kErrorResumenDespacho);
            EXPECT_EQ(e.origen(), QString::fromLatin1(etiqueta));
            EXPECT_TRUE(e.descripcion().contains(QStringLiteral("cnINTERNOS")));
        }
    }
    // Writing a flag passes its failure on as well instead of returning false.
    EXPECT_THROW(GrabarFlagInterno(p.estado, QStringLiteral("A1"), QStringLiteral("F"), QStringLiteral("V")), ErrorSistema);
}

} // namespace
