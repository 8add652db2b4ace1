#include "proporciones.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace {

// Keeps the best time of every benchmark and prints nothing itself.
class Recolector : public benchmark::BenchmarkReporter
{
public:
    std::map<std::string, double> mejores;

    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &corridas) override
    {
        for (const Run &r : corridas) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const std::string nombre = r.run_name.function_name;
            auto [it, nuevo] = mejores.emplace(nombre, std::numeric_limits<double>::max());
            it->second = std::min(it->second, r.GetAdjustedRealTime());
        }
    }
};

bool terminaEn(const std::string &texto, const std::string &fin)
{
    return texto.size() >= fin.size() && texto.compare(texto.size() - fin.size(), fin.size(), fin) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    benchmark::Shutdown();

    const std::string piso = VANDREL_PISO;
    for (const auto &[nombre, tiempo] : recolector.mejores) {
        if (!terminaEn(nombre, piso))
            continue;
        const std::string etiqueta = nombre.substr(0, nombre.size() - piso.size());
        const auto propio = recolector.mejores.find(etiqueta + VANDREL_PROPIO);
        if (propio == recolector.mejores.end() || tiempo <= 0)
            continue;
        std::printf("%s: %.2fx floor\n", etiqueta.c_str(), propio->second / tiempo);
    }
    return 0;
}
