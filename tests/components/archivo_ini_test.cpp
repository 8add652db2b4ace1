/*
 * Feeds the bytes of configuration files straight to the INI reader and checks the value found,
 * the encoding detected and the entries listed. Values must come back as they were typed, above
 * all their backslashes, with only surrounding quotes and blanks removed. The table covers one key
 * at a time; the last test looks at a section as a whole.
 */
#include "components/archivo_ini.h"
#include "tests/support/impresion_qt.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// One configuration file's bytes and the value its reader gives for one key of profile TESSORA3.
struct CasoIni
{
    const char *nombre;
    QByteArray bytes;
    const char *clave;
    QString esperado;      // a null text: the key is missing
    const char *codificacion;
};

// GoogleTest finds this by argument type and prints the case name when a test fails, instead of
// the raw contents.
void PrintTo(const CasoIni &c, std::ostream *os)
{
    *os << c.nombre;
}

// Encodes by hand, without the text codecs, so the expected bytes do not depend on a converter.
// "C" (U+0043) becomes 43 00 in little-endian order and 00 43 in big-endian. `conMarca` puts the
// byte order mark in front.
QByteArray utf16(const QString &texto, bool littleEndian, bool conMarca)
{
    QByteArray r;
    if (conMarca)
        r += littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : texto) {
        char par[2];
        if (littleEndian)
            qToLittleEndian<quint16>(c.unicode(), par);
        else
            qToBigEndian<quint16>(c.unicode(), par);
        r.append(par, 2);
    }
    return r;
}

// These two stay above `kCasos`: objects of one source file are initialised in order, and the
// table copies them while it is being built.
const QString kEnie = QStringLiteral("CAÑADA");
const QString kPerfilConEnie = QStringLiteral("[TESSORA3]\r\nINTERNOS\\nombre=CAÑADA\r\n");

// Plain ASCII is reported as UTF-8. The byte D1 opens a two-byte UTF-8 sequence, but the "A" after
// it cannot continue one, so that file is Windows-1252. Its literal is split because "ADA" would
// otherwise be read as more hexadecimal digits. Section and key names match whatever their case or
// slash, the first of two equal keys wins, and the same key under another section or in a comment
// does not count.
const CasoIni kCasos[] = {
    {"UnidadDeDisco", "[TESSORA3]\r\nINTERNOS\\base=C:\\Corvane\\Bases\\internos.db\r\n", "INTERNOS\\base",
     QStringLiteral("C:\\Corvane\\Bases\\internos.db"), "UTF-8"},
    {"UnidadDeDiscoEntreComillas", "[TESSORA3]\nINTERNOS\\base = \"C:\\Corvane\\Bases\\internos.db\"\n", "INTERNOS\\base",
     QStringLiteral("C:\\Corvane\\Bases\\internos.db"), "UTF-8"},
    {"RutaUNC", "[TESSORA3]\r\nINTERNOS\\base=\\\\SERVIDOR\\Corvane\\Bases\\internos.db\r\n", "INTERNOS\\base",
     QStringLiteral("\\\\SERVIDOR\\Corvane\\Bases\\internos.db"), "UTF-8"},
    {"RelativaConBarraInvertida", "[TESSORA3]\r\nINTERNOS\\base=Bases\\internos.db\r\n", "INTERNOS\\base",
     QStringLiteral("Bases\\internos.db"), "UTF-8"},
    {"InstanciaSinComillas",
     "[TESSORA3]\r\nHISTORIAL\\base=DRIVER={ODBC Driver 18 for SQL Server};Server=OFICINA\\SQLEXPRESS,1433;Trusted_Connection=yes\r\n",
     "HISTORIAL\\base",
     QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};Server=OFICINA\\SQLEXPRESS,1433;Trusted_Connection=yes"), "UTF-8"},
    {"InstanciaEntreComillas",
     "[TESSORA3]\r\nHISTORIAL\\base=\"DRIVER={ODBC Driver 18 for SQL Server};Server=OFICINA\\SQLEXPRESS;Trusted_Connection=yes\"\r\n",
     "HISTORIAL\\base",
     QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};Server=OFICINA\\SQLEXPRESS;Trusted_Connection=yes"), "UTF-8"},
    {"Windows1252ConEnie", "[TESSORA3]\r\nINTERNOS\\nombre=CA\xD1" "ADA\r\n", "INTERNOS\\nombre", kEnie, "Windows-1252"},
    {"Utf8SinMarca", kPerfilConEnie.toUtf8(), "INTERNOS\\nombre", kEnie, "UTF-8"},
    {"Utf8ConMarca", "\xEF\xBB\xBF" + kPerfilConEnie.toUtf8(), "INTERNOS\\nombre", kEnie, "UTF-8"},
    {"Utf16ConMarca", utf16(kPerfilConEnie, true, true), "INTERNOS\\nombre", kEnie, "UTF-16LE"},
    {"Utf16BigEndianConMarca", utf16(kPerfilConEnie, false, true), "INTERNOS\\nombre", kEnie, "UTF-16BE"},
    {"Utf16SinMarca", utf16(kPerfilConEnie, true, false), "INTERNOS\\nombre", kEnie, "UTF-16LE"},
    {"NombresSinDistinguirMayusculasNiBarras", "[tessora3]\ninternos/BASE=a.db\n", "INTERNOS\\base",
     QStringLiteral("a.db"), "UTF-8"},
    {"ClaveRepetidaCuentaLaPrimera", "[TESSORA3]\nINTERNOS\\base=primera.db\nINTERNOS\\base=segunda.db\n", "INTERNOS\\base",
     QStringLiteral("primera.db"), "UTF-8"},
    {"ComentariosYOtraSeccion", "; INTERNOS\\base=comentada.db\n[OTRO]\nINTERNOS\\base=otra.db\n[TESSORA3]\n# nada\n",
     "INTERNOS\\base", QString(), "UTF-8"},
};

