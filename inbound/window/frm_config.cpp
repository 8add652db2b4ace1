/*
 * Builds the settings window, fills it from the stores and writes the values back. Form_Load
 * spreads one DatosConfiguracion over the controls, and GrabarySalir gathers them into one
 * ValoresConfiguracion. Combo boxes work in pairs, a text box and an id box filled in step, so an
 * index in one is valid in the other; the switches are likewise matched by position. Relations do
 * not wait for the save: adding and deleting act at once, and each list is read again after its
 * dialog. An application-wide event filter turns keys into these actions.
 */
#include "frm_config.h"

#include "inbound/core/estado_vandrel.h"

#include "components/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Starts with no rows; cargarLista sizes it later. Cells cannot be edited and at most one whole
// row can be selected, so eliminar has a single relation to deal with.
QTableWidget *listaRelacion(const QString &nombre, const QString &columna, QWidget *padre)
{
    auto *lista = new QTableWidget(0, 2, padre);
    lista->setObjectName(nombre);
    lista->setHorizontalHeaderLabels({columna, QStringLiteral("Origen")});
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->verticalHeader()->setVisible(false);
    lista->horizontalHeader()->setStretchLastSection(true);
    return lista;
}

QPushButton *boton(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Neither a click nor Tab moves the focus to the button, so it stays on the control that had
    // it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The entry of a combo box whose text is the box's text: a typed text that is no entry selects none.
int entradaElegida(const QComboBox *combo)
{
    // An editable box can keep its old index while the operator types over the text. With entry 2
    // reading "ABC" and "ABCD" typed, the index is still 2 but the texts differ, so the result is
    // -1.
    if (combo->currentIndex() < 0)
        return -1;
    return combo->itemText(combo->currentIndex()) == combo->currentText() ? combo->currentIndex() : -1;
}

} // namespace

