#include "common/ajustes_usuario.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// On Windows each application's section is the registry key where the replaced programs kept it.
struct CasoUbicacion
{
    const char *nombre;
    const char *aplicacion;
    const char *seccion;
    const char *clave;
};

void PrintTo(const CasoUbicacion &c, std::ostream *os)
{
    *os << c.nombre;
}

class UbicacionAjustesTest : public ::testing::TestWithParam<CasoUbicacion>
{
};

TEST_P(UbicacionAjustesTest, ClaveDelUsuarioPorAplicacionYSeccion)
{
    const CasoUbicacion &c = GetParam();
    EXPECT_EQ(UbicacionAjustesWindows(QString::fromUtf8(c.aplicacion), QString::fromUtf8(c.seccion)),
              QString::fromUtf8(c.clave));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UbicacionAjustesTest,
    ::testing::Values(
        CasoUbicacion{"Saliente", "PROCESOVANDRELB2V", "GENERAL",
                      "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\PROCESOVANDRELB2V\\GENERAL"},
        CasoUbicacion{"EntranteConMinusculas", "ProcesoVandrel", "Configuracion",
                      "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\ProcesoVandrel\\Configuracion"},
        CasoUbicacion{"SeccionConEspacios", "PROCESOVANDRELB2V", "Lista de despachos",
                      "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\PROCESOVANDRELB2V\\Lista de despachos"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// In the stand-in file, names differ only in case when the registry would not tell them apart.
TEST(AjustesUsuario, GuardaYLeeSinDistinguirMayusculasEnAplicacionYSeccion)
{
    EntornoPrueba entorno;
    const AjustesUsuarioEnArchivo archivo{entorno.ruta(QStringLiteral("usuario/ajustes.ini"))};
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PROCESOVANDRELB2V"), QStringLiteral("GENERAL"), QStringLiteral("x")), QString());
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrelB2V"), QStringLiteral("General"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PROCESOVANDRELB2V"), QStringLiteral("GENERAL"), QStringLiteral("x")),
              QStringLiteral("1"));
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PROCESOVANDRELB2V"), QStringLiteral("OTRA"), QStringLiteral("x")), QString());
}

// The variable names the store of a whole office (the demo's); a scope's file still comes first.
TEST(AjustesUsuario, LaVariableNombraElArchivoDeLaOficina)
{
    EntornoPrueba entorno;
    const QString oficina = entorno.ruta(QStringLiteral("oficina/ajustes.ini"));
    {
        QSettings f(oficina, QSettings::IniFormat);
        f.setValue(QStringLiteral("PROCESOVANDREL/CONFIG/FTPDOWN"), QStringLiteral("C:\\Bajadas\\"));
    }
    qputenv("VANDREL_AJUSTES_USUARIO", QDir::toNativeSeparators(oficina).toLocal8Bit());
    QString leido;
    {
        // No file of a scope (the test environment has one of its own): the variable's.
        const AjustesUsuarioEnArchivo sinAmbito{QString()};
        leido = LeerAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("Config"), QStringLiteral("FTPDOWN"));
    }
    QString conAmbito;
    {
        const AjustesUsuarioEnArchivo archivo{entorno.ruta(QStringLiteral("usuario/ajustes.ini"))};
        conAmbito = LeerAjusteUsuario(QStringLiteral("PROCESOVANDREL"), QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN"));
    }
    qunsetenv("VANDREL_AJUSTES_USUARIO");
    EXPECT_EQ(leido, QStringLiteral("C:\\Bajadas\\"));
    EXPECT_EQ(conAmbito, QString());
}

} // namespace
