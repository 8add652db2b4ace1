/*
 * Drives AsistenteVandrel press by press over a few operations written to the INTERNOS database. A
 * recording window and recording steps stand in for the screens and the real work: a test picks a
 * row, calls MAIN_CambiarPaso and then reads what was shown, cleansed or transferred. The wizard's
 * position is kept in the shared EstadoVandrel, in iPasoWizard: at 1 a press starts from the
 * selection, at 2 it transfers. That value outlives a single wizard, so a test that builds another
 * window and wizard on the same state must have it at 1 before pressing.
 */
#include "inbound/wizard/asistente.h"

#include "inbound/core/estado_vandrel.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// The main window as a record of what the wizard did to it.
class VentanaGrabada : public VentanaAsistente
{
public:
    QStringList internos;
    // An index into internos, where -1 means no row is selected. It starts at 0, so a new window
    // already has its first operation chosen; the windows built inside the error test rely on that
    // to get IMPO-1.
    int seleccion = 0;
    // The starting values from here to siguienteHabilitado are those of an untouched window, so
    // finding "Paso 1" or an enabled paso1 after a press shows that the wizard left the selection
    // open.
    bool paso1 = true;
    bool paso3 = false;
    QString pasoNro = QStringLiteral("Paso 1");
    QString pasoDesc = QStringLiteral("Seleccione el interno a procesar");
    QString siguiente = QStringLiteral("Siguiente >");
    bool siguienteHabilitado = true;
    QString informacion;
    int estadisticas = 0;
    int grillas = 0;
    int nuevos = 0;
    // Puts an error in the middle of a press, at a point where the cleansing has already been
    // done.
    bool fallarEstadisticas = false;

    int cantidadInternos() const override { return int(internos.size()); }
    // value() returns an empty name for an index past the end, so an emptied list with seleccion
    // still at 0 reads as no selection.
    QString internoSeleccionado() const override { return seleccion >= 0 ? internos.value(seleccion) : QString(); }
    void setPaso1Habilitado(bool h) override { paso1 = h; }
    void mostrarPaso3() override { paso3 = true; }
    void setPaso(const QString &n, const QString &d) override
    {
        pasoNro = n;
        pasoDesc = d;
    }
    void setSiguienteHabilitado(bool h) override { siguienteHabilitado = h; }
    void setSiguienteTransferir() override { siguiente = QStringLiteral("Transferir"); }
    void setInformacion(const QString &t) override { informacion = t; }
    void FRAM3_CargarEstadisticas() override
    {
        // Thrown before the counter moves, so estadisticas stays at 0 when the loading fails.
        if (fallarEstadisticas)
            throw ErrorSistema(3021, QStringLiteral("Sin filas"));
        ++estadisticas;
    }
    void CargarGrillaFactura() override { ++grillas; }
    void mostrarNuevoInterno() override { ++nuevos; }
};

// Both steps record the operation they find in the state, so the lists hold the right name only if
// the wizard stored its selection in sInternoSeleccionado before calling them.
class PasosGrabados : public PasosAsistente
{
public:
    // The answer the cleansing gives the wizard. The operation is recorded in depurados either
    // way, so a failed cleansing still counts as one call.
    bool resultadoDepuracion = true;
    QStringList depurados;
    QStringList transferidos;
    bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado) override
    {
        depurados.append(estado.sInternoSeleccionado);
        return resultadoDepuracion;
    }
    void FRM3_Tranferir(EstadoVandrel &estado) override { transferidos.append(estado.sInternoSeleccionado); }
};