FrmConfig::FrmConfig(EstadoVandrel &estado, DialogoRelacion &dialogos, QWidget *parent)
    : QDialog(parent), m_estado(estado), m_dialogos(dialogos)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configuración"));
    setModal(true);

    const auto texto = [this](const char *nombre) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    const auto combo = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    txtEstadoMercaderia = texto("txtEstadoMercaderia");
    txtMarca = texto("txtMarca");
    txt_RUTAV2B = texto("txt_RUTAV2B");
    cboCatalogo = combo("cboCatalogo");
    cboCatalogo->setEditable(true);
    // Enter on a typed text must not add an entry: cboIdCatalogo would have no id at that index.
    cboCatalogo->setInsertPolicy(QComboBox::NoInsert);
    cboIdCatalogo = combo("cboIdCatalogo");
    // Never shown: it only holds the id of each catalogue, at the same index as its text in
    // cboCatalogo.
    cboIdCatalogo->setVisible(false);
    lblUnidad = new QLabel(QStringLiteral("Unidad Declarada por Defecto"), this);
    // The unit controls stay hidden but are still loaded and read back, so a save passes on the id
    // of the unit that the load selected.
    lblUnidad->setVisible(false);
    cboUnidad = combo("cboUnidad");
    cboUnidad->setVisible(false);
    cboIdUnidad = combo("cboIdUnidad");
    cboIdUnidad->setVisible(false);
    CHK_UsoAuto_ABoAI = new QCheckBox(QStringLiteral("Auto Cargar Cod. Articulo en AB o AI"), this);
    CHK_UsoAuto_ABoAI->setObjectName(QStringLiteral("CHK_UsoAuto_ABoAI"));
    CHK_ABoAI_IDART2 = new QCheckBox(QStringLiteral("Usar en AB o AI Cod. Art Alternativo"), this);
    CHK_ABoAI_IDART2->setObjectName(QStringLiteral("CHK_ABoAI_IDART2"));
    // The object name given here is what the layout code below uses to find a switch. A switch
    // that is not editable is disabled, yet it keeps its place in casillas and is saved with the
    // others.
    for (const InterruptorConfiguracion &i : interruptoresConfiguracion()) {
        auto *c = new QCheckBox(i.etiqueta, this);
        c->setObjectName(i.casilla);
        c->setEnabled(i.editable);
        casillas.append(c);
    }
    lstRELPAIS = listaRelacion(QStringLiteral("lstRELPAIS"), QStringLiteral("Pais"), this);
    lstRELUNIDAD = listaRelacion(QStringLiteral("lstRELUNIDAD"), QStringLiteral("Unidad"), this);
    Cmd_AgregarRelacionPais = boton(QStringLiteral("Cmd_AgregarRelacionPais"), QStringLiteral("Agregar"), this);
    Cmd_EliminarRelacionPais = boton(QStringLiteral("Cmd_EliminarRelacionPais"), QStringLiteral("Eliminar"), this);
    Cmd_AgregarRelacionUnidad = boton(QStringLiteral("Cmd_AgregarRelacionUnidad"), QStringLiteral("Agregar"), this);
    Cmd_EliminarRelacionUnidad = boton(QStringLiteral("Cmd_EliminarRelacionUnidad"), QStringLiteral("Eliminar"), this);

    // Two columns on top, then the rest across the window.
    const auto casilla = [this](const char *nombre) { return findChild<QCheckBox *>(QString::fromLatin1(nombre)); };
    auto *izquierda = new QVBoxLayout;
    // The lookup goes by object name, so these literals must match the names in
    // interruptoresConfiguracion() exactly; findChild gives nullptr for an unknown one.
    izquierda->addWidget(casilla("PermitirLeerBroker"));
    izquierda->addWidget(new QLabel(QStringLiteral("Catálogo"), this));
    izquierda->addWidget(cboCatalogo);
    izquierda->addWidget(new QLabel(QStringLiteral("MARCA - Sufijo AA"), this));
    izquierda->addWidget(txtMarca);
    izquierda->addWidget(new QLabel(QStringLiteral("Estado Mercaderia"), this));
    izquierda->addWidget(txtEstadoMercaderia);
    izquierda->addWidget(lblUnidad);
    izquierda->addWidget(cboUnidad);
    auto *derecha = new QVBoxLayout;
    for (const char *n : {"PermitirTransferirDI", "UsarTablaRelacionPaises", "CheckArtAlternativo", "CheckArtAlternativobybznq"})
        derecha->addWidget(casilla(n));
    derecha->addStretch();
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 1);
    arriba->addLayout(derecha, 1);

    const auto bloqueLista = [this](const QString &titulo, QTableWidget *lista, QPushButton *agregar, QPushButton *eliminar) {
        auto *capa = new QGridLayout;
        capa->addWidget(new QLabel(titulo, this), 0, 0, 1, 2);
        capa->addWidget(lista, 1, 0, 2, 1);
        capa->addWidget(agregar, 1, 1);
        capa->addWidget(eliminar, 2, 1, Qt::AlignTop);
        return capa;
    };

    auto *capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addWidget(casilla("chkDepurarDistintosNormal"));
    capas->addLayout(bloqueLista(QStringLiteral("Relación PAIS"), lstRELPAIS, Cmd_AgregarRelacionPais, Cmd_EliminarRelacionPais));
    capas->addLayout(
        bloqueLista(QStringLiteral("Relación Unidad"), lstRELUNIDAD, Cmd_AgregarRelacionUnidad, Cmd_EliminarRelacionUnidad));
    capas->addWidget(casilla("chkQuiereSobreEscribir"));
    capas->addWidget(CHK_UsoAuto_ABoAI);
    capas->addWidget(CHK_ABoAI_IDART2);
    capas->addWidget(new QLabel(QStringLiteral("Configuracion FTP"), this));
    capas->addWidget(new QLabel(QStringLiteral("Carpeta V2B (Download)"), this));
    capas->addWidget(txt_RUTAV2B);
    capas->addWidget(new QLabel(QStringLiteral("[ESC] Cerrar"), this));
    resize(560, 640);

    connect(Cmd_AgregarRelacionPais, &QPushButton::clicked, this, &FrmConfig::Ori_Nuevo);
    connect(Cmd_EliminarRelacionPais, &QPushButton::clicked, this, &FrmConfig::ORI_Eliminar);
    connect(Cmd_AgregarRelacionUnidad, &QPushButton::clicked, this, &FrmConfig::UNI_Nuevo);
    connect(Cmd_EliminarRelacionUnidad, &QPushButton::clicked, this, &FrmConfig::UNI_Eliminar);
    // Installed on the application, so it receives the events of other windows too; eventFilter
    // has to sort out its own.
    qApp->installEventFilter(this);
}

