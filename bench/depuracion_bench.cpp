// The cleansing and transfer of an operation against their floor. On a demo office, the pending
// operation XYZ_AR_40032 is cleansed (`FRAM2_GuardarDatosToBase`, the nomenclator's validator) and
// moved into the declaration-preparation tables (`FRM3_Tranferir`), as the wizard's steps 2 and 3 run
// them, with the real main window showing the progress (its label and bar, offscreen). It is measured
// as the demo holds it (two articles) and grown to 5,000 articles: its articles repeated under new
// article numbers (so the catalogue stage adds a catalogue row for each), each with its certificate of
// origin among the operation's flex rows, the office's other operations holding as many flex rows
// again. The floor is the least the same work costs: the statements those two sent to SQLite,
// replayed on the same databases with one prepared statement per text, in the same transactions,
// every row read. Every round starts from fresh copies of the office's databases, copied outside the
// timed region, so that each side finds the operation pending and the preparation tables without it.
// The rows either side leaves (ART, INTN, the header, lines, discharges, invoices, summary and the
// catalogue) must equal the rows of the run the floor was recorded from, but for the columns that
// take the time of the run.
//
// The catalogue stage (from "Actualizando catalogo..." to "Fin de proceso": the catalogue rows, the
// summary, the stamp, the certificates and the commit) is also measured on its own in the same
// rounds, against the replay of the statements it sent, and given per article. Its progress bar must
// reach the last article.

#include "rondas.h"
#include "registro_sentencias.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/error_sistema.h"
#include "components/rutinas_sqlite.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/window/asistente_main.h"
#include "inbound/window/frm_main.h"
#include "inbound/wizard/depuracion.h"
#include "inbound/wizard/transferencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace {

const QString kInterno = QStringLiteral("XYZ_AR_40032");
const QString kMensajeCatalogo = QStringLiteral("Actualizando catalogo...");
const QString kMensajeFin = QStringLiteral("Fin de proceso");

// The operator never needs a relation here (the operation's currency is related in the demo office);
// a dialog shown would mean the program waited on a person, which the floor does not.
class DialogoNoEsperado : public DialogoRelacion
{
public:
    int mostrados = 0;
    void mostrar(TipoRelacion, EstadoVandrel &) override { ++mostrados; }
};

// The main window never reads a document here.
class SinLectura : public LectorNuevoDocumento
{
public:
    void sProcesar(QString &) override {}
};
class SinSelectorDeArchivos : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

DialogosGuionados g_dialogos;
DialogoNoEsperado g_relacion;
SinLectura g_lectura;
SinSelectorDeArchivos g_selector;

// The main window as the wizard shows its progress, with the times the catalogue stage starts and ends
// and how far its bar went in it.
class VentanaCronometrada : public AsistenteMain
{
public:
    using AsistenteMain::AsistenteMain;
    using Reloj = std::chrono::steady_clock;
    Reloj::time_point inicioCatalogo{};
    Reloj::time_point finCatalogo{};
    int barraEnCatalogo = 0;
    int maximoEnCatalogo = 0;
    bool enCatalogo = false;
    // While a recording lives: the statements sent before the stage started and before it ended.
    const RegistroSentencias *registro = nullptr;
    size_t sentenciasAntes = 0;
    size_t sentenciasHastaFin = 0;

    void reiniciar()
    {
        inicioCatalogo = finCatalogo = {};
        barraEnCatalogo = maximoEnCatalogo = 0;
        enCatalogo = false;
    }
    void mensaje(const QString &texto, bool repintar) override
    {
        if (texto == kMensajeCatalogo) {
            enCatalogo = true;
            if (registro)
                sentenciasAntes = registro->sentencias().size();
            inicioCatalogo = Reloj::now();
        } else if (enCatalogo && texto == kMensajeFin) {
            finCatalogo = Reloj::now();
            if (registro)
                sentenciasHastaFin = registro->sentencias().size();
            enCatalogo = false;
        }
        AsistenteMain::mensaje(texto, repintar);
    }
    void barraRango(int minimo, int maximo) override
    {
        if (enCatalogo)
            maximoEnCatalogo = maximo;
        AsistenteMain::barraRango(minimo, maximo);
    }
    void barraValor(int valor) override
    {
        if (enCatalogo)
            barraEnCatalogo = std::max(barraEnCatalogo, valor);
        AsistenteMain::barraValor(valor);
    }
    double segundosCatalogo() const { return std::chrono::duration<double>(finCatalogo - inicioCatalogo).count(); }
};

