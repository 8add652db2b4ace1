/*
 * Starts the complete main window on a demo office and checks its search arguments, function keys,
 * viewers, context menu, service panel, shutdown and size. The fixture creates the office and
 * chooses the engine before it builds the window, and a test calls Form_Load before it works with
 * the controls. What the window does is read back from its widgets, from the recorded list call,
 * from the scripted dialogs and from the recorded desktop. The services are read on another
 * thread, so a test that fires their timer waits for consultandoServicios() to turn false before
 * it looks at the labels.
 */
#include "outbound/window/frm_main.h"

#include "common/escritorio.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/estado_servicios.h"
#include "outbound/core/mod_main.h"
#include "outbound/window/frm_asignacion_manual.h"
#include "outbound/window/frm_config.h"
#include "outbound/window/frm_debug.h"
#include "outbound/window/frm_exportar_lista.h"
#include "outbound/window/frm_view.h"
#include "outbound/window/menu_emergente_qt.h"
#include "tests/outbound/core/procedimiento_grabado.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The main window started against the demo office.
class VentanaPrincipal : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        reiniciarEstado();
        // Writes the demo office into the test's folder and directs the connections to it through
        // the chosen engine. It has to come before the window, which works on whatever is
        // configured.
        configurarMotor(OficinaDemo::crear(entorno.carpeta()), motor());
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
    }
    void TearDown() override
    {
        // The window goes first, so that its destructor still finds the global state it was using.
        ventana.reset();
        reiniciarEstado();
    }

    template<typename T>
    T *control(const char *nombre)
    {
        T *c = ventana->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QTableWidget *grilla() { return control<QTableWidget>("MsFgListaInternos"); }
    // Makes the first row whose type column (3) holds `tipo` current; gives its number (from 0).
    int filaDeTipo(const QString &tipo)
    {
        for (int r = 0; r < grilla()->rowCount(); ++r)
            if (grilla()->item(r, 3)->text() == tipo) {
                grilla()->setCurrentCell(r, 0);
                return r;
            }
        // Marks the test as failed without stopping it, and names the type that the demo list
        // lacks.
        ADD_FAILURE() << "no row of type " << tipo.toStdString();
        return -1;
    }
    // Presses a key in the grid while a modal window opens: the window's name and caption, then it closes.
    QString conVentanaModal(Qt::Key tecla, QString *titulo = nullptr)
    {
        // Cleared on each call. Otherwise a key that opens nothing would report the window of the
        // previous key.
        modalNombre.clear();
        modalTitulo.clear();
        // A modal window runs its own event loop inside the key press, so keyClick() does not
        // return while it is open. The check is therefore queued beforehand: the zero timer fires
        // inside that inner loop, reads the window and closes it, which lets the key press finish.
        QTimer::singleShot(0, ventana.get(), [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                modalNombre = w->objectName();
                modalTitulo = w->windowTitle();
                // The two codes are copied here, while the window certainly exists; it may be gone
                // by the time keyClick() returns.
                if (auto *a = qobject_cast<Frm_AsignacionManual *>(w))
                    asignacion = {a->OperacionDI_(), a->OperacionIMPOSIM_()};
                w->close();
            }
        });
        QTest::keyClick(grilla(), tecla);
        // A key that opened nothing leaves the check pending: it runs now, and finds no window.
        QCoreApplication::processEvents();
        if (titulo)
            *titulo = modalTitulo;
        return modalNombre;
    }
    // Runs statements on a database of the demo office, beside the window's own connections.
    void ejecutar(const char *entidad, const QString &sql)
    {
        DataGateway gateway(DataGateway::rutaConfiguracionPredeterminada());
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        auto cn = gateway.getDataConnectionByEntity(QString::fromLatin1(entidad));
        // Cuts the text at every semicolon, so a statement must not have one inside a literal.
        // Empty pieces are dropped, which allows a semicolon at the end.
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            cn->setSql(s);
            cn->ejecutar();
        }
    }
    QString modalNombre;
    QString modalTitulo;

    EntornoPrueba entorno;
    // Collects what the window asks of the desktop, such as the exit codes in `terminaciones`, so
    // that closing the window does not end the test program.
    EscritorioGrabado escritorioGrabado;
    // Takes a reference to the object above, which is why it is declared after it.
    EscritorioInstalado instalado{escritorioGrabado};
    std::unique_ptr<Frm_Main> ventana;
    // The platform operation, then the declaration, from the last assignment window seen.
    // conVentanaModal() does not clear it, so a key that opens nothing leaves the old pair in
    // place.
    QStringList asignacion;
};