FrmConfig::~FrmConfig()
{
    // Done while m_teclas still exists, since the filter uses it for each event it receives.
    qApp->removeEventFilter(this);
}

// Shows the error text, a blank line, then the number and the section. The section is the name of
// the method that failed, passed in by the caller.
void FrmConfig::informar(const ErrorSistema &e, const QString &seccion)
{
    ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmConfig.%3]").arg(e.descripcion()).arg(e.numero()).arg(seccion),
                 Icono::Critico, Botones::Aceptar, tituloPrograma());
}

void FrmConfig::Form_Load()
{
    // A failure in the middle leaves the controls set so far with their new values and the rest as
    // they were. The two relation lists catch their own ErrorSistema, so a failed list does not
    // stop the rest of the load.
    try {
        const DatosConfiguracion d = CargarConfiguracion(m_estado);
        txtEstadoMercaderia->setText(d.estadoMercaderia);
        txtMarca->setText(d.marca);
        txt_RUTAV2B->setText(d.rutaV2B);
        cboUnidad->clear();
        cboIdUnidad->clear();
        // Both boxes grow in the same pass, which keeps text and id at the same index.
        for (const EntradaLista &e : d.unidades) {
            cboUnidad->addItem(e.texto);
            cboIdUnidad->addItem(e.id);
        }
        // Needed even for -1: QComboBox selects the first entry added to an empty box, so without
        // this call a missing unit would show, and be saved, as the first one.
        cboUnidad->setCurrentIndex(d.unidadElegida);
        ORI_CargarListado();
        UNI_CargarListado();
        cboCatalogo->clear();
        cboIdCatalogo->clear();
        for (const EntradaLista &e : d.catalogos) {
            cboCatalogo->addItem(e.texto);
            cboIdCatalogo->addItem(e.id);
        }
        cboCatalogo->setCurrentIndex(d.catalogoElegido);
        // With no catalogue chosen the edit field must be blank too; entradaElegida then gives -1
        // and the save passes an empty id.
        if (d.catalogoElegido < 0)
            cboCatalogo->setEditText(QString());
        CHK_UsoAuto_ABoAI->setChecked(d.usoAutoABoAI);
        CHK_ABoAI_IDART2->setChecked(d.aboaiIdArt2);
        // Stops at the shorter of the two lists; a box without a loaded value keeps its state.
        for (int i = 0; i < casillas.size() && i < d.interruptores.size(); ++i)
            casillas.at(i)->setChecked(d.interruptores.at(i));
    } catch (const ErrorSistema &e) {
        informar(e, QStringLiteral("Form_Load"));
    }
}

void FrmConfig::cargarLista(QTableWidget *lista, TipoRelacion tipo)
{
    try {
        // Emptied before the read, so a failed read leaves an empty list and not outdated rows.
        lista->setRowCount(0);
        const QVector<FilaRelacion> filas = leerRelaciones(m_estado.internos(), tipo);
        lista->setRowCount(int(filas.size()));
        for (int i = 0; i < filas.size(); ++i) {
            lista->setItem(i, 0, new QTableWidgetItem(filas.at(i).codigo));
            lista->setItem(i, 1, new QTableWidgetItem(filas.at(i).origen));
        }
    } catch (const ErrorSistema &e) {
        informar(e, tipo == TipoRelacion::Pais ? QStringLiteral("ORI_CargarListado") : QStringLiteral("UNI_CargarListado"));
    }
}

void FrmConfig::UNI_CargarListado()
{
    cargarLista(lstRELUNIDAD, TipoRelacion::Unidad);
}

void FrmConfig::ORI_CargarListado()
{
    cargarLista(lstRELPAIS, TipoRelacion::Pais);
}

