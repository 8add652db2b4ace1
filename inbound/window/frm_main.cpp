/*
 * Builds the main window and fills it on request: one stacked panel lists the operations, the
 * other shows the figures and invoices of one of them. Form_Load hands the window to the start-up
 * function of the same name, and the loading methods replace what a table or list held with
 * freshly read rows. Column 0 of the operations list holds the id that the deletion reads back.
 * Loading that list, opening the selector and deleting report an ErrorSistema in a message box,
 * while the figures, the invoice grid and the sub-regime list let it reach their caller.
 */
#include "frm_main.h"
#include "frm_datos_xml.h"

#include "common/ui/medidas.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/core/lista_internos.h"
#include "inbound/intake/nombre_interno.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "components/formato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The order must match the array of values in FRAM1_CargarInternos, and the id must stay first,
// since FRAM1_EliminarInterno takes it from column 0. The table's column count comes from this
// array's size.
const char *const kColumnasInternos[] = {"Interno", "Alta", "Proc", "Tipo", "Usuario Lectura", "Usuario Transferido"};

// The grid's headers and widths (twips at 15 per pixel).
struct ColumnaGrilla
{
    const char *titulo;
    int ancho;
};
// The order must match the values CargarGrillaFactura writes in each row. The titles are read as
// Latin-1.
const ColumnaGrilla kColumnasGrilla[] = {{"FACTURA", 1300}, {"DIVISAS", 1300}, {"INCOTERM", 900}, {"MONEDA", 800}};

