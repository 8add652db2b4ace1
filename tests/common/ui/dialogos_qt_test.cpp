/*
 * Answers modal Qt message, input and file dialogs from inside their own event loops, then checks
 * both what they showed and what the call returned. A test first schedules its answer with
 * alAbrirse and only then makes the blocking call; the dialog's loop fires the timer, and the
 * lambda copies what it needs into the test's locals and closes the box. With that order reversed
 * the call would wait for an operator who isn't there. The last tests open no dialog: they check
 * the filter conversion and which pending events get through.
 */
#include "common/ui/dialogos_qt.h"
#include "tests/support/entorno_prueba.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs `accion` on the first modal box of type T once it is shown, as the operator would answer it.
template<typename T>
void alAbrirse(std::function<void(T *)> accion, int espera = 0)
{
    // The timer fires after this function has returned, inside the loop that the dialog runs, so
    // accion is captured by value.
    QTimer::singleShot(espera, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // A box that exists but is hidden doesn't count: it could not be answered yet. The
            // cast also accepts classes derived from T.
            if (auto *caja = qobject_cast<T *>(w); caja && caja->isVisible()) {
                // One call answers one box: after accion no new timer is set, so a test that opens
                // two dialogs calls alAbrirse before each.
                accion(caja);
                return;
            }
        }
        // No box yet, so look again in 10 ms. There is no limit to the retries; they go on for as
        // long as events are processed.
        alAbrirse<T>(accion, 10);
    });
}

// One call to mensaje: icono and botones go in, iconoQt and botonesQt are what the box must show,
// and respuesta is what must come back once pulsado has been clicked.
struct CasoCaja
{
    const char *nombre;
    Icono icono;
    Botones botones;
    QMessageBox::Icon iconoQt;
    QList<QMessageBox::StandardButton> botonesQt;   // in order; the first is the default
    QMessageBox::StandardButton pulsado;             // NoButton: closed with Escape
    Respuesta respuesta;
};

class DialogosQtMensaje : public ::testing::TestWithParam<CasoCaja>
{
};

TEST_P(DialogosQtMensaje, MuestraLaCajaYDaLaRespuesta)
{
    const CasoCaja &c = GetParam();
    DialogosQt dialogos;
    QString texto, titulo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> botones;
    QMessageBox::StandardButton predeterminado = QMessageBox::NoButton;
    Qt::TextFormat formato = Qt::AutoText;
    // Capturing the locals by reference works because mensaje doesn't return until the box is
    // closed, so they are still alive when this runs.
    alAbrirse<QMessageBox>([&](QMessageBox *caja) {
        texto = caja->text();
        titulo = caja->windowTitle();
        icono = caja->icon();
        formato = caja->textFormat();
        for (QAbstractButton *b : caja->buttons())
            botones.append(caja->standardButton(b));
        predeterminado = caja->standardButton(caja->defaultButton());
        // Closing without a click still has to give an answer that suits the button set: the cases
        // expect Aceptar with a lone Ok, No with SiNoPredeterminadoNo, and Cancelar where there is
        // a Cancel button.
        if (c.pulsado == QMessageBox::NoButton)
            caja->reject();
        else
            caja->button(c.pulsado)->click();
    });

    // The text carries a tag and a CRLF on purpose. The line break must arrive as a plain \n, and
    // the tag must stay readable as typed, which needs PlainText: under AutoText Qt could take it
    // for markup and show a bold x.
    const Respuesta r = dialogos.mensaje(QStringLiteral("Error 5 (<b>x</b>)\r\nin procedure P"), c.icono, c.botones,
                                         QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));

    EXPECT_EQ(r, c.respuesta);
    EXPECT_EQ(texto, QStringLiteral("Error 5 (<b>x</b>)\nin procedure P"));
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_EQ(titulo, QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));
    EXPECT_EQ(icono, c.iconoQt);
    // buttons() follows the platform's button layout, not the order of the case, so both lists are
    // sorted and compared as sets.
    std::sort(botones.begin(), botones.end());
    QList<QMessageBox::StandardButton> esperados = c.botonesQt;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(botones, esperados);
    // Read from the case and not from the sorted copy, whose first element need not be the
    // default. For {No, Yes} the default must be No.
    EXPECT_EQ(predeterminado, c.botonesQt.first());
}

