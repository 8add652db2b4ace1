/*
 * Declares the printers in the global namespace, where the Qt types live, because GoogleTest finds
 * a PrintTo by argument-dependent lookup.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Qt values print readably when an assertion fails.
void PrintTo(const QString &s, std::ostream *os);
void PrintTo(const QStringList &l, std::ostream *os);
void PrintTo(const QVariant &v, std::ostream *os);
void PrintTo(const QDate &d, std::ostream *os);
void PrintTo(const QDateTime &d, std::ostream *os);
void PrintTo(const QByteArray &b, std::ostream *os);
