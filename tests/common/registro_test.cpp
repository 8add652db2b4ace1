/*
 * Checks how values are read from the Windows registry or from the INI file that stands in for it.
 * The tests first settle which file is used, then write that file by hand or through QSettings and
 * read single values back. Text comes back as text and double words as signed numbers; other types
 * count as no value. RegistroEnArchivo redirects the reads for as long as the object lives, so its
 * scope decides which file a call sees.
 */
#include "common/registro.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Written with backslashes, as registry keys are; the QSettings calls below name the same key with
// slashes.
const QString kClave = QStringLiteral("SOFTWARE\\Corvane\\ProcesoVandrel");

// The machine store as the installer leaves it, written by hand as a file.
void escribirRegistro(EntornoPrueba &entorno, const QByteArray &contenido)
{
    entorno.escribir(QStringLiteral("Corvane/registro.ini"), contenido);
}

// Without the switch, the stand-in of the machine's values lies in the programs' folder and the
// user's in the user's configuration folder.
TEST(Registro, ElAlmacenDeLaMaquinaEstaEnLaCarpetaDeLosProgramas)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "on Windows, without the switch, the values are the registry's own";
#else
    EntornoPrueba entorno;
    // Has to be a named variable: a temporary would end with its own statement and the checks
    // below would run without it.
    const RegistroEnArchivo sinArchivo{QString()};
    EXPECT_EQ(rutaRegistroSimulado(Colmena::MaquinaLocal), entorno.ruta(QStringLiteral("Corvane/registro.ini")));
    EXPECT_NE(rutaRegistroSimulado(Colmena::UsuarioActual), rutaRegistroSimulado(Colmena::MaquinaLocal));
#endif
}

// The switch holds on every platform: the scope's file first, else the one the variable names.
TEST(Registro, ElInterruptorNombraElArchivoEnTodaPlataforma)
{
    EntornoPrueba entorno;
    // The environment alone already leads the machine's values to its own folder.
    EXPECT_EQ(rutaRegistroSimulado(Colmena::MaquinaLocal), entorno.ruta(QStringLiteral("Corvane/registro.ini")));
    const QString demo = entorno.escribir(QStringLiteral("demo/registro.ini"),
                                          "[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=dword:00000064\n");
    {
        // An empty path sets aside the environment's file, so that the variable gets its turn.
        const RegistroEnArchivo sinArchivo{QString()};
        // qgetenv gives an empty text both for an unset variable and for an empty one; this flag
        // tells which of the two to put back.
        const bool habia = qEnvironmentVariableIsSet("VANDREL_REGISTRO");
        const QByteArray antes = qgetenv("VANDREL_REGISTRO");
        qputenv("VANDREL_REGISTRO", QFile::encodeName(QDir::toNativeSeparators(demo)));
        // Both answers are taken while the variable is set and compared only after it has been put
        // back.
        const QString ruta = rutaRegistroSimulado(Colmena::MaquinaLocal);
        const QVariant version = ObtenerValorRegistro(Colmena::MaquinaLocal, kClave, QStringLiteral("version"));
        if (habia)
            qputenv("VANDREL_REGISTRO", antes);
        else
            qunsetenv("VANDREL_REGISTRO");
        EXPECT_EQ(ruta, demo);
        // Hexadecimal 64 is 100.
        EXPECT_EQ(version, QVariant(100));
    }
    // A file named by the scope serves all four hives alike, unlike the default above, where user
    // and machine differ.
    const RegistroEnArchivo otro{demo};
    for (Colmena c : {Colmena::MaquinaLocal, Colmena::UsuarioActual, Colmena::ClavesClases, Colmena::Usuarios})
        EXPECT_EQ(rutaRegistroSimulado(c), demo);
}

struct CasoValor
{
    const char *nombre;
    QByteArray entrada;   // the value's line in the key's section; empty: no such value
    QVariant esperado;    // invalid: nothing
};

class RegistroValores : public ::testing::TestWithParam<CasoValor>
{
};

TEST_P(RegistroValores, LeeTextoYDoblePalabraYNadaDeOtroTipo)
{
    const CasoValor &caso = GetParam();
    EntornoPrueba entorno;
    // The key always exists and holds another value, so an empty entrada tests a missing value and
    // not a missing key.
    escribirRegistro(entorno, "[SOFTWARE\\Corvane\\ProcesoVandrel]\n" + caso.entrada + "\notro=1\n");

    const QVariant v = ObtenerValorRegistro(Colmena::MaquinaLocal, kClave, QStringLiteral("version"));

    EXPECT_EQ(v.isValid(), caso.esperado.isValid());
    if (caso.esperado.isValid()) {
        // QVariant can find numbers of different types equal, so the type is compared on its own.
        EXPECT_EQ(v.typeId(), caso.esperado.typeId());
        EXPECT_EQ(v, caso.esperado);
    }
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// Hexadecimal ea is 14 * 16 + 10 = 234, and ffffffff read as a signed 32-bit number is -1. A
// double word with two digits instead of eight gives nothing, not a text. The comma is quoted
// because an INI file would otherwise read it as a list. An empty text is still a valid value,
// unlike a missing one.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroValores,
    ::testing::Values(CasoValor{"Texto", "version=1.08", QVariant(QStringLiteral("1.08"))},
                      CasoValor{"TextoConComa", "version=\"1,08\"", QVariant(QStringLiteral("1,08"))},
                      CasoValor{"TextoVacio", "version=", QVariant(QString())},
                      CasoValor{"DoblePalabra", "version=dword:000000ea", QVariant(234)},
                      CasoValor{"DoblePalabraNegativa", "version=dword:ffffffff", QVariant(-1)},
                      CasoValor{"DoblePalabraMalFormada", "version=dword:ea", QVariant()},
                      CasoValor{"TextoExpandible", "version=hex(2):31,00,00,00", QVariant()},
                      CasoValor{"Bytes", "version=hex:01,02", QVariant()},
                      CasoValor{"VariosTextos", "version=hex(7):31,00,00,00,00,00", QVariant()},
                      CasoValor{"Inexistente", "", QVariant()}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(Registro, ClaveInexistenteOAlmacenAusente)
{
    EntornoPrueba entorno;
    // Nothing has been written yet, so there is no store at all.
    EXPECT_FALSE(ObtenerValorRegistro(Colmena::MaquinaLocal, kClave, QStringLiteral("version")).isValid());

    // The same value name under a neighbouring key must not be picked up.
    escribirRegistro(entorno, "[SOFTWARE\\Corvane\\Otro]\nversion=3\n");
    EXPECT_FALSE(ObtenerValorRegistro(Colmena::MaquinaLocal, kClave, QStringLiteral("version")).isValid());
    EXPECT_EQ(ObtenerValorRegistro(Colmena::MaquinaLocal, QStringLiteral("SOFTWARE\\Corvane\\Otro"), QStringLiteral("version")),
              QVariant(QStringLiteral("3")));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// What the stand-in store holds when written through the settings class is read back the same way.
TEST(Registro, LoEscritoConQSettingsSeLee)
{
    EntornoPrueba entorno;
    {
        // The inner block matters: QSettings writes the file at the latest when it is destroyed,
        // which must happen before the read. It puts the first part of the key in the section and
        // the rest in the value's name, a different layout from the handwritten files.
        QSettings s(rutaRegistroSimulado(Colmena::MaquinaLocal), QSettings::IniFormat);
        s.setValue(QStringLiteral("SOFTWARE/Corvane/ProcesoVandrel/version"), QStringLiteral("2,5"));
    }
    EXPECT_EQ(ObtenerValorRegistro(Colmena::MaquinaLocal, kClave, QStringLiteral("version")), QVariant(QStringLiteral("2,5")));
}

TEST(Registro, LeerValorRegistroDaSusCodigos)
{
    EntornoPrueba entorno;
    escribirRegistro(entorno, "[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=12\nnumero=dword:00000010\nraro=hex:00\n");
    QSettings clave(rutaRegistroSimulado(Colmena::MaquinaLocal), QSettings::IniFormat);
    clave.beginGroup(QStringLiteral("SOFTWARE/Corvane/ProcesoVandrel"));

    // Starts with a known text to show that a failed read leaves the caller's variable alone.
    QVariant valor = QStringLiteral("previo");
    EXPECT_EQ(LeerValorRegistro(clave, QStringLiteral("falta"), valor), -1);
    EXPECT_EQ(valor, QVariant(QStringLiteral("previo")));
    // The value exists, but its type is not supported; the code is the same as for a missing one.
    EXPECT_EQ(LeerValorRegistro(clave, QStringLiteral("raro"), valor), -1);
    EXPECT_EQ(valor, QVariant(QStringLiteral("previo")));
    EXPECT_EQ(LeerValorRegistro(clave, QStringLiteral("version"), valor), 0);
    EXPECT_EQ(valor, QVariant(QStringLiteral("12")));
    EXPECT_EQ(LeerValorRegistro(clave, QStringLiteral("numero"), valor), 0);
    // Hexadecimal 10 is 16.
    EXPECT_EQ(valor, QVariant(16));
}

} // namespace