// ---- The fourteen arguments of the list for the states of the controls.

struct CasoFiltros
{
    // One state of the controls and the arguments it must produce. The name becomes part of the
    // test's name.
    const char *nombre;
    QStringList marcar;        // check boxes ticked and options chosen
    QStringList desmarcar;     // check boxes unticked
    const char *gris;          // a check box greyed
    // Typed as it stands, blanks included; the expected argument is the trimmed text.
    const char *valor;         // Txt_Valor
    bool cuitsFiltro;
    // The first two values are the order of the list and the next seven the check boxes. Then come
    // whether the CUIT filter has rows, the number of the search option (0 for none, then 1
    // Despacho, 2 Interno, 3 Factura, 4 BL) and the text to look for.
    QVariantList esperado;     // arguments 3 to 14
};

// The fixture itself takes no parameter, so GetParam() comes from the second base.
class ArgumentosDeLaLista : public VentanaPrincipal, public ::testing::WithParamInterface<CasoFiltros>
{
};

TEST_P(ArgumentosDeLaLista, LosControlesLleganComoArgumentos)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    const CasoFiltros &c = GetParam();
    // The row is added after Form_Load, so the window has to look at the filter table when it
    // searches and not just when it starts.
    if (c.cuitsFiltro)
        ejecutar("INTERNOS", QStringLiteral("INSERT INTO B2V_CuitsFiltro (CUIT) VALUES ('30712345678')"));
    // Created after Form_Load, so that a list read at start is not counted among its calls.
    ProcedimientoGrabado grabado;
    // QAbstractButton covers check boxes and options alike. Choosing an option releases the others
    // of its group, so the unticking below needs to name check boxes only.
    for (const QString &n : c.marcar)
        ventana->findChild<QAbstractButton *>(n)->setChecked(true);
    for (const QString &n : c.desmarcar)
        ventana->findChild<QAbstractButton *>(n)->setChecked(false);
    if (c.gris) {
        auto *casilla = control<QCheckBox>(c.gris);
        casilla->setTristate(true);
        // Qt's isChecked() is true for a partially checked box. The 0 expected in the grey case
        // therefore depends on the window telling this state apart from a full tick.
        casilla->setCheckState(Qt::PartiallyChecked);
    }
    control<QLineEdit>("Txt_Valor")->setText(QString::fromUtf8(c.valor));
    control<QDateEdit>("DTPDesde")->setDate(QDate(2026, 2, 1));
    control<QDateEdit>("DtpHasta")->setDate(QDate(2026, 2, 28));
    // Changing the boxes, the text and the dates must not start a search; that is left to the
    // button.
    ASSERT_EQ(grabado.llamadas, 0);
    QTest::mouseClick(control<QPushButton>("Cmd_Buscar"), Qt::LeftButton);
    ASSERT_EQ(grabado.llamadas, 1);
    // The two dates travel as ISO text and come first, followed by the twelve values of the case.
    EXPECT_EQ(grabado.argumentos, QVariantList({QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28")}) + c.esperado);
}

const QString kVacio;

// Some rows differ from the defaults in less than their names suggest. InternoVdlComoFecha expects
// exactly the default arguments, and ValorSinOpcion passes its text although the option number
// stays 0. In Despacho, "  IC04012345 " with the first option gives 1 and "IC04012345".
// CasillaGrisNoCuenta differs from the defaults in the ninth value alone, which goes from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ArgumentosDeLaLista,
    ::testing::Values(
        CasoFiltros{"Predeterminados", {}, {}, nullptr, "", false, {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, kVacio}},
        CasoFiltros{"InternoAscendente", {"Opt_xInterno", "Opt_OrdenAsc"}, {}, nullptr, "", false,
                    {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, kVacio}},
        CasoFiltros{"InternoVdlComoFecha", {"Opt_xInternoVdl"}, {}, nullptr, "", false, {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, kVacio}},
        CasoFiltros{"TodasLasCasillas",
                    {"Chk_MostrarOTROS", "Chk_MostrarIMPO", "Chk_MostrarEXPO", "Chk_OcultarProcesados", "Chk_OcultarEnviados"},
                    {},
                    nullptr,
                    "",
                    false,
                    {0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, kVacio}},
        CasoFiltros{"NingunaCasilla", {}, {"Chk_MostrarOperacionesVDL", "Chk_OcultarEstadoOK"}, nullptr, "", false,
                    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, kVacio}},
        CasoFiltros{"CasillaGrisNoCuenta", {}, {}, "Chk_OcultarEstadoOK", "", false, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, kVacio}},
        CasoFiltros{"Despacho", {"Opt_Despacho"}, {}, nullptr, "  IC04012345 ", false,
                    {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, QStringLiteral("IC04012345")}},
        CasoFiltros{"Interno", {"Opt_Interno"}, {}, nullptr, "40012", false,
                    {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 2, QStringLiteral("40012")}},
        CasoFiltros{"Factura", {"Opt_Factura"}, {}, nullptr, "A-0003", false,
                    {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 3, QStringLiteral("A-0003")}},
        CasoFiltros{"BL", {"Opt_BL"}, {}, nullptr, "HAWB-40012", false,
                    {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 4, QStringLiteral("HAWB-40012")}},
        CasoFiltros{"ValorSinOpcion", {}, {}, nullptr, "x", false, {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, QStringLiteral("x")}},
        CasoFiltros{"ConFiltroDeCuits", {}, {}, nullptr, "", true, {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, kVacio}}),
    PorNombre());

