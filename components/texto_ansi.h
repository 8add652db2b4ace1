#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code pages of the Windows workstations: the documents exchanged with the platform
// declare ISO-8859-1, the daily log and the operators' text files are Windows-1252. One character is
// one byte; a character the code page cannot hold becomes "?", as Windows' own conversion does.
QByteArray aLatin1(const QString &texto);
QString desdeLatin1(const QByteArray &bytes);

// Windows-1252 is ISO-8859-1 with printable characters (euro sign, typographic quotes, dashes...) in
// place of the control codes 0x80-0x9F. The five positions it leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) pass through as the control character of the same value, both ways.
QByteArray aWindows1252(const QString &texto);
QString desdeWindows1252(const QByteArray &bytes);
