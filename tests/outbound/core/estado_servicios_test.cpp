/*
 * Checks how a service's heartbeat becomes the text, colour and tooltip of its label, and how that
 * heartbeat is read from the databases. The first tests fill a LecturaServicio by hand and give it
 * to PresentarEstado with a fixed moment, so they need neither a database nor the real clock. The
 * later ones insert heartbeat rows, read them through ConsultaEstadoServicios and pass the reading
 * to the same function. The query object remembers its held connection and an announced failure
 * between calls, so the order of reads within a test matters.
 */
#include "outbound/core/estado_servicios.h"

#include "tests/support/entorno_prueba.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

// gtest finds PrintTo by the type of its argument and uses it to show colours when a comparison
// fails. It is declared outside the unnamed namespace because inside it the line would declare a
// different function.
void PrintTo(const ColorRGB &c, std::ostream *os);

namespace {

// The moment every age is counted against.
const QDateTime kAhora(QDate(2026, 3, 10), QTime(10, 5, 0));

// One row of the threshold table: a service and its last heartbeat, with the label they must give
// at kAhora.
struct CasoUmbral
{
    const char *nombre;
    ServicioExterno servicio;
    QDateTime marca;
    const char *texto;
    ColorRGB color;
};

// A positive n goes back in time: minutosAntes(16) is 09:49:00. The LL suffix keeps the product in
// 64 bits, the width addSecs takes.
QDateTime minutosAntes(int n)
{
    return kAhora.addSecs(-60LL * n);
}

QDateTime horasAntes(int n)
{
    return kAhora.addSecs(-3600LL * n);
}

class UmbralesServicio : public ::testing::TestWithParam<CasoUmbral>
{
};

TEST_P(UmbralesServicio, EdadDelLatidoEnLaEtiqueta)
{
    const CasoUmbral &c = GetParam();
    LecturaServicio l;
    l.servicio = c.servicio;
    l.marca = c.marca;
    // This text lets the age decide the label. An error text, or even an empty one, gives "ERROR"
    // instead, as ErrorYMarcaFallida checks.
    l.error = QStringLiteral("No Error");
    const PresentacionServicio p = PresentarEstado(l, kAhora);
    EXPECT_TRUE(p.cambiaTexto);
    EXPECT_EQ(p.texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(p.color, c.color);
    EXPECT_TRUE(p.tooltip.isEmpty());
}

// OFTP ages count in minutes: 4 is online, 5 to 15 normal, 16 to 59 shown as minutes, and from 60
// on as whole hours, so 150 / 60 gives "> 2 Hs.". Mailing counts in hours: 3 is online, 4 to 16
// normal, 17 to 24 shown as hours, then whole days, so 49 / 24 gives "> 2 dias.". The change of
// unit differs: 60 minutes already read as an hour, but 24 hours are not yet a day. A stamp in the
// future counts as online.
INSTANTIATE_TEST_SUITE_P(
    Tabla, UmbralesServicio,
    ::testing::Values(
        CasoUmbral{"OFTP4", ServicioExterno::OFTP, minutosAntes(4), "En linea", kVerdeServicio},
        CasoUmbral{"OFTP5", ServicioExterno::OFTP, minutosAntes(5), "Normal", kNaranjaServicio},
        CasoUmbral{"OFTP15", ServicioExterno::OFTP, minutosAntes(15), "Normal", kNaranjaServicio},
        CasoUmbral{"OFTP16", ServicioExterno::OFTP, minutosAntes(16), "Sin resp. 16 min.", kRojoServicio},
        CasoUmbral{"OFTP59", ServicioExterno::OFTP, minutosAntes(59), "Sin resp. 59 min.", kRojoServicio},
        CasoUmbral{"OFTP60", ServicioExterno::OFTP, minutosAntes(60), "Sin resp. > 1 Hs.", kRojoServicio},
        CasoUmbral{"OFTP150", ServicioExterno::OFTP, minutosAntes(150), "Sin resp. > 2 Hs.", kRojoServicio},
        CasoUmbral{"OFTPFuturo", ServicioExterno::OFTP, kAhora.addSecs(600), "En linea", kVerdeServicio},
        // 10:00:59 to 10:05:00 crosses five minute boundaries though only four minutes passed.
        CasoUmbral{"OFTPLimitesDeMinuto", ServicioExterno::OFTP, QDateTime(QDate(2026, 3, 10), QTime(10, 0, 59)),
                   "Normal", kNaranjaServicio},
        CasoUmbral{"OFTPUnSegundo", ServicioExterno::OFTP, QDateTime(QDate(2026, 3, 10), QTime(10, 4, 59)), "En linea",
                   kVerdeServicio},
        CasoUmbral{"Retorno125", ServicioExterno::Retorno, minutosAntes(125), "Sin resp. > 2 Hs.", kRojoServicio},
        CasoUmbral{"Retorno4", ServicioExterno::Retorno, minutosAntes(4), "En linea", kVerdeServicio},
        CasoUmbral{"Mailing3", ServicioExterno::Mailing, horasAntes(3), "En linea", kVerdeServicio},
        CasoUmbral{"Mailing4", ServicioExterno::Mailing, horasAntes(4), "Normal", kNaranjaServicio},
        CasoUmbral{"Mailing16", ServicioExterno::Mailing, horasAntes(16), "Normal", kNaranjaServicio},
        CasoUmbral{"Mailing17", ServicioExterno::Mailing, horasAntes(17), "Sin resp. 17 hs.", kRojoServicio},
        CasoUmbral{"Mailing24", ServicioExterno::Mailing, horasAntes(24), "Sin resp. 24 hs.", kRojoServicio},
        CasoUmbral{"Mailing25", ServicioExterno::Mailing, horasAntes(25), "Sin resp. > 1 dias.", kRojoServicio},
        CasoUmbral{"Mailing49", ServicioExterno::Mailing, horasAntes(49), "Sin resp. > 2 dias.", kRojoServicio},
        CasoUmbral{"MailingFuturo", ServicioExterno::Mailing, kAhora.addSecs(7200), "En linea", kVerdeServicio}),
    PorNombre());

// One reading is reused through the test, and each step changes only the fields it names. The
// error text is looked at before the age: anything but "No Error" gives a red "ERROR", with that
// text as the tooltip.
TEST(EstadoServicios, ErrorYMarcaFallida)
{
    LecturaServicio l;
    l.error = QStringLiteral("Sin conexion 30 -230");
    PresentacionServicio p = PresentarEstado(l, kAhora);
    EXPECT_EQ(p.texto, QStringLiteral("ERROR"));
    EXPECT_EQ(p.color, kRojoServicio);
    EXPECT_EQ(p.tooltip, l.error);

    // An inactive connection leaves the error text empty: "ERROR" without a tooltip.
    l.error.clear();
    p = PresentarEstado(l, kAhora);
    EXPECT_EQ(p.texto, QStringLiteral("ERROR"));
    EXPECT_TRUE(p.tooltip.isEmpty());

    // The failure stamp with "No Error" changes nothing but the tooltip.
    l.error = QStringLiteral("No Error");
    l.marca = MarcaFallida();
    p = PresentarEstado(l, kAhora);
    // With cambiaTexto false the label is to keep what it showed before, so texto and color are
    // not checked here.
    EXPECT_FALSE(p.cambiaTexto);
    EXPECT_TRUE(p.tooltip.isEmpty());
}

// The profile is compared exactly, so "kd" and the empty profile do not show the services. Their
// labels then get a fixed red "N/D" built from the service alone, with no reading involved.
TEST(EstadoServicios, SoloElPerfilKDMuestraOFTPYMailing)
{
    EXPECT_TRUE(MuestraServiciosRegistro(QStringLiteral("KD")));
    for (const char *perfil : {"RQ", "ZNR", "", "kd"})
        EXPECT_FALSE(MuestraServiciosRegistro(QString::fromLatin1(perfil))) << perfil;
    const PresentacionServicio oftp = ServicioNoDisponible(ServicioExterno::OFTP);
    EXPECT_EQ(oftp.texto, QStringLiteral("N/D"));
    EXPECT_EQ(oftp.color, kRojoServicio);
    EXPECT_EQ(oftp.tooltip, QStringLiteral("Servicio de OFTP no disponible en este perfil"));
    EXPECT_EQ(ServicioNoDisponible(ServicioExterno::Mailing).tooltip,
              QStringLiteral("Servicio de Mailing no disponible en este perfil"));
}

// Gives each test an office with its databases and a query object on a connection of its own.
// motor() is virtual so that the same fixture can serve both a single backend and the suite that
// runs on each of them.
class ConsultaServiciosTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        // The office comes first, because the connection below is opened from the parameters path
        // of its gateway. That is also why consulta is a pointer filled here and not a plain
        // member.
        entorno.crearOficina(motor());
        consulta = std::make_unique<ConsultaEstadoServicios>(
            AbrirConexionPropia(entorno.gateway().parametersPath(), QStringLiteral("TESSORA3")));
    }