class Asistente : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        ev.entorno.crearOficina(motor());
        ev.conectado();
        ev.estado.iPasoWizard = 1;
        // INTPROCESADO 'N' makes an operation pending and 'S' does not; the two DI rows share the
        // mark -1 and differ in INTPROCESADO. Every article starts as 'ERR', so an 'OK' found
        // later can only have been written during the test.
        ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "INSERT INTO INTN (INTNRO, INTPROCESADO, INTTYPE, marcaEstadoTransferidoTessora) VALUES "
            "('IMPO-1', 'N', 'IP', 0), ('EXPO-1', 'N', 'EP', 0), ('HECHO-1', 'S', 'IP', 0), ('DI-1', 'N', 'IP', -1), ('DI-2', 'S', 'IP', -1);"
            "INSERT INTO ART (INTNRO, ARTORD, PRCCRC, invoiceItemRegime) VALUES "
            "('IMPO-1', 1, 'ERR', 'Normal - Integral'), ('IMPO-1', 2, 'ERR', 'Temporal'), ('HECHO-1', 1, 'ERR', 'Normal - Integral')"));
        ventana.internos = {QStringLiteral("IMPO-1"), QStringLiteral("EXPO-1"), QStringLiteral("HECHO-1"), QStringLiteral("DI-1"),
                            QStringLiteral("DI-2")};
    }
    // A name missing from the list gives -1, which the window treats as no selection, so a
    // misspelt name shows up as the "Debe seleccionar" message.
    void elegir(const char *interno) { ventana.seleccion = int(ventana.internos.indexOf(QString::fromLatin1(interno))); }
    void tabla(const QString &propiedad, const QString &valor)
    {
        // The values are placed in the statement as they come, so they must not contain a single
        // quote.
        ev.entorno.ejecutar(QStringLiteral("INTERNOS"),
                            QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('%1', '%2')").arg(propiedad, valor));
    }

    EntornoVandrel ev;
    VentanaGrabada ventana;
    PasosGrabados pasos;
    // Members are initialised in declaration order, so this must stay below the three it is built
    // from. It is also constructed before SetUp creates the office and sets iPasoWizard.
    AsistenteVandrel asistente{ev.estado, ventana, pasos};
};

const QString kSinInterno = QStringLiteral("Debe seleccionar un interno para continuar, presione [ INSERT ] para crear uno.");

TEST_F(Asistente, SinInternosOSinSeleccionPideUnoYSigueEnElPaso1)
{
    // Two ways to have nothing selected: first an empty list with the index at 0, then a full list
    // with the index at -1. Each press gives one message, and the same wizard can still advance
    // once a row is chosen.
    const QStringList todos = ventana.internos;
    ventana.internos.clear();
    asistente.MAIN_CambiarPaso();
    ventana.internos = todos;
    ventana.seleccion = -1;
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ev.entorno.dialogos.textos(), (QStringList{kSinInterno, kSinInterno}));
    EXPECT_EQ(ev.estado.iPasoWizard, 1);
    EXPECT_TRUE(ventana.paso1);
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 1"));
    EXPECT_TRUE(pasos.depurados.isEmpty());

    elegir("IMPO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ev.estado.iPasoWizard, 2);
}

// A pending operation is cleansed and its results shown; every later press transfers it again.
TEST_F(Asistente, PendienteSeDepuraYLuegoCadaPulsacionTransfiere)
{
    elegir("IMPO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(pasos.depurados, QStringList{QStringLiteral("IMPO-1")});
    EXPECT_TRUE(asistente.internoPendiente());
    EXPECT_EQ(ev.estado.sInternoSeleccionado, QStringLiteral("IMPO-1"));
    EXPECT_FALSE(ventana.paso1);
    EXPECT_TRUE(ventana.paso3);
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 3"));
    EXPECT_EQ(ventana.pasoDesc, QStringLiteral("Depuración de Datos procesados"));
    EXPECT_EQ(ventana.siguiente, QStringLiteral("Transferir"));
    EXPECT_TRUE(ventana.siguienteHabilitado);   // no PermitirTransferirDI row: allowed
    EXPECT_EQ(ventana.estadisticas, 1);
    EXPECT_EQ(ventana.grillas, 1);
    EXPECT_TRUE(ventana.informacion.isEmpty());
    // iDepurarDistintosNormal was not switched on here, so even article 1, whose regime is 'Normal
    // - Integral', is not accepted.
    EXPECT_EQ(ev.valor(QStringLiteral("SELECT count(*) FROM ART WHERE PRCCRC = 'OK'")), QStringLiteral("0"));
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.isEmpty());

    asistente.MAIN_CambiarPaso();
    asistente.MAIN_CambiarPaso();
    // The first press cleansed and the next two transferred, which is why depurados stays at one
    // entry while transferidos has two.
    EXPECT_EQ(pasos.transferidos, (QStringList{QStringLiteral("IMPO-1"), QStringLiteral("IMPO-1")}));
    EXPECT_EQ(pasos.depurados.size(), 1);
}

