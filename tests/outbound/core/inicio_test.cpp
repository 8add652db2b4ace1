/*
 * Checks outbound start-up and shutdown against a throwaway office. InitObjects puts the
 * components into the shared mod() state, and ConectarDB then uses the data gateway among them to
 * open INTERNOS, NCM and HISTORIAL in that order. The outcome is read from the return value, from
 * what is left in mod() and from the messages recorded in entorno.dialogos; some cases also read
 * the day's log. The smaller helpers for the profile prefix, the installed version and program end
 * are tested on the same fixture.
 */
#include "outbound/core/inicio.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"

#include "common/ejecutable_con_version.h"
#include "common/escritorio.h"
#include "tests/support/entorno_prueba.h"

#include "components/rutas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

// Every test gets its own office and a fresh outbound state.
class InicioTest : public ::testing::Test
{
protected:
    // mod() outlives a single test, so it is reset on both sides of the body; a connection left by
    // one case would break the checks for unset connections in the next.
    void SetUp() override
    {
        entorno.crearOficina();
        // The product folder exists on an installed workstation; the log makes only "Logs".
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel")));
        reiniciarEstado();
    }
    // Runs before the entorno member is destroyed, so connections still held in mod() are released
    // while their office exists.
    void TearDown() override { reiniciarEstado(); }

    // Points an entity of the profile at a database that does not exist.
    void romperEntidad(const QString &entidad)
    {
        // In the INI file this is the key NCM\base, for example, under the section [TESSORA3]. It
        // has to be written before ConectarDB reads the profile, hence the sync().
        QSettings ini(DataGateway::rutaConfiguracionPredeterminada(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("TESSORA3/%1/base").arg(entidad), QStringLiteral("Bases/no_existe.db"));
        ini.sync();
    }

    // The file is opened without text mode, so the \r\n pairs that the callers match survive. A
    // file that cannot be opened gives an empty string, and the caller's check on the content then
    // fails.
    QString logDelDia() const
    {
        QFile f(Rutas::unir(GetLogFolder(), QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    EntornoPrueba entorno;
};

TEST_F(InicioTest, ArrancaConLosComponentesYLasTresConexiones)
{
    ASSERT_TRUE(InitObjects());
    ASSERT_TRUE(ConectarDB());

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(mod().oDataGateway);
    EXPECT_TRUE(mod().oManejo);
    EXPECT_TRUE(mod().oSistema);
    for (const auto &cn : {mod().cnINTERNOS, mod().cnNCM, mod().cnHISTORIAL}) {
        ASSERT_TRUE(cn);
        EXPECT_TRUE(cn->conexion_Activa());
    }
    EXPECT_EQ(mod().cnINTERNOS->entidad(), QStringLiteral("INTERNOS"));
    EXPECT_EQ(mod().cnNCM->entidad(), QStringLiteral("NCM"));
    EXPECT_EQ(mod().cnHISTORIAL->entidad(), QStringLiteral("HISTORIAL"));
    EXPECT_FALSE(mod().cnREGOPERACIONES) << "opened on first use only";
    EXPECT_EQ(mod().oDataGateway->obtenerNombreDePerfilSeleccionado(), QStringLiteral("TESSORA3"));

    const QString log = logDelDia();
    // The dot does not match a line feed, so exactly one line break fits between two entries: the
    // three must stand on consecutive lines, in opening order.
    const QRegularExpression linea(QStringLiteral(
        R"(Iniciando conexion a INTERNOS \[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\].*\r\n.*)"
        R"(Iniciando conexion a NCM \[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\].*\r\n.*)"
        R"(Iniciando conexion a HISTORIAL \[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\])"));
    EXPECT_TRUE(linea.match(log).hasMatch()) << log.toStdString();
}

// A connection that cannot be opened stops start-up at that point: the ones before it stay open,
// the rest unset, one standard message, and a failure the load event can stop on.
struct EntidadRota
{
    const char *entidad;
    // The three flags tell which connections must be set after the failure. With NCM broken they
    // are true, false, false, because INTERNOS is opened before it.
    bool internos;
    bool ncm;
    bool historial;
};

// Google Test finds this overload by argument-dependent lookup and shows the entity's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const EntidadRota &c, std::ostream *os)
{
    *os << c.entidad;
}

class ConexionRotaTest : public InicioTest, public ::testing::WithParamInterface<EntidadRota>
{
};

TEST_P(ConexionRotaTest, DetieneElArranqueConUnMensaje)
{
    const EntidadRota &c = GetParam();
    romperEntidad(QString::fromLatin1(c.entidad));
    ASSERT_TRUE(InitObjects());

    EXPECT_FALSE(ConectarDB());

    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    const QString texto = entorno.dialogos.mensajes.first().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Error "))) << texto.toStdString();
    // Just the two ends of the message are compared; the error number and the description between
    // them are left open.
    EXPECT_TRUE(texto.endsWith(QStringLiteral(")\r\nin procedure ConectarDB of Módulo Mod_Main"))) << texto.toStdString();

    EXPECT_EQ(bool(mod().cnINTERNOS), c.internos);
    EXPECT_EQ(bool(mod().cnNCM), c.ncm);
    EXPECT_EQ(bool(mod().cnHISTORIAL), c.historial);
    // In the INTERNOS case the pointer is null and must not be followed. In the other two the
    // earlier connection has to be still active, not merely set.
    if (mod().cnINTERNOS) {
        EXPECT_TRUE(mod().cnINTERNOS->conexion_Activa());
    }
}

INSTANTIATE_TEST_SUITE_P(Entidades, ConexionRotaTest,
                         ::testing::Values(EntidadRota{"INTERNOS", false, false, false},
                                           EntidadRota{"NCM", true, false, false},
                                           EntidadRota{"HISTORIAL", true, true, false}),
                         [](const auto &i) { return nombreCaso(i.param.entidad); });

TEST_F(InicioTest, SinArchivoDeConfiguracionNoAbreNadaYLoInforma)
{
    QFile::remove(DataGateway::rutaConfiguracionPredeterminada());
    // InitObjects succeeds without the file; the missing configuration comes to light in
    // ConectarDB.
    ASSERT_TRUE(InitObjects());

    EXPECT_FALSE(ConectarDB());

    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_FALSE(mod().cnINTERNOS);
    EXPECT_FALSE(mod().cnNCM);
    EXPECT_FALSE(mod().cnHISTORIAL);
}

TEST_F(InicioTest, ConectarSinComponenteDeDatosInformaYNoSigue)
{
    // InitObjects is left out on purpose, so there is no gateway. ConectarDB turns that into a
    // message and a false result; the error does not reach the caller.
    EXPECT_FALSE(ConectarDB());

    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("Error 91 (")));
    EXPECT_FALSE(mod().cnINTERNOS);
}

TEST_F(InicioTest, PrefijoDelTituloSegunElPerfil)
{
    const struct
    {
        const char *perfil;
        const char *prefijo;
    } casos[] = {
        {"TESSORA3", "[TESSORA3] "},
        {"", ""},
    };
    for (const auto &c : casos) {
        // A new gateway per case keeps the profile chosen in one from reaching the next. An empty
        // profile must give no prefix at all, not "[] ".
        mod().oDataGateway = std::make_shared<DataGateway>();
        mod().oDataGateway->seleccionarPerfil(QString::fromUtf8(c.perfil));
        EXPECT_EQ(ObtenerNombrePerfil(), QString::fromUtf8(c.prefijo)) << c.perfil;
    }
}

TEST_F(InicioTest, PrefijoSinComponenteEsUnErrorDelLlamador)
{
    EXPECT_THROW(ObtenerNombrePerfil(), ErrorSistema);
}

TEST_F(InicioTest, VersionDeTessoraDelEjecutableInstalado)
{
    ASSERT_TRUE(escribirEjecutableConVersion(entorno.ruta(QStringLiteral("Tessora/tessora.exe")), QStringLiteral("3.4.0.120")));

    EXPECT_EQ(obtenerVersionDeTessoraExe(), QStringLiteral("3.4.0.120"));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(InicioTest, VersionDeTessoraSinElEjecutableEsTextoVacio)
{
    EXPECT_EQ(obtenerVersionDeTessoraExe(), QString());

    // The name and paths are filled in even though the file is missing, and FilePath keeps its
    // closing slash.
    EXPECT_EQ(mod().fileInfo.FileName, QStringLiteral("tessora.exe"));
    EXPECT_TRUE(mod().fileInfo.FilePath.endsWith(QStringLiteral("/Tessora/")));
    EXPECT_EQ(mod().fileInfo.FullPath, entorno.ruta(QStringLiteral("Tessora/tessora.exe")));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto, QStringLiteral("No Version Info available!"));
}

TEST_F(InicioTest, FinalizarLiberaLosComponentesYPideElFinDelPrograma)
{
    ASSERT_TRUE(InitObjects());
    ASSERT_TRUE(ConectarDB());
    const auto internos = mod().cnINTERNOS;
    // The recording desktop must be in place before FinalizarPrograma: the request to end with
    // code 0 is then noted in terminaciones and the test process goes on.
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};

    FinalizarPrograma();

    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    EXPECT_FALSE(mod().oDataGateway);
    EXPECT_FALSE(mod().oManejo);
    EXPECT_FALSE(mod().oSistema);
    EXPECT_FALSE(mod().oSufijosValor);
    EXPECT_EQ(mod().cnINTERNOS, internos) << "the program does not close its connections";
    EXPECT_TRUE(logDelDia().contains(QStringLiteral(" - Finalizar Programa\r\n")));
}

} // namespace
