#include "components/data_gateway.h"
#include "components/rutinas_sqlite.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>

#include <sqlite3.h>

namespace {

// A database file made straight through SQLite, outside the component under test.
bool prepararBase(const QString &archivo, std::initializer_list<const char *> sentencias)
{
    bool bien = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preparar"));
        db.setDatabaseName(archivo);
        bien = db.open();
        QSqlQuery q(db);
        for (const char *sql : sentencias)
            bien = bien && q.exec(QString::fromLatin1(sql));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("preparar"));
    return bien;
}

// A one-table database reached through a profile of its own, either straight through SQLite or
// through ODBC (the SQLite ODBC driver standing in for SQL Server's), so that both paths run for real.
struct Motor
{
    const char *nombre;
    bool odbc;
};

void PrintTo(const Motor &m, std::ostream *os)
{
    *os << m.nombre;
}

class DataGatewayTest : public ::testing::TestWithParam<Motor>
{
protected:
    void SetUp() override
    {
        const QString archivo = entorno.ruta(QStringLiteral("datos.db"));
        ASSERT_TRUE(prepararBase(archivo, {"CREATE TABLE NOTAS (ID INTEGER PRIMARY KEY, TEXTO TEXT, IMPORTE DECIMAL(18,2))"}));

        const QString ini = entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini"));
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane")));
        QSettings s(ini, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("PRUEBA"));
        if (GetParam().odbc) {
            s.setValue(QStringLiteral("DATOS/motor"), QStringLiteral("odbc"));
            s.setValue(QStringLiteral("DATOS/base"), QStringLiteral("DRIVER={SQLite3};Database=%1").arg(archivo));
        } else {
            s.setValue(QStringLiteral("DATOS/motor"), QStringLiteral("sqlite"));
            s.setValue(QStringLiteral("DATOS/base"), QStringLiteral("../datos.db"));
        }
        s.endGroup();
        s.sync();

        gateway = std::make_unique<DataGateway>();  // the default path: the maker's folder under ProgramFiles
        gateway->seleccionarPerfil(QStringLiteral("PRUEBA"));
        gateway->LoadParameters();
        cn = gateway->getDataConnectionByEntity(QStringLiteral("DATOS"));
    }

    void TearDown() override
    {
        cn.reset();
        gateway.reset();
    }

    long contar()
    {
        Recordset rs;
        cn->setSql(QStringLiteral("SELECT COUNT(*) FROM NOTAS"));
        cn->crearrs(rs);
        return rs.campo(0).toLongLong();
    }

    EntornoPrueba entorno;
    std::unique_ptr<DataGateway> gateway;
    std::shared_ptr<Conexion> cn;
};

TEST_P(DataGatewayTest, ValoresHostilesSeGuardanYLeenLiteralmente)
{
    const QString hostil = QStringLiteral("O'Brien; DROP TABLE NOTAS -- ñandú");
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {1, hostil});
    EXPECT_EQ(cn->ejecutar(), 1);

    Recordset rs;
    cn->setSql(QStringLiteral("SELECT TEXTO FROM NOTAS WHERE TEXTO = ?"), {hostil});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("texto")).toString(), hostil);
    EXPECT_EQ(contar(), 1);
}

TEST_P(DataGatewayTest, ConjuntoDeRegistrosSeRecorreEnAmbosSentidos)
{
    for (int i = 1; i <= 3; ++i) {
        cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
        cn->ejecutar();
    }
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT ID, TEXTO FROM NOTAS ORDER BY ID"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.campo(QStringLiteral("Texto")).toString(), QStringLiteral("n1"));
    QStringList adelante;
    for (; !rs.Eof(); rs.MoveNext())
        adelante << rs.campo(1).toString();
    EXPECT_EQ(adelante, QStringList({"n1", "n2", "n3"}));
    rs.MoveLast();
    QStringList atras;
    for (; !rs.Bof(); rs.MovePrevious())
        atras << rs.campo(1).toString();
    EXPECT_EQ(atras, QStringList({"n3", "n2", "n1"}));
    rs.MoveFirst();
    EXPECT_EQ(rs.campo(0).toInt(), 1);
}

TEST_P(DataGatewayTest, SinFilasCrearrsDaFalsoYElConjuntoEstaVacio)
{
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT ID FROM NOTAS WHERE ID = ?"), {99});
    EXPECT_FALSE(cn->crearrs(rs));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.campo(0), ErrorSistema);
    // Moving on it changes nothing: a walk until EOF reads no row.
    for (void (Recordset::*mover)() : {&Recordset::MoveLast, &Recordset::MovePrevious, &Recordset::MoveFirst, &Recordset::MoveNext}) {
        (rs.*mover)();
        EXPECT_TRUE(rs.Eof());
        EXPECT_TRUE(rs.Bof());
    }
}

TEST_P(DataGatewayTest, NuloDistintoDeTextoVacio)
{
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {1, QVariant()});
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {2, QString("")});
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT TEXTO FROM NOTAS ORDER BY ID"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_TRUE(rs.campo(0).isNull());
    rs.MoveNext();
    EXPECT_FALSE(rs.campo(0).isNull());
    EXPECT_EQ(rs.campo(0).toString(), QString());
}

TEST_P(DataGatewayTest, TextoSinAsignarSeGuardaComoTextoVacio)
{
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {1, QString()});
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT ID FROM NOTAS WHERE TEXTO = ?"), {QString()});
    ASSERT_TRUE(cn->crearrs(rs));
    cn->setSql(QStringLiteral("SELECT ID FROM NOTAS WHERE TEXTO IS NULL"));
    EXPECT_FALSE(cn->crearrs(rs));
}

TEST_P(DataGatewayTest, CampoInexistenteEsError)
{
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (1, 'a')"));
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT ID FROM NOTAS"));
    ASSERT_TRUE(cn->crearrs(rs));
    try {
        rs.campo(QStringLiteral("NO_EXISTE"));
        FAIL();
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), ErrorSistema::kCampoInexistente);
    }
}

TEST_P(DataGatewayTest, FalloDentroDeTransaccionNoDejaNada)
{
    try {
        Transaccion t(*cn);
        cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {1, QStringLiteral("a")});
        cn->ejecutar();
        cn->setSql(QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (ID) VALUES (?)"), {2});
        cn->ejecutar();
        t.commit();
        FAIL() << "la sentencia debía fallar";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), ErrorSistema::kErrorBaseDatos);
    }
    EXPECT_EQ(contar(), 0);
    EXPECT_FALSE(cn->enTransaccion());

    Transaccion t(*cn);
    cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (?, ?)"), {1, QStringLiteral("a")});
    cn->ejecutar();
    t.commit();
    EXPECT_EQ(contar(), 1);
}

