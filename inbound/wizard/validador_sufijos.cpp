/*
 * Checks an article's suffix string against the definitions its tariff position selects in the
 * nomenclator, and only reads. ValidarSufijos first looks the position up by its three-part key,
 * then loads the definitions found under its four masks into a table of groups, and last walks the
 * string entry by entry against that table. The local character and value tests serve the typed
 * entries. Both queries share one connection and one recordset, so the second starts only once the
 * first has been answered.
 */
#include "validador_sufijos.h"

#include "components/data_gateway.h"

#include <QHash>
#include <QSet>

// "8471.30.12,100W" gives "8471.30.12", "100" and "W": the separator at index 10 belongs to no
// part.
ClaveNCM ClaveNCM::de(const QString &posicion)
{
    QString p = posicion;
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    return {p.left(10), p.mid(11, 3), p.right(1)};
}

QStringList ValidadorSufijos::mascaras(const QString &posicionDada)
{
    QString posicion = posicionDada;
    posicion.replace(QLatin1Char(','), QLatin1Char('.'));
    // "8471.30.12.100W" gives "84  .  .  .   ", "8471.  .  .   ", "8471.30.  .   " and
    // "8471.30.12.100", so a definition may be stored for a whole branch or for one position.
    return {posicion.left(2) + QStringLiteral("  .  .  .   "), posicion.left(4) + QStringLiteral(".  .  .   "),
            posicion.left(7) + QStringLiteral(".  .   "), posicion.left(14)};
}

namespace {

bool caracterValido(QChar c)
{
    const QChar u = c.toUpper();
    return (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || u == QChar(0x00D1) || c.isDigit() ||
           QStringLiteral("/&,. ").contains(c);
}

bool valorTextoValido(const QString &valor)
{
    if (valor.isEmpty() || valor.size() > 20 || valor.trimmed().isEmpty())
        return false;
    for (QChar c : valor) {
        if (!caracterValido(c))
            return false;
    }
    return true;
}

bool valorNumeroValido(const QString &valor)
{
    if (valor.size() != 6)
        return false;
    for (QChar c : valor) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// One group of the position: typed (a definition of two characters) or options (of four).
struct GrupoValidador
{
    bool tipeado = false;
    QSet<QString> opciones;
};

} // namespace

int ValidadorSufijos::ValidarSufijos(const QString &posicion, const QString &sufijos)
{
    const ClaveNCM clave = ClaveNCM::de(posicion);
    m_ncm.setSql(QStringLiteral("SELECT [001] FROM ncm WHERE [001] = ? AND [002] = ? AND [003] = ?"),
                 {clave.c001, clave.c002, clave.c003});
    Recordset rs;
    if (posicion.trimmed().isEmpty() || !m_ncm.crearrs(rs))
        return PosicionInexistente;

    const QStringList m = mascaras(posicion);
    m_ncm.setSql(QStringLiteral("SELECT sufijo FROM sufidos WHERE sim IN (?, ?, ?, ?)"), {m[0], m[1], m[2], m[3]});
    QHash<QString, GrupoValidador> grupos;
    if (m_ncm.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString s = rs.campo(0).toString().trimmed().toUpper();
            if (s.size() == 2) {
                // The stored length decides the kind: two characters make the group typed, four
                // add an option to the group of their first two, and other lengths are ignored.
                grupos[s].tipeado = true;
            } else if (s.size() == 4) {
                grupos[s.left(2)].opciones.insert(s);
            }
        }
    }

    const QString texto = sufijos.trimmed();
    if (grupos.isEmpty()) {
        const bool vacio = texto.isEmpty() || texto == QLatin1String("-") ||
                           texto.compare(QLatin1String("SIN SUFIJOS"), Qt::CaseInsensitive) == 0;
        return vacio ? Valido : SufijosInvalidos;
    }

    QStringList entradas = texto.split(QLatin1Char('-'));
    // An empty text also splits into one empty entry; once it is dropped, the final count fails
    // it.
    if (!entradas.isEmpty() && entradas.last().isEmpty())
        entradas.removeLast();
    QSet<QString> vistos;
    for (const QString &entrada : entradas) {
        if (entrada.size() < 4)
            return SufijosInvalidos;
        const QString codigo = entrada.left(2).toUpper();
        const auto g = grupos.constFind(codigo);
        if (g == grupos.constEnd() || vistos.contains(codigo))
            return SufijosInvalidos;
        vistos.insert(codigo);
        if (entrada.at(2) == QLatin1Char('(')) {
            if (!g->tipeado || !entrada.endsWith(QLatin1Char(')')))
                return SufijosInvalidos;
            // "AA(XYZ)" has 7 characters, so 3 are taken from index 3: "XYZ".
            const QString valor = entrada.mid(3, entrada.size() - 4);
            const bool ok = codigo.startsWith(QLatin1Char('Z')) ? valorNumeroValido(valor) : valorTextoValido(valor);
            if (!ok)
                return SufijosInvalidos;
        } else {
            const QString opcion = entrada.toUpper();
            if (g->tipeado || opcion.size() != 4 ||
                (!g->opciones.contains(opcion) && opcion.mid(2) != QLatin1String("00")))
                return SufijosInvalidos;
        }
    }
    // Each code seen is a known group and was counted once, so equal sizes mean that no group is
    // missing.
    return vistos.size() == grupos.size() ? Valido : SufijosInvalidos;
}
