#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What another program (objdump, unzip) printed when a test ran it to look at a file the code wrote.
struct SalidaHerramienta
{
    bool terminada = false;   // it started and ended within the wait
    int codigo = -1;          // its exit code
    QString salida;           // its standard output
};

// Runs a tool in the C locale: a tool's messages follow the machine's language (objdump speaks Spanish
// on a Debian installed for Argentina), and a test that reads them expects the tool's own words.
// LANGUAGE goes too: it overrides the locale's language wherever the locale is not C.
inline SalidaHerramienta ejecutarHerramienta(const QString &programa, const QStringList &argumentos, int esperaMs = 30000)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    entorno.remove(QStringLiteral("LANGUAGE"));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(programa, argumentos);
    SalidaHerramienta r;
    r.terminada = proceso.waitForFinished(esperaMs) && proceso.exitStatus() == QProcess::NormalExit;
    r.codigo = proceso.exitCode();
    r.salida = QString::fromLocal8Bit(proceso.readAllStandardOutput());
    return r;
}