class ArchivoIniTest : public ::testing::TestWithParam<CasoIni>
{
};

TEST_P(ArchivoIniTest, ValorComoEstaEscrito)
{
    const CasoIni &c = GetParam();
    const ArchivoIni ini = ArchivoIni::desdeBytes(c.bytes);
    EXPECT_EQ(ini.codificacion(), QString::fromLatin1(c.codificacion));
    const QString valor = ini.valor(QStringLiteral("TESSORA3"), QString::fromLatin1(c.clave));
    EXPECT_EQ(valor, c.esperado);
    // QString holds null and empty to be equal, so the comparison above cannot tell a missing key
    // from one with an empty value; this one does.
    EXPECT_EQ(valor.isNull(), c.esperado.isNull());
}

INSTANTIATE_TEST_SUITE_P(Configuracion, ArchivoIniTest, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nombre); });

// A lookup ignores case but hands back the section name as the file writes it, and an empty text
// when there is no such section. The semicolon within quotes belongs to the value and starts no
// comment.
TEST(ArchivoIni, EntradasEnElOrdenDelArchivoConSuNombreEscrito)
{
    const ArchivoIni ini = ArchivoIni::desdeBytes("[Tessora3]\nINTERNOS\\motor=sqlite\nINTERNOS\\base=\"a;b.db\"\n");
    EXPECT_EQ(ini.seccion(QStringLiteral("TESSORA3")), QStringLiteral("Tessora3"));
    EXPECT_TRUE(ini.seccion(QStringLiteral("OTRO")).isEmpty());
    const auto entradas = ini.entradas(QStringLiteral("tessora3"));
    // The indexed reads below need both entries, so a wrong count ends the test here.
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas.at(0).clave, QStringLiteral("INTERNOS\\motor"));
    EXPECT_FALSE(entradas.at(0).entreComillas);
    EXPECT_EQ(entradas.at(1).valor, QStringLiteral("a;b.db"));
    EXPECT_TRUE(entradas.at(1).entreComillas);
}

} // namespace
