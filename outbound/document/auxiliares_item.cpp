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

QString dosDecimales(double valor)
{
    return Formato::numero(valor, QStringLiteral("0.00")).trimmed();
}

QString sieteDecimales(double valor)
{
    return Formato::numero(valor, QStringLiteral("0.0000000")).trimmed();
}

double redondearSiete(double valor)
{
    return Formato::leerNumero(sieteDecimales(valor));
}

} // namespace AuxiliaresItem
