#include "consultas_varias.h"

#include "conversiones.h"
#include "log_diario.h"
#include "mod_main.h"

#include "components/dialogos.h"
#include "components/formato.h"

namespace {

const QString kDescripcionNCM = QStringLiteral(
    "SELECT [004], [005], [006], [010] FROM ncm WHERE [001] = ? AND [002] = ? AND [003] = ?");
const QString kFobDolaresItems = QStringLiteral(
    "SELECT SUM(CAST(MONTO_FOB_DOL AS FLOAT)) FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ?");
const QString kFobDolaresCaratula = QStringLiteral("SELECT MONTO_FOB FROM CARATULA_CARATULA WHERE DESPACHO = ?");
const QString kTotalesTipoCambio = QStringLiteral(
    "SELECT SUM(CAST(MONTO_FOB_DOL AS FLOAT)), SUM(CAST(MONTO_FOB_DIV AS FLOAT)) FROM ITEMS_ARTICULOS "
    "WHERE IDN_DESPACHO = ?");
const QString kCantidadSubitem = QStringLiteral(
    "SELECT SUM(CANTIDAD) FROM SUBITEMS WHERE Interno = ? AND NroITEM = ? AND NroSUBITEM = ?");

// The customs system's code of the US dollar, compared exactly.
const QString kDolar = QStringLiteral("DOL");

// Amounts and rates go out as "0.00" with the decimal comma, a trailing half away from zero.
QString dosDecimales(double valor)
{
    return Formato::numero(valor, QStringLiteral("0.00"));
}

QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString getNCMDescripcion(const QString &posicion)
{
    int linea = 1;
    try {
        QString pos = posicion;
        pos.replace(QLatin1Char(','), QLatin1Char('.'));
        linea = 2;
        Conexion &cn = conexionNCM();
        cn.setSql(kDescripcionNCM, {pos.left(10), pos.mid(11, 3), pos.right(1)});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        linea = 4;
        // Trimmed of blanks only: a line break at either end stays and its carriage return is
        // turned into a blank like any other.
        QStringList partes;
        for (int i = 0; i < 4; ++i)
            partes.append(sinBlancos(textoDe(rs.campo(i))));
        QString descripcion = partes.join(QLatin1Char(' '));
        descripcion.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return descripcion.left(4000);
    } catch (const ErrorSistema &e) {
        throw ErrorSistema(kErrorDescripcionNCM, e.descripcion(),
                           QStringLiteral("[ getNCMDescripcion.clMain.getProcductInfo Linea %1 ]").arg(linea) + e.origen());
    }
}

QString GetTotalDollarPrice(const QString &moneda, const QString &despacho)
{
    Conexion &cn = conexionHISTORIAL();
    cn.setSql(moneda == kDolar ? kFobDolaresCaratula : kFobDolaresItems, {despacho});
    Recordset rs;
    if (!cn.crearrs(rs))
        return QStringLiteral("0.00");
    const QVariant total = rs.campo(0);
    if (total.isNull())
        return {};
    return dosDecimales(EsNumero(total));
}

QString GetTipoDeCambio(const QString &moneda, const QString &despacho)
{
    if (moneda == kDolar)
        return QStringLiteral("1.00");
    Conexion &cn = conexionHISTORIAL();
    cn.setSql(kTotalesTipoCambio, {despacho});
    Recordset rs;
    QVariant dolares;
    if (cn.crearrs(rs)) {
        dolares = rs.campo(0);
        const QVariant divisa = rs.campo(1);
        if (!dolares.isNull() && !divisa.isNull() && EsNumero(divisa) != 0.0)
            return dosDecimales(EsNumero(dolares) / EsNumero(divisa));
    }
    // A rate taken from a zero or missing total would put an empty or infinite rate and an
    // unrelated currency code into the document: the document is stopped instead, naming the total
    // that is missing.
    const QString total = dolares.isNull() ? QStringLiteral("el total FOB en dólares de sus ítems no existe.")
                                           : QStringLiteral("el total FOB en divisa de sus ítems es cero o no existe.");
    const QString texto =
        QStringLiteral("No se puede calcular el tipo de cambio de la moneda %1 del despacho %2: ").arg(moneda, despacho) +
        total;
    LogDebug(texto);
    mod().bHayErrores = true;
    ui().mensaje(texto, Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
    return {};
}

double GetCantidadSubitem(const Recordset &item, const QString &subitem, const QString &interno)
{
    const QString nroItem = textoDe(item.campo(QStringLiteral("NRO_ITEM")));
    Conexion &cn = conexionINTERNOS();
    cn.setSql(kCantidadSubitem, {interno, nroItem, subitem});
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    return EsNumero(textoDe(rs.campo(0)));
}
