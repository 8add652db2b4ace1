#include "common/ui/colocacion.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/escritorio_qt.h"
#include "common/ui/traducciones_qt.h"
#include "db/bases_de_datos.h"
#include "outbound/core/mod_main.h"
#include "outbound/window/frm_main.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

// ProcesoVandrelB2V: the main window's load event starts the program; whatever ends it asks the
// application to quit, and the program ends by returning from here.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's standard buttons and dialogs in Spanish, as the operators' Windows shows them.
    TraduccionesQt traducciones;
    // Every window opens inside the screen, as wide as its title needs, over the window it belongs to.
    ColocacionVentanas colocacion;
    const VersionPrograma version{VANDREL_VERSION_MAYOR, VANDREL_VERSION_MENOR, VANDREL_VERSION_REVISION};
    QApplication::setApplicationName(QStringLiteral("ProcesoVandrelB2V"));
    QApplication::setApplicationVersion(EtiquetaVersion(version).mid(2));
    setTituloPrograma(QStringLiteral("ProcesoVandrelB2V - v.") + QApplication::applicationVersion());

    DialogosQt dialogos;
    instalarDialogos(&dialogos);
    EscritorioQt escritorioQt;
    instalarEscritorio(&escritorioQt);
    // The embedded databases answer the broker's stored procedures with their SQLite equivalents.
    BasesDeDatos::registrarRutinas();

    int codigo = 0;
    {
        Frm_Main ventana(version);
        ventana.Form_Load();
        // A start-up that ended the program (a failed version gate, a newer release) shows no window.
        if (!escritorioQt.terminacionPedida()) {
            ventana.show();
            // VANDREL_SALIR_AL_MOSTRAR=1 ends the program once its window is shown with the list
            // filled: the start-up's benchmark measures the whole road to the first screen this way,
            // and reads the rows the list shows on the last line, so that a start-up that filled
            // nothing cannot pass for a fast one.
            if (qEnvironmentVariableIntValue("VANDREL_SALIR_AL_MOSTRAR") == 1) {
                std::printf("declaraciones en la lista: %d\n", ventana.grillaDespachos().filas() - 1);
                std::fflush(stdout);
                QTimer::singleShot(0, &app, &QCoreApplication::quit);
            }
        }
        codigo = app.exec();
    }
    // The program's state holds database connections: they close here, while Qt's SQL drivers are
    // still there, and nothing outlives the seams it used.
    reiniciarEstado();
    instalarEscritorio(nullptr);
    instalarDialogos(nullptr);
    return codigo;
}
