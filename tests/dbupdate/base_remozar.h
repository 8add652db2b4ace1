#pragma once

#include "components/rutinas_sqlite.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>

// Everything a SQLite database holds, as one text: its schema and every row of every table, rows in a
// fixed order. Two equal texts are the same database. Read on a connection of its own, so a hot
// journal left by a killed writer is rolled back first, as any next reader would.
inline QString volcadoBase(const QString &archivo)
{
    const QString nombre = QStringLiteral("volcado_") + QUuid::createUuid().toString(QUuid::Id128);
    QString texto;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(archivo);
        if (!db.open())
            return QStringLiteral("<no se abre>");
        RutinasSqlite::prepararBase(db, QStringLiteral("PROCESOLEGAJO"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
        QStringList tablas;
        while (q.next()) {
            texto += q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ')
                     + q.value(2).toString() + QLatin1Char('\n');
            if (q.value(0).toString() == QLatin1String("table"))
                tablas.append(q.value(1).toString());
        }
        for (const QString &t : tablas) {
            QSqlQuery filas(db);
            filas.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
            QStringList lineas;
            while (filas.next()) {
                QStringList valores;
                for (int i = 0; i < filas.record().count(); ++i)
                    valores.append(filas.value(i).isNull() ? QStringLiteral("NULL") : filas.value(i).toString());
                lineas.append(valores.join(QLatin1Char('|')));
            }
            std::sort(lineas.begin(), lineas.end());
            texto += t + QStringLiteral(":\n") + lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return texto;
}
