#include "common/ui/colocacion.h"
#include "common/ui/medidas.h"
#include "tests/support/disposicion.h"
#include "tests/support/nombre_caso.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// ---- A frame moved into the area ---------------------------------------------------------------

struct CasoDentroDelArea
{
    const char *nombre;
    QRect marco;
    QRect esperado;
};

const QRect kArea(0, 0, 1366, 728);

const CasoDentroDelArea kCasosDentroDelArea[] = {
    {"Dentro queda donde esta", QRect(100, 50, 400, 300), QRect(100, 50, 400, 300)},
    {"Justo en los bordes", QRect(0, 0, 1366, 728), QRect(0, 0, 1366, 728)},
    // The results window as a window manager opened it, its bottom 55 pixels below the task bar.
    {"Bajo el borde de abajo sube", QRect(1, 243, 1266, 540), QRect(1, 188, 1266, 540)},
    {"Mas alla del borde derecho vuelve", QRect(1200, 100, 300, 200), QRect(1066, 100, 300, 200)},
    {"Arriba y a la izquierda baja y entra", QRect(-40, -10, 300, 200), QRect(0, 0, 300, 200)},
    {"Fuera por la esquina de abajo a la derecha", QRect(1300, 700, 300, 200), QRect(1066, 528, 300, 200)},
    // Larger than the area: its title bar and left edge stay in reach.
    {"Mas ancho que el area empieza a la izquierda", QRect(300, 100, 1500, 200), QRect(0, 100, 1500, 200)},
    {"Mas alto que el area empieza arriba", QRect(100, 300, 300, 900), QRect(100, 0, 300, 900)},
};

class ColocacionDentroDelArea : public ::testing::TestWithParam<CasoDentroDelArea>
{
};

TEST_P(ColocacionDentroDelArea, MueveElMarcoLoMenosQueLoDejaDentro)
{
    EXPECT_EQ(DentroDelArea(GetParam().marco, kArea), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ColocacionDentroDelArea, ::testing::ValuesIn(kCasosDentroDelArea), PorNombre());

// An area away from the screen's corner: the windows are placed in it, not at the screen's origin.
const QRect kAreaDesplazada(40, 30, 1000, 600);

QRect conMarco(const QWidget *ventana)
{
    return ventana->geometry().marginsAdded(MarcoDeVentana(ventana));
}

// ---- Windows placed as they show -------------------------------------------------------------

TEST(ColocacionVentanas, UnaVentanaSeAbreCentradaSobreLaSuyaYDentroDelArea)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget principal;
    principal.resize(600, 400);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    // The operator has put the main window down in the area's bottom right corner.
    principal.move(kAreaDesplazada.right() - 600, kAreaDesplazada.bottom() - 420);
    QWidget resultados(&principal, Qt::Window);
    resultados.resize(700, 300);
    resultados.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&resultados));
    const QRect marco = conMarco(&resultados);
    EXPECT_TRUE(kAreaDesplazada.contains(marco));
    // It fits in height over the main window's centre; in width it is pushed in from the right edge.
    EXPECT_NEAR(marco.center().y(), principal.frameGeometry().center().y(), 1);
    EXPECT_EQ(marco.right(), kAreaDesplazada.right());
}

TEST(ColocacionVentanas, SinVentanaDuenaSeCentraEnElArea)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget ventana;
    ventana.resize(500, 300);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_NEAR(conMarco(&ventana).center().x(), kAreaDesplazada.center().x(), 1);
    EXPECT_NEAR(conMarco(&ventana).center().y(), kAreaDesplazada.center().y(), 1);
}

TEST(ColocacionVentanas, UnaVentanaConLugarPropioLoConservaDentroDelArea)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget ventana;
    // Put where the program wants it, and then part of it below the area.
    ventana.setGeometry(120, 90, 500, 200);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_EQ(ventana.geometry(), QRect(120, 90, 500, 200));
    ventana.hide();
    ventana.setGeometry(120, 500, 500, 200);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_EQ(ventana.geometry().left(), 120);
    EXPECT_EQ(conMarco(&ventana).bottom(), kAreaDesplazada.bottom());
}

TEST(ColocacionVentanas, MasGrandeQueElAreaSeAchicaHastaSuMinimo)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget achicable;
    achicable.resize(1200, 700);
    achicable.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&achicable));
    EXPECT_EQ(conMarco(&achicable), kAreaDesplazada);

    QWidget rigida;
    rigida.setMinimumSize(1100, 300);
    rigida.resize(1100, 300);
    rigida.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rigida));
    EXPECT_EQ(rigida.width(), 1100);
    EXPECT_EQ(conMarco(&rigida).left(), kAreaDesplazada.left());
}

// A window the program makes taller while it shows (a message box sizes itself as it shows) stays
// inside; one the operator resizes or moves is left where the operator wants it.
TEST(ColocacionVentanas, UnaVentanaQueCreceMostrandoseSigueDentro)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget ventana;
    ventana.setGeometry(100, 400, 300, 200);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ventana.resize(300, 450);
    EXPECT_TRUE(kAreaDesplazada.contains(conMarco(&ventana)));
    EXPECT_EQ(conMarco(&ventana).bottom(), kAreaDesplazada.bottom());
    EXPECT_EQ(ventana.height(), 450);
}

// Menus and tooltips are placed by Qt beside what opened them.
TEST(ColocacionVentanas, UnMenuQuedaDondeQtLoPone)
{
    ColocacionVentanas colocacion(kAreaDesplazada);
    QWidget menu(nullptr, Qt::Popup);
    menu.setGeometry(10, 10, 200, 100);
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(menu.geometry(), QRect(10, 10, 200, 100));
}

// Without an area of its own, a window is placed in the available part of its owner's screen.
TEST(ColocacionVentanas, SinAreaDadaUsaLaPantalla)
{
    ColocacionVentanas colocacion;
    QWidget ventana;
    ventana.resize(300, 200);
    const QRect pantalla = ventana.screen()->availableGeometry();
    ASSERT_GT(pantalla.height(), 300);
    ventana.move(pantalla.left() + 20, pantalla.bottom() - 50);
    EXPECT_EQ(colocacion.areaPara(&ventana), pantalla);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_TRUE(pantalla.contains(conMarco(&ventana)));
    EXPECT_EQ(conMarco(&ventana).bottom(), pantalla.bottom());
}

// ---- Titles ------------------------------------------------------------------------------------

// A dialog without a title of its own shows the program's name in its title bar: it opens as wide as
// that name needs, as one titled with it would.
TEST(ColocacionVentanas, UnDialogoSinTituloSeAbreTanAnchoComoElNombreDelPrograma)
{
    NombreDeAplicacion nombre(QStringLiteral("ProcesoVandrelB2V"));
    ColocacionVentanas colocacion(kArea);
    QDialog sinTitulo;
    sinTitulo.resize(200, 130);
    QDialog titulado;
    titulado.setWindowTitle(QStringLiteral("ProcesoVandrelB2V"));
    EXPECT_EQ(TituloMostrado(&sinTitulo), QStringLiteral("ProcesoVandrelB2V"));
    EXPECT_EQ(TituloMostrado(&titulado), QStringLiteral("ProcesoVandrelB2V"));
    EXPECT_EQ(AnchoTitulo(&sinTitulo), AnchoTitulo(&titulado));
    EXPECT_GT(AnchoTitulo(&sinTitulo), 200);
    sinTitulo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sinTitulo));
    EXPECT_GE(sinTitulo.width(), AnchoTitulo(&titulado));
    EXPECT_EQ(problemasEnPantalla(&sinTitulo), QStringList());
}

} // namespace