// One measured operation: its office, the program's state and window, the recorded statements and the
// rows of the recorded run, and the catalogue stage's times of each round.
struct Caso
{
    std::string etiqueta;
    int articulos = 0;   // 0: the demo's operation as it stands
    QString ini;
    QString carpetaBases;
    QString carpetaLimpia;   // the databases as every round must find them
    EstadoVandrel estado;
    std::unique_ptr<FrmMain> ventana;
    VentanaCronometrada *vista = nullptr;   // owned by the window

    std::map<QString, std::vector<QStringList>> referencia;   // the rows of the run the floor replays
    std::map<QString, std::set<int>> horas;                    // by table, the columns that take the run's time
    std::map<QString, QStringList> columnas;                   // by table, its columns' names
    RegistroSentencias::Lista grabadas;
    RegistroSentencias::Lista aReproducir;
    size_t inicioEtapa = 0;   // the catalogue stage's statements: [inicioEtapa, finEtapa)
    size_t finEtapa = 0;
    std::vector<double> etapaPropia;   // seconds of the catalogue stage, per round
    std::vector<double> etapaPiso;
    int lineas = 0;   // the lines the transfer writes, one per article of the operation
};

void cerrar(Caso &c)
{
    c.estado.cnINTERNOS.reset();
    c.estado.cnSYSTABLAS.reset();
    c.estado.cnCATALOGOS.reset();
    c.estado.cnHISTORIAL.reset();
    c.estado.cnNCM.reset();
    c.estado.oDataGateway.reset();
}

void abrir(Caso &c)
{
    auto gateway = std::make_shared<DataGateway>(c.ini);
    gateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway->LoadParameters();
    EstadoVandrel &e = c.estado;
    e.oDataGateway = gateway;
    e.cnINTERNOS = gateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
    e.cnSYSTABLAS = gateway->getDataConnectionByEntity(QStringLiteral("SYSTABLAS"));
    e.cnCATALOGOS = gateway->getDataConnectionByEntity(QStringLiteral("CATALOGOS"));
    e.cnHISTORIAL = gateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
    e.cnNCM = gateway->getDataConnectionByEntity(QStringLiteral("NCM"));
    // What the operator chose in the wizard: the demo's catalogue and the pending operation.
    e.sINTCAT = QStringLiteral("AUSTRAL");
    e.sInternoSeleccionado = kInterno;
    e.sVersionPrograma = QStringLiteral("1.0.0");
    e.sNombreEquipo = QStringLiteral("PC");
    e.sNombreUsuario = QStringLiteral("operador");
    e.iPermitirTransferirDI = 1;
}

// Copies the office's databases (and nothing of a journal) from one folder into another.
QString copiarBases(const QString &desde, const QString &hacia)
{
    for (const auto &b : BasesDeDatos::bases()) {
        const QString destino = QDir(hacia).filePath(b.archivo);
        for (const char *resto : {"", "-journal", "-wal", "-shm"})
            QFile::remove(destino + QLatin1String(resto));
        if (!QFile::copy(QDir(desde).filePath(b.archivo), destino))
            return QStringLiteral("the database %1 cannot be copied").arg(b.archivo);
    }
    return {};
}

std::vector<Caso *> g_casos;

// Before each side: the connections closed (every case's, so that only this case's office is open
// and its connections are the program's), the databases copied fresh from the clean ones, the
// connections opened again (untimed).
QString oficinaLimpia(Caso &c)
{
    RegistroSentencias::olvidarPreparadas();
    for (Caso *otro : g_casos)
        cerrar(*otro);
    const QString error = copiarBases(c.carpetaLimpia, c.carpetaBases);
    abrir(c);
    g_dialogos.mensajes.clear();
    g_relacion.mostrados = 0;
    c.vista->reiniciar();
    return error;
}

// The entity of a program connection's name ("vandrel_<entity>_<n>").
QString entidadDe(const QString &conexion)
{
    const qsizetype fin = conexion.lastIndexOf(QLatin1Char('_'));
    return conexion.mid(8, fin - 8);
}