// Makes one of the result labels, owned by the panel given, with its starting text. The object
// name is read as Latin-1.
QLabel *contador(QWidget *padre, const char *nombre, const QString &inicial)
{
    auto *l = new QLabel(inicial, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

} // namespace

// Lays out both panels and connects the buttons, but reads no data: the tables start without rows
// and the counters at zero until the loading methods run.
FrmMain::FrmMain(EstadoVandrel &estado, LectorNuevoDocumento &lector, SelectorArchivoRegistrado &selector,
                 const VersionPrograma &version, const QString &descripcionVersion, QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_lector(lector)
    , m_selector(selector)
    , m_version(version)
    , m_descripcionVersion(descripcionVersion)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(900, 600);

    lbVersion = new QLabel(this);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    auto *etiquetaCatalogo = new QLabel(QStringLiteral("Catalogo:"), this);
    etiquetaCatalogo->setObjectName(QStringLiteral("Lbl_Catalogo"));
    Lbl_CatalogoValue = new QLabel(this);
    Lbl_CatalogoValue->setObjectName(QStringLiteral("Lbl_CatalogoValue"));
    cmdUltimaVersion = new QPushButton(QStringLiteral("Obtener última versión"), this);
    cmdUltimaVersion->setObjectName(QStringLiteral("cmdUltimaVersion"));

    paneles = new QStackedWidget(this);
    FRAM1 = new QWidget(paneles);
    FRAM1->setObjectName(QStringLiteral("FRAM1"));
    FRAM3 = new QWidget(paneles);
    FRAM3->setObjectName(QStringLiteral("FRAM3"));
    paneles->addWidget(FRAM1);
    paneles->addWidget(FRAM3);
    // The stack shows one panel at a time, and the window starts on the operations list.
    paneles->setCurrentWidget(FRAM1);

    FRAM1LstInternos = new QTableWidget(0, int(std::size(kColumnasInternos)), FRAM1);
    FRAM1LstInternos->setObjectName(QStringLiteral("FRAM1LstInternos"));
    QStringList titulos;
    for (const char *c : kColumnasInternos)
        titulos.append(QString::fromLatin1(c));
    FRAM1LstInternos->setHorizontalHeaderLabels(titulos);
    FRAM1LstInternos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FRAM1LstInternos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, in keeping with the deletion, which works on the current row alone.
    FRAM1LstInternos->setSelectionMode(QAbstractItemView::SingleSelection);
    FRAM1LstInternos->horizontalHeader()->setStretchLastSection(true);
    // The filter gets the list's keys before the table does, which is how Delete reaches
    // FRAM1_EliminarInterno while the list has the focus.
    FRAM1LstInternos->installEventFilter(this);
    // Taken from the style once and reused for each row of the list.
    m_imagenInterno = style()->standardIcon(QStyle::SP_FileIcon);
    // The hints of Insert and Delete, each with its picture; a click on either runs its command.
    Image3 = new QLabel(FRAM1);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    Label9 = new QLabel(QStringLiteral("   [Insert]   Nuevo Interno"), FRAM1);
    Label9->setObjectName(QStringLiteral("Label9"));
    Image4 = new QLabel(FRAM1);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16));
    Label10 = new QLabel(QStringLiteral("  [Delete] Eliminar Interno"), FRAM1);
    Label10->setObjectName(QStringLiteral("Label10"));
    for (QLabel *ayuda : {Image3, Label9, Image4, Label10}) {
        ayuda->setCursor(Qt::PointingHandCursor);
        ayuda->installEventFilter(this);
    }
    auto *capas1 = new QVBoxLayout(FRAM1);
    auto *etiqueta2 = new QLabel(QStringLiteral("Seleccione un interno"), FRAM1);
    etiqueta2->setObjectName(QStringLiteral("Label2"));
    capas1->addWidget(etiqueta2);
    capas1->addWidget(FRAM1LstInternos, 1);
    auto *ayudas = new QHBoxLayout;
    ayudas->addWidget(Image3);
    ayudas->addWidget(Label9);
    ayudas->addWidget(Image4);
    ayudas->addWidget(Label10);
    ayudas->addStretch(1);
    capas1->addLayout(ayudas);

    // The starting text has the shape of the pattern FRAM3_CargarEstadisticas formats with, so the
    // labels look alike before and after the first load.
    const QString cero = QStringLiteral("0000");
    FRAM3_lbTotal = contador(FRAM3, "FRAM3_lbTotal", cero);
    FRAM3_lbErroneos = contador(FRAM3, "FRAM3_lbErroneos", cero);
    FRAM3_lbErrPos = contador(FRAM3, "FRAM3_lbErrPos", cero);
    FRAM3_lbErrSuf = contador(FRAM3, "FRAM3_lbErrSuf", cero);
    FRAM3_lbEnCatalogo = contador(FRAM3, "FRAM3_lbEnCatalogo", cero);
    FRAM3_lbNuevos = contador(FRAM3, "FRAM3_lbNuevos", cero);
    FRAM3_lbTotalDescargas = contador(FRAM3, "FRAM3_lbTotalDescargas", QStringLiteral("0000.000"));
    Lbl_Interno = contador(FRAM3, "Lbl_Interno", QString());
    // No rows and no columns: CargarGrillaFactura creates both when there are invoices to show.
    msGrid = new QTableWidget(0, 0, FRAM3);
    msGrid->setObjectName(QStringLiteral("msGrid"));
    msGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *capas3 = new QGridLayout(FRAM3);
    capas3->addWidget(new QLabel(QStringLiteral("Resultados del proceso automático"), FRAM3), 0, 0, 1, 2);
    const std::pair<const char *, QLabel *> filas3[] = {
        {"Total de Registros", FRAM3_lbTotal},       {"Registros con Errores", FRAM3_lbErroneos},
        {"Errores de Posición", FRAM3_lbErrPos},     {"Errores de Sufijos", FRAM3_lbErrSuf},
        {"Articulos en Catalogo", FRAM3_lbEnCatalogo}, {"Articulos Nuevos", FRAM3_lbNuevos}};
    // Row 0 holds the panel's title. The six pairs take rows 1 to 6, which leaves fila at 7 for
    // the discharges caption; the rows below go on counting from there, up to the button in row
    // 12.
    int fila = 1;
    for (const auto &[texto, etiqueta] : filas3) {
        // These captions carry accents, as in "Errores de Posición", so they are read as UTF-8,
        // unlike the Latin-1 object names and column titles.
        capas3->addWidget(new QLabel(QString::fromUtf8(texto), FRAM3), fila, 0);
        capas3->addWidget(etiqueta, fila, 1);
        ++fila;
    }
    // The discharges: the total quantity under "Cantidad Piezas", and beside it the sub-regime the
    // transfer writes into the declaration's header. Nothing is chosen until the operator chooses, so
    // that the header carries the operation's kind unless the operator says otherwise.
    capas3->addWidget(new QLabel(QStringLiteral("Descargas"), FRAM3), fila++, 0, 1, 2);
    auto *piezas = new QHBoxLayout;
    auto *etiquetaPiezas = new QLabel(QStringLiteral("Cantidad Piezas"), FRAM3);
    etiquetaPiezas->setObjectName(QStringLiteral("Lbl_CantidadPiezas"));
    piezas->addWidget(etiquetaPiezas);
    piezas->addWidget(FRAM3_lbTotalDescargas);
    piezas->addSpacing(24);
    auto *etiquetaSubregimen = new QLabel(QStringLiteral("Subregimen"), FRAM3);
    etiquetaSubregimen->setObjectName(QStringLiteral("Lbl_Subregimen"));
    Cmb_SubRegList = new QComboBox(FRAM3);
    Cmb_SubRegList->setObjectName(QStringLiteral("Cmb_SubRegList"));
    // The combo is empty when it is laid out, so this keeps room for about eight characters
    // instead of a box as narrow as its lack of contents.
    Cmb_SubRegList->setMinimumContentsLength(8);
    etiquetaSubregimen->setBuddy(Cmb_SubRegList);
    piezas->addWidget(etiquetaSubregimen);
    piezas->addWidget(Cmb_SubRegList);
    piezas->addStretch(1);
    capas3->addLayout(piezas, fila++, 0, 1, 2);
    capas3->addWidget(new QLabel(QStringLiteral("Depuración de registros"), FRAM3), fila++, 0, 1, 2);
    capas3->addWidget(Lbl_Interno, fila++, 0, 1, 2);
    capas3->addWidget(msGrid, fila++, 0, 1, 2);
    cmdVerDatos = new QPushButton(QStringLiteral("Ver Datos del Archivo"), FRAM3);
    cmdVerDatos->setObjectName(QStringLiteral("cmdVerDatos"));
    capas3->addWidget(cmdVerDatos, fila, 1, Qt::AlignRight);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaCatalogo);
    arriba->addWidget(Lbl_CatalogoValue, 1);
    arriba->addWidget(cmdUltimaVersion);
    auto *capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addWidget(paneles, 1);
    capas->addWidget(lbVersion);

    connect(cmdUltimaVersion, &QPushButton::clicked, this, &FrmMain::cmdUltimaVersion_Click);
    // The pointer is tested at each click, not when the connection is made, so it may be set after
    // the window is built. While it is null the button does nothing.
    connect(cmdVerDatos, &QPushButton::clicked, this, [this] {
        if (m_verDatos)
            m_verDatos->cmdVerDatos_Click(this);
    });
}

