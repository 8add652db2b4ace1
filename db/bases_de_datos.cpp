/*
 * Builds an office on disk: six SQLite files made from the schemas in the program's resources, and
 * an INI file that tells the data gateway where they are. The table in bases() drives both, so
 * files and configuration agree on their names. Scripts run through ejecutarScript, which opens a
 * connection of its own, applies the text in one transaction and lets go of the file before
 * reporting an error. Routines are registered once per process, apart from the files, and each
 * connection is prepared through RutinasSqlite before its statements run.
 */
#include "bases_de_datos.h"

#include "components/error_sistema.h"
#include "components/rutas.h"
#include "components/rutinas_sqlite.h"
#include "rutinas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <optional>

namespace BasesDeDatos {

const QList<Base> &bases()
{
    // Entity and database name are not interchangeable: HISTORIAL is reached by sibling statements
    // as PROCESOLEGAJO, and INTERNOS as TESSORA.
    static const QList<Base> b{
        {QStringLiteral("INTERNOS"), QStringLiteral("internos.db"), QStringLiteral("TESSORA"), QStringLiteral(":/db/esquemas/internos.sql")},
        {QStringLiteral("NCM"), QStringLiteral("ncm.db"), QStringLiteral("NCM"), QStringLiteral(":/db/esquemas/ncm.sql")},
        {QStringLiteral("HISTORIAL"), QStringLiteral("historial.db"), QStringLiteral("PROCESOLEGAJO"), QStringLiteral(":/db/esquemas/historial.sql")},
        {QStringLiteral("REGOPERACIONES"), QStringLiteral("regoperaciones.db"), QStringLiteral("REGOPERACIONES"), QStringLiteral(":/db/esquemas/regoperaciones.sql")},
        {QStringLiteral("SYSTABLAS"), QStringLiteral("systablas.db"), QStringLiteral("SYSTABLAS"), QStringLiteral(":/db/esquemas/systablas.sql")},
        {QStringLiteral("CATALOGOS"), QStringLiteral("catalogos.db"), QStringLiteral("CATALOGOS"), QStringLiteral(":/db/esquemas/catalogos.sql")},
    };
    return b;
}

QString leerRecurso(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorSistema(ErrorSistema::kConfiguracion, QStringLiteral("No se encontró %1").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

namespace {

// "-- parametros: a, b" on the first lines of a routine file names its arguments in call order.
QStringList parametrosDeRutina(const QString &texto)
{
    // The whole text is searched and the first matching line wins; a routine without one is
    // registered with no arguments.
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        const QString l = linea.trimmed();
        if (l.startsWith(QLatin1String("-- parametros:"), Qt::CaseInsensitive)) {
            QStringList r;
            // The prefix is 14 characters long, so "-- parametros: a, b" leaves " a, b" and gives
            // {a, b}. Empty parts are dropped: "a,,b" also gives two names.
            for (const QString &p : l.mid(14).split(QLatin1Char(','), Qt::SkipEmptyParts))
                r.append(p.trimmed());
            return r;
        }
    }
    return {};
}

} // namespace

void registrarRutinas()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    QDirIterator it(QStringLiteral(":/db/rutinas"), {QStringLiteral("*.sql")});
    while (it.hasNext())
        registrarRutinaSql(QFileInfo(it.next()).completeBaseName());
    registrarRutinasCpp();
}

void registrarRutinaSql(const QString &nombre)
{
    const QString texto = leerRecurso(QStringLiteral(":/db/rutinas/%1.sql").arg(nombre));
    RutinasSqlite::registrarProcedimientoSql(nombre, parametrosDeRutina(texto), texto);
}

void ejecutarScript(const QString &archivoBase, const QString &script)
{
    const QString nombre = QStringLiteral("script_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // All of the script or nothing; and whatever happens the file is closed again, so a failed script
    // leaves no open transaction that would lock the file against the next one.
    std::optional<ErrorSistema> error;
    {
        // Qt keeps connections by name, so each call makes a unique one. The inner block ends the
        // life of db before removeDatabase, which needs every handle to the connection gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivoBase);
        try {
            if (!db.open())
                throw ErrorSistema(ErrorSistema::kErrorConexion, db.lastError().text(), archivoBase);
            RutinasSqlite::prepararBase(db, QFileInfo(archivoBase).completeBaseName());
            if (!db.transaction())
                throw ErrorSistema(ErrorSistema::kErrorBaseDatos, db.lastError().text(), archivoBase);
            try {
                RutinasSqlite::ejecutarSql(db, script, {}, {});
                if (!db.commit())
                    throw ErrorSistema(ErrorSistema::kErrorBaseDatos, db.lastError().text(), archivoBase);
            } catch (...) {
                // Also reached when the commit itself fails, so the transaction is ended before
                // the connection is closed.
                db.rollback();
                throw;
            }
        } catch (const ErrorSistema &e) {
            // Held back rather than thrown on, so that the close and the removal below happen
            // first; the caller then gets the same error.
            error = e;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    if (error)
        throw *error;
}

void crearBases(const QString &carpeta)
{
    QDir().mkpath(carpeta);
    for (const Base &b : bases()) {
        const QString archivo = QDir(carpeta).absoluteFilePath(b.archivo);
        // The schema must meet an empty database; SQLite creates the file again when
        // ejecutarScript opens it.
        QFile::remove(archivo);
        ejecutarScript(archivo, leerRecurso(b.esquema));
    }
}

void escribirConfiguracion(const QString &rutaIni, const QString &carpetaBases, const QString &perfil)
{
    QDir().mkpath(QFileInfo(rutaIni).absolutePath());
    // QSettings would otherwise keep the keys and profiles already in the file and only add to
    // them.
    QFile::remove(rutaIni);
    QSettings ini(rutaIni, QSettings::IniFormat);
    const QDir dirIni(QFileInfo(rutaIni).absolutePath());
    ini.beginGroup(perfil);
    for (const Base &b : bases()) {
        ini.beginGroup(b.entidad);
        ini.setValue(QStringLiteral("motor"), QStringLiteral("sqlite"));
        // Stored relative to the INI file's folder: with the layout of crearOficina, INTERNOS gets
        // "Bases/internos.db".
        ini.setValue(QStringLiteral("base"), dirIni.relativeFilePath(QDir(carpetaBases).absoluteFilePath(b.archivo)));
        ini.setValue(QStringLiteral("nombre"), b.nombre);
        ini.endGroup();
    }
    ini.endGroup();
    ini.sync();
}

QString crearOficina(const QString &programFiles)
{
    registrarRutinas();
    const QString corvane = Rutas::unir(programFiles, QStringLiteral("Corvane"));
    const QString carpetaBases = Rutas::unir(corvane, QStringLiteral("Bases"));
    // The databases come before the configuration, so a schema that fails stops the work before a
    // new configuration names them.
    crearBases(carpetaBases);
    const QString ini = Rutas::unir(corvane, QStringLiteral("datagatewayconfig.ini"));
    escribirConfiguracion(ini, carpetaBases);
    return ini;
}

} // namespace BasesDeDatos
