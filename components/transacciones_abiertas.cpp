#include "transacciones_abiertas.h"

#include <QPair>
#include <QVector>

namespace {

// Never destroyed: a connection kept in a program's state may still close an open transaction while
// the process ends, after the other statics are gone.
QVector<QPair<const void *, QString>> &abiertas()
{
    static auto *a = new QVector<QPair<const void *, QString>>;
    return *a;
}

} // namespace

QStringList transaccionesAbiertas()
{
    QStringList r;
    for (const auto &a : abiertas())
        r.append(a.second);
    return r;
}

bool hayTransaccionAbierta()
{
    return !abiertas().isEmpty();
}

void anotarTransaccion(const void *conexion, const QString &entidad)
{
    abiertas().append({conexion, entidad});
}

void quitarTransaccion(const void *conexion)
{
    auto &a = abiertas();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).first == conexion) {
            a.remove(i);
            return;
        }
    }
}

void reiniciarTransaccionesAbiertas()
{
    abiertas().clear();
}
