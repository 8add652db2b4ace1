/*
 * Orders version texts as lists of whole numbers of any length, without converting them to
 * integers that could overflow. `campos` both validates a text and brings its fields to a form
 * without leading zeros, which `compararCampo` needs; the database gate rests on the same
 * comparison.
 */
#include "versiones.h"

#include "components/data_gateway.h"

#include <QStringList>

#include <optional>

namespace {

// The fields without their leading zeros, so that numbers of any length compare by length and then
// digit by digit; nothing when the version is not valid.
std::optional<QStringList> campos(const QString &version)
{
    const QString v = version.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    QStringList r = v.split(QLatin1Char('.'));
    for (QString &c : r) {
        // One empty field, as in "3..4" or "3.", makes the whole version invalid.
        if (c.isEmpty())
            return std::nullopt;
        for (QChar ch : c)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
        int ceros = 0;
        // Stops before the last digit, so "000" becomes "0" and not an empty text.
        while (ceros < c.size() - 1 && c.at(ceros) == QLatin1Char('0'))
            ++ceros;
        c.remove(0, ceros);
    }
    return r;
}

int compararCampo(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

bool EsVersionValida(const QString &version)
{
    return campos(version).has_value();
}

int CompararVersiones(const QString &a, const QString &b)
{
    const auto ca = campos(a), cb = campos(b);
    // Valid counts as 1 and invalid as 0: an invalid `a` against a valid `b` gives -1.
    if (!ca || !cb)
        return int(ca.has_value()) - int(cb.has_value());
    const qsizetype n = qMax(ca->size(), cb->size());
    const QString cero = QStringLiteral("0");
    for (qsizetype i = 0; i < n; ++i) {
        const int c = compararCampo(i < ca->size() ? ca->at(i) : cero, i < cb->size() ? cb->at(i) : cero);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool VersionBaseAnterior(Conexion &cn, const QString &consulta, const QString &campo, const QString &minima)
{
    cn.setSql(consulta);
    Recordset rs;
    if (!cn.crearrs(rs))
        return false;
    const QVariant valor = rs.campo(campo);
    rs.Close();
    // An empty text that is not Null is an invalid version, so it does count as below a valid
    // minimum.
    return !valor.isNull() && CompararVersiones(valor.toString(), minima) < 0;
}

QString NumeroVersion(const VersionPrograma &v, int anchoRevision)
{
    return QStringLiteral("%1.%2.%3").arg(v.mayor).arg(v.menor).arg(v.revision, anchoRevision, 10, QLatin1Char('0'));
}
