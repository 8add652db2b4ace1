#include "components/rutas.h"
#include "outbound/core/log_diario.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

QDateTime g_momentoHijo;

QDateTime momentoHijo()
{
    return g_momentoHijo;
}

} // namespace

// log_diario_concurrente_hijo <program-files folder> <local data folder> <moment, ISO> <name> <lines>:
// a program that logs into the day's daily log as a generation does, the file kept open for the whole
// run (LogDiarioAbierto), every line dated at the moment given. Its lines are "<name> <n>" followed by
// a filler of a length that changes with n, so that a line written over in part shows. It logs line 0,
// says "listo" on its standard output and waits for a line on its standard input before it logs the
// others, so that the test has every child holding the file open before any of them goes on; then it
// says "terminado". Exit code 0 when every line was logged, 2 on wrong arguments.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    qputenv("ProgramFiles", QFile::encodeName(args.at(1)));
    Rutas::DatosLocalesEn datosLocales(args.at(2));
    g_momentoHijo = QDateTime::fromString(args.at(3), Qt::ISODate);
    const QString nombre = args.at(4);
    const int lineas = args.at(5).toInt();
    if (!g_momentoHijo.isValid() || lineas < 1)
        return 2;
    setRelojLog(momentoHijo);

    const auto mensaje = [&](int n) {
        return nombre + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') + QString(n % 37, QLatin1Char('x'));
    };
    {
        LogDiarioAbierto abierto;
        WriteLog(mensaje(0));
        std::fputs("listo\n", stdout);
        std::fflush(stdout);
        char orden[16];
        if (!std::fgets(orden, sizeof orden, stdin))
            return 3;
        for (int n = 1; n < lineas; ++n)
            WriteLog(mensaje(n));
    }
    std::fputs("terminado\n", stdout);
    std::fflush(stdout);
    setRelojLog(nullptr);
    return 0;
}
