#include "proporciones.h"

#include "db/bases_de_datos.h"
#include "dbupdate/remozar.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kScripts = 100;
constexpr int kSentencias = 100;
const QString kObjetivo = QStringLiteral("9.99");

// An office, 100 update scripts of 100 statements each (every statement its own batch, the most
// batches the updater can be given), and the same statements as one transaction for the sqlite3 shell.
struct Mundo
{
    QTemporaryDir carpeta;
    QString ini;
    QString historial;
    QString original;
    QString scripts;
    QString todo;
    QString sqlite3;

    Mundo()
    {
        BasesDeDatos::registrarRutinas();
        ini = BasesDeDatos::crearOficina(carpeta.path());
        historial = carpeta.filePath(QStringLiteral("Corvane/Bases/historial.db"));
        original = carpeta.filePath(QStringLiteral("historial.original.db"));
        QFile::copy(historial, original);
        scripts = carpeta.filePath(QStringLiteral("Remozar"));
        QDir().mkpath(scripts);
        QByteArray shell = "BEGIN;\n";
        for (int s = 0; s < kScripts; ++s) {
            const QByteArray tabla = "BENCH_" + QByteArray::number(s);
            QByteArrayList sentencias;
            sentencias.append("CREATE TABLE " + tabla + " (ID INT, TEXTO VARCHAR(40), IMPORTE DECIMAL(18,2))");
            for (int i = 1; i < kSentencias - 1; ++i)
                sentencias.append("INSERT INTO " + tabla + " (ID, TEXTO, IMPORTE) VALUES (" + QByteArray::number(i)
                                  + ", 'renglón " + QByteArray::number(i) + "', " + QByteArray::number(i * 1.25) + ")");
            sentencias.append("UPDATE " + tabla + " SET IMPORTE = IMPORTE * 2 WHERE ID > 50");
            QByteArray script;
            for (const QByteArray &sentencia : sentencias) {
                script += sentencia + "\r\nGO\r\n";
                shell += sentencia + ";\n";
            }
            QFile f(QDir(scripts).filePath(QStringLiteral("Ver_3.%1.sql").arg(100 + s)));
            f.open(QIODevice::WriteOnly);
            f.write(script);
        }
        shell += "UPDATE Parametros SET VersionAPP = '" + kObjetivo.toUtf8() + "';\nCOMMIT;\n";
        todo = carpeta.filePath(QStringLiteral("todo.sql"));
        QFile f(todo);
        f.open(QIODevice::WriteOnly);
        f.write(shell);
        sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    }

    static Mundo &uno()
    {
        static Mundo m;
        return m;
    }
};

bool restaurar(const QString &original, const QString &copia)
{
    QFile::remove(copia);
    return QFile::copy(original, copia);
}

class SinProgreso : public ProgresoRemozar
{
public:
    void script(int, const QString &) override {}
    void lote(const QString &) override {}
};

using Reloj = std::chrono::steady_clock;

double segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// The floor: the sqlite3 shell runs the same statements in one transaction on a copy of the database.
void piso(benchmark::State &state)
{
    Mundo &m = Mundo::uno();
    if (m.sqlite3.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const QString copia = m.carpeta.filePath(QStringLiteral("piso.db"));
    for (auto _ : state) {
        restaurar(m.original, copia);
        const auto inicio = Reloj::now();
        QProcess shell;
        shell.setStandardInputFile(m.todo);
        shell.start(m.sqlite3, {QStringLiteral("-bail"), copia});
        shell.waitForFinished(-1);
        state.SetIterationTime(segundos(inicio));
        if (shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            return;
        }
    }
}

// Ours: the updater's load (connection, database version, listing, target) and its run.
void propio(benchmark::State &state)
{
    Mundo &m = Mundo::uno();
    SinProgreso progreso;
    for (auto _ : state) {
        restaurar(m.original, m.historial);
        const auto inicio = Reloj::now();
        std::optional<FalloRemozar> fallo;
        {
            DataGateway gateway(m.ini);
            gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
            gateway.LoadParameters();
            EstadoRemozar e;
            CargarRemozar(e, gateway, m.scripts, QStringLiteral("manual:") + kObjetivo);
            fallo = EjecutarScripts(*e.cnBaseDatos, e.carpeta, e.scripts, e.VersionAPP, progreso);
        }
        state.SetIterationTime(segundos(inicio));
        if (fallo) {
            state.SkipWithError(fallo->descripcion.toStdString().c_str());
            return;
        }
    }
}

BENCHMARK(piso)->Name("remozar 100x100" VANDREL_PISO)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(propio)->Name("remozar 100x100" VANDREL_PROPIO)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace
