/*
 * Runs the updater's load and update steps without a window, on the demo office and its own
 * scripts, once per database engine. CargarRemozar fills the state from the gateway and the
 * scripts folder, Actualizar works from that state, and the same state's connection then reads
 * back what the scripts left.
 */
#include "dbupdate/portapapeles.h"
#include "dbupdate/remozar.h"

#include "common/ajustes_usuario.h"
#include "components/rutas.h"
#include "db/oficina_demo.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/motor_oficina.h"

#include <gtest/gtest.h>

namespace {

// Actualizar reports each script and batch through this interface; with no window to refresh, both
// reports are dropped.
class SinProgreso : public ProgresoRemozar
{
public:
    void script(int, const QString &) override {}
    void lote(const QString &) override {}
};

class OficinaDemoRemozar : public ::testing::TestWithParam<MotorOficina>
{
};

// The demo office's updater: its scripts and its version file bring the declaration database from
// its version to the one published, as the README's run command does; through ODBC as well.
TEST_P(OficinaDemoRemozar, SusScriptsLlevanLaBaseALaVersionPublicada)
{
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes(entorno.ruta(QStringLiteral("ajustes.ini")));
    const QString ini = OficinaDemo::crear(entorno.carpeta());
    // The engine is written to the ini before the gateway is built on it, so the connections
    // opened later use it.
    configurarMotor(ini, GetParam());
    DataGateway gateway(ini);
    gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway.LoadParameters();

    EstadoRemozar e;
    // The command line is empty, so the target version has to come from the published one, not
    // from a "manual:" argument.
    CargarRemozar(e, gateway, Rutas::unir(entorno.carpeta(), QStringLiteral("Corvane"), QStringLiteral("Remozar")), QString());
    EXPECT_EQ(e.scripts, QStringList({"Ver_2.33.sql", "Ver_2.34.sql", "Ver_2.35.sql"}));
    EXPECT_EQ(e.VersionAPP, QLatin1String(OficinaDemo::kVersionRemozarDemo));

    SinProgreso progreso;
    PortapapelesGrabado portapapeles;
    EXPECT_TRUE(Actualizar(e, progreso, portapapeles, entorno.ruta(QStringLiteral("fallos"))));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();

    Recordset rs;
    e.cnBaseDatos->setSql(QStringLiteral("SELECT VERSION, APLICADA FROM NOTAS_ACTUALIZACION ORDER BY VERSION"));
    ASSERT_TRUE(e.cnBaseDatos->crearrs(rs));
    // One row for each of the three scripts, so none was skipped or run twice.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.campo(1).toString(), QStringLiteral("demostración"));
    // The version is read through the procedure call syntax, which must work on both engines.
    e.cnBaseDatos->setSql(QStringLiteral("{call VersionBD}"));
    ASSERT_TRUE(e.cnBaseDatos->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QLatin1String(OficinaDemo::kVersionRemozarDemo));
    EXPECT_EQ(e.nombreBase, QStringLiteral("PROCESOLEGAJO"));
    // Confirms that the run went through the engine asked for, so the ODBC case cannot pass on the
    // embedded one.
    EXPECT_EQ(e.cnBaseDatos->motor(), QLatin1String(GetParam() == MotorOficina::Odbc ? "ODBC" : "SQLITE"));
}

INSTANTIATE_TEST_SUITE_P(Motores, OficinaDemoRemozar, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

} // namespace