// The lambda turns nombre into the test's name, so each nombre must be unique and hold only
// letters, digits or underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Casos, DialogosQtMensaje,
    ::testing::Values(
        CasoCaja{"Aceptar", Icono::Ninguno, Botones::Aceptar, QMessageBox::NoIcon, {QMessageBox::Ok}, QMessageBox::Ok,
                 Respuesta::Aceptar},
        CasoCaja{"AceptarCerrada", Icono::Critico, Botones::Aceptar, QMessageBox::Critical, {QMessageBox::Ok},
                 QMessageBox::NoButton, Respuesta::Aceptar},
        CasoCaja{"Cancelar", Icono::Informacion, Botones::AceptarCancelar, QMessageBox::Information,
                 {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel, Respuesta::Cancelar},
        CasoCaja{"Si", Icono::Pregunta, Botones::SiNo, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No},
                 QMessageBox::Yes, Respuesta::Si},
        CasoCaja{"No", Icono::Exclamacion, Botones::SiNo, QMessageBox::Warning, {QMessageBox::Yes, QMessageBox::No},
                 QMessageBox::No, Respuesta::No},
        CasoCaja{"NoPredeterminadoCerrada", Icono::Pregunta, Botones::SiNoPredeterminadoNo, QMessageBox::Question,
                 {QMessageBox::No, QMessageBox::Yes}, QMessageBox::NoButton, Respuesta::No},
        CasoCaja{"NoPredeterminadoSi", Icono::Pregunta, Botones::SiNoPredeterminadoNo, QMessageBox::Question,
                 {QMessageBox::No, QMessageBox::Yes}, QMessageBox::Yes, Respuesta::Si},
        CasoCaja{"SiNoCancelarCerrada", Icono::Pregunta, Botones::SiNoCancelar, QMessageBox::Question,
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::NoButton, Respuesta::Cancelar},
        CasoCaja{"Reintentar", Icono::Critico, Botones::ReintentarCancelar, QMessageBox::Critical,
                 {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Retry, Respuesta::Reintentar},
        CasoCaja{"Ignorar", Icono::Critico, Botones::AbortarReintentarIgnorar, QMessageBox::Critical,
                 {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Ignore,
                 Respuesta::Ignorar}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A title longer than the screen is cut whatever the box does: the message box and the input box
// stay on the screen (a title that fits is whole: the programs' layout tests check those).
TEST(DialogosQt, UnTituloMasLargoQueLaPantallaNoLaSaca)
{
    DialogosQt dialogos;
    // The piece has 22 characters, so 60 copies make a title of 1320.
    const QString titulo = QStringLiteral("Proceso Vandrel B2V - ").repeated(60);
    int anchoMensaje = 0, anchoEntrada = 0, pantalla = 0;
    alAbrirse<QMessageBox>([&](QMessageBox *caja) {
        // The frame is measured, not just the contents, since the window's borders take up screen
        // width too.
        anchoMensaje = caja->frameGeometry().width();
        pantalla = caja->screen()->availableGeometry().width();
        caja->accept();
    });
    dialogos.mensaje(QStringLiteral("Hecho."), Icono::Informacion, Botones::Aceptar, titulo);
    alAbrirse<QInputDialog>([&](QInputDialog *caja) {
        anchoEntrada = caja->frameGeometry().width();
        caja->reject();
    });
    dialogos.entrada(QStringLiteral("Valor"), titulo, QString());
    // The widths and pantalla start at 0 and change only if the lambdas ran. Without the checks
    // against 0, a box that was never measured would pass the upper limit.
    ASSERT_GT(pantalla, 0);
    EXPECT_GT(anchoMensaje, 0);
    EXPECT_LE(anchoMensaje, pantalla);
    EXPECT_GT(anchoEntrada, 0);
    EXPECT_LE(anchoEntrada, pantalla);
}

TEST(DialogosQt, SinTituloLlevaElNombreDeLaAplicacion)
{
    // The display name belongs to the whole process, so it is saved here and put back at the end
    // for the tests that run afterwards.
    const QString anterior = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ProcesoVandrelB2V"));
    DialogosQt dialogos;
    QString titulo;
    alAbrirse<QMessageBox>([&](QMessageBox *caja) {
        titulo = caja->windowTitle();
        caja->accept();
    });
    dialogos.mensaje(QStringLiteral("Ya tiene la última versión"));
    EXPECT_EQ(titulo, QStringLiteral("ProcesoVandrelB2V"));
    QGuiApplication::setApplicationDisplayName(anterior);
}

TEST(DialogosQt, EntradaAceptadaOCancelada)
{
    DialogosQt dialogos;
    QString pregunta, propuesto;
    alAbrirse<QInputDialog>([&](QInputDialog *caja) {
        pregunta = caja->labelText();
        propuesto = caja->textValue();
        // Replaces the proposed text, so the value returned below can only be what was entered and
        // not the proposal handed back.
        caja->setTextValue(QStringLiteral("0055-09"));
        caja->accept();
    });
    EXPECT_EQ(dialogos.entrada(QStringLiteral("Ingrese Nombre del Archivo a generar,\r\nformato ####-## (Ej. 0055-09)"),
                               QStringLiteral("Generar Archivo"), QStringLiteral("propuesta")),
              std::optional<QString>(QStringLiteral("0055-09")));
    EXPECT_EQ(pregunta, QStringLiteral("Ingrese Nombre del Archivo a generar,\nformato ####-## (Ej. 0055-09)"));
    EXPECT_EQ(propuesto, QStringLiteral("propuesta"));

    alAbrirse<QInputDialog>([&](QInputDialog *caja) { caja->reject(); });
    // A cancelled box gives no value at all, not an empty string.
    EXPECT_EQ(dialogos.entrada(QStringLiteral("Valor"), QString(), QString()), std::nullopt);
}

TEST(DialogosQt, ElegirArchivoYCarpeta)
{
    EntornoPrueba entorno;
    const QString archivo = entorno.escribir(QStringLiteral("XML/a.xml"), "<a/>");
    DialogosQt dialogos;
    QStringList filtros;
    alAbrirse<QFileDialog>([&](QFileDialog *caja) {
        filtros = caja->nameFilters();
        caja->selectFile(archivo);
        // accept is protected in QFileDialog, so it is called by name through the meta-object,
        // which still reaches the dialog's own override.
        QMetaObject::invokeMethod(caja, "accept");
    });
    // The path comes back as the operator reads and types it: C:\XML\a.xml on Windows.
    EXPECT_EQ(dialogos.elegirArchivo(QStringLiteral("Abrir"), entorno.ruta(QStringLiteral("XML")),
                                     QStringLiteral("Archivos XML|*.xml|Todos|*.*")),
              QDir::toNativeSeparators(archivo));
    // The filter string alternates description and pattern, split at each bar: four pieces give
    // two Qt filters, the first being "Archivos XML" with "*.xml".
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("Archivos XML (*.xml)"), QStringLiteral("Todos (*.*)")}));

    alAbrirse<QFileDialog>([&](QFileDialog *caja) { caja->reject(); });
    // Unlike entrada, a cancelled file dialog is reported as an empty string, so callers test for
    // emptiness.
    EXPECT_EQ(dialogos.elegirArchivo(QStringLiteral("Guardar"), entorno.carpeta(), QString(), true), QString());

    alAbrirse<QFileDialog>([&](QFileDialog *caja) {
        caja->selectFile(entorno.ruta(QStringLiteral("XML")));
        QMetaObject::invokeMethod(caja, "accept");
    });
    EXPECT_EQ(dialogos.elegirCarpeta(QStringLiteral("Carpeta"), entorno.carpeta()),
              QDir::toNativeSeparators(entorno.ruta(QStringLiteral("XML"))));
}

