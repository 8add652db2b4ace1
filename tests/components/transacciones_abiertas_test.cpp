/*
 * Checks three pieces of state that reach across objects: the list of entities with an open
 * transaction, the watcher told before the operator is asked something, and the dialog seam behind
 * ui(). The transaction tests run on two SQLite files reached through a gateway, the dialog tests
 * on scripted answers. The watcher and the seam outlive a single call, so whoever replaces one
 * must put the former back, and the tests lean on scopes and TearDown for that order.
 */
#include "components/cajas_diferidas.h"
#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/transacciones_abiertas.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Two databases of one profile, each reached through its own connection.
class TransaccionesAbiertas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString ini = entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini"));
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane")));
        QSettings s(ini, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("PRUEBA"));
        for (const char *entidad : {"HISTORIAL", "INTERNOS"}) {
            // An empty file is an empty database.
            QFile archivo(entorno.ruta(QStringLiteral("Corvane/%1.db").arg(QString::fromLatin1(entidad).toLower())));
            // Opening for writing creates the file, and the QFile closes it at the end of each
            // turn, before a connection uses it.
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
            s.setValue(QStringLiteral("%1/motor").arg(QLatin1String(entidad)), QStringLiteral("sqlite"));
            s.setValue(QStringLiteral("%1/base").arg(QLatin1String(entidad)),
                       QStringLiteral("%1.db").arg(QString::fromLatin1(entidad).toLower()));
        }
        s.endGroup();
        // The settings object is still alive when the gateway is built, so its values must be
        // written to disk first for the gateway to find them in the file.
        s.sync();
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("PRUEBA"));
        historial = gateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
        internos = gateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
    }

    // Declared first and so destroyed last: the connections and the gateway go before the
    // environment whose folder holds their files.
    EntornoPrueba entorno;
    std::unique_ptr<DataGateway> gateway;
    std::shared_ptr<Conexion> historial;
    std::shared_ptr<Conexion> internos;
};

// Every connection's open transaction is known until it is committed, rolled back, or its connection
// closed in the middle of it.
TEST_F(TransaccionesAbiertas, CadaConexionCuentaHastaQueTermina)
{
    EXPECT_TRUE(transaccionesAbiertas().isEmpty());
    {
        // This one is never committed: the end of its scope alone must take HISTORIAL off the
        // list, while the inner one leaves it by its commit.
        Transaccion t(*historial);
        EXPECT_EQ(transaccionesAbiertas(), QStringList{QStringLiteral("HISTORIAL")});
        {
            Transaccion u(*internos);
            EXPECT_EQ(transaccionesAbiertas(), (QStringList{QStringLiteral("HISTORIAL"), QStringLiteral("INTERNOS")}));
            u.commit();
        }
        EXPECT_EQ(transaccionesAbiertas(), QStringList{QStringLiteral("HISTORIAL")});
    }
    EXPECT_FALSE(hayTransaccionAbierta());

    // Begun without a guard object, so no destructor of a Transaccion ends it. The fixture's
    // pointer and the gateway are both dropped, so that neither keeps the connection open, and
    // closing it must clear the entry.
    internos->BeginTrans();
    EXPECT_TRUE(hayTransaccionAbierta());
    internos.reset();
    gateway.reset();
    EXPECT_TRUE(transaccionesAbiertas().isEmpty());
}

struct CasoPregunta
{
    const char *nombre;
    std::function<void()> preguntar;
    // Encoded as UTF-8, since the texts carry characters such as "¿"; it is decoded with fromUtf8
    // before comparing.
    const char *descripcion;   // what the watcher is told; empty: nothing
};

void PrintTo(const CasoPregunta &c, std::ostream *os)
{
    *os << c.nombre;
}

class VigiaDeLasPreguntas : public ::testing::TestWithParam<CasoPregunta>
{
protected:
    void SetUp() override
    {
        // Setting a watcher returns the one it replaces. It is kept for TearDown because this
        // lambda holds the fixture's pointer and must not outlive it.
        m_anterior = vigilarDialogos([this](const QString &d) { dichas.append(d); });
    }
    void TearDown() override { vigilarDialogos(m_anterior); }

