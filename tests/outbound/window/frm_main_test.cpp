#include "outbound/window/frm_main.h"

#include "common/escritorio.h"
#include "common/ui/etiqueta_recortada.h"
#include "components/data_gateway.h"
#include "components/formato.h"
#include "db/oficina_demo.h"
#include "outbound/core/inicio.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/window/frm_debug.h"
#include "tests/outbound/core/procedimiento_grabado.h"
#include "tests/support/entorno_prueba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The main window started against the demo office.
class FrmMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reiniciarEstado();
        OficinaDemo::crear(entorno.carpeta());
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
    }
    void TearDown() override
    {
        ventana.reset();
        reiniciarEstado();
    }

    ResultadoArranque cargar()
    {
        return ventana->Form_Load();
    }

    template<typename T>
    T *control(const char *nombre)
    {
        T *c = ventana->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QString texto(const char *etiqueta) { return control<QLabel>(etiqueta)->text(); }

    EntornoPrueba entorno;
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};
    std::unique_ptr<Frm_Main> ventana;
};

TEST_F(FrmMainTest, ContraLaOficinaDeDemostracionMuestraLasDeclaracionesColoreadas)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("[TESSORA3] Proceso Vandrel B2V - v1.2.003"));
    EXPECT_EQ(texto("Lbl_Version"), QStringLiteral("v.1.2.3"));
    EXPECT_EQ(texto("Lbl_PerfilValue"), QStringLiteral("PREDETERMINADO"));
    EXPECT_EQ(texto("Lbl_PrefijoVDLValue"), QStringLiteral("XYZ_AR"));
    EXPECT_EQ(texto("Lbl_PrefijoVDLEXPOValue"), QStringLiteral("XYZ_AR"));
    EXPECT_TRUE(ventana->procesoHabilitado());
    EXPECT_TRUE(control<QTimer>("Tmr_EstadoServicios")->isActive());
    EXPECT_EQ(control<QDateEdit>("DTPDesde")->date(), QDate::currentDate().addDays(-7));
    EXPECT_EQ(control<QDateEdit>("DtpHasta")->date(), QDate::currentDate());

    // The week's declarations that came from the platform, newest first; the "OK" one, the one
    // without an operation and the older one stay out.
    auto *grilla = control<QTableWidget>("MsFgListaInternos");
    QStringList despachos;
    for (int r = 0; r < grilla->rowCount(); ++r)
        despachos.append(grilla->item(r, 0)->text());
    EXPECT_EQ(despachos, (QStringList{QStringLiteral("26001EC01003460D"), QStringLiteral("26001IC04012345A"),
                                      QStringLiteral("26001IC04012346B"), QStringLiteral("26001DJAI000795J"),
                                      QStringLiteral("26001EC01003456C"), QStringLiteral("26001IDA4001122G"),
                                      QStringLiteral("26001IC04012351F"), QStringLiteral("26001DJAI000789E")}));
    EXPECT_EQ(texto("Lbl_Status"), QStringLiteral("Listando 8 operaciones encontradas."));
    EXPECT_EQ(grilla->horizontalHeaderItem(6)->text(), QStringLiteral("Int. Vandrel"));
    // The demo's operations are named as the broker reference the documents use, without the
    // prefix "XYZ_AR_": the column shows them whole.
    EXPECT_EQ(grilla->item(1, 6)->text(), QStringLiteral("XYZAR40012"));
    EXPECT_EQ(grilla->item(1, 5)->text(), QStringLiteral("XYZAR40012"));

    const struct
    {
        int fila;
        QColor color;
    } colores[] = {
        {1, QColor(255, 255, 255)},   // no status yet
        {2, QColor(255, 255, 0)},     // PRC/Ok
        {4, QColor(128, 255, 128)},   // ENV/Ok
        {5, QColor(255, 128, 0)},     // ENV/Err
        {6, QColor(255, 0, 0)},       // PRC/Err
    };
    for (const auto &c : colores)
        for (int col = 0; col < grilla->columnCount(); ++col)
            EXPECT_EQ(grilla->item(c.fila, col)->background().color(), c.color) << c.fila << "," << col;

    // The list procedures read the same grid: header row 0, then the declarations.
    EXPECT_EQ(ventana->grilla().texto(0, 0), QStringLiteral("NroDeclaracion"));
    EXPECT_EQ(GetProcesoFilaGrilla(ventana->grilla(), 6), QStringLiteral("XYZAR40016"));
}

