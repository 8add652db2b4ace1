#include "medidas.h"

#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTreeView>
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

void AjustarColumnasArbol(QTreeView *arbol)
{
    if (!arbol->model())
        return;
    QHeaderView *encabezado = arbol->header();
    for (int c = 0; c < encabezado->count(); ++c) {
        if (arbol->isColumnHidden(c) || encabezado->isSectionHidden(c))
            continue;
        const int necesario = qMax(encabezado->isHidden() ? 0 : encabezado->sectionSizeHint(c), anchoContenido(arbol, c));
        if (encabezado->sectionSize(c) < necesario)
            encabezado->resizeSection(c, necesario);
    }
}

int AnchoTitulo(const QWidget *ventana)
{
    // The icon, the buttons (a dialog's close button, a window's three) and their padding on
    // Windows 10's title bar.
    const int botones = qobject_cast<const QDialog *>(ventana) ? 1 : 3;
    const int ancho = ventana->fontMetrics().horizontalAdvance(ventana->windowTitle()) + 24 + botones * 46 + 16 + 8;
    // A title longer than the screen is cut whatever the window does; the window stays on the screen,
    // its frame too (Windows 10 draws it, shadows included, up to eight pixels a side).
    constexpr int kMarcoLados = 2 * 8;
    if (const QScreen *pantalla = ventana->screen())
        return qMin(ancho, pantalla->availableGeometry().width() - kMarcoLados);
    return ancho;
}

void AnchoParaTitulo(QWidget *ventana)
{
    const int ancho = AnchoTitulo(ventana);
    if (ventana->minimumWidth() < ancho)
        ventana->setMinimumWidth(ancho);
}