// What the database says reaches the operator after a sentence in Spanish that names what was being
// done and on which database.
TEST_P(DataGatewayTest, UnFalloDeLaBaseDiceQueSeHaciaYEnQueBase)
{
    for (const bool lectura : {true, false}) {
        try {
            Recordset rs;
            cn->setSql(QStringLiteral("SELECT ID FROM TABLA_QUE_NO_EXISTE WHERE ID = ?"), {1});
            if (lectura)
                cn->crearrs(rs);
            else
                cn->ejecutar();
            FAIL() << "la sentencia debía fallar";
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), ErrorSistema::kErrorBaseDatos);
            EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("No se pudo ")) && e.descripcion().contains(QStringLiteral(" la sentencia en la base de datos DATOS: ")))
                << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().contains(QStringLiteral("TABLA_QUE_NO_EXISTE"), Qt::CaseInsensitive)) << e.descripcion().toStdString();
        }
    }
}

// A schema script's batch holds several statements; it runs whole, and within a transaction a
// failing statement takes the batch's earlier ones back with it.
TEST_P(DataGatewayTest, LoteDeVariasSentencias)
{
    // SQL Server takes a whole batch in one request; the SQLite ODBC driver that stands in for it here
    // takes one statement per request, so through ODBC the batches hold one statement each.
    if (GetParam().odbc) {
        cn->ejecutarLote(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (1, 'a')\r\n"));
        cn->ejecutarLote(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (2, 'b;c')\r\n"));
    } else {
        cn->ejecutarLote(QStringLiteral("INSERT INTO NOTAS (ID, TEXTO) VALUES (1, 'a');\r\n"
                                        "INSERT INTO NOTAS (ID, TEXTO) VALUES (2, 'b;c')\r\n"));
    }
    EXPECT_EQ(contar(), 2);

    try {
        Transaccion t(*cn);
        cn->ejecutarLote(QStringLiteral("INSERT INTO NOTAS (ID) VALUES (3)\r\n"));
        cn->ejecutarLote(GetParam().odbc ? QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (ID) VALUES (4)\r\n")
                                         : QStringLiteral("INSERT INTO NOTAS (ID) VALUES (4);\r\nINSERT INTO TABLA_QUE_NO_EXISTE (ID) VALUES (5)\r\n"));
        t.commit();
        FAIL() << "el lote debía fallar";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), ErrorSistema::kErrorBaseDatos);
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("TABLA_QUE_NO_EXISTE"), Qt::CaseInsensitive))
            << e.descripcion().toStdString();
    }
    EXPECT_EQ(contar(), 2);
}

TEST_P(DataGatewayTest, EjecutarDaFilasAfectadas)
{
    for (int i = 1; i <= 3; ++i) {
        cn->setSql(QStringLiteral("INSERT INTO NOTAS (ID, IMPORTE) VALUES (?, ?)"), {i, 1.5 * i});
        cn->ejecutar();
    }
    cn->setSql(QStringLiteral("UPDATE NOTAS SET TEXTO = ? WHERE ID >= ?"), {QStringLiteral("x"), 2});
    EXPECT_EQ(cn->ejecutar(), 2);
    cn->setSql(QStringLiteral("DELETE FROM NOTAS WHERE ID = ?"), {42});
    EXPECT_EQ(cn->ejecutar(), 0);
    // Numbers come back as text through some drivers: read them in a way that works on every backend.
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT IMPORTE FROM NOTAS WHERE ID = ?"), {3});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_DOUBLE_EQ(rs.campo(0).toString().toDouble(), 4.5);
}

// An amount comes back as a number, written the one way a number is ("1963.8", never with the
// column's scale, "1963.80", as a driver's text would carry it), and a Null amount stays Null: the
// documents format amounts from numbers. Through ODBC that is the numeric precision policy the backend
// sets. The one difference, named: the SQLite ODBC driver that stands in for SQL Server's knows no
// DECIMAL type and hands such a column over as text (its digits are the same); SQL Server's driver
// hands DECIMAL as it does NUMERIC.
TEST_P(DataGatewayTest, ImporteSeLeeComoNumero)
{
    cn->setSql(QStringLiteral("CREATE TABLE MONTOS (ID INT, MONTO NUMERIC(18,2), IMPORTE DECIMAL(18,2))"));
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO MONTOS (ID, MONTO, IMPORTE) VALUES (?, ?, ?)"), {1, 1963.8, 1963.8});
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO MONTOS (ID, MONTO, IMPORTE) VALUES (?, ?, ?)"), {2, QVariant(), QVariant()});
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT MONTO, IMPORTE FROM MONTOS ORDER BY ID"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).typeId(), QMetaType::Double);
    EXPECT_EQ(rs.campo(1).typeId(), GetParam().odbc ? QMetaType::QString : QMetaType::Double);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rs.campo(i).toString(), QStringLiteral("1963.8")) << i;
        EXPECT_DOUBLE_EQ(rs.campo(i).toDouble(), 1963.8) << i;
    }
    rs.MoveNext();
    EXPECT_TRUE(rs.campo(0).isNull());
    EXPECT_TRUE(rs.campo(1).isNull());
}

