#include "oficina_demo.h"

#include "components/error_sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// CrearOficinaDemo <folder> [--si-falta] [--latidos]: creates the demo office in the folder that the
// programs' "ProgramFiles" variable is to name. With --si-falta an office already there is kept; with
// --latidos as well, the outside services' heartbeats of that kept office are written anew, as if the
// services had just run (for the demo office only: an office of the broker's has services of its own).
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool siFalta = args.removeAll(QStringLiteral("--si-falta")) > 0;
    const bool latidos = args.removeAll(QStringLiteral("--latidos")) > 0;
    if (args.size() != 1) {
        err << "Uso: CrearOficinaDemo <carpeta> [--si-falta] [--latidos]\n";
        return 2;
    }
    const QString carpeta = QDir(args.first()).absolutePath();
    try {
        if (siFalta && OficinaDemo::existe(carpeta)) {
            if (latidos)
                OficinaDemo::escribirLatidos(carpeta, QDateTime::currentDateTime());
            return 0;
        }
        QDir().mkpath(carpeta);
        OficinaDemo::crear(carpeta);
    } catch (const ErrorSistema &e) {
        err << "No se pudo crear la oficina de demostración: " << e.descripcion() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Oficina de demostración creada en " << carpeta << "\n";
    return 0;
}
