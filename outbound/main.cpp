#include "common/ui/dialogos_qt.h"
#include "common/ui/escritorio_qt.h"
#include "db/bases_de_datos.h"
#include "outbound/licence_variants/variantes_cliente.h"
#include "outbound/window/frm_main.h"

#include <QApplication>

// ProcesoVandrelB2V: the main window's load event starts the program, and closing the window ends it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
    // The client modules' part in the processed and sent marks.
    instalarVariantesCliente();

    Frm_Main ventana(version);
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
