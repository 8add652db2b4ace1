/*
 * Shows the articles of a DI file above the subitems of an import declaration and lets the user
 * link them by hand. LoadGrids queries both sides, fills the two grids, restores the selection and
 * colours the lower one. Enter on the upper grid opens Frm_AsignarITEMSUBITEMDJ to type the DJAI
 * number, item and subitem; Enter on the lower grid assigns its selected row to the current
 * article above. Either way a successful save is followed by a full LoadGrids, so the grids show
 * what the database holds. Keys reach both windows through event filters, and manejar turns
 * exceptions into messages.
 */
#include "frm_asignacion_manual.h"

#include "common/ui/medidas.h"
#include "common/ui/clcntrl.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/mod_main.h"
#include "outbound/import_detail/asignacion_manual.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kVentana = QStringLiteral("Frm_AsignacionManual");
const QString kDialogo = QStringLiteral("Frm_AsignarITEMSUBITEMDJ");
const QString kCaptionDialogo = QStringLiteral("Asignar ITEM/SUBITEM DJAI");

// Gives the same pointer back with its own type, so a control can be created, named and stored in
// one expression. The names are more than labels: marcarGrilla builds its style selectors from
// those of the two frames.
template<typename T>
T *nombrado(T *control, const char *nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    return nombrado(new QLabel(texto, padre), nombre);
}

QLabel *referencia(QWidget *padre, const char *nombre, const QString &texto, const ColorRGB &fondo)
{
    QLabel *l = etiqueta(padre, nombre, texto);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); color: black; padding: 2px 6px;")
                         .arg(fondo.rojo)
                         .arg(fondo.verde)
                         .arg(fondo.azul));
    return l;
}

// Cells cannot be edited in place; changes go through the Enter handlers. Tab is switched off
// inside the table so that it moves to the next control instead of the next cell.
QTableWidget *grilla(QWidget *padre, const char *nombre)
{
    auto *t = nombrado(new QTableWidget(padre), nombre);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setTabKeyNavigation(false);
    return t;
}

// Empties the grid to its header and lays out its columns, then adds the rows.
void llenar(QTableWidget *t, const QVector<ColumnaLista> &columnas, const QVector<QStringList> &filas)
{
    // clear() drops items and headers but keeps the table's dimensions, so the row count has to be
    // reset separately.
    t->clear();
    t->setRowCount(0);
    t->setColumnCount(static_cast<int>(columnas.size()));
    for (int c = 0; c < columnas.size(); ++c) {
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(columnas.at(c).encabezado));
        // Widths come in twips, 1440 to the inch; at 96 pixels per inch 15 twips make one pixel,
        // so 1500 twips become 100 pixels.
        t->setColumnWidth(c, columnas.at(c).anchoTwips / 15);
        // A width of 0 marks a column that is hidden but still filled. Its cells can be read back
        // with leer, so column numbers count hidden columns too.
        t->setColumnHidden(c, columnas.at(c).anchoTwips == 0);
    }
    t->setRowCount(static_cast<int>(filas.size()));
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < columnas.size(); ++c) {
            // value(c) gives an empty string when a row has fewer cells than there are columns.
            auto *item = new QTableWidgetItem(filas.at(r).value(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            t->setItem(r, c, item);
        }
    // The design's widths, widened where this screen's font needs more for a header or a cell.
    for (int c = 0; c < columnas.size(); ++c) {
        // Hidden columns are left out of the widening.
        if (columnas.at(c).anchoTwips == 0)
            continue;
        t->resizeColumnToContents(c);
        // The design width is a minimum: a column designed at 100 pixels whose content needs 130
        // gets 130, and one that needs 60 stays at 100.
        t->setColumnWidth(c, qMax(t->columnWidth(c), columnas.at(c).anchoTwips / 15));
    }
}

// Copies the cell texts by row and column position, hidden columns included; a cell without an
// item gives an empty string. The result no longer depends on the table, so it stays valid when
// the grid is refilled.
QVector<QStringList> leer(const QTableWidget *t)
{
    QVector<QStringList> filas;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < t->columnCount(); ++c)
            celdas << (t->item(r, c) ? t->item(r, c)->text() : QString());
        filas.append(celdas);
    }
    return filas;
}