// ---- The window keys.

TEST_F(VentanaPrincipal, F8SoloEnUnaFilaDeImportacion)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    ventana->show();
    // The keys and the modal windows need a main window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    // Drops what the start may have reported, so that the counts below begin at zero.
    entorno.dialogos.mensajes.clear();

    // An export row: refused with its message.
    filaDeTipo(QStringLiteral("E"));
    // The refusal goes through the scripted dialogs, which open no widget, so no modal window is
    // found.
    EXPECT_TRUE(conVentanaModal(Qt::Key_F8).isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes[0].texto, QStringLiteral("Solo aplicable a IMPO"));
    EXPECT_EQ(entorno.dialogos.mensajes[0].titulo, QStringLiteral("Asignacion Manual"));
    EXPECT_EQ(entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);

    // An import row: the assignment window, for the row's platform operation and declaration.
    const int r = filaDeTipo(QStringLiteral("I"));
    QString titulo;
    EXPECT_EQ(conVentanaModal(Qt::Key_F8, &titulo), QStringLiteral("Frm_AsignacionManual"));
    EXPECT_EQ(titulo, QStringLiteral("Asignacion Manual"));
    // Column 6 of the row holds the platform operation and column 0 the declaration, in the order
    // in which conVentanaModal() stores them.
    EXPECT_EQ(asignacion, (QStringList{grilla()->item(r, 6)->text(), grilla()->item(r, 0)->text()}));
    // Still the one message of the export row: opening the window adds none.
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1);

    // No row current: refused as well.
    grilla()->setCurrentCell(-1, -1);
    conVentanaModal(Qt::Key_F8);
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 2);
}

