/*
 * Checks the class that gives text boxes, lists and combo boxes their shared behaviour: colours
 * and selection on focus, Enter and arrows to move, the keypad's decimal key, prefix search and
 * list tooltips. Each test links controls to ClCntrl instances, sends them made-up events and
 * looks at the controls afterwards. The handlers for keys are also called directly, in the order
 * key down and then key press, because the first prepares the second. Tests that depend on the
 * decimal separator set their own locale for their duration.
 */
#include "common/ui/clcntrl.h"
#include "components/error_sistema.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Events go straight to the control, as the window system would deliver them: nothing here depends on
// which window or control holds the focus.
void enviar(QWidget *w, QEvent &&e)
{
    // sendEvent returns only after the event has been handled, so a test can check the result in
    // its next line.
    QCoreApplication::sendEvent(w, &e);
}

void foco(QWidget *w, bool entra)
{
    // The reason matters: QLineEdit selects its own text when focus arrives by Tab, so with
    // another reason any selection must come from ClCntrl.
    enviar(w, QFocusEvent(entra ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason));
}

void tecla(QWidget *w, int key, const QString &texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    enviar(w, QKeyEvent(QEvent::KeyPress, key, mods, texto));
    enviar(w, QKeyEvent(QEvent::KeyRelease, key, mods, texto));
}

QColor fondo(const QLineEdit &t)
{
    return t.palette().color(QPalette::Base);
}

// The locale of one test; the workstation's own is restored after.
class LocaleDePrueba
{
public:
    // The old default is saved in the initialiser, before the body replaces it. Objects of this
    // class can be nested, since each puts back what it found.
    explicit LocaleDePrueba(const QLocale &l) : m_anterior(QLocale()) { QLocale::setDefault(l); }
    ~LocaleDePrueba() { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};

// A window with three text boxes in tab order, a disabled one between the second and third, and a
// button; each text box linked to its own instance, as the windows do.
class VentanaDePrueba : public ::testing::Test
{
protected:
    // Declared first because the controls below take it as their parent; it also deletes them.
    // Their order of creation is the tab order that the movement tests rely on.
    QWidget ventana;
    QLineEdit *t1 = new QLineEdit(QStringLiteral("uno"), &ventana);
    QLineEdit *t2 = new QLineEdit(QStringLiteral("dos"), &ventana);
    QLineEdit *apagado = new QLineEdit(&ventana);
    QLineEdit *t3 = new QLineEdit(QStringLiteral("tres"), &ventana);
    QPushButton *boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
    ClCntrl *c1 = new ClCntrl(&ventana);
    ClCntrl *c2 = new ClCntrl(&ventana);
    ClCntrl *c3 = new ClCntrl(&ventana);