    EntornoPrueba entorno;
    // Declared after entorno so that it is destroyed first, while the environment its connection
    // belongs to still exists.
    std::unique_ptr<ConsultaEstadoServicios> consulta;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ConsultaServiciosMotoresTest = PorMotor<ConsultaServiciosTest>;
INSTANTIATE_TEST_SUITE_P(Motores, ConsultaServiciosMotoresTest, ambosMotores(), NombreMotor());

TEST_P(ConsultaServiciosMotoresTest, LatidosLeidosDeSusTablas)
{
    // Against kAhora, 10:05, the three stamps fall in different bands: 10:03 is 2 minutes old and
    // online, 02:00 is 8 hours old and normal for mailing, and 08:00 is 125 minutes old, so the
    // return service reads "> 2 Hs.". The first two are kept in REGOPERACIONES, the return
    // service's in HISTORIAL.
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"),
                     QStringLiteral("INSERT INTO MonitorOFTP_Control (Fecha) VALUES ('2026-03-10 10:03:00');"
                                    "INSERT INTO MonitorOFTP_ControlMails (Fecha) VALUES ('2026-03-10 02:00:00')"));
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("INSERT INTO ProcesoDevol_Control (Fecha) VALUES ('2026-03-10 08:00:00')"));

    const LecturaServicio oftp = consulta->EstadoServ_OFTP();
    EXPECT_EQ(oftp.error, QStringLiteral("No Error"));
    EXPECT_EQ(oftp.marca, QDateTime(QDate(2026, 3, 10), QTime(10, 3)));
    EXPECT_EQ(oftp.registro, QStringLiteral("Rsp. OFTP:10/03/2026 10:03:00"));
    EXPECT_FALSE(oftp.aviso);
    // A good read keeps the connection for the next one; a read that finds no row lets it go, as
    // the next test checks.
    EXPECT_TRUE(consulta->conexionRegistroRetenida());
    EXPECT_EQ(PresentarEstado(oftp, kAhora).texto, QStringLiteral("En linea"));

    const LecturaServicio mailing = consulta->EstadoServ_Mailing();
    EXPECT_EQ(mailing.registro, QStringLiteral("Rsp. Mailing:10/03/2026 02:00:00"));
    EXPECT_EQ(PresentarEstado(mailing, kAhora).texto, QStringLiteral("Normal"));

    const LecturaServicio retorno = consulta->EstadoServ_RET();
    EXPECT_EQ(retorno.error, QStringLiteral("No Error"));
    EXPECT_EQ(PresentarEstado(retorno, kAhora).texto, QStringLiteral("Sin resp. > 2 Hs."));
}