TEST_F(VentanaPrincipal, F9F10AbrenSusVentanasYF11NoHaceNada)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    entorno.dialogos.mensajes.clear();
    EXPECT_EQ(conVentanaModal(Qt::Key_F9), QStringLiteral("Frm_Config"));
    EXPECT_EQ(conVentanaModal(Qt::Key_F10), QStringLiteral("Frm_ExportarLista"));
    // F11 saves inside the settings window, but the main window has no action for it.
    EXPECT_TRUE(conVentanaModal(Qt::Key_F11).isEmpty());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    // Ctrl+Alt+D shows the debug window.
    QTest::keyClick(grilla(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    // This window is not modal, so it is reached through debug() and not through the modal check
    // used above.
    EXPECT_TRUE(ventana->debug().isVisible());
}

// ---- "Revisar Interno": a viewer of the current row's operation.

// These run on the embedded databases and through the SQLite ODBC driver.
using VentanaPrincipalMotores = PorMotor<VentanaPrincipal>;
INSTANTIATE_TEST_SUITE_P(Motores, VentanaPrincipalMotores, ambosMotores(), NombreMotor());

TEST_P(VentanaPrincipalMotores, RevisarInternoAbreUnVisorPorPulsacion)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    // The row is looked up by its reference in column 5, because its position depends on the order
    // of the list.
    int fila = -1;
    for (int r = 0; r < grilla()->rowCount(); ++r)
        if (grilla()->item(r, 5)->text() == QLatin1String("XYZAR40012"))
            fila = r;
    ASSERT_GE(fila, 0);
    grilla()->setCurrentCell(fila, 0);
    auto *boton = control<QPushButton>("Cmd_Check");
    // Two clicks on the same row must give two viewers: an open one is not reused. Both are
    // children of the main window, which is how they are found below.
    boton->click();
    boton->click();
    const QList<Frm_View *> visores = ventana->findChildren<Frm_View *>();
    ASSERT_EQ(visores.size(), 2);
    Frm_View *v = visores.first();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Form1"));
    auto *crgs = v->findChild<QTableWidget *>(QStringLiteral("MSFG_CRGS"));
    auto *grp = v->findChild<QTableWidget *>(QStringLiteral("MSFG_GRP_TESSORA"));
    auto *maria = v->findChild<QTableWidget *>(QStringLiteral("MSFG_MARIA"));
    // Stops here if a grid is missing, since all three are used without further checks.
    ASSERT_TRUE(crgs && grp && maria);
    ASSERT_EQ(crgs->rowCount(), 2);
    EXPECT_EQ(crgs->item(0, 0)->text(), QStringLiteral("0001"));
    EXPECT_EQ(crgs->item(0, 2)->text(), QStringLiteral("NB-14"));
    EXPECT_EQ(crgs->item(1, 8)->text(), QStringLiteral("Cargador 65 W"));
    EXPECT_EQ(grp->rowCount(), 2);
    EXPECT_EQ(grp->horizontalHeaderItem(5)->text(), QStringLiteral("FOB DOL"));
    ASSERT_EQ(maria->rowCount(), 2);
    EXPECT_EQ(maria->item(1, 0)->text(), QStringLiteral("0002"));
    EXPECT_EQ(maria->item(1, 5)->text(), QStringLiteral("5750"));
    // This cell is expected to hold a single blank, not an empty text.
    EXPECT_EQ(maria->item(1, 8)->text(), QStringLiteral(" "));
    // The divisions are between integers, so the lower limits are 53, 46 and 400 pixels. A column
    // may be wider.
    EXPECT_GE(maria->columnWidth(0), 800 / 15);
    EXPECT_GE(crgs->columnWidth(0), 700 / 15);
    EXPECT_GE(crgs->columnWidth(7), 6000 / 15);
    for (Frm_View *w : visores)
        w->close();
    // Closing a viewer leaves its deletion as a pending event that normally waits for the event
    // loop. Sending those events now removes the viewers, and the search below can then expect
    // none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana->findChildren<Frm_View *>().isEmpty());

    // Without a current row nothing opens.
    grilla()->setCurrentCell(-1, -1);
    boton->click();
    EXPECT_TRUE(ventana->findChildren<Frm_View *>().isEmpty());
}

// ---- The right button's menu, as the window builds it.

TEST(MenuDeLaLista, AccionesConSusNumerosMarcasYGrises)
{
    // Needs neither the office nor the main window: the entries are read from the menu's text and
    // put into a bare QMenu.
    QMenu menu;
    LlenarMenuEmergente(menu, LeerMenu(kMenuGrillaLista));
    const QList<QAction *> acciones = menu.actions();
    ASSERT_EQ(acciones.size(), 6);
    EXPECT_EQ(acciones[0]->text(), QStringLiteral("Leer"));
    EXPECT_TRUE(acciones[0]->isChecked());
    EXPECT_EQ(acciones[0]->data().toInt(), 1);
    EXPECT_TRUE(acciones[1]->isSeparator());
    ASSERT_NE(acciones[2]->menu(), nullptr);
    EXPECT_FALSE(acciones[2]->menu()->isEnabled());   // "#Editar" cannot be opened
    // The fourth entry has number 4 and the first number 1, so the separator and the submenu
    // between them take numbers as well.
    EXPECT_EQ(acciones[3]->data().toInt(), 4);
    QMenu *color = acciones[4]->menu();
    ASSERT_NE(color, nullptr);
    ASSERT_EQ(color->actions().size(), 3);
    EXPECT_EQ(color->actions()[1]->data().toInt(), 202);
    // The same mark disables the action itself for a plain entry, and the submenu's QMenu for an
    // entry that has one.
    EXPECT_FALSE(color->actions()[2]->isEnabled());   // "#Azul"
    // Makes the round trip of a choice: the number kept in the action, 202, goes back to
    // ResultadoMenu and gives the text "ColorRojo".
    EXPECT_EQ(ResultadoMenu(LeerMenu(kMenuGrillaLista), color->actions()[1]->data().toInt(), 0), QStringLiteral("ColorRojo"));
}

