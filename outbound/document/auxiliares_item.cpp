#include "auxiliares_item.h"

#include "components/formato.h"
#include "outbound/core/mod_main.h"

namespace AuxiliaresItem {

double dividir(double a, double b)
{
    if (b == 0.0)
        throw ErrorSistema(kDivisionPorCero, QStringLiteral("División por cero"));
    return a / b;
}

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

QString cuatroDigitos(const QVariant &valor)
{
    const QString texto = valor.toString();
    bool ok = false;
    const double n = Formato::leerNumero(texto, &ok);
    return ok ? Formato::numero(n, QStringLiteral("0000")) : texto;
}

Conexion &historial()
{
    return requerido(mod().cnHISTORIAL, QStringLiteral("cnHISTORIAL"));
}

Conexion &internos()
{
    return requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
}

} // namespace AuxiliaresItem