// Deletes the selected relation after a confirmation. The row leaves the table only when
// eliminarRelacion reports more than zero deleted, so the list keeps showing a relation that was
// not removed.
void FrmConfig::eliminar(QTableWidget *lista, TipoRelacion tipo)
{
    const int fila = lista->currentRow();
    // A table can have a current row with nothing selected; that is not enough to delete.
    if (lista->rowCount() == 0 || fila < 0 || lista->selectedItems().isEmpty())
        return;
    // A cell without an item counts as empty text.
    const auto celda = [lista, fila](int c) { return lista->item(fila, c) ? lista->item(fila, c)->text() : QString(); };
    const FilaRelacion relacion{celda(0), celda(1)};
    if (ui().mensaje(QStringLiteral("Confirma eliminar la relación ") + relacion.codigo + QStringLiteral(" - ") + relacion.origen,
                     Icono::Pregunta, Botones::SiNo, tituloPrograma())
        != Respuesta::Si)
        return;
    try {
        if (eliminarRelacion(m_estado.internos(), tipo, relacion) > 0)
            lista->removeRow(fila);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2").arg(e.descripcion()).arg(e.numero()), Icono::Critico, Botones::Aceptar,
                     tituloPrograma());
    }
}

void FrmConfig::UNI_Eliminar()
{
    eliminar(lstRELUNIDAD, TipoRelacion::Unidad);
}

void FrmConfig::ORI_Eliminar()
{
    eliminar(lstRELPAIS, TipoRelacion::Pais);
}

void FrmConfig::GrabarySalir()
{
    ValoresConfiguracion v;
    v.estadoMercaderia = txtEstadoMercaderia->text();
    // The catalogue box is editable, so its index alone proves nothing and the text must match as
    // well. The unit box below is not editable, and there the index is enough.
    const int catalogo = entradaElegida(cboCatalogo);
    v.idCatalogo = catalogo >= 0 ? cboIdCatalogo->itemText(catalogo) : QString();
    v.idUnidad = cboUnidad->currentIndex() >= 0 ? cboIdUnidad->itemText(cboUnidad->currentIndex()) : QString();
    v.marca = txtMarca->text();
    v.rutaV2B = txt_RUTAV2B->text();
    v.usoAutoABoAI = CHK_UsoAuto_ABoAI->isChecked();
    v.aboaiIdArt2 = CHK_ABoAI_IDART2->isChecked();
    // Appended in the order of casillas, the same order in which Form_Load reads them.
    for (QCheckBox *c : casillas)
        v.interruptores.append(c->isChecked());
    try {
        GrabarConfiguracion(m_estado, v);
    } catch (const ErrorSistema &e) {
        informar(e, QStringLiteral("GrabarySalir"));
        // Leaves before accept, so the typed values remain on screen for another attempt.
        return;
    }
    accept();
}

void FrmConfig::Ori_Nuevo()
{
    // The list is read again whatever the dialog's outcome, as mostrar's result is not looked at
    // here.
    m_dialogos.mostrar(TipoRelacion::Pais, m_estado);
    ORI_CargarListado();
}

void FrmConfig::UNI_Nuevo()
{
    m_dialogos.mostrar(TipoRelacion::Unidad, m_estado);
    UNI_CargarListado();
}

bool FrmConfig::eventFilter(QObject *objeto, QEvent *evento)
{
    // Must come before any early return: m_teclas pairs presses with releases and needs the events
    // of other windows too, such as an Esc pressed in a message box.
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    // Only key events of widgets in this window go further. The drop-down list of a combo box is a
    // window of its own, so its keys pass through.
    if (!w || w->window() != this || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        // Saves on release; the press must not close the window unsaved.
        if (soltadaTrasPulsarla)
            GrabarySalir();
        // Swallowed even when nothing was saved, so that neither the focused control nor QDialog's
        // own Esc handling gets the key.
        return true;
    }
    // A direct child of a table, such as its viewport, counts as the table. Acting on the press
    // alone keeps the release from opening the dialog or the question a second time.
    if (evento->type() == QEvent::KeyPress && (w == lstRELPAIS || w == lstRELUNIDAD || w->parent() == lstRELPAIS
                                               || w->parent() == lstRELUNIDAD)) {
        const bool pais = w == lstRELPAIS || w->parent() == lstRELPAIS;
        if (tecla->key() == Qt::Key_Insert) {
            pais ? Ori_Nuevo() : UNI_Nuevo();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete) {
            pais ? ORI_Eliminar() : UNI_Eliminar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