TEST_F(FrmMainTest, LosControlesLleganAlProcedimientoComoLosLeeLaLista)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    ProcedimientoGrabado grabado;
    control<QRadioButton>("Opt_xInternoVdl")->setChecked(true);
    control<QRadioButton>("Opt_OrdenAsc")->setChecked(true);
    control<QCheckBox>("Chk_MostrarIMPO")->setChecked(true);
    auto *gris = control<QCheckBox>("Chk_MostrarOperacionesVDL");
    gris->setTristate(true);
    gris->setCheckState(Qt::PartiallyChecked);
    control<QCheckBox>("Chk_OcultarEnviados")->setChecked(true);
    control<QRadioButton>("Opt_BL")->setChecked(true);
    control<QLineEdit>("Txt_Valor")->setText(QStringLiteral("  HAWB-40012 "));
    control<QDateEdit>("DTPDesde")->setDate(QDate(2026, 1, 2));
    control<QDateEdit>("DtpHasta")->setDate(QDate(2026, 1, 9));
    EXPECT_EQ(grabado.llamadas, 0);   // changing the filters does not reload the list

    QTest::mouseClick(control<QPushButton>("Cmd_Buscar"), Qt::LeftButton);
    EXPECT_EQ(grabado.llamadas, 1);
    EXPECT_EQ(grabado.argumentos, (QVariantList{QStringLiteral("2026-01-02"), QStringLiteral("2026-01-09"), 0, 0, 0, 1, 0, 0,
                                                0, 1, 1, 0, 4, QStringLiteral("HAWB-40012")}));
    EXPECT_TRUE(control<QPushButton>("Cmd_Buscar")->isEnabled());

    // Enter in the search box reloads too.
    QTest::keyClick(control<QLineEdit>("Txt_Valor"), Qt::Key_Return);
    EXPECT_EQ(grabado.llamadas, 2);
}

// The sort options as the list procedure receives them: "Ordenar x Interno Vdl" sorts as the date does.
struct CasoOrden
{
    const char *opcion;
    int clave;   // the procedure's third argument
};

class OrdenDeLaLista : public FrmMainTest, public ::testing::WithParamInterface<CasoOrden>
{
};

TEST_P(OrdenDeLaLista, LlegaComoClaveDeOrden)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    ProcedimientoGrabado grabado;
    control<QRadioButton>(GetParam().opcion)->setChecked(true);
    ventana->Cmd_Buscar_Click();
    ASSERT_EQ(grabado.llamadas, 1);
    EXPECT_EQ(grabado.argumentos.value(2), QVariant(GetParam().clave));
}

INSTANTIATE_TEST_SUITE_P(Tabla, OrdenDeLaLista,
                         ::testing::Values(CasoOrden{"Opt_xFecha", 0}, CasoOrden{"Opt_xInterno", 1},
                                           CasoOrden{"Opt_xInternoVdl", 0}),
                         [](const auto &info) { return std::string(info.param.opcion); });

// Without its configuration file the program cannot open its databases: the window stays, says why,
// and nothing in it reaches a connection that does not exist; Esc still ends the program.
TEST_F(FrmMainTest, SinBasesDeDatosLaVentanaDiceElMotivoYNoBusca)
{
    ASSERT_TRUE(QFile::remove(DataGateway::rutaConfiguracionPredeterminada()));
    EXPECT_EQ(cargar(), ResultadoArranque::Interrumpido);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.contains(QStringLiteral("in procedure ConectarDB")))
        << entorno.dialogos.mensajes.first().texto.toStdString();
    EXPECT_TRUE(texto("Lbl_Status").startsWith(QStringLiteral("No se pudieron abrir las bases de datos")));
    EXPECT_FALSE(ventana->basesDisponibles());
    EXPECT_FALSE(ventana->procesoHabilitado());
    for (const char *n : {"Cmd_Buscar", "Cmd_Check"})
        EXPECT_FALSE(control<QPushButton>(n)->isEnabled()) << n;
    for (const char *n : {"Txt_Valor", "MsFgListaInternos", "DTPDesde", "Chk_MostrarIMPO", "Opt_xInterno", "Opt_Despacho"})
        EXPECT_FALSE(control<QWidget>(n)->isEnabled()) << n;

    // Every control still enabled, and the keys of the list, run without an unset connection (91).
    ventana->show();
    entorno.dialogos.mensajes.clear();
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>()) {
        if (b->isEnabled()) {
            EXPECT_NO_THROW(b->click()) << b->objectName().toStdString();
        }
    }
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_F12})
        QTest::keyClick(ventana.get(), k);
    ventana->Cmd_Buscar_Click();
    ventana->cargarLista();
    for (const auto &m : entorno.dialogos.mensajes)
        EXPECT_FALSE(m.texto.contains(QStringLiteral("91"))) << m.texto.toStdString();
    EXPECT_TRUE(texto("Lbl_Status").startsWith(QStringLiteral("No se pudieron abrir las bases de datos")));

    const qsizetype antes = escritorioGrabado.terminaciones.size();
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    ASSERT_EQ(escritorioGrabado.terminaciones.size(), antes + 1);
    EXPECT_EQ(escritorioGrabado.terminaciones.last(), 0);
}

