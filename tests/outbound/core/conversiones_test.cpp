/*
 * Checks the conversion helpers (text filters, number and text readers, proration and the test of
 * a file in use), mostly with tables of input and expected result run in a loop. The fixture tests
 * own an EntornoPrueba whose dialogs keep the messages shown, so a case can check the value
 * returned and also whether the operator was told. Messages pile up within a test, so the loops
 * that count them row by row clear the list first. The file test also reads the last log line back
 * from disk.
 */
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "tests/support/archivo_tomado.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>


namespace {

// gtest builds a new fixture object, and with it a new entorno, for each test, so the messages
// counted in one test are not those of another.
class ConversionesTest : public ::testing::Test
{
protected:
    // The outbound program's messages, as the operator would see them.
    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
};

// The results show the order of the steps: the ends are trimmed and letters raised before each
// character outside the kept set is replaced by one mark, a blank or an underscore. So "  ab-1ñ "
// gives "AB 1Ñ", while the tab in "\tab" outlives the trim and leaves a blank in front.
TEST_F(ConversionesTest, LimpiezaDeTextosConservaSoloCifrasMayusculasYEnie)
{
    struct Caso
    {
        const char *texto;
        const char *elemento;   // m_sVALSUF
        const char *archivo;    // m_sVALSUF_FILE
    };
    // Of the letters beyond A to Z only Ñ is kept, so É and ú become marks. The ß in the "x€中ß"
    // row must give a single mark like its neighbours; raising it to SS, as QString::toUpper does,
    // would put two kept letters there and break the row.
    const Caso casos[] = {
        {"  ab-1ñ ", "AB 1Ñ", "AB_1Ñ"},
        {"2015/001 a", "2015 001 A", "2015_001_A"},
        {"Émile", " MILE", "_MILE"},
        {"ñandú", "ÑAND ", "ÑAND_"},
        {"a  b", "A  B", "A__B"},          // blanks inside are neither collapsed nor dropped
        {"\tab", " AB", "_AB"},            // only blanks are trimmed
        {"x€中ß", "X   ", "X___"},          // outside the kept codes, whatever the code page says
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(m_sVALSUF(texto), QString::fromUtf8(c.elemento)) << c.texto;
        EXPECT_EQ(m_sVALSUF_FILE(texto), QString::fromUtf8(c.archivo)) << c.texto;
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

// The filter of one character does not raise case: "a" and "ñ" are rejected here, though the
// functions for whole texts give A and Ñ for them. A text has to be raised before its characters
// are put to this filter.
TEST_F(ConversionesTest, FiltroDeUnCaracter)
{
    struct Caso
    {
        const char *caracter;
        bool conservado;
    };
    const Caso casos[] = {
        {"0", true}, {"9", true}, {"A", true}, {"Z", true}, {"Ñ", true},
        {"a", false}, {"ñ", false}, {"É", false}, {" ", false}, {"-", false}, {"\x01", false},
    };
    for (const Caso &c : casos) {
        const QString caracter = QString::fromUtf8(c.caracter);
        EXPECT_EQ(m_sVALCHAR(caracter), c.conservado ? caracter : QStringLiteral(" ")) << c.caracter;
        EXPECT_EQ(m_sVALCHAR_FILE(caracter), c.conservado ? caracter : QStringLiteral("_")) << c.caracter;
    }
    EXPECT_TRUE(mensajes().isEmpty());

    // No character at all is a call the filter cannot answer: the standard message, and nothing.
    EXPECT_EQ(m_sVALCHAR(QString()), QString());
    // An ASSERT, because the next lines index the first message and must not run on an empty list.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_TRUE(mensajes()[0].contains(QStringLiteral("in procedure m_sVALCHAR of Módulo Mod_Main")));
}

TEST_F(ConversionesTest, EsNumeroLeeConComaOPunto)
{
    struct Caso
    {
        QVariant valor;
        double esperado;
        // True when the row must bring the error box. The result is 0 then too, so the value alone
        // cannot tell an error from a real zero or from plain text.
        bool mensaje;
    };
    // As a double, 0.1 + 0.2 is 0.30000000000000004, so the exact comparison with 0.3 holds only
    // because the value passes through a shorter text. Neither "1,2,3" nor "1.234,5" can be read
    // as a number, yet only the second brings the box.
    const Caso casos[] = {
        {QStringLiteral("12.5"), 12.5, false},
        {QStringLiteral("12,5"), 12.5, false},
        {QStringLiteral(" 7 "), 7, false},
        {QStringLiteral("-0,25"), -0.25, false},
        {QStringLiteral("1.234"), 1.234, false},      // a point is always the decimal mark
        {QVariant(3), 3, false},
        {QVariant(1.5), 1.5, false},
        {QVariant(0.1 + 0.2), 0.3, false},            // read through its written form
        {QVariant(true), 1, false},
        {QVariant(), 0, false},                       // Null and Empty: 0 without a word
        {QVariant(QMetaType::fromType<QString>()), 0, false},
        {QVariant(QMetaType::fromType<double>()), 0, false},
        {QStringLiteral(""), 0, false},
        {QStringLiteral("abc"), 0, false},
        {QStringLiteral("1,2,3"), 0, false},
        {QVariant(QDate(2015, 5, 28)), 0, false},
        {QStringLiteral("1.234,5"), 0, true},         // grouped: numeric, but unreadable as 1,234,5
    };
    for (const Caso &c : casos) {
        entorno.dialogos.mensajes.clear();
        EXPECT_EQ(EsNumero(c.valor), c.esperado) << c.valor.toString().toStdString();
        EXPECT_EQ(entorno.dialogos.mensajes.size(), c.mensaje ? 1 : 0) << c.valor.toString().toStdString();
    }
    // The list still holds what the last row left, since it is cleared only at the start of a row.
    // These checks therefore need "1.234,5" to stay the last row of the table.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(mensajes()[0], QStringLiteral("Error 13 (Type mismatch)\r\nin procedure EsNumero of Módulo Mod_Main"));
}

// The C library's locale and Qt's default are both shared by the whole process, so they are set
// again at the end; otherwise later tests would inherit the Argentine settings. The checks are
// EXPECT, not ASSERT, so a failed one does not skip that.
TEST_F(ConversionesTest, EsNumeroNoDependeDelIdiomaDeLaMaquina)
{
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    for (const QLocale &regional : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Argentina)}) {
        QLocale::setDefault(regional);
        // Without that locale setlocale changes nothing, and the pass then exercises Qt's default
        // alone.
        if (regional != QLocale::c())
            std::setlocale(LC_ALL, "es_AR.UTF-8");   // when the machine has it
        EXPECT_EQ(EsNumero(QStringLiteral("1,5")), 1.5) << regional.name().toStdString();
        EXPECT_EQ(EsNumero(QStringLiteral("1.5")), 1.5) << regional.name().toStdString();
        EXPECT_EQ(EsNulo(1.5), QStringLiteral("1,5")) << regional.name().toStdString();
    }
    std::setlocale(LC_ALL, anterior.c_str());
    QLocale::setDefault(QLocale::c());
}

// A null gives an empty text whatever its type. Text comes back untouched, so the trailing blank
// of "abc " stays, unlike in the filters above.
TEST_F(ConversionesTest, EsNuloDaElTextoComoLoEscribeLaEstacion)
{
    struct Caso
    {
        QVariant valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<QDateTime>()), ""},
        {QVariant(1.5), "1,5"},
        {QVariant(3), "3"},
        {QStringLiteral("abc "), "abc "},
        {QStringLiteral(""), ""},
        {QVariant(QDate(2015, 5, 28)), "28/05/2015"},
        // The time stays with the date, so a date read back from this text keeps it.
        {QVariant(QDateTime(QDate(2015, 5, 28), QTime(14, 30))), "28/05/2015 14:30:00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EsNulo(c.valor), QString::fromLatin1(c.esperado)) << c.esperado;
    EXPECT_TRUE(mensajes().isEmpty());
}

// The share is parte times monto over total: 50 x 80 / 200 = 20, and a total of -100 gives -40.
// Where that would be infinite or undefined, the function returns 0 and shows a box.
TEST_F(ConversionesTest, ProrrateoNuncaDaInfinitoNiIndefinido)
{
    struct Caso
    {
        double total, parte, monto;
        double esperado;
        const char *error;   // the message's start, or nullptr when none
    };
    // A zero total has two outcomes: 50 x 80 / 0 is a division by zero, but 0 / 0 is reported as
    // an overflow. In the last row the product alone, 1e400, is beyond the range of a double,
    // about 1.8e308.
    const Caso casos[] = {
        {200, 50, 80, 20, nullptr},
        {-100, 50, 80, -40, nullptr},
        {200, 0, 80, 0, nullptr},
        {0, 50, 80, 0, "Error 11 (Division by zero)"},
        {0, 0, 80, 0, "Error 6 (Overflow)"},
        {1e-300, 1e200, 1e200, 0, "Error 6 (Overflow)"},
    };
    for (const Caso &c : casos) {
        entorno.dialogos.mensajes.clear();
        EXPECT_EQ(CalcularProrrateo(c.total, c.parte, c.monto), c.esperado) << c.total << " " << c.parte << " " << c.monto;
        if (c.error) {
            ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
            EXPECT_TRUE(mensajes()[0].startsWith(QString::fromLatin1(c.error))) << mensajes()[0].toStdString();
            EXPECT_TRUE(mensajes()[0].contains(QStringLiteral("in procedure CalcularProrrateo of Módulo Mod_Main")));
            EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
        } else {
            EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
        }
    }
}

// The file test logs what it found; the log's folder is prepared so the line reaches the file too.
class VerificarArchivoTest : public ConversionesTest
{
protected:
    void SetUp() override { QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel"))); }

    // A log that ends in a line break leaves an empty piece after the split, so the last entry is
    // the one before it: "a\r\nb\r\n" gives three pieces and the second, trimmed of its "\r", is
    // "b". A log that cannot be opened or has no line break gives an empty text.
    QString ultimaLineaDelLog() const
    {
        QFile f(GetLogFileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> lineas = f.readAll().split('\n');
        return lineas.size() >= 2 ? QString::fromLatin1(lineas[lineas.size() - 2]).trimmed() : QString();
    }
};

// True means the file cannot be taken yet; false means it is free or not there at all. The result
// does not tell those two apart, but the log does, with a size for one and "file not found" for
// the other.
TEST_F(VerificarArchivoTest, ArchivoLibreFaltanteOEnUso)
{
    const QString libre = entorno.escribir(QStringLiteral("libre.xml"), "12345");
    const QString faltante = entorno.ruta(QStringLiteral("no_existe.xml"));
    const QString tomado = entorno.escribir(QStringLiteral("tomado.xml"), "abc");

    EXPECT_FALSE(VerificarArchivo(libre));
    EXPECT_TRUE(ultimaLineaDelLog().endsWith(QStringLiteral(" - Archivo:") + libre + QStringLiteral(" 5 bytes")));
    EXPECT_TRUE(ventanaDebug().texto().endsWith(QStringLiteral("Archivo:") + libre + QStringLiteral(" 5 bytes\r\n")));

    EXPECT_FALSE(VerificarArchivo(faltante));
    EXPECT_TRUE(ultimaLineaDelLog().endsWith(QStringLiteral(" - Archivo:") + faltante + QStringLiteral(" file not found")));

    // Another program holding the file while it writes it.
    ArchivoTomado otroPrograma(tomado);
    // If the hold failed, the file would be a free one and the next check would blame
    // VerificarArchivo for it.
    ASSERT_TRUE(otroPrograma.tomado());
    EXPECT_TRUE(VerificarArchivo(tomado));
    EXPECT_TRUE(ultimaLineaDelLog().endsWith(QStringLiteral(" - Archivo:") + tomado + QStringLiteral(" file open")));
    otroPrograma.soltar();
    EXPECT_FALSE(VerificarArchivo(tomado));   // released

    // A folder where the file should be cannot be taken as a ready file.
    EXPECT_TRUE(VerificarArchivo(entorno.carpeta()));
    // Only the path and the blank after it are fixed; the reason that follows may vary. This check
    // also backs the next one, which an empty line from an unreadable log would pass by itself.
    EXPECT_TRUE(ultimaLineaDelLog().contains(QStringLiteral(" - Archivo:") + entorno.carpeta() + QLatin1Char(' ')));
    EXPECT_FALSE(ultimaLineaDelLog().endsWith(QStringLiteral(" bytes")));

    EXPECT_TRUE(mensajes().isEmpty());
}

// "0000" gives a number four digits; a text that is no number stays exactly as it is.
TEST(CuatroDigitos, NumerosConCuatroCifrasYElRestoIntacto)
{
    // Four digits are a minimum, not a limit: 12345 is not cut. Blank and empty texts do not count
    // as zero, so they never become "0000".
    const std::pair<QVariant, const char *> casos[] = {
        {3, "0003"}, {QStringLiteral("12"), "0012"}, {QStringLiteral("0001"), "0001"}, {12345, "12345"},
        {QStringLiteral("A2"), "A2"}, {QStringLiteral("12B"), "12B"}, {QStringLiteral("uno"), "uno"},
        {QStringLiteral(""), ""}, {QStringLiteral("  "), "  "},
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(cuatroDigitos(valor), QString::fromUtf8(esperado)) << valor.toString().toStdString();
}

} // namespace
