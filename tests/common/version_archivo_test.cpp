/*
 * Builds small Windows executables in memory, writes them to a test folder and checks what the
 * version reader makes of them. The path goes in through `FullPath`, and the decoded texts come
 * back in the other members of the same `FILEINFO`. A false result goes with a message, which the
 * test environment records instead of showing. The last tests turn to the builder itself: how it
 * splits a version text, and whether an independent tool accepts its image.
 */
#include "common/ejecutable_con_version.h"
#include "common/version_archivo.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/herramienta_externa.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Compared with the recorded message character by character, so a change of wording in the reader
// fails the test.
const QString kSinVersion = QStringLiteral("No Version Info available!");

FILEINFO infoDe(const QString &ruta)
{
    FILEINFO info;
    info.FullPath = ruta;
    return info;
}

// Every member that the reader fills, with a marker, to see which ones it leaves as they were.
FILEINFO infoMarcado(const QString &ruta)
{
    // A member that still holds "previo" after the call was not assigned; an empty or "Unknown"
    // text was written by the reader.
    FILEINFO info = infoDe(ruta);
    info.StrucVersion = info.FileVersion = info.ProductVersion = info.FileFlags = info.FileOS = info.FileType =
        info.FileSubType = QStringLiteral("previo");
    return info;
}

// Returns the path of the written file. An empty `v` gives an executable without version
// resources. The name is fixed, so a second call in the same environment replaces the first image.
QString escribirPE(EntornoPrueba &entorno, const std::optional<VersionFija> &v, bool pe32Plus = false)
{
    return entorno.escribir(QStringLiteral("Tessora/tessora.exe"), ejecutableConVersion(v, pe32Plus));
}

TEST(VersionArchivo, LeeLaVersionDelEjecutableSustituto)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.ruta(QStringLiteral("Tessora/tessora.exe"));
    ASSERT_TRUE(escribirEjecutableConVersion(ruta, QStringLiteral("3.4.0.120")));

    FILEINFO info = infoDe(ruta);
    EXPECT_TRUE(LeerVersionArchivo(info));

    EXPECT_EQ(info.ProductVersion, QStringLiteral("3.4.0.120"));
    EXPECT_EQ(info.FileVersion, QStringLiteral("3.4.0.120"));
    EXPECT_EQ(info.StrucVersion, QStringLiteral("1.0"));
    // QString compares null and empty as equal, so this holds whether the reader assigned an empty
    // text or nothing.
    EXPECT_EQ(info.FileFlags, QString());
    EXPECT_EQ(info.FileOS, QStringLiteral("NT-Win32"));
    EXPECT_EQ(info.FileType, QStringLiteral("App"));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST(VersionArchivo, CadaParteEsUnNumeroDeDieciseisBitsSinSigno)
{
    EntornoPrueba entorno;
    VersionFija v;
    // The high half is the major number and the low half the minor: 0x0002 and 0x0001 give "2.1".
    v.estructura = 0x00020001;
    v.archivo = {1, 2, 3, 4};
    // Three parts have their top bit set. Read as signed 16-bit numbers they would come out as -1,
    // -25536 and -32768.
    v.producto = {65535, 40000, 32768, 0};
    // The optional header of PE32+ has a different size and layout from that of PE32, so the way
    // to the resources is tried in both.
    for (bool pe32Plus : {false, true}) {
        FILEINFO info = infoDe(escribirPE(entorno, v, pe32Plus));
        ASSERT_TRUE(LeerVersionArchivo(info)) << pe32Plus;
        EXPECT_EQ(info.StrucVersion, QStringLiteral("2.1"));
        EXPECT_EQ(info.FileVersion, QStringLiteral("1.2.3.4"));
        EXPECT_EQ(info.ProductVersion, QStringLiteral("65535.40000.32768.0"));
    }
}

// One row holds the raw numbers stored in the image and the texts expected from them.
struct CasoCampos
{
    const char *nombre;
    quint32 banderas, sistema, tipo, subtipo;
    const char *fileFlags, *fileOS, *fileType, *fileSubType;   // "previo": left as it was
};

class VersionArchivoTablas : public ::testing::TestWithParam<CasoCampos>
{
};

// Starts from marked members, so each row also shows which texts the reader leaves alone. The mask
// keeps only the lowest bit, yet rows such as 0x3F expect all six flag names.
TEST_P(VersionArchivoTablas, DecodificaLosCampos)
{
    const CasoCampos &c = GetParam();
    EntornoPrueba entorno;
    VersionFija v;
    v.mascaraBanderas = 0x01;   // the flags are read as stored, whatever the mask says
    v.banderas = c.banderas;
    v.sistemaOperativo = c.sistema;
    v.tipo = c.tipo;
    v.subtipo = c.subtipo;
    FILEINFO info = infoMarcado(escribirPE(entorno, v));

    ASSERT_TRUE(LeerVersionArchivo(info));

    EXPECT_EQ(info.FileFlags, QLatin1String(c.fileFlags));
    EXPECT_EQ(info.FileOS, QLatin1String(c.fileOS));
    EXPECT_EQ(info.FileType, QLatin1String(c.fileType));
    EXPECT_EQ(info.FileSubType, QLatin1String(c.fileSubType));
}

