#pragma once

#include <QString>
#include <QStringList>

// A Windows program is handed its command line whole and reads it as written; Qt splits it into
// words and drops its quotes. What the programs read or pass on as a command line is taken here.

// The part of a Windows command line after the program's name: the first word (up to its closing
// quote when it begins with one, else up to the first blank) and the blanks after it are left out;
// the rest is kept as written.
QString ArgumentosLineaWindows(const QString &linea);

// The command line this program was started with, after its name, as it was given: on Windows the
// process's own command line (quotes and runs of blanks kept); elsewhere, where a program receives
// its words one by one, `argumentos` after the first joined by one blank.
QString lineaComandosDelProceso(const QStringList &argumentos);

// The words to start this program again with what it was given, for Escritorio::iniciarPrograma: on
// Windows the process's own command line as one word (it goes to the new process as written);
// elsewhere `argumentos` after the first.
QStringList argumentosParaReiniciar(const QStringList &argumentos);