// Current row, the whole row selected and scrolled to the top; with the focus when asked.
void seleccionar(QTableWidget *t, int fila, bool foco)
{
    // Callers may pass -1, or a row number that no longer exists after a reload. Nothing changes
    // then, and the focus does not move either.
    if (fila < 0 || fila >= t->rowCount())
        return;
    if (foco)
        t->setFocus();
    t->setCurrentCell(fila, 0, QItemSelectionModel::Rows | QItemSelectionModel::ClearAndSelect);
    t->scrollToItem(t->item(fila, 0), QAbstractItemView::PositionAtTop);
}

// Number 0 is used for errors that carry no number of their own, such as the standard exceptions
// caught in manejar.
void mostrarFallo(const char *procedimiento, const QString &objeto, const QString &descripcion, long numero = 0)
{
    ui().mensaje(mensajeError(numero, descripcion, QString::fromLatin1(procedimiento), objeto, TipoObjeto::Formulario),
                 Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Frm_AsignarITEMSUBITEMDJ

Frm_AsignarITEMSUBITEMDJ::Frm_AsignarITEMSUBITEMDJ(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kDialogo);
    setWindowTitle(kCaptionDialogo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txt_DJNRO = nombrado(new QLineEdit(this), "txt_DJNRO");
    txt_DJNRO->setMaxLength(16);
    txt_DJITEM = nombrado(new QLineEdit(this), "txt_DJITEM");
    txt_DJITEM->setMaxLength(4);
    txt_DJSUBITEM = nombrado(new QLineEdit(this), "txt_DJSUBITEM");
    txt_DJSUBITEM->setMaxLength(4);
    auto *g = new QGridLayout(this);
    g->addWidget(etiqueta(this, "Lbl_NroDJAI", QStringLiteral("DJAI:")), 0, 0);
    g->addWidget(txt_DJNRO, 0, 1, 1, 3);
    g->addWidget(etiqueta(this, "Lbl_ITEMDJ", QStringLiteral("Item:")), 1, 0);
    g->addWidget(txt_DJITEM, 1, 1);
    g->addWidget(etiqueta(this, "Label1", QStringLiteral("SubItem:")), 1, 2);
    g->addWidget(txt_DJSUBITEM, 1, 3);
    QLabel *menu = etiqueta(this, "Lbl_Menu", QStringLiteral(" [Esc] - Salir   [F9] - Guardar Cambios"));
    menu->setStyleSheet(QStringLiteral("background-color: #d4d4d4; padding: 3px;"));
    g->addWidget(menu, 2, 0, 1, 4);
    setTabOrder(txt_DJNRO, txt_DJITEM);
    setTabOrder(txt_DJITEM, txt_DJSUBITEM);
    for (QLineEdit *t : {txt_DJNRO, txt_DJITEM, txt_DJSUBITEM}) {
        // Qt calls the filter installed last first, so each box is linked to its ClCntrl before
        // the window installs its own filter.
        auto *c = new ClCntrl(this);
        c->sLinkText(t);
        m_cntrl.append(c);
        // The window sees its keys before the boxes and their behaviour do.
        t->installEventFilter(this);
    }
    // Twips turned into pixels plus some room: 3915 / 15 + 60 = 321 wide and 1995 / 15 + 20 = 153
    // high.
    resize(3915 / 15 + 60, 1995 / 15 + 20);
}

// Copies the values given through the setters into the boxes. It runs from showEvent, so the
// setters must be called before the dialog is shown, and showing it again replaces typed text with
// those values.
void Frm_AsignarITEMSUBITEMDJ::Form_Load()
{
    txt_DJNRO->setText(m_nro);
    txt_DJITEM->setText(m_item);
    txt_DJSUBITEM->setText(m_subitem);
    setWindowTitle(kCaptionDialogo + QStringLiteral(" ARTORD [") + QString::number(m_artord) + QLatin1Char(']'));
    AnchoParaTitulo(this);
}

void Frm_AsignarITEMSUBITEMDJ::showEvent(QShowEvent *evento)
{
    Form_Load();
    QDialog::showEvent(evento);
}

// Checks item and subitem, writes the assignment and closes with Accepted. On bad input, a refused
// write or an ErrorSistema the user gets a message and the dialog stays open with the typed text.
void Frm_AsignarITEMSUBITEMDJ::Guardar()
{
    try {
        // The result is tested before it is dereferenced below. If both boxes are wrong the focus
        // goes to the item, the first of the two.
        const auto item = LeerItemLicencia(txt_DJITEM->text());
        const auto subitem = LeerItemLicencia(txt_DJSUBITEM->text());
        if (!item || !subitem) {
            ui().mensaje(QStringLiteral("El item y el subitem de la DJAI llevan de uno a cuatro digitos, o quedan vacios."),
                         Icono::Exclamacion, Botones::Aceptar, windowTitle());
            (item ? txt_DJSUBITEM : txt_DJITEM)->setFocus();
            return;
        }
        if (!GrabarAsignacionArticulo(conexionINTERNOS(), m_operacion, m_artord, *item, *subitem, txt_DJNRO->text().trimmed())) {
            ui().mensaje(QStringLiteral("No se pudo grabar la asignacion del articulo ARTORD [%1].").arg(m_artord),
                         Icono::Exclamacion, Botones::Aceptar, windowTitle());
            return;
        }
        // Cleared before accept() because EnterGrillaDI reloads only when the cancel flag is off
        // and the result is Accepted.
        m_cancelado = false;
        accept();
    } catch (const ErrorSistema &e) {
        mostrarFallo("Guardar", kDialogo, e.descripcion(), e.numero());
    }
}

// Takes Esc and F9 away from the text boxes. Both press and release are consumed, but just the
// release is passed on to keyReleaseEvent, so one keystroke acts once.
bool Frm_AsignarITEMSUBITEMDJ::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_F9) {
            if (evento->type() == QEvent::KeyRelease)
                keyReleaseEvent(tecla);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// QDialog would reject on the press of Esc; stopping it here leaves the closing to
// keyReleaseEvent, which also sets m_cancelado.
void Frm_AsignarITEMSUBITEMDJ::keyPressEvent(QKeyEvent *evento)
{
    // Esc acts on its release.
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

void Frm_AsignarITEMSUBITEMDJ::keyReleaseEvent(QKeyEvent *evento)
{
    // A key held down produces repeated releases; without this test, holding F9 could save several
    // times.
    if (evento->isAutoRepeat()) {
        QDialog::keyReleaseEvent(evento);
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        // Closing with the title bar button does not pass through here, so the caller has to check
        // the dialog's result as well as this flag.
        m_cancelado = true;
        reject();
        return;
    }
    if (evento->key() == Qt::Key_F9) {
        Guardar();
        return;
    }
    QDialog::keyReleaseEvent(evento);
}

// ---------------------------------------------------------------------------------------------------
// Frm_AsignacionManual

Frm_AsignacionManual::Frm_AsignacionManual(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kVentana);
    setWindowTitle(QStringLiteral("Asignacion Manual"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Runs the small dialog modally. Any function stored here must return only once the dialog has
    // finished, since EnterGrillaDI reads its flag and result right after the call.
    mostrarDialogo = [](Frm_AsignarITEMSUBITEMDJ &d) { d.exec(); };

    Lbl_DI = etiqueta(this, "Lbl_DI", QString());
    Lbl_DI_CantArts = etiqueta(this, "Lbl_DI_CantArts", QString());
    Lbl_DI_CantArts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Impo = etiqueta(this, "Lbl_Impo", QString());
    Lbl_IMPOCantSubitems = etiqueta(this, "Lbl_IMPOCantSubitems", QString());
    Lbl_IMPOCantSubitems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {Lbl_DI, Lbl_Impo}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    MSFG_DI = grilla(this, "MSFG_DI");
    MSFG_IMPO_SIM = grilla(this, "MSFG_IMPO_SIM");

    // Puts a grid inside the frame that marcarGrilla colours to show which grid is active, and
    // hooks the grid's events to this window's eventFilter. Without that hook neither the
    // highlight nor F2, F3 and Enter would work.
    const auto enMarco = [this](QFrame *marco, QTableWidget *t) {
        marco->setFrameShape(QFrame::Box);
        marco->setLineWidth(2);
        auto *l = new QVBoxLayout(marco);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(t);
        t->installEventFilter(this);
        return marco;
    };
    ShpSelectedDI = enMarco(nombrado(new QFrame(this), "ShpSelectedDI"), MSFG_DI);
    ShpSelectedSIM = enMarco(nombrado(new QFrame(this), "ShpSelectedSIM"), MSFG_IMPO_SIM);

    auto *v = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta(this, "Lbl_ArchivoDI", QStringLiteral("Archivo DI:")));
    arriba->addWidget(Lbl_DI);
    arriba->addStretch(1);
    arriba->addWidget(Lbl_DI_CantArts);
    v->addLayout(arriba);
    v->addWidget(ShpSelectedDI, 1);
    auto *medio = new QHBoxLayout;
    medio->addWidget(etiqueta(this, "Label1", QStringLiteral("Declaracion Oficializada IMPO:")));
    medio->addWidget(Lbl_Impo);
    medio->addStretch(1);
    medio->addWidget(Lbl_IMPOCantSubitems);
    v->addLayout(medio);
    v->addWidget(ShpSelectedSIM, 1);
    auto *leyenda = new QHBoxLayout;
    leyenda->addWidget(etiqueta(this, "Lbl_Referencia", QStringLiteral("Referencias")));
    leyenda->addWidget(referencia(this, "Lbl_Rojo", QStringLiteral("SUBITEM SIN ASIGNAR O FALTANTE EN DI"), rgb(ColorAsignacion::Rojo)));
    leyenda->addWidget(referencia(this, "Lbl_Amarillo", QStringLiteral("DIFIEREN CANTIDADES"), rgb(ColorAsignacion::Amarillo)));
    leyenda->addWidget(referencia(this, "Lbl_Verde", QStringLiteral("ARTICULOS AGRUPADOS (DI)"), rgb(ColorAsignacion::Verde)));
    leyenda->addWidget(referencia(this, "Lbl_Celeste", QStringLiteral("ARTICULOS AGRUPADOS (SIM)"), rgb(ColorAsignacion::Celeste)));
    leyenda->addStretch(1);
    v->addLayout(leyenda);
    QLabel *menu = etiqueta(this, "Lbl_Menu",
                            QStringLiteral(" [Esc] - Salir   [F2] - Grilla Superior   [F3] - Grilla Inferior   "
                                           "[Enter] - Asociar Item/Subitem DJAI   "));
    menu->setStyleSheet(QStringLiteral("background-color: #d4d4d4; padding: 3px;"));
    v->addWidget(menu);
    // 15000 by 7425 twips as designed, widened to the fonts of today inside a 1366 by 768 screen.
    resize(1200, 600);
}

// Runs a piece of work started by a Qt event and shows its exceptions as messages, because Qt does
// not support exceptions passing through its event loop. Nothing is rolled back: what the work did
// before throwing stays. ErrorSistema is caught first so that its number and description are kept.
template<typename F>
void Frm_AsignacionManual::manejar(const char *procedimiento, F &&trabajo)
{
    try {
        trabajo();
    } catch (const ErrorSistema &e) {
        mostrarFallo(procedimiento, kVentana, e.descripcion(), e.numero());
    } catch (const std::exception &e) {
        mostrarFallo(procedimiento, kVentana, QString::fromLocal8Bit(e.what()));
    }
}

void Frm_AsignacionManual::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!m_cargada) {
        // Set before loading, so the grids are loaded on the first show only, and a load that
        // failed is not tried again on a later show.
        m_cargada = true;
        manejar("Form_Load", [this] { LoadGrids(); });
    }
}

// Reloads both grids from the database. With an artord the upper grid returns to that article;
// without one, or when it is no longer there, it goes to the first row. The lower grid returns to
// its former row number. Colouring comes last because it needs the rows of both queries and the
// new cell items.
void Frm_AsignacionManual::LoadGrids(std::optional<long> artord)
{
    // Zeroed first, so that a query that throws does not leave the totals of the previous load
    // behind.
    m_totalArticulos = 0;
    m_totalSubitems = 0;
    const FilasAsignacion di = CargarGrillaDI(conexionINTERNOS(), m_operacionDI);
    llenar(MSFG_DI, ColumnasGrillaDI(), di.filas);
    m_totalArticulos = di.suma;
    int fila = -1;
    if (artord) {
        // Looks for the article by its ARTORD in column 0 rather than by row number, and stops at
        // the first match.
        for (int r = 0; r < di.filas.size() && fila < 0; ++r)
            if (di.filas.at(r).value(0).toLong() == *artord)
                fila = r;
    }
    if (fila >= 0)
        seleccionar(MSFG_DI, fila, true);
    else
        seleccionar(MSFG_DI, 0, false);
    Lbl_DI_CantArts->setText(QStringLiteral("Cant. Arts. :") + Formato::numero(di.filas.size(), QStringLiteral("0000"))
                             + QStringLiteral(" [Sum Arts:") + Formato::texto(m_totalArticulos) + QLatin1Char(']'));

    // Read before llenar, which empties the table and with it the current row. On the first load
    // it is -1, so no lower row gets selected.
    const int r0 = MSFG_IMPO_SIM->currentRow();
    const FilasAsignacion sim = CargarGrillaIMPOSIM(conexionHISTORIAL(), m_operacionIMPOSIM);
    llenar(MSFG_IMPO_SIM, ColumnasGrillaIMPOSIM(), sim.filas);
    m_totalSubitems = sim.suma;
    // When there is a former row to return to, the focus ends up on the lower grid, even if the
    // upper one received it a moment ago.
    seleccionar(MSFG_IMPO_SIM, r0, true);
    Lbl_IMPOCantSubitems->setText(QStringLiteral("Cant. Subs. :") + Formato::numero(sim.filas.size(), QStringLiteral("0000"))
                                  + QStringLiteral(" [Sum Arts:") + Formato::texto(m_totalSubitems) + QLatin1Char(']'));
    Lbl_DI->setText(m_operacionDI);
    Lbl_Impo->setText(m_operacionIMPOSIM);

    // One colour per lower row, in the order of sim.filas, which is also the order in the grid.
    // Only the lower grid is painted, though the colours are worked out from both sides.
    const QVector<ColorAsignacion> colores = ColorearGrillasAsignacion(di.filas, sim.filas);
    for (int r = 0; r < colores.size(); ++r) {
        const ColorRGB c = rgb(colores.at(r));
        for (int col = 0; col < MSFG_IMPO_SIM->columnCount(); ++col)
            if (QTableWidgetItem *i = MSFG_IMPO_SIM->item(r, col)) {
                i->setBackground(QColor(c.rojo, c.verde, c.azul));
                // Black is set explicitly so that the text does not follow a palette whose light
                // text would vanish on these backgrounds.
                i->setForeground(Qt::black);
            }
    }
}

// Returns the texts the grid holds now, not a new query, so they are as old as the last LoadGrids.
QVector<QStringList> Frm_AsignacionManual::filasDI() const
{
    return leer(MSFG_DI);
}

QVector<QStringList> Frm_AsignacionManual::filasIMPOSIM() const
{
    return leer(MSFG_IMPO_SIM);
}

// Hands the current article to the small dialog and reloads if it was saved. The dialog does the
// writing itself, in Guardar; this method only passes values in and reads the outcome.
void Frm_AsignacionManual::EnterGrillaDI()
{
    manejar("MSFG_DI_KeyDown", [this] {
        const int fila = MSFG_DI->currentRow();
        if (fila < 0)
            return;
        const QStringList celdas = leer(MSFG_DI).value(fila);
        Frm_AsignarITEMSUBITEMDJ dialogo(this);
        dialogo.setbCancel(false);
        // Columns 6, 7 and 8 of the upper grid hold the DJAI number, item and subitem, and column
        // 0 the ARTORD. A change in the column order of ColumnasGrillaDI has to be followed here.
        dialogo.setsNroDJAI(celdas.value(6));
        dialogo.setDJ_Item(celdas.value(7));
        dialogo.setDJ_Subitem(celdas.value(8));
        dialogo.setOperacionDI(m_operacionDI);
        dialogo.setDIArtOrd(celdas.value(0).toLong());
        mostrarDialogo(dialogo);
        // Left with Esc, or closed without a save: nothing was written.
        if (dialogo.bCancel() || dialogo.result() != QDialog::Accepted)
            return;
        // The article is passed by its ARTORD so that the user comes back to it even if the reload
        // puts it on another row.
        LoadGrids(dialogo.DIArtOrd());
    });
}

void Frm_AsignacionManual::EnterGrillaIMPOSIM()
{
    manejar("MSFG_IMPO_SIM_KeyDown", [this] {
        const int filaDI = MSFG_DI->currentRow();
        // A table that gets the focus can have a current row that is not selected, so the test
        // below asks for a real selection too; otherwise Enter could assign a subitem the user
        // never chose.
        const int filaSIM = MSFG_IMPO_SIM->currentRow();
        // Without an article or a subitem selected there is nothing to assign.
        if (filaDI < 0 || filaSIM < 0 || !MSFG_IMPO_SIM->selectionModel()->hasSelection())
            return;
        // A copy of the row, so its ARTORD is still at hand for LoadGrids. When
        // AsignarArticuloManual returns false the grids are left as they are.
        const QStringList articulo = leer(MSFG_DI).value(filaDI);
        if (!AsignarArticuloManual(conexionINTERNOS(), m_operacionDI, articulo, leer(MSFG_IMPO_SIM).value(filaSIM)))
            return;
        LoadGrids(articulo.value(0).toLong());
    });
}

// The selector names the frame because QTableWidget is itself a QFrame: a plain QFrame rule would
// draw the border round the grid inside as well. The inactive border keeps the 2 pixel width in
// the button colour, so nothing shifts when the active grid changes.
void Frm_AsignacionManual::marcarGrilla(bool superior)
{
    const QString activo = QStringLiteral("QFrame#%1 { border: 2px solid #000080; }");
    const QString inactivo = QStringLiteral("QFrame#%1 { border: 2px solid palette(button); }");
    ShpSelectedDI->setStyleSheet((superior ? activo : inactivo).arg(ShpSelectedDI->objectName()));
    ShpSelectedSIM->setStyleSheet((superior ? inactivo : activo).arg(ShpSelectedSIM->objectName()));
}

bool Frm_AsignacionManual::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == MSFG_DI || objeto == MSFG_IMPO_SIM) {
        // The event is not consumed, so the grid still handles its own focus change after the
        // highlight has moved.
        if (evento->type() == QEvent::FocusIn)
            marcarGrilla(objeto == MSFG_DI);
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // F2, F3 and both Enter keys end here and never reach the grid. Other keys, such as
            // the arrows, go on to it, and Esc is left to QDialog, which closes the window.
            switch (tecla->key()) {
            case Qt::Key_F2:
                MSFG_DI->setFocus();
                return true;
            case Qt::Key_F3:
                MSFG_IMPO_SIM->setFocus();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (objeto == MSFG_DI)
                    EnterGrillaDI();
                else
                    EnterGrillaIMPOSIM();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
