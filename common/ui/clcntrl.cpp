/*
 * Gives one linked text box its focus colours, arrow and Enter navigation and keypad decimal key,
 * shows a linked list's entries as tooltips, and searches the linked list or combo box. The sLink
 * methods come first; those for the text box and the list also install this object as their event
 * filter. From then on eventFilter turns Qt events into key and character codes for the handlers.
 * vTextCtrl_KeyPress may change its code by reference, and eventFilter compares it with the
 * original to decide whether the text box still receives the key.
 */
#include "clcntrl.h"

#include "components/dialogos.h"
#include "components/error_sistema.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

#include <limits>

namespace {

const QColor kColorFocoVerde(192, 255, 192);
const QColor kColorFocoDurazno(254, 228, 214);
const QColor kColorSinFoco(255, 255, 255);

ErrorSistema tiposNoCoinciden()
{
    return ErrorSistema(13, QStringLiteral("Type mismatch"), QStringLiteral("ClCntrl"));
}

// isVisibleTo answers as if the window were already shown, so neighbours can be found before that.
// A widget with a focus proxy is passed over because its focus would land on another widget.
bool aceptaTab(QWidget *w, QWidget *ventana)
{
    return w->window() == ventana && w->isVisibleTo(ventana) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
           && !w->focusProxy();
}

} // namespace

ClCntrl::ClCntrl(QObject *parent)
    : QObject(parent)
{
    ObtenerDecimal();
}

void ClCntrl::sLinkText(QObject *vTextBox)
{
    auto *texto = qobject_cast<QLineEdit *>(vTextBox);
    // A null pointer fails the cast too, so it throws like a wrong type, and the former link stays
    // as it was.
    if (!texto)
        throw tiposNoCoinciden();
    if (m_texto)
        m_texto->removeEventFilter(this);
    m_texto = texto;
    m_objetoTexto = texto;
    m_texto->installEventFilter(this);
}

void ClCntrl::sLinkListBox(QObject *InvListBox)
{
    auto *lista = qobject_cast<QListWidget *>(InvListBox);
    if (!lista)
        throw tiposNoCoinciden();
    if (m_lista)
        m_lista->viewport()->removeEventFilter(this);
    m_lista = lista;
    // Without tracking, moves arrive only while a button is held, and those are the ones
    // vListBox_MouseMove ignores.
    m_lista->viewport()->setMouseTracking(true);
    // A list's mouse events are delivered to its viewport, so the filter has to sit there and not
    // on the list.
    m_lista->viewport()->installEventFilter(this);
}

void ClCntrl::sLinkCBoBox(QObject *InvCboBox)
{
    auto *combo = qobject_cast<QComboBox *>(InvCboBox);
    if (!combo)
        throw tiposNoCoinciden();
    m_combo = combo;
}

void ClCntrl::LstBuscarStr(const QString &Valor)
{
    if (!m_lista)
        return;
    int fila = -1;
    for (int i = 0; i < m_lista->count(); ++i) {
        if (m_lista->item(i)->text().startsWith(Valor, Qt::CaseInsensitive)) {
            fila = i;
            break;
        }
    }
    // Row -1, when no entry begins with the text, leaves the list without a current entry.
    m_lista->setCurrentRow(fila);
    if (fila < 0)
        m_lista->clearSelection();
}

void ClCntrl::BuscarCBO(const QString &Valor)
{
    if (!m_combo)
        return;
    // This match ignores case. When nothing matches, findText gives -1 and the combo box is left
    // with no current entry.
    m_combo->setCurrentIndex(m_combo->findText(Valor, Qt::MatchStartsWith));
}

void ClCntrl::VaciarTxt(QWidget *frm)
{
    if (!frm)
        return;
    for (QLineEdit *texto : frm->findChildren<QLineEdit *>()) {
        // The editors inside combo boxes, date pickers and spin boxes are part of those controls.
        QWidget *dueno = texto->parentWidget();
        if (qobject_cast<QComboBox *>(dueno) || qobject_cast<QAbstractSpinBox *>(dueno))
            continue;
        texto->clear();
    }
}