// The program's connection of each entity, as open now.
std::map<QString, QString> conexionesActuales()
{
    std::map<QString, QString> r;
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        if (nombre.startsWith(QLatin1String("vandrel_")))
            r[entidadDe(nombre)] = nombre;
    }
    return r;
}

// Ours: the cleansing and the transfer, as the wizard's steps 2 and 3 run them, into the main window.
QString programa(Caso &c)
{
    EstadoVandrel &e = c.estado;
    if (!FRAM2_GuardarDatosToBase(e, *c.vista))
        return QStringLiteral("the cleansing failed: ") + g_dialogos.textos().join(QStringLiteral(" | "));
    if (!FRM3_Tranferir(e, *c.vista, g_relacion, QString()))
        return QStringLiteral("the transfer failed: ") + g_dialogos.textos().join(QStringLiteral(" | "));
    if (g_relacion.mostrados)
        return QStringLiteral("the transfer asked for a relation");
    if (c.vista->finCatalogo == VentanaCronometrada::Reloj::time_point{})
        return QStringLiteral("the catalogue stage did not end");
    return {};
}

// After our side: the catalogue stage's bar went to its last article; its time kept.
QString despuesDelPrograma(Caso &c, bool guardar)
{
    const VentanaCronometrada &v = *c.vista;
    if (c.lineas > 0 && (v.maximoEnCatalogo != c.lineas || v.barraEnCatalogo != c.lineas))
        return QStringLiteral("the catalogue stage's bar went to %1 of %2, %3 articles").arg(v.barraEnCatalogo).arg(v.maximoEnCatalogo).arg(c.lineas);
    if (guardar)
        c.etapaPropia.push_back(v.segundosCatalogo());
    return {};
}

using Foto = std::map<QString, std::vector<QStringList>>;

QString fotografiar(Caso &c, Foto &foto)
{
    static const std::vector<std::pair<const char *, const char *>> tablas = {
        {"INTERNOS", "ART"},      {"INTERNOS", "INTN"},      {"INTERNOS", "caratula"},
        {"INTERNOS", "subitems"}, {"INTERNOS", "Descargas"}, {"INTERNOS", "FACTURAS"},
        {"INTERNOS", "DESPACHO_RESUMEN"}, {"CATALOGOS", "catarticulos"}};
    const auto conexiones = conexionesActuales();
    foto.clear();
    for (const auto &[entidad, tabla] : tablas) {
        const auto it = conexiones.find(QString::fromLatin1(entidad));
        if (it == conexiones.end())
            return QStringLiteral("no connection to ") + QString::fromLatin1(entidad);
        QSqlQuery q(QSqlDatabase::database(it->second, false));
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(tabla))))
            return q.lastError().text();
        auto &filas = foto[QString::fromLatin1(tabla)];
        const int cuantas = q.record().count();
        QStringList &nombres = c.columnas[QString::fromLatin1(tabla)];
        nombres.clear();
        for (int i = 0; i < cuantas; ++i)
            nombres.append(q.record().fieldName(i));
        while (q.next()) {
            QStringList fila;
            for (int i = 0; i < cuantas; ++i)
                fila.append(q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            filas.push_back(fila);
        }
    }
    return {};
}

// The rows left, against the reference but for the columns that take the time of the run (some
// statements write the time SQLite reads, so even the replay writes its own).
QString comprobar(Caso &c)
{
    Foto foto;
    QString error = fotografiar(c, foto);
    if (!error.isEmpty())
        return error;
    for (const auto &[tabla, filas] : c.referencia) {
        const auto &otras = foto[tabla];
        if (otras.size() != filas.size())
            return QStringLiteral("%1: %2 rows, %3 expected").arg(tabla).arg(otras.size()).arg(filas.size());
        for (size_t f = 0; f < filas.size(); ++f) {
            for (int col = 0; col < filas[f].size(); ++col) {
                if (c.horas[tabla].count(col))
                    continue;
                if (otras[f].value(col) != filas[f][col])
                    return QStringLiteral("%1: row %2 column %3 is %4, %5 expected")
                        .arg(tabla).arg(f).arg(col).arg(otras[f].value(col), filas[f][col]);
            }
        }
    }
    return {};
}