// ---- The service panel.

TEST_F(VentanaPrincipal, PanelDeServiciosDelPerfilKD)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    // Set after Form_Load, so that it prevails over whatever the start put into the record.
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    const QDateTime ahora(QDate(2026, 3, 10), QTime(10, 5));
    // Fixes the time at 10:05, so that the ages shown do not depend on when the test runs.
    ventana->relojServicios = [ahora] { return ahora; };
    // Against 10:05 on 10 March, the OFTP mark of 10:04 is one minute old and counts as online.
    // The mail mark of 08:00 the day before is 26 hours old and is shown in days. The return mark
    // of 09:40, written below, gives 25 minutes.
    ejecutar("REGOPERACIONES",
                     QStringLiteral("DELETE FROM MonitorOFTP_Control; INSERT INTO MonitorOFTP_Control (Fecha) VALUES ('2026-03-10 10:04:00');"
                                    "DELETE FROM MonitorOFTP_ControlMails; INSERT INTO MonitorOFTP_ControlMails (Fecha) VALUES ('2026-03-09 08:00:00')"));
    ejecutar("HISTORIAL", QStringLiteral("DELETE FROM ProcesoDevol_Control; INSERT INTO ProcesoDevol_Control (Fecha) VALUES ('2026-03-10 09:40:00')"));
    // Fires the timer by hand instead of waiting for its interval. The signal is invoked by name
    // because Qt does not let outside code emit it.
    QMetaObject::invokeMethod(control<QTimer>("Tmr_EstadoServicios"), "timeout", Qt::DirectConnection);
    // The tick only starts the reads. The labels are settled once this flag is false, and the wait
    // keeps handling events meanwhile.
    QTRY_VERIFY(!ventana->consultandoServicios());
    EXPECT_EQ(control<QLabel>("Lbl_StatusOFTP")->text(), QStringLiteral("En linea"));
    EXPECT_EQ(control<QLabel>("Lbl_StatusMailing")->text(), QStringLiteral("Sin resp. > 1 dias."));
    EXPECT_EQ(control<QLabel>("Lbl_StatusRET")->text(), QStringLiteral("Sin resp. 25 min."));
    EXPECT_EQ(control<QTimer>("Tmr_EstadoServicios")->interval(), 60000);
}

TEST_F(VentanaPrincipal, PanelDeServiciosDelPerfilRQYErrores)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    // The return service has never written its heartbeat.
    ejecutar("HISTORIAL", QStringLiteral("DELETE FROM ProcesoDevol_Control"));
    entorno.dialogos.mensajes.clear();
    // Three ticks in a row, because a failure that repeats must not bring up a message on any of
    // them. It shows in the panel alone.
    for (int tick = 0; tick < 3; ++tick) {
        QMetaObject::invokeMethod(control<QTimer>("Tmr_EstadoServicios"), "timeout", Qt::DirectConnection);
        QTRY_VERIFY(!ventana->consultandoServicios());
    }
    auto *oftp = control<QLabel>("Lbl_StatusOFTP");
    EXPECT_EQ(oftp->text(), QStringLiteral("N/D"));
    EXPECT_EQ(oftp->toolTip(), QStringLiteral("Servicio de OFTP no disponible en este perfil"));
    EXPECT_EQ(control<QLabel>("Lbl_StatusMailing")->text(), QStringLiteral("N/D"));
    EXPECT_EQ(control<QLabel>("Lbl_StatusMailing")->toolTip(), QStringLiteral("Servicio de Mailing no disponible en este perfil"));
    // The return service is read for every profile: its table is empty.
    EXPECT_EQ(control<QLabel>("Lbl_StatusRET")->text(), QStringLiteral("ERROR"));
    EXPECT_TRUE(control<QLabel>("Lbl_StatusRET")->toolTip().isEmpty());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// The demo office as it comes writes the three heartbeats: with client profile KD the panel shows each
