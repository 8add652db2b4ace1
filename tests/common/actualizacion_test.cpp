/*
 * Checks how a newer release is detected, announced and opened, using a local HTTP server, a
 * settings file and a recording desktop in place of the real one. A release test writes the
 * settings, sets the body the server returns, then calls the check. Actualizacion compares
 * releases and hands out the address; ComprobarNuevaVersion adds the dialogs and the opening of
 * the page; AbrirDireccionDescarga decides which addresses may open. Dialogs collect in entorno
 * and opened addresses in grabado, where the assertions read them.
 */
#include "common/actualizacion.h"
#include "common/escritorio.h"
#include "common/registro.h"
#include "servidor_http_prueba.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kYaTiene = QStringLiteral("Ya tiene la última versión");
const QString kAviso = QStringLiteral("Existe una nueva actualización disponible. Por favor ejecute la descarga.");

// A workstation with its installed release, and the maker's version file on a local server.
class ReleaseCheck : public ::testing::Test
{
protected:
    EntornoPrueba entorno;
    EscritorioGrabado grabado;
    // Built from grabado, so it must be declared after it. Members are destroyed in reverse order,
    // which takes the recording desktop out of use before the record itself goes away.
    EscritorioInstalado instalado{grabado};
    ServidorHttpPrueba servidor;

    // "" leaves the value out; a text beginning with "dword:" is a double word.
    void instalada(const QByteArray &version)
    {
        QByteArray ini = "[SOFTWARE\\Corvane\\ProcesoVandrel]\n";
        // An empty argument drops the whole line instead of writing an empty value, so those cases
        // test a value that is absent.
        if (!version.isEmpty())
            ini += "version=" + version + "\n";
        ini += "ServidorVersiones=http://127.0.0.1:" + QByteArray::number(servidor.puerto()) + "/\n";
        entorno.escribir(QStringLiteral("Corvane/registro.ini"), ini);
    }
};

TEST_F(ReleaseCheck, LaDireccionDelArchivoVieneDelServidorConfigurado)
{
    // No server is configured yet, so the built-in address is expected. The second call must see
    // what instalada() wrote, so the first answer may not be cached.
    EXPECT_EQ(direccionArchivoVersiones(), QStringLiteral("http://www.corvane.com.ar/sistemas/VANDREL/VersionApp.xml"));
    instalada("233");
    EXPECT_EQ(direccionArchivoVersiones(), servidor.direccion());
}

// However many "/" the configured server ends with, one separates it from the file's path.
TEST_F(ReleaseCheck, ServidorConVariasBarrasFinalesDaUnSoloSeparador)
{
    entorno.escribir(QStringLiteral("Corvane/registro.ini"),
                     "[SOFTWARE\\Corvane\\ProcesoVandrel]\nServidorVersiones=http://oficina.example:8080///\n");
    // Three closing slashes go in and one comes out, while the port and the double slash after the
    // scheme stay.
    EXPECT_EQ(direccionArchivoVersiones(), QStringLiteral("http://oficina.example:8080/sistemas/VANDREL/VersionApp.xml"));
}

struct CasoRelease
{
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char *nombre;
    QByteArray instalada;    // registry value ("" missing)
    QByteArray publicado;    // the version file
    bool nueva;
    const char *direccion;   // the address afterwards ("previa": unchanged)
    const char *error;       // the check's own error message, or nullptr
};

// ReleaseCheck is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReleaseCheckCasos : public ReleaseCheck, public ::testing::WithParamInterface<CasoRelease>
{
};