// The recorded statements with the connections open now (they are opened again every round).
QString prepararReplay(Caso &c)
{
    QString error = oficinaLimpia(c);
    const auto conexiones = conexionesActuales();
    c.aReproducir = c.grabadas;
    for (auto &s : c.aReproducir) {
        const auto it = conexiones.find(entidadDe(s.conexion));
        if (it == conexiones.end())
            return QStringLiteral("no connection for ") + s.conexion;
        s.conexion = it->second;
    }
    return error;
}

// The floor: the recorded statements replayed, the catalogue stage's own timed apart.
QString piso(Caso &c, bool guardar)
{
    const auto &l = c.aReproducir;
    QString error = RegistroSentencias::reproducir(RegistroSentencias::Lista(l.begin(), l.begin() + c.inicioEtapa));
    if (!error.isEmpty())
        return error;
    const auto inicio = std::chrono::steady_clock::now();
    error = RegistroSentencias::reproducir(RegistroSentencias::Lista(l.begin() + c.inicioEtapa, l.begin() + c.finEtapa));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (!error.isEmpty())
        return error;
    if (guardar)
        c.etapaPiso.push_back(s);
    return RegistroSentencias::reproducir(RegistroSentencias::Lista(l.begin() + c.finEtapa, l.end()));
}

// Runs statements on an office's database file, outside the program (the office's preparation).
QString ejecutarEn(const QString &archivo, const QStringList &sentencias)
{
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("preparacion_depuracion"));
        db.setDatabaseName(archivo);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            RutinasSqlite::prepararBase(db, QStringLiteral("TESSORA"));
            db.transaction();
            for (const QString &sql : sentencias) {
                QSqlQuery q(db);
                if (!q.exec(sql)) {
                    error = q.lastError().text() + QStringLiteral(": ") + sql;
                    break;
                }
            }
            if (error.isEmpty())
                db.commit();
            else
                db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("preparacion_depuracion"));
    return error;
}

// The operation grown to `articulos` articles: the demo's articles repeated in turn, each copy under
// an article number of its own ("<number>-<n>"), not in the catalogue, with the position and suffixes
// of the demo's completed line and the reference code n, whose certificate of origin
// is a flex row of the operation (item n); the office's other operations hold as many flex rows.
QString crecerOperacion(Caso &c)
{
    const int n = c.articulos;
    const QString serie = QStringLiteral("WITH RECURSIVE serie(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM serie WHERE n < %1) ").arg(n);
    return ejecutarEn(QDir(c.carpetaBases).filePath(QStringLiteral("internos.db")), {
        QStringLiteral("CREATE TEMP TABLE modelo AS SELECT * FROM ART WHERE INTNRO = '%1' ORDER BY ARTORD").arg(kInterno),
        QStringLiteral("DELETE FROM ART WHERE INTNRO = '%1'").arg(kInterno),
        QStringLiteral("CREATE TEMP TABLE copias AS %1SELECT m.*, serie.n AS nuevo FROM temp.modelo m JOIN serie "
                       "ON m.rowid = (serie.n - 1) % (SELECT COUNT(*) FROM temp.modelo) + 1 ORDER BY serie.n").arg(serie),
        QStringLiteral("UPDATE temp.copias SET ARTORD = nuevo, ARTNRO = ARTNRO || '-' || nuevo, ItemReferenceCode = CAST(nuevo AS TEXT), "
                       "PRCNCM = '8208.90.00.100P', PRCSUF = 'AA(ACME)-BC01-'"),
        QStringLiteral("ALTER TABLE temp.copias DROP COLUMN nuevo"),
        QStringLiteral("INSERT INTO ART SELECT * FROM temp.copias ORDER BY ARTORD"),
        serie + QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID) SELECT '%1', 'Certificado_origen', "
                               "'CO-' || n, n FROM serie").arg(kInterno),
        serie + QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID) SELECT 'XYZ_AR_3' || (n % 50), "
                               "'Certificado_origen', 'CO-' || n, n FROM serie"),
    });
}