// Dates come back as dates on every backend: a DATE column as a day, a DATETIME column as a moment,
// a Null as Null, whatever the driver between.
TEST_P(DataGatewayTest, FechasSeLeenComoFechas)
{
    cn->setSql(QStringLiteral("CREATE TABLE FECHAS (ID INT, DIA DATE, MOMENTO DATETIME)"));
    cn->ejecutar();
    const QDate dia(2026, 12, 17);
    const QDateTime momento(dia, QTime(9, 30, 15));
    cn->setSql(QStringLiteral("INSERT INTO FECHAS (ID, DIA, MOMENTO) VALUES (?, ?, ?)"), {1, dia, momento});
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO FECHAS (ID, DIA, MOMENTO) VALUES (?, ?, ?)"),
               {2, QVariant(QMetaType::fromType<QDate>()), QVariant(QMetaType::fromType<QDateTime>())});
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT DIA, MOMENTO FROM FECHAS WHERE DIA = ? AND MOMENTO = ?"), {dia, momento});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0), QVariant(dia));
    EXPECT_EQ(rs.campo(1), QVariant(momento));
    cn->setSql(QStringLiteral("SELECT DIA, MOMENTO FROM FECHAS WHERE ID = 2"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_TRUE(rs.campo(0).isNull());
    EXPECT_TRUE(rs.campo(1).isNull());
}

TEST_P(DataGatewayTest, ConexionActivaYUnaPorEntidad)
{
    EXPECT_TRUE(cn->conexion_Activa());
    EXPECT_EQ(gateway->getDataConnectionByEntity(QStringLiteral("datos")), cn);
    EXPECT_EQ(gateway->obtenerNombreDePerfilSeleccionado(), QStringLiteral("PRUEBA"));
    EXPECT_EQ(cn->motor(), QString::fromLatin1(GetParam().odbc ? "ODBC" : "SQLITE"));
}

INSTANTIATE_TEST_SUITE_P(Motores, DataGatewayTest,
                         ::testing::Values(Motor{"SQLite", false}, Motor{"ODBC", true}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------------------
// Configuration errors: clear messages, never the connection string.

TEST(DataGatewayConfiguracion, ErroresDeConfiguracion)
{
    EntornoPrueba entorno;
    DataGateway sinArchivo(entorno.ruta(QStringLiteral("no/existe.ini")));
    sinArchivo.seleccionarPerfil(QStringLiteral("TESSORA3"));
    EXPECT_THROW(sinArchivo.LoadParameters(), ErrorSistema);

    const QString ini = entorno.escribir(QStringLiteral("cfg.ini"),
                                         "[TESSORA3]\n"
                                         "INTERNOS\\motor=sqlite\nINTERNOS\\base=falta.db\n"
                                         "NCM\\motor=odbc\nNCM\\base=DRIVER={NoHayTal};Server=x;UID=sa;PWD=Secreto123\n"
                                         "RARO\\motor=oracle\nRARO\\base=x\n"
                                         // an ODBC string under the wrong backend: its file is not found
                                         "MAL\\motor=sqlite\nMAL\\base=\"DRIVER={FreeTDS};Server=x;UID=sa;Pwd={Secreto123}\"\n"
                                         // the key spelt out, as some drivers' strings write it
                                         "LARGA\\motor=sqlite\nLARGA\\base=\"DRIVER={FreeTDS};Server=x;UID=sa;Password=Secreto123\"\n");
    DataGateway g(ini);
    g.seleccionarPerfil(QStringLiteral("OTRO"));
    EXPECT_THROW(g.LoadParameters(), ErrorSistema);
    g.seleccionarPerfil(QStringLiteral("TESSORA3"));
    g.LoadParameters();
    for (const char *entidad : {"INTERNOS", "NCM", "RARO", "HISTORIAL", "MAL", "LARGA"}) {
        try {
            g.getDataConnectionByEntity(QString::fromLatin1(entidad));
            ADD_FAILURE() << entidad;
        } catch (const ErrorSistema &e) {
            EXPECT_FALSE(e.descripcion().contains(QLatin1String("Secreto123"))) << entidad;
            EXPECT_FALSE(e.origen().contains(QLatin1String("Secreto123"))) << entidad;
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("Secreto123"))) << entidad;
        }
    }
}

// An ODBC entity that cannot be opened says why, in the driver manager's or the driver's own words,
// so that a missing driver, a missing data source and a database the driver cannot open read apart;
// the password never shows.
TEST(DataGatewayConfiguracion, ConexionOdbcFallidaDiceElMotivoSinLaClave)
{
    EntornoPrueba entorno;
    const QString ini = entorno.escribir(
        QStringLiteral("cfg.ini"),
        "[TESSORA3]\n"
        "SINDSN\\motor=odbc\nSINDSN\\base=DSN=NoHayTalOrigen;UID=sa;PWD=Secreto123\n"
        "SINDRIVER\\motor=odbc\nSINDRIVER\\base=DRIVER={NoHayTal};Server=x;UID=sa;PWD=Secreto123\n"
        "SINBASE\\motor=odbc\nSINBASE\\base=DRIVER={SQLite3};Database=" +
            entorno.ruta(QStringLiteral("no/existe/datos.db")).toUtf8() + ";PWD=Secreto123\n");
    DataGateway g(ini);
    g.seleccionarPerfil(QStringLiteral("TESSORA3"));
    g.LoadParameters();
    QStringList descripciones;
    for (const char *entidad : {"SINDSN", "SINDRIVER", "SINBASE"}) {
        try {
            g.getDataConnectionByEntity(QString::fromLatin1(entidad));
            ADD_FAILURE() << entidad;
        } catch (const ErrorSistema &e) {
            SCOPED_TRACE(entidad);
            const QString todo = e.descripcion() + e.origen() + QString::fromUtf8(e.what());
            EXPECT_FALSE(todo.contains(QLatin1String("Secreto123"))) << todo.toStdString();
            EXPECT_FALSE(e.descripcion().contains(QLatin1String("Unable to connect"))) << e.descripcion().toStdString();
            EXPECT_TRUE(e.origen().contains(QString::fromLatin1(entidad)));
            descripciones.append(e.descripcion());
        }
    }
    ASSERT_EQ(descripciones.size(), 3);
    EXPECT_NE(descripciones.at(0), descripciones.at(1));
    EXPECT_NE(descripciones.at(0), descripciones.at(2));
    EXPECT_NE(descripciones.at(1), descripciones.at(2));
}

// A connection string written by hand, as the configuration file's readers write it: unquoted, with
// ";" between its keys and a "," in the server's address. It reaches the driver whole.
TEST(DataGatewayConfiguracion, CadenaDeConexionSinComillasLlegaEntera)
{
    EntornoPrueba entorno;
    const QString archivo = entorno.ruta(QStringLiteral("datos.db"));
    ASSERT_TRUE(prepararBase(archivo, {"CREATE TABLE NOTAS (ID INTEGER PRIMARY KEY, TEXTO TEXT)",
                                       "INSERT INTO NOTAS VALUES (1, 'uno')"}));

    const QString ini = entorno.escribir(
        QStringLiteral("cfg.ini"),
        ("\xEF\xBB\xBF[TESSORA3]\n"   // saved by an editor that marks its UTF-8
         "DATOS\\motor=odbc\n"
         "DATOS\\base=DRIVER={SQLite3};Server=oficina,1433;Database=" + archivo.toUtf8() + ";Timeout=2000\n"
         "LOCAL\\motor=sqlite\n"
         "LOCAL\\base=datos.db ; the office's own copy\n"));
    DataGateway g(ini);
    g.seleccionarPerfil(QStringLiteral("TESSORA3"));
    g.LoadParameters();
    for (const char *entidad : {"DATOS", "LOCAL"}) {
        auto cn = g.getDataConnectionByEntity(QString::fromLatin1(entidad));
        Recordset rs;
        cn->setSql(QStringLiteral("SELECT TEXTO FROM NOTAS WHERE ID = ?"), {1});
        ASSERT_TRUE(cn->crearrs(rs)) << entidad;
        EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("uno")) << entidad;
    }
}