TEST_F(FrmMainTest, LaBusquedaDirectaEncuentraFueraDeLosFiltros)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    control<QRadioButton>("Opt_Despacho")->setChecked(true);
    control<QLineEdit>("Txt_Valor")->setText(QStringLiteral("IC04012290"));
    ventana->Cmd_Buscar_Click();
    auto *grilla = control<QTableWidget>("MsFgListaInternos");
    ASSERT_EQ(grilla->rowCount(), 1);
    EXPECT_EQ(grilla->item(0, 0)->text(), QStringLiteral("26001IC04012290L"));
}

TEST_F(FrmMainTest, UnaCompuertaFallidaTerminaAntesDeLaLista)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE version SET valor = '411'"));
    EXPECT_EQ(ventana->Form_Load(), ResultadoArranque::Interrumpido);
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    EXPECT_EQ(control<QTableWidget>("MsFgListaInternos")->rowCount(), 0);
    EXPECT_FALSE(ventana->procesoHabilitado());
}

TEST_F(FrmMainTest, ControlesConSusTextosDeDiseno)
{
    EXPECT_EQ(control<QCheckBox>("Chk_OLDFILES")->text(), QStringLiteral("Generar Version Previa"));
    EXPECT_FALSE(control<QCheckBox>("Chk_OLDFILES")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Chk_MostrarOperacionesVDL")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Chk_OcultarEstadoOK")->isChecked());
    for (const char *n : {"Chk_MostrarIMPO", "Chk_MostrarEXPO", "Chk_MostrarOTROS", "Chk_OcultarProcesados", "Chk_OcultarEnviados"})
        EXPECT_FALSE(control<QCheckBox>(n)->isChecked()) << n;
    EXPECT_TRUE(control<QRadioButton>("Opt_xFecha")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Opt_OrdenDesc")->isChecked());
    for (const char *n : {"Opt_Despacho", "Opt_Interno", "Opt_Factura", "Opt_BL"})
        EXPECT_FALSE(control<QRadioButton>(n)->isChecked()) << n;
    EXPECT_EQ(control<QRadioButton>("Opt_BL")->property("tag").toString(), QStringLiteral("4"));
    EXPECT_EQ(texto("Label1").size(), 241);
    EXPECT_TRUE(texto("Label1").startsWith(QStringLiteral("[Esc] - Salir   [Enter] - Seleccionar Interno")));
    EXPECT_EQ(texto("Lbl_StatusOFTP"), QStringLiteral("Consultando ..."));
    EXPECT_EQ(control<QPushButton>("cmdUltimaVersion")->text(), QStringLiteral("Obtener última versión"));
    EXPECT_EQ(control<QPushButton>("Cmd_Check")->text(), QStringLiteral("Revisar Interno"));
    EXPECT_FALSE(control<QTimer>("Tmr_EstadoServicios")->isActive());
    EXPECT_FALSE(ventana->procesoHabilitado());
}

