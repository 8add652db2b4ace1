// The declaration document against its floor. For an import and an export of 50 and 500 items (10
// articles each) on a demo office, `XMLDespacho` is timed as the operator runs it (prompts answered
// by the scripted seam, the debug window hidden, the daily log written, the file written). The floor
// is the least the same document costs: the statements that generation sent, replayed on the same
// connections with one prepared statement per text and every row read, then the same document's
// elements and texts written with QXmlStreamWriter and saved. Both run in this one process in
// alternating rounds (rondas.h), so their ratio holds on a shared machine where absolute times do not.
// Every generated file must equal, byte for byte, the one the same build writes with its remembered
// reads switched off. An import of 2,000 items is measured too, to show the cost per article flat
// (its reference is written with the remembered reads: see main). The sizes of 50 and 500 items are
// measured a second time with the program's main window shown (offscreen) taking the builders'
// status, as the operator has it at the desk; both runs are printed.

#include "rondas.h"
#include "registro_sentencias.h"
#include "declaraciones_sinteticas.h"

#include "components/cache_lecturas.h"
#include "components/dialogos.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/arranque_b2v.h"
#include "outbound/core/inicio.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "outbound/window/frm_debug.h"
#include "outbound/window/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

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

// One part of the document as a reader gives it, for the floor to write again.
struct Pieza
{
    QXmlStreamReader::TokenType tipo;
    QString nombre;
    QString texto;
    QXmlStreamAttributes atributos;
};

struct Caso
{
    Declaracion d;
    RegistroSentencias::Lista sentencias;
    QByteArray referencia;        // the document written without remembered reads
    std::vector<Pieza> piezas;     // the same document, read
};

std::map<std::string, Caso> g_casos;
constexpr int kItemsGrande = 2000;
DialogosGuionados g_dialogos;
// The main window shown, for the runs that have it; the stand-in that shows nothing takes the status
// otherwise.
Frm_Main *g_principal = nullptr;
VentanaEstado *g_sinMostrar = nullptr;
const char *const kConVentana = ", window shown";

// Per declaration: the process's peak while one generation ran, and how much above what the process
// held before it started.
std::map<std::string, std::pair<double, double>> g_picos;

std::string nombreCaso(const Declaracion &d)
{
    return (d.tipo == QLatin1String("I") ? std::string("import ") : std::string("export ")) + std::to_string(d.items) +
           "x" + std::to_string(DeclaracionesSinteticas::kArticulosPorItem);
}

QString carpetaXml()
{
    return mod().ConfiguracionB2V.sCFG_RUTAXML;
}

// One generation of the declaration's document, as the generation step runs it (marked as under way,
// and with the main window's grid disabled while it runs when the window is shown); nothing else.
QString generar(const Caso &c, bool conVentana = false)
{
    EstadoB2V &m = mod();
    if (conVentana) {
        setVentanaPrincipal(g_principal);
        g_principal->setGrillaHabilitada(false);
    }
    m.bProcesando = true;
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
    m.bProcesando = false;
    if (conVentana) {
        g_principal->setGrillaHabilitada(true);
        setVentanaPrincipal(g_sinMostrar);
    }
    return m.bHayErrores ? QStringLiteral("no document: ") + g_dialogos.textos().join(QStringLiteral(" | ")) : QString();
}

// The document the last generation wrote, taken out of the folder; an error text when there is not
// exactly one.
QString tomarDocumento(QByteArray &bytes)
{
    QDir carpeta(carpetaXml());
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.xml")}, QDir::Files);
    QString error;
    if (archivos.size() != 1) {
        error = QStringLiteral("%1 documents written").arg(archivos.size());
    } else {
        QFile f(carpeta.filePath(archivos.first()));
        if (!f.open(QIODevice::ReadOnly))
            error = QStringLiteral("the document cannot be read");
        bytes = f.readAll();
    }
    for (const QString &a : archivos)
        carpeta.remove(a);
    return error;
}

// The generated document, checked byte for byte against the one written without remembered reads:
// a faster run must write the same document.
QString comprobar(const Caso &c)
{
    QByteArray bytes;
    QString error = tomarDocumento(bytes);
    if (error.isEmpty() && bytes != c.referencia)
        error = QStringLiteral("the document differs from the one written without remembered reads");
    return error;
}

// The document's parts, read once before the rounds.
std::vector<Pieza> leerPiezas(const QByteArray &bytes)
{
    std::vector<Pieza> piezas;
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            piezas.push_back({t, r.qualifiedName().toString(), {}, r.attributes()});
        else if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::StartDocument
                 || t == QXmlStreamReader::EndDocument)
            piezas.push_back({t, {}, {}, {}});
        else if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::Comment)
            piezas.push_back({t, {}, r.text().toString(), {}});
    }
    return piezas;
}