TEST(DialogosQt, FiltrosDeDosFormas)
{
    // A filter already written the Qt way passes through unchanged. In the bar form, the
    // semicolons between patterns become blanks inside the parentheses, and an empty filter stays
    // empty.
    EXPECT_EQ(DialogosQt::filtroQt(QStringLiteral("Listas (*.xls);;Todos (*)")), QStringLiteral("Listas (*.xls);;Todos (*)"));
    EXPECT_EQ(DialogosQt::filtroQt(QStringLiteral("Texto|*.txt;*.xls")), QStringLiteral("Texto (*.txt *.xls)"));
    EXPECT_EQ(DialogosQt::filtroQt(QString()), QString());
}

// Long work lets the window repaint and its timers run; the operator's keys and clicks wait.
TEST(DialogosQt, ProcesarEventosDejaCorrerLosTemporizadores)
{
    DialogosQt dialogos;
    bool corrio = false;
    QTimer::singleShot(0, [&] { corrio = true; });
    // A zero timer fires only when events are processed, and this test runs no loop of its own, so
    // corrio can become true only within this call.
    dialogos.procesarEventos();
    EXPECT_TRUE(corrio);
}

// Once long work is done, the keys and clicks still waiting go without reaching their controls, while
// the rest of what is pending (a timer) is handled; keys typed afterwards reach their control again.
TEST(DialogosQt, DescartarEntradaRetenidaTragaTeclasYClicsYNadaMas)
{
    DialogosQt dialogos;
    QLineEdit texto;
    QPushButton boton(QStringLiteral("Procesar"));
    int clics = 0;
    QObject::connect(&boton, &QPushButton::clicked, [&] { ++clics; });
    texto.show();
    boton.show();
    const auto tecla = [&](Qt::Key k, const QString &t) {
        // Posted rather than sent: the event stays in the queue, as input does during long work,
        // until something processes it. The queue takes ownership of the event and deletes it.
        QCoreApplication::postEvent(&texto, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, t));
    };
    tecla(Qt::Key_A, QStringLiteral("a"));
    const QPointF centro = QRectF(boton.rect()).center();
    // A button emits clicked on the release that follows a press, so both are queued. The buttons
    // argument is the state after the event, hence NoButton for the release.
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(&boton, new QMouseEvent(tipo, centro, boton.mapToGlobal(centro), Qt::LeftButton,
                                                            tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    bool corrio = false;
    // Shows that the call handles the other pending events and drops only the input, instead of
    // emptying the whole queue.
    QTimer::singleShot(0, [&] { corrio = true; });
    dialogos.descartarEntradaRetenida();
    EXPECT_TRUE(corrio);
    EXPECT_EQ(texto.text(), QString());
    EXPECT_EQ(clics, 0);

    // The filtering must end with the call. The result has to be "b" alone: "ab" would mean that
    // the first key had only been delayed.
    tecla(Qt::Key_B, QStringLiteral("b"));
    QCoreApplication::processEvents();
    EXPECT_EQ(texto.text(), QStringLiteral("b"));
}

} // namespace
