#include "disposicion.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>

namespace {


// The operators' screen and the smallest one still in use, less Windows 10's task bar at the bottom
// (40 pixels), which covers whatever lies below its top.
constexpr int kBarraTareas = 40;
const QSize kPantalla(1366, 768 - kBarraTareas);
const QSize kPantallaChica(1024, 768 - kBarraTareas);
// Windows 10's frame around a window: a one-pixel border and the title bar.
const QMargins kMarco(1, 31, 1, 1);
// Windows 10's title bar: the icon, padding, the gap Windows leaves before the buttons and the
// buttons beside the title in the window's font: a dialog has only the close button, a window three.
constexpr int kTituloDialogo = 24 + 46 + 16 + 8;
constexpr int kTituloVentana = 24 + 3 * 46 + 16 + 8;
// openbox's title bar as it shows on a screen of 1366 by 768 (its default Clearlooks theme):
// the title in its bold font beside the icon and three buttons, on dialogs too, centred over the
// whole bar. As seen, the room beside the title as drawn, whatever the title: 121 pixels with its
// 8-point font, 142 with the font at 10 points. The check measures the title in the application's
// font made bold, which is wider than openbox's 8-point title; at 10 points openbox draws it up to
// 15% wider than that.
struct BarraOpenbox
{
    int porcentaje;   // of the title's width in the bold application font
    int lados;        // pixels beside the title
};
constexpr BarraOpenbox kBarrasOpenbox[] = {{100, 121}, {115, 142}};

QString nombre(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), b->text());
    if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty())
        return QStringLiteral("QLabel \"%1\"").arg(l->text().left(40));
    return QString::fromLatin1(w->metaObject()->className());
}

QString medida(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Qt's own parts of a control (scroll bars' containers, a date box's editor) and what scrolls inside
// a list or table are laid out by Qt; the checks look at the programs' controls.
bool propioDeQt(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_")))
            return true;
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p && p != w)
            return true;
    }
    // The inner parts of composite controls.
    const QWidget *padre = w->parentWidget();
    return padre && (qobject_cast<const QAbstractSpinBox *>(padre) || qobject_cast<const QComboBox *>(padre)
                     || qobject_cast<const QAbstractScrollArea *>(padre));
}

// The part of a parent where its children may lie: inside its frame, below a group box's title.
QRect interior(const QWidget *padre)
{
    if (const auto *g = qobject_cast<const QGroupBox *>(padre)) {
        QStyleOptionGroupBox opcion;
        opcion.initFrom(g);
        opcion.text = g->title();
        opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opcion.lineWidth = 1;
        const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, g);
        QRect r = g->contentsRect();
        r.setTop(qMax(r.top(), titulo.bottom() + 1));
        return r;
    }
    if (const auto *f = qobject_cast<const QFrame *>(padre); f && !qobject_cast<const QAbstractScrollArea *>(padre))
        return f->contentsRect();
    return padre->rect();
}

int anchoTexto(const QFontMetrics &fm, const QString &texto)
{
    int ancho = 0;
    for (const QString &linea : texto.split(QLatin1Char('\n')))
        ancho = qMax(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

void revisarEtiqueta(const QLabel *l, QStringList &problemas)
{
    if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) || l->text().isEmpty())
        return;
    // A label that cuts its text says what it shows.
    const QVariant mostrado = l->property("textoMostrado");
    const bool recortada = mostrado.isValid();
    const QString texto = recortada ? mostrado.toString() : l->text();
    QRect r = l->contentsRect();
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height())
            problemas << QStringLiteral("el texto de %1 no cabe en su alto (%2)").arg(nombre(l), medida(l->geometry()));
        return;
    }
    int sangria = l->indent();
    if (sangria < 0 && l->frameWidth() > 0)
        sangria = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    const int disponible = r.width() - 2 * l->margin() - qMax(0, sangria);
    const int ancho = anchoTexto(l->fontMetrics(), texto);
    if (ancho > disponible)
        problemas << QStringLiteral("el texto de %1 mide %2 y la etiqueta deja %3").arg(nombre(l)).arg(ancho).arg(disponible);
    if (recortada && texto != l->text() && l->toolTip() != l->text())
        problemas << QStringLiteral("%1 recorta su texto sin darlo entero en su ayuda").arg(nombre(l));
}

void revisarBoton(const QAbstractButton *b, QStringList &problemas)
{
    const QSize minimo = b->minimumSizeHint().isValid() ? b->minimumSizeHint() : b->sizeHint();
    int necesario = minimo.width();
    if (qobject_cast<const QPushButton *>(b))
        necesario = anchoTexto(b->fontMetrics(), QString(b->text()).remove(QLatin1Char('&'))) + 8;
    if (b->width() < necesario || b->height() < qMin(minimo.height(), b->fontMetrics().height() + 2))
        problemas << QStringLiteral("%1 queda cortado: %2, necesita %3").arg(nombre(b), medida(b->geometry())).arg(necesario);
}

