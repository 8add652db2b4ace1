#pragma once

#include <QString>
#include <QVariant>

// Reading the stored values of an operation as the cleansing and the transfer do.
namespace ValoresAsistente {

// The numeric value of a field (EsNumero): Null, the empty text and a text that is no number give 0;
// a text is read with either decimal mark.
double esNumero(const QVariant &valor);
// A field read as a number where a number is required: Null and the empty text give 0, a text that is
// no number raises ErrorSistema 13 "Type mismatch".
double comoNumero(const QVariant &valor);
// A field as stored: Null gives the empty text.
QString comoTexto(const QVariant &valor);
// Rounded to `decimales` places, a half to the even neighbour (the workstation's Round).
double redondear(double valor, int decimales);

// The article-number key of the catalogue: trimmed, upper-cased, cut to 20 characters, then every
// character but A-Z, "Ñ", the blank, 0-9 and "." dropped.
QString m_sVALSUF(const QString &texto);
// One character through that filter: itself or the empty text.
QString m_sVALCHAR(QChar caracter);

} // namespace ValoresAsistente
