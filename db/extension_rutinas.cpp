#include "bases_de_datos.h"

#include "components/rutinas_sqlite.h"

#include <QtGlobal>

#include <sqlite3.h>

#include <exception>

// The SQLite equivalents of the broker's routines as a loadable SQLite extension: the SQLite ODBC
// driver loads it on each connection it opens when the connection string says "LoadExt=<this file>",
// so that an office reached through ODBC on SQLite files has the same collations and functions as
// the embedded backend, which registers the very same ones on its own connections. SQLite finds the
// entry point by the file's name ("vandrel_rutinas").
extern "C" Q_DECL_EXPORT int sqlite3_vandrelrutinas_init(sqlite3 *db, char **error, const void *)
{
    try {
        BasesDeDatos::registrarRutinas();
        RutinasSqlite::registrarEnSqlite(db, QString());
        return SQLITE_OK;
    } catch (const std::exception &e) {
        if (error)
            *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}