// What the document builders reach of the window: the status label and the previous-version box.
TEST_F(FrmMainTest, LosConstructoresEscribenElEstadoYLeenLaVersionPrevia)
{
    EstadoPrincipal(QStringLiteral("Generando item 0001 ..."));
    EXPECT_EQ(texto("Lbl_Status"), QStringLiteral("Generando item 0001 ..."));
    EXPECT_FALSE(mod().Chk_OLDFILES);
    control<QCheckBox>("Chk_OLDFILES")->setChecked(true);
    EXPECT_TRUE(mod().Chk_OLDFILES);
    control<QCheckBox>("Chk_OLDFILES")->setChecked(false);
    EXPECT_FALSE(mod().Chk_OLDFILES);
}

// The status line, at the width of a 1366-pixel screen, shows a tooltip only when its text is cut,
// and then the whole text; widened until the text fits, the tooltip goes. While the window is hidden
// a new status is only kept (nothing measures it for nobody): the tooltip is settled when it shows.
TEST_F(FrmMainTest, ElEstadoTieneAyudaSoloCuandoSuTextoSeCorta)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    auto *estado = control<EtiquetaRecortada>("Lbl_Status");
    const QString largo = QStringLiteral("Archivo generado: ") + QString(30, QLatin1Char('C')) + QStringLiteral("/Corvane/Vandrel/XML/")
                          + QString(300, QLatin1Char('x')) + QStringLiteral(".xml");
    const QString corto = QStringLiteral("Generando item 0001 ...");

    EstadoPrincipal(largo);
    EXPECT_EQ(estado->text(), largo);
    EXPECT_TRUE(estado->toolTip().isEmpty());
    ventana->resize(1366, 738);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    EXPECT_EQ(estado->toolTip(), largo);

    const struct
    {
        const char *nombre;
        QString texto;
        bool cortado;
    } casos[] = {
        {"corto", corto, false},
        {"largo", largo, true},
        {"vacio", QString(), false},
        {"largo otra vez", largo + QStringLiteral(" (2)"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EstadoPrincipal(c.texto);
        EXPECT_EQ(estado->text(), c.texto);
        EXPECT_EQ(estado->textoMostrado() != c.texto, c.cortado);
        EXPECT_EQ(estado->toolTip(), c.cortado ? c.texto : QString());
    }

    // Wide enough for the whole text, the tooltip goes; narrow again, it comes back.
    EstadoPrincipal(QStringLiteral("Listando 8 operaciones encontradas. ") + QString(150, QLatin1Char('m')));
    ventana->resize(1366, 738);
    QApplication::processEvents();
    const QString antes = estado->toolTip();
    ASSERT_FALSE(antes.isEmpty());
    const int necesario = estado->fontMetrics().horizontalAdvance(estado->text());
    ventana->resize(ventana->width() + necesario, 738);
    QApplication::processEvents();
    ASSERT_GT(estado->width(), necesario + 20);
    EXPECT_EQ(estado->textoMostrado(), estado->text());
    EXPECT_TRUE(estado->toolTip().isEmpty());
    ventana->resize(1366, 738);
    QApplication::processEvents();
    EXPECT_EQ(estado->toolTip(), antes);

    // Hidden, a new status is kept whole and measured once the window shows again.
    ventana->hide();
    EstadoPrincipal(corto);
    EXPECT_EQ(estado->text(), corto);
    EXPECT_EQ(estado->toolTip(), antes);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    EXPECT_TRUE(estado->toolTip().isEmpty());
}

// Counts the paints a widget gets.
class ContadorPintadas : public QObject
{
public:
    int pintadas = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pintadas;
        return false;
    }
};

