/*
 * Turns Qt values into text on the stream that GoogleTest passes in, going through std::string
 * because a standard stream has no operator for QString.
 */
#include "impresion_qt.h"

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[';
    for (int i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l.at(i).toStdString() << '"';
    *os << ']';
}

void PrintTo(const QVariant &v, std::ostream *os)
{
    // Null is printed apart, so it can't be mistaken for an empty string, which prints as
    // QString().
    if (v.isNull())
        *os << "Null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

void PrintTo(const QDate &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime &d, std::ostream *os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