TEST_F(Asistente, NoPendienteVaAlPaso3SinDepurar)
{
    // The switch is on both in the table and in the state, so the article staying 'ERR' shows that
    // the acceptance belongs to the cleansing path and does not follow from the switch alone.
    tabla(QStringLiteral("DepurarDistintosNormal"), QStringLiteral("1"));
    ev.estado.iDepurarDistintosNormal = 1;
    elegir("HECHO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_TRUE(pasos.depurados.isEmpty());
    EXPECT_FALSE(asistente.internoPendiente());
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 3"));
    EXPECT_EQ(ev.valor(QStringLiteral("SELECT PRCCRC FROM ART WHERE INTNRO = 'HECHO-1'")), QStringLiteral("ERR"));
    // The state holds 2 while the window shows "Paso 3": the counter says what the next press does
    // and is not the number on screen.
    EXPECT_EQ(ev.estado.iPasoWizard, 2);
}

// These run on the embedded databases and through the SQLite ODBC driver.
using AsistenteMotores = PorMotor<Asistente>;
INSTANTIATE_TEST_SUITE_P(Motores, AsistenteMotores, ambosMotores(), NombreMotor());

// With DepurarDistintosNormal on, the regime 'Normal - Integral' is accepted after the cleansing.
TEST_P(AsistenteMotores, NormalIntegralAceptadoTrasLaDepuracion)
{
    ev.estado.iDepurarDistintosNormal = 1;
    elegir("IMPO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ev.valor(QStringLiteral("SELECT PRCCRC FROM ART WHERE INTNRO = 'IMPO-1' AND ARTORD = 1")), QStringLiteral("OK"));
    // Article 2 has the regime 'Temporal', so the same run must leave it alone.
    EXPECT_EQ(ev.valor(QStringLiteral("SELECT PRCCRC FROM ART WHERE INTNRO = 'IMPO-1' AND ARTORD = 2")), QStringLiteral("ERR"));
}

// A failed cleansing stops at step 2 with the button disabled, fills the grid, and offers no transfer.
TEST_F(Asistente, DepuracionFallidaSeDetieneEnElPaso2)
{
    pasos.resultadoDepuracion = false;
    elegir("IMPO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 2"));
    EXPECT_EQ(ventana.pasoDesc, QStringLiteral("Depurar Articulos"));
    EXPECT_FALSE(ventana.siguienteHabilitado);
    EXPECT_FALSE(ventana.paso1);
    EXPECT_EQ(ventana.grillas, 1);
    EXPECT_EQ(ventana.estadisticas, 0);
    // The counter does not advance when the cleansing answers false, unlike the successful press,
    // which leaves it at 2.
    EXPECT_EQ(ev.estado.iPasoWizard, 1);
}

// DI-1 and DI-2 both carry the mark -1, but only DI-1 is pending. The pending one gets the notice
// and stops at step 2 without filling the grid; the processed one goes on to step 3.
TEST_F(Asistente, DiQueCancelaDjai)
{
    elegir("DI-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ev.entorno.dialogos.textos(),
              QStringList{QStringLiteral("Operación DI que CANCELA DJAI: No necesita depurar los artículos ni transferir al Tessora")});
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 2"));
    EXPECT_EQ(ventana.grillas, 0);
    EXPECT_FALSE(ventana.siguienteHabilitado);

    VentanaGrabada otra;
    otra.internos = ventana.internos;
    otra.seleccion = int(otra.internos.indexOf(QStringLiteral("DI-2")));
    EstadoVandrel &estado = ev.estado;
    // The second wizard works on the same state, so the counter is put back for its press to start
    // from the selection.
    estado.iPasoWizard = 1;
    AsistenteVandrel segundo(estado, otra, pasos);
    segundo.MAIN_CambiarPaso();
    EXPECT_EQ(otra.pasoNro, QStringLiteral("Paso 3"));
}

// With the setting at 0 the button is disabled for the 'IP' operation and stays enabled for the
// 'EP' one, though both windows show "Transferir" and the state holds 0 in both rounds.
TEST_F(Asistente, PermitirTransferirDI)
{
    tabla(QStringLiteral("PermitirTransferirDI"), QStringLiteral("0"));
    for (const auto &[interno, habilitado] : {std::pair{"IMPO-1", false}, std::pair{"EXPO-1", true}}) {
        VentanaGrabada v;
        v.internos = ventana.internos;
        v.seleccion = int(v.internos.indexOf(QString::fromLatin1(interno)));
        // The previous round leaves the counter at 2; without this the press for EXPO-1 would
        // transfer instead of starting from its selection.
        ev.estado.iPasoWizard = 1;
        AsistenteVandrel a(ev.estado, v, pasos);
        a.MAIN_CambiarPaso();
        EXPECT_EQ(v.siguienteHabilitado, habilitado) << interno;
        EXPECT_EQ(v.siguiente, QStringLiteral("Transferir"));
        EXPECT_EQ(ev.estado.iPermitirTransferirDI, 0);
    }
}

TEST_F(Asistente, AvisoZnqYRecordatorioSim)
{
    tabla(QStringLiteral("LANZAREXPOSENPROCESOQN21"), QStringLiteral("2"));
    ev.entorno.ejecutar(QStringLiteral("INTERNOS"),
                        QStringLiteral("INSERT INTO INTNFLags (INTNRO, FlagName, FlagValue) VALUES ('EXPO-1', 'InvoicedistributionChannel', '38')"));
    elegir("EXPO-1");
    asistente.MAIN_CambiarPaso();
    EXPECT_EQ(ev.entorno.dialogos.textos(), QStringList{QStringLiteral("AVISO:\r\n\r\nNo es necesario DEPURAR ningún artículo para ZNQ ECR1")});
    // The notice says that no article needs cleansing, yet the cleansing step is still called
    // once.
    EXPECT_EQ(pasos.depurados, QStringList{QStringLiteral("EXPO-1")});
    EXPECT_EQ(ventana.informacion, kAvisoSim);
}

// An error reaching the wizard is shown; what was done stays, and no transfer is offered.
TEST_F(Asistente, UnErrorSeInformaYNoOfreceTransferir)
{
    ventana.fallarEstadisticas = true;
    elegir("IMPO-1");
    asistente.MAIN_CambiarPaso();
    // The box shows the error's description, a blank line and its number.
    EXPECT_EQ(ev.entorno.dialogos.textos(), QStringList{QStringLiteral("Sin filas\r\n\r\n3021")});
    EXPECT_EQ(ventana.pasoNro, QStringLiteral("Paso 3"));
    EXPECT_FALSE(ventana.siguienteHabilitado);
    EXPECT_EQ(ev.estado.iPasoWizard, 1);

    // A settings value that is no number is such an error, before anything changes.
    tabla(QStringLiteral("LANZAREXPOSENPROCESOQN21"), QStringLiteral("x"));
    VentanaGrabada v;
    v.internos = ventana.internos;
    AsistenteVandrel a(ev.estado, v, pasos);
    a.MAIN_CambiarPaso();
    // Boxes pile up in the same script across the three presses of this test, so only the last one
    // belongs to this press.
    EXPECT_EQ(ev.entorno.dialogos.textos().last(), QStringLiteral("Type mismatch\r\n\r\n13"));
    // pasos is shared with the first wizard: the single entry is that earlier cleansing, and this
    // press added none.
    EXPECT_EQ(pasos.depurados.size(), 1);

    // A selection that cannot be read leaves the selection open.
    ev.estado.cnINTERNOS.reset();
    VentanaGrabada w;
    w.internos = ventana.internos;
    AsistenteVandrel b(ev.estado, w, pasos);
    b.MAIN_CambiarPaso();
    EXPECT_TRUE(w.paso1);
    EXPECT_TRUE(w.siguienteHabilitado);
    EXPECT_EQ(ev.estado.iPasoWizard, 1);
}

// The switch is read again each time a new operation is started: a missing row keeps the value in
// the state, and a row replaces it. The window for the new operation opens in both cases.
TEST_F(Asistente, NuevoInternoReleeDepurarDistintosNormal)
{
    ev.estado.iDepurarDistintosNormal = 1;
    asistente.FRAM1_NuevoInterno();
    EXPECT_EQ(ev.estado.iDepurarDistintosNormal, 1);   // no row: kept
    tabla(QStringLiteral("DepurarDistintosNormal"), QStringLiteral("0"));
    asistente.FRAM1_NuevoInterno();
    EXPECT_EQ(ev.estado.iDepurarDistintosNormal, 0);
    EXPECT_EQ(ventana.nuevos, 2);
}

} // namespace
