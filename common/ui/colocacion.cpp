#include "colocacion.h"

#include "medidas.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

// Windows 10's frame as it shows: a one-pixel border and the 31-pixel title bar. The shadow beyond the
// border (the edge that resizes the window, eight pixels in all) may fall off the screen: a window
// designed as wide as the screen keeps its width.
constexpr int kBordeWindows = 1;
constexpr int kBarraWindows = 31;

// The window the one being placed belongs to: its parent's window, or else the window in use (a
// window without a parent opened from another); none when that one is not on the screen.
const QWidget *duenoDe(const QWidget *ventana)
{
    const QWidget *dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : QApplication::activeWindow();
    if (!dueno || dueno == ventana || !dueno->isVisible() || dueno->isMinimized())
        return nullptr;
    return dueno;
}

// The size the window keeps inside the area with its frame: no larger than the area (Qt keeps it no
// smaller than the window's smallest size).
QSize tamanoDentro(const QWidget *ventana, const QMargins &marco, const QRect &area)
{
    return ventana->size().boundedTo(area.size().shrunkBy(marco));
}

void ponerMarcoEn(QWidget *ventana, const QMargins &marco, const QRect &conMarco)
{
    const QRect cliente = conMarco.marginsRemoved(marco);
    if (cliente != ventana->geometry())
        ventana->setGeometry(cliente);
}

// The window's frame where it stands now.
QRect marcoActual(const QWidget *ventana, const QMargins &marco, const QSize &tamano)
{
    return QRect(ventana->geometry().topLeft(), tamano).marginsAdded(marco);
}

// Windows, dialogs and tool windows; menus, tooltips and the like are placed by Qt where they belong,
// and a maximised or full-screen window by the window system.
bool colocable(const QWidget *ventana)
{
    switch (ventana->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    return !(ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

} // namespace

QMargins MarcoDeVentana(const QWidget *ventana)
{
    const QRect dentro = ventana->geometry();
    const QRect fuera = ventana->frameGeometry();
    const QMargins real(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                        fuera.bottom() - dentro.bottom());
    if (ventana->windowFlags() & Qt::FramelessWindowHint)
        return real;
    // Until a window has been shown with its frame the platform does not know that frame; a window
    // manager's title bar in a bold font a quarter larger than the application's is as high as
    // AltoBarraTitulo, and a border of a few pixels goes around it.
    const int barra = qMax(kBarraWindows, AltoBarraTitulo() + 4);
    return QMargins(qMax(real.left(), kBordeWindows), qMax(real.top(), barra), qMax(real.right(), kBordeWindows),
                    qMax(real.bottom(), kBordeWindows));
}

QRect DentroDelArea(const QRect &marco, const QRect &area)
{
    QRect r = marco;
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

void ColocarEnPantalla(QWidget *ventana, const QRect &area)
{
    const QMargins marco = MarcoDeVentana(ventana);
    const QSize tamano = tamanoDentro(ventana, marco, area);
    QRect conMarco(QPoint(), tamano.grownBy(marco));
    if (ventana->testAttribute(Qt::WA_Moved))
        conMarco = marcoActual(ventana, marco, tamano);
    else if (const QWidget *dueno = duenoDe(ventana))
        conMarco.moveCenter(dueno->frameGeometry().center());
    else
        conMarco.moveCenter(area.center());
    ponerMarcoEn(ventana, marco, DentroDelArea(conMarco, area));
}

void MantenerEnPantalla(QWidget *ventana, const QRect &area)
{
    const QMargins marco = MarcoDeVentana(ventana);
    const QSize tamano = tamanoDentro(ventana, marco, area);
    ponerMarcoEn(ventana, marco, DentroDelArea(marcoActual(ventana, marco, tamano), area));
}

ColocacionVentanas::ColocacionVentanas(const QRect &area) : m_area(area)
{
    qApp->installEventFilter(this);
}

ColocacionVentanas::~ColocacionVentanas()
{
    qApp->removeEventFilter(this);
}

QRect ColocacionVentanas::areaPara(const QWidget *ventana) const
{
    if (m_area.isValid())
        return m_area;
    const QWidget *dueno = duenoDe(ventana);
    const QScreen *pantalla = (dueno ? dueno : ventana)->screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

bool ColocacionVentanas::eventFilter(QObject *objeto, QEvent *evento)
{
    // A window manager's own showing and resizing (the operator restoring or resizing a window) come
    // spontaneous and are left alone; the program's own are placed.
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::Show && tipo != QEvent::Resize) || evento->spontaneous() || m_colocando || !objeto->isWidgetType())
        return false;
    auto *ventana = static_cast<QWidget *>(objeto);
    if (!ventana->isWindow() || !colocable(ventana))
        return false;
    const QRect area = areaPara(ventana);
    if (!area.isValid())
        return false;
    m_colocando = true;
    bool otroTamano = false;
    if (tipo == QEvent::Show) {
        AnchoParaTitulo(ventana);
        ColocarEnPantalla(ventana, area);
    } else if (ventana->isVisible()) {
        const QSize antes = ventana->size();
        MantenerEnPantalla(ventana, area);
        otroTamano = ventana->size() != antes;
    }
    m_colocando = false;
    // A window made smaller here has had the resize to its new size already; the older one goes no
    // further.
    return otroTamano;
}
