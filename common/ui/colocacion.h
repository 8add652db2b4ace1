#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Where the programs' windows open. Left to itself a window manager may open a large window where it
// finds room, and part of it below the screen's edge (under the task bar, out of reach); the
// programs place every window themselves, before it shows.

// The frame a window manager draws around a window: what the platform reports once the window has
// been shown, and never less than Windows 10's as it shows (a one-pixel border and a 31-pixel title
// bar) or a title bar in a larger bold title font, as other window managers draw.
QMargins MarcoDeVentana(const QWidget *ventana);

// A window's frame, `marco`, moved the least that puts it inside `area`: a frame wider or taller than
// the area starts at the area's left or top edge, so that its title bar stays in reach.
QRect DentroDelArea(const QRect &marco, const QRect &area);

// Opens a window with its frame inside `area` (the screen's part that the task bar leaves): centred
// over the window it belongs to (its parent's window, or the window in use) where it fits, where it
// was put when it already has a place of its own, and centred on the area otherwise. A window larger
// than the area is made smaller, as far as its smallest size lets it.
void ColocarEnPantalla(QWidget *ventana, const QRect &area);
// Keeps a window where it is, but moved (and made smaller, as above) as little as puts its frame inside
// `area`.
void MantenerEnPantalla(QWidget *ventana, const QRect &area);

// The programs' rule for every top-level window and dialog while this object lives (each program's
// start makes one): when a window shows, it is made as wide as the name its title bar shows needs
// (AnchoParaTitulo) and placed by ColocarEnPantalla; a window that the program makes larger while it
// shows is kept inside the area by MantenerEnPantalla. Menus, tooltips and maximised windows are left
// to the window system. The area is the available part of the screen of the window's owner (or its
// own), or, when given, `area` (the screen the layout checks assume).
class ColocacionVentanas : public QObject
{
public:
    explicit ColocacionVentanas(const QRect &area = QRect());
    ~ColocacionVentanas() override;
    ColocacionVentanas(const ColocacionVentanas &) = delete;
    ColocacionVentanas &operator=(const ColocacionVentanas &) = delete;

    // The area a window is placed in.
    QRect areaPara(const QWidget *ventana) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QRect m_area;
    bool m_colocando = false;
};
