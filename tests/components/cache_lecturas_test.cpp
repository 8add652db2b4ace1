/*
 * Checks that repeated reads are answered from memory while a `LecturasRecordadas` object lives,
 * and that they go back to the database in every other case. The trick is a change made through a
 * second gateway, which the first cannot notice: old rows prove that memory answered, new rows
 * that the database did. A last table decides which SQL texts may be remembered at all.
 */
#include "components/cache_lecturas.h"
#include "components/data_gateway.h"
#include "components/rutinas_sqlite.h"
#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

namespace {

// Two databases of one gateway: A reaches B's table under B's name. A second gateway on the same
// files stands for any writer outside the gateway whose reads are remembered.
class CacheLecturasTest : public ::testing::Test
{
public:
    // The database files start empty, which SQLite accepts as a new database. They and the
    // configuration must exist before `abrir` loads it. The table lives in B, while the reads go
    // through A.
    void SetUp() override
    {
        entorno.escribir(QStringLiteral("a.db"), {});
        entorno.escribir(QStringLiteral("b.db"), {});
        ini = entorno.escribir(QStringLiteral("cfg.ini"),
                               "[P]\n"
                               "A\\motor=sqlite\nA\\base=a.db\nA\\nombre=PRINCIPAL\n"
                               "B\\motor=sqlite\nB\\base=b.db\nB\\nombre=PROCESOLEGAJO\n");
        gateway = abrir();
        b = gateway->getDataConnectionByEntity(QStringLiteral("B"));
        b->setSql(QStringLiteral("CREATE TABLE CANAL (DESPACHO TEXT, CANAL TEXT, N INTEGER)"));
        b->ejecutar();
        // The keys 'D1', '1' and empty text, and the NULL in `N`, are there to tell apart
        // parameter values that a careless key would mix up.
        b->setSql(QStringLiteral("INSERT INTO CANAL VALUES ('D1', 'Verde', 1), ('1', 'Rojo', NULL), ('', 'Vacio', 2)"));
        b->ejecutar();
        a = gateway->getDataConnectionByEntity(QStringLiteral("A"));
        ajeno = abrir();
    }

    // The profile is chosen before its parameters are loaded. Each call gives an independent
    // gateway on the same files.
    std::unique_ptr<DataGateway> abrir()
    {
        auto g = std::make_unique<DataGateway>(ini);
        g->seleccionarPerfil(QStringLiteral("P"));
        g->LoadParameters();
        return g;
    }

