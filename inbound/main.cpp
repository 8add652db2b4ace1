#include "common/ui/colocacion.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/escritorio_qt.h"
#include "common/ui/traducciones_qt.h"
#include "db/bases_de_datos.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/asistente_main.h"
#include "inbound/window/frm_datos_xml.h"
#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_relacion.h"
#include "inbound/window/frm_sel_archivo.h"
#include "inbound/window/frm_seleccionar_facturas.h"

#include <QApplication>

// ProcesoVandrel: the main window's load event starts the program with the run's state, and closing
// the window ends it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's standard buttons and dialogs in Spanish, as the operators' Windows shows them.
    TraduccionesQt traducciones;
    // Every window opens inside the screen, as wide as its title needs, over the window it belongs to.
    ColocacionVentanas colocacion;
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
    // The new-operation window reads the documents; it reloads the main window's list after a run.
    DialogoRelacionQt relaciones;
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevoInterno(estado, relaciones, facturas);
    // The version label carries the build's date, as the program's version block describes it.
    FrmMain ventana(estado, nuevoInterno, selector, version, QStringLiteral(__DATE__));
    nuevoInterno.setVentanaPrincipal(&ventana);
    // "Ver Datos del Archivo" reads the last document again as the new-operation window does, with
    // progress lines of its own.
    LecturaDatosArchivo lecturaDatos(estado, relaciones, facturas, &ventana);
    ventana.setVerDatos(&lecturaDatos.verDatos());
    // The wizard's steps and commands, owned by the window.
    auto *asistente = new AsistenteMain(ventana, estado, relaciones);
    asistente->nuevoInterno = [&nuevoInterno] { nuevoInterno.exec(); };
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