void revisarGrilla(const QTableView *t, QStringList &problemas)
{
    const QHeaderView *h = t->horizontalHeader();
    if (!t->model())
        return;
    if (h->length() > t->viewport()->width())
        problemas << QStringLiteral("las columnas de %1 miden %2 y la grilla deja %3").arg(nombre(t)).arg(h->length()).arg(t->viewport()->width());
    for (int c = 0; c < t->model()->columnCount(); ++c) {
        if (t->isColumnHidden(c) || h->sectionSize(c) == 0)
            continue;
        const int necesario = qMax(h->isHidden() ? 0 : h->sectionSizeHint(c), static_cast<const QAbstractItemView *>(t)->sizeHintForColumn(c));
        if (h->sectionSize(c) < necesario)
            problemas << QStringLiteral("la columna %1 (\"%2\") de %3 mide %4 y su encabezado o contenido %5")
                             .arg(c)
                             .arg(t->model()->headerData(c, Qt::Horizontal).toString())
                             .arg(nombre(t))
                             .arg(h->sectionSize(c))
                             .arg(necesario);
    }
}

// A tree (a file chooser's details) sizes its columns to their headings and the rows it shows.
void revisarArbol(const QTreeView *t, QStringList &problemas)
{
    const QHeaderView *h = t->header();
    if (!t->model() || h->isHidden())
        return;
    for (int c = 0; c < h->count(); ++c) {
        if (t->isColumnHidden(c) || h->isSectionHidden(c) || h->sectionSize(c) == 0)
            continue;
        const int necesario = qMax(h->sectionSizeHint(c), static_cast<const QAbstractItemView *>(t)->sizeHintForColumn(c));
        if (h->sectionSize(c) < necesario)
            problemas << QStringLiteral("la columna %1 (\"%2\") de %3 mide %4 y su encabezado o contenido %5")
                             .arg(c)
                             .arg(t->model()->headerData(c, Qt::Horizontal).toString())
                             .arg(nombre(t))
                             .arg(h->sectionSize(c))
                             .arg(necesario);
    }
}

// A list shows at least three of its lines.
void revisarAlto(const QAbstractItemView *v, QStringList &problemas)
{
    const int linea = qMax(v->fontMetrics().height(), v->sizeHintForRow(0));
    if (v->viewport()->height() < 3 * linea)
        problemas << QStringLiteral("%1 muestra menos de tres líneas (%2 de alto)").arg(nombre(v)).arg(v->viewport()->height());
}

void revisarHijos(const QWidget *padre, QStringList &problemas)
{
    QList<const QWidget *> visibles;
    for (QObject *o : padre->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible() || propioDeQt(w))
            continue;
        visibles.append(w);
    }
    const QRect dentro = interior(padre);
    for (qsizetype i = 0; i < visibles.size(); ++i) {
        const QWidget *w = visibles.at(i);
        if (!dentro.contains(w->geometry()))
            problemas << QStringLiteral("%1 (%2) sale de %3 (%4)").arg(nombre(w), medida(w->geometry()), nombre(padre), medida(dentro));
        for (qsizetype j = i + 1; j < visibles.size(); ++j)
            if (w->geometry().intersects(visibles.at(j)->geometry()))
                problemas << QStringLiteral("%1 (%2) se encima con %3 (%4)")
                                 .arg(nombre(w), medida(w->geometry()), nombre(visibles.at(j)), medida(visibles.at(j)->geometry()));
        if (const auto *l = qobject_cast<const QLabel *>(w))
            revisarEtiqueta(l, problemas);
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            revisarBoton(b, problemas);
        if (const auto *t = qobject_cast<const QTableView *>(w))
            revisarGrilla(t, problemas);
        if (const auto *t = qobject_cast<const QTreeView *>(w))
            revisarArbol(t, problemas);
        if (const auto *v = qobject_cast<const QAbstractItemView *>(w))
            revisarAlto(v, problemas);
        revisarHijos(w, problemas);
    }
}

} // namespace

