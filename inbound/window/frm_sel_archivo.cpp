/*
 * Shows the waiting files in a modal grid and writes the one the operator takes into the shared
 * state. SelectorArchivoQt::mostrar builds the dialog, loads it and runs it; the grid is filled
 * through the VistaSelArchivo interface. Grid row i and m_archivos entry i are the same file, so
 * the two are cleared and filled together and a pick is just the current row's index. Enter,
 * double click and Esc reach their handlers by separate routes: the event filter, a signal and the
 * dialog's own key events.
 */
#include "frm_sel_archivo.h"

#include "inbound/core/estado_vandrel.h"

#include "common/ui/medidas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Header texts and widths (in pixels, from the grid's twips at 15 a pixel) of columns 0 to 6; the
// full path and the moved name carry no header.
struct Columna
{
    const char *titulo;
    int ancho;
    Qt::Alignment alineacion;
};
// The order is that of the values CargarCarpetasQuery writes into each row, so a column moved here
// must move there too. The divisions are whole-number ones: 1600 / 15 gives 106 pixels and 2050 /
// 15 gives 136.
const Columna kColumnas[] = {
    {"ReferenceCode", 1600 / 15, Qt::AlignCenter},
    {"BrokerReference", 1600 / 15, Qt::AlignCenter},
    {"Nombre", 4800 / 15, Qt::AlignLeft | Qt::AlignVCenter},
    {"v.", 300 / 15, Qt::AlignRight | Qt::AlignVCenter},
    {"FechaEscritura", 2050 / 15, Qt::AlignLeft | Qt::AlignVCenter},
    {"", 100, Qt::AlignLeft | Qt::AlignVCenter},
    {"", 100, Qt::AlignLeft | Qt::AlignVCenter},
};

bool esEnter(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

} // namespace

FrmSelArchivo::FrmSelArchivo(EstadoVandrel &estado, QWidget *parent) : QDialog(parent), m_estado(estado)
{
    setObjectName(QStringLiteral("frmSelArchivo"));
    setWindowTitle(QStringLiteral("Seleccionar Operación:"));
    // Wide enough for every column of the list.
    resize(950, 360);

    MsFgInternos = new QTableWidget(0, int(std::size(kColumnas)), this);
    MsFgInternos->setObjectName(QStringLiteral("MsFgInternos"));
    MsFgInternos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MsFgInternos->setSelectionBehavior(QAbstractItemView::SelectRows);
    MsFgInternos->setSelectionMode(QAbstractItemView::SingleSelection);
    MsFgInternos->verticalHeader()->hide();
    // The grid has the focus and would handle the keys itself; the filter sees them first.
    MsFgInternos->installEventFilter(this);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(MsFgInternos);

    // The signal's row and column are dropped; the handler reads the grid's current row instead.
    connect(MsFgInternos, &QTableWidget::cellDoubleClicked, this, [this] { MsFgInternos_DblClick(); });
    InicializarGrilla();
}

void FrmSelArchivo::Form_Load()
{
    IniciarSelArchivo(m_estado, *this);
}

// Empties the grid and m_archivos together, so no row index outlives the entry it stood for.
// clearContents leaves the headers alone; they are set again below, and the table deletes the
// header items they replace.
void FrmSelArchivo::InicializarGrilla()
{
    MsFgInternos->clearContents();
    MsFgInternos->setRowCount(0);
    m_archivos.clear();
    MsFgInternos->setFont(QFont(QStringLiteral("Tahoma")));
    for (int c = 0; c < int(std::size(kColumnas)); ++c) {
        auto *titulo = new QTableWidgetItem(QString::fromLatin1(kColumnas[c].titulo));
        titulo->setTextAlignment(kColumnas[c].alineacion);
        MsFgInternos->setHorizontalHeaderItem(c, titulo);
        MsFgInternos->setColumnWidth(c, kColumnas[c].ancho);
    }
}

void FrmSelArchivo::CargarCarpetasQuery(qint32 sucursalNoMostrada)
{
    InicializarGrilla();
    CargarCarpetas(m_estado, sucursalNoMostrada, m_archivos);
    // The rows must exist before the cells are set, since setItem places nothing in a row outside
    // the table.
    MsFgInternos->setRowCount(int(m_archivos.size()));
    for (int i = 0; i < m_archivos.size(); ++i) {
        const ArchivoEnEspera &a = m_archivos.at(i);
        const QString valores[] = {a.ReferenceCode, a.BrokerReference, a.Nombre, a.version, a.FechaUltimaEscritura,
                                   a.rutalista, a.nombreArchivoMovido};
        for (int c = 0; c < int(std::size(valores)); ++c)
            MsFgInternos->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    AjustarColumnas(MsFgInternos);
    if (!m_archivos.isEmpty())
        AcomodarGrilla();
}

void FrmSelArchivo::AcomodarGrilla()
{
    if (MsFgInternos->rowCount() == 0)
        return;
    MsFgInternos->setCurrentCell(0, 0);
    MsFgInternos->selectRow(0);
}

// With no current row (currentRow gives -1 in an empty grid) nothing is picked, yet the window
// still closes. The result of ElegirArchivo is not looked at here, unlike in the double click.
void FrmSelArchivo::MsFgInternos_Enter()
{
    const int fila = MsFgInternos->currentRow();
    if (fila >= 0 && fila < m_archivos.size())
        ElegirArchivo(m_estado, m_archivos.at(fila));
    accept();
}

void FrmSelArchivo::MsFgInternos_DblClick()
{
    const int fila = MsFgInternos->currentRow();
    if (fila < 0 || fila >= m_archivos.size())
        return;
    // A refused name leaves the window open for another choice.
    if (ElegirArchivo(m_estado, m_archivos.at(fila)))
        accept();
}

bool FrmSelArchivo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true ends the event here, so neither the grid nor the dialog acts on the same
    // press again.
    if (objeto == MsFgInternos && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (esEnter(tecla)) {
            MsFgInternos_Enter();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmSelArchivo::keyPressEvent(QKeyEvent *evento)
{
    // Esc closes when released, as the window's own key handler sees it.
    if (evento->key() == Qt::Key_Escape) {
        // QDialog::keyPressEvent would reject the dialog at once on Esc, so the press is taken
        // here and kept from it; keyReleaseEvent does the closing.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmSelArchivo::keyReleaseEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(evento);
}

// The result of exec is not needed, as a pick already lies in `estado` when the window closes. The
// list is loaded before exec, which returns only after closing.
void SelectorArchivoQt::mostrar(EstadoVandrel &estado)
{
    FrmSelArchivo ventana(estado);
    ventana.Form_Load();
    ventana.exec();
}
