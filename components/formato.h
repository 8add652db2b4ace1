#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// The formatting component: how numbers, dates and times are written and read at the broker's
// workstations. They run under the Argentine regional settings (decimal comma, "." for thousands,
// dates day/month/year, 24-hour times), and the documents and files depend on those forms, so they
// are fixed here and never taken from the machine's locale.
namespace Formato {

// A number written with a pattern of the formatting component: "0" a digit always shown, "#" a
// digit shown only when significant, "." the place of the decimal comma, "," (in the integer part)
// thousands grouped with ".". Examples: "0.00", "0.0000000", "0000", "00.000000", "#,##0.00".
// The value is rounded at the last place shown, a trailing half away from zero.
QString numero(double valor, const QString &patron);

// A number as the workstation writes it without a pattern: no grouping, decimal comma, up to 15
// significant digits, and the exponent form ("1E+15", "1,5E-05") for very large or small values.
QString texto(double valor);
// Any database or program value as the workstation writes it: Null gives an empty text, numbers as
// above, a date as its short date with the time after a blank when it has one (dd/MM/yyyy HH:mm:ss),
// a text unchanged.
QString texto(const QVariant &valor);

// Reads a number written with either decimal mark ("1,5" or "1.5"), without grouping; blanks around
// it and an exponent are accepted. A text that is no number gives 0 and *ok false.
double leerNumero(const QString &texto, bool *ok = nullptr);
// The workstation's "is this a number" test: besides the forms that leerNumero reads, it lets "."
// group thousands in the integer part ("1.234,5"), so a text may pass it and still not be readable
// once its points become commas.
bool esNumerico(const QString &texto);

// Dates and times in the forms of the workstation.
QString fechaCorta(const QDate &dia);           // dd/MM/yyyy
QString hora(const QTime &momento);             // HH:mm:ss
QString fechaGeneral(const QDateTime &momento); // dd/MM/yyyy HH:mm:ss; only the date at midnight

// A date written with a pattern of the formatting component. Letters are read without regard to case:
// "yyyy" or "yy" the year, "mm" or "m" the month, "dd" or "d" the day, "hh" or "h" the hour (00 to 23),
// "nn" or "n" the minutes, "ss" or "s" the seconds; "mm" right after an hour or right before seconds
// means minutes ("YYYY/MM/DD HH:MM:SS", "yyyyMMddhhmmss"). Any other character is written as is,
// so "yyyy-MM-ddThh:mm:ss" gives 2015-05-28T14:30:00.
QString fecha(const QDateTime &momento, const QString &patron);
QString fecha(const QDate &dia, const QString &patron);

// Reads a date as the workstation does: day/month/year ("28/05/2015", "28-5-15"), or year first
// ("2015-05-28", as the databases hand dates over), each with an optional time "HH:mm[:ss]".
// Two-digit years 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. Gives an invalid value
// and *ok false when the text is no date.
QDateTime leerFecha(const QString &texto, bool *ok = nullptr);

} // namespace Formato
