#include "linea_comandos.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString ArgumentosLineaWindows(const QString &linea)
{
    // The rule by which a Windows program is handed its command line: the program's name ends at its
    // closing quote, or unquoted at the first blank; the blanks (and control characters) after it go.
    const auto blanco = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype i = 0;
    const qsizetype largo = linea.size();
    if (largo > 0 && linea.at(0) == QLatin1Char('"')) {
        i = linea.indexOf(QLatin1Char('"'), 1);
        i = i < 0 ? largo : i + 1;
    } else {
        while (i < largo && !blanco(linea.at(i)))
            ++i;
    }
    while (i < largo && blanco(linea.at(i)))
        ++i;
    return linea.mid(i);
}

QString lineaComandosDelProceso(const QStringList &argumentos)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argumentos);
    return ArgumentosLineaWindows(QString::fromWCharArray(GetCommandLineW()));
#else
    return argumentos.mid(1).join(QLatin1Char(' '));
#endif
}

QStringList argumentosParaReiniciar(const QStringList &argumentos)
{
#ifdef Q_OS_WIN
    const QString linea = lineaComandosDelProceso(argumentos);
    return linea.isEmpty() ? QStringList() : QStringList{linea};
#else
    return argumentos.mid(1);
#endif
}