namespace {

// The window itself: on the screen, where it stands, and as wide as its title.
void revisarVentana(QWidget *ventana, QStringList &problemas)
{
    const QSize conMarco = ventana->size().grownBy(kMarco);
    if (conMarco.width() > kPantalla.width() || conMarco.height() > kPantalla.height())
        problemas << QStringLiteral("la ventana mide %1x%2 con su marco y la pantalla deja %3x%4 sobre la barra de tareas")
                         .arg(conMarco.width())
                         .arg(conMarco.height())
                         .arg(kPantalla.width())
                         .arg(kPantalla.height());
    // Its frame, Windows 10's or the one the platform drew where that is larger, lies on the screen
    // above the task bar: no part of it below the screen's edge or under the bar, out of reach.
    const QRect dentro = ventana->geometry();
    const QRect fuera = ventana->frameGeometry();
    const QMargins dibujado(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                            fuera.bottom() - dentro.bottom());
    const QMargins marco(qMax(kMarco.left(), dibujado.left()), qMax(kMarco.top(), dibujado.top()),
                         qMax(kMarco.right(), dibujado.right()), qMax(kMarco.bottom(), dibujado.bottom()));
    const QRect ocupado = dentro.marginsAdded(marco);
    if (!areaDePantallaDelOperador().contains(ocupado))
        problemas << QStringLiteral("la ventana ocupa %1 con su marco y la pantalla deja %2 sobre la barra de tareas")
                         .arg(medida(ocupado), medida(areaDePantallaDelOperador()));
    // A window without a title of its own shows the application's name in its title bar.
    const QString mostrado = ventana->windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : ventana->windowTitle();
    int titulo = ventana->fontMetrics().horizontalAdvance(mostrado) + (qobject_cast<QDialog *>(ventana) ? kTituloDialogo : kTituloVentana);
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const int enNegrita = QFontMetrics(negrita).horizontalAdvance(mostrado);
    for (const BarraOpenbox &barra : kBarrasOpenbox)
        titulo = qMax(titulo, (enNegrita * barra.porcentaje + 99) / 100 + barra.lados);
    if (ventana->width() < titulo)
        problemas << QStringLiteral("el título \"%1\" necesita %2 y la ventana mide %3").arg(mostrado).arg(titulo).arg(ventana->width());
}

} // namespace

QRect areaDePantallaDelOperador()
{
    return QRect(QPoint(0, 0), kPantalla);
}

QStringList problemasEnPantalla(QWidget *ventana)
{
    QStringList problemas;
    revisarVentana(ventana, problemas);
    revisarHijos(ventana, problemas);
    return problemas;
}

// On the small screen the window is as large as the screen lets it be; every button must still lie
// inside it and inside every control that holds it.
QStringList botonesFueraEnPantallaChica(QWidget *ventana)
{
    const QSize maximo = kPantallaChica.shrunkBy(kMarco);
    ventana->resize(ventana->size().boundedTo(maximo));
    QCoreApplication::processEvents();
    QStringList problemas;
    const QRect visible(QPoint(0, 0), ventana->size().boundedTo(maximo));
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(ventana) || propioDeQt(b) || b->window() != ventana)
            continue;
        bool dentro = visible.contains(QRect(b->mapTo(ventana, QPoint(0, 0)), b->size()));
        for (const QWidget *p = b->parentWidget(); dentro && p != ventana; p = p->parentWidget())
            dentro = p->rect().contains(QRect(b->mapTo(p, QPoint(0, 0)), b->size()));
        if (!dentro)
            problemas << QStringLiteral("%1 no se ve en una pantalla de 1024x768").arg(nombre(b));
    }
    if (ventana->height() > maximo.height() || ventana->width() > maximo.width())
        problemas << QStringLiteral("la ventana no se achica a %1x%2").arg(maximo.width()).arg(maximo.height());
    return problemas;
}


QStringList problemasEnLasCajas(const std::function<void()> &accion, QStringList *cajas)
{
    QStringList problemas;
    QStringList vistas;
    QPointer<QWidget> actual;
    int esperas = 0;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget *caja = QApplication::activeModalWidget();
        if (!caja || !caja->isVisible())
            return;
        if (caja != actual) {
            actual = caja;
            esperas = 0;
        }
        // A file chooser reads its folder after it shows; its columns are sized once it has.
        if (auto *archivos = qobject_cast<QFileDialog *>(caja)) {
            const auto *modelo = archivos->findChild<QFileSystemModel *>();
            const auto *vista = archivos->findChild<QTreeView *>();
            const bool leida = modelo && vista && modelo->rowCount(vista->rootIndex()) > 0;
            if (!leida && ++esperas < 200)
                return;
            QApplication::processEvents();
        }
        reloj.stop();
        vistas.append(caja->windowTitle());
        // Qt lays out its file chooser's own parts; what concerns the operator there is the window
        // and the columns of its details.
        QStringList deLaCaja;
        if (qobject_cast<QFileDialog *>(caja)) {
            revisarVentana(caja, deLaCaja);
            for (const QTreeView *vista : caja->findChildren<QTreeView *>())
                if (vista->isVisible())
                    revisarArbol(vista, deLaCaja);
        } else {
            deLaCaja = problemasEnPantalla(caja);
        }
        for (const QString &p : deLaCaja)
            problemas.append(QStringLiteral("\"%1\": %2").arg(caja->windowTitle(), p));
        if (qobject_cast<QMessageBox *>(caja))
            QTest::keyClick(caja, Qt::Key_Return);
        else
            QTest::keyClick(caja->focusWidget() ? caja->focusWidget() : caja, Qt::Key_Escape);
        if (caja->isVisible()) {
            problemas.append(QStringLiteral("\"%1\" no se cerró con la tecla que ofrece").arg(caja->windowTitle()));
            if (auto *d = qobject_cast<QDialog *>(caja))
                d->reject();
        }
        reloj.start();
    });
    reloj.start();
    accion();
    reloj.stop();
    if (vistas.isEmpty())
        problemas.append(QStringLiteral("no se mostró ninguna caja"));
    if (cajas)
        *cajas = vistas;
    return problemas;
}
