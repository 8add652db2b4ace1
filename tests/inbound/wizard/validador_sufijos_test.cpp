/*
 * Puts a position and a suffix string before the validator and compares the number it gives: 0
 * when the suffixes answer just what the position asks, 1 when the position is not in the
 * nomenclator, 2 when the suffixes do not fit. Each case fills the NCM database with its own small
 * nomenclator and then makes a validator on that connection. The masks by which a general row
 * reaches a position are checked on their own, without a database.
 */
#include "inbound/wizard/validador_sufijos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/nombre_caso.h"

#include <gtest/gtest.h>

namespace {

// A nomenclator with three positions: 8703.23.10.100A asks for a typed text AA, a typed number ZA
// (from its four-digit mask) and the option group BC; 0101.21.00.000B asks for nothing;
// 8471.30.12.000C asks only for group BC (mask of two digits).
class NomencladorPrueba
{
public:
    NomencladorPrueba()
    {
        p.conectado();
        // A row of ncm holds the position in three pieces, 8703.23.10 + 100 + A. In sufidos, sim
        // has the fourteen-character form that mascaras() gives, with blanks for the digits left
        // open. BC01 and BC02 share their two letters and make up one group. The row for
        // 8703.23.10.999 belongs to none of the three positions, so its code XX must count as
        // foreign.
        p.entorno.ejecutar(
            QStringLiteral("NCM"),
            QStringLiteral(
                "INSERT INTO ncm ([001], [002], [003]) VALUES ('8703.23.10', '100', 'A');"
                "INSERT INTO ncm ([001], [002], [003]) VALUES ('0101.21.00', '000', 'B');"
                "INSERT INTO ncm ([001], [002], [003]) VALUES ('8471.30.12', '000', 'C');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.100', 'AA', 'MARCA');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.  .  .   ', 'ZA', 'AÑO');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.100', 'BC01', 'NUEVO');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.100', 'BC02', 'USADO');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('84  .  .  .   ', 'BC01', 'NUEVO');"
                "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.999', 'XX', 'OTRA')"));
    }
    EntornoVandrel p;
};

struct CasoValidacion
{
    const char *nombre;
    const char *posicion;
    const char *sufijos;
    int esperado;
};

class ValidarSufijos : public ::testing::TestWithParam<CasoValidacion>
{
};

TEST_P(ValidarSufijos, GivesTheNomenclatorsVerdict)
{
    NomencladorPrueba n;
    // n is declared first and so outlives the validator made on its connection.
    ValidadorSufijos v(*n.p.estado.cnNCM);
    const CasoValidacion &c = GetParam();
    // The table is read as UTF-8: as Latin-1 the ñ of one case would become two characters.
    EXPECT_EQ(v.ValidarSufijos(QString::fromUtf8(c.posicion), QString::fromUtf8(c.sufijos)), c.esperado)
        << c.posicion << " " << c.sufijos;
}

// An entry is a typed value in brackets, AA(ZETA 1), or an option with its two digits, BC01, and a
// dash parts the entries. BC00 answers group BC without choosing, though no such row exists. The
// position is judged first: 8703.23.10.100Z with no suffixes gives 1, while 8703.23.10.100A with
// none gives 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidarSufijos,
    ::testing::Values(
        CasoValidacion{"all groups in builder form", "8703.23.10.100A", "AA(ZETA 1)-ZA(002015)-BC01-", 0},
        CasoValidacion{"any order, no final dash", "8703.23.10.100A", "BC02-ZA(002015)-AA(ZETA 1)", 0},
        CasoValidacion{"no option chosen", "8703.23.10.100A", "AA(ZETA)-ZA(002015)-BC00-", 0},
        CasoValidacion{"comma in the position", "8703,23,10.100A", "AA(ZETA)-ZA(002015)-BC00-", 0},
        CasoValidacion{"lower-case value letters", "8703.23.10.100A", "AA(Zeta ñ/&,.)-ZA(002015)-BC01-", 0},
        CasoValidacion{"unknown position", "8703.23.10.300A", "AA(ZETA 1)-ZA(002015)-BC01-", 1},
        CasoValidacion{"wrong check letter", "8703.23.10.100Z", "", 1},
        CasoValidacion{"empty position", "", "", 1},
        CasoValidacion{"missing group", "8703.23.10.100A", "AA(ZETA 1)-BC01-", 2},
        CasoValidacion{"group twice", "8703.23.10.100A", "AA(ZETA 1)-ZA(002015)-BC01-BC02-", 2},
        CasoValidacion{"foreign code", "8703.23.10.100A", "AA(ZETA 1)-ZA(002015)-BC01-XX(1)-", 2},
        CasoValidacion{"number not six digits", "8703.23.10.100A", "AA(ZETA 1)-ZA(2015)-BC01-", 2},
        CasoValidacion{"number with a letter", "8703.23.10.100A", "AA(ZETA 1)-ZA(00201A)-BC01-", 2},
        CasoValidacion{"text value only blanks", "8703.23.10.100A", "AA(   )-ZA(002015)-BC01-", 2},
        CasoValidacion{"text value too long", "8703.23.10.100A", "AA(ABCDEFGHIJKLMNOPQRSTU)-ZA(002015)-BC01-", 2},
        CasoValidacion{"text value bad character", "8703.23.10.100A", "AA(ZETA*1)-ZA(002015)-BC01-", 2},
        CasoValidacion{"unlisted option", "8703.23.10.100A", "AA(ZETA 1)-ZA(002015)-BC07-", 2},
        CasoValidacion{"option given as typed", "8703.23.10.100A", "AA(ZETA 1)-ZA(002015)-BC(01)-", 2},
        CasoValidacion{"typed given as option", "8703.23.10.100A", "AA01-ZA(002015)-BC01-", 2},
        CasoValidacion{"empty string where groups asked", "8703.23.10.100A", "", 2},
        CasoValidacion{"SIN SUFIJOS where groups asked", "8703.23.10.100A", "SIN SUFIJOS", 2},
        CasoValidacion{"no definitions and SIN SUFIJOS", "0101.21.00.000B", "SIN SUFIJOS", 0},
        CasoValidacion{"no definitions and empty", "0101.21.00.000B", "", 0},
        CasoValidacion{"no definitions and a dash", "0101.21.00.000B", "-", 0},
        CasoValidacion{"no definitions but entries", "0101.21.00.000B", "AA(ZETA)-", 2},
        CasoValidacion{"group from the two-digit mask", "8471.30.12.000C", "BC01-", 0},
        CasoValidacion{"option of another position's list", "8471.30.12.000C", "BC02-", 2}),
    PorNombre{});

TEST(ValidadorSufijos, MasksPadTheirPrefixToFourteenCharacters)
{
    // The masks stop at two, four and six digits, then comes the full number without its check
    // letter.
    const QStringList m = ValidadorSufijos::mascaras(QStringLiteral("8703.23.10.100A"));
    EXPECT_EQ(m, (QStringList{QStringLiteral("87  .  .  .   "), QStringLiteral("8703.  .  .   "),
                              QStringLiteral("8703.23.  .   "), QStringLiteral("8703.23.10.100")}));
    // A blank too few is hard to see in the literals above; the length shows it, 4+1+2+1+2+1+3 =
    // 14.
    for (const QString &s : m)
        EXPECT_EQ(s.size(), 14);
}

} // namespace
