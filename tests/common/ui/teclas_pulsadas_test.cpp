/*
 * Feeds hand-made key events to TeclasPulsadas::anotar and checks that it returns true just for
 * the release of a key whose press the same window saw. A case is a sequence of events, and only
 * the result of the last one is compared; the earlier ones build up the state it depends on. A
 * separate test clears that state with olvidar between a press and its release.
 */
#include "common/ui/teclas_pulsadas.h"
#include "tests/support/nombre_caso.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One key event as a window's key filter receives it: in the window (on one of its controls) or in
// another window, pressed or released, an auto-repeat or not.
struct TeclaEnVentana
{
    bool enLaVentana;
    QEvent::Type tipo;
    int tecla;
    bool repetida;
};

constexpr TeclaEnVentana pulsadaAqui(int tecla) { return {true, QEvent::KeyPress, tecla, false}; }
constexpr TeclaEnVentana soltadaAqui(int tecla) { return {true, QEvent::KeyRelease, tecla, false}; }
constexpr TeclaEnVentana pulsadaEnOtra(int tecla) { return {false, QEvent::KeyPress, tecla, false}; }
constexpr TeclaEnVentana soltadaEnOtra(int tecla) { return {false, QEvent::KeyRelease, tecla, false}; }
// Takes the type because a held key can produce repeated releases as well as repeated presses.
constexpr TeclaEnVentana repetidaAqui(QEvent::Type tipo, int tecla) { return {true, tipo, tecla, true}; }

struct CasoTeclasPulsadas
{
    const char *nombre;
    std::vector<TeclaEnVentana> teclas;
    // Whether the last event is the release of a key the window saw pressed.
    bool completa;
};

// googletest finds this by argument type, so it must stay in the namespace of CasoTeclasPulsadas.
// Without it, a failure would print the case as raw bytes.
void PrintTo(const CasoTeclasPulsadas &c, std::ostream *os)
{
    *os << c.nombre;
}

class TeclasPulsadasEnVentana : public ::testing::TestWithParam<CasoTeclasPulsadas>
{
};

TEST_P(TeclasPulsadasEnVentana, SoloActuaLaSoltadaDeUnaTeclaPulsadaEnLaVentana)
{
    QWidget ventana;
    // Events are reported on a child control, not on the window, so anotar has to work out which
    // window the control belongs to.
    auto *control = new QLineEdit(&ventana);
    QWidget otra;
    auto *controlDeOtra = new QLineEdit(&otra);
    TeclasPulsadas teclas(&ventana);
    bool ultima = false;
    for (const TeclaEnVentana &t : GetParam().teclas) {
        // The event is handed straight to anotar with no event loop, so neither window needs to be
        // shown or have the focus.
        QKeyEvent evento(t.tipo, t.tecla, Qt::NoModifier, QString(), t.repetida);
        ultima = teclas.anotar(t.enLaVentana ? static_cast<QObject *>(control) : controlDeOtra, &evento);
    }
    EXPECT_EQ(ultima, GetParam().completa);
}

// A true release uses up its press: in SoltadaDosVeces the first gives true and the second false.
// Auto-repeats leave the press standing: in SoltadaTrasRepetirse the repeated release and press
// change nothing, and the final real release still gives true. A press in another window cancels
// the one made here.
const CasoTeclasPulsadas kCasosTeclasPulsadas[] = {
    {"PulsadaYSoltadaAqui", {pulsadaAqui(Qt::Key_Escape), soltadaAqui(Qt::Key_Escape)}, true},
    {"SoloSoltadaAqui", {soltadaAqui(Qt::Key_Escape)}, false},
    {"PulsadaEnOtraVentana", {pulsadaEnOtra(Qt::Key_Escape), soltadaAqui(Qt::Key_Escape)}, false},
    {"PulsadaAquiYLuegoEnOtra", {pulsadaAqui(Qt::Key_Escape), pulsadaEnOtra(Qt::Key_Escape), soltadaAqui(Qt::Key_Escape)}, false},
    {"SoltadaEnOtraVentana", {pulsadaAqui(Qt::Key_Escape), soltadaEnOtra(Qt::Key_Escape)}, false},
    {"OtraTeclaPulsada", {pulsadaAqui(Qt::Key_F11), soltadaAqui(Qt::Key_Escape)}, false},
    {"SoltadaDeRepeticion",
     {pulsadaAqui(Qt::Key_Escape), repetidaAqui(QEvent::KeyRelease, Qt::Key_Escape)}, false},
    {"SoltadaTrasRepetirse",
     {pulsadaAqui(Qt::Key_Escape), repetidaAqui(QEvent::KeyRelease, Qt::Key_Escape), repetidaAqui(QEvent::KeyPress, Qt::Key_Escape),
      soltadaAqui(Qt::Key_Escape)},
     true},
    {"SoltadaDosVeces", {pulsadaAqui(Qt::Key_Escape), soltadaAqui(Qt::Key_Escape), soltadaAqui(Qt::Key_Escape)}, false},
};
INSTANTIATE_TEST_SUITE_P(Casos, TeclasPulsadasEnVentana, ::testing::ValuesIn(kCasosTeclasPulsadas), PorNombre());

// A window shown anew starts with no key down.
TEST(TeclasPulsadasOlvidadas, OlvidarDejaSinTeclasPulsadas)
{
    QWidget ventana;
    TeclasPulsadas teclas(&ventana);
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    teclas.anotar(&ventana, &pulsada);
    // Without this call the release below would have a matching press before it.
    teclas.olvidar();
    EXPECT_FALSE(teclas.anotar(&ventana, &soltada));
}

} // namespace