// While a document is generated its builders write a status for every item and subitem. In the window
// shown, as the operator has it, the label is then measured and repainted at most once per interval,
// not for every status; once the interval is over the last status shows as soon as the window handles
// its events (the log lets it now and then), and when the generation ends (the grid enabled again) it
// shows at once, cut and with its tooltip as ever. Outside a generation every status shows at once.
TEST_F(FrmMainTest, DuranteUnaGeneracionElEstadoSeRepintaUnaVezPorIntervalo)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    ventana->resize(1366, 738);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    QApplication::processEvents();
    auto *estado = control<EtiquetaRecortada>("Lbl_Status");
    ContadorPintadas contador;
    estado->installEventFilter(&contador);
    const auto item = [](int i) {
        return QStringLiteral("Procesando Operacion 26001IC04012345A [Item: %1] [Subitem: 0000]").arg(i, 4, 10, QLatin1Char('0'));
    };

    mod().bProcesando = true;
    ventana->setGrillaHabilitada(false);
    // The first status after a quiet moment shows at once.
    QTest::qWait(2 * Frm_Main::kIntervaloEstadoMs);
    EstadoPrincipal(item(1));
    EXPECT_EQ(estado->text(), item(1));
    EXPECT_EQ(contador.pintadas, 1);
    constexpr int kEstados = 3000;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 2; i <= kEstados; ++i)
        EstadoPrincipal(item(i));
    const qint64 ms = reloj.elapsed();
    EXPECT_LE(contador.pintadas, ms / Frm_Main::kIntervaloEstadoMs + 2) << kEstados << " statuses in " << ms << " ms";

    QTest::qWait(3 * Frm_Main::kIntervaloEstadoMs);
    EXPECT_EQ(estado->text(), item(kEstados));
    EXPECT_EQ(estado->textoMostrado(), item(kEstados));
    EXPECT_TRUE(estado->toolTip().isEmpty());

    // The last status of the generation is too long for the label; nothing handles the window's events
    // before the generation ends.
    const QString largo = QStringLiteral("Archivo generado: ") + QString(400, QLatin1Char('x')) + QStringLiteral(".xml");
    EstadoPrincipal(item(1));
    EstadoPrincipal(largo);
    mod().bProcesando = false;
    ventana->setGrillaHabilitada(true);
    EXPECT_EQ(estado->text(), largo);
    EXPECT_NE(estado->textoMostrado(), largo);
    EXPECT_EQ(estado->toolTip(), largo);

    const int pintadas = contador.pintadas;
    for (const QString &t : {item(1), item(2), QStringLiteral("Listando 8 operaciones encontradas.")}) {
        EstadoPrincipal(t);
        EXPECT_EQ(estado->text(), t);
    }
    EXPECT_EQ(contador.pintadas, pintadas + 3);
    EXPECT_TRUE(estado->toolTip().isEmpty());
    estado->removeEventFilter(&contador);
}

TEST_F(FrmMainTest, ServiciosOcultosMuestranND)
{
    ASSERT_EQ(cargar(), ResultadoArranque::Completo);
    mod().ConfiguracionB2V.bCFG_OcultarEstadoServExt = true;
    auto *tmr = control<QTimer>("Tmr_EstadoServicios");
    EXPECT_EQ(tmr->interval(), 10000);
    QMetaObject::invokeMethod(tmr, "timeout", Qt::DirectConnection);
    EXPECT_EQ(texto("Lbl_StatusOFTP"), QStringLiteral("N/D"));
    EXPECT_EQ(texto("Lbl_StatusMailing"), QStringLiteral("N/D"));
    EXPECT_EQ(texto("Lbl_StatusRET"), QStringLiteral("N/D"));
    EXPECT_EQ(tmr->interval(), 60000);
}

// The debug window.
TEST_F(FrmMainTest, DebugOcultoGuardaSoloLaUltimaLineaYVisibleLasAcumula)
{
    Frm_DEBUG &debug = ventana->debug();
    auto *rtb = debug.findChild<QTextEdit *>(QStringLiteral("RTBDebug"));
    ASSERT_NE(rtb, nullptr);
    LogDebug(QStringLiteral("primera"));
    LogDebug(QStringLiteral("segunda"));
    EXPECT_FALSE(debug.texto().contains(QLatin1String("primera")));
    EXPECT_TRUE(debug.texto().contains(QLatin1String("segunda")));
    // Hidden, the window only remembers its last line; the text box gets it when shown.
    LogDebug(QStringLiteral("tercera"));

    ventana->show();
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(debug.isVisible());
    EXPECT_FALSE(debug.isMaximized());
    EXPECT_FALSE(rtb->toPlainText().contains(QLatin1String("segunda")));
    EXPECT_TRUE(rtb->toPlainText().contains(QLatin1String("tercera")));
    LogDebug(QStringLiteral("cuarta"));
    LogDebug(QStringLiteral("quinta"));
    // Shown, the lines reach the text box in a batch once the window handles its events.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rtb->toPlainText().contains(QLatin1String("tercera")));
    EXPECT_TRUE(rtb->toPlainText().contains(QLatin1String("cuarta")));
    EXPECT_TRUE(rtb->toPlainText().contains(QLatin1String("quinta")));

    // Esc hides it and keeps what it holds.
    QTest::keyClick(&debug, Qt::Key_Escape);
    EXPECT_FALSE(debug.isVisible());
    EXPECT_TRUE(rtb->toPlainText().contains(QLatin1String("cuarta")));

    auto *grilla = debug.findChild<QTableWidget *>(QStringLiteral("MSFGSDC"));
    ASSERT_NE(grilla, nullptr);
    EXPECT_EQ(grilla->rowCount(), 0);
    EXPECT_EQ(grilla->horizontalHeaderItem(0)->text(), QStringLiteral("CONFIG"));
    EXPECT_EQ(grilla->horizontalHeaderItem(1)->text(), QStringLiteral("VALUE"));
}

