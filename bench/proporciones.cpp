/*
 * Keeps the fastest time per iteration reported for each benchmark, then divides paired results.
 * ReportRuns fills a map keyed by function name and imprimir walks it, so printing has to come
 * after the runs. Aggregates, failed runs and runs without iterations stay out of the map.
 */
#include "proporciones.h"

#include <algorithm>
#include <cstdio>

namespace {

bool terminaEn(const std::string &texto, const std::string &fin)
{
    return texto.size() >= fin.size() && texto.compare(texto.size() - fin.size(), fin.size(), fin) == 0;
}

} // namespace

Proporciones::Proporciones(bool mostrar)
    : ConsoleReporter(OO_Tabular)
    , m_mostrar(mostrar)
{
}

bool Proporciones::ReportContext(const Context &contexto)
{
    // Google Benchmark runs nothing when this returns false, so the silent mode must still answer
    // true.
    return m_mostrar ? ConsoleReporter::ReportContext(contexto) : true;
}

void Proporciones::ReportRuns(const std::vector<Run> &corridas)
{
    for (const Run &r : corridas) {
        if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
            continue;
        const double segundos = r.real_accumulated_time / static_cast<double>(r.iterations);
        auto [it, nuevo] = m_mejores.emplace(r.run_name.function_name, segundos);
        if (!nuevo)
            it->second = std::min(it->second, segundos);
    }
    if (m_mostrar)
        ConsoleReporter::ReportRuns(corridas);
}

double Proporciones::mejor(const std::string &nombre) const
{
    const auto it = m_mejores.find(nombre);
    return it == m_mejores.end() ? 0.0 : it->second;
}

void Proporciones::imprimir() const
{
    const std::string piso = VANDREL_PISO;
    for (const auto &[nombre, tiempo] : m_mejores) {
        if (!terminaEn(nombre, piso) || tiempo <= 0)
            continue;
        const std::string etiqueta = nombre.substr(0, nombre.size() - piso.size());
        const double propio = mejor(etiqueta + VANDREL_PROPIO);
        // A floor of 2 ms against 5 ms of ours prints 2.50x; a label without a time of ours is
        // skipped.
        if (propio > 0)
            std::printf("%s: %.2fx floor\n", etiqueta.c_str(), propio / tiempo);
    }
    std::fflush(stdout);
}