void ClCntrl::ObtenerDecimal()
{
    m_separador = QLocale().decimalPoint();
    if (m_separador.isEmpty())
        ui().mensaje(QStringLiteral("No se puedo obtener la información"), Icono::Ninguno, Botones::Aceptar, QString());
}

QString ClCntrl::Separador_Decimal()
{
    // Read again at each call, which also refreshes the separator that vTextCtrl_KeyPress puts in
    // place of the keypad's full stop.
    ObtenerDecimal();
    return m_separador;
}

QString ClCntrl::Obtener_Sep_Decim()
{
    return Separador_Decimal();
}

QString ClCntrl::tag() const
{
    return m_texto ? m_texto->property(kPropiedadTag).toString() : QString();
}

void ClCntrl::pintarFondo(const QColor &color)
{
    QPalette paleta = m_texto->palette();
    paleta.setColor(QPalette::Base, color);
    m_texto->setPalette(paleta);
}

void ClCntrl::vTextCtrl_GotFocus()
{
    if (!m_texto)
        return;
    const QString t = tag();
    // The "#F6" ending is tested before the "BB" start, so a tag with both is coloured and
    // selected; "BB" without that ending returns before the selection below.
    if (t.endsWith(QLatin1String("#F6")))
        pintarFondo(kColorFocoDurazno);
    else if (t.startsWith(QLatin1String("BB")))
        return;
    else
        pintarFondo(kColorFocoVerde);
    m_texto->setSelection(0, int(m_texto->text().size()));
}

void ClCntrl::vTextCtrl_LostFocus()
{
    if (m_texto && !tag().startsWith(QLatin1String("BB")))
        pintarFondo(kColorSinFoco);
}

void ClCntrl::vTextCtrl_KeyDown(int &KeyCode, int)
{
    if (KeyCode == kTeclaArriba)
        moverFoco(false);
    else if (KeyCode == kTeclaAbajo)
        moverFoco(true);
    // eventFilter calls this before vTextCtrl_KeyPress for the same key event, so the flag is
    // already set when the full stop itself is handled.
    if (KeyCode == kTeclaDecimalTeclado)
        m_decimalTeclado = true;
}

void ClCntrl::vTextCtrl_KeyUp(int KeyCode)
{
    if (KeyCode == kTeclaDecimalTeclado)
        m_decimalTeclado = false;
}

void ClCntrl::vTextCtrl_KeyPress(int &KeyAscii)
{
    if (KeyAscii == kCaracterEnter) {
        moverFoco(true);
        // Zero makes eventFilter swallow the key: Enter moves the focus and the text box never
        // sees it.
        KeyAscii = 0;
    } else if (KeyAscii == kCaracterPunto && m_decimalTeclado && !m_separador.isEmpty()) {
        // Without a separator the keypad's key types its own full stop.
        KeyAscii = m_separador.at(0).unicode();
    }
}

QWidget *ClCntrl::controlVecino(QWidget *desde, bool siguiente)
{
    if (!desde)
        return nullptr;
    QWidget *ventana = desde->window();
    QWidget *w = desde;
    // The focus chain is circular; once round it without a candidate, there is none.
    for (;;) {
        w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == desde)
            return nullptr;
        if (aceptaTab(w, ventana))
            return w;
    }
}