// The tables exist but hold no row. Both services end in "ERROR", yet only the OFTP read says why:
// its error ends in -230 and becomes the tooltip, while the return read leaves its error empty.
TEST_P(ConsultaServiciosMotoresTest, TablasVaciasDanError)
{
    // No heartbeat of the OFTP service: a failed read, and the connection is let go.
    const LecturaServicio oftp = consulta->EstadoServ_OFTP();
    EXPECT_TRUE(oftp.error.endsWith(QStringLiteral("-230"))) << oftp.error.toStdString();
    EXPECT_FALSE(oftp.aviso);
    EXPECT_FALSE(consulta->conexionRegistroRetenida());
    EXPECT_EQ(PresentarEstado(oftp, kAhora).texto, QStringLiteral("ERROR"));
    EXPECT_EQ(PresentarEstado(oftp, kAhora).tooltip, oftp.error);

    // No heartbeat of the return service: "ERROR" with an empty tooltip.
    const LecturaServicio retorno = consulta->EstadoServ_RET();
    EXPECT_TRUE(retorno.error.isEmpty());
    EXPECT_EQ(PresentarEstado(retorno, kAhora).texto, QStringLiteral("ERROR"));
    EXPECT_TRUE(PresentarEstado(retorno, kAhora).tooltip.isEmpty());
}

