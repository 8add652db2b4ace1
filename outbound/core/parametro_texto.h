#pragma once

#include <QString>
#include <QVariant>

// A text as a bound value. The database drivers bind a null QString as SQL NULL, but an empty text
// of the program (no client profile, an empty channel, a document sent without archive) is a value
// that is stored and compared as the empty text.
inline QVariant parametroTexto(const QString &texto)
{
    return texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(texto);
}