ResultadoInicio FrmMain::Form_Load()
{
    // The leading :: picks the free function; the bare name would find this method instead. The
    // window passes itself so that the start-up can act on it.
    return ::Form_Load(m_estado, *this, m_lector, m_version, m_descripcionVersion);
}

void FrmMain::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void FrmMain::setVersion(const QString &texto)
{
    lbVersion->setText(texto);
}

void FrmMain::setCatalogo(const QString &texto, bool advertencia)
{
    Lbl_CatalogoValue->setText(texto);
    QPalette paleta = Lbl_CatalogoValue->palette();
    // The colour is set in both cases, so a text without a warning turns black again after one
    // shown in red.
    paleta.setColor(QPalette::WindowText, advertencia ? QColor(255, 0, 0) : QColor(0, 0, 0));
    Lbl_CatalogoValue->setPalette(paleta);
}

// Replaces the whole list with the rows the given statement selects. The old rows go before the
// reading starts, so a failed reading leaves an empty list and a message ending in 2, not the
// earlier operations.
void FrmMain::FRAM1_CargarInternos(const Sentencia &sentencia)
{
    // The message names the step that failed: 1 clearing the list, 2 reading and listing the rows.
    int paso = 1;
    try {
        FRAM1LstInternos->setRowCount(0);
        FRAM1LstInternos->clearContents();
        paso = 2;
        const QVector<FilaInterno> filas = LeerInternos(m_estado.internos(), sentencia);
        // The rows must exist before the cells are set, because the table does not grow to take an
        // item outside its range.
        FRAM1LstInternos->setRowCount(int(filas.size()));
        for (int i = 0; i < filas.size(); ++i) {
            const FilaInterno &f = filas.at(i);
            // Same order as kColumnasInternos; the id goes to column 0.
            const QString valores[] = {f.IntNro, f.INTALTA, f.INTPROCESADO, f.INTTYPE, f.usuarioLecturaXml, f.usuarioTransferidoXml};
            for (int c = 0; c < int(std::size(valores)); ++c)
                FRAM1LstInternos->setItem(i, c, new QTableWidgetItem(valores[c]));
            // Every operation carries the list's picture, as the operators know the list.
            FRAM1LstInternos->item(i, 0)->setIcon(m_imagenInterno);
        }
        AjustarColumnas(FRAM1LstInternos);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain.FRAM1_CargarInternos]%3")
                         .arg(e.descripcion())
                         .arg(e.numero())
                         .arg(paso),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
    // During the start-up the window is not shown yet: the focus then simply stays where it is.
    FRAM1LstInternos->setFocus();
}