// A missing parameters file does not stop the query object from being built; the failure appears
// at the first read, in the reading and not as an exception. Here the return service does carry an
// error text, unlike with an empty table.
TEST_F(ConsultaServiciosTest, SinConfiguracionLaLecturaFallaSinAviso)
{
    ConsultaEstadoServicios sinBase(AbrirConexionPropia(entorno.ruta(QStringLiteral("no-existe.ini")), QStringLiteral("TESSORA3")));
    const LecturaServicio oftp = sinBase.EstadoServ_OFTP();
    EXPECT_TRUE(oftp.error.endsWith(QStringLiteral("-230")));
    EXPECT_FALSE(oftp.aviso);
    const LecturaServicio retorno = sinBase.EstadoServ_RET();
    EXPECT_EQ(retorno.marca, MarcaFallida());
    EXPECT_FALSE(retorno.error.isEmpty());
    EXPECT_EQ(PresentarEstado(retorno, kAhora).texto, QStringLiteral("ERROR"));
}

// A held connection that fails outside the row read shows the standard box once for the failure, not
// at every read while the failure lasts; a success in between makes the next failure a new one.
TEST_F(ConsultaServiciosTest, AvisoUnaVezPorFalla)
{
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("INSERT INTO MonitorOFTP_Control (Fecha) VALUES ('2026-03-10 10:03:00')"));
    // This good read is needed first: it leaves the connection held, and the box belongs to
    // failures of a held connection.
    ASSERT_EQ(consulta->EstadoServ_OFTP().error, QStringLiteral("No Error"));

    // Renaming the table makes the query itself fail while the database stays reachable, and it
    // keeps the row for the recovery below.
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("ALTER TABLE MonitorOFTP_Control RENAME TO MonitorOFTP_Otro"));
    int avisos = 0;
    // Each of the four reads must show "ERROR", but only one may carry the box. Its error ends in
    // -320, not in the -230 of a failed row read, which is how the two kinds of failure are told
    // apart.
    for (int i = 0; i < 4; ++i) {
        const LecturaServicio l = consulta->EstadoServ_OFTP();
        EXPECT_EQ(PresentarEstado(l, kAhora).texto, QStringLiteral("ERROR"));
        if (l.aviso) {
            ++avisos;
            EXPECT_TRUE(l.error.endsWith(QStringLiteral("-320"))) << l.error.toStdString();
            EXPECT_TRUE(l.aviso->contains(QStringLiteral("in procedure EstadoServ_OFTP of Módulo de clase Cls_EstadoServicios")))
                << l.aviso->toStdString();
            EXPECT_EQ(l.marca, MarcaFallida());
        }
    }
    EXPECT_EQ(avisos, 1);

    // The table returns with its row, so the next read succeeds and ends the first failure. The
    // rename after it must then bring the box at the very first failed read.
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("ALTER TABLE MonitorOFTP_Otro RENAME TO MonitorOFTP_Control"));
    ASSERT_EQ(consulta->EstadoServ_OFTP().error, QStringLiteral("No Error"));
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("ALTER TABLE MonitorOFTP_Control RENAME TO MonitorOFTP_Otro"));
    EXPECT_TRUE(consulta->EstadoServ_OFTP().aviso);
}

} // namespace