// The floor's writing: the same elements, values and comments through QXmlStreamWriter, encoded in
// ISO-8859-1 and saved.
QString escribirPiezas(const std::vector<Pieza> &piezas, const QString &ruta)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    for (const Pieza &p : piezas) {
        switch (p.tipo) {
        case QXmlStreamReader::StartDocument: w.writeStartDocument(); break;
        case QXmlStreamReader::EndDocument: w.writeEndDocument(); break;
        case QXmlStreamReader::StartElement:
            w.writeStartElement(p.nombre);
            w.writeAttributes(p.atributos);
            break;
        case QXmlStreamReader::EndElement: w.writeEndElement(); break;
        case QXmlStreamReader::Characters: w.writeCharacters(p.texto); break;
        case QXmlStreamReader::Comment: w.writeComment(p.texto); break;
        default: break;
        }
    }
    QFile f(ruta);
    const QByteArray bytes = texto.toLatin1();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QStringLiteral("the floor cannot write its document");
    return {};
}

QString piso(const Caso &c, const QString &ruta)
{
    const QString error = RegistroSentencias::reproducir(c.sentencias);
    return error.isEmpty() ? escribirPiezas(c.piezas, ruta) : error;
}

// Whether the document is written with the remembered reads.
void conAtajos(bool si)
{
    EstadoB2V &m = mod();
    for (const auto *cn : {&m.cnHISTORIAL, &m.cnINTERNOS, &m.cnNCM}) {
        if (*cn)
            (*cn)->cacheLecturas()->setApagada(!si);
    }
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
            const QString nombre = QString::fromStdString("document " + nombreCaso(d));
            return filtro.match(nombre).hasMatch() || filtro.match(nombre + QLatin1String(kConVentana)).hasMatch();
        };
        for (int n : {50, 500}) {
            const Declaracion impo = DeclaracionesSinteticas::agregarImportacion(gateway, n, n);
            const Declaracion expo = DeclaracionesSinteticas::agregarExportacion(gateway, n, n);
            // An import subitem of several articles is one product; an export writes one per article.
            if (pedido(impo))
                g_casos[nombreCaso(impo)] = Caso{impo, {}, {}, {}};
            if (pedido(expo))
                g_casos[nombreCaso(expo)] = Caso{expo, {}, {}, {}};
        }
        // The import of 2,000 items (20,000 articles) shows whether the cost per article stays flat;
        // its rows are written only when it is asked for.
        Declaracion grande;
        grande.tipo = QStringLiteral("I");
        grande.items = kItemsGrande;
        if (pedido(grande)) {
            const Declaracion impo = DeclaracionesSinteticas::agregarImportacion(gateway, kItemsGrande, 999);
            g_casos[nombreCaso(impo)] = Caso{impo, {}, {}, {}};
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
    // The main window as the operator has it, shown at the size it opens with; its own debug window
    // stays hidden. It takes the status only in the runs that have it.
    std::unique_ptr<Frm_Main> principal;
    const bool conVentana = std::any_of(g_casos.begin(), g_casos.end(), [&](const auto &caso) {
        return caso.second.d.items <= 500
               && QRegularExpression(filtro).match(QString::fromStdString("document " + caso.first) + QLatin1String(kConVentana)).hasMatch();
    });
    if (conVentana) {
        principal = std::make_unique<Frm_Main>(VersionPrograma{1, 0, 0});
        principal->show();
        QApplication::processEvents();
        g_principal = principal.get();
    }
    g_sinMostrar = &ventana;
    setVentanaPrincipal(&ventana);
    Frm_DEBUG debug;  // the program's debug window, hidden as it starts

    // A first generation warms the caches and writes what a first run writes (the processed mark,
    // the rate rows); the second, without remembered reads, writes the document
    // every later one must equal; the third is the one whose statements the floor replays.
    for (auto &[nombre, c] : g_casos) {
        QElapsedTimer reloj;
        reloj.start();
        QString error = generar(c);
        QByteArray bytes;
        if (error.isEmpty())
            error = tomarDocumento(bytes);
        std::fprintf(stderr, "%s: first generation %.1f s\n", nombre.c_str(), reloj.elapsed() / 1000.0);
        // Without remembered reads the import reads the operation's every article once per article:
        // at 2,000 items (20,000 articles) that takes many minutes, so the largest import's reference
        // is written with them, as every timed generation is (the smaller sizes check that the
        // remembered reads change nothing).
        const bool sinAtajos = c.d.items <= 500;
        if (sinAtajos)
            conAtajos(false);
        if (error.isEmpty())
            error = generar(c);
        if (sinAtajos)
            conAtajos(true);
        if (error.isEmpty())
            error = tomarDocumento(c.referencia);
        c.piezas = leerPiezas(c.referencia);
        {
            RegistroSentencias registro;
            reiniciarPicoMemoria();
            const double antes = picoMemoria();
            if (error.isEmpty())
                error = generar(c);
            g_picos[nombre] = {picoMemoria(), picoMemoria() - antes};
            if (error.isEmpty())
                error = comprobar(c);
            if (error.isEmpty())
                error = registro.error();
            c.sentencias = registro.sentencias();
        }
        if (error.isEmpty())
            error = RegistroSentencias::reproducir(c.sentencias);
        if (qEnvironmentVariableIsSet("VANDREL_BENCH_COSTOSAS"))
            RegistroSentencias::informarCostosas(c.sentencias, 12);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nombre.c_str(), qPrintable(error));
            return 1;
        }
    }

    const QString rutaPiso = QDir(dir.path()).filePath(QStringLiteral("piso.xml"));
    for (const char *caso : {"import 50x10", "export 50x10", "import 500x10", "export 500x10", "import 2000x10"}) {
        if (!g_casos.count(caso))
            continue;
        const Caso *c = &g_casos.at(caso);
        const int rondas = c->d.items >= 500 ? 5 : 9;
        Rondas::registrar(std::string("document ") + caso, rondas, Lado{[c, rutaPiso] { return piso(*c, rutaPiso); }},
                          Lado{[c] { return generar(*c); }, {}, [c] { return comprobar(*c); }});
        // Right after it, so that both meet much the same load: the same job with the window shown.
        if (g_principal && c->d.items <= 500)
            Rondas::registrar(std::string("document ") + caso + kConVentana, rondas,
                              Lado{[c, rutaPiso] { return piso(*c, rutaPiso); }},
                              Lado{[c] { return generar(*c, true); }, {}, [c] { return comprobar(*c); }});
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The ratios, one a line.
    Rondas::imprimir();
    // The cost per item of the generation and of its floor at each size measured (medians of the
    // rounds), and each against its own figure at 50 items: a cost that grows with the document shows
    // as a ratio above 1.
    for (const char *tipo : {"import", "export"}) {
        const std::string chico = std::string("document ") + tipo + " 50x10";
        if (!Rondas::midio(chico))
            continue;
        const double d50 = Rondas::mediana(chico, false) / 50, p50 = Rondas::mediana(chico, true) / 50;
        std::printf("document %s per item at 50: %.3f ms (floor %.3f ms)\n", tipo, d50 * 1e3, p50 * 1e3);
        for (const int items : {500, kItemsGrande}) {
            const std::string caso = std::string("document ") + tipo + " " + std::to_string(items) + "x10";
            if (!Rondas::midio(caso))
                continue;
            const double d = Rondas::mediana(caso, false) / items, p = Rondas::mediana(caso, true) / items;
            std::printf("document %s per item at %d: %.3f ms (floor %.3f ms)\n", tipo, items, d * 1e3, p * 1e3);
            std::printf("document %s per item %d vs 50: %.2fx (floor %.2fx)\n", tipo, items, d / d50, p / p50);
        }
    }
    // What the shown window adds: the medians of our side in the two runs (each run's ratio to its
    // floor, printed above, is the figure that holds on a shared machine).
    for (const auto &[nombre, c] : g_casos) {
        const std::string oculta = "document " + nombre, mostrada = oculta + kConVentana;
        if (!Rondas::midio(oculta) || !Rondas::midio(mostrada))
            continue;
        const double o = Rondas::mediana(oculta, false), m = Rondas::mediana(mostrada, false);
        std::printf("%s, window shown against hidden: %.2fx (ours %.1f ms against %.1f ms)\n", oculta.c_str(), m / o,
                    m * 1e3, o * 1e3);
    }
    for (const auto &[nombre, c] : g_casos)
        std::printf("document %s: %.1f statements per item\n", nombre.c_str(),
                    static_cast<double>(c.sentencias.size()) / c.d.items);
    // The process's peak while one generation ran.
    for (const auto &[nombre, pico] : g_picos)
        std::printf("document %s: peak memory %.0f MB, %.0f MB above the process before it\n", nombre.c_str(),
                    pico.first, std::max(0.0, pico.second));
    std::fflush(stdout);
    // The connections close while the database drivers are still there.
    RegistroSentencias::olvidarPreparadas();
    setVentanaPrincipal(nullptr);
    reiniciarEstado();
    principal.reset();
    return 0;
}