// ---------------------------------------------------------------------------------------------
// What the SQLite backend adds so that statements written for the broker's SQL Server run unchanged.

class SqliteDialectoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        entorno.escribir(QStringLiteral("a.db"), {});
        entorno.escribir(QStringLiteral("b.db"), {});
        const QString ini = entorno.escribir(QStringLiteral("cfg.ini"),
                                             "[P]\n"
                                             "A\\motor=sqlite\nA\\base=a.db\nA\\nombre=PRINCIPAL\n"
                                             "B\\motor=sqlite\nB\\base=b.db\nB\\nombre=PROCESOLEGAJO\n");
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("P"));
        gateway->LoadParameters();
        auto b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
        b->setSql(QStringLiteral("CREATE TABLE CARATULA (DESPACHO TEXT COLLATE CI_AS PRIMARY KEY, CANAL TEXT COLLATE CI_AS)"));
        b->ejecutar();
        b->setSql(QStringLiteral("INSERT INTO CARATULA VALUES (?, ?)"), {QStringLiteral("15001IC04000123K"), QStringLiteral("Verde")});
        b->ejecutar();
        cn = gateway->getDataConnectionByEntity(QStringLiteral("A"));
    }

    EntornoPrueba entorno;
    std::unique_ptr<DataGateway> gateway;
    std::shared_ptr<Conexion> cn;
};

// A database named in the configuration is called by its name, with its entity beside it.
TEST_F(SqliteDialectoTest, UnFalloNombraLaBaseYSuEntidad)
{
    try {
        cn->setSql(QStringLiteral("UPDATE TABLA_QUE_NO_EXISTE SET ID = ?"), {1});
        cn->ejecutar();
        FAIL() << "la sentencia debía fallar";
    } catch (const ErrorSistema &e) {
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("No se pudo preparar la sentencia en la base de datos PRINCIPAL (A): ")))
            << e.descripcion().toStdString();
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("no such table: TABLA_QUE_NO_EXISTE"))) << e.descripcion().toStdString();
    }
}

TEST_F(SqliteDialectoTest, ComparaComoElServidor)
{
    struct Caso
    {
        const char *valor;
        bool coincide;
    } casos[] = {
        {"Verde", true}, {"VERDE", true}, {"verde   ", true}, {"Vérde", false}, {"Rojo", false},
    };
    auto b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
    for (const Caso &c : casos) {
        Recordset rs;
        b->setSql(QStringLiteral("SELECT DESPACHO FROM CARATULA WHERE CANAL = ?"), {QString::fromUtf8(c.valor)});
        EXPECT_EQ(b->crearrs(rs), c.coincide) << c.valor;
    }
}

TEST_F(SqliteDialectoTest, BaseHermanaPorSuNombreYFuncionesDelServidor)
{
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT CANAL, DB_NAME() AS BASE, LEN('ab  ') AS L FROM PROCESOLEGAJO.dbo.CARATULA WHERE DESPACHO = ?"),
               {QStringLiteral("15001ic04000123k")});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("canal")).toString(), QStringLiteral("Verde"));
    EXPECT_EQ(rs.campo(QStringLiteral("BASE")).toString(), QStringLiteral("PRINCIPAL"));
    EXPECT_EQ(rs.campo(QStringLiteral("L")).toInt(), 2);
}

// A table of another entity's database is named by the database name the configuration gives that
// entity, bracketed; the statement then reaches it through this connection. Without a name (none, or
// an empty one) the declaration database goes by its usual name, PROCESOLEGAJO; another entity has no
// such name and is refused. A name that could end the bracketed name early, or carry anything but a
// plain name, is refused before any statement is written with it; so is an entity the profile does not
// have. A program's start-up refuses the same names, the missing one naming the setting to add, and
// leaves an entity the profile lacks to the opening of its connection.
TEST(DataGatewayConfiguracion, UnaTablaDeOtraBaseSeNombraPorElNombreConfiguradoDeSuEntidad)
{
    struct Caso
    {
        const char *lineas;     // the configuration's lines after entity A's
        const char *entidad;
        const char *esperado;   // empty: refused
        const char *mensaje;    // what the start-up's refusal says (empty: any); nullptr: no refusal
    } casos[] = {
        {"C\\nombre=CATALOGO_SUR", "C", "[CATALOGO_SUR].dbo.catarticulos", nullptr},
        {"C\\nombre=Cat-2024$#", "c", "[Cat-2024$#].dbo.catarticulos", nullptr},
        {"", "C", "", "falta el ajuste C\\nombre del perfil P en "},
        {"C\\nombre=", "C", "", "falta el ajuste C\\nombre del perfil P en "},
        {"C\\nombre=CAT]; DROP TABLE ART; --", "C", "", "de la entidad C no es válido"},
        {"C\\nombre=\"CAT B\"", "C", "", ""},
        {"C\\nombre=CAT.dbo.x", "C", "", ""},
        {"C\\nombre=CATÁLOGO", "C", "", ""},
        // An entity the profile lacks: the start-up's opening of its connection says so.
        {"C\\nombre=CATALOGO_SUR", "OTRA", "", nullptr},
        {"HISTORIAL\\motor=sqlite\nHISTORIAL\\base=c.db", "HISTORIAL", "[PROCESOLEGAJO].dbo.catarticulos", nullptr},
        {"HISTORIAL\\motor=sqlite\nHISTORIAL\\base=c.db\nHISTORIAL\\nombre=", "historial", "[PROCESOLEGAJO].dbo.catarticulos",
         nullptr},
        {"HISTORIAL\\motor=sqlite\nHISTORIAL\\base=c.db\nHISTORIAL\\nombre=LEGAJOS_SUR", "HISTORIAL",
         "[LEGAJOS_SUR].dbo.catarticulos", nullptr},
    };
    for (const Caso &c : casos) {
        EntornoPrueba entorno;
        entorno.escribir(QStringLiteral("a.db"), {});
        entorno.escribir(QStringLiteral("c.db"), {});
        const QString ini = entorno.escribir(QStringLiteral("cfg.ini"),
                                             QByteArray("[P]\nA\\motor=sqlite\nA\\base=a.db\nC\\motor=sqlite\nC\\base=c.db\n")
                                                 + c.lineas + "\n");
        DataGateway g(ini);
        g.seleccionarPerfil(QStringLiteral("P"));
        g.LoadParameters();
        const auto cn = g.getDataConnectionByEntity(QStringLiteral("A"));
        const QString entidad = QString::fromLatin1(c.entidad);
        if (*c.esperado)
            EXPECT_EQ(cn->tablaDeOtraBase(entidad, QStringLiteral("catarticulos")), QString::fromUtf8(c.esperado)) << c.lineas;
        else
            EXPECT_THROW(cn->tablaDeOtraBase(entidad, QStringLiteral("catarticulos")), ErrorSistema) << c.lineas;
        if (!c.mensaje) {
            EXPECT_NO_THROW(g.exigirNombreDeBase(entidad)) << c.lineas;
            continue;
        }
        try {
            g.exigirNombreDeBase(entidad);
            ADD_FAILURE() << "el arranque debía negarse: " << c.lineas;
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), ErrorSistema::kConfiguracion) << c.lineas;
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.mensaje))) << e.descripcion().toStdString();
        }
    }
}

