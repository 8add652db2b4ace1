#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>

// Gives the input controls of a window one keyboard and focus behaviour without code in each window.
// The window creates one instance per control it equips (its parent: the window) and links the control:
//   - text box (QLineEdit): a coloured background while it has the focus and the whole text selected on
//     entry, by the control's "Tag" property (see kPropiedadTag); Enter and the Down arrow move on to the
//     next control, the Up arrow back to the previous one; the numeric keypad's decimal key types the
//     locale's decimal separator;
//   - list box (QListWidget): the tooltip shows the entry under the pointer; search by prefix;
//   - combo box (QComboBox): search by prefix.
// Key codes in the handlers are the desktop's virtual key codes (38 Up, 40 Down, 110 keypad decimal)
// and character codes (13 Enter, 46 full stop), so that a window may also call them directly.
class ClCntrl : public QObject
{
    Q_OBJECT

public:
    // The dynamic property that holds a text box's Tag: ending in "#F6" gives the peach focus colour,
    // beginning with "BB" leaves the background and selection alone.
    static constexpr char kPropiedadTag[] = "Tag";

    static constexpr int kTeclaArriba = 38;
    static constexpr int kTeclaAbajo = 40;
    static constexpr int kTeclaDecimalTeclado = 110;
    static constexpr int kCaracterEnter = 13;
    static constexpr int kCaracterPunto = 46;

    // Reads the decimal separator at once.
    explicit ClCntrl(QObject *parent = nullptr);

    // Link a control; an object of another kind raises ErrorSistema 13 "Type mismatch".
    void sLinkText(QObject *vTextBox);
    void sLinkListBox(QObject *InvListBox);
    void sLinkCBoBox(QObject *InvCboBox);

    // Selects the first entry that begins with `Valor` (case ignored), or none.
    void LstBuscarStr(const QString &Valor);
    void BuscarCBO(const QString &Valor);

    // Empties every text box of the window; other controls are untouched.
    static void VaciarTxt(QWidget *frm);

    void ObtenerDecimal();
    QString Separador_Decimal();
    QString Obtener_Sep_Decim();

    void vTextCtrl_GotFocus();
    void vTextCtrl_LostFocus();
    void vTextCtrl_KeyPress(int &KeyAscii);
    void vTextCtrl_KeyDown(int &KeyCode, int Shift = 0);

    QLineEdit *vTextCtrl() const { return m_texto; }
    void setVTextCtrl(QLineEdit *texto) { sLinkText(texto); }
    QListWidget *vListBox() const { return m_lista; }
    void setVListBox(QListWidget *lista) { sLinkListBox(lista); }

    // The control that the Tab (or Shift+Tab) key would move to from `desde`, or none.
    static QWidget *controlVecino(QWidget *desde, bool siguiente);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void vTextCtrl_KeyUp(int KeyCode);
    void vListBox_MouseMove(Qt::MouseButtons botones, const QPoint &posicion);
    void moverFoco(bool siguiente);
    void pintarFondo(const QColor &color);
    QString tag() const;

    QPointer<QLineEdit> m_texto;
    const QObject *m_objetoTexto = nullptr;
    QPointer<QListWidget> m_lista;
    QPointer<QComboBox> m_combo;
    QString m_separador;
    bool m_decimalTeclado = false;
};
