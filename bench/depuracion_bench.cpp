// The cleansing and transfer of an operation against their floor. On a demo office, the pending
// operation XYZ_AR_40032 is cleansed (`FRAM2_GuardarDatosToBase`, the nomenclator's validator) and
// moved into the declaration-preparation tables (`FRM3_Tranferir`), as the wizard's steps 2 and 3 run
// them. The floor is the least the same work costs: the statements those two sent to SQLite, replayed
// on the same databases with one prepared statement per text, in the same transactions, every row
// read. Every round starts from fresh copies of the office's databases, copied outside the timed
// region, so that each side finds the operation pending and the preparation tables without it. The
// rows either side leaves (ART, INTN, the header, lines, discharges, invoices, summary and the
// catalogue) must equal the rows of the run the floor was recorded from, but for the columns that
// take the time of the run.

#include "rondas.h"
#include "registro_sentencias.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/error_sistema.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/wizard/depuracion.h"
#include "inbound/wizard/transferencia.h"
#include "inbound/wizard/vista_asistente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>

namespace {

const QString kInterno = QStringLiteral("XYZ_AR_40032");

// The operator never needs a relation here (the operation's currency is related in the demo office);
// a dialog shown would mean the program waited on a person, which the floor does not.
class DialogoNoEsperado : public DialogoRelacion
{
public:
    int mostrados = 0;
    void mostrar(TipoRelacion, EstadoVandrel &) override { ++mostrados; }
};

// The office and the program's state, its connections opened on the office's databases.
struct Oficina
{
    QString ini;
    QString carpetaBases;
    QString carpetaLimpia;   // the databases as every round must find them
    EstadoVandrel estado;
};

Oficina *g_oficina = nullptr;
DialogosGuionados g_dialogos;
DialogoNoEsperado g_relacion;

void cerrar(Oficina &o)
{
    o.estado.cnINTERNOS.reset();
    o.estado.cnSYSTABLAS.reset();
    o.estado.cnCATALOGOS.reset();
    o.estado.cnHISTORIAL.reset();
    o.estado.cnNCM.reset();
    o.estado.oDataGateway.reset();
}

void abrir(Oficina &o)
{
    auto gateway = std::make_shared<DataGateway>(o.ini);
    gateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway->LoadParameters();
    EstadoVandrel &e = o.estado;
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

// Before each side: the connections closed, the databases copied fresh from the clean ones, the
// connections opened again (untimed).
QString oficinaLimpia()
{
    RegistroSentencias::olvidarPreparadas();
    cerrar(*g_oficina);
    const QString error = copiarBases(g_oficina->carpetaLimpia, g_oficina->carpetaBases);
    abrir(*g_oficina);
    g_dialogos.mensajes.clear();
    g_relacion.mostrados = 0;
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

// Ours: the cleansing and the transfer, as the wizard's steps 2 and 3 run them.
QString programa()
{
    EstadoVandrel &e = g_oficina->estado;
    VistaAsistenteMuda vista;
    if (!FRAM2_GuardarDatosToBase(e, vista))
        return QStringLiteral("the cleansing failed: ") + g_dialogos.textos().join(QStringLiteral(" | "));
    if (!FRM3_Tranferir(e, vista, g_relacion, QString()))
        return QStringLiteral("the transfer failed: ") + g_dialogos.textos().join(QStringLiteral(" | "));
    if (g_relacion.mostrados)
        return QStringLiteral("the transfer asked for a relation");
    return {};
}

// The rows a side leaves, by table, each row's values in the table's order (rows by rowid).
using Foto = std::map<QString, std::vector<QStringList>>;
std::map<QString, QStringList> g_columnas;   // by table, its columns' names

QString fotografiar(Foto &foto)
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
        const int columnas = q.record().count();
        QStringList &nombres = g_columnas[QString::fromLatin1(tabla)];
        nombres.clear();
        for (int i = 0; i < columnas; ++i)
            nombres.append(q.record().fieldName(i));
        while (q.next()) {
            QStringList fila;
            for (int i = 0; i < columnas; ++i)
                fila.append(q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            filas.push_back(fila);
        }
    }
    return {};
}

Foto g_referencia;                          // the rows of the run the floor replays
std::map<QString, std::set<int>> g_horas;   // by table, the columns that take the run's time

// The rows left, against the reference but for the columns that take the time of the run (some
// statements write the time SQLite reads, so even the replay writes its own).
QString comprobar()
{
    Foto foto;
    QString error = fotografiar(foto);
    if (!error.isEmpty())
        return error;
    for (const auto &[tabla, filas] : g_referencia) {
        const auto &otras = foto[tabla];
        if (otras.size() != filas.size())
            return QStringLiteral("%1: %2 rows, %3 expected").arg(tabla).arg(otras.size()).arg(filas.size());
        for (size_t f = 0; f < filas.size(); ++f) {
            for (int c = 0; c < filas[f].size(); ++c) {
                if (g_horas[tabla].count(c))
                    continue;
                if (otras[f].value(c) != filas[f][c])
                    return QStringLiteral("%1: row %2 column %3 is %4, %5 expected")
                        .arg(tabla).arg(f).arg(c).arg(otras[f].value(c), filas[f][c]);
            }
        }
    }
    return {};
}

// The recorded statements with the connections open now (they are opened again every round).
RegistroSentencias::Lista g_grabadas;
RegistroSentencias::Lista g_aReproducir;

QString prepararReplay()
{
    QString error = oficinaLimpia();
    const auto conexiones = conexionesActuales();
    g_aReproducir = g_grabadas;
    for (auto &s : g_aReproducir) {
        const auto it = conexiones.find(entidadDe(s.conexion));
        if (it == conexiones.end())
            return QStringLiteral("no connection for ") + s.conexion;
        s.conexion = it->second;
    }
    return error;
}

QString piso()
{
    return RegistroSentencias::reproducir(g_aReproducir);
}

// The demo office with its pending operation made transferable: the line the demo leaves without a
// position (CU-320) given the position and suffixes an operator would type in the article's editor.
QString prepararOficina(Oficina &o, const QString &carpeta)
{
    o.ini = OficinaDemo::crear(carpeta);
    o.carpetaBases = QDir(carpeta).filePath(QStringLiteral("Corvane/Bases"));
    o.carpetaLimpia = QDir(carpeta).filePath(QStringLiteral("limpia"));
    QDir().mkpath(o.carpetaLimpia);
    abrir(o);
    o.estado.cnINTERNOS->setSql(QStringLiteral("UPDATE ART SET PRCNCM = ?, PRCSUF = ? WHERE INTNRO = ? AND ARTNRO = ?"),
                                {QStringLiteral("8208.90.00.100P"), QStringLiteral("AA(ACME)-BC01-"), kInterno,
                                 QStringLiteral("CU-320")});
    if (o.estado.cnINTERNOS->ejecutar() != 1)
        return QStringLiteral("the demo's line cannot be completed");
    cerrar(o);
    return copiarBases(o.carpetaBases, o.carpetaLimpia);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    DialogosInstalados instalados(g_dialogos);
    BasesDeDatos::registrarRutinas();
    static Oficina oficina;
    g_oficina = &oficina;

    QString error;
    try {
        error = prepararOficina(oficina, dir.path());
        // The recorded run: every connection of the program open before it, none opened during it
        // (its statements would escape the recording).
        if (error.isEmpty())
            error = oficinaLimpia();
        const auto antes = conexionesActuales();
        if (error.isEmpty()) {
            RegistroSentencias registro;
            error = programa();
            if (error.isEmpty())
                error = registro.error();
            g_grabadas = registro.sentencias();
        }
        if (error.isEmpty() && conexionesActuales() != antes)
            error = QStringLiteral("a connection was opened during the cleansing or the transfer");
        if (error.isEmpty())
            error = fotografiar(g_referencia);
        if (error.isEmpty() && g_referencia[QStringLiteral("subitems")].empty())
            error = QStringLiteral("the transfer wrote no line");
        // A second run a second later tells the columns that take the run's time.
        QThread::msleep(1100);
        if (error.isEmpty())
            error = oficinaLimpia();
        if (error.isEmpty())
            error = programa();
        Foto segunda;
        if (error.isEmpty())
            error = fotografiar(segunda);
        for (const auto &[tabla, filas] : g_referencia) {
            if (!error.isEmpty())
                break;
            if (segunda[tabla].size() != filas.size()) {
                error = QStringLiteral("%1: a second run left other rows").arg(tabla);
                break;
            }
            for (size_t f = 0; f < filas.size(); ++f)
                for (int c = 0; c < filas[f].size(); ++c)
                    if (segunda[tabla][f].value(c) != filas[f][c])
                        g_horas[tabla].insert(c);
        }
        // The replay once, checked whole.
        if (error.isEmpty())
            error = prepararReplay();
        if (error.isEmpty())
            error = piso();
        if (error.isEmpty())
            error = comprobar();
    } catch (const ErrorSistema &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cleansing and transfer: %s\n", qPrintable(error));
        return 1;
    }
    QStringList columnasHora;
    for (const auto &[tabla, columnas] : g_horas)
        for (int c : columnas)
            columnasHora.append(tabla + QLatin1Char('.') + g_columnas[tabla].value(c));
    std::fprintf(stderr, "cleansing and transfer: %d statements recorded; left out of the comparison, taking the run's time: %s\n",
                 static_cast<int>(g_grabadas.size()), qPrintable(columnasHora.join(QStringLiteral(", "))));

    Rondas::registrar("cleansing and transfer", 15, Lado{piso, prepararReplay, comprobar},
                      Lado{programa, oficinaLimpia, comprobar});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    std::printf("cleansing and transfer: %d statements\n", static_cast<int>(g_grabadas.size()));
    std::fflush(stdout);
    // The connections close while the database drivers are still there.
    RegistroSentencias::olvidarPreparadas();
    cerrar(oficina);
    return 0;
}
