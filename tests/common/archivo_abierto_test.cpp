/*
 * Exercises the check that tells whether a file can be opened, from the yes/no answer through the
 * detailed result and its wording down to two functions that sort Windows error codes and lengthen
 * Windows paths. The first three tests use real files in the test environment's folder, with
 * ArchivoTomado playing the other program that holds one; each confirms the hold before relying on
 * it. The last two groups are tables of inputs and expected outputs that touch no file, so
 * Windows' rules can be checked on every platform.
 */
#include "common/archivo_abierto.h"
#include "tests/support/archivo_tomado.h"
#include "tests/support/entorno_prueba.h"

#include "tests/support/nombre_caso.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Only a missing file in a folder that exists counts as free; everything that keeps the file from
// being opened counts as in use.
TEST(ArchivoAbierto, SoloElArchivoFaltanteDeUnaCarpetaExistenteNoCuentaComoAbierto)
{
    EntornoPrueba entorno;
    const QString libre = entorno.escribir(QStringLiteral("libre.xml"), "12345");
    const QString tomado = entorno.escribir(QStringLiteral("tomado.xml"), "abc");

    EXPECT_FALSE(ArchivoAbierto(libre));
    EXPECT_FALSE(ArchivoAbierto(entorno.ruta(QStringLiteral("no_existe.xml"))));
    // The same missing name as in the line above; only the missing folder turns the answer round.
    EXPECT_TRUE(ArchivoAbierto(entorno.ruta(QStringLiteral("sin_carpeta/no_existe.xml"))));

    ArchivoTomado otroPrograma(tomado);
    // Stops the test here if the hold failed, since the checks after it would then say nothing
    // about a file in use.
    ASSERT_TRUE(otroPrograma.tomado());
    EXPECT_TRUE(ArchivoAbierto(tomado));
    // The hold must end before the last check, which shows that the answer is worked out on every
    // call and not remembered from the previous one.
    otroPrograma.soltar();
    EXPECT_FALSE(ArchivoAbierto(tomado));

    // A folder exists but cannot be opened as a file, so it falls on the "in use" side.
    EXPECT_TRUE(ArchivoAbierto(entorno.carpeta()));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// A path past Windows' classic 260 characters is checked like any other: free, held or missing.
TEST(ArchivoAbierto, UnaRutaDeMasDe260CaracteresSeCompruebaIgual)
{
    EntornoPrueba entorno;
    QString relativa;
    // Length is added folder by folder, 39 characters a turn, because file systems also limit each
    // single name; only the whole path may pass the limit. The full path is measured, as the
    // length of the environment's own folder varies between machines.
    while (entorno.ruta(relativa).size() < 300)
        relativa += QStringLiteral("Carpeta de operaciones del despachante/");
    const QString largo = entorno.escribir(relativa + QStringLiteral("V2B_1.xml"), "12345");
    ASSERT_GT(largo.size(), 300);

    EXPECT_FALSE(ArchivoAbierto(largo));
    // The size comes back with the opening itself: "12345" is 5 bytes.
    EXPECT_EQ(abrirConBloqueo(largo).tamano, 5);
    // The long folder exists because the file above was written into it, so only the file is
    // missing and the answer is "free".
    EXPECT_FALSE(ArchivoAbierto(entorno.ruta(relativa + QStringLiteral("no_existe.xml"))));
    ArchivoTomado otroPrograma(largo);
    ASSERT_TRUE(otroPrograma.tomado());
    EXPECT_TRUE(ArchivoAbierto(largo));
    EXPECT_EQ(abrirConBloqueo(largo).resultado, AperturaArchivo::EnUso);
}

// The operator is told which it is: a missing file, a missing folder, a file another program holds.
TEST(ArchivoAbierto, ElMotivoDistingueFaltanteCarpetaYEnUso)
{
    EntornoPrueba entorno;
    const QString libre = entorno.escribir(QStringLiteral("libre.xml"), "1");
    const QString tomado = entorno.escribir(QStringLiteral("tomado.xml"), "abc");
    ArchivoTomado otroPrograma(tomado);
    ASSERT_TRUE(otroPrograma.tomado());
    // The wording is made from the result and the path together. The table of codes below gives a
    // missing file and a missing folder the same result, NoExiste, yet their messages differ.
    const auto motivo = [](const QString &ruta) { return motivoApertura(abrirConBloqueo(ruta), ruta); };

    // An empty text means that the file opened and there is nothing to report.
    EXPECT_EQ(motivo(libre), QString());
    EXPECT_EQ(motivo(entorno.ruta(QStringLiteral("no_existe.xml"))), QStringLiteral("El archivo no existe."));
    EXPECT_EQ(motivo(entorno.ruta(QStringLiteral("sin_carpeta/no_existe.xml"))), QStringLiteral("No existe la carpeta del archivo."));
    EXPECT_EQ(motivo(tomado), QStringLiteral("El archivo está abierto en otro programa, o no hay permiso para leerlo."));

    // The network failure is filled in by hand, so no unreachable share is needed. The system's
    // description brings its own full stop and goes after the fixed wording as it is.
    AperturaArchivo sinRed;
    sinRed.resultado = AperturaArchivo::SinRed;
    sinRed.descripcion = QStringLiteral("No se encontró la ruta de acceso de la red.");
    EXPECT_EQ(motivoApertura(sinRed, QStringLiteral("//srv/share/V2B_1.xml")),
              QStringLiteral("No se puede llegar a la carpeta compartida del archivo: No se encontró la ruta de acceso de la red."));
    // otroPrograma lives to the end of the test, so the file is still held after all the attempts
    // above.
    EXPECT_TRUE(ArchivoAbierto(tomado));
}

// Windows' error codes, sorted the same on every platform.
struct CasoErrorWindows
{
    const char *nombre;
    unsigned long codigo;
    AperturaArchivo::Resultado resultado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoErrorWindows &c, std::ostream *os)
{
    *os << c.nombre;
}

class ErroresWindows : public ::testing::TestWithParam<CasoErrorWindows>
{
};

TEST_P(ErroresWindows, SeClasificanPorSuNumero)
{
    EXPECT_EQ(resultadoErrorWindows(GetParam().codigo), GetParam().resultado);
}

// Codes 2 and 3 share NoExiste. Denied access and both kinds of lock share EnUso, which is why its
// message names another program and missing permission together. 123 belongs to none of the groups
// and comes out as Otro.
INSTANTIATE_TEST_SUITE_P(
    Codigos, ErroresWindows,
    ::testing::Values(CasoErrorWindows{"ArchivoNoEncontrado", 2, AperturaArchivo::NoExiste},
                      CasoErrorWindows{"RutaNoEncontrada", 3, AperturaArchivo::NoExiste},
                      CasoErrorWindows{"AccesoDenegado", 5, AperturaArchivo::EnUso},
                      CasoErrorWindows{"ViolacionDeCompartir", 32, AperturaArchivo::EnUso},
                      CasoErrorWindows{"ViolacionDeBloqueo", 33, AperturaArchivo::EnUso},
                      CasoErrorWindows{"RutaDeRedNoEncontrada", 53, AperturaArchivo::SinRed},
                      CasoErrorWindows{"ErrorDeRedInesperado", 59, AperturaArchivo::SinRed},
                      CasoErrorWindows{"NombreDeRedBorrado", 64, AperturaArchivo::SinRed},
                      CasoErrorWindows{"RecursoCompartidoNoEncontrado", 67, AperturaArchivo::SinRed},
                      CasoErrorWindows{"RedInalcanzable", 1231, AperturaArchivo::SinRed},
                      CasoErrorWindows{"EquipoInalcanzable", 1232, AperturaArchivo::SinRed},
                      CasoErrorWindows{"NombreDeArchivoInvalido", 123, AperturaArchivo::Otro}),
    PorNombre());

struct CasoRutaLarga
{
    const char *nombre;
    QString ruta;
    QString esperada;
};

void PrintTo(const CasoRutaLarga &c, std::ostream *os)
{
    *os << c.nombre;
}

class RutasLargasWindows : public ::testing::TestWithParam<CasoRutaLarga>
{
};

TEST_P(RutasLargasWindows, LlevanLaFormaLarga)
{
    EXPECT_EQ(rutaLargaWindows(GetParam().ruta), GetParam().esperada);
}

// Each stretch is 60 letters and a backslash, 61 characters, and five of them make 305. The text
// ends in a backslash, so a file name can follow directly. kTramo must stay above kLarga, which is
// built from it when the program starts.
const QString kTramo = QString(60, QLatin1Char('a')) + QLatin1Char('\\');
const QString kLarga = kTramo + kTramo + kTramo + kTramo + kTramo;   // 305 characters

// A path of `largo` characters in all: `inicio`, then a name of "a"s ending in ".xml".
QString rutaWindowsDeLargo(const QString &inicio, qsizetype largo)
{
    // The 4 is the length of ".xml". For "C:\XML\", 7 characters, and a length of 260, the name
    // gets 249 letters: 7 + 249 + 4 = 260. The length must be at least that of the start plus 4.
    return inicio + QString(largo - inicio.size() - 4, QLatin1Char('a')) + QStringLiteral(".xml");
}

INSTANTIATE_TEST_SUITE_P(
    Rutas, RutasLargasWindows,
    ::testing::Values(CasoRutaLarga{"CortaQuedaIgual", QStringLiteral("C:\\XML\\a.xml"), QStringLiteral("C:\\XML\\a.xml")},
                      CasoRutaLarga{"DeUnidad", QStringLiteral("C:\\") + kLarga + QStringLiteral("a.xml"),
                                    QStringLiteral("\\\\?\\C:\\") + kLarga + QStringLiteral("a.xml")},
                      CasoRutaLarga{"DeRecursoCompartido", QStringLiteral("\\\\srv\\share\\") + kLarga + QStringLiteral("a.xml"),
                                    QStringLiteral("\\\\?\\UNC\\srv\\share\\") + kLarga + QStringLiteral("a.xml")},
                      // Windows' limit counts the end mark: 259 characters open as they are, 260 do not.
                      CasoRutaLarga{"DeUnidadDe259Caracteres", rutaWindowsDeLargo(QStringLiteral("C:\\XML\\"), 259),
                                    rutaWindowsDeLargo(QStringLiteral("C:\\XML\\"), 259)},
                      CasoRutaLarga{"DeUnidadDe260Caracteres", rutaWindowsDeLargo(QStringLiteral("C:\\XML\\"), 260),
                                    QStringLiteral("\\\\?\\") + rutaWindowsDeLargo(QStringLiteral("C:\\XML\\"), 260)},
                      CasoRutaLarga{"DeRecursoCompartidoDe259Caracteres", rutaWindowsDeLargo(QStringLiteral("\\\\srv\\share\\"), 259),
                                    rutaWindowsDeLargo(QStringLiteral("\\\\srv\\share\\"), 259)},
                      CasoRutaLarga{"DeRecursoCompartidoDe260Caracteres", rutaWindowsDeLargo(QStringLiteral("\\\\srv\\share\\"), 260),
                                    QStringLiteral("\\\\?\\UNC\\") + rutaWindowsDeLargo(QStringLiteral("\\\\srv\\share\\"), 260).mid(2)},
                      CasoRutaLarga{"YaLarga", QStringLiteral("\\\\?\\C:\\") + kLarga, QStringLiteral("\\\\?\\C:\\") + kLarga}),
    PorNombre());

} // namespace
