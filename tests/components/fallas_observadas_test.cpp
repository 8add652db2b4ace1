#include "components/cache_lecturas.h"
#include "components/data_gateway.h"
#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes down what it is told.
class ObservadorFallasAnotado : public ObservadorFallas
{
public:
    void alFallar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) override
    {
        fallas.append(entidad + QLatin1Char('|') + sentencia.texto + QLatin1Char('|') + error.descripcion());
    }
    QStringList fallas;
};

// A gateway with two databases; B has a table whose writes the database refuses. "C" names a file
// that cannot be opened.
class FallasObservadasTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        entorno.escribir(QStringLiteral("a.db"), {});
        entorno.escribir(QStringLiteral("b.db"), {});
        const QString ini = entorno.escribir(QStringLiteral("cfg.ini"),
                                             "[P]\n"
                                             "A\\motor=sqlite\nA\\base=a.db\n"
                                             "B\\motor=sqlite\nB\\base=b.db\n"
                                             "C\\motor=sqlite\nC\\base=no/existe/c.db\n");
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("P"));
        gateway->LoadParameters();
        a = gateway->getDataConnectionByEntity(QStringLiteral("A"));
        a->ejecutarLote(QStringLiteral("CREATE TABLE T (V TEXT); INSERT INTO T VALUES ('x');"
                                       "CREATE TRIGGER bloqueada BEFORE UPDATE ON T BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    }

    EntornoPrueba entorno;
    std::unique_ptr<DataGateway> gateway;
    std::shared_ptr<Conexion> a;
};

struct CasoFallaObservada
{
    const char *nombre;
    std::function<void(FallasObservadasTest &)> paso;
    const char *anotada;   // what the observer was told; empty: nothing
};

// Within the scope every failure on any connection of the gateway (another entity's database name
// that cannot be used, a read, a write, a batch, one opened meanwhile, one that cannot be opened) is told, and the error still reaches the caller; a statement
// that succeeds tells nothing.
TEST_F(FallasObservadasTest, CadaFallaSeAvisaYSigueHastaQuienLlama)
{
    const CasoFallaObservada casos[] = {
        {"nombre de otra base que no sirve",
         [](FallasObservadasTest &t) { t.a->tablaDeOtraBase(QStringLiteral("D"), QStringLiteral("T")); },
         "A||La entidad D no "},
        {"lectura", [](FallasObservadasTest &t) { t.a->setSql(QStringLiteral("SELECT V FROM NoHay")); Recordset rs; t.a->crearrs(rs); },
         "A|SELECT V FROM NoHay|"},
        {"guardado", [](FallasObservadasTest &t) { t.a->setSql(QStringLiteral("UPDATE T SET V = ?"), {QStringLiteral("y")}); t.a->ejecutar(); },
         "A|UPDATE T SET V = ?|"},
        {"lote", [](FallasObservadasTest &t) { t.a->ejecutarLote(QStringLiteral("UPDATE T SET V = 'z'")); }, "A|UPDATE T SET V = 'z'|"},
        {"conexion abierta durante el ambito",
         [](FallasObservadasTest &t) {
             auto b = t.gateway->getDataConnectionByEntity(QStringLiteral("B"));
             b->setSql(QStringLiteral("SELECT * FROM NoHay"));
             Recordset rs;
             b->crearrs(rs);
         },
         "B|SELECT * FROM NoHay|"},
        {"conexion que no abre", [](FallasObservadasTest &t) { t.gateway->getDataConnectionByEntity(QStringLiteral("C")); }, "C||"},
        // An entity the configuration does not define, and a configuration that cannot be loaded,
        // leave the caller without its database just the same.
        {"entidad no definida", [](FallasObservadasTest &t) { t.gateway->getDataConnectionByEntity(QStringLiteral("NoDefinida")); },
         "NODEFINIDA||La entidad NoDefinida no est"},
        {"configuracion que no carga",
         [](FallasObservadasTest &t) {
             t.gateway->seleccionarPerfil(QStringLiteral("OTRO"));
             t.gateway->getDataConnectionByEntity(QStringLiteral("A"));
         },
         "A||El perfil 'OTRO' no est"},
        // A result that lacks a field, or is read past its rows, fails as its statement would.
        {"campo que el resultado no tiene",
         [](FallasObservadasTest &t) {
             t.a->setSql(QStringLiteral("SELECT V FROM T"));
             Recordset rs;
             t.a->crearrs(rs);
             rs.campo(QStringLiteral("NoHay"));
         },
         "A|SELECT V FROM T|No se encontr"},
        {"lectura pasada la ultima fila",
         [](FallasObservadasTest &t) {
             t.a->setSql(QStringLiteral("SELECT V FROM T WHERE V = ?"), {QStringLiteral("ninguno")});
             Recordset rs;
             t.a->crearrs(rs);
             rs.campo(0);
         },
         "A|SELECT V FROM T WHERE V = ?|BOF o EOF"},
        // A result served from the reads remembered within a generation is heard of as a fresh one.
        {"campo que no tiene un resultado recordado",
         [](FallasObservadasTest &t) {
             LecturasRecordadas recordadas(*t.a);
             Recordset rs;
             for (int vez = 0; vez < 2; ++vez) {
                 t.a->setSql(QStringLiteral("SELECT V FROM T"));
                 t.a->crearrs(rs);
             }
             rs.campo(QStringLiteral("NoHay"));
         },
         "A|SELECT V FROM T|No se encontr"},
        {"lectura recordada pasada la ultima fila",
         [](FallasObservadasTest &t) {
             LecturasRecordadas recordadas(*t.a);
             Recordset rs;
             for (int vez = 0; vez < 2; ++vez) {
                 t.a->setSql(QStringLiteral("SELECT V FROM T WHERE V = ?"), {QStringLiteral("ninguno")});
                 t.a->crearrs(rs);
             }
             rs.campo(0);
         },
         "A|SELECT V FROM T WHERE V = ?|BOF o EOF"},
        {"sentencia que anda", [](FallasObservadasTest &t) { t.a->setSql(QStringLiteral("SELECT V FROM T")); Recordset rs; t.a->crearrs(rs); }, ""},
    };
    for (const CasoFallaObservada &c : casos) {
        SCOPED_TRACE(c.nombre);
        ObservadorFallasAnotado observador;
        bool llego = false;
        {
            FallasObservadas observadas(*a, observador);
            try {
                c.paso(*this);
            } catch (const ErrorSistema &) {
                llego = true;
            }
        }
        const QString anotada = QString::fromLatin1(c.anotada);
        EXPECT_EQ(llego, !anotada.isEmpty());
        if (anotada.isEmpty()) {
            EXPECT_TRUE(observador.fallas.isEmpty()) << observador.fallas.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(observador.fallas.size(), 1) << observador.fallas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(observador.fallas.value(0).startsWith(anotada)) << observador.fallas.value(0).toStdString();
    }
}

// Once the scope ends nothing more is told.
// An observer may stop its unit of work before a statement reaches the database: reads (remembered
// ones too), writes, batches and transactions of every connection of the gateway are refused.
TEST_F(FallasObservadasTest, UnObservadorPuedeDetenerLaSentenciaAntesDeQueLlegue)
{
    struct Detenida
    {
    };
    class Detiene : public ObservadorFallas
    {
    public:
        void alFallar(const QString &, const Sentencia &, const ErrorSistema &) override {}
        void antesDeSentencia(const QString &entidad, const Sentencia &sentencia) override
        {
            vistas.append(entidad + QLatin1Char('|') + sentencia.texto);
            throw Detenida();
        }
        QStringList vistas;
    };
    Detiene detiene;
    {
        FallasObservadas observadas(*a, detiene);
        a->setSql(QStringLiteral("UPDATE T SET V = ?"), {QStringLiteral("cambiado")});
        EXPECT_THROW(a->ejecutar(), Detenida);
        Recordset rs;
        a->setSql(QStringLiteral("SELECT V FROM T"));
        EXPECT_THROW(a->crearrs(rs), Detenida);
        EXPECT_THROW(a->ejecutarLote(QStringLiteral("DELETE FROM T")), Detenida);
        EXPECT_THROW(a->BeginTrans(), Detenida);
        EXPECT_FALSE(a->enTransaccion());
    }
    EXPECT_EQ(detiene.vistas, (QStringList{QStringLiteral("A|UPDATE T SET V = ?"), QStringLiteral("A|SELECT V FROM T"),
                                           QStringLiteral("A|DELETE FROM T"), QStringLiteral("A|BEGIN TRANSACTION")}));
    a->setSql(QStringLiteral("SELECT V FROM T"));
    Recordset rs;
    ASSERT_TRUE(a->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("x"));
}

TEST_F(FallasObservadasTest, FueraDelAmbitoNoSeAvisa)
{
    ObservadorFallasAnotado observador;
    { FallasObservadas observadas(*a, observador); }
    a->setSql(QStringLiteral("SELECT V FROM NoHay"));
    Recordset rs;
    EXPECT_THROW(a->crearrs(rs), ErrorSistema);
    EXPECT_TRUE(observador.fallas.isEmpty());
}

} // namespace
