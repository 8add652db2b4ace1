/*
 * Lists the article rows of an operation, opens the chosen one in an editor and reloads the list
 * after a save. The first load follows the mode given to the constructor; rows come from free
 * functions named like the two loading methods and reach the table through llenar. Two fields of
 * the shared state steer the rest: sValorDialogo brings back the editor's "OK", and
 * iModoResultados decides which list is reloaded. Keys are caught by a filter on the whole
 * application.
 */
#include "frm_resultados.h"

#include "frm_articulo.h"

#include "common/ui/medidas.h"
#include "frm_articulo_sufijos.h"

#include "inbound/core/estado_vandrel.h"

#include "components/dialogos.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Twips to pixels at the usual 15 twips a pixel.
int pixeles(int twips)
{
    // Integer division drops the remainder: 700 twips give 46 pixels, 1600 give 106.
    return twips / 15;
}

QColor colorDe(FilaResultado::Color c)
{
    switch (c) {
    case FilaResultado::Color::RojoOscuro:
        return QColor(128, 0, 0);
    case FilaResultado::Color::AzulOscuro:
        return QColor(0, 0, 128);
    case FilaResultado::Color::VerdeAzulado:
        return QColor(0, 128, 128);
    case FilaResultado::Color::Predeterminado:
        break;
    }
    // An invalid colour tells llenar to leave the cells in the list's own colour.
    return {};
}

} // namespace

FrmResultados::FrmResultados(EstadoVandrel &estado, ModoResultados modo, QWidget *parent)
    : QWidget(parent, Qt::Window), m_estado(estado), m_modo(modo)
{
    // Opening the window in a mode is choosing that mode.
    m_estado.iModoResultados = qint16(modo);
    setObjectName(QStringLiteral("frmDEP"));
    setWindowTitle(QStringLiteral("Resultados"));
    // Closing hides the window without deleting it, so the object stays with its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QVector<ColumnaResultado> &columnas = columnasResultados();
    lstDEP = new QTableWidget(0, int(columnas.size()), this);
    lstDEP->setObjectName(QStringLiteral("lstDEP"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    lstDEP->setFont(courier);
    lstDEP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDEP->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstDEP->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDEP->verticalHeader()->setVisible(false);
    QStringList titulos;
    for (int c = 0; c < columnas.size(); ++c) {
        titulos.append(QString::fromUtf8(columnas.at(c).titulo));
        lstDEP->setColumnWidth(c, pixeles(columnas.at(c).ancho));
    }
    lstDEP->setHorizontalHeaderLabels(titulos);

    Lbl_Descargas = new QLabel(QStringLiteral("Descargas"), this);
    Lbl_Descargas->setObjectName(QStringLiteral("Lbl_Descargas"));
    QFont negrita = Lbl_Descargas->font();
    negrita.setBold(true);
    Lbl_Descargas->setFont(negrita);
    // The ten columns must match the ten widths that Form_Load sets.
    MsFGDescargas = new QTableWidget(9, 10, this);
    MsFGDescargas->setObjectName(QStringLiteral("MsFGDescargas"));
    MsFGDescargas->setFixedHeight(160);
    MsFGDescargas->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(3, 3, 3, 3);
    capas->addWidget(lstDEP, 1);
    capas->addWidget(Lbl_Descargas);
    capas->addWidget(MsFGDescargas);
    // Wide enough for every column of the list on a 1366-pixel screen.
    resize(1250, 520);

    // The options object is declared before the editor that refers to it, so it is destroyed after
    // it. The tag has to be set before exec, which blocks until the editor closes.
    abrirEditor = [this](const QString &tag) {
        OpcionesSufijoQt opciones(this);
        FrmArticulo editor(m_estado, opciones, nullptr, this);
        editor.setTag(tag);
        editor.exec();
    };
    // The signal's row and column are ignored: the double click has already made its row current,
    // and abrirSeleccionado reads that.
    connect(lstDEP, &QTableWidget::cellDoubleClicked, this, [this] { abrirSeleccionado(); });
    qApp->installEventFilter(this);
}

FrmResultados::~FrmResultados()
{
    qApp->removeEventFilter(this);
}

void FrmResultados::Form_Load()
{
    cargar();
    static const int anchos[] = {700, 600, 1600, 600, 800, 1300, 1300, 1600, 100, 100};
    for (int c = 0; c < 10; ++c)
        MsFGDescargas->setColumnWidth(c, pixeles(anchos[c]));
}

void FrmResultados::cargar()
{
    // The window's own mode counts here; the reload after an edit goes by iModoResultados instead.
    if (m_modo == ModoResultados::Errores)
        CargarRegConErrores();
    else
        CargarRegOK();
}

// Replaces the table's content with the given rows, one cell per text. The columns of each row
// must follow the order of columnasResultados, whose alignment is looked up by the same index.
void FrmResultados::llenar(const QVector<FilaResultado> &filas)
{
    lstDEP->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const FilaResultado &f = filas.at(i);
        const QColor color = colorDe(f.color);
        for (int c = 0; c < f.columnas.size(); ++c) {
            auto *celda = new QTableWidgetItem(f.columnas.at(c));
            const int alineacion = columnasResultados().at(c).alineacion;
            // Alignment 1 is right, 2 is centred and any other value is left.
            celda->setTextAlignment(Qt::AlignVCenter
                                    | (alineacion == 1 ? Qt::AlignRight : alineacion == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
            // "Estado", "CRC" and "item Regimen" keep the list's colour.
            if (color.isValid() && c < 10)
                celda->setForeground(color);
            // The table takes ownership of the cell and deletes the one it replaces.
            lstDEP->setItem(i, c, celda);
        }
    }
    AjustarColumnas(lstDEP);
    // Selecting the first row gives Enter a row to open straight after loading.
    if (!filas.isEmpty())
        lstDEP->selectRow(0);
}

void FrmResultados::CargarRegConErrores()
{
    // Emptied before the query, so after a failure the list is blank and abrirSeleccionado does
    // nothing.
    lstDEP->setRowCount(0);
    try {
        // The :: reaches the free function that returns the rows; without it the name would mean
        // this method.
        llenar(::CargarRegConErrores(m_estado));
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmDEP.]").arg(e.descripcion()).arg(e.numero()), Icono::Ninguno,
                     Botones::Aceptar, tituloPrograma());
    }
}

// Works like CargarRegConErrores, with the rows that passed.
void FrmResultados::CargarRegOK()
{
    lstDEP->setRowCount(0);
    try {
        llenar(::CargarRegOK(m_estado));
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmDEP.]").arg(e.descripcion()).arg(e.numero()), Icono::Ninguno,
                     Botones::Aceptar, tituloPrograma());
    }
}

