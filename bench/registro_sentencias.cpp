#include "registro_sentencias.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>

namespace {

struct Contexto
{
    RegistroSentencias::Lista *lista;
    QString conexion;
};

std::vector<std::unique_ptr<Contexto>> g_contextos;

sqlite3 *manejador(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

int alTrazar(unsigned tipo, void *contexto, void *p, void *)
{
    if (tipo != SQLITE_TRACE_STMT)
        return 0;
    auto *c = static_cast<Contexto *>(contexto);
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    char *texto = sqlite3_expanded_sql(stmt);
    if (!texto)
        return 0;
    const QString sql = QString::fromUtf8(texto);
    sqlite3_free(texto);
    // A trigger's steps are traced as comments; the statement that fired them is already here.
    if (!sql.startsWith(QLatin1String("--")))
        c->lista->emplace_back(c->conexion, sql);
    return 0;
}

bool delPrograma(const QString &nombre)
{
    return nombre.startsWith(QLatin1String("vandrel_"));
}

} // namespace

RegistroSentencias::RegistroSentencias()
{
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        if (!delPrograma(nombre))
            continue;
        sqlite3 *db = manejador(QSqlDatabase::database(nombre, false));
        if (!db)
            continue;
        g_contextos.push_back(std::make_unique<Contexto>(Contexto{&m_lista, nombre}));
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, alTrazar, g_contextos.back().get());
        m_conexiones.push_back(nombre);
    }
}

RegistroSentencias::~RegistroSentencias()
{
    for (const QString &nombre : m_conexiones) {
        if (sqlite3 *db = manejador(QSqlDatabase::database(nombre, false)))
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    g_contextos.clear();
}

long long RegistroSentencias::reproducir(const Lista &lista)
{
    long long valores = 0;
    for (const auto &[conexion, sql] : lista) {
        QSqlQuery q(QSqlDatabase::database(conexion, false));
        q.setForwardOnly(true);
        if (!q.exec(sql))
            continue;
        const int columnas = q.record().count();
        while (q.next()) {
            for (int i = 0; i < columnas; ++i)
                valores += q.value(i).isNull() ? 0 : 1;
        }
    }
    return valores;
}

void RegistroSentencias::informarCostosas(const Lista &lista, int cuantas)
{
    struct Suma
    {
        qint64 ns = 0;
        int veces = 0;
    };
    QHash<QString, Suma> sumas;
    for (const auto &s : lista) {
        QElapsedTimer t;
        t.start();
        reproducir(Lista{s});
        Suma &suma = sumas[s.second.left(160)];
        suma.ns += t.nsecsElapsed();
        ++suma.veces;
    }
    std::vector<std::pair<QString, Suma>> orden(sumas.keyValueBegin(), sumas.keyValueEnd());
    std::sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.second.ns > b.second.ns; });
    for (int i = 0; i < cuantas && i < static_cast<int>(orden.size()); ++i)
        std::fprintf(stderr, "%8.1f ms %6d x  %s\n", orden[i].second.ns / 1e6, orden[i].second.veces,
                     qPrintable(orden[i].first));
}