// Only an insert, update or delete counts rows: a statement of another kind that follows one does
// not report that one's count as its own.
TEST_F(SqliteDialectoTest, SoloLasSentenciasQueCambianFilasLasCuentan)
{
    auto b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
    b->setSql(QStringLiteral("INSERT INTO CARATULA VALUES (?, ?), (?, ?)"),
              {QStringLiteral("15001IC04000124L"), QStringLiteral("Rojo"), QStringLiteral("15001IC04000125M"), QStringLiteral("Rojo")});
    EXPECT_EQ(b->ejecutar(), 2);
    const char *otras[] = {"CREATE TABLE OTRA (X INTEGER)", "CREATE INDEX OTRA_X ON OTRA (X)", "DROP INDEX OTRA_X"};
    for (const char *sql : otras) {
        b->setSql(QString::fromLatin1(sql));
        EXPECT_EQ(b->ejecutar(), 0) << sql;
    }
    RutinasSqlite::registrarProcedimientoSql(QStringLiteral("sp_PruebaCrearYCambiar"), {QStringLiteral("canal")},
                                             QStringLiteral("CREATE TABLE IF NOT EXISTS OTRA2 (X INTEGER);\n"
                                                            "UPDATE CARATULA SET CANAL = :canal WHERE CANAL = 'Rojo';\n"
                                                            "CREATE TABLE IF NOT EXISTS OTRA3 (X INTEGER);"));
    b->setSql(QStringLiteral("{call sp_PruebaCrearYCambiar(?)}"), {QStringLiteral("Azul")});
    EXPECT_EQ(b->ejecutar(), 2);
    b->setSql(QStringLiteral("UPDATE CARATULA SET CANAL = ? WHERE CANAL = ?"), {QStringLiteral("Gris"), QStringLiteral("Negro")});
    EXPECT_EQ(b->ejecutar(), 0);
    // A statement that opens with a remark counts its rows all the same.
    b->setSql(QStringLiteral("-- vuelve al rojo\n/* los tres */ UPDATE CARATULA SET CANAL = ?"), {QStringLiteral("Rojo")});
    EXPECT_EQ(b->ejecutar(), 3);
}

TEST_F(SqliteDialectoTest, ColumnasDeFechaDanFechas)
{
    cn->setSql(QStringLiteral("CREATE TABLE EVENTOS (DIA DATE, MOMENTO DATETIME, NOTA TEXT)"));
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO EVENTOS VALUES (?, ?, ?)"),
               {QDate(2015, 5, 28), QDateTime(QDate(2015, 5, 28), QTime(14, 30)), QStringLiteral("2015-05-28")});
    cn->ejecutar();
    cn->setSql(QStringLiteral("INSERT INTO EVENTOS VALUES (NULL, NULL, NULL)"));
    cn->ejecutar();
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT DIA, MOMENTO, NOTA FROM EVENTOS ORDER BY DIA DESC"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0), QVariant(QDate(2015, 5, 28)));
    EXPECT_EQ(rs.campo(1), QVariant(QDateTime(QDate(2015, 5, 28), QTime(14, 30))));
    EXPECT_EQ(rs.campo(2), QVariant(QStringLiteral("2015-05-28")));  // text stays text
    rs.MoveNext();
    EXPECT_TRUE(rs.campo(0).isNull());
    EXPECT_TRUE(rs.campo(1).isNull());
}

TEST_F(SqliteDialectoTest, ProcedimientosRegistradosResponden)
{
    RutinasSqlite::registrarProcedimientoSql(QStringLiteral("sp_PruebaCanal"), {QStringLiteral("despacho"), QStringLiteral("canal")},
                                             QStringLiteral("UPDATE PROCESOLEGAJO.CARATULA SET CANAL = :canal WHERE DESPACHO = :despacho;\n"
                                                            "SELECT DESPACHO, CANAL FROM PROCESOLEGAJO.CARATULA WHERE DESPACHO = :despacho;"));
    RutinasSqlite::registrarFuncion(QStringLiteral("duplicar"), 1, [](const QVariantList &a) {
        return QVariant(a.value(0).toString().repeated(2));
    });

    Recordset rs;
    cn->setSql(QStringLiteral("{call dbo.sp_PruebaCanal(?, ?)}"), {QStringLiteral("15001IC04000123K"), QStringLiteral("Rojo")});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("CANAL")).toString(), QStringLiteral("Rojo"));

    cn->setSql(QStringLiteral("{call sp_NoExiste(?)}"), {1});
    EXPECT_THROW(cn->ejecutar(), ErrorSistema);

    // The call's text is the one SQL Server receives: a literal in it, or a mark without its value,
    // would shift the arguments here, so such a call is refused and nothing changes.
    const std::pair<const char *, QVariantList> malas[] = {
        {"{call sp_PruebaCanal('15001IC04000123K', ?)}", {QStringLiteral("Azul")}},
        {"{call sp_PruebaCanal(?, ?)}", {QStringLiteral("Azul")}},
        {"{call sp_PruebaCanal(?)}", {QStringLiteral("15001IC04000123K"), QStringLiteral("Azul")}},
    };
    for (const auto &[texto, valores] : malas) {
        cn->setSql(QString::fromLatin1(texto), valores);
        EXPECT_THROW(cn->ejecutar(), ErrorSistema) << texto;
    }
    cn->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.dbo.CARATULA"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Rojo"));

    // Functions registered after the connection opened reach the next connection.
    auto otro = std::make_unique<DataGateway>(gateway->parametersPath());
    otro->seleccionarPerfil(QStringLiteral("P"));
    auto cn2 = otro->getDataConnectionByEntity(QStringLiteral("A"));
    cn2->setSql(QStringLiteral("SELECT dbo.duplicar(?)"), {QStringLiteral("ab")});
    ASSERT_TRUE(cn2->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("abab"));
}

