#pragma once

class QTableView;

// Widens each shown column of a grid to its header and to its longest cell, so that no text is cut;
// a column already wider keeps its width, as the window's design gave it.
void AjustarColumnas(QTableView *grilla);

class QString;
class QTreeView;
class QWidget;

// The same for a tree's columns (a file chooser's details): each as wide as its heading and the rows
// it shows.
void AjustarColumnasArbol(QTreeView *arbol);

// What a window's title bar shows: its own title, or, for a window without one, the application's
// name, which the window manager shows in its place.
QString TituloMostrado(const QWidget *ventana);
// The height of a title bar drawn in a bold title font of the window manager's own (as AnchoTitulo
// measures it): the font's line and half as much again.
int AltoBarraTitulo();
// The width a window's title bar needs to show its whole title (or the name shown in its place)
// beside the icon and the buttons (a title that does not fit is cut with "..."), under Windows 10 and
// under window managers that draw the title in a bold font of their own beside three buttons; no
// wider than the window's screen.
int AnchoTitulo(const QWidget *ventana);
// Makes a window at least that wide.
void AnchoParaTitulo(QWidget *ventana);
