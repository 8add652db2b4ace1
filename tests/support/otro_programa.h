#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Another program's write to an embedded database file, made at once or refused: it waits for no lock
// (busy timeout 0), so a transaction this program leaves open while it asks the operator shows as
// "database is locked". Gives the error, empty when it wrote; with `filas` given, a write that changed
// another number of rows is an error too.
inline QString escribirDesdeOtroPrograma(const QString &archivo, const QString &sentencia, int filas = -1)
{
    const QString nombre = QStringLiteral("otro_programa");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QSqlQuery q(db);
        if (!db.open())
            error = db.lastError().text();
        else if (!q.exec(sentencia))
            error = q.lastError().text();
        else if (filas >= 0 && q.numRowsAffected() != filas)
            error = QStringLiteral("%1 filas").arg(q.numRowsAffected());
    }
    QSqlDatabase::removeDatabase(nombre);
    return error;
}
