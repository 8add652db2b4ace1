#include "components/texto_ansi.h"
#include "db/oficina_demo.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

// The lines the child said it logged before it stopped ("linea <message>"), and whether it stopped.
struct SalidaHijoLog
{
    QStringList mensajes;
    bool detenido = false;
    bool terminado = false;
};

SalidaHijoLog leerSalidaHijoLog(QProcess &hijo)
{
    SalidaHijoLog s;
    // A child that never gets there is given up after a few minutes, not waited for for ever.
    for (int espera = 0; espera < 300 && !s.detenido && !s.terminado;) {
        if (!hijo.canReadLine()) {
            if (hijo.state() != QProcess::Running && !hijo.bytesAvailable())
                break;
            hijo.waitForReadyRead(1000);
            ++espera;
            continue;
        }
        const QString linea = QString::fromUtf8(hijo.readLine()).chopped(1);
        if (linea == QLatin1String("detenido"))
            s.detenido = true;
        else if (linea == QLatin1String("terminado"))
            s.terminado = true;
        else if (linea.startsWith(QLatin1String("linea ")))
            s.mensajes << linea.mid(6);
    }
    return s;
}

// The outbound program killed (SIGKILL: no handler runs, nothing is written on the way out) at
// several points of the generation of the demo import, started with Enter on its row: the day's log
// holds every line the program logged before the kill, in order, the last one included.
TEST(LogDiarioInterrumpido, MuertoAMitadDeUnaGeneracionElRegistroTieneCadaLinea)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "Killing a child process at a chosen point needs POSIX signals (SIGKILL).";
#else
    const QString kArchivo = QStringLiteral("ProcesoVandrelB2V_20261217.Log");
    const QString kPrefijo = QStringLiteral("17/12/2026 10:15:30 - ");
    for (int punto : {1, 5, 20, 60}) {
        SCOPED_TRACE(punto);
        EntornoPrueba entorno;
        OficinaDemo::crear(entorno.carpeta());
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel")));
        QProcess hijo;
        hijo.setProgram(QStringLiteral(LOG_DIARIO_HIJO_PRUEBA));
        hijo.setArguments({entorno.carpeta(), QString::number(punto)});
        hijo.start();
        ASSERT_TRUE(hijo.waitForStarted());
        const SalidaHijoLog salida = leerSalidaHijoLog(hijo);
        ASSERT_TRUE(salida.detenido) << "the generation logged fewer lines; " << hijo.readAllStandardError().toStdString();
        ASSERT_EQ(salida.mensajes.size(), punto);
        ASSERT_EQ(::kill(static_cast<pid_t>(hijo.processId()), SIGKILL), 0);
        ASSERT_TRUE(hijo.waitForFinished());
        EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);

        QFile f(QDir(entorno.ruta(QStringLiteral("Corvane/Vandrel/Logs"))).filePath(kArchivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QStringList lineas = desdeWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lineas.takeLast(), QString()) << "the file ends with a whole line";
        // Lines written only to the file (not copied into the debug window) may come between them.
        qsizetype desde = 0;
        for (const QString &m : salida.mensajes) {
            const qsizetype i = lineas.indexOf(kPrefijo + m, desde);
            ASSERT_GE(i, 0) << "not in the day's file: " << m.toStdString();
            desde = i + 1;
        }
        EXPECT_EQ(lineas.constLast(), kPrefijo + salida.mensajes.constLast());
    }
#endif
}

// Left alone, the same child generates the document to its end: the points above are within it.
TEST(LogDiarioInterrumpido, SinInterrupcionLaGeneracionTermina)
{
    EntornoPrueba entorno;
    OficinaDemo::crear(entorno.carpeta());
    QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel")));
    QProcess hijo;
    hijo.setProgram(QStringLiteral(LOG_DIARIO_HIJO_PRUEBA));
    hijo.setArguments({entorno.carpeta(), QStringLiteral("0")});
    hijo.start();
    ASSERT_TRUE(hijo.waitForStarted());
    const SalidaHijoLog salida = leerSalidaHijoLog(hijo);
    ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
    EXPECT_TRUE(salida.terminado);
    EXPECT_GT(salida.mensajes.size(), 60);
    EXPECT_EQ(QDir(entorno.ruta(QStringLiteral("Corvane/Vandrel/XML"))).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
}

} // namespace
