/*
 * Fills a viewer window with three read-only grids for the operation held in m_interno. Mostrar
 * drives it all: each grid is first emptied and given its columns, then the matching load asks a
 * query function for rows and agregar appends them, fitting each row's height to one chosen
 * column. Two grids read through conexionINTERNOS, while the third reads through conexionHISTORIAL
 * with a number looked up from m_interno.
 */
#include "frm_view.h"

#include "outbound/core/mod_main.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *grillaView(QWidget *padre, const char *nombre)
{
    auto *t = new QTableWidget(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->setWordWrap(false);
    return t;
}

QLabel *etiquetaView(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Frm_View::Frm_View(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm_View"));
    setWindowTitle(QStringLiteral("Form1"));
    MSFG_CRGS = grillaView(this, "MSFG_CRGS");
    MSFG_GRP_TESSORA = grillaView(this, "MSFG_GRP_TESSORA");
    MSFG_MARIA = grillaView(this, "MSFG_MARIA");
    auto *v = new QVBoxLayout(this);
    v->addWidget(etiquetaView(this, "Lbl_CargaSub", QStringLiteral("Carga Subitem (TESSORA)")));
    v->addWidget(MSFG_CRGS, 1);
    v->addWidget(etiquetaView(this, "Label1", QStringLiteral("Agrupacion Items (TESSORA)")));
    v->addWidget(MSFG_GRP_TESSORA, 1);
    v->addWidget(etiquetaView(this, "Label2", QStringLiteral("Agrupacion Items (MARIA)")));
    v->addWidget(MSFG_MARIA, 1);
    resize(1300, 690);
}

// A pointer that is neither of the two grouping grids falls through to CargaSubitem, so
// PrepareGrid rejects foreign grids before calling this.
GrillaVisor Frm_View::tipo(const QTableWidget *g) const
{
    if (g == MSFG_GRP_TESSORA)
        return GrillaVisor::AgrupacionTessora;
    if (g == MSFG_MARIA)
        return GrillaVisor::AgrupacionMaria;
    return GrillaVisor::CargaSubitem;
}

// With no operation set, the window is neither filled nor shown. Each PrepareGrid must precede its
// load, because agregar appends to the rows present and fills only the columns already there.
void Frm_View::Mostrar()
{
    if (m_interno.isEmpty())
        return;
    PrepareGrid(MSFG_CRGS);
    CargarDatos_CargaSubItem();
    PrepareGrid(MSFG_GRP_TESSORA);
    CargarDatos_GroupSubItem();
    PrepareGrid(MSFG_MARIA);
    CargarDatos_Maria();
    show();
}

void Frm_View::PrepareGrid(QTableWidget *Grilla)
{
    if (Grilla != MSFG_CRGS && Grilla != MSFG_GRP_TESSORA && Grilla != MSFG_MARIA)
        return;
    const QVector<ColumnaVisor> columnas = ColumnasVisor(tipo(Grilla));
    // clear() drops the cells and headers but keeps the grid's dimensions, so the rows are removed
    // separately.
    Grilla->clear();
    Grilla->setRowCount(0);
    Grilla->setColumnCount(static_cast<int>(columnas.size()));
    // Fifteen twips make one pixel at 96 dpi: 1500 twips give 100 pixels.
    for (int c = 0; c < columnas.size(); ++c) {
        Grilla->setHorizontalHeaderItem(c, new QTableWidgetItem(columnas.at(c).encabezado));
        // The design's width, or the header's where this screen's font needs more.
        Grilla->setColumnWidth(c, qMax(columnas.at(c).anchoTwips / 15, Grilla->horizontalHeader()->sectionSizeHint(c)));
    }
}

void Frm_View::agregar(QTableWidget *g, GrillaVisor t, const QVector<QStringList> &filas)
{
    for (const QStringList &celdas : filas) {
        const int r = g->rowCount();
        g->insertRow(r);
        // A row shorter than the grid gets empty cells, since value() returns an empty string past
        // the end.
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(r, c, new QTableWidgetItem(celdas.value(c)));
        ReSizeCellHeight(g, r, ColumnaAlturaVisor(t));
    }
}

void Frm_View::CargarDatos_CargaSubItem()
{
    // The leading :: is required: the member of the same name hides the free function.
    agregar(MSFG_CRGS, GrillaVisor::CargaSubitem, ::CargarDatos_CargaSubItem(conexionINTERNOS(), m_interno));
}

void Frm_View::CargarDatos_GroupSubItem()
{
    agregar(MSFG_GRP_TESSORA, GrillaVisor::AgrupacionTessora, ::CargarDatos_GroupSubItem(conexionINTERNOS(), m_interno));
}

void Frm_View::CargarDatos_Maria()
{
    agregar(MSFG_MARIA, GrillaVisor::AgrupacionMaria, ::CargarDatos_Maria(conexionHISTORIAL(), Get_NroOfic()));
}

QString Frm_View::Get_NroOfic()
{
    return ::Get_NroOfic(conexionHISTORIAL(), m_interno);
}

// Only grows a row, never shrinks it. With a font height of 16 and text wrapping to 48 pixels, n
// is 3, so a row of 48 or less becomes 54.
void Frm_View::ReSizeCellHeight(QTableWidget *Grilla, int MyRow, int MyCol)
{
    const QTableWidgetItem *item = Grilla->item(MyRow, MyCol);
    const QString texto = item ? item->text() : QString();
    const QFontMetrics fm(Grilla->font());
    // Kept at 1 or more, so a very narrow column still gives a valid wrapping width.
    const int ancho = qMax(1, Grilla->columnWidth(MyCol) - 6);
    const int h = fm.height();
    const QRect caja = fm.boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap, texto);
    // Rounds up to whole lines; empty text or a missing item counts as one.
    const int n = qMax(1, (caja.height() + h - 1) / h);
    // Twenty twips of room per line, as the grid's design leaves them.
    if (Grilla->rowHeight(MyRow) <= n * h) {
        Grilla->setRowHeight(MyRow, (h + 2) * n);
        Grilla->setWordWrap(true);
    }
}
