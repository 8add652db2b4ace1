#pragma once

class QTableView;

// Widens each shown column of a grid to its header and to its longest cell, so that no text is cut;
// a column already wider keeps its width, as the window's design gave it.
void AjustarColumnas(QTableView *grilla);

class QWidget;

// Makes a window at least as wide as its title bar needs to show the whole title beside the icon and
// the buttons (Windows cuts a title that does not fit with "...").
void AnchoParaTitulo(QWidget *ventana);