// The text box holds what it held when every line rewrote its whole text: the same text, line ends
// included, whether the lines came one by one, in batches, or after a clearing line.
static QDateTime relojFijoDebug()
{
    return QDateTime(QDate(2015, 5, 28), QTime(14, 3, 9));
}

TEST_F(FrmMainTest, DebugMostradoGuardaElMismoTextoQueLineaALinea)
{
    Frm_DEBUG &debug = ventana->debug();
    auto *rtb = debug.findChild<QTextEdit *>(QStringLiteral("RTBDebug"));
    ASSERT_NE(rtb, nullptr);
    ventana->show();
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(debug.isVisible());
    setRelojLog(relojFijoDebug);
    // The window as it was filled before: its whole text rewritten for every line.
    QTextEdit referencia;
    referencia.setPlainText(rtb->toPlainText());
    for (int i = 0; i < 120; ++i) {
        const bool limpiar = i == 70;
        const QString mensaje = QStringLiteral("línea %1\tcon\rretorno").arg(i);
        LogDebug(mensaje, limpiar);
        if (limpiar)
            referencia.setPlainText(QString());
        referencia.setPlainText(referencia.toPlainText() + Formato::fechaGeneral(relojFijoDebug()) + mensaje
                                + QStringLiteral("\r\n"));
        if (i % 37 == 0)
            QCoreApplication::processEvents();
    }
    setRelojLog(nullptr);
    EXPECT_EQ(debug.texto(), referencia.toPlainText());
    EXPECT_EQ(rtb->toPlainText(), referencia.toPlainText());
}

// Esc ends the program when it goes down and up in the main window. An Esc that went down in another
// window (hiding the debug window, closing a message box) comes up in the main window once that window
// is gone: it has done its work there and ends nothing.
TEST_F(FrmMainTest, EscPulsadoEnOtraVentanaNoTerminaElPrograma)
{
    ventana->show();
    auto *grilla = control<QTableWidget>("MsFgListaInternos");
    Frm_DEBUG &debug = ventana->debug();
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(debug.isVisible());
    QWidget caja;
    caja.show();

    QTest::keyPress(&debug, Qt::Key_Escape);
    EXPECT_FALSE(debug.isVisible());
    QTest::keyRelease(grilla, Qt::Key_Escape);
    QTest::keyPress(&caja, Qt::Key_Escape);
    QTest::keyRelease(grilla, Qt::Key_Escape);
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
    // The same goes for the keys that show the debug window.
    QTest::keyPress(&caja, Qt::Key_D, Qt::AltModifier);
    QTest::keyRelease(grilla, Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(debug.isVisible());

    QTest::keyClick(grilla, Qt::Key_Escape);
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
}

// A key that went down in the main window and whose release was lost, then pressed again in another
// window, does not act when it comes up in the main window.
TEST_F(FrmMainTest, TeclaSinSoltarPulsadaDeNuevoEnOtraVentanaNoActua)
{
    ventana->show();
    auto *grilla = control<QTableWidget>("MsFgListaInternos");
    QWidget caja;
    caja.show();

    QTest::keyPress(grilla, Qt::Key_Escape);   // its release never comes
    QTest::keyPress(&caja, Qt::Key_Escape);
    QTest::keyRelease(grilla, Qt::Key_Escape);
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
}

TEST_F(FrmMainTest, AltDMaximizaElDebugYShiftDNoHaceNada)
{
    ventana->show();
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::ShiftModifier);
    EXPECT_FALSE(ventana->debug().isVisible());
    QTest::keyClick(ventana.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(ventana->debug().isVisible());
    EXPECT_TRUE(ventana->debug().isMaximized());
}

} // namespace
