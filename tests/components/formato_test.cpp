/*
 * Checks how Formato turns numbers, dates and variants into text and reads them back, mostly
 * through tables of inputs and expected results. The fixture switches the C library's locale and
 * Qt's default before each parameterised test and puts the C library's back afterwards. The
 * expected texts are the same for both settings, so the decimal comma and the day-first dates have
 * to come from Formato itself. The last test needs no locale: it compares the two number readers
 * with regular expressions over every short text of a small alphabet.
 */
#include "components/formato.h"
#include "tests/support/impresion_qt.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The machine's locale must not change a single character: every test runs under the C locale and
// under the Argentine one (decimal comma), set both in the C library (when the machine has it) and
// as Qt's default.
struct Regional
{
    const char *nombre;
    QLocale qt;
    // Names to try in order, since the spelling of a locale varies between machines; null entries
    // are padding and are skipped.
    const char *c[3];
};

const Regional kRegionales[] = {
    {"C", QLocale::c(), {"C", nullptr, nullptr}},
    {"es_AR", QLocale(QLocale::Spanish, QLocale::Argentina), {"es_AR.UTF-8", "es_AR.utf8", "es_AR"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Regional; parameters are then shown by name instead of as raw bytes.
void PrintTo(const Regional &r, std::ostream *os)
{
    *os << r.nombre;
}

class FormatoTest : public ::testing::TestWithParam<Regional>
{
protected:
    void SetUp() override
    {
        // A null name only queries. The returned pointer belongs to the C library and a later
        // setlocale may overwrite it, hence the copy into a string.
        m_anterior = std::setlocale(LC_ALL, nullptr);
        // setlocale returns null and changes nothing when it rejects a name. If the machine has
        // none of them, the test still runs, with only Qt's default switched.
        for (const char *nombre : GetParam().c)
            if (nombre && std::setlocale(LC_ALL, nombre))
                break;
        QLocale::setDefault(GetParam().qt);
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_anterior.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_anterior;
};

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Regionales, FormatoTest, ::testing::ValuesIn(kRegionales),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_P(FormatoTest, NumeroConPatronRedondeaLaMitadAlejandoseDelCero)
{
    struct Caso
    {
        double valor;
        const char *patron;
        const char *esperado;
    };
    // Zeros in a pattern are a minimum, not a limit: 7 with "0000" gives 0007, but 12345 stays
    // whole and 99.5 with "00" carries to 100. A # decimal appears only when needed, so "0.0#"
    // gives 1,5 for 1.5 and 1,46 for 1.456. A negative that rounds to zero loses its sign, as
    // -0.001 does.
    const Caso casos[] = {
        // The half is judged on the value as the workstation shows it (15 significant digits),
        // not on its binary approximation, which lies just below for these three.
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {0.045, "0.00", "0,05"},
        {-2.675, "0.00", "-2,68"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.4999, "0", "2"},
        {9.995, "0.00", "10,00"},
        {1234.5, "0.00", "1234,50"},
        {0, "0.00", "0,00"},
        {-0.001, "0.00", "0,00"},
        {0.25, "0.0000000", "0,2500000"},
        {1.0 / 3, "0.0000000", "0,3333333"},
        {0.00000005, "0.0000000", "0,0000001"},
        {123456789.125, "0.00", "123456789,13"},
        {7, "0000", "0007"},
        {-7, "0000", "-0007"},
        {12345, "0000", "12345"},
        {99.5, "00", "100"},
        {5.25, "00.000000", "05,250000"},
        {0, "00.000000", "00,000000"},
        {0.0005, "0.000", "0,001"},
        {12.3456, "0000.000", "0012,346"},
        {0, "0.00000000", "0,00000000"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {0.5, "#,##0.00", "0,50"},
        {999.999, "#,##0.00", "1.000,00"},
        {1.456, "0.0#", "1,46"},
        {1.5, "0.0#", "1,5"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Formato::numero(c.valor, QString::fromLatin1(c.patron)), QString::fromUtf8(c.esperado))
            << c.valor << " con " << c.patron;
}

TEST_P(FormatoTest, TextoDeUnNumeroComoLoEscribeLaEstacion)
{
    struct Caso
    {
        double valor;
        const char *esperado;
    };
    // Fifteen significant digits are kept: 0.1 + 0.2, stored slightly above 0.3, gives 0,3, and
    // the sixteen digits of 1234567890123456 are rounded into exponent form. That form is expected
    // from 1e15 upwards and at 0.00001, while 0.0001 is still written plainly.
    const Caso casos[] = {
        {1.5, "1,5"},
        {-1.5, "-1,5"},
        {3, "3"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1234567.5, "1234567,5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1,23456789012346E+15"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1,5E-07"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Formato::texto(c.valor), QString::fromLatin1(c.esperado)) << c.valor;
}

TEST_P(FormatoTest, LeeNumerosConComaOPunto)
{
    struct Caso
    {
        const char *texto;
        bool ok;
        double valor;
    };
    // Comma and point are both decimal separators here, and only one may appear, so "1.234,5" is
    // refused. "1E400" has a valid form but does not fit in a double. Refused texts return 0 with
    // ok false.
    const Caso casos[] = {
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {" 12,5 ", true, 12.5},
        {"-3", true, -3},
        {"+3", true, 3},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"1,5E3", true, 1500},
        {"1.234,5", false, 0},
        {"1,2,3", false, 0},
        {"", false, 0},
        {",", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"1E400", false, 0},
    };
    for (const Caso &c : casos) {
        // Starts as the opposite of the expected result, so a call that never sets it fails the
        // check below.
        bool ok = !c.ok;
        EXPECT_EQ(Formato::leerNumero(QString::fromLatin1(c.texto), &ok), c.valor) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
}

TEST_P(FormatoTest, PruebaNumericaAdmiteSeparadorDeMiles)
{
    struct Caso
    {
        const char *texto;
        bool numerico;
    };
    // This test is looser than leerNumero: "1.234,5" passes here and is refused there, so a true
    // answer does not promise that the text can be read. Points may only come before the comma,
    // which rules out "1,2.3".
    const Caso casos[] = {
        {"12.5", true}, {"12,5", true}, {"1.234,5", true}, {" 3 ", true}, {"-,5", true}, {"1E5", true},
        {"1,2.3", false}, {"1,2,3", false}, {"", false}, {".", false}, {"abc", false}, {"12a", false},
        {"28/05/2015", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Formato::esNumerico(QString::fromLatin1(c.texto)), c.numerico) << c.texto;
}

TEST_P(FormatoTest, FechasConPatron)
{
    // Month 5 and minute 3 differ, so confusing them shows; the single-digit parts of the second
    // moment show the zero padding.
    const QDateTime tarde(QDate(2015, 5, 28), QTime(14, 3, 9));
    const QDateTime madrugada(QDate(2015, 1, 5), QTime(4, 5, 6));
    struct Caso
    {
        const QDateTime *momento;
        const char *patron;
        const char *esperado;
    };
    // Letter case does not tell month from minute; the neighbours do. In "yyyymmddHHMMSS" the mm
    // after the year gives 05 and the MM after the hour gives 03, while in "mm:ss" the seconds
    // that follow make it the minute.
    const Caso casos[] = {
        {&tarde, "yyyy-MM-ddThh:mm:ss", "2015-05-28T14:03:09"},
        {&tarde, "yyyy-MM-ddT", "2015-05-28T"},
        {&tarde, "YYYY/MM/DD HH:MM:SS", "2015/05/28 14:03:09"},
        {&tarde, "yyyyMMddhhmmss", "20150528140309"},
        {&tarde, "yyyymmddHHMMSS", "20150528140309"},
        {&tarde, "yyyyMMdd", "20150528"},
        {&tarde, "yyyy-mm-dd", "2015-05-28"},
        {&tarde, "mm:ss", "03:09"},
        {&madrugada, "yyyy-MM-ddThh:mm:ss", "2015-01-05T04:05:06"},
        {&madrugada, "d/m/yy h:n:s", "5/1/15 4:5:6"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Formato::fecha(*c.momento, QString::fromLatin1(c.patron)), QString::fromLatin1(c.esperado)) << c.patron;

    // A date without a time counts as midnight.
    EXPECT_EQ(Formato::fecha(QDate(2015, 5, 28), QStringLiteral("yyyy-MM-ddThh:mm:ss")), QStringLiteral("2015-05-28T00:00:00"));
    EXPECT_EQ(Formato::fecha(QDateTime(), QStringLiteral("yyyy-MM-dd")), QString());
    EXPECT_EQ(Formato::fechaCorta(QDate(2015, 5, 8)), QStringLiteral("08/05/2015"));
    EXPECT_EQ(Formato::hora(QTime(4, 5, 6)), QStringLiteral("04:05:06"));
    EXPECT_EQ(Formato::fechaGeneral(tarde), QStringLiteral("28/05/2015 14:03:09"));
    // Midnight is left out of the general form, so its text cannot tell a bare date from a moment
    // at exactly 00:00:00.
    EXPECT_EQ(Formato::fechaGeneral(QDateTime(QDate(2015, 5, 28), QTime(0, 0))), QStringLiteral("28/05/2015"));
}

TEST_P(FormatoTest, TextoDeUnValor)
{
    struct Caso
    {
        QVariant valor;
        const char *esperado;
    };
    // Typed nulls give empty text, not 0. Strings pass unchanged, so "12.50" keeps its point, and
    // the nineteen-digit integer must keep every digit, which a path through double would lose.
    const Caso casos[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<double>()), ""},
        {QVariant(QMetaType::fromType<QString>()), ""},
        {QVariant(1.5), "1,5"},
        {QVariant(3), "3"},
        {QVariant(qlonglong(1234567890123456789)), "1234567890123456789"},
        {QVariant(true), "1"},
        {QVariant(QStringLiteral("12.50")), "12.50"},
        {QVariant(QString()), ""},
        {QVariant(QDate(2015, 5, 28)), "28/05/2015"},
        {QVariant(QDateTime(QDate(2015, 5, 28), QTime(14, 30))), "28/05/2015 14:30:00"},
        {QVariant(QDateTime(QDate(2015, 5, 28), QTime(0, 0))), "28/05/2015"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Formato::texto(c.valor), QString::fromLatin1(c.esperado)) << c.esperado;
}

TEST_P(FormatoTest, LeeFechasDiaMesAnioYLasDeLaBase)
{
    struct Caso
    {
        const char *texto;
        QDateTime esperado;   // invalid: not a date
    };
    // Day and month are never swapped to rescue a text: "05/28/2015" is refused, and 31/02 does
    // not roll over into March. Two-digit years fall in either century, 15 giving 2015 and 30
    // giving 1930. Fractions of a second are dropped.
    const Caso casos[] = {
        {"28/05/2015", QDateTime(QDate(2015, 5, 28), QTime(0, 0))},
        {"28/05/2015 14:03:09", QDateTime(QDate(2015, 5, 28), QTime(14, 3, 9))},
        {"28/05/2015 14:03", QDateTime(QDate(2015, 5, 28), QTime(14, 3))},
        {"28-5-15", QDateTime(QDate(2015, 5, 28), QTime(0, 0))},
        {"1/1/30", QDateTime(QDate(1930, 1, 1), QTime(0, 0))},
        {"2015-05-28", QDateTime(QDate(2015, 5, 28), QTime(0, 0))},
        {"2015-05-28 14:03:09", QDateTime(QDate(2015, 5, 28), QTime(14, 3, 9))},
        {"2015-05-28T14:03:09.123", QDateTime(QDate(2015, 5, 28), QTime(14, 3, 9))},
        {"05/28/2015", QDateTime()},
        {"31/02/2015", QDateTime()},
        {"28/05/2015 25:00", QDateTime()},
        {"", QDateTime()},
        {"hoy", QDateTime()},
    };
    for (const Caso &c : casos) {
        // Set to the opposite of the expected outcome, so leerFecha has to write it.
        bool ok = !c.esperado.isValid();
        EXPECT_EQ(Formato::leerFecha(QString::fromLatin1(c.texto), &ok), c.esperado) << c.texto;
        EXPECT_EQ(ok, c.esperado.isValid()) << c.texto;
    }
}

} // namespace

namespace {

// The number forms are read by hand for ASCII texts; they must accept exactly what their regular
// expressions accept. Every text of up to five characters over the characters that matter is tried
// (digits 0 and 1 only, so that no exponent goes beyond what a double holds).
TEST(FormatoFormas, LasFormasDeNumeroAceptanLoMismoQueSusExpresiones)
{
    const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+[.,]?\d*|[.,]\d+)([eE][+-]?\d+)?$)"));
    // The lookahead demands a digit at the start or right after one separator, so ",5" passes and
    // "." fails; after it, points may fall anywhere before the comma.
    const QRegularExpression numerico(QStringLiteral(R"(^[+-]?(?=[.,]?\d)[\d.]*(,\d*)?([eE][+-]?\d+)?$)"));
    // The x stands for any foreign character and the space exercises trimming.
    const QString letras = QStringLiteral("01.,+-eEx ");
    QStringList textos = {QString()};
    QStringList nivel = {QString()};
    // Each round appends all ten characters to every text of the previous length, giving 111111
    // texts with the empty one. The largest exponent reachable is 111, as in "1e111".
    for (int largo = 1; largo <= 5; ++largo) {
        QStringList siguiente;
        for (const QString &t : nivel) {
            for (const QChar c : letras)
                siguiente << t + c;
        }
        textos << siguiente;
        nivel = siguiente;
    }
    int distintos = 0;
    for (const QString &t : textos) {
        bool ok = false;
        Formato::leerNumero(t, &ok);
        // The expressions admit no spaces, so they get the trimmed text while the readers get the
        // original and must ignore outer blanks themselves.
        if (ok != numero.match(t.trimmed()).hasMatch() || Formato::esNumerico(t) != numerico.match(t.trimmed()).hasMatch()) {
            // Every mismatch is counted but only the first five are printed, so a broken reader
            // does not flood the output.
            if (++distintos <= 5)
                ADD_FAILURE() << "'" << t.toStdString() << "'";
        }
    }
    EXPECT_EQ(distintos, 0);
}

} // namespace