// Reloads the sub-regime ids and drops the operator's earlier choice with them. Clearing first
// keeps a second call from listing the ids twice. An ErrorSistema from the reading is not caught
// here, and by then the list is already empty.
void FrmMain::CargarCmbSubregimen()
{
    Cmb_SubRegList->clear();
    Cmb_SubRegList->addItems(LeerSubregimenes(m_estado.systablas()));
    // A list that cannot be typed in selects its first id by itself; the list starts with none.
    Cmb_SubRegList->setCurrentIndex(-1);
}

void FrmMain::dispararNuevoFormularioKD()
{
    // A failure of the selector ends in a message, so the caller carries on as if the selector had
    // simply been left.
    try {
        m_selector.mostrar(m_estado);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("Error %1 (%2) in procedure dispararNuevoFormularioKD of Formulario frmMain")
                         .arg(e.numero())
                         .arg(e.descripcion()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
}

void FrmMain::cmdUltimaVersion_Click()
{
    ::cmdUltimaVersion_Click(m_estado);
}

// Turns a left click on the Delete hint or its picture, and the Delete key in the list, into the
// same command. These events are consumed; the rest go on to their control.
bool FrmMain::eventFilter(QObject *objeto, QEvent *evento)
{
    // Labels have no clicked signal, so the release of the left button stands for the click. Other
    // buttons pass through.
    if ((objeto == Label10 || objeto == Image4) && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        FRAM1_EliminarInterno();
        return true;
    }
    if (objeto == FRAM1LstInternos && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        FRAM1_EliminarInterno();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Takes the current row's id, asks the operator, deletes the operation and then removes its row
// from the list. The row goes only when the deletion reports more than zero, so with nothing
// deleted or an ErrorSistema the list still shows the operation.
void FrmMain::FRAM1_EliminarInterno()
{
    if (FRAM1LstInternos->rowCount() == 0)
        return;
    // The table gives -1 when no cell is current. The first row is then taken, which exists
    // because an empty list has already returned, and the question names its id before anything is
    // deleted.
    int fila = FRAM1LstInternos->currentRow();
    if (fila < 0)
        fila = 0;
    const QString interno = FRAM1LstInternos->item(fila, 0) ? FRAM1LstInternos->item(fila, 0)->text() : QString();
    if (ui().mensaje(QStringLiteral("Desea eliminar el Interno %1?").arg(interno), Icono::Pregunta, Botones::SiNo,
                     tituloPrograma())
        == Respuesta::No)
        return;
    try {
        // All the operation's rows go together, or none.
        if (eliminarInterno(m_estado, interno) > 0)
            FRAM1LstInternos->removeRow(fila);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmInterno.EliminarInterno]")
                         .arg(e.descripcion())
                         .arg(e.numero()),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
}

// Shows one operation's counts and discharge total, and its id as the heading of the records
// below.
void FrmMain::FRAM3_CargarEstadisticas(const QString &sInternoSeleccionado)
{
    // All the figures are read before a label changes, so a failed reading leaves the previous
    // operation's figures and id together, not a mixture of two.
    const EstadisticasInterno est = LeerEstadisticasInterno(m_estado, sInternoSeleccionado);
    const QString patron = QStringLiteral("0000");
    FRAM3_lbTotal->setText(Formato::numero(est.total, patron));
    FRAM3_lbEnCatalogo->setText(Formato::numero(est.enCatalogo, patron));
    FRAM3_lbNuevos->setText(Formato::numero(est.nuevos, patron));
    FRAM3_lbErroneos->setText(Formato::numero(est.erroneos, patron));
    FRAM3_lbErrPos->setText(Formato::numero(est.errPos, patron));
    FRAM3_lbErrSuf->setText(Formato::numero(est.errSuf, patron));
    // The total is also kept as a number, since the label holds only its formatted text.
    iDescargas = est.descargas;
    FRAM3_lbTotalDescargas->setText(Formato::numero(iDescargas, QStringLiteral("0000.000")));
    Lbl_Interno->setText(sInternoSeleccionado);
}

// Lists the invoices of one operation, rebuilding the grid from nothing at each call.
void FrmMain::CargarGrillaFactura(const QString &sInternoSeleccionado)
{
    // Emptied before the reading, columns included, so an operation without invoices, or a reading
    // that fails, shows a blank grid without headers and never another operation's invoices.
    msGrid->clear();
    msGrid->setRowCount(0);
    msGrid->setColumnCount(0);
    const QVector<FilaFactura> filas = LeerGrillaFactura(m_estado, sInternoSeleccionado);
    if (filas.isEmpty())
        return;
    // The first row is the fixed header row.
    msGrid->setColumnCount(int(std::size(kColumnasGrilla)));
    QStringList titulos;
    // The columns were created just above, as widths and titles apply only to columns that exist.
    for (int c = 0; c < int(std::size(kColumnasGrilla)); ++c) {
        titulos.append(QString::fromLatin1(kColumnasGrilla[c].titulo));
        // Whole-number division drops the fraction: 1300 twips give 86 pixels, 900 give 60 and 800
        // give 53.
        msGrid->setColumnWidth(c, kColumnasGrilla[c].ancho / 15);
    }
    msGrid->setHorizontalHeaderLabels(titulos);
    // The titles live in the header and take no row from this count: three invoices fill rows 0 to
    // 2.
    msGrid->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const FilaFactura &f = filas.at(i);
        // Same order as kColumnasGrilla.
        const QString valores[] = {f.factura, f.divisas, f.incoterm, f.moneda};
        for (int c = 0; c < int(std::size(valores)); ++c)
            msGrid->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    // Called last, once the titles and the cells are in place.
    AjustarColumnas(msGrid);
}
