// The outbound program's start-up: from process start to the main window shown with the list filled
// on the demo office, against a program that only shows an empty QMainWindow. Both are Release builds
// started offscreen and end once shown; they alternate round by round, the first round is left out,
// and a run of the program whose list shows no declaration fails.

#include "rondas.h"

#include "db/oficina_demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString g_programFiles;

// Starts the program and waits for it to end; gives an error text, empty when it ended well. With
// `lista`, the program must say it showed at least one declaration.
QString arrancar(const QString &programa, bool lista)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ProgramFiles"), QDir::toNativeSeparators(g_programFiles));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("VANDREL_SALIR_AL_MOSTRAR"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programa, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("did not end once shown: ") + programa;
    if (!lista)
        return {};
    const QString salida = QString::fromLocal8Bit(p.readAllStandardOutput());
    const qsizetype i = salida.lastIndexOf(QLatin1String("declaraciones en la lista: "));
    const int filas = i < 0 ? 0 : salida.mid(i + 27).trimmed().toInt();
    return filas > 0 ? QString() : QStringLiteral("the list was not filled: ") + salida.trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    g_programFiles = dir.path();
    OficinaDemo::crear(g_programFiles);

    // The floor is a program that only shows an empty QMainWindow.
    Rondas::registrar("startup demo office", 15,
                      Lado{[] { return arrancar(QStringLiteral(VANDREL_VENTANA_VACIA), false); }, {}},
                      Lado{[] { return arrancar(QStringLiteral(VANDREL_PROGRAMA_B2V), true); }, {}});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    return 0;
}
