#include "rutinas.h"

#include "components/rutinas_sqlite.h"

namespace BasesDeDatos {

void registrarRutinasCpp()
{
    // The declaration database's removerguionbajo: the broker's own reference without its
    // underscores, the form in which the documents name the operation. Null stays Null.
    RutinasSqlite::registrarFuncion(QStringLiteral("removerguionbajo"), 1, [](const QVariantList &argumentos) -> QVariant {
        const QVariant &valor = argumentos.value(0);
        if (valor.isNull())
            return QVariant();
        return valor.toString().remove(QLatin1Char('_'));
    });

    // The management database's funcionDevuelveSufijoAMAPartirDeLosSufijos: the value of the typed
    // entry AM of a value-suffix string ("...-AM(value)-..."), the text between its parentheses.
    // Null, or a string without an AM entry, gives Null, which equals nothing.
    RutinasSqlite::registrarFuncion(QStringLiteral("funcionDevuelveSufijoAMAPartirDeLosSufijos"), 1,
                                    [](const QVariantList &argumentos) -> QVariant {
        const QVariant &valor = argumentos.value(0);
        if (valor.isNull())
            return QVariant();
        for (const QString &entrada : valor.toString().split(QLatin1Char('-'))) {
            const QString e = entrada.trimmed();
            if (e.startsWith(QLatin1String("AM("), Qt::CaseInsensitive)) {
                const qsizetype cierre = e.indexOf(QLatin1Char(')'), 3);
                return cierre < 0 ? e.mid(3) : e.mid(3, cierre - 3);
            }
        }
        return QVariant();
    });
}

} // namespace BasesDeDatos
