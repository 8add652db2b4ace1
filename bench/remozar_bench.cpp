#include "rondas.h"

#include "db/bases_de_datos.h"
#include "dbupdate/remozar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The database updater against its floor: 100 update scripts of 100 statements each (every statement
// its own batch, the most batches the updater can be given) run by the updater's load and run, against
// the same batches executed in this process through QSqlQuery in one transaction on a copy of the
// same database. Rounds alternate (rondas.h).
namespace {

constexpr int kScripts = 100;
constexpr int kSentencias = 100;
const QString kObjetivo = QStringLiteral("9.99");

// An office, its update scripts, and the same statements in memory for the floor.
struct Mundo
{
    QTemporaryDir carpeta;
    QString ini;
    QString historial;
    QString original;
    QString scripts;
    QStringList lotes;

    Mundo()
    {
        BasesDeDatos::registrarRutinas();
        ini = BasesDeDatos::crearOficina(carpeta.path());
        historial = carpeta.filePath(QStringLiteral("Corvane/Bases/historial.db"));
        original = carpeta.filePath(QStringLiteral("historial.original.db"));
        QFile::copy(historial, original);
        scripts = carpeta.filePath(QStringLiteral("Remozar"));
        QDir().mkpath(scripts);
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
                lotes.append(QString::fromUtf8(sentencia));
            }
            QFile f(QDir(scripts).filePath(QStringLiteral("Ver_3.%1.sql").arg(100 + s)));
            f.open(QIODevice::WriteOnly);
            f.write(script);
        }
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

// The floor: the same batches through QSqlQuery on a copy of the database, in one transaction, with
// the version stamp; the connection opened and closed inside the timing as the updater's is.
QString piso()
{
    Mundo &m = Mundo::uno();
    const QString nombre = QStringLiteral("piso_remozar");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(m.carpeta.filePath(QStringLiteral("piso.db")));
        if (!db.open() || !db.transaction()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const QString &lote : m.lotes) {
                if (!q.exec(lote)) {
                    error = q.lastError().text();
                    break;
                }
            }
            if (error.isEmpty()) {
                q.prepare(QStringLiteral("UPDATE Parametros SET VersionAPP = ?"));
                q.addBindValue(kObjetivo);
                if (!q.exec())
                    error = q.lastError().text();
            }
            q.finish();
            if (error.isEmpty() && !db.commit())
                error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return error;
}

// Ours: the updater's load (connection, database version, listing, target) and its run.
QString propio()
{
    Mundo &m = Mundo::uno();
    SinProgreso progreso;
    std::optional<FalloRemozar> fallo;
    {
        DataGateway gateway(m.ini);
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        gateway.LoadParameters();
        EstadoRemozar e;
        CargarRemozar(e, gateway, m.scripts, QStringLiteral("manual:") + kObjetivo);
        fallo = EjecutarScripts(*e.cnBaseDatos, e.carpeta, e.scripts, e.VersionAPP, progreso);
    }
    return fallo ? fallo->descripcion : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Each side starts from the database as it was.
    Rondas::registrar("remozar 100x100", 7,
                      Lado{piso, [] {
                               Mundo &m = Mundo::uno();
                               return restaurar(m.original, m.carpeta.filePath(QStringLiteral("piso.db")))
                                          ? QString() : QStringLiteral("cannot copy the database");
                           }},
                      Lado{propio, [] {
                               Mundo &m = Mundo::uno();
                               return restaurar(m.original, m.historial) ? QString() : QStringLiteral("cannot copy the database");
                           }});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    return 0;
}
