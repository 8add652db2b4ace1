#pragma once

#include <QString>
#include <QStringList>

// The embedded office: the six databases of the broker as SQLite files created from the schemas kept
// in this folder, the data-access configuration that names them, and the SQLite equivalents of the
// broker's stored procedures and functions.
namespace BasesDeDatos {

struct Base
{
    QString entidad;  // entity name of the data-access component
    QString archivo;  // SQLite file name
    QString nombre;   // the database's own name, under which statements of the siblings reach it
    QString esquema;  // resource path of its schema
};

// INTERNOS, NCM, HISTORIAL, REGOPERACIONES, SYSTABLAS, CATALOGOS.
const QList<Base> &bases();

// Registers the SQLite routines (procedures and functions); safe to call more than once.
void registrarRutinas();
// Registers (again) the SQL-text routine kept as "rutinas/<nombre>.sql".
void registrarRutinaSql(const QString &nombre);

// The text of a file kept in this folder's resources (":/db/..."). Raises ErrorSistema when missing.
QString leerRecurso(const QString &ruta);

// Creates the six database files in `carpeta` from their schemas (an existing file is replaced).
void crearBases(const QString &carpeta);

// Writes a data-access configuration file whose profile names the six files of `carpetaBases`.
void escribirConfiguracion(const QString &rutaIni, const QString &carpetaBases,
                           const QString &perfil = QStringLiteral("TESSORA3"));

// A complete empty office under a ProgramFiles folder: "<pf>/Corvane/datagatewayconfig.ini" and the
// databases in "<pf>/Corvane/Bases"; routines registered. Gives the configuration file's path.
QString crearOficina(const QString &programFiles);

// Runs a script of statements separated by ";" on an open SQLite file (schemas, demo data).
void ejecutarScript(const QString &archivoBase, const QString &script);

} // namespace BasesDeDatos
