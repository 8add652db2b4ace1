#include "medidas.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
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

QString TituloMostrado(const QWidget *ventana)
{
    const QString propio = ventana->windowTitle();
    return propio.isEmpty() ? QGuiApplication::applicationDisplayName() : propio;
}

namespace {
// The title font of window managers other than Windows': the application's font made bold and a
// quarter larger.
QFont fuenteBarraTitulo()
{
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    if (negrita.pointSizeF() > 0)
        negrita.setPointSizeF(negrita.pointSizeF() * 5 / 4);
    else
        negrita.setPixelSize(negrita.pixelSize() * 5 / 4);
    return negrita;
}
} // namespace

int AltoBarraTitulo()
{
    return QFontMetrics(fuenteBarraTitulo()).height() * 3 / 2;
}

int AnchoTitulo(const QWidget *ventana)
{
    const QString titulo = TituloMostrado(ventana);
    // Windows 10 draws the title in the dialogs' own font beside the icon, the buttons (a dialog's
    // close button, a window's three, 46 pixels each) and their padding.
    const int botones = qobject_cast<const QDialog *>(ventana) ? 1 : 3;
    const int enWindows = ventana->fontMetrics().horizontalAdvance(titulo) + 24 + botones * 46 + 16 + 8;
    // Other window managers (openbox, xfwm, GNOME's) draw it in a title font of their own, bold and
    // often larger than the dialogs', beside the icon and three buttons, on dialogs too, and some
    // (openbox) centre it over the whole bar, so that it needs on the icon's side the room the three
    // buttons take on theirs. The icon and each button are as wide as the bar is high: six of them
    // around the title, and eight pixels of frame a side.
    const QFontMetrics medidaNegrita(fuenteBarraTitulo());
    const int barra = AltoBarraTitulo();
    const int enOtros = medidaNegrita.horizontalAdvance(titulo) + 6 * barra + 2 * 8;
    const int ancho = qMax(enWindows, enOtros);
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
