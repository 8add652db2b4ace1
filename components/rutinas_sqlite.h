#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;

// The broker's stored procedures and SQL functions live in SQL Server. On the embedded SQLite
// databases they are routines registered here, under their production names, before a connection
// is opened; the SQLite backend answers "{call name(...)}" and function calls from this registry.
struct ResultadoRutina
{
    QStringList campos;
    QVector<QVariantList> filas;
    long filasAfectadas = 0;
};

using ProcedimientoSqlite = std::function<ResultadoRutina(QSqlDatabase &db, const QVariantList &argumentos)>;
using FuncionSqlite = std::function<QVariant(const QVariantList &argumentos)>;
// How the connection a routine runs on names another entity's database in a statement: "[<name>]",
// the name the data-access configuration gives that entity (the embedded backend attaches the other
// file under it). Raises ErrorSistema when the entity or its name cannot be used.
using BaseDeEntidad = std::function<QString(const QString &entidad)>;
// A registered procedure as the backend calls it.
using RutinaSqlite = std::function<ResultadoRutina(QSqlDatabase &db, const QVariantList &argumentos, const BaseDeEntidad &bases)>;

namespace RutinasSqlite {

// A procedure written in C++.
void registrarProcedimiento(const QString &nombre, ProcedimientoSqlite procedimiento);

// A procedure written as SQL: statements separated by ";" (outside quotes), using the named
// parameters ":nombre" of `parametros` (in call order). The rows of the last statement that gives
// rows are the procedure's result; the other statements add to the rows affected. Another entity's
// database is written as that entity in braces, "{HISTORIAL}.CARATULA_CARATULA": each call names it
// as its connection does, so that an installation's own database names reach the routine.
void registrarProcedimientoSql(const QString &nombre, const QStringList &parametros, const QString &sql);

// A scalar function with a fixed number of arguments (-1: any number).
void registrarFuncion(const QString &nombre, int argumentos, FuncionSqlite funcion);

// Used by the backend.
const RutinaSqlite *procedimiento(const QString &nombre);
struct Funcion
{
    QString nombre;
    int argumentos;
    FuncionSqlite funcion;
};
const QVector<Funcion *> &funciones();

// The functions and collation are registered on the handle of Qt's SQLite driver with this program's
// own SQLite library, which is sound only when the driver was built against that same library (as
// Debian's and vcpkg's Qt are; Qt's installer builds carry a copy of their own). Raises ErrorSistema,
// naming both, when the driver's SQLite (its source id, as the driver reports it) is another one.
void comprobarBibliotecaSqlite(const QString &idDelControlador);

// Registers on an open QSQLITE database what the broker's SQL Server has built in or installed: the
// comparison collations "CI_AS" and "MODERN_SPANISH_CI_AS" (case-insensitive, accent-sensitive,
// trailing blanks ignored),
// GETDATE(), LEN(), DB_NAME() (giving `nombreBase`) and every registered function.
void prepararBase(QSqlDatabase &db, const QString &nombreBase);

// The same, on a SQLite handle of any origin: the extension that the SQLite ODBC driver loads registers
// these on its own connections. VANDREL_NOMBRE_BASE(name) sets what DB_NAME() gives on that handle.
void registrarEnSqlite(sqlite3 *db, const QString &nombreBase);

// Reads the columns and rows of an executed query; SQLite columns declared DATE or DATETIME give
// QDate / QDateTime values.
void leerFilas(QSqlQuery &q, ResultadoRutina &r);

// The rows that an executed statement (not a query) inserted, updated or deleted. SQLite repeats the
// count of the last such statement for any other kind (CREATE, DROP, ATTACH...); those give 0 here.
long filasCambiadas(QSqlQuery &q);

// Runs SQL-text statements with named parameters, as registrarProcedimientoSql does; usable by
// C++ procedures that are mostly SQL. An entity in braces is named by `bases`; a text that names one
// without `bases` is refused.
ResultadoRutina ejecutarSql(QSqlDatabase &db, const QString &sql, const QStringList &nombres,
                            const QVariantList &valores, const BaseDeEntidad &bases = {});

} // namespace RutinasSqlite
