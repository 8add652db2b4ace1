/*
 * Turns numbers and dates into text with a decimal comma and day-first dates, and reads such text
 * back. Finite doubles pass through quinceCifras, which yields 15 significant digits and an
 * exponent; numero() then rounds those digits to a pattern, while texto() shows them with trailing
 * zeros dropped. leerNumero and esNumerico check ASCII text with hand-written scanners and other
 * text with the matching regular expression. Nothing is shared between calls but constant
 * expressions. Invalid dates give empty text, and the readers report failure through their result
 * or ok.
 */
#include "formato.h"

#include <QRegularExpression>

#include <cstring>

#include <algorithm>
#include <QVector>

#include <charconv>
#include <cmath>
#include <string>

namespace Formato {

namespace {

// A non-negative number as decimal digits: value = 0.<cifras> × 10^punto, that is, the first
// `punto` digits are the integer part.
struct Decimal
{
    bool negativo = false;
    QString cifras;
    int punto = 1;
};

// The workstation never sees more of a Double than its 15 significant digits: the formatting
// component rounds the number to those digits first and only then applies a pattern. So 2.675,
// whose binary value lies just below 2.675, is still written "2,68" with "0.00", as the operator
// reads the value; the rounding itself is exact, on the decimal digits, never on the binary value.
// The 15 significant digits of |valor| and the power of ten of the first one.
QString quinceCifras(double valor, int *exponente)
{
    char buf[64];
    // Precision 14 gives one digit before the point and 14 after it, 15 in all. The longest
    // result, with a three-digit exponent, is far shorter than the buffer.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    // d.dddddddddddddde±XX, read in place.
    const char *e = std::find(buf, r.ptr, 'e');
    const char *desde = e + 1;
    const bool menos = desde < r.ptr && *desde == '-';
    if (desde < r.ptr && (*desde == '+' || *desde == '-'))
        ++desde;
    int potencia = 0;
    std::from_chars(desde, r.ptr, potencia);
    *exponente = menos ? -potencia : potencia;
    QString cifras;
    cifras.reserve(e - buf);
    cifras += QLatin1Char(buf[0]);
    // buf[1] is the point and is left out: 2.675 gives 267500000000000 with exponent 0.
    if (e - buf > 2)
        cifras += QLatin1StringView(buf + 2, e - buf - 2);
    return cifras;
}

Decimal descomponer(double valor)
{
    int exponente = 0;
    const QString cifras = quinceCifras(valor, &exponente);
    Decimal d;
    d.negativo = std::signbit(valor);
    if (exponente >= 0) {
        d.cifras = cifras;
        d.punto = exponente + 1;
        // Large values run out of digits before the point: 1e20 has 15 digits and punto 21, so six
        // zeros are added.
        if (d.cifras.size() < d.punto)
            d.cifras += QString(d.punto - d.cifras.size(), QLatin1Char('0'));
    } else {
        // 0.05 has exponent -2, so two zeros go in front: the first is the integer part, the
        // second the tenths.
        d.cifras = QString(-exponente, QLatin1Char('0')) + cifras;
        d.punto = 1;
    }
    return d;
}

// Keeps `decimales` digits after the point; a dropped part of one half or more rounds the
// magnitude up, which is half away from zero for either sign.
void redondear(Decimal &d, int decimales)
{
    const qsizetype largo = d.punto + decimales;
    if (d.cifras.size() <= largo) {
        d.cifras += QString(largo - d.cifras.size(), QLatin1Char('0'));
        return;
    }
    // The first dropped digit decides alone. With two decimals 2.675 keeps 267, sees the 5 and
    // becomes 268.
    const bool sube = d.cifras.at(largo) >= QLatin1Char('5');
    d.cifras.truncate(largo);
    if (!sube)
        return;
    qsizetype i = largo - 1;
    for (; i >= 0; --i) {
        if (d.cifras.at(i) == QLatin1Char('9')) {
            d.cifras[i] = QLatin1Char('0');
        } else {
            d.cifras[i] = QChar(d.cifras.at(i).unicode() + 1);
            break;
        }
    }
    // The carry ran past the first digit: 9.995 with two decimals goes from 999 to 000, then to
    // 1000 with punto 2, shown as 10,00.
    if (i < 0) {
        d.cifras.prepend(QLatin1Char('1'));
        ++d.punto;
    }
}

QString agrupar(const QString &entero)
{
    QString r;
    const qsizetype n = entero.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counted from the right: 1234567 gets points where 6 and 3 digits remain. The check on i
        // keeps 123456 from starting with a point.
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += entero.at(i);
    }
    return r;
}

QString dosCifras(int n)
{
    if (n < 0 || n > 99)
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    const QChar cifras[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
    return QString(cifras, 2);
}

} // namespace

QString numero(double valor, const QString &patron)
{
    if (!std::isfinite(valor))
        return texto(valor);

    // Zeros, a comma before the point and the # of the decimal part are what counts; other
    // characters are not copied to the result. "#,##0.00" gives one required integer digit,
    // grouping, and two required decimals.
    const qsizetype posPunto = patron.indexOf(QLatin1Char('.'));
    const QStringView entera = posPunto < 0 ? QStringView(patron) : QStringView(patron).left(posPunto);
    const QStringView decimal = posPunto < 0 ? QStringView() : QStringView(patron).mid(posPunto + 1);
    const int minimoEntero = static_cast<int>(entera.count(QLatin1Char('0')));
    const bool conGrupos = entera.contains(QLatin1Char(','));
    const int obligatorios = static_cast<int>(decimal.count(QLatin1Char('0')));
    const int decimales = obligatorios + static_cast<int>(decimal.count(QLatin1Char('#')));

    Decimal d = descomponer(valor);
    redondear(d, decimales);

    QString entero = d.cifras.left(d.punto);
    // Leading zeros are dropped so that the pattern alone decides how many show: 0.5 is ",50" with
    // "#.00" and "0,50" with "0.00".
    while (!entero.isEmpty() && entero.front() == QLatin1Char('0'))
        entero.remove(0, 1);
    QString fraccion = d.cifras.mid(d.punto, decimales);
    while (fraccion.size() > obligatorios && fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);

    // A value that shows as nothing but zeros carries no sign ("-0,00" would be read as a debit).
    const bool esCero = entero.isEmpty()
                        && std::none_of(fraccion.cbegin(), fraccion.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });

    // Padding precedes grouping so that added zeros are grouped too: 5 with "0,000" gives 0.005.
    if (entero.size() < minimoEntero)
        entero.prepend(QString(minimoEntero - entero.size(), QLatin1Char('0')));
    if (conGrupos)
        entero = agrupar(entero);

    QString r;
    r.reserve(entero.size() + fraccion.size() + 2);
    if (d.negativo && !esCero)
        r += QLatin1Char('-');
    r += entero;
    // The comma follows the pattern's point even when no decimals remain, so 3 with "0.##" is
    // "3,".
    if (posPunto >= 0) {
        r += QLatin1Char(',');
        r += fraccion;
    }
    return r;
}

QString texto(double valor)
{
    // Negative zero compares equal to 0 and also ends here, without a sign.
    if (valor == 0)
        return QStringLiteral("0");
    if (!std::isfinite(valor))
        return QString::number(valor);

    int exponente = 0;
    QString cifras = quinceCifras(valor, &exponente);
    while (cifras.size() > 1 && cifras.endsWith(QLatin1Char('0')))
        cifras.chop(1);

    QString t;
    // Exponents from -4 to 14 are written in full: 0.0001 stays 0,0001, while 0.00001 becomes
    // 1E-05 and 1e15 becomes 1E+15.
    if (exponente >= 15 || exponente < -4) {
        t = cifras.left(1);
        if (cifras.size() > 1)
            t += QLatin1Char(',') + cifras.mid(1);
        t += QStringLiteral("E%1%2").arg(exponente < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(dosCifras(std::abs(exponente)));
    } else if (exponente >= 0) {
        // 12.5 has digits 125 and exponent 1, so 12 is the integer part; 100 has only the digit 1
        // left and gets two zeros back.
        QString entero = cifras.left(exponente + 1);
        if (entero.size() < exponente + 1)
            entero += QString(exponente + 1 - entero.size(), QLatin1Char('0'));
        const QString fraccion = cifras.mid(exponente + 1);
        t = fraccion.isEmpty() ? entero : entero + QLatin1Char(',') + fraccion;
    } else {
        t = QStringLiteral("0,") + QString(-exponente - 1, QLatin1Char('0')) + cifras;
    }
    return valor < 0 ? QLatin1Char('-') + t : t;
}

QString texto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return texto(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(valor.toLongLong());
    // Unsigned types go apart so that values beyond the signed 64-bit range keep their magnitude.
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(valor.toULongLong());
    case QMetaType::Bool:
        // A bit column arrives as a boolean through ODBC and as 0 or 1 from SQLite; both read alike.
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return fechaCorta(valor.toDate());
    case QMetaType::QDateTime:
        return fechaGeneral(valor.toDateTime());
    case QMetaType::QTime:
        return hora(valor.toTime());
    default:
        return valor.toString();
    }
}

