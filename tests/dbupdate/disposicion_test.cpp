// Remozar's one window, loaded on the demo office with its three pending scripts, fits the
// operators' screen with nothing cut or covered (tests/support/disposicion.h says what is checked).

#include "dbupdate/form1.h"
#include "dbupdate/portapapeles.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "common/ui/colocacion.h"
#include "components/rutas.h"
#include "db/oficina_demo.h"
#include "tests/support/disposicion.h"
#include "tests/support/entorno_prueba.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DisposicionRemozar, CabeEnLaPantallaSinControlesCortadosNiEncimados)
{
    EntornoPrueba entorno;
    // The window opens on the screen as the program's start has it open, under the program's name.
    ColocacionVentanas colocacion{areaDePantallaDelOperador()};
    NombreDeAplicacion nombre(QStringLiteral("Remozar"));
    AjustesUsuarioEnArchivo ajustes(entorno.ruta(QStringLiteral("ajustes.ini")));
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado(escritorio);
    OficinaDemo::crear(entorno.carpeta());
    PortapapelesGrabado portapapeles;
    Form1 ventana(Rutas::unir(entorno.carpeta(), QStringLiteral("Corvane"), QStringLiteral("Remozar")), QString(), portapapeles,
                  direccionVersionRemozar(), entorno.ruta(QStringLiteral("fallos")));
    ventana.Form_Load();
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QCoreApplication::processEvents();
    EXPECT_EQ(problemasEnPantalla(&ventana), QStringList());
    EXPECT_EQ(botonesFueraEnPantallaChica(&ventana), QStringList());
}

} // namespace
