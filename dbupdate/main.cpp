#include "dbupdate/form1.h"
#include "dbupdate/portapapeles.h"
#include "dbupdate/remozar.h"

#include "common/ui/colocacion.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/escritorio_qt.h"
#include "common/ui/traducciones_qt.h"
#include "db/bases_de_datos.h"

#include <QApplication>

// Remozar: brings the declaration database up to the target version with the scripts beside it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's standard buttons and dialogs in Spanish, as the operators' Windows shows them.
    TraduccionesQt traducciones;
    // Every window opens inside the screen, as wide as its title needs, over the window it belongs to.
    ColocacionVentanas colocacion;
    QApplication::setApplicationName(QStringLiteral("Remozar"));
    QApplication::setApplicationVersion(QStringLiteral(VANDREL_VERSION));
    setTituloPrograma(QStringLiteral("Remozar - v.") + QApplication::applicationVersion());

    DialogosQt dialogos;
    instalarDialogos(&dialogos);
    EscritorioQt escritorioQt;
    instalarEscritorio(&escritorioQt);
    // The embedded databases answer the broker's stored procedures with their SQLite equivalents.
    BasesDeDatos::registrarRutinas();

    // The whole command line, as the program has always been given its target version.
    const QString lineaComandos = LineaComandosRemozar(app.arguments());
    PortapapelesQt portapapeles;
    Form1 ventana(QCoreApplication::applicationDirPath(), lineaComandos, portapapeles);
    dialogos.setVentana(&ventana);
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
