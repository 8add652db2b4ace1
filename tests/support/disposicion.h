#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QStringList>

#include <functional>

class QWidget;

// The part of the operators' common screen of 1366 by 768 that Windows 10's task bar leaves, as the
// checks below assume it: a test places its windows there as a program places them on its screen
// (`ColocacionVentanas colocacion{areaDePantallaDelOperador()}`).
QRect areaDePantallaDelOperador();

// The layout checks of a top-level window, shown, as the operators' common screen of 1366 by 768
// shows it with Windows 10's frame and task bar: the window fits the screen above the task bar, its
// frame lies there where the window stands, it is wide enough for its whole title (or, without one,
// the application's name that shows in its place) in Windows 10's title bar and in openbox's (a bold
// title font, three buttons on dialogs too), no visible control leaves its parent (or a frame's or
// group box's inside) or covers a sibling, no label's text is wider than the label, no button is
// narrower than its text, grids size their columns to their headers and contents and lists show at
// least three lines. Gives one line per problem.
QStringList problemasEnPantalla(QWidget *ventana);

// The window made as large as a 1024 by 768 screen lets it be: the buttons it does not show whole, and
// whether the window cannot be made that small.
QStringList botonesFueraEnPantallaChica(QWidget *ventana);

// Runs `accion` and checks every modal box it shows (the program's message and input boxes and its
// file choosers, as the dialog seam builds them) as problemasEnPantalla checks a window, each line
// naming the box by its title; a file chooser is checked once it has read its folder. Each box is
// then answered as an operator who takes what it offers: a message box with Enter (its default
// button), an input box and a file chooser with Esc. `cajas` receives the titles of the boxes seen.
QStringList problemasEnLasCajas(const std::function<void()> &accion, QStringList *cajas = nullptr);

// The application's name while it lives, as a program's start sets it (a box without a title of its
// own is titled with it); the test binary's name again after. The name shown in a title bar is set
// too: once any test has set it, it no longer follows the application's name by itself.
class NombreDeAplicacion
{
public:
    explicit NombreDeAplicacion(const QString &nombre)
        : m_anterior(QCoreApplication::applicationName()), m_mostradoAnterior(QGuiApplication::applicationDisplayName())
    {
        QCoreApplication::setApplicationName(nombre);
        QGuiApplication::setApplicationDisplayName(nombre);
    }
    ~NombreDeAplicacion()
    {
        QCoreApplication::setApplicationName(m_anterior);
        QGuiApplication::setApplicationDisplayName(m_mostradoAnterior);
    }
    NombreDeAplicacion(const NombreDeAplicacion &) = delete;
    NombreDeAplicacion &operator=(const NombreDeAplicacion &) = delete;

private:
    QString m_anterior;
    QString m_mostradoAnterior;
};
