/*
 * Times two sides of a job in alternating order and keeps the paired times under a label.
 * Registration only records the label and hands Google Benchmark a closure; the times exist once
 * the benchmarks have run, so the medians and the printed summary must be asked for after that.
 * Closure and readers share two function-local statics, the list of labels and the map of times.
 */
#include "rondas.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

struct Medida
{
    std::vector<double> piso;
    std::vector<double> propio;
    bool completa = false;
};

std::vector<std::string> &orden()
{
    static std::vector<std::string> o;
    return o;
}

std::map<std::string, Medida> &medidas()
{
    static std::map<std::string, Medida> m;
    return m;
}

// Runs one side; gives its seconds, or -1 with the error in `error`.
double correr(const Lado &lado, QString &error)
{
    if (lado.antes) {
        error = lado.antes();
        if (!error.isEmpty())
            return -1;
    }
    const auto inicio = std::chrono::steady_clock::now();
    error = lado.trabajo();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // The clock has already stopped here, and an error from this check still turns the time into
    // -1.
    if (error.isEmpty() && lado.despues)
        error = lado.despues();
    return error.isEmpty() ? s : -1;
}

} // namespace

double Rondas::medianaDe(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const size_t n = valores.size();
    // Sorted 1, 2, 4, 10 gives (2 + 4) / 2 = 3; sorted 1, 2, 3 gives 2.
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

void Rondas::registrar(const std::string &etiqueta, int rondas, Lado piso, Lado propio)
{
    orden().push_back(etiqueta);
    benchmark::RegisterBenchmark(etiqueta.c_str(), [etiqueta, piso, propio](benchmark::State &estado) {
        Medida &m = medidas()[etiqueta];
        // Starting from empty keeps a repeated run from mixing with earlier times, and a run that
        // fails leaves `completa` false.
        m = Medida{};
        int ronda = 0;
        for (auto _ : estado) {
            QString error;
            double tPiso = 0, tPropio = 0;
            const bool pisoPrimero = ronda % 2 == 0;
            for (int lado = 0; lado < 2; ++lado) {
                // In round 1 `pisoPrimero` is false, so pass 0 runs ours and pass 1 the floor.
                const bool esPiso = (lado == 0) == pisoPrimero;
                const double t = correr(esPiso ? piso : propio, error);
                if (t < 0) {
                    estado.SkipWithError(((esPiso ? "floor: " : "ours: ") + error.toStdString()).c_str());
                    return;
                }
                (esPiso ? tPiso : tPropio) = t;
            }
            // Manual time needs a value in each iteration, so Google's own figure includes the
            // first round, which the vectors omit.
            estado.SetIterationTime(tPropio);
            if (ronda++ > 0) {
                m.piso.push_back(tPiso);
                m.propio.push_back(tPropio);
            }
        }
        m.completa = !m.piso.empty();
        if (m.completa) {
            estado.counters["floor_ms"] = medianaDe(m.piso) * 1e3;
            estado.counters["ours_ms"] = medianaDe(m.propio) * 1e3;
        }
    })->Iterations(rondas + 1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

bool Rondas::midio(const std::string &etiqueta)
{
    const auto it = medidas().find(etiqueta);
    return it != medidas().end() && it->second.completa;
}

double Rondas::mediana(const std::string &etiqueta, bool piso)
{
    if (!midio(etiqueta))
        return 0;
    const Medida &m = medidas().at(etiqueta);
    return medianaDe(piso ? m.piso : m.propio);
}

void Rondas::imprimir()
{
    for (const std::string &etiqueta : orden()) {
        if (!midio(etiqueta))
            continue;
        const Medida &m = medidas().at(etiqueta);
        std::vector<double> razones;
        for (size_t i = 0; i < m.piso.size(); ++i)
            razones.push_back(m.propio[i] / m.piso[i]);
        // The ratios are paired by round: floor 1, 2, 4 against ours 2, 2, 12 gives 2, 1, 3,
        // median 2, though both medians are 2. `midio` guarantees at least one ratio to
        // dereference.
        const auto [menor, mayor] = std::minmax_element(razones.begin(), razones.end());
        std::printf("%s: %.2fx floor (range %.2f-%.2f, %zu rounds; floor %.1f ms, ours %.1f ms)\n", etiqueta.c_str(),
                    medianaDe(razones), *menor, *mayor, razones.size(), medianaDe(m.piso) * 1e3,
                    medianaDe(m.propio) * 1e3);
    }
    std::fflush(stdout);
}

double picoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        // The kernel reports kB: "VmHWM: 204800 kB" gives 200.
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void reiniciarPicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