// The demo office with its pending operation made transferable: the line the demo leaves without a
// position (CU-320) given the position and suffixes an operator would type in the article's editor;
// grown when the case asks.
QString prepararOficina(Caso &c, const QString &carpeta)
{
    c.ini = OficinaDemo::crear(carpeta);
    c.carpetaBases = QDir(carpeta).filePath(QStringLiteral("Corvane/Bases"));
    c.carpetaLimpia = QDir(carpeta).filePath(QStringLiteral("limpia"));
    QDir().mkpath(c.carpetaLimpia);
    abrir(c);
    c.estado.cnINTERNOS->setSql(QStringLiteral("UPDATE ART SET PRCNCM = ?, PRCSUF = ? WHERE INTNRO = ? AND ARTNRO = ?"),
                                {QStringLiteral("8208.90.00.100P"), QStringLiteral("AA(ACME)-BC01-"), kInterno,
                                 QStringLiteral("CU-320")});
    if (c.estado.cnINTERNOS->ejecutar() != 1)
        return QStringLiteral("the demo's line cannot be completed");
    cerrar(c);
    if (c.articulos > 0) {
        const QString error = crecerOperacion(c);
        if (!error.isEmpty())
            return QStringLiteral("the operation cannot be grown: ") + error;
    }
    return copiarBases(c.carpetaBases, c.carpetaLimpia);
}