namespace {

// The forms below read by hand, for texts of ASCII characters only (every number the data holds):
// the same texts as their regular expressions accept, without building a match for each value read.
bool soloAscii(const QString &t)
{
    for (const QChar c : t) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool cifra(const QString &t, qsizetype i)
{
    return i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9';
}

bool unaDe(const QString &t, qsizetype i, const char *cuales)
{
    // strchr also finds the terminator of cuales, so a null character in the text is ruled out
    // first. The cast loses nothing because the callers have checked soloAscii.
    return i < t.size() && t.at(i).unicode() != 0 && std::strchr(cuales, static_cast<char>(t.at(i).unicode())) != nullptr;
}

// An exponent ([eE][+-]?\d+) where there is one; gives false when one starts but is not whole.
bool exponente(const QString &t, qsizetype &i)
{
    if (!unaDe(t, i, "eE"))
        return true;
    ++i;
    if (unaDe(t, i, "+-"))
        ++i;
    if (!cifra(t, i))
        return false;
    while (cifra(t, i))
        ++i;
    return true;
}

// ^[+-]?(\d+[.,]?\d*|[.,]\d+)([eE][+-]?\d+)?$
bool formaNumero(const QString &t)
{
    qsizetype i = 0;
    if (unaDe(t, i, "+-"))
        ++i;
    if (cifra(t, i)) {
        while (cifra(t, i))
            ++i;
        if (unaDe(t, i, ".,"))
            ++i;
        while (cifra(t, i))
            ++i;
    } else if (unaDe(t, i, ".,") && cifra(t, i + 1)) {
        ++i;
        while (cifra(t, i))
            ++i;
    } else {
        return false;
    }
    // Everything must be consumed: "1.234,5" stops at the comma and is refused here, though
    // formaNumerico accepts it.
    return exponente(t, i) && i == t.size();
}

// ^[+-]?(?=[.,]?\d)[\d.]*(,\d*)?([eE][+-]?\d+)?$
bool formaNumerico(const QString &t)
{
    qsizetype i = 0;
    if (unaDe(t, i, "+-"))
        ++i;
    // Stands for the lookahead: a digit must come first or after one separator, so "..5" fails
    // while "1.2.3" passes.
    if (!cifra(t, i) && !(unaDe(t, i, ".,") && cifra(t, i + 1)))
        return false;
    while (cifra(t, i) || unaDe(t, i, "."))
        ++i;
    if (unaDe(t, i, ",")) {
        ++i;
        while (cifra(t, i))
            ++i;
    }
    return exponente(t, i) && i == t.size();
}

} // namespace

double leerNumero(const QString &texto, bool *ok)
{
    // Cleared first so that every early return reports failure; the 0 returned then cannot be told
    // from a read zero without ok.
    if (ok)
        *ok = false;
    static const QRegularExpression forma(QStringLiteral(R"(^[+-]?(\d+[.,]?\d*|[.,]\d+)([eE][+-]?\d+)?$)"));
    QString t = texto.trimmed();
    // A single point or comma is the decimal mark here, never grouping, so "1.234" reads as 1.234.
    if (soloAscii(t) ? !formaNumero(t) : !forma.match(t).hasMatch())
        return 0;
    // from_chars knows only the point, whatever the locale, and takes no leading plus.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const QByteArray a = t.toLatin1();
    double r = 0;
    const auto res = std::from_chars(a.constData(), a.constData() + a.size(), r);
    // A well-formed number can still be out of range: "1e999" is refused and gives 0.
    if (res.ec != std::errc() || res.ptr != a.constData() + a.size() || !std::isfinite(r))
        return 0;
    if (ok)
        *ok = true;
    return r;
}

bool esNumerico(const QString &texto)
{
    // Points group thousands anywhere in the integer part, as the regional settings allow when
    // reading; one decimal comma at most, and no point after it.
    static const QRegularExpression forma(
        QStringLiteral(R"(^[+-]?(?=[.,]?\d)[\d.]*(,\d*)?([eE][+-]?\d+)?$)"));
    const QString t = texto.trimmed();
    return soloAscii(t) ? formaNumerico(t) : forma.match(t).hasMatch();
}

QString fechaCorta(const QDate &dia)
{
    if (!dia.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(dosCifras(dia.day()), dosCifras(dia.month())).arg(dia.year(), 4, 10, QLatin1Char('0'));
}

QString hora(const QTime &momento)
{
    if (!momento.isValid())
        return {};
    return QStringLiteral("%1:%2:%3").arg(dosCifras(momento.hour()), dosCifras(momento.minute()), dosCifras(momento.second()));
}

QString fechaGeneral(const QDateTime &momento)
{
    if (!momento.isValid())
        return {};
    const QTime t = momento.time();
    // Midnight shows the date alone. Milliseconds are not looked at, so half a second past
    // midnight does too.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return fechaCorta(momento.date());
    return fechaCorta(momento.date()) + QLatin1Char(' ') + hora(t);
}

QString fecha(const QDateTime &momento, const QString &patron)
{
    if (!momento.isValid())
        return {};

    struct Pieza
    {
        QChar letra;   // lower case; null for a literal
        qsizetype cuantas = 0;
        QChar literal;
    };
    QVector<Pieza> piezas;
    // The pattern is cut into runs of one of these letters, in either case; a character outside
    // the set is a literal. There is no escape, so a d or s in plain words is read as a code.
    const QString letras = QStringLiteral("ymdhns");
    for (qsizetype i = 0; i < patron.size();) {
        const QChar c = patron.at(i).toLower();
        if (!letras.contains(c)) {
            piezas.append({QChar(), 0, patron.at(i)});
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < patron.size() && patron.at(j).toLower() == c)
            ++j;
        piezas.append({c, j - i, QChar()});
        i = j;
    }

    // "m" is the month unless it follows an hour or precedes seconds: then it is the minutes.
    auto vecina = [&](qsizetype desde, int paso) -> QChar {
        for (qsizetype k = desde + paso; k >= 0 && k < piezas.size(); k += paso)
            if (!piezas[k].letra.isNull())
                return piezas[k].letra;
        return QChar();
    };
    for (qsizetype k = 0; k < piezas.size(); ++k) {
        // In "dd/mm/yyyy hh:mm" the first m lies between d and y and stays the month; the second
        // follows h, past the colon, and becomes minutes.
        if (piezas[k].letra == QLatin1Char('m')
            && (vecina(k, -1) == QLatin1Char('h') || vecina(k, +1) == QLatin1Char('s')))
            piezas[k].letra = QLatin1Char('n');
    }

    const QDate d = momento.date();
    const QTime t = momento.time();
    // One letter gives the bare number, two or more give two digits; no month or day names are
    // produced.
    auto numeroCorto = [](int n, qsizetype cuantas) { return cuantas >= 2 ? dosCifras(n) : QString::number(n); };
    QString r;
    for (const Pieza &p : piezas) {
        switch (p.letra.unicode()) {
        case 0:
            r += p.literal;
            break;
        case 'y':
            // A lone y is the day of the year, not a year; yy is the last two digits, and three or
            // more give at least four.
            if (p.cuantas == 1)
                r += QString::number(d.dayOfYear());
            else if (p.cuantas == 2)
                r += dosCifras(d.year() % 100);
            else
                r += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'm':
            r += numeroCorto(d.month(), p.cuantas);
            break;
        case 'd':
            r += numeroCorto(d.day(), p.cuantas);
            break;
        case 'h':
            r += numeroCorto(t.hour(), p.cuantas);
            break;
        case 'n':
            r += numeroCorto(t.minute(), p.cuantas);
            break;
        case 's':
            r += numeroCorto(t.second(), p.cuantas);
            break;
        }
    }
    return r;
}

QString fecha(const QDate &dia, const QString &patron)
{
    return fecha(QDateTime(dia, QTime(0, 0)), patron);
}

QDateTime leerFecha(const QString &texto, bool *ok)
{
    if (ok)
        *ok = false;
    // Seconds may be left out, and so may the whole time. A text cannot match both forms, since
    // one starts with at most two digits and the other with four.
    static const QRegularExpression diaPrimero(QStringLiteral(
        R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression anioPrimero(QStringLiteral(
        R"(^(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));

    const QString t = texto.trimmed();
    int anio = 0, mes = 0, dia = 0;
    QRegularExpressionMatch m = diaPrimero.match(t);
    if (m.hasMatch()) {
        dia = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        anio = m.captured(3).toInt();
        // 29 is read as 2029 and 30 as 1930.
        if (m.captured(3).size() == 2)
            anio += anio < 30 ? 2000 : 1900;
    } else {
        m = anioPrimero.match(t);
        if (!m.hasMatch())
            return {};
        anio = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
    }
    const QDate d(anio, mes, dia);
    // Groups that took no part are empty, so a date without a time falls at midnight; a fraction
    // of a second is dropped.
    const QTime h(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(), m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The expressions check only the shape: 31/02/2024 and an hour of 25 match them and are
    // refused here.
    if (!d.isValid() || !h.isValid())
        return {};
    if (ok)
        *ok = true;
    return QDateTime(d, h);
}

} // namespace Formato