// A routine names another entity's database by that entity in braces; each call reaches it by the name
// the configuration gives that entity (B's database, PROCESOLEGAJO, attached to A's). An entity the
// profile does not have is a configuration error, raised before any statement of the routine runs.
TEST_F(SqliteDialectoTest, UnaRutinaNombraOtraBasePorSuEntidad)
{
    RutinasSqlite::registrarProcedimientoSql(QStringLiteral("sp_PruebaOtraBase"), {QStringLiteral("despacho")},
                                             QStringLiteral("SELECT CANAL, DB_NAME() AS BASE FROM {B}.CARATULA "
                                                            "WHERE DESPACHO = :despacho;"));
    RutinasSqlite::registrarProcedimientoSql(QStringLiteral("sp_PruebaBaseAjena"), {},
                                             QStringLiteral("UPDATE {B}.CARATULA SET CANAL = 'Gris';\n"
                                                            "SELECT CANAL FROM {OTRA}.CARATULA;"));
    Recordset rs;
    cn->setSql(QStringLiteral("{call sp_PruebaOtraBase(?)}"), {QStringLiteral("15001IC04000123K")});
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("CANAL")).toString(), QStringLiteral("Verde"));
    EXPECT_EQ(rs.campo(QStringLiteral("BASE")).toString(), QStringLiteral("PRINCIPAL"));

    cn->setSql(QStringLiteral("{call sp_PruebaBaseAjena}"));
    try {
        cn->ejecutar();
        ADD_FAILURE() << "la rutina debía fallar";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), ErrorSistema::kConfiguracion);
        EXPECT_TRUE(e.descripcion().contains(QLatin1String("OTRA"))) << e.descripcion().toStdString();
    }
    cn->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.dbo.CARATULA"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Verde"));
}

// The statement observer sees what runs, as written, with its bound values and where it was run
// from, before it runs (a statement that fails is seen too); without one nothing is seen.
TEST_F(SqliteDialectoTest, ElObservadorVeCadaSentenciaConSusValores)
{
    struct Grabador : ObservadorSentencias
    {
        QStringList entidades;
        QStringList motores;
        QVector<Sentencia> sentencias;
        QVector<const void *> llamadores;
        void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &s, const void *llamador) override
        {
            entidades.append(entidad);
            motores.append(motor);
            sentencias.append(s);
            llamadores.append(llamador);
        }
    } grabador;

    Recordset rs;
    ObservadorSentencias *anterior = observarSentencias(&grabador);
    cn->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.dbo.CARATULA WHERE DESPACHO = ?"), {QStringLiteral("15001IC04000123K")});
    cn->crearrs(rs);
    cn->setSql(QStringLiteral("UPDATE PROCESOLEGAJO.dbo.CARATULA SET CANAL = ? WHERE DESPACHO = ?"), {QVariant(), 7});
    cn->ejecutar();
    cn->setSql(QStringLiteral("SELECT NO_EXISTE FROM PROCESOLEGAJO.dbo.CARATULA"));
    EXPECT_THROW(cn->crearrs(rs), ErrorSistema);
    cn->ejecutarLote(QStringLiteral("UPDATE PROCESOLEGAJO.dbo.CARATULA SET CANAL = 1;\r\nDELETE FROM PROCESOLEGAJO.dbo.CARATULA\r\n"));
    observarSentencias(anterior);
    cn->setSql(QStringLiteral("SELECT 1"));
    cn->crearrs(rs);

    ASSERT_EQ(grabador.sentencias.size(), 4);
    EXPECT_EQ(grabador.entidades, QStringList(4, QStringLiteral("A")));
    EXPECT_EQ(grabador.motores, QStringList(4, QStringLiteral("SQLITE")));
    EXPECT_EQ(grabador.sentencias.at(0).texto, QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.dbo.CARATULA WHERE DESPACHO = ?"));
    EXPECT_EQ(grabador.sentencias.at(0).parametros, QVariantList{QStringLiteral("15001IC04000123K")});
    EXPECT_EQ(grabador.sentencias.at(1).parametros, (QVariantList{QVariant(), 7}));
    EXPECT_EQ(grabador.sentencias.at(2).texto, QStringLiteral("SELECT NO_EXISTE FROM PROCESOLEGAJO.dbo.CARATULA"));
    // A batch of a script is seen whole, as SQL Server receives it.
    EXPECT_EQ(grabador.sentencias.at(3).texto,
              QStringLiteral("UPDATE PROCESOLEGAJO.dbo.CARATULA SET CANAL = 1;\r\nDELETE FROM PROCESOLEGAJO.dbo.CARATULA\r\n"));
    EXPECT_TRUE(grabador.sentencias.at(3).parametros.isEmpty());
    for (const void *l : grabador.llamadores)
        EXPECT_NE(l, nullptr);
}