TEST_P(ReleaseCheckCasos, Compara)
{
    const CasoRelease &c = GetParam();
    instalada(c.instalada);
    servidor.cuerpo = c.publicado;
    // A marker value: if it survives the call, the check failed before it stored an address.
    QString direccion = QStringLiteral("previa");

    EXPECT_EQ(Actualizacion(direccion), c.nueva);

    // The address is compared even when the result is false: with 234 installed and 234 published
    // there is nothing newer, yet the address is still handed out.
    EXPECT_EQ(direccion, QString::fromUtf8(c.direccion));
    // The whole list is compared, so a failing case must show exactly one message and a good one
    // none.
    if (c.error)
        EXPECT_EQ(entorno.dialogos.textos(), QStringList{QString::fromUtf8(c.error)});
    else
        EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    // Comparing must not open anything, even for a newer release; that step belongs to
    // ComprobarNuevaVersion.
    EXPECT_TRUE(grabado.direcciones.isEmpty());
    // Holds for the bad installed values too: the version file is requested once whatever the
    // registry contains.
    EXPECT_EQ(servidor.pedidos, 1);
}

const char kDescarga[] = "http://descargas.example/vandrel";
// Expected when the published text has no exact "</>", so there is no second part to take as the
// address; "234</ >" counts as having none.
const char kFueraDeRango[] = "Error 9 (Subscript out of range) in procedure Actualizacion of Formulario frmMain";
// Covers "abc", dotted versions and an empty published number, whereas a missing installed value
// counts as 0. A bad published number leaves the new address stored; a bad installed one leaves
// "previa".
const char kNoEsNumero[] = "Error 13 (Type mismatch) in procedure Actualizacion of Formulario frmMain";
// 99999999999 is past the 32-bit maximum of 2147483647, which itself is still accepted as a
// release.
const char kDesborda[] = "Error 6 (Overflow) in procedure Actualizacion of Formulario frmMain";

