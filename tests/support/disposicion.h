#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// The layout checks of a top-level window, shown, as the operators' common screen of 1366 by 768
// shows it with Windows 10's frame and task bar: the window fits the screen above the task bar, no visible control leaves its parent
// (or a frame's or group box's inside) or covers a sibling, no label's text is wider than the label,
// no button is narrower than its text, grids size their columns to their headers and contents and
// lists show at least three lines. Gives one line per problem.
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
