/*
 * Turns a database value into a number or raises the matching run-time error: 94 for a null or
 * invalid value, 13 for unreadable text.
 */
#include "auxiliares_item.h"

#include "components/formato.h"
#include "outbound/core/mod_main.h"

namespace AuxiliaresItem {

double numeroEstricto(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        throw ErrorSistema(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    bool ok = false;
    const double n = Formato::leerNumero(valor.toString(), &ok);
    if (!ok)
        throw ErrorSistema(kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return n;
}

} // namespace AuxiliaresItem