// Prepares a case: its office, the recorded run, the columns that take the run's time, the replay
// checked once. Registers its rounds.
QString preparar(Caso &c, const QString &carpeta, int rondas)
{
    c.ventana = std::make_unique<FrmMain>(c.estado, g_lectura, g_selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026"));
    c.vista = new VentanaCronometrada(*c.ventana, c.estado, g_relacion);
    c.ventana->show();
    for (Caso *otro : g_casos)
        cerrar(*otro);
    QString error = prepararOficina(c, carpeta);
    // The recorded run: every connection of the program open before it, none opened during it
    // (its statements would escape the recording).
    if (error.isEmpty())
        error = oficinaLimpia(c);
    const auto antes = conexionesActuales();
    if (error.isEmpty()) {
        RegistroSentencias registro;
        c.vista->registro = &registro;
        error = programa(c);
        c.vista->registro = nullptr;
        if (error.isEmpty())
            error = registro.error();
        c.grabadas = registro.sentencias();
        c.inicioEtapa = c.vista->sentenciasAntes;
        c.finEtapa = c.vista->sentenciasHastaFin;
    }
    if (error.isEmpty() && conexionesActuales() != antes)
        error = QStringLiteral("a connection was opened during the cleansing or the transfer");
    if (error.isEmpty())
        error = fotografiar(c, c.referencia);
    if (error.isEmpty() && c.referencia[QStringLiteral("subitems")].empty())
        error = QStringLiteral("the transfer wrote no line");
    if (error.isEmpty()) {
        Recordset rs;
        c.estado.cnINTERNOS->setSql(QStringLiteral("SELECT COUNT(*) FROM SUBITEMS WHERE interno = ?"), {kInterno});
        c.lineas = c.estado.cnINTERNOS->crearrs(rs) ? rs.campo(0).toInt() : 0;
    }
    if (error.isEmpty() && c.articulos > 0 && c.lineas != c.articulos)
        error = QStringLiteral("the transfer wrote %1 lines of %2 articles").arg(c.lineas).arg(c.articulos);
    if (error.isEmpty())
        error = despuesDelPrograma(c, false);
    // A second run a second later tells the columns that take the run's time.
    QThread::msleep(1100);
    if (error.isEmpty())
        error = oficinaLimpia(c);
    if (error.isEmpty())
        error = programa(c);
    Foto segunda;
    if (error.isEmpty())
        error = fotografiar(c, segunda);
    for (const auto &[tabla, filas] : c.referencia) {
        if (!error.isEmpty())
            break;
        if (segunda[tabla].size() != filas.size()) {
            error = QStringLiteral("%1: a second run left other rows").arg(tabla);
            break;
        }
        for (size_t f = 0; f < filas.size(); ++f)
            for (int col = 0; col < filas[f].size(); ++col)
                if (segunda[tabla][f].value(col) != filas[f][col])
                    c.horas[tabla].insert(col);
    }
    // The replay once, checked whole.
    if (error.isEmpty())
        error = prepararReplay(c);
    if (error.isEmpty())
        error = piso(c, false);
    if (error.isEmpty())
        error = comprobar(c);
    if (!error.isEmpty())
        return error;
    if (std::getenv("VANDREL_COSTOSAS")) {
        prepararReplay(c);
        RegistroSentencias::informarCostosas(c.aReproducir, 12);
    }

    QStringList columnasHora;
    for (const auto &[tabla, cols] : c.horas)
        for (int col : cols)
            columnasHora.append(tabla + QLatin1Char('.') + c.columnas[tabla].value(col));
    std::fprintf(stderr, "%s: %d statements recorded, %d of them in the catalogue stage; left out of the comparison, "
                         "taking the run's time: %s\n",
                 c.etiqueta.c_str(), static_cast<int>(c.grabadas.size()), static_cast<int>(c.finEtapa - c.inicioEtapa),
                 qPrintable(columnasHora.join(QStringLiteral(", "))));
    c.etapaPropia.clear();
    c.etapaPiso.clear();
    // The stage's times of the first round (the warm-up, left out by the rounds) are dropped below.
    Rondas::registrar(c.etiqueta, rondas, Lado{[&c] { return piso(c, true); }, [&c] { return prepararReplay(c); }, [&c] { return comprobar(c); }},
                      Lado{[&c] { return programa(c); }, [&c] { return oficinaLimpia(c); },
                           [&c] {
                               const QString e = despuesDelPrograma(c, true);
                               return e.isEmpty() ? comprobar(c) : e;
                           }});
    return {};
}

// "<label> catalogue stage: <median>x floor (range ...); per article: floor <t> ms, ours <t> ms".
void imprimirEtapa(const Caso &c)
{
    if (!Rondas::midio(c.etiqueta) || c.etapaPropia.size() < 2 || c.etapaPropia.size() != c.etapaPiso.size())
        return;
    std::vector<double> razones;
    std::vector<double> propia(c.etapaPropia.begin() + 1, c.etapaPropia.end());
    std::vector<double> suelo(c.etapaPiso.begin() + 1, c.etapaPiso.end());
    for (size_t i = 0; i < propia.size(); ++i)
        razones.push_back(propia[i] / suelo[i]);
    const auto [menor, mayor] = std::minmax_element(razones.begin(), razones.end());
    std::printf("%s, catalogue stage: %.2fx floor (range %.2f-%.2f, %zu rounds; floor %.1f ms, ours %.1f ms; "
                "per article: floor %.3f ms, ours %.3f ms)\n",
                c.etiqueta.c_str(), Rondas::medianaDe(razones), *menor, *mayor, razones.size(),
                Rondas::medianaDe(suelo) * 1e3, Rondas::medianaDe(propia) * 1e3,
                Rondas::medianaDe(suelo) * 1e3 / c.lineas, Rondas::medianaDe(propia) * 1e3 / c.lineas);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    DialogosInstalados instalados(g_dialogos);
    BasesDeDatos::registrarRutinas();
    static Caso demo;
    demo.etiqueta = "cleansing and transfer";
    static Caso grande;
    grande.etiqueta = "cleansing and transfer 5000";
    grande.articulos = 5000;
    g_casos = {&demo, &grande};

    QString error;
    try {
        error = preparar(demo, dir.filePath(QStringLiteral("demo")), 15);
        if (!error.isEmpty())
            error = QStringLiteral("%1: %2").arg(QString::fromStdString(demo.etiqueta), error);
        if (error.isEmpty()) {
            error = preparar(grande, dir.filePath(QStringLiteral("grande")), 7);
            if (!error.isEmpty())
                error = QStringLiteral("%1: %2").arg(QString::fromStdString(grande.etiqueta), error);
        }
    } catch (const ErrorSistema &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cleansing and transfer: %s\n", qPrintable(error));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    for (const Caso *c : {&demo, &grande}) {
        imprimirEtapa(*c);
        std::printf("%s: %d statements, %d lines\n", c->etiqueta.c_str(), static_cast<int>(c->grabadas.size()), c->lineas);
    }
    std::fflush(stdout);
    // The connections close while the database drivers are still there.
    RegistroSentencias::olvidarPreparadas();
    for (Caso *c : {&demo, &grande}) {
        cerrar(*c);
        c->ventana.reset();
    }
    return 0;
}
