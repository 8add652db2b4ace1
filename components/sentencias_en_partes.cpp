/*
 * Splits a long list into ranges and merges the result sets of the per-range statements into one.
 * Control runs from abrirDistintas, which opens the parts in turn on one connection, to
 * unirDistintas, which drops repeated rows and then sorts what is left. Two separate views of a
 * value drive this: clave turns it into text for equality, comparar ranks it for order. Both use
 * the same tests for null and number and the same trimming of blanks, so a change to one usually
 * needs the other checked.
 */
#include "sentencias_en_partes.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace SentenciasEnPartes {

namespace {

bool esNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool esNulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString sinBlancosFinales(QString texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    texto.truncate(n);
    return texto;
}

// A value as DISTINCT tells it from another: a number by its value, a text by its letters with their
// case folded and without its trailing blanks (accents kept), a null as itself.
QString clave(const QVariant &v)
{
    // The bare "0" cannot meet another key, since numbers start with "N" and texts with "T": the
    // number 0 gives "N0" and a text of blanks gives "T".
    if (esNulo(v))
        return QStringLiteral("0");
    if (esNumero(v)) {
        const double d = v.toDouble();
        // Whole numbers below this bound are exact in a double and fit qlonglong, so an integer 3
        // and a double 3.0 both give "N3". Other values take 17 digits, enough to keep two
        // different doubles apart.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QStringLiteral("N") + QString::number(static_cast<qlonglong>(d));
        return QStringLiteral("N") + QString::number(d, 'g', 17);
    }
    const QString texto = sinBlancosFinales(v.toString());
    QString r(QLatin1Char('T'));
    r.reserve(texto.size() + 1);
    for (const QChar c : texto)
        r += c.toCaseFolded();
    return r;
}

// The order of ORDER BY: nulls first, numbers by their value before texts, texts as the management
// database compares them.
int comparar(const QVariant &a, const QVariant &b)
{
    const bool nuloA = esNulo(a), nuloB = esNulo(b);
    if (nuloA || nuloB)
        return nuloA == nuloB ? 0 : (nuloA ? -1 : 1);
    const bool numeroA = esNumero(a), numeroB = esNumero(b);
    if (numeroA && numeroB) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (numeroA != numeroB)
        return numeroA ? -1 : 1;
    const int r = sinBlancosFinales(a.toString()).compare(sinBlancosFinales(b.toString()), Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace

QVector<QPair<int, int>> tramos(int total, int porParte)
{
    // A step of zero would never advance the loop below.
    porParte = std::max(porParte, 1);
    QVector<QPair<int, int>> r;
    // With total 5 and porParte 2 this gives (0,2), (2,2) and (4,1).
    for (int inicio = 0; inicio < total; inicio += porParte)
        r.append({inicio, std::min(porParte, total - inicio)});
    return r;
}

Recordset unirDistintas(const QVector<Recordset> &partes, const QString &columnaOrden)
{
    QStringList campos;
    for (const Recordset &parte : partes) {
        if (parte.cantidadCampos() > 0) {
            campos = parte.campos();
            break;
        }
    }
    // Stays -1 when no column has that name; the rows then keep their order of arrival.
    int orden = -1;
    for (int i = 0; i < campos.size(); ++i) {
        if (campos.at(i).compare(columnaOrden, Qt::CaseInsensitive) == 0)
            orden = i;
    }

    // The first of equal rows stays, in the order the parts gave them.
    QVector<QVariantList> filas;
    // One key per column, kept as a list, so ("ab","c") and ("a","bc") remain different rows.
    QSet<QStringList> vistas;
    // Taken by value because walking the rows moves the cursor, and the caller's parts are const.
    for (Recordset parte : partes) {
        const int columnas = parte.cantidadCampos();
        for (parte.MoveFirst(); !parte.Eof(); parte.MoveNext()) {
            QVariantList fila;
            QStringList claves;
            fila.reserve(columnas);
            claves.reserve(columnas);
            for (int c = 0; c < columnas; ++c) {
                fila.append(parte.campo(c));
                claves.append(clave(fila.last()));
            }
            if (vistas.contains(claves))
                continue;
            vistas.insert(claves);
            filas.append(std::move(fila));
        }
    }
    if (orden >= 0) {
        // The sort must be stable: rows that tie on the column keep the order of their parts.
        std::stable_sort(filas.begin(), filas.end(), [orden](const QVariantList &a, const QVariantList &b) {
            return comparar(a.value(orden), b.value(orden)) < 0;
        });
    }
    return Recordset(campos, filas);
}

bool abrirDistintas(Conexion &cn, const QVector<Sentencia> &partes, const QString &columnaOrden, Recordset &rs)
{
    if (partes.size() == 1) {
        cn.setSql(partes.first());
        return cn.crearrs(rs);
    }
    QVector<Recordset> resultados;
    resultados.reserve(partes.size());
    for (const Sentencia &parte : partes) {
        cn.setSql(parte);
        Recordset r;
        // The result is not tested, as a part without rows is no failure and later parts may still
        // have some.
        cn.crearrs(r);
        resultados.append(r);
    }
    rs = unirDistintas(resultados, columnaOrden);
    rs.MoveFirst();
    return rs.RecordCount() > 0;
}

} // namespace SentenciasEnPartes
