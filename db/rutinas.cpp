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
}

} // namespace BasesDeDatos