    // The channels read through A, by a value of DESPACHO.
    QString canal(const QVariant &despacho)
    {
        Recordset rs;
        a->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.CANAL WHERE DESPACHO = ? ORDER BY CANAL"), {despacho});
        // No row gives a null text, so a missing row and a found channel cannot be confused.
        return a->crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    // Changes only the 'D1' row, through `ajeno`, so nothing remembered by `gateway` is emptied by
    // it.
    void cambiarFuera(const char *canal)
    {
        auto otro = ajeno->getDataConnectionByEntity(QStringLiteral("B"));
        otro->setSql(QStringLiteral("UPDATE CANAL SET CANAL = ? WHERE DESPACHO = 'D1'"), {QString::fromLatin1(canal)});
        otro->ejecutar();
    }

    // Declared first and so destroyed last: the connections and gateways below go before the
    // environment that holds their files.
    EntornoPrueba entorno;
    QString ini;
    std::unique_ptr<DataGateway> gateway;
    std::unique_ptr<DataGateway> ajeno;
    std::shared_ptr<Conexion> a;
    std::shared_ptr<Conexion> b;
};

// The channel goes from Verde to Naranja to Azul. Inside the block the second read still gives
// Naranja although the database already says Azul; once the block ends, the same read gives Azul.
TEST_F(CacheLecturasTest, SoloDentroDelAmbitoLaMismaLecturaNoVuelveALaBase)
{
    EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Verde"));
    cambiarFuera("Naranja");
    EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Naranja"));  // nothing remembered outside
    {
        LecturasRecordadas recordadas(*a);
        EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Naranja"));
        cambiarFuera("Azul");
        // The second read gives the rows of the first: it did not reach the database.
        EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Naranja"));
    }
    EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Azul"));
}

TEST_F(CacheLecturasTest, CadaValorConSuTipoEsOtraLectura)
{
    LecturasRecordadas recordadas(*a);
    EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Verde"));
    EXPECT_EQ(canal(QStringLiteral("1")), QStringLiteral("Rojo"));
    EXPECT_EQ(canal(QStringLiteral("")), QStringLiteral("Vacio"));
    // In SQL a comparison with NULL is never true, so no row comes back. Had the null shared its
    // memory with the empty text read just before, this would give "Vacio".
    EXPECT_EQ(canal(QVariant()), QString());  // Null matches nothing, and is not the empty text
    Recordset rs;
    a->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.CANAL WHERE N = ?"), {1});
    ASSERT_TRUE(a->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Verde"));
    // Same text as the read before, but another number: the value must be part of what identifies
    // a read.
    a->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.CANAL WHERE N = ?"), {2});
    ASSERT_TRUE(a->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Vacio"));
    // The text differs: another read.
    a->setSql(QStringLiteral("SELECT CANAL FROM PROCESOLEGAJO.CANAL WHERE N = ? "), {1});
    ASSERT_TRUE(a->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Verde"));
}

// Whatever else goes through any connection of the gateway empties what was remembered, so that a
// read after a change sees it as before.
TEST_F(CacheLecturasTest, OtraSentenciaPorCualquierConexionVaciaLoRecordado)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(CacheLecturasTest &)> sentencia;
    };
    // None of these changes the channel of 'D1' in a way the later read could see. The update even
    // matches no row, since no key is 'X'. What counts is that a statement went through, by
    // whichever of the two connections.
    const Caso casos[] = {
        {"un cambio por otra conexion", [](CacheLecturasTest &t) {
             t.b->setSql(QStringLiteral("UPDATE CANAL SET N = N WHERE DESPACHO = ?"), {QStringLiteral("X")});
             t.b->ejecutar();
         }},
        {"una lectura por ejecutar", [](CacheLecturasTest &t) {
             t.b->setSql(QStringLiteral("SELECT 1"));
             t.b->ejecutar();
         }},
        {"una llamada a un procedimiento", [](CacheLecturasTest &t) {
             t.a->setSql(QStringLiteral("{call prueba_cache_lecturas}"));
             Recordset rs;
             t.a->crearrs(rs);
         }},
        {"una transaccion deshecha", [](CacheLecturasTest &t) {
             t.b->BeginTrans();
             t.b->RollbackTrans();
         }},
        {"una transaccion confirmada", [](CacheLecturasTest &t) {
             Transaccion tr(*t.b);
             tr.commit();
         }},
        {"un SELECT INTO", [](CacheLecturasTest &t) {
             t.b->setSql(QStringLiteral("SELECT CANAL INTO OTRA FROM CANAL WHERE 1 = 0"));
             Recordset rs;
             try {
                 t.b->crearrs(rs);  // SQLite has no SELECT INTO; what counts is that nothing is kept
             } catch (const ErrorSistema &) {
             }
         }},
    };
    // The `{call ...}` case needs a procedure of this name, so it is registered before the loop.
    // It does nothing and returns an empty result.
    RutinasSqlite::registrarProcedimiento(QStringLiteral("prueba_cache_lecturas"),
                                          [](QSqlDatabase &, const QVariantList &) { return ResultadoRutina{}; });
    for (const Caso &c : casos) {
        // Puts back the starting value, since the previous round left "Rojo". It runs before the
        // new scope begins, and that scope lasts for one round.
        cambiarFuera("Verde");
        LecturasRecordadas recordadas(*a);
        EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Verde")) << c.nombre;
        // The change goes unnoticed by the memory, so without the statement on the next line the
        // last read would still give "Verde".
        cambiarFuera("Rojo");
        c.sentencia(*this);
        EXPECT_EQ(canal(QStringLiteral("D1")), QStringLiteral("Rojo")) << c.nombre;
    }
}

struct CasoLectura
{
    const char *nombre;
    const char *texto;
    bool lectura;
};

class EsLecturaTest : public ::testing::TestWithParam<CasoLectura>
{
};

// Refusing a harmless read, such as the WITH query, costs at worst another trip to the database;
// accepting a wrong one would repeat stale rows or skip a change. So GETDATE and NEWID are refused
// because their result varies, and a semicolon or a comment is enough to refuse a text. The
// keyword must be a whole word: "SELECTED" does not count.
TEST_P(EsLecturaTest, SoloUnSelectQueDaSiempreLasMismasFilas)
{
    EXPECT_EQ(CacheLecturas::esLectura(QString::fromLatin1(GetParam().texto)), GetParam().lectura);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, EsLecturaTest,
    ::testing::Values(CasoLectura{"select", "SELECT A FROM T WHERE B = ?", true},
                      CasoLectura{"minusculas_y_blancos", " \r\n select a from t", true},
                      CasoLectura{"select_into", "SELECT A INTO T2 FROM T", false},
                      CasoLectura{"llamada", "{call sp_algo(?)}", false},
                      CasoLectura{"update", "UPDATE T SET A = 1", false},
                      CasoLectura{"reloj", "SELECT GETDATE()", false},
                      CasoLectura{"azar", "SELECT NEWID()", false},
                      CasoLectura{"otra_palabra", "SELECTED", false},
                      CasoLectura{"dos_sentencias", "SELECT 1; DELETE FROM T", false},
                      CasoLectura{"comentario", "SELECT 1 -- x", false},
                      CasoLectura{"with", "WITH X AS (SELECT 1) SELECT * FROM X", false}),
    [](const ::testing::TestParamInfo<CasoLectura> &i) { return std::string(i.param.nombre); });

} // namespace
