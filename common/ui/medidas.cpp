#include "medidas.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace {
// sizeHintForColumn is protected in QTableView and public in its base.
int anchoContenido(const QAbstractItemView *vista, int columna)
{
    return vista->sizeHintForColumn(columna);
}
} // namespace

void AjustarColumnas(QTableView *grilla)
{
    if (!grilla->model())
        return;
    QHeaderView *encabezado = grilla->horizontalHeader();
    for (int c = 0; c < grilla->model()->columnCount(); ++c) {
        if (grilla->isColumnHidden(c) || encabezado->sectionSize(c) == 0)
            continue;
        const int necesario = qMax(encabezado->isHidden() ? 0 : encabezado->sectionSizeHint(c), anchoContenido(grilla, c));
        if (encabezado->sectionSize(c) < necesario)
            encabezado->resizeSection(c, necesario);
    }
}

void AnchoParaTitulo(QWidget *ventana)
{
    // The icon, the buttons (a dialog's close button, a window's three) and their padding on
    // Windows 10's title bar.
    const int botones = qobject_cast<QDialog *>(ventana) ? 1 : 3;
    const int ancho = ventana->fontMetrics().horizontalAdvance(ventana->windowTitle()) + 24 + botones * 46 + 16 + 8;
    if (ventana->minimumWidth() < ancho)
        ventana->setMinimumWidth(ancho);
}