// The published text splits at "</>" into release and address. In DoblePalabra, hexadecimal e9 is
// 14 * 16 + 9 = 233, so 234 is newer. In NumerosNoTextos, 999 against 1000 would come out the
// other way if compared as text. Blanks around the number are ignored, but those after the address
// are kept here and trimmed only on opening.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReleaseCheckCasos,
    ::testing::Values(
        CasoRelease{"Anterior", "233", "234</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"Igual", "234", "234</>http://descargas.example/vandrel", false, kDescarga, nullptr},
        CasoRelease{"Posterior", "235", "234</>http://descargas.example/vandrel", false, kDescarga, nullptr},
        CasoRelease{"DoblePalabra", "dword:000000e9", "234</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"SinValorEsCero", "", "1</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"CeroNoEsNueva", "", "0</>http://descargas.example/vandrel", false, kDescarga, nullptr},
        CasoRelease{"InstaladaCero", "0", "1</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"InstaladaCeroIgual", "0", "0</>http://descargas.example/vandrel", false, kDescarga, nullptr},
        CasoRelease{"NumerosNoTextos", "999", "1000</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"TercerElementoIgnorado", "233", "234</>http://descargas.example/vandrel</>2.40", true, kDescarga,
                    nullptr},
        CasoRelease{"BlancosAlFinal", "233", "234</>http://descargas.example/vandrel  \r\n", true,
                    "http://descargas.example/vandrel  \r\n", nullptr},
        CasoRelease{"SinSeparador", "233", "234", false, "previa", kFueraDeRango},
        CasoRelease{"SeparadorDistinto", "233", "234</ >http://x.example/", false, "previa", kFueraDeRango},
        CasoRelease{"PublicadaNoNumerica", "233", "abc</>http://descargas.example/vandrel", false, kDescarga,
                    kNoEsNumero},
        CasoRelease{"PublicadaVacia", "233", "</>http://descargas.example/vandrel", false, kDescarga, kNoEsNumero},
        CasoRelease{"InstaladaNoNumerica", "abc", "234</>http://descargas.example/vandrel", false, "previa",
                    kNoEsNumero},
        // Releases are whole 32-bit numbers: a dotted version or a number beyond 32 bits is never newer.
        CasoRelease{"PublicadaConPuntos", "233", "1.0.1</>http://descargas.example/vandrel", false, kDescarga,
                    kNoEsNumero},
        CasoRelease{"PublicadaDesborda", "233", "99999999999</>http://descargas.example/vandrel", false, kDescarga,
                    kDesborda},
        CasoRelease{"PublicadaMaxima", "233", "2147483647</>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"PublicadaConBlancos", "11", " 12 </>http://descargas.example/vandrel", true, kDescarga, nullptr},
        CasoRelease{"PublicadaConBlancosIgual", "12", " 12 </>http://descargas.example/vandrel", false, kDescarga,
                    nullptr},
        CasoRelease{"InstaladaConPuntos", "1.0.1", "234</>http://descargas.example/vandrel", false, "previa",
                    kNoEsNumero},
        CasoRelease{"InstaladaDesborda", "99999999999", "234</>http://descargas.example/vandrel", false, "previa",
                    kDesborda}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A failed download is not fatal: the check reports it and ends as "nothing newer", so the caller
// carries on.
TEST_F(ReleaseCheck, ArchivoInalcanzableDaDosMensajesYSigue)
{
    instalada("233");
    servidor.detener();
    QString direccion = QStringLiteral("previa");

    EXPECT_FALSE(ComprobarNuevaVersion(direccion, kAviso, AvisoAlDia::Avisar));

    // In order: the download error, the error for a text without a separator, since nothing was
    // received to split, and the up-to-date notice that Avisar asks for when the result is false.
    EXPECT_EQ(entorno.dialogos.textos(),
              (QStringList{QStringLiteral("Error opening Web page ") + servidor.direccion(), QString::fromUtf8(kFueraDeRango),
                           kYaTiene}));
    EXPECT_EQ(direccion, QStringLiteral("previa"));
    EXPECT_TRUE(grabado.direcciones.isEmpty());
}

TEST_F(ReleaseCheck, NuevaVersionSeAnunciaYAbreLaPagina)
{
    instalada("233");
    // The trailing blank and line break must be gone from the address that is opened, while its
    // query stays intact.
    servidor.cuerpo = "234</>https://descargas.example/vandrel?v=234 \r\n";
    QString direccion;

    EXPECT_TRUE(ComprobarNuevaVersion(direccion, kAviso, AvisoAlDia::Avisar));

    // ASSERT rather than EXPECT, because the next lines index the first message.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes[0].texto, kAviso);
    EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Ninguno);
    EXPECT_EQ(entorno.dialogos.mensajes[0].botones, Botones::Aceptar);
    EXPECT_EQ(grabado.direcciones, QList<QUrl>{QUrl(QStringLiteral("https://descargas.example/vandrel?v=234"))});
    EXPECT_TRUE(grabado.programas.isEmpty());
    EXPECT_TRUE(grabado.terminaciones.isEmpty());   // ending is the caller's
}

TEST_F(ReleaseCheck, SinAvisoSoloAbre)
{
    instalada("233");
    servidor.cuerpo = "234</>http://descargas.example/";
    QString direccion;

    // An empty announcement text skips the dialog but not the opening. Avisar adds nothing here,
    // as it concerns only the case with no newer release.
    EXPECT_TRUE(ComprobarNuevaVersion(direccion, QString(), AvisoAlDia::Avisar));

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(grabado.direcciones.size(), 1);
}

TEST_F(ReleaseCheck, MismaVersion)
{
    instalada("234");
    servidor.cuerpo = "234</>http://descargas.example/";
    QString direccion;

    // The silent call goes first, so that the single message found after the second call can only
    // come from Avisar.
    EXPECT_FALSE(ComprobarNuevaVersion(direccion, kAviso, AvisoAlDia::Callar));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());

    EXPECT_FALSE(ComprobarNuevaVersion(direccion, kAviso, AvisoAlDia::Avisar));
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{kYaTiene});
    EXPECT_TRUE(grabado.direcciones.isEmpty());
}

// The published address reaches only the desktop's URL opener, and only as a web page: never a
// command line, a local file or another kind of address.
TEST_F(ReleaseCheck, SoloSeAbrenPaginasWeb)
{
    const QStringList rechazadas = {QStringLiteral("file:///C:/Windows/System32/cmd.exe"),
                                    QStringLiteral("C:\\Windows\\System32\\cmd.exe /c del *.*"),
                                    QStringLiteral("calc.exe"),
                                    QStringLiteral("javascript:alert(1)"),
                                    QStringLiteral("ftp://descargas.example/vandrel.zip"),
                                    QStringLiteral("http:///sinservidor"),
                                    QStringLiteral("\"http://x.example/\" & calc"),
                                    QString()};
    for (const QString &d : rechazadas) {
        // Cleared on each round so that the count of one below belongs to this address alone.
        entorno.dialogos.mensajes.clear();
        EXPECT_FALSE(AbrirDireccionDescarga(d)) << d.toStdString();
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << d.toStdString();
        EXPECT_EQ(entorno.dialogos.mensajes[0].texto,
                  QStringLiteral("La dirección de descarga publicada no es una página web: ") + d.trimmed());
        EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
    }
    EXPECT_TRUE(grabado.direcciones.isEmpty());
    EXPECT_TRUE(grabado.programas.isEmpty());

    // Surrounding blanks are trimmed and the scheme is matched without regard to case; QUrl stores
    // it in lower case, hence the expected value.
    EXPECT_TRUE(AbrirDireccionDescarga(QStringLiteral(" HTTPS://descargas.example/v ")));
    EXPECT_EQ(grabado.direcciones.first(), QUrl(QStringLiteral("https://descargas.example/v")));
}

// A newer release with an address that is refused is still a newer release: the caller ends.
TEST_F(ReleaseCheck, NuevaConDireccionRechazada)
{
    instalada("1");
    servidor.cuerpo = "2</>cmd.exe /c calc";
    QString direccion;

    EXPECT_TRUE(ComprobarNuevaVersion(direccion, kAviso, AvisoAlDia::Avisar));

    // One message announces the release and the other refuses the address; the true result depends
    // on the release numbers, 2 over 1, and not on the page opening.
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 2);
    EXPECT_TRUE(grabado.direcciones.isEmpty());
    EXPECT_TRUE(grabado.programas.isEmpty());
}

