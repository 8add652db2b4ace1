/*
 * Checks the settings loader and the single-key read and write calls against an office database
 * built for the test and a per-user settings file. SetUp resets the global state and puts the
 * INTERNOS connection in mod(), where the loader looks for it; a test then seeds TABLASISTEMA with
 * plain SQL, calls the code and compares mod().ConfiguracionB2V or the table itself. Two lists
 * pairing keys with members drive the loops, and the one per-user key stands apart because its
 * value comes from the user's store.
 */
#include "outbound/core/configuracion.h"
#include "outbound/core/mod_main.h"

#include "tests/support/entorno_prueba.h"
#include "tests/support/por_motor.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using T = TipoConfiguracionB2V;

// The settings as the broker's table names them, written out here independently of the loader's
// own list, so that a key bound to the wrong member shows.
const struct
{
    const char *clave;
    // A pointer to member lets a loop read cfg.*c.miembro, so the binding of key to member is
    // checked as well as the value.
    QString T::*miembro;
} kTextos[] = {
    {"B2V_PrefijoVandrel", &T::sCFG_PrefijoVandrel},
    {"B2V_PrefijoVandrelExpo", &T::sCFG_PrefijoVandrelExpo},
    {"B2V_PredeterminarHora", &T::sCFG_PredeterminarHora},
    {"B2V_RUTAB2V", &T::sCFG_RUTAB2V},
    {"B2V_RUTAB2V_EXPO", &T::sCFG_RUTAB2V_EXPO},
    {"B2V_RUTAXML", &T::sCFG_RUTAXML},
    {"B2V_ClienteRef", &T::sCFG_ClienteRef},
};

// A setting added to the loader needs an entry here or in kTextos: the list test expects 7 texts +
// 20 Booleans + 1 per-user key = 28.
const struct
{
    const char *clave;
    bool T::*miembro;
} kBooleanos[] = {
    {"B2V_PaisesSIM", &T::bCFG_PaisesSIM},
    {"B2V_PaisesDescripcion", &T::bCFG_PaisesDescripcion},
    {"B2V_ConceptosSIM", &T::bCFG_ConceptosSIM},
    {"B2V_ConceptosDescripcion", &T::bCFG_ConceptosDescripcion},
    {"B2V_ConceptosTipoObligacion", &T::bCFG_ConceptosTipoObligacion},
    {"B2V_IncluirDetalleJuris", &T::bCFG_IncluirDetalleJuris},
    {"B2V_IgnorarRelacionConcepto", &T::bCFG_IgnorarRelacionConcepto},
    {"B2V_IgnorarRelacionPais", &T::bCFG_IgnorarRelacionPais},
    {"B2V_IgnorarRelacionMoneda", &T::bCFG_IgnorarRelacionMoneda},
    {"B2V_HabilitarExcepcionesRelacionMoneda", &T::bCFG_HabilitarExcepcionesRelacionMoneda},
    {"B2V_Incluir900PenCaratula", &T::bCFG_Incluir900PenCaratula},
    {"B2V_ConceptosIncluirFlex", &T::bCFG_ConceptosIncluirFlex},
    {"B2V_FixProcessReferenceCode", &T::bCFG_FixProcessReferenceCode},
    {"B2V_ReqDI_Impo", &T::bCFG_ReqDI_Impo},
    {"B2V_ReqCanalyFechas", &T::bCFG_ReqCanalyFechas},
    {"B2V_PermitirFechasVacias", &T::bCFG_PermitirFechasVacias},
    {"B2V_OmitirCodigoAlternativo", &T::bCFG_OmitirCodigoAlternativo},
    {"B2V_OmitirRelacionDJDI", &T::bCFG_OmitirRelacionDJDI},
    {"B2V_ComprimirZIP", &T::bCFG_ComprimirZIP},
    {"B2V_RegistrarOperacion", &T::bCFG_RegistrarOperacion},
};

// Kept out of kBooleanos because a TABLASISTEMA row under this key must not affect a load.
const QString kOcultar = QStringLiteral("B2V_OcultarEstadoServExt");

class ConfiguracionTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        reiniciarEstado();
        // Called from SetUp and not from a constructor, where motor() would resolve to this class
        // and a derived fixture's choice of backend would be lost.
        entorno.crearOficina(motor());
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
    }
    // mod() outlives the fixture, so what a test left there is cleared before the next one, while
    // entorno still exists.
    void TearDown() override { reiniciarEstado(); }

    // Writes with SQL instead of SetValorConfig, so the read tests do not depend on the write
    // path. A default QVariant stores Null.
    void fila(const QString &clave, const QVariant &valor)
    {
        auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
        cn->setSql(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES (?, ?)"), {clave, valor});
        cn->ejecutar();
    }

    // An empty key counts the whole table. COUNT(*) yields one row even when nothing matches, so
    // campo(0) can be read without a check.
    int filas(const QString &clave = {})
    {
        auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
        if (clave.isEmpty())
            cn->setSql(QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA"));
        else
            cn->setSql(QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA WHERE Propiedad = ?"), {clave});
        Recordset rs;
        cn->crearrs(rs);
        return rs.campo(0).toInt();
    }

    EntornoPrueba entorno;
    // Must stay below entorno: members are built in declaration order, and this initializer asks
    // entorno for a path.
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario/ajustes.ini"))};
};

TEST_F(ConfiguracionTest, LaListaDelCargadorTieneLas28ClavesUnaSolaPorUsuario)
{
    const auto &claves = clavesConfiguracionB2V();
    EXPECT_EQ(claves.size(), std::size(kTextos) + std::size(kBooleanos) + 1);
    int porUsuario = 0;
    for (const auto &c : claves) {
        // The two null checks must differ, so exactly one pointer is set: both null compares true
        // with true, both set compares false with false, and either fails.
        EXPECT_NE(c.texto == nullptr, c.booleano == nullptr) << c.clave;
        if (c.porUsuario) {
            ++porUsuario;
            EXPECT_EQ(QString::fromLatin1(c.clave), kOcultar);
        }
    }
    EXPECT_EQ(porUsuario, 1);
}

TEST_F(ConfiguracionTest, TablaVaciaDaVaciosYFalsosYLaClaveDelUsuarioDeSuAlmacen)
{
    // The table stays empty, so a true value for this key after the load can only have come from
    // the user's store.
    GuardarAjusteUsuario(QStringLiteral("PROCESOVANDRELB2V"), QStringLiteral("GENERAL"), kOcultar, QStringLiteral("1"));
    // Old values are planted in one text and one Boolean, so a loader that skipped missing keys
    // instead of clearing their members would fail.
    mod().ConfiguracionB2V.sCFG_RUTAXML = QStringLiteral("antes");
    mod().ConfiguracionB2V.bCFG_ComprimirZIP = true;

    CargarConfiguracionB2V();

    const T &cfg = mod().ConfiguracionB2V;
    for (const auto &c : kTextos)
        EXPECT_EQ(cfg.*c.miembro, QString()) << c.clave;
    for (const auto &c : kBooleanos)
        EXPECT_FALSE(cfg.*c.miembro) << c.clave;
    EXPECT_TRUE(cfg.bCFG_OcultarEstadoServExt);
    // Missing keys are not filled in with default rows by the load.
    EXPECT_EQ(filas(), 0);
}

TEST_F(ConfiguracionTest, CadaClaveVaASuMiembro)
{
    // Each text carries its own key, so two swapped members show. These rows last through all the
    // passes below, since the delete there takes only rows whose Valor is '1'.
    for (const auto &c : kTextos)
        fila(QString::fromLatin1(c.clave), QStringLiteral("valor de %1").arg(QString::fromLatin1(c.clave)));
    // One Boolean key at a time set, so a swapped pair shows.
    for (const auto &marcada : kBooleanos) {
        // The reset clears what the previous pass loaded; the connection is then set again because
        // the load needs it.
        reiniciarEstado();
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM TABLASISTEMA WHERE Propiedad LIKE 'B2V_%' AND Valor = '1'"));
        fila(QString::fromLatin1(marcada.clave), QStringLiteral("1"));

        CargarConfiguracionB2V();

        const T &cfg = mod().ConfiguracionB2V;
        // Comparing member pointers gives the expected value: with B2V_ReqDI_Impo marked,
        // bCFG_ReqDI_Impo must be true and the other nineteen false.
        for (const auto &c : kBooleanos)
            EXPECT_EQ(cfg.*c.miembro, c.miembro == marcada.miembro) << "set " << marcada.clave << ", read " << c.clave;
        for (const auto &c : kTextos)
            EXPECT_EQ(cfg.*c.miembro, QStringLiteral("valor de %1").arg(QString::fromLatin1(c.clave))) << c.clave;
        EXPECT_FALSE(cfg.bCFG_OcultarEstadoServExt);
    }
}

TEST_F(ConfiguracionTest, UnBooleanoEsVerdaderoSoloSiVale1)
{
    // The value counts as a number, not as text: "1.0" and "1,0" equal one with either separator,
    // while "2" is false although it is not zero.
    const struct
    {
        QVariant valor;
        bool esperado;
    } casos[] = {
        {QStringLiteral("1"), true},
        {QStringLiteral("1.0"), true},
        {QStringLiteral("1,0"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("2"), false},
        {QStringLiteral("S"), false},
        {QStringLiteral("True"), false},
        {QStringLiteral(""), false},
        {QVariant(), false},
    };
    for (const auto &c : casos) {
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM TABLASISTEMA"));
        fila(QStringLiteral("B2V_ComprimirZIP"), c.valor);
        // Starts from the opposite of the expected value, so a load that leaves the member
        // untouched fails for true and false cases alike.
        mod().ConfiguracionB2V.bCFG_ComprimirZIP = !c.esperado;

        CargarConfiguracionB2V();

        EXPECT_EQ(mod().ConfiguracionB2V.bCFG_ComprimirZIP, c.esperado) << c.valor.toString().toStdString();
    }
}

TEST_F(ConfiguracionTest, LeerUnValor)
{
    fila(QStringLiteral("B2V_RUTAXML"), QStringLiteral("C:\\XML\\ "));
    fila(QStringLiteral("B2V_ClienteRef"), QVariant());

    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_RUTAXML"), false), QStringLiteral("C:\\XML\\ ")) << "never trimmed";
    EXPECT_EQ(GetValorConfig(QStringLiteral("b2v_rutaxml"), false), QStringLiteral("C:\\XML\\ ")) << "as the database compares";
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_ClienteRef"), false), QString()) << "Null reads as empty";
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_PrefijoVandrel"), false), QString()) << "missing row";
    // Pasted into the SQL text, this key would make the condition true for every row; bound, it is
    // just a name that no row has.
    EXPECT_EQ(GetValorConfig(QStringLiteral("x' OR '1'='1"), false), QString()) << "the key is bound";
    // Tells apart two cases that GetValorConfig reads alike: a row holding Null exists, a missing
    // row does not.
    EXPECT_TRUE(ExistePropiedadConfig(QStringLiteral("B2V_ClienteRef")));
    EXPECT_FALSE(ExistePropiedadConfig(QStringLiteral("B2V_PrefijoVandrel")));
}

// These run on the embedded databases and through the SQLite ODBC driver.
using ConfiguracionMotoresTest = PorMotor<ConfiguracionTest>;
// Only TEST_P cases run once per backend; the TEST_F cases keep the Sqlite default of motor().
INSTANTIATE_TEST_SUITE_P(Motores, ConfiguracionMotoresTest, ambosMotores(), NombreMotor());

TEST_P(ConfiguracionMotoresTest, GuardarInsertaLaPrimeraVezYActualizaDespues)
{
    const QString clave = QStringLiteral("B2V_RUTAB2V");
    const QString raro = QStringLiteral("C:\\B2V\\'; DROP TABLE TABLASISTEMA; --");

    EXPECT_TRUE(SetValorConfig(clave, QStringLiteral("C:\\B2V\\"), false));
    EXPECT_EQ(filas(clave), 1);
    EXPECT_EQ(GetValorConfig(clave, false), QStringLiteral("C:\\B2V\\"));

    // The second write must change the existing row: the count for the key and the count for the
    // table both stay at 1.
    EXPECT_TRUE(SetValorConfig(clave, raro, false));
    EXPECT_EQ(filas(clave), 1);
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(GetValorConfig(clave, false), raro);
}

TEST_F(ConfiguracionTest, LaClaveDelUsuarioNuncaTocaLaTabla)
{
    // Table and store are given opposite values, 1 and 0, so each later check shows which of them
    // was used.
    fila(kOcultar, QStringLiteral("1"));

    // The false result does not mean the value was lost: the per-user read below returns "0".
    // Callers cannot take it as a sign of failure.
    EXPECT_FALSE(SetValorConfig(kOcultar, QStringLiteral("0"), true)) << "the store reports no rows";
    CargarConfiguracionB2V();

    EXPECT_FALSE(mod().ConfiguracionB2V.bCFG_OcultarEstadoServExt) << "the table's row is not read";
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(GetValorConfig(kOcultar, false), QStringLiteral("1")) << "nor written";
    EXPECT_EQ(GetValorConfig(kOcultar, true), QStringLiteral("0"));

    EXPECT_FALSE(SetValorConfig(kOcultar, QStringLiteral("1"), true));
    // Both places now hold 1, so it is the change from the first load's false that shows the store
    // is being followed.
    CargarConfiguracionB2V();
    EXPECT_TRUE(mod().ConfiguracionB2V.bCFG_OcultarEstadoServExt);
}

TEST_F(ConfiguracionTest, ElAlmacenDelUsuarioGuardaLaSeccionGeneralBajoLaAplicacion)
{
    EXPECT_EQ(GetValorConfig(kOcultar, true), QString()) << "missing entry";
    SetValorConfig(kOcultar, QStringLiteral("1"), true);

    // Opened while ajustes is still alive, so the write has to be on disk by the time
    // SetValorConfig returns.
    QFile f(entorno.ruta(QStringLiteral("usuario/ajustes.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ini = f.readAll();
    EXPECT_TRUE(ini.contains("[PROCESOVANDRELB2V]")) << ini.constData();
    // The section gets no header of its own; it is a prefix of the key, joined by one backslash,
    // written twice in the literal.
    EXPECT_TRUE(ini.contains("GENERAL\\B2V_OcultarEstadoServExt=1")) << ini.constData();

    // The registry compared application and section names without regard to case.
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("ProcesoVandrelB2V"), QStringLiteral("General"), kOcultar), QStringLiteral("1"));
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PROCESOVANDRELB2V"), QStringLiteral("GENERAL"), QStringLiteral("Otra")), QString());
}

TEST_F(ConfiguracionTest, SinConexionElErrorLlegaAlLlamador)
{
    mod().cnINTERNOS.reset();
    // A missing connection must not pass for an empty table, which would load as blanks and false.
    EXPECT_THROW(CargarConfiguracionB2V(), ErrorSistema);
    EXPECT_THROW(SetValorConfig(QStringLiteral("B2V_RUTAXML"), QStringLiteral("x"), false), ErrorSistema);
}

} // namespace
