#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A benchmark measured against its floor is registered twice under one label: "<label>/piso" for the
// floor (the same work done by a plain tool) and "<label>/propio" for our code. The shared main runs
// them and prints, for each label, "<label>: <ours / floor>x floor" with the best time of each side.
#define VANDREL_PISO "/piso"
#define VANDREL_PROPIO "/propio"

// Keeps the best time per iteration of every benchmark over its repetitions (the least disturbed by
// a shared machine), and prints the ratios of the run. With `mostrar` it also prints the usual
// console table as the runs come.
class Proporciones : public benchmark::ConsoleReporter
{
public:
    explicit Proporciones(bool mostrar = false);

    bool ReportContext(const Context &contexto) override;
    void ReportRuns(const std::vector<Run> &corridas) override;

    // Seconds per iteration of a benchmark by its name; 0 when it did not run or failed.
    double mejor(const std::string &nombre) const;
    // "<label>: <ours / floor>x floor" for every label that ran on both sides.
    void imprimir() const;

private:
    bool m_mostrar;
    std::map<std::string, double> m_mejores;
};