// Each known flag adds its name and a space, so 0x03 gives "Debug PreRel " with the space at the
// end; 0x40 adds nothing. A zero system gives "Unknown", but the unlisted 0x40000 leaves the old
// text. The subtype is written only for drivers (type 3) and fonts (type 4), and just for listed
// values: driver 10 is "Comm drv", driver 11 stays "previo". Driver subtype 0 is "Unknown", while
// font subtype 0 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, VersionArchivoTablas,
    ::testing::Values(
        CasoCampos{"DebugYPreRel", 0x03, 0x40004, 1, 0, "Debug PreRel ", "NT-Win32", "App", "previo"},
        CasoCampos{"TodasLasBanderas", 0x3F, 0x10001, 2, 0, "Debug PreRel Patched Private Info Special ", "DOS-Win16",
                   "DLL", "previo"},
        CasoCampos{"BanderasDesconocidasNoCuentan", 0x40 | 0x04, 0x10004, 5, 0, "Patched ", "DOS-Win32", "VxD", "previo"},
        CasoCampos{"Os2PM16", 0, 0x20002, 7, 0, "", "OS/2-16 PM-16", "Lib", "previo"},
        CasoCampos{"Os2PM32", 0, 0x30003, 6, 0, "", "OS/2-16 PM-32", "Unknown", "previo"},
        CasoCampos{"SistemaCero", 0, 0, 0, 0, "", "Unknown", "Unknown", "previo"},
        CasoCampos{"SistemaNoListado", 0, 0x40000, 99, 0, "", "previo", "Unknown", "previo"},
        CasoCampos{"ControladorDesconocido", 0, 0x40004, 3, 0, "", "NT-Win32", "Driver", "Unknown"},
        CasoCampos{"ControladorDeImpresora", 0, 0x40004, 3, 1, "", "NT-Win32", "Driver", "Printer drv"},
        CasoCampos{"ControladorDeComunicaciones", 0, 0x40004, 3, 10, "", "NT-Win32", "Driver", "Comm drv"},
        CasoCampos{"ControladorNoListado", 0, 0x40004, 3, 11, "", "NT-Win32", "Driver", "previo"},
        CasoCampos{"FuenteRaster", 0, 0x40004, 4, 1, "", "NT-Win32", "Font", "Raster Font"},
        CasoCampos{"FuenteTrueType", 0, 0x40004, 4, 3, "", "NT-Win32", "Font", "TrueType Font"},
        CasoCampos{"FuenteNoListada", 0, 0x40004, 4, 0, "", "NT-Win32", "Font", "previo"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// Files that carry no readable version information: the message, and every member as it was.
TEST(VersionArchivo, SinInformacionDeVersion)
{
    EntornoPrueba entorno;
    VersionFija firmaAjena;
    firmaAjena.firma = 0x12345678;
    QByteArray truncado = ejecutableConVersion(VersionFija{});
    // Removing size - 0x300 bytes from the end keeps the first 0x300, that is 768 bytes.
    truncado.chop(truncado.size() - 0x300);
    QByteArray sinMZ = ejecutableConVersion(VersionFija{});
    sinMZ[0] = 'X';
    QByteArray peLejano = ejecutableConVersion(VersionFija{});
    // Offset 0x3C holds the position of the PE header as a little-endian 32-bit number. With 0x7F
    // in its top byte it passes two thousand million: still positive when signed, but far beyond
    // the end of the file.
    peLejano[0x3C] = char(0xF0);
    peLejano[0x3F] = char(0x7F);

    // The files are written while this table is being built, so all of them exist before the first
    // read. The first three rows need none.
    const std::pair<const char *, QString> casos[] = {
        {"inexistente", entorno.ruta(QStringLiteral("Tessora/falta.exe"))},
        {"carpeta inexistente", entorno.ruta(QStringLiteral("NoHay/tessora.exe"))},
        {"ruta vacía", QString()},
        {"texto", entorno.escribir(QStringLiteral("a.txt"), "no es un ejecutable")},
        {"vacío", entorno.escribir(QStringLiteral("vacio.exe"), QByteArray())},
        {"sin recursos", entorno.escribir(QStringLiteral("b.exe"), ejecutableConVersion(std::nullopt))},
        {"firma ajena", entorno.escribir(QStringLiteral("c.exe"), ejecutableConVersion(firmaAjena))},
        {"truncado", entorno.escribir(QStringLiteral("d.exe"), truncado)},
        {"sin MZ", entorno.escribir(QStringLiteral("e.exe"), sinMZ)},
        {"cabecera fuera del archivo", entorno.escribir(QStringLiteral("f.exe"), peLejano)},
    };
    // The title is state outside the test environment: the message must carry it, and it is
    // emptied again at the end for the tests that follow.
    setTituloPrograma(QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));
    for (const auto &[nombre, ruta] : casos) {
        // Without this the messages of earlier rows would add up and the count of one below would
        // fail from the second row on.
        entorno.dialogos.mensajes.clear();
        FILEINFO info = infoMarcado(ruta);

        EXPECT_FALSE(LeerVersionArchivo(info)) << nombre;

        // Stops the test here if there is no message, because the next lines index the first one.
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << nombre;
        EXPECT_EQ(entorno.dialogos.mensajes[0].texto, kSinVersion) << nombre;
        EXPECT_EQ(entorno.dialogos.mensajes[0].titulo, QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));
        for (const QString *m : {&info.StrucVersion, &info.FileVersion, &info.ProductVersion, &info.FileFlags,
                                 &info.FileOS, &info.FileType, &info.FileSubType})
            EXPECT_EQ(*m, QStringLiteral("previo")) << nombre;
    }
    setTituloPrograma({});
}