// A batch of an update script written for SQL Server runs on the embedded database: bracketed and
// "dbo"-qualified names, N'...' texts, SET ANSI_NULLS / QUOTED_IDENTIFIER; what lies inside a text or a
// comment is left as written, and SQLite's own IF [NOT] EXISTS still runs.
TEST_F(SqliteDialectoTest, LotesDeScriptsDeSqlServer)
{
    const char *lotes[] = {
        "SET ANSI_NULLS ON\r\nSET QUOTED_IDENTIFIER ON\r\n",
        "set ansi_nulls off;\r\nSET QUOTED_IDENTIFIER OFF;\r\n"
        "CREATE TABLE [dbo].[NOTAS] ([ID] INT NOT NULL, [TEXTO] NVARCHAR(60) NULL)\r\n",
        "INSERT INTO [dbo].[NOTAS] ([ID], [TEXTO]) VALUES (1, N'Año de ''prueba''')\r\n",
        "INSERT INTO dbo.NOTAS (ID, TEXTO) VALUES (2, 'dbo.no se toca, N''tampoco''');\r\n"
        "INSERT INTO DBO.[NOTAS] (ID, TEXTO) VALUES (3, n'[dbo].[x]')\r\n",
        "UPDATE [PROCESOLEGAJO].[dbo].[CARATULA] SET [CANAL] = N'Rojo' -- N'comentario' dbo.\r\n"
        "/* SET ANSI_NULLS ON */\r\n",
        "CREATE TABLE IF NOT EXISTS [dbo].[OTRA] (A INT);\r\nDROP TABLE IF EXISTS dbo.OTRA\r\n",
    };
    for (const char *lote : lotes)
        EXPECT_NO_THROW(cn->ejecutarLote(QString::fromUtf8(lote))) << lote;
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT ID, TEXTO FROM NOTAS ORDER BY ID"));
    ASSERT_TRUE(cn->crearrs(rs));
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append(rs.campo(0).toString() + QLatin1Char('|') + rs.campo(1).toString());
    EXPECT_EQ(filas, QStringList({QStringLiteral("1|Año de 'prueba'"), QStringLiteral("2|dbo.no se toca, N'tampoco'"),
                                  QStringLiteral("3|[dbo].[x]")}));
    cn->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.dbo.CARATULA"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Rojo"));
    cn->setSql(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'OTRA'"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toInt(), 0);
}

// A batch holding a form that the embedded database has no equivalent for is not run at all: the
// failure names the batch and the form.
TEST_F(SqliteDialectoTest, LoteQueLaBaseIncorporadaNoEjecutaFallaNombrandolo)
{
    struct Caso
    {
        const char *lote;
        const char *linea;
        const char *forma;
    } casos[] = {
        {"CREATE TABLE NUEVA (A INT);\r\nDECLARE @n INT\r\nSET @n = 1\r\n", "CREATE TABLE NUEVA (A INT);", "DECLARE"},
        {"\r\nIF EXISTS (SELECT 1 FROM sqlite_master) CREATE TABLE NUEVA (A INT)\r\n",
         "IF EXISTS (SELECT 1 FROM sqlite_master) CREATE TABLE NUEVA (A INT)", "IF"},
        {"CREATE PROCEDURE [dbo].[sp_Nuevo] AS\r\nCREATE TABLE NUEVA (A INT)\r\n", "CREATE PROCEDURE [dbo].[sp_Nuevo] AS",
         "CREATE PROCEDURE"},
        {"create or alter function dbo.fn_Nueva() RETURNS INT AS BEGIN RETURN 1 END",
         "create or alter function dbo.fn_Nueva() RETURNS INT AS BEGIN RETURN 1 END", "create function"},
        {"ALTER PROC sp_Viejo AS SELECT 1", "ALTER PROC sp_Viejo AS SELECT 1", "ALTER PROC"},
    };
    for (const Caso &c : casos) {
        try {
            cn->ejecutarLote(QString::fromUtf8(c.lote));
            ADD_FAILURE() << "el lote debía fallar: " << c.lote;
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), ErrorSistema::kErrorBaseDatos);
            EXPECT_EQ(e.descripcion(),
                      QStringLiteral("El lote \"%1\" usa %2, que la base de datos incorporada no ejecuta; se prueba en SQL Server.")
                          .arg(QString::fromUtf8(c.linea), QString::fromUtf8(c.forma)));
        }
        Recordset rs;
        cn->setSql(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'NUEVA'"));
        ASSERT_TRUE(cn->crearrs(rs));
        EXPECT_EQ(rs.campo(0).toInt(), 0) << c.lote;
    }
}

// The broker's collation, which statements name where two databases may differ in collation,
// compares as CI_AS: letter case and trailing blanks ignored, accents kept.
TEST_F(SqliteDialectoTest, ElCotejoDelBrokerComparaComoCI_AS)
{
    const std::pair<const char *, int> casos[] = {{"Verde", 1}, {"VERDE  ", 1}, {"verde", 1}, {"Vérde", 0}, {" Verde", 0}};
    for (const auto &[valor, filas] : casos) {
        Recordset rs;
        cn->setSql(QStringLiteral("SELECT COUNT(*) FROM PROCESOLEGAJO.dbo.CARATULA WHERE CANAL COLLATE MODERN_SPANISH_CI_AS = ?"),
                   {QString::fromUtf8(valor)});
        ASSERT_TRUE(cn->crearrs(rs));
        EXPECT_EQ(rs.campo(0).toInt(), filas) << valor;
    }
}