    QStringList dichas;

private:
    std::function<void(const QString &)> m_anterior;
};

// Whatever waits on the operator tells the watcher first, through the silent seam a test leaves in
// place as through a scripted one; letting the window repaint does not.
TEST_P(VigiaDeLasPreguntas, CadaPreguntaAvisaAntes)
{
    // The same question is asked twice, first with the seam as found and then with the scripted
    // one, so a case with a description expects it exactly twice and SoloRepintar expects an empty
    // list.
    GetParam().preguntar();
    DialogosGuionados guion;
    {
        DialogosInstalados instalados(guion);
        GetParam().preguntar();
    }
    const QString descripcion = QString::fromUtf8(GetParam().descripcion);
    EXPECT_EQ(dichas, descripcion.isEmpty() ? QStringList{} : (QStringList{descripcion, descripcion}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VigiaDeLasPreguntas,
    ::testing::Values(
        CasoPregunta{"Caja", [] { ui().mensaje(QStringLiteral("¿Sigue?"), Icono::Pregunta, Botones::SiNo); }, "La caja \"¿Sigue?\""},
        CasoPregunta{"Entrada", [] { ui().entrada(QStringLiteral("Canal"), QStringLiteral("CANAL")); }, "La entrada \"Canal\""},
        CasoPregunta{"Archivo", [] { ui().elegirArchivo(QStringLiteral("Abrir"), QString(), QString()); },
                     "El selector de archivo \"Abrir\""},
        CasoPregunta{"Carpeta", [] { ui().elegirCarpeta(QStringLiteral("Carpeta"), QString()); },
                     "El selector de carpeta \"Carpeta\""},
        CasoPregunta{"TeclasDelOperador", [] { ui().procesarEventosConEntrada(); },
                     "Dejar a la ventana las teclas y los clics del operador"},
        CasoPregunta{"SoloRepintar", [] { ui().procesarEventos(); }, ""}),
    [](const ::testing::TestParamInfo<CasoPregunta> &info) { return std::string(info.param.nombre); });

// The boxes that only inform wait until the unit of work ends, in their order; a question is asked at
// once. The former seam is back afterwards.
TEST(CajasDiferidas, LasCajasQueSoloInformanEsperanAlFinal)
{
    DialogosGuionados guion;
    DialogosInstalados instalados(guion);
    // The single scripted answer is meant for the question. The box before it must get its Aceptar
    // without reaching the script, or it would meet this No first.
    guion.respuestas = {Respuesta::No};
    {
        CajasDiferidas cajas;
        EXPECT_EQ(ui().mensaje(QStringLiteral("primera"), Icono::Critico, Botones::Aceptar, QStringLiteral("T")),
                  Respuesta::Aceptar);
        EXPECT_TRUE(guion.mensajes.isEmpty());
        EXPECT_EQ(ui().mensaje(QStringLiteral("pregunta"), Icono::Pregunta, Botones::SiNo), Respuesta::No);
        ui().mensaje(QStringLiteral("segunda"), Icono::Exclamacion);
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("pregunta")});
    }
    // The question overtakes "primera" although it was asked later; the two boxes that waited then
    // follow in the order they were raised.
    EXPECT_EQ(guion.textos(), (QStringList{QStringLiteral("pregunta"), QStringLiteral("primera"), QStringLiteral("segunda")}));
    // Index 1 is "primera", the first box held back: its icon and title must survive the wait
    // along with its text.
    EXPECT_EQ(guion.mensajes.at(1).icono, Icono::Critico);
    EXPECT_EQ(guion.mensajes.at(1).titulo, QStringLiteral("T"));
    // Addresses are compared, since the very same object must be in place again, not one that
    // merely behaves alike.
    EXPECT_EQ(&ui(), &guion);
}

} // namespace
