/*
 * Checks how version texts are ordered, which texts count as versions, and how a program's own
 * version is written out. The ordering rows run in both directions, and only the sign of the
 * result matters. A text that is not a version sorts below every valid one in the table, "0"
 * included.
 */
#include "common/versiones.h"

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

struct CasoVersion
{
    const char *a;
    const char *b;
    // Sign expected for `a` against `b`: -1 when `a` is older, 0 when equal, 1 when newer.
    int signo;
};

class CompararVersionesTest : public ::testing::TestWithParam<CasoVersion>
{
};

TEST_P(CompararVersionesTest, ComparaCampoACampoComoNumeros)
{
    const CasoVersion &c = GetParam();
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    const int r = CompararVersiones(a, b);
    // Reduces any integer to its sign: 7 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " vs " << c.b;
    // The comparison is a total order: the other way round gives the opposite sign.
    const int inversa = CompararVersiones(b, a);
    EXPECT_EQ((inversa > 0) - (inversa < 0), -c.signo) << c.b << " vs " << c.a;
}

// Missing fields count as zero, and leading zeros and outer blanks do not matter. The long pair
// differs in its last digit and does not fit in 64 bits, so converting fields to integers would
// not do. Two invalid texts, such as "" and "abc", are equal.
INSTANTIATE_TEST_SUITE_P(
    Casos, CompararVersionesTest,
    ::testing::Values(CasoVersion{"412", "412", 0}, CasoVersion{"411", "412", -1}, CasoVersion{"1000", "412", 1},
                      CasoVersion{"3.4.0.120", "3.4.0.120", 0}, CasoVersion{"3.10.0.0", "3.4.0.120", 1},
                      CasoVersion{"3.4.0.99", "3.4.0.120", -1}, CasoVersion{"3.4.0.1200", "3.4.0.120", 1},
                      CasoVersion{"3.4", "3.4.0.0", 0}, CasoVersion{"3.4.0.1", "3.4", 1},
                      CasoVersion{"2.32", "2.32", 0}, CasoVersion{"2.100", "2.32", 1}, CasoVersion{"2.4", "2.32", -1},
                      CasoVersion{"007", "7", 0}, CasoVersion{" 412 ", "412", 0},
                      CasoVersion{"99999999999999999999999", "99999999999999999999998", 1},
                      CasoVersion{"", "412", -1}, CasoVersion{"   ", "0", -1}, CasoVersion{"abc", "0", -1},
                      CasoVersion{"3..4", "0", -1}, CasoVersion{"3.4.", "3.4", -1}, CasoVersion{"-1", "0", -1},
                      CasoVersion{"3.4a", "3.4", -1}, CasoVersion{"", "abc", 0}),
                         [](const auto &i) { return nombreCaso(i.param.a) + "_frente_a_" + nombreCaso(i.param.b); });

TEST(CompararVersiones, Validez)
{
    EXPECT_TRUE(EsVersionValida(QStringLiteral("0")));
    EXPECT_TRUE(EsVersionValida(QStringLiteral("3.4.0.120")));
    EXPECT_FALSE(EsVersionValida(QString()));
    EXPECT_FALSE(EsVersionValida(QStringLiteral("1,08")));
    EXPECT_FALSE(EsVersionValida(QStringLiteral("+1")));
}

} // namespace

namespace {

// The second argument is the least number of digits for the third part: with 3, 5 becomes "005"
// and 24 becomes "024", but 1234 is not cut.
TEST(NumeroVersion, RevisionConOSinCeros)
{
    EXPECT_EQ(NumeroVersion(VersionPrograma{1, 0, 5}), QStringLiteral("1.0.5"));
    EXPECT_EQ(NumeroVersion(VersionPrograma{1, 0, 5}, 3), QStringLiteral("1.0.005"));
    EXPECT_EQ(NumeroVersion(VersionPrograma{2, 6, 24}, 3), QStringLiteral("2.6.024"));
    EXPECT_EQ(NumeroVersion(VersionPrograma{1, 0, 1234}, 3), QStringLiteral("1.0.1234"));
}

} // namespace
