// The outbound program's start-up: from process start to the main window shown with the list filled
// on the demo office, against a program that only shows an empty QMainWindow. Both are Release builds
// started offscreen and end once shown.

#include "proporciones.h"

#include "db/oficina_demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_programFiles;

void arrancar(benchmark::State &estado, const QString &programa)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ProgramFiles"), QDir::toNativeSeparators(g_programFiles));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("VANDREL_SALIR_AL_MOSTRAR"), QStringLiteral("1"));
    for (auto _ : estado) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programa, {});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            estado.SkipWithError(("did not end once shown: " + programa.toStdString()).c_str());
            break;
        }
    }
}

void BM_Programa(benchmark::State &estado)
{
    arrancar(estado, QStringLiteral(VANDREL_PROGRAMA_B2V));
}

void BM_VentanaVacia(benchmark::State &estado)
{
    arrancar(estado, QStringLiteral(VANDREL_VENTANA_VACIA));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_programFiles = dir.path();
    OficinaDemo::crear(g_programFiles);

    Proporciones medicion(true);
    for (auto [nombre, funcion] : {std::pair{"startup demo office" VANDREL_PROPIO, &BM_Programa},
                                   std::pair{"startup demo office" VANDREL_PISO, &BM_VentanaVacia}}) {
        benchmark::RegisterBenchmark(nombre, funcion)
            ->Iterations(8)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks(&medicion);
    benchmark::Shutdown();
    // The floor is a program that only shows an empty QMainWindow.
    medicion.imprimir();
    return 0;
}
