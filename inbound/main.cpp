#include "common/ui/dialogos_qt.h"
#include "common/ui/escritorio_qt.h"
#include "db/bases_de_datos.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_sel_archivo.h"

#include <QApplication>

namespace {

// The reading of a new document comes with the intake window; until then a file picked at start-up
// is not read.
class SinLectorDocumento : public LectorNuevoDocumento
{
public:
    void sProcesar(QString &) override {}
};

} // namespace

// ProcesoVandrel: the main window's load event starts the program with the run's state, and closing
// the window ends it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const VersionPrograma version{VANDREL_VERSION_MAYOR, VANDREL_VERSION_MENOR, VANDREL_VERSION_REVISION};
    QApplication::setApplicationName(kAplicacionVandrel);
    QApplication::setApplicationVersion(NumeroVersion(version));
    setTituloPrograma(QStringLiteral("ProcesoVandrel - v.") + QApplication::applicationVersion());

    DialogosQt dialogos;
    instalarDialogos(&dialogos);
    EscritorioQt escritorioQt;
    instalarEscritorio(&escritorioQt);
    // The embedded databases answer the broker's stored procedures with their SQLite equivalents.
    BasesDeDatos::registrarRutinas();

    EstadoVandrel estado;
    SelectorArchivoQt selector;
    SinLectorDocumento lector;
    // The version label carries the build's date, as the program's version block describes it.
    FrmMain ventana(estado, lector, selector, version, QStringLiteral(__DATE__));
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
