/*
 * Searches the NCM nomenclator in a modal dialog and writes the chosen position into the line edit
 * it was given. The typed text goes through BuscarNCM into LstNCM, and releasing an arrow key
 * there sends the current entry to MostrarDatos, which fills the description and the suffixes.
 * Keys are caught by an event filter on the whole application, so the order of the tests in
 * eventFilter decides what a key does. An ErrorSistema from a lookup ends in a message box and
 * leaves the dialog open.
 */
#include "frm_posicion.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/wizard/nomenclador.h"

#include "common/ui/clcntrl.h"
#include "components/dialogos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// The busy pointer for the life of a scope: every exit restores the normal one.
class PunteroOcupadoPosicion
{
public:
    // Qt keeps override cursors on a stack, so each push here needs the one pop in the destructor.
    PunteroOcupadoPosicion() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PunteroOcupadoPosicion() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would pop a second cursor that it never pushed.
    PunteroOcupadoPosicion(const PunteroOcupadoPosicion &) = delete;
    PunteroOcupadoPosicion &operator=(const PunteroOcupadoPosicion &) = delete;
};

bool esFlecha(int tecla)
{
    return tecla == Qt::Key_Left || tecla == Qt::Key_Up || tecla == Qt::Key_Right || tecla == Qt::Key_Down;
}

} // namespace

FrmPosicion::FrmPosicion(EstadoVandrel &estado, QLineEdit *destino, QWidget *parent)
    : QDialog(parent), m_estado(estado), m_destino(destino)
{
    setObjectName(QStringLiteral("FrmPosicion"));
    setWindowTitle(QStringLiteral("Buscar Posición"));
    setModal(true);

    TxtNCMF = new QLineEdit(this);
    TxtNCMF->setObjectName(QStringLiteral("TxtNCMF"));
    // The limit counts points as well as digits: 0101.21.00 fills it exactly.
    TxtNCMF->setMaxLength(10);
    LstNCM = new QListWidget(this);
    LstNCM->setObjectName(QStringLiteral("LstNCM"));
    LbDescripcion = new QPlainTextEdit(this);
    LbDescripcion->setObjectName(QStringLiteral("LbDescripcion"));
    LbDescripcion->setReadOnly(true);
    LbDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without focus here or on LstSufijos, the keyboard stays with the search box and the position
    // list, the two widgets whose keys eventFilter handles.
    LbDescripcion->setFocusPolicy(Qt::NoFocus);
    LstSufijos = new QListWidget(this);
    LstSufijos->setObjectName(QStringLiteral("LstSufijos"));
    QPalette paleta = LstSufijos->palette();
    paleta.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    LstSufijos->setPalette(paleta);
    LstSufijos->setFocusPolicy(Qt::NoFocus);

    auto *capas = new QGridLayout(this);
    capas->addWidget(TxtNCMF, 0, 0);
    capas->addWidget(LstNCM, 1, 0, 2, 1);
    capas->addWidget(LbDescripcion, 0, 1, 2, 1);
    capas->addWidget(LstSufijos, 2, 1);
    capas->setColumnStretch(1, 1);
    setTabOrder(TxtNCMF, LstNCM);
    resize(640, 380);

    m_control = new ClCntrl(this);
    m_control->sLinkListBox(LstSufijos);
    // On the application, the filter also sees keys sent to child widgets and to list viewports,
    // but those of other windows too; eventFilter has to sort them out.
    qApp->installEventFilter(this);
}

FrmPosicion::~FrmPosicion()
{
    // Stops the filter before m_teclas, which it uses, is destroyed.
    qApp->removeEventFilter(this);
}

void FrmPosicion::TxtNCMF_KeyPress(int &KeyAscii)
{
    // 13 is the carriage return. Trimming serves the blank test alone; BuscarNCM searches the text
    // as typed.
    if (KeyAscii == 13 && !TxtNCMF->text().trimmed().isEmpty())
        BuscarNCM();
}