// A damaged file of any length never reads outside itself: every prefix of a good executable either
// reads the whole version or gives the message.
TEST(VersionArchivo, CualquierPrefijoSeLeeSinSalirDelArchivo)
{
    EntornoPrueba entorno;
    VersionFija v;
    v.producto = {3, 4, 0, 120};
    const QByteArray completo = ejecutableConVersion(v);
    // Lengths go 0, 7, 14 and so on, always short of the full size. Both results are accepted: a
    // false return is not looked at further, but a true one must come with the complete version,
    // never with part of it.
    for (int largo = 0; largo < completo.size(); largo += 7) {
        FILEINFO info = infoDe(entorno.escribir(QStringLiteral("p.exe"), completo.left(largo)));
        if (LeerVersionArchivo(info)) {
            EXPECT_EQ(info.ProductVersion, QStringLiteral("3.4.0.120"));
        }
    }
}

// Missing parts count as zero, so "3.10" is 3, 10, 0, 0. Empty text, a fifth part, a part above
// 65535 and a part that is not a number give no value at all.
TEST(EjecutableConVersion, PartesDeLaVersion)
{
    // The extra parentheses keep the commas of the array from being taken as separate macro
    // arguments.
    EXPECT_EQ(partesVersion(QStringLiteral("3.4.0.120")), (std::array<quint16, 4>{3, 4, 0, 120}));
    EXPECT_EQ(partesVersion(QStringLiteral("3.10")), (std::array<quint16, 4>{3, 10, 0, 0}));
    EXPECT_FALSE(partesVersion(QStringLiteral("")));
    EXPECT_FALSE(partesVersion(QStringLiteral("3.4.0.120.1")));
    EXPECT_FALSE(partesVersion(QStringLiteral("3.65536")));
    EXPECT_FALSE(partesVersion(QStringLiteral("3.x")));

    EntornoPrueba entorno;
    // The version text is rejected without leaving a file behind, not even an empty one.
    EXPECT_FALSE(escribirEjecutableConVersion(entorno.ruta(QStringLiteral("x.exe")), QStringLiteral("3.x")));
    EXPECT_FALSE(QFile::exists(entorno.ruta(QStringLiteral("x.exe"))));
}

// The written image is a well-formed executable to an independent reader as well (binutils), when
// the machine has one.
TEST(EjecutableConVersion, EsUnEjecutableBienFormado)
{
    const QString objdump = QStandardPaths::findExecutable(QStringLiteral("objdump"));
    if (objdump.isEmpty())
        GTEST_SKIP() << "objdump not installed";
    EntornoPrueba entorno;
    const QString ruta = entorno.ruta(QStringLiteral("Tessora/tessora.exe"));
    ASSERT_TRUE(escribirEjecutableConVersion(ruta, QStringLiteral("3.4.0.120")));

    const SalidaHerramienta objdumpP = ejecutarHerramienta(objdump, {QStringLiteral("-p"), ruta});
    ASSERT_TRUE(objdumpP.terminada);
    const QString &salida = objdumpP.salida;
    // Empty output is taken as an objdump without PE support, so the test is skipped, not failed.
    if (salida.isEmpty())
        GTEST_SKIP() << "objdump cannot read PE images here";
    // This is the name binutils gives to 32-bit x86 images, the kind written here.
    EXPECT_TRUE(salida.contains(QStringLiteral("pei-i386"))) << salida.toStdString();
    // The resource tree: type 16 (version), name 1, language 0x409, one leaf.
    EXPECT_TRUE(salida.contains(QStringLiteral("Entry: ID: 0x000010, Value: 0x80000018"))) << salida.toStdString();
    // In the type entry, the top bit of 0x80000018 marks an offset to a subdirectory, and 0x18 is
    // 24: a 16-byte directory header plus one 8-byte entry.
    EXPECT_TRUE(salida.contains(QStringLiteral("Entry: ID: 0x000409"))) << salida.toStdString();
    // Over a base of 0x2000, 0x58 is 88 bytes: three directories of 24 and the 16-byte data entry,
    // after which the version data starts.
    EXPECT_TRUE(salida.contains(QStringLiteral("Leaf: Addr: 0x002058"))) << salida.toStdString();
}

} // namespace
