#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report as usual, and the best time per iteration of each benchmark over its
// repetitions, so that a benchmark's main can print the ratios of one run. The best of several is the
// least disturbed by a shared machine.
class Medicion : public benchmark::ConsoleReporter
{
public:
    Medicion() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            const double segundos = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto [it, nuevo] = m_mejor.emplace(r.run_name.function_name, segundos);
            if (!nuevo && segundos < it->second)
                it->second = segundos;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration; 0 when the benchmark did not run or failed.
    double mejor(const std::string &nombre) const
    {
        const auto it = m_mejor.find(nombre);
        return it == m_mejor.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_mejor;
};