// The collation's order is the order of the texts compared without case, trailing blanks left out:
// for ASCII texts, letters and signs between the two cases included, and for others.
TEST_F(SqliteDialectoTest, ElCotejoOrdenaComoLaComparacionSinMayusculas)
{
    const QStringList textos = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B"),
                                QStringLiteral("ab"), QStringLiteral("aB "), QStringLiteral("a "), QStringLiteral("_"),
                                QStringLiteral("["), QStringLiteral("`"), QStringLiteral("{"), QStringLiteral("Z"),
                                QStringLiteral("z1"), QStringLiteral("1"), QStringLiteral("á"), QStringLiteral("Á"),
                                QStringLiteral("aé"), QStringLiteral("AÉ  "), QStringLiteral("ñ"), QStringLiteral("Ñandú")};
    const auto signo = [](int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); };
    const auto recortado = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    for (const QString &a : textos) {
        for (const QString &b : textos) {
            Recordset rs;
            cn->setSql(QStringLiteral("SELECT CASE WHEN ? = ? COLLATE CI_AS THEN 0 WHEN ? < ? COLLATE CI_AS THEN -1 ELSE 1 END "
                                      "AS Orden"),
                       {a, b, a, b});
            ASSERT_TRUE(cn->crearrs(rs));
            EXPECT_EQ(rs.campo(0).toInt(), signo(recortado(a).compare(recortado(b), Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

} // namespace

namespace {

// A statement text is prepared once on SQLite and run again with new values: each run gives its own
// rows, a run that fails leaves the next one sound, a read left half-way holds no lock that stops a
// commit, and a change of the table's shape is seen by the next run.
TEST_F(SqliteDialectoTest, LaMismaSentenciaPreparadaSirveConOtrosValores)
{
    auto b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
    const QString insertar = QStringLiteral("INSERT INTO CARATULA VALUES (?, ?)");
    const QString leer = QStringLiteral("SELECT CANAL FROM CARATULA WHERE DESPACHO = ?");
    for (int i = 0; i < 3; ++i) {
        b->setSql(insertar, {QStringLiteral("D%1").arg(i), QStringLiteral("C%1").arg(i)});
        EXPECT_EQ(b->ejecutar(), 1);
    }
    b->setSql(insertar, {QStringLiteral("D1"), QStringLiteral("repetido")});
    EXPECT_THROW(b->ejecutar(), ErrorSistema);  // the key is taken
    for (int i : {2, 0, 1}) {
        Recordset rs;
        b->setSql(leer, {QStringLiteral("D%1").arg(i)});
        ASSERT_TRUE(b->crearrs(rs));
        EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("C%1").arg(i));
    }
    {
        Transaccion t(*b);
        b->setSql(insertar, {QStringLiteral("D9"), QStringLiteral("C9")});
        b->ejecutar();
        Recordset rs;
        b->setSql(leer, {QStringLiteral("D9")});
        ASSERT_TRUE(b->crearrs(rs));
        EXPECT_NO_THROW(t.commit());
    }
    const QString todo = QStringLiteral("SELECT * FROM CARATULA WHERE DESPACHO = ?");
    Recordset rs;
    b->setSql(todo, {QStringLiteral("D9")});
    ASSERT_TRUE(b->crearrs(rs));
    EXPECT_FALSE(rs.tieneCampo(QStringLiteral("ADUANA")));
    b->setSql(QStringLiteral("ALTER TABLE CARATULA ADD COLUMN ADUANA TEXT"));
    b->ejecutar();
    b->setSql(todo, {QStringLiteral("D9")});
    ASSERT_TRUE(b->crearrs(rs));
    EXPECT_TRUE(rs.tieneCampo(QStringLiteral("ADUANA")));
}

// The statements SQLite holds prepared on the program's connection to the file named `archivo`,
// by their texts, read from SQLite's own list of the connection's statements.
QStringList preparadasEnLaConexionDe(const QString &archivo)
{
    QStringList textos;
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(nombre, false);
        const QVariant h = db.isOpen() ? db.driver()->handle() : QVariant();
        if (QFileInfo(db.databaseName()).fileName() != archivo || !h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            continue;
        sqlite3 *base = *static_cast<sqlite3 *const *>(h.data());
        for (sqlite3_stmt *st = sqlite3_next_stmt(base, nullptr); st; st = sqlite3_next_stmt(base, st))
            textos << QString::fromUtf8(sqlite3_sql(st));
    }
    return textos;
}

// A statement that only reads or changes rows but is not kept prepared (it holds a "*", as a column
// list or a product) runs on its own and leaves the statements kept prepared in place: they are not
// prepared again at every item of a document. A change of the schema lets them all go, and the
// columns read after it are the table's new ones.
TEST_F(SqliteDialectoTest, LasPreparadasSobrevivenAUnaSentenciaNoGuardadaYNoAUnCambioDeEsquema)
{
    auto b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
    const QString leer = QStringLiteral("SELECT CANAL FROM CARATULA WHERE DESPACHO = ?");
    const auto guardada = [&] {
        const QStringList textos = preparadasEnLaConexionDe(QStringLiteral("b.db"));
        return std::any_of(textos.cbegin(), textos.cend(), [](const QString &t) { return t.contains(QLatin1String("SELECT CANAL FROM CARATULA")); });
    };
    Recordset rs;
    b->setSql(leer, {QStringLiteral("15001IC04000123K")});
    ASSERT_TRUE(b->crearrs(rs));
    ASSERT_TRUE(guardada());
    const struct
    {
        const char *texto;
        bool filas;
    } noGuardadas[] = {
        {"SELECT * FROM CARATULA WHERE DESPACHO = ?", true},
        {"SELECT COUNT(*) AS Total FROM CARATULA WHERE DESPACHO = ?", true},
        {"UPDATE CARATULA SET CANAL = CANAL WHERE DESPACHO = ? AND 2 * 1 = 2", false},
        {"DELETE FROM CARATULA WHERE DESPACHO = ? AND 0 * 1 = 1", false},
    };
    for (const auto &c : noGuardadas) {
        SCOPED_TRACE(c.texto);
        b->setSql(QString::fromLatin1(c.texto), {QStringLiteral("15001IC04000123K")});
        if (c.filas) {
            Recordset filas;
            EXPECT_TRUE(b->crearrs(filas));
        } else {
            b->ejecutar();
        }
        EXPECT_TRUE(guardada());
    }
    b->setSql(QStringLiteral("ALTER TABLE CARATULA ADD ADUANA VARCHAR(3)"));
    b->ejecutar();
    EXPECT_FALSE(guardada());
    b->setSql(QStringLiteral("UPDATE CARATULA SET ADUANA = ? WHERE DESPACHO = ?"), {QStringLiteral("001"), QStringLiteral("15001IC04000123K")});
    EXPECT_EQ(b->ejecutar(), 1);
    b->setSql(QStringLiteral("SELECT * FROM CARATULA WHERE DESPACHO = ?"), {QStringLiteral("15001IC04000123K")});
    ASSERT_TRUE(b->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("CANAL")).toString(), QStringLiteral("Verde"));
    EXPECT_EQ(rs.campo(QStringLiteral("ADUANA")).toString(), QStringLiteral("001"));
    b->setSql(leer, {QStringLiteral("15001IC04000123K")});
    ASSERT_TRUE(b->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Verde"));
}

// The broker's functions are registered with this program's SQLite on the handle of Qt's driver: a
// driver on another SQLite library is refused with a message that names both, never used.
TEST(DataGatewayConfiguracion, ControladorSqliteDeOtraBibliotecaSeRechaza)
{
    EXPECT_NO_THROW(RutinasSqlite::comprobarBibliotecaSqlite(QString::fromLatin1(sqlite3_sourceid())));
    try {
        RutinasSqlite::comprobarBibliotecaSqlite(QStringLiteral("2022-01-01 00:00:00 otra"));
        ADD_FAILURE();
    } catch (const ErrorSistema &e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("2022-01-01 00:00:00 otra"))) << e.what();
        EXPECT_TRUE(e.descripcion().contains(QString::fromLatin1(sqlite3_sourceid()))) << e.what();
    }
}

} // namespace
