// The declaration document against its floor. For an import and an export of 50 and 500 items (10
// articles each) on a demo office, `XMLDespacho` is timed as the operator runs it (prompts answered
// by the scripted seam, the debug window hidden, the daily log written, the file written); the floor
// is the same statements with the same values replayed through QSqlQuery on the same connections,
// every row read, no document built. Both run in this one process, so their ratio holds on a shared
// machine where absolute times do not.

#include "proporciones.h"
#include "registro_sentencias.h"
#include "declaraciones_sinteticas.h"

#include "components/dialogos.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/arranque_b2v.h"
#include "outbound/core/inicio.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "outbound/window/frm_debug.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

using DeclaracionesSinteticas::Declaracion;

namespace {

// The main window as the start-up sees it: nothing shown.
struct VentanaSinMostrar : VentanaPrincipalB2V, VentanaEstado
{
    void setRangoFechas(const QDateTime &, const QDateTime &) override {}
    void setTitulo(const QString &) override {}
    void setVersion(const QString &) override {}
    void setConfiguracion(const QString &, const QString &, const QString &) override {}
    void cargarLista() override {}
    void iniciarEstadoServicios() override {}
    void setProcesoHabilitado(bool) override {}
    void setSinBasesDeDatos() override {}
    QString nombre() const override { return QStringLiteral("Frm_Main"); }
    void setEstado(const QString &) override {}
};

struct Caso
{
    Declaracion d;
    int productosEsperados = 0;
    RegistroSentencias::Lista sentencias;
};

std::map<std::string, Caso> g_casos;
DialogosGuionados g_dialogos;

// The peak resident memory since the last reset, in MB (Linux: VmHWM, reset through clear_refs).
double picoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void reiniciarPicoMemoria()
{
    if (std::FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Per declaration: the process's peak while one generation ran, and how much above what the process
// held before it started.
std::map<std::string, std::pair<double, double>> g_picos;

std::string nombreCaso(const Declaracion &d)
{
    return (d.tipo == QLatin1String("I") ? std::string("import ") : std::string("export ")) + std::to_string(d.items) +
           "x" + std::to_string(DeclaracionesSinteticas::kArticulosPorItem);
}

int contar(const QDomDocument &doc, const char *elemento)
{
    return doc.elementsByTagName(QString::fromLatin1(elemento)).count();
}

// One generation of the declaration's document; the file it wrote is read back, parsed and counted,
// so that a run that writes less cannot pass for a faster one. Gives an error text, empty when whole.
QString generar(const Caso &c, benchmark::State *estado)
{
    EstadoB2V &m = mod();
    m.bHayErrores = false;
    m.sDespachoActual = c.d.despacho;
    m.sTipoOperacion = c.d.tipo;
    m.sDestinacion = c.d.destinacion;
    m.dInicioGeneracion = QDateTime::currentDateTime();
    g_dialogos.mensajes.clear();
    g_dialogos.entradas = {c.d.identificador, c.d.proceso, QStringLiteral("17/12/2026"),
                           QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
    // The profile is chosen once per document, as the generation step does.
    XMLDespacho(*crearPerfilCliente(m.ConfiguracionB2V.sCFG_ClienteRef));
    if (estado)
        estado->PauseTiming();
    QString error;
    QDir carpeta(m.ConfiguracionB2V.sCFG_RUTAXML);
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.xml")}, QDir::Files);
    if (m.bHayErrores || archivos.size() != 1) {
        error = QStringLiteral("no document: ") + g_dialogos.textos().join(QStringLiteral(" | "));
    } else {
        QFile f(carpeta.filePath(archivos.first()));
        QDomDocument doc;
        if (!f.open(QIODevice::ReadOnly) || !doc.setContent(f.readAll()))
            error = QStringLiteral("the document does not parse");
        else if (contar(doc, "declarationItem") != c.d.items || contar(doc, "declarationItemProduct") != c.productosEsperados)
            error = QStringLiteral("the document carries %1 items and %2 products")
                        .arg(contar(doc, "declarationItem"))
                        .arg(contar(doc, "declarationItemProduct"));
    }
    for (const QString &a : archivos)
        carpeta.remove(a);
    if (estado)
        estado->ResumeTiming();
    return error;
}

void BM_Documento(benchmark::State &estado, const std::string &caso)
{
    const Caso &c = g_casos.at(caso);
    for (auto _ : estado) {
        const QString error = generar(c, &estado);
        if (!error.isEmpty()) {
            estado.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    estado.counters["statements/item"] = static_cast<double>(c.sentencias.size()) / c.d.items;
}

void BM_Piso(benchmark::State &estado, const std::string &caso)
{
    const Caso &c = g_casos.at(caso);
    for (auto _ : estado)
        benchmark::DoNotOptimize(RegistroSentencias::reproducir(c.sentencias));
}

// The office, its two declarations of each size, the program's start-up as its main window runs it
// and the hidden debug window it owns.
void preparar(const QString &carpeta, const QRegularExpression &filtro)
{
    qputenv("ProgramFiles", QDir::toNativeSeparators(carpeta).toLocal8Bit());
    const QString ini = OficinaDemo::crear(carpeta);
    {
        DataGateway gateway(ini);
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        gateway.LoadParameters();
        // Only the declarations of the benchmarks asked for are written and generated.
        const auto pedido = [&](const Declaracion &d) {
            return filtro.match(QString::fromStdString("document " + nombreCaso(d) + VANDREL_PROPIO)).hasMatch()
                   || filtro.match(QString::fromStdString("document " + nombreCaso(d) + VANDREL_PISO)).hasMatch();
        };
        for (int n : {50, 500}) {
            const Declaracion impo = DeclaracionesSinteticas::agregarImportacion(gateway, n, n);
            const Declaracion expo = DeclaracionesSinteticas::agregarExportacion(gateway, n, n);
            // An import subitem of several articles is one product; an export writes one per article.
            if (pedido(impo))
                g_casos[nombreCaso(impo)] = Caso{impo, n * DeclaracionesSinteticas::kSubitemsPorItem, {}};
            if (pedido(expo))
                g_casos[nombreCaso(expo)] = Caso{expo, expo.articulos, {}};
        }
    }
    BasesDeDatos::registrarRutinas();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ProcesoVandrelB2V"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QString filtro = QStringLiteral(".");
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--benchmark_filter=")))
            filtro = a.mid(19);
    }
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    DialogosInstalados instalados(g_dialogos);
    preparar(dir.path(), QRegularExpression(filtro));
    static VentanaSinMostrar ventana;
    if (IniciarProgramaB2V(ventana, VersionPrograma{1, 0, 0}) != ResultadoArranque::Completo) {
        std::fprintf(stderr, "start-up failed: %s\n", qPrintable(g_dialogos.textos().join(QLatin1Char('\n'))));
        return 1;
    }
    setVentanaPrincipal(&ventana);
    Frm_DEBUG debug;  // the program's debug window, hidden as it starts

    // A first generation warms the caches and writes what a first run writes (the processed mark,
    // the rate rows); the second is the one whose statements the floor replays.
    for (auto &[nombre, c] : g_casos) {
        QElapsedTimer reloj;
        reloj.start();
        QString error = generar(c, nullptr);
        std::fprintf(stderr, "%s: first generation %.1f s\n", nombre.c_str(), reloj.elapsed() / 1000.0);
        RegistroSentencias registro;
        reiniciarPicoMemoria();
        const double antes = picoMemoria();
        if (error.isEmpty())
            error = generar(c, nullptr);
        g_picos[nombre] = {picoMemoria(), picoMemoria() - antes};
        c.sentencias = registro.sentencias();
        if (qEnvironmentVariableIsSet("VANDREL_BENCH_COSTOSAS"))
            RegistroSentencias::informarCostosas(c.sentencias, 12);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nombre.c_str(), qPrintable(error));
            return 1;
        }
    }

    Proporciones medicion(true);
    for (const char *caso : {"import 50x10", "export 50x10", "import 500x10", "export 500x10"}) {
        if (!g_casos.count(caso))
            continue;
        const int iteraciones = QString::fromLatin1(caso).contains(QLatin1String("500")) ? 1 : 2;
        benchmark::RegisterBenchmark((std::string("document ") + caso + VANDREL_PROPIO).c_str(), BM_Documento,
                                     std::string(caso))
            ->Iterations(iteraciones)->Repetitions(3)->ReportAggregatesOnly(false)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((std::string("document ") + caso + VANDREL_PISO).c_str(), BM_Piso,
                                     std::string(caso))
            ->Iterations(iteraciones)->Repetitions(3)->ReportAggregatesOnly(false)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks(&medicion);
    benchmark::Shutdown();

    // The ratios, one a line.
    medicion.imprimir();
    for (const char *tipo : {"import", "export"}) {
        const std::string chico = std::string(tipo) + " 50x10";
        const std::string grande = std::string(tipo) + " 500x10";
        const double d50 = medicion.mejor("document " + chico + VANDREL_PROPIO) / 50;
        const double d500 = medicion.mejor("document " + grande + VANDREL_PROPIO) / 500;
        const double p50 = medicion.mejor("document " + chico + VANDREL_PISO) / 50;
        const double p500 = medicion.mejor("document " + grande + VANDREL_PISO) / 500;
        if (d50 > 0 && p50 > 0 && d500 > 0 && p500 > 0)
            std::printf("document %s per item 500 vs 50: %.2fx (floor %.2fx)\n", tipo, d500 / d50, p500 / p50);
    }
    for (const auto &[nombre, c] : g_casos)
        std::printf("document %s: %.1f statements per item\n", nombre.c_str(),
                    static_cast<double>(c.sentencias.size()) / c.d.items);
    // The process's peak while one generation ran (its check of the document included).
    for (const auto &[nombre, pico] : g_picos)
        std::printf("document %s: peak memory %.0f MB, %.0f MB above the process before it\n", nombre.c_str(),
                    pico.first, std::max(0.0, pico.second));
    std::fflush(stdout);
    // The connections close while the database drivers are still there.
    setVentanaPrincipal(nullptr);
    reiniciarEstado();
    return 0;
}
