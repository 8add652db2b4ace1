#pragma once

#include "common/textos.h"   // sinBlancos, shared with the inbound program

#include <QString>
#include <QVariant>

// Text and number conversions of the outbound program. The workstations are Argentine: numbers are
// written with a decimal comma and read with either mark, whatever the machine's locale.

QString m_sVALCHAR(const QString &caracter);
QString m_sVALCHAR_FILE(const QString &caracter);
QString m_sVALSUF(const QString &texto);
QString m_sVALSUF_FILE(const QString &texto);

// A number from a database value or a text: "12,5" and "12.5" give 12.5; Null, Empty, an empty text
// and text that is no number give 0 (no message for Null or Empty).
double EsNumero(const QVariant &valor);
// Null gives an empty text; any other value its text as the Argentine locale writes it (decimal
// comma, dates dd/MM/yyyy with " HH:mm:ss" when they carry a time; texts unchanged).
QString EsNulo(const QVariant &valor);
// part × amount / total; a zero total (or a share too large to hold) shows the standard message and
// gives 0, never an infinite or undefined value.
double CalcularProrrateo(double total, double parte, double monto);
// True when the file is in use by another process or cannot be opened; logs what it found.
bool VerificarArchivo(const QString &ruta);

// a ÷ b for the document's arithmetic: a zero divisor is the run-time error "Division by zero"
// (number 11), never an infinite value in a document.
double dividir(double a, double b);

// "0000" applied to a stored value: a number gets four digits ("3" gives "0003"); any other text,
// the empty one included, stays as it is.
QString cuatroDigitos(const QVariant &valor);