void FrmResultados::abrirSeleccionado()
{
    // currentRow is -1 when no row is current, and the cells read below would not exist.
    const int fila = lstDEP->currentRow();
    if (lstDEP->rowCount() == 0 || fila < 0)
        return;
    // Cleared first, so an "OK" left by an earlier dialog cannot trigger a reload.
    m_estado.sValorDialogo.clear();
    // The key joins the first two columns with four bars: cells 12 and 3 give 12||||3. Both cells
    // must exist, as their items are read without a test.
    abrirEditor(lstDEP->item(fila, 0)->text() + QStringLiteral("||||") + lstDEP->item(fila, 1)->text());
    // The rows of the mode chosen last: the other step-3 button may have been pressed meanwhile.
    if (m_estado.sValorDialogo == QLatin1String("OK")) {
        if (m_estado.iModoResultados == qint16(ModoResultados::Errores))
            CargarRegConErrores();
        else
            CargarRegOK();
    }
}

bool FrmResultados::eventFilter(QObject *objeto, QEvent *evento)
{
    // Noted before any early return, so that the release of Esc can be matched with its press.
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    // The editor and the message boxes are windows of their own, so their keys pass through
    // untouched.
    if (!w || w->window() != this || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        if (soltadaTrasPulsarla)
            close();
        return true;
    }
    // The parent test also covers the list's viewport. The editor opens on the press, and the
    // release is swallowed without opening it again.
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && (w == lstDEP || w->parent() == lstDEP)) {
        if (evento->type() == QEvent::KeyPress)
            abrirSeleccionado();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
