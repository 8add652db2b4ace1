#include "proporciones.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of the benchmarks that need nothing before they are registered: runs them and prints the
// ratio of each label.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Proporciones proporciones;
    benchmark::RunSpecifiedBenchmarks(&proporciones);
    benchmark::Shutdown();
    proporciones.imprimir();
    return 0;
}