void ClCntrl::moverFoco(bool siguiente)
{
    // With no linked text box, or no other widget that accepts Tab, the neighbour is null and the
    // focus stays where it is.
    if (QWidget *destino = controlVecino(m_texto, siguiente))
        destino->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ClCntrl::vListBox_MouseMove(Qt::MouseButtons botones, const QPoint &posicion)
{
    if (botones != Qt::NoButton || !m_lista)
        return;
    QString texto;
    if (m_lista->viewport()->rect().contains(posicion) && m_lista->count() > 0) {
        // The entry under the pointer, or the nearest one (below the last entry: the last).
        int fila = m_lista->indexAt(posicion).row();
        // indexAt finds no row in the empty space around the entries, so the vertically nearest
        // one is taken. With entries at y 0-19 and 20-39 and the pointer at 50, the distances are
        // 31 and 11, and the second entry wins. On a tie the earlier entry stays.
        if (fila < 0) {
            int distancia = std::numeric_limits<int>::max();
            for (int i = 0; i < m_lista->count(); ++i) {
                const QRect r = m_lista->visualItemRect(m_lista->item(i));
                const int d = posicion.y() < r.top() ? r.top() - posicion.y()
                              : posicion.y() > r.bottom() ? posicion.y() - r.bottom()
                                                          : 0;
                if (d < distancia) {
                    distancia = d;
                    fila = i;
                }
            }
        }
        if (fila >= 0)
            texto = m_lista->item(fila)->text();
    }
    // Outside the viewport, or over an empty list, the text is still empty and the former tooltip
    // is removed.
    m_lista->setToolTip(texto);
}

bool ClCntrl::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type is asked first: a list being destroyed still sends its viewport's last events (hide,
    // child removal), when the list is no longer a whole list to ask for its viewport.
    if (evento->type() == QEvent::MouseMove && m_lista && objeto == m_lista->viewport()) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        vListBox_MouseMove(m->buttons(), m->position().toPoint());
        // The move is only observed; the list must still handle it itself.
        return false;
    }
    // A text box being destroyed still sends events (focus, hide) after its own part is gone: it is
    // recognised by its address and answered only while it is still a whole text box.
    if (objeto != m_objetoTexto || !qobject_cast<QLineEdit *>(objeto))
        return false;

    switch (evento->type()) {
    case QEvent::FocusIn: {
        vTextCtrl_GotFocus();
        // A click places the caret after the focus arrives; the selection is made again after it.
        const QString t = tag();
        // The same condition under which vTextCtrl_GotFocus selects the text, so a click ends with
        // the same selection as the Tab key.
        const bool selecciona = t.endsWith(QLatin1String("#F6")) || !t.startsWith(QLatin1String("BB"));
        if (selecciona && static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, m_texto, [texto = m_texto] {
                // This runs from the event loop, when the focus may already have moved on. The
                // text box is also the timer's context, so the call is dropped if the box is
                // destroyed first.
                if (texto && texto->hasFocus())
                    texto->selectAll();
            });
        return false;
    }
    case QEvent::FocusOut:
        vTextCtrl_LostFocus();
        return false;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // The keypad's decimal key counts only when it types a full stop; where the keyboard
        // layout already gives a comma, no translation is needed.
        const bool decimalTeclado = (k->modifiers() & Qt::KeypadModifier) && k->text() == QLatin1String(".");
        int codigo = k->key() == Qt::Key_Up     ? kTeclaArriba
                     : k->key() == Qt::Key_Down ? kTeclaAbajo
                     : decimalTeclado           ? kTeclaDecimalTeclado
                                                : 0;
        if (codigo)
            vTextCtrl_KeyDown(codigo, int(k->modifiers() & Qt::ShiftModifier ? 1 : 0));
        int caracter = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            caracter = kCaracterEnter;
        else if (k->text().size() == 1)
            caracter = k->text().at(0).unicode();
        // Keys that yield no single character go on to the text box, after vTextCtrl_KeyDown has
        // had its turn.
        if (!caracter)
            return false;
        const int original = caracter;
        vTextCtrl_KeyPress(caracter);
        if (caracter == original)
            return false;
        // With a comma as separator, the keypad's 46 comes back as 44: the comma is inserted here,
        // replacing any selected text, and the original event is stopped. After Enter the code is
        // 0 and nothing is inserted.
        if (caracter != 0 && m_texto)
            m_texto->insert(QString(QChar(char16_t(caracter))));
        return true;
    }
    case QEvent::KeyRelease: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Tested in the same way as the press, so that the key which set the flag is the one that
        // clears it.
        if ((k->modifiers() & Qt::KeypadModifier) && k->text() == QLatin1String("."))
            vTextCtrl_KeyUp(kTeclaDecimalTeclado);
        return false;
    }
    default:
        return false;
    }
}