void FrmPosicion::BuscarNCM()
{
    PunteroOcupadoPosicion ocupado;
    // Emptied before the lookup, so a failed or fruitless search leaves no old positions to choose
    // from.
    LstNCM->clear();
    try {
        const QStringList posiciones = buscarPosicionesNCM(m_estado.ncm(), TxtNCMF->text());
        if (posiciones.isEmpty()) {
            ui().mensaje(QStringLiteral("Posición no encontrada."), Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
            TxtNCMF->setFocus();
            // The destructor of ocupado restores the pointer on this exit as well.
            return;
        }
        LstNCM->addItems(posiciones);
        // Setting the row in code does not call MostrarDatos; that waits for the release of an
        // arrow key.
        LstNCM->setCurrentRow(0);
        LstNCM->setFocus();
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1 - %2\r\n\r\nSección []").arg(e.numero()).arg(e.descripcion()), Icono::Ninguno,
                     Botones::Aceptar, tituloPrograma());
    }
}

void FrmPosicion::MostrarDatos(const QString &posicion)
{
    // Both panes are emptied first, so a failed lookup does not leave the previous position's data
    // beside the new one.
    LbDescripcion->clear();
    LstSufijos->clear();
    PunteroOcupadoPosicion ocupado;
    try {
        LbDescripcion->setPlainText(descripcionPosicionNCM(m_estado.ncm(), posicion));
        LstSufijos->addItems(sufijosPosicionNCM(m_estado.ncm(), posicion));
    } catch (const ErrorSistema &e) {
        ui().mensaje(e.descripcion(), Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
}

void FrmPosicion::elegir()
{
    QListWidgetItem *actual = LstNCM->currentItem();
    // The QPointer turns null if the caller's box is destroyed meanwhile. With no current entry,
    // the box receives an empty text.
    if (m_destino)
        m_destino->setText(actual ? actual->text() : QString());
    accept();
}

bool FrmPosicion::event(QEvent *evento)
{
    // The search opens on the editor's position, selected: the operator either searches it with
    // Enter or types another start over it.
    if (evento->type() == QEvent::Show && !evento->spontaneous()) {
        // Spontaneous shows, such as a restore from the minimised state, come from the window
        // system and do not reset the focus.
        TxtNCMF->setFocus();
        TxtNCMF->selectAll();
    }
    // Coming back to the window returns to the results. After a search without matches the list is
    // empty, so the focus stays in the search box.
    if (evento->type() == QEvent::WindowActivate && LstNCM->count() > 0)
        LstNCM->setFocus();
    return QDialog::event(evento);
}

bool FrmPosicion::eventFilter(QObject *objeto, QEvent *evento)
{
    // Must run before the early return below, so that presses and releases are noted whichever
    // object they go to.
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool soltada = evento->type() == QEvent::KeyRelease;
    // Dropping the keypad flag lets Ctrl+C be compared exactly: Ctrl+Shift+C does not match.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool cerrar = tecla->key() == Qt::Key_Escape || (tecla->key() == Qt::Key_C && mods == Qt::ControlModifier);
    if (cerrar) {
        if (soltadaTrasPulsarla)
            reject();
        // The press is swallowed too; otherwise QDialog would close on the Esc press, and Ctrl+C
        // would copy from the search box.
        return true;
    }
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (!soltada && enter && w == TxtNCMF) {
        // The handler takes its argument by reference, so it needs a variable.
        int caracter = 13;
        TxtNCMF_KeyPress(caracter);
        return true;
    }
    // Keys may arrive at the list or at its viewport, hence the parent test. Acting on the press
    // matters: the Enter that ran a search has moved the focus here, and its release must not
    // choose the first entry.
    if ((w == LstNCM || w->parent() == LstNCM) && !soltada && enter) {
        elegir();
        return true;
    }
    // The list moves its current row on the press, so by the release currentItem is already the
    // new position. Returning false lets the list handle the release as well.
    if ((w == LstNCM || w->parent() == LstNCM) && soltada && esFlecha(tecla->key())) {
        QListWidgetItem *actual = LstNCM->currentItem();
        MostrarDatos(actual ? actual->text() : QString());
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}