    void SetUp() override
    {
        auto *capa = new QVBoxLayout(&ventana);
        for (QWidget *w : {static_cast<QWidget *>(t1), static_cast<QWidget *>(t2), static_cast<QWidget *>(apagado),
                           static_cast<QWidget *>(t3), static_cast<QWidget *>(boton)})
            capa->addWidget(w);
        // Stays in the tab chain but cannot take the focus, so movement has to step over it.
        apagado->setEnabled(false);
        c1->sLinkText(t1);
        c2->sLinkText(t2);
        c3->sLinkText(t3);
        ventana.show();
    }
};

struct CasoTag
{
    const char *nombre;
    const char *tag;
    QColor alEntrar;   // invalid: unchanged
    bool selecciona;
    QColor alSalir;    // invalid: unchanged
};

// VentanaDePrueba is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class ClCntrlFoco : public VentanaDePrueba, public ::testing::WithParamInterface<CasoTag>
{
};

TEST_P(ClCntrlFoco, ColoresYSeleccionPorTag)
{
    const CasoTag &c = GetParam();
    t1->setProperty(ClCntrl::kPropiedadTag, QString::fromLatin1(c.tag));
    // No case expects this colour, so finding it again proves that nobody changed it.
    const QColor inicial(10, 20, 30);
    QPalette p = t1->palette();
    p.setColor(QPalette::Base, inicial);
    t1->setPalette(p);
    // Starts with no selection, so the one checked below was made on entering.
    t1->deselect();

    foco(t1, true);
    EXPECT_EQ(fondo(*t1), c.alEntrar.isValid() ? c.alEntrar : inicial);
    EXPECT_EQ(t1->selectedText(), c.selecciona ? QStringLiteral("uno") : QString());

    foco(t1, false);
    // An unchanged colour on leaving is the one it had after entering.
    EXPECT_EQ(fondo(*t1), c.alSalir.isValid() ? c.alSalir : c.alEntrar.isValid() ? c.alEntrar : inicial);
}

// BB counts only at the start of the tag, and only in capitals. Alone it turns off the colours and
// the selection. With #F6 as well, entering still colours and selects, but leaving keeps the
// colour: BB#F6 goes from the initial colour to (254, 228, 214) and stays there. #F6 by itself
// changes only the colour on entering.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClCntrlFoco,
    ::testing::Values(CasoTag{"Vacio", "", QColor(192, 255, 192), true, QColor(255, 255, 255)},
                      CasoTag{"BB", "BB", QColor(), false, QColor()},
                      CasoTag{"BBAlgo", "BBX", QColor(), false, QColor()},
                      CasoTag{"F6", "#F6", QColor(254, 228, 214), true, QColor(255, 255, 255)},
                      CasoTag{"BBYF6", "BB#F6", QColor(254, 228, 214), true, QColor()},
                      CasoTag{"BBEnMedio", "xBB", QColor(192, 255, 192), true, QColor(255, 255, 255)},
                      CasoTag{"MinusculasNoCuentan", "bb#f6", QColor(192, 255, 192), true, QColor(255, 255, 255)}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(VentanaDePrueba, EnterYFlechasMuevenEntreControles)
{
    QSignalSpy enter(t1, &QLineEdit::returnPressed);

    tecla(t1, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(ventana.focusWidget(), t2);
    EXPECT_EQ(t1->text(), QStringLiteral("uno"));
    EXPECT_EQ(enter.count(), 0);   // no Enter reaches the text box

    tecla(t2, Qt::Key_Down);
    EXPECT_EQ(ventana.focusWidget(), t3);   // the disabled box is passed over

    tecla(t3, Qt::Key_Up);
    EXPECT_EQ(ventana.focusWidget(), t2);

    // The keypad's Enter has a key code of its own and must move like the main one.
    tecla(t2, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    EXPECT_EQ(ventana.focusWidget(), t3);

    tecla(t3, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(ventana.focusWidget(), boton);

    tecla(t1, Qt::Key_Up);
    EXPECT_EQ(ventana.focusWidget(), boton);   // round the chain: the last control
    // Asks for the neighbour directly, without moving the focus: back from the first control is
    // the last, and forward from the last is the first.
    EXPECT_EQ(ClCntrl::controlVecino(t1, false), boton);
    EXPECT_EQ(ClCntrl::controlVecino(boton, true), t1);
}

struct CasoDecimal
{
    const char *nombre;
    QLocale::Language idioma;
    QLocale::Territory pais;
    const char *teclado;   // what the keypad's decimal key types
    const char *principal; // what the main keyboard's full stop types
};

class ClCntrlDecimal : public ::testing::TestWithParam<CasoDecimal>
{
};

TEST_P(ClCntrlDecimal, TeclaDecimalDelTecladoNumerico)
{
    const CasoDecimal &c = GetParam();
    LocaleDePrueba locale(QLocale(c.idioma, c.pais));
    QLineEdit texto;
    ClCntrl control;
    control.sLinkText(&texto);

    tecla(&texto, Qt::Key_1, QStringLiteral("1"));
    // Sends a full stop whatever the locale; the modifier is what marks it as the keypad's key.
    tecla(&texto, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    tecla(&texto, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(texto.text(), QStringLiteral("1") + QString::fromUtf8(c.teclado) + QStringLiteral("5"));

    texto.clear();
    // The same key without the modifier, after a keypad press: the earlier replacement must not
    // carry over.
    tecla(&texto, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(texto.text(), QString::fromUtf8(c.principal));
}

// With Argentine Spanish the keys 1, decimal, 5 give "1,5", and with US English "1.5". The main
// keyboard's full stop is typed as it is in both.
INSTANTIATE_TEST_SUITE_P(Casos, ClCntrlDecimal,
                         ::testing::Values(CasoDecimal{"ComaDecimal", QLocale::Spanish, QLocale::Argentina, ",", "."},
                                           CasoDecimal{"PuntoDecimal", QLocale::English, QLocale::UnitedStates, ".", "."}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(ClCntrl, ManejadoresLlamadosDirectamente)
{
    LocaleDePrueba locale(QLocale(QLocale::Spanish, QLocale::Argentina));
    ClCntrl control;
    EXPECT_EQ(control.Separador_Decimal(), QStringLiteral(","));

    // The handlers take the code by reference and change it in place, so the same variable is
    // checked after each call.
    int caracter = ClCntrl::kCaracterPunto;
    control.vTextCtrl_KeyPress(caracter);
    EXPECT_EQ(caracter, ClCntrl::kCaracterPunto);   // a full stop outside the keypad stays

    int codigo = ClCntrl::kTeclaDecimalTeclado;
    // Announces that the next character comes from the keypad; the full stop that KeyPress left
    // alone above now becomes the locale's comma.
    control.vTextCtrl_KeyDown(codigo);
    control.vTextCtrl_KeyPress(caracter);
    EXPECT_EQ(caracter, int(u','));

    caracter = ClCntrl::kCaracterEnter;
    control.vTextCtrl_KeyPress(caracter);
    // Zero means that the character is dropped, which is how Enter never reaches the text.
    EXPECT_EQ(caracter, 0);

    // Without a linked text box the focus handlers do nothing.
    control.vTextCtrl_GotFocus();
    control.vTextCtrl_LostFocus();

    {
        // Replaces the Argentine locale for this block only; the outer one returns at its end.
        LocaleDePrueba ingles(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(control.Obtener_Sep_Decim(), QStringLiteral("."));   // read again on every request
    }
}

TEST(ClCntrl, BusquedaPorPrefijo)
{
    QListWidget lista;
    lista.addItems({QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("BETÚN")});
    QComboBox combo;
    combo.addItems({QStringLiteral("KILO"), QStringLiteral("LITRO"), QStringLiteral("LIBRA")});
    ClCntrl cLista, cCombo;
    cLista.sLinkListBox(&lista);
    cCombo.sLinkCBoBox(&combo);

    // The first entry that starts with the text wins, whatever its case: "bet" stops at row 1,
    // while "BETÚ" passes BETA because the accent counts. "ALFAS" is longer than the entry it
    // resembles and finds nothing. The empty text begins every entry, so it gives row 0. A failed
    // search also clears the earlier selection.
    const struct
    {
        const char *valor;
        int fila;
    } casos[] = {{"bet", 1}, {"BETÚ", 2}, {"betú", 2}, {"ALFA", 0}, {"x", -1}, {"ALFAS", -1}, {"", 0}};
    for (const auto &c : casos) {
        cLista.LstBuscarStr(QString::fromUtf8(c.valor));
        EXPECT_EQ(lista.currentRow(), c.fila) << c.valor;
        EXPECT_EQ(lista.selectedItems().size(), c.fila < 0 ? 0 : 1) << c.valor;
    }

    // LITRO comes before LIBRA in the list, so "li" gives 1; a third letter is needed to reach 2.
    cCombo.BuscarCBO(QStringLiteral("li"));
    EXPECT_EQ(combo.currentIndex(), 1);
    cCombo.BuscarCBO(QStringLiteral("LIB"));
    EXPECT_EQ(combo.currentIndex(), 2);
    cCombo.BuscarCBO(QStringLiteral("metro"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ClCntrl, TooltipDeLaLista)
{
    QListWidget lista;
    lista.addItems({QStringLiteral("8471.30.12.100A"), QStringLiteral("8471.30.19.000K")});
    lista.resize(200, 150);
    lista.show();
    // Lays the entries out at once, so that the rectangles read below are the real ones.
    lista.doItemsLayout();
    ClCntrl control;
    control.sLinkListBox(&lista);
    QWidget *vista = lista.viewport();
    const QRect primera = lista.visualItemRect(lista.item(0));
    const QRect segunda = lista.visualItemRect(lista.item(1));
    // Makes sure there is empty space under the last entry; without it the point used further down
    // would not test that case.
    ASSERT_LT(segunda.bottom() + 10, vista->height());

    // The events go to the viewport, because that is the widget that receives the mouse in a list,
    // and the positions are relative to it.
    auto mover = [vista](QPoint p, Qt::MouseButtons botones = Qt::NoButton) {
        enviar(vista, QMouseEvent(QEvent::MouseMove, QPointF(p), QPointF(vista->mapToGlobal(p)), Qt::NoButton, botones,
                                  Qt::NoModifier));
    };

    mover(primera.center());
    EXPECT_EQ(lista.toolTip(), QStringLiteral("8471.30.12.100A"));
    mover(segunda.center());
    EXPECT_EQ(lista.toolTip(), QStringLiteral("8471.30.19.000K"));
    mover(primera.center(), Qt::LeftButton);
    EXPECT_EQ(lista.toolTip(), QStringLiteral("8471.30.19.000K"));   // a button held: unchanged
    mover(QPoint(segunda.center().x(), segunda.bottom() + 10));
    EXPECT_EQ(lista.toolTip(), QStringLiteral("8471.30.19.000K"));   // below the last entry: the nearest
    mover(primera.center());
    mover(QPoint(vista->width() + 5, 5));
    EXPECT_EQ(lista.toolTip(), QString());                           // outside the list
}

TEST(ClCntrl, ControlesDeOtraClaseNoSeVinculan)
{
    QPushButton boton;
    QLineEdit texto;
    QListWidget lista;
    ClCntrl control;
    // Gives the number of the error thrown, or 0 if the link was accepted. The 0 is a long because
    // all returns of a lambda must have the same type.
    auto numero = [](auto &&vincular) {
        try {
            vincular();
        } catch (const ErrorSistema &e) {
            return e.numero();
        }
        return 0L;
    };
    EXPECT_EQ(numero([&] { control.sLinkText(&boton); }), 13);
    EXPECT_EQ(numero([&] { control.sLinkText(nullptr); }), 13);
    EXPECT_EQ(numero([&] { control.sLinkListBox(&texto); }), 13);
    EXPECT_EQ(numero([&] { control.sLinkCBoBox(&lista); }), 13);
    // The refused links left nothing behind, neither a text box nor a list.
    EXPECT_EQ(control.vTextCtrl(), nullptr);
    EXPECT_EQ(control.vListBox(), nullptr);

    control.setVTextCtrl(&texto);
    EXPECT_EQ(control.vTextCtrl(), &texto);
}

TEST(ClCntrl, VaciarTxtSoloVaciaCajasDeTexto)
{
    QWidget ventana;
    auto *a = new QLineEdit(QStringLiteral("a"), &ventana);
    auto *marco = new QWidget(&ventana);
    // Sits one level deeper, to show that the search goes into nested containers.
    auto *b = new QLineEdit(QStringLiteral("b"), marco);
    auto *combo = new QComboBox(&ventana);
    // An editable combo box and a spin box each hold a QLineEdit of their own, so a search for
    // every text box inside the window would reach them; their contents must survive.
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("combo"));
    auto *numero = new QSpinBox(&ventana);
    numero->setValue(7);
    auto *etiqueta = new QLabel(QStringLiteral("etiqueta"), &ventana);

    ClCntrl::VaciarTxt(&ventana);

    EXPECT_EQ(a->text(), QString());
    EXPECT_EQ(b->text(), QString());
    EXPECT_EQ(combo->currentText(), QStringLiteral("combo"));
    EXPECT_EQ(numero->value(), 7);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("etiqueta"));
}

} // namespace
