#include "components/data_gateway.h"
#include "components/motor_bd.h"
#include "components/rutinas_sqlite.h"
#include "tests/support/entorno_prueba.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A statement that fails after it began to answer must raise its error, never hand out what came
// before the failure as if it were the whole answer.

// On SQLite: a row that cannot be computed in the middle of a result set.
TEST(ResultadosFallidos, FilaQueFallaEnMedioDelConjuntoEsError)
{
    EntornoPrueba entorno;
    RutinasSqlite::registrarFuncion(QStringLiteral("fallaConDos"), 1, [](const QVariantList &a) -> QVariant {
        if (a.value(0).toInt() == 2)
            throw std::runtime_error("no se puede con dos");
        return a.value(0);
    });
    RutinasSqlite::registrarProcedimientoSql(QStringLiteral("sp_PruebaFallaConDos"), {},
                                             QStringLiteral("SELECT dbo.fallaConDos(ID) AS V FROM NUMEROS ORDER BY ID;"));
    entorno.escribir(QStringLiteral("numeros.db"), {});
    const QString ini = entorno.escribir(QStringLiteral("cfg.ini"), "[P]\nN\\motor=sqlite\nN\\base=numeros.db\n");
    DataGateway g(ini);
    g.seleccionarPerfil(QStringLiteral("P"));
    auto cn = g.getDataConnectionByEntity(QStringLiteral("N"));
    cn->setSql(QStringLiteral("CREATE TABLE NUMEROS (ID INTEGER PRIMARY KEY)"));
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO NUMEROS VALUES (1), (2), (3)"));
    EXPECT_EQ(cn->ejecutar(), 3);

    for (const char *sql : {"SELECT dbo.fallaConDos(ID) AS V FROM NUMEROS ORDER BY ID", "{call sp_PruebaFallaConDos}"}) {
        Recordset rs;
        cn->setSql(QString::fromLatin1(sql));
        EXPECT_THROW(cn->crearrs(rs), ErrorSistema) << sql;
    }
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT dbo.fallaConDos(ID) AS V FROM NUMEROS WHERE ID <> ? ORDER BY ID"), {2});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.RecordCount(), 2);
}

// Through ODBC, SQL Server answers a procedure step by step: a step that fails after another has
// counted its rows reports its error when the driver is asked for the next result. A driver that
// answers that way stands in for it here.
class ResultadoPorPasos : public QSqlResult
{
public:
    ResultadoPorPasos(const QSqlDriver *d, bool segundoFalla) : QSqlResult(d), m_segundoFalla(segundoFalla) {}

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString &) override
    {
        setSelect(false);
        setActive(true);
        return true;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return 1; }
    bool nextResult() override
    {
        if (m_segundoFalla)
            setLastError(QSqlError(QStringLiteral("Violation of PRIMARY KEY constraint"), {}, QSqlError::StatementError));
        return false;
    }

private:
    bool m_segundoFalla;
};

class DriverPorPasos : public QSqlDriver
{
public:
    explicit DriverPorPasos(bool segundoFalla) : m_segundoFalla(segundoFalla) {}
    bool hasFeature(DriverFeature f) const override { return f == MultipleResultSets || f == Transactions; }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult *createResult() const override { return new ResultadoPorPasos(this, m_segundoFalla); }

private:
    bool m_segundoFalla;
};

class MotorPorPasos : public MotorBD
{
public:
    explicit MotorPorPasos(bool segundoFalla)
    {
        m_entidad = QStringLiteral("PASOS");
        m_nombreConexion = QStringLiteral("por_pasos_%1").arg(segundoFalla);
        m_db = QSqlDatabase::addDatabase(new DriverPorPasos(segundoFalla), m_nombreConexion);
        m_db.open();
    }
    QString nombre() const override { return QStringLiteral("ODBC"); }
};

TEST(ResultadosFallidos, PasoQueFallaDespuesDeOtroEsError)
{
    EntornoPrueba entorno;
    {
        Conexion cn(QStringLiteral("PASOS"), std::make_unique<MotorPorPasos>(true));
        cn.setSql(QStringLiteral("{call sp_DosPasos(?)}"), {1});
        EXPECT_THROW(cn.ejecutar(), ErrorSistema);
    }
    {
        Conexion cn(QStringLiteral("PASOS"), std::make_unique<MotorPorPasos>(false));
        cn.setSql(QStringLiteral("{call sp_DosPasos(?)}"), {1});
        EXPECT_EQ(cn.ejecutar(), 1);
    }
}

} // namespace