// state once, and none of them is a failure with its reason in the tooltip.
TEST_P(VentanaPrincipalMotores, PanelDeServiciosDeLaOficinaDemoMuestraCadaEstado)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    entorno.dialogos.mensajes.clear();
    // No clock is set in this test, so the ages are measured against the real time.
    QMetaObject::invokeMethod(control<QTimer>("Tmr_EstadoServicios"), "timeout", Qt::DirectConnection);
    QTRY_VERIFY(!ventana->consultandoServicios());
    EXPECT_EQ(control<QLabel>("Lbl_StatusRET")->text(), QStringLiteral("En linea"));
    EXPECT_EQ(control<QLabel>("Lbl_StatusOFTP")->text(), QStringLiteral("Normal"));
    // Twenty hours before the office was made; an hour boundary passed since then counts one more.
    const QString mailing = control<QLabel>("Lbl_StatusMailing")->text();
    EXPECT_TRUE(mailing == QLatin1String("Sin resp. 20 hs.") || mailing == QLatin1String("Sin resp. 21 hs."))
        << mailing.toStdString();
    for (const char *etiqueta : {"Lbl_StatusRET", "Lbl_StatusOFTP", "Lbl_StatusMailing"})
        EXPECT_TRUE(control<QLabel>(etiqueta)->toolTip().isEmpty()) << etiqueta;
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// Closing the window while a read of the services waits on a locked registration database ends at
// once: the read gives way within its own short wait, no other read starts, and the reads' thread is
// gone with the window (a thread still running there would abort the program).
TEST_F(VentanaPrincipal, CerrarMientrasLosServiciosEsperanUnaBaseBloqueada)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    QString archivo;
    // Takes the file name of the registration database from the program's own list, so the lock
    // falls on the file that the window reads.
    for (const auto &b : BasesDeDatos::bases())
        if (b.entidad == QLatin1String("REGOPERACIONES"))
            archivo = entorno.ruta(QStringLiteral("Corvane/Bases/") + b.archivo);
    const QString nombre = QStringLiteral("bloqueo_registro");
    {
        // A separate connection holds the lock. The braces around this part destroy the connection
        // object and its query before the name is removed; Qt warns about a connection still in
        // use otherwise.
        QSqlDatabase bloqueo = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bloqueo.setDatabaseName(archivo);
        ASSERT_TRUE(bloqueo.open());
        QSqlQuery q(bloqueo);
        // An exclusive transaction, left open on purpose, keeps the read of the heartbeat waiting.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();

        QMetaObject::invokeMethod(control<QTimer>("Tmr_EstadoServicios"), "timeout", Qt::DirectConnection);
        // The tick has returned while the read is still under way, so the interface does not wait
        // for the database.
        ASSERT_TRUE(ventana->consultandoServicios());
        QTest::qWait(100);   // the read of the OFTP heartbeat is waiting on the lock now
        QElapsedTimer cierre;
        cierre.start();
        ventana->close();
        ventana.reset();
        // Covers both the closing and the destructor, with the lock still held. A read that sat
        // out a long wait would go over the two seconds.
        EXPECT_LT(cierre.elapsed(), 2000);
        // Closing asks for the end of the program exactly once, with code 0.
        EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
        // Released after the measurement, since an earlier rollback would have let the read finish
        // by itself.
        q.exec(QStringLiteral("ROLLBACK"));
        bloqueo.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// ---- The window on a 1366 by 768 screen.

TEST_F(VentanaPrincipal, CabeEnUnaPantallaDe1366SinTextosCortados)
{
    ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("PREDETERMINADO");
    // Fills the texts that depend on the settings, among them a long client name, so that the
    // widths are measured with real content.
    ventana->setConfiguracion(QStringLiteral("XYZ_AR"), QStringLiteral("XYZ_AR"), QStringLiteral("PREDETERMINADO"));
    // The client area left by the title bar and the task bar.
    const QSize pantalla(1366, 700);

    // A layout does not let its window shrink below this size, so a larger value would make the
    // resize below fall short.
    EXPECT_LE(ventana->minimumSizeHint().width(), pantalla.width());
    EXPECT_LE(ventana->minimumSizeHint().height(), pantalla.height());
    ventana->resize(pantalla);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    // Measured again once shown, because the layout may have made the window wider than was asked.
    EXPECT_LE(ventana->width(), 1366);
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        // Hidden widgets are left out, since their size says nothing about the screen. The two
        // labels named here are exempt from the rule.
        if (!w->isVisible() || w->objectName() == QLatin1String("Label1") || w->objectName() == QLatin1String("Lbl_Status"))
            continue;
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
            // The size hint is the width that the whole text needs, so a narrower widget would cut
            // it.
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }
}

} // namespace
