/*
 * Checks the conversions between QString and two single-byte encodings, Latin-1 and Windows-1252.
 * A table gives each text with the exact bytes both encoders must return, so one row shows where
 * the encodings part; a second test sends the 256 byte values through each decoder and back.
 */
#include "components/texto_ansi.h"
#include "tests/support/impresion_qt.h"

#include <gtest/gtest.h>

namespace {

struct CasoAnsi
{
    const char *nombre;
    QString texto;
    // A character the encoding lacks is expected as one "?": the euro sign is "?" here but the
    // byte 0x80 in windows1252.
    QByteArray latin1;
    QByteArray windows1252;
};

void PrintTo(const CasoAnsi &c, std::ostream *os)
{
    *os << c.nombre;
}

// The literals are split after \xD1 because a hex escape takes in each hex digit that follows, and
// the "a" of "andú" is one. In control_c1, U+0081 keeps its byte in both encodings, but U+0085 has
// none in Windows-1252, where 0x85 is the ellipsis.
const CasoAnsi kCasosAnsi[] = {
    {"ascii", QStringLiteral("<a>1,5;x</a>\r\n"), QByteArray("<a>1,5;x</a>\r\n"), QByteArray("<a>1,5;x</a>\r\n")},
    {"acentos", QStringLiteral("Operación Ñandú ü"), QByteArray("Operaci\xF3n \xD1" "and\xFA \xFC"),
     QByteArray("Operaci\xF3n \xD1" "and\xFA \xFC")},
    {"bordes_latin1", QString(QChar(0xA0)) + QChar(0xFF), QByteArray("\xA0\xFF"), QByteArray("\xA0\xFF")},
    {"euro_y_comillas", QStringLiteral("€ “x” – ‘y’ …"), QByteArray("? ?x? ? ?y? ?"),
     QByteArray("\x80 \x93x\x94 \x96 \x91y\x92 \x85")},
    {"fuera_de_ambas", QStringLiteral("Ω中"), QByteArray("??"), QByteArray("??")},
    // One character outside the basic plane is one "?", not two.
    {"fuera_del_plano_basico", QStringLiteral("a\U0001F600b"), QByteArray("a?b"), QByteArray("a?b")},
    {"control_c1", QString(QChar(0x81)) + QChar(0x85), QByteArray("\x81\x85"), QByteArray("\x81?")},
    {"vacio", QString(), QByteArray(), QByteArray()},
};

class TextoAnsiTest : public ::testing::TestWithParam<CasoAnsi>
{
};

TEST_P(TextoAnsiTest, CodificaUnBytePorCaracter)
{
    EXPECT_EQ(aLatin1(GetParam().texto), GetParam().latin1);
    EXPECT_EQ(aWindows1252(GetParam().texto), GetParam().windows1252);
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoAnsiTest, ::testing::ValuesIn(kCasosAnsi),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Every byte decodes to one character and encodes back to the same byte.
TEST(TextoAnsiIdaYVuelta, TodosLosBytes)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString w = desdeWindows1252(todos);
    ASSERT_EQ(w.size(), 256);
    // 0x80 and 0x9F are the euro sign and Ÿ in Windows-1252; 0x8D is unassigned there and must
    // decode to U+008D, or the way back would lose it.
    EXPECT_EQ(w.at(0x80), QChar(0x20AC));
    EXPECT_EQ(w.at(0x9F), QChar(0x0178));
    EXPECT_EQ(w.at(0x8D), QChar(0x8D));
    EXPECT_EQ(aWindows1252(w), todos);
    const QString l = desdeLatin1(todos);
    ASSERT_EQ(l.size(), 256);
    EXPECT_EQ(l.at(0x80), QChar(0x80));
    EXPECT_EQ(aLatin1(l), todos);
}

} // namespace