// An office without a web server may publish its version file in a folder.
TEST_F(ReleaseCheck, ArchivoDeVersionesEnUnaCarpeta)
{
    const QString web = entorno.ruta(QStringLiteral("web"));
    entorno.escribir(QStringLiteral("web/sistemas/VANDREL/VersionApp.xml"), "5</>http://descargas.example/");
    // The configured server is a file URL here, and the usual relative path is appended to it.
    // Installed 5 equals published 5, so the check gives false but still fills in the address.
    entorno.escribir(QStringLiteral("Corvane/registro.ini"), "[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=dword:00000005\nServidorVersiones="
                                                                 + QUrl::fromLocalFile(web).toString().toUtf8() + "\n");
    QString direccion;

    EXPECT_FALSE(Actualizacion(direccion));
    EXPECT_EQ(direccion, QStringLiteral("http://descargas.example/"));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
}

TEST(Escritorio, SinInstalarNoHaceNada)
{
    // Must return without ending the process, or the test run would stop here.
    escritorio().terminarPrograma(3);
    EXPECT_TRUE(escritorio().abrirDireccion(QUrl(QStringLiteral("http://x.example/"))));
    // Declared outside the inner block so that what it recorded can still be read after the
    // installation ends.
    EscritorioGrabado g;
    {
        EscritorioInstalado i(g);
        EXPECT_EQ(&escritorio(), &g);
        escritorio().iniciarPrograma(QStringLiteral("Scripts.exe"), {QStringLiteral("a")}, VentanaPrograma::Maximizada);
        escritorio().terminarPrograma(0);
    }
    // Leaving the block uninstalls the recorder, so escritorio() gives another desktop again.
    EXPECT_NE(&escritorio(), &g);
    ASSERT_EQ(g.programas.size(), 1);
    EXPECT_EQ(g.programas[0].programa, QStringLiteral("Scripts.exe"));
    EXPECT_EQ(g.programas[0].argumentos, QStringList{QStringLiteral("a")});
    // Only the 0 passed while g was installed is recorded; the earlier 3 never reached it.
    EXPECT_EQ(g.terminaciones, QList<int>{0});
}

} // namespace
