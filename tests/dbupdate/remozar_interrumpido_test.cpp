#include "base_remozar.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

constexpr int kScripts = 20;
constexpr int kLotesPorScript = 10;

// Twenty scripts of ten batches each: tables created, altered, filled, indexed, and the office's own
// rows changed and deleted, so a half-applied run would show in every part of the database.
void escribirScripts(const EntornoPrueba &entorno)
{
    for (int s = 0; s < kScripts; ++s) {
        QByteArray texto;
        const QByteArray tabla = "RZ_" + QByteArray::number(s);
        texto += "CREATE TABLE " + tabla + " (ID INT, TEXTO VARCHAR(40))\r\nGO\r\n";
        for (int l = 1; l < kLotesPorScript - 2; ++l)
            texto += "INSERT INTO " + tabla + " (ID, TEXTO) VALUES (" + QByteArray::number(l) + ", 'lote');\r\n"
                     "UPDATE Parametros SET VersionAPP = '" + QByteArray::number(s) + "." + QByteArray::number(l) + "'\r\nGO\r\n";
        texto += "ALTER TABLE " + tabla + " ADD EXTRA INT\r\nGO\r\n";
        texto += "CREATE INDEX IX_" + tabla + " ON " + tabla + " (ID);\r\nDELETE FROM CARATULA_CARATULA WHERE 1 = 1\r\nGO\r\n";
        entorno.escribir(QStringLiteral("Remozar/Ver_3.%1.sql").arg(10 + s), texto);
    }
}

struct Hijo
{
    QProcess proceso;
    QString salida;
};

void iniciar(Hijo &hijo, const EntornoPrueba &entorno, int detenerEn)
{
    hijo.proceso.setProgram(QStringLiteral(REMOZAR_HIJO_PRUEBA));
    hijo.proceso.setArguments({entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini")),
                               entorno.ruta(QStringLiteral("Remozar")), QString::number(detenerEn)});
    hijo.proceso.start();
}

// Killed at ten points of a run (SIGKILL: no handler, no roll-back of its own), the database is the
// one before the run: no script half-applied, no version stamped. The run left alone changes it.
TEST(RemozarInterrumpido, MuertoAMitadDejaLaBaseComoEstaba)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "Killing a child process at a chosen point needs POSIX signals (SIGKILL).";
#else
    EntornoPrueba entorno;
    entorno.crearOficina();
    escribirScripts(entorno);
    const QString historial = entorno.ruta(QStringLiteral("Corvane/Bases/historial.db"));
    const QString antes = volcadoBase(historial);
    ASSERT_TRUE(antes.contains(QStringLiteral("CARATULA_CARATULA")));

    const int total = kScripts * kLotesPorScript;
    for (int punto : {1, 2, 9, 10, 11, 55, 100, 101, 150, total}) {
        SCOPED_TRACE(punto);
        Hijo hijo;
        iniciar(hijo, entorno, punto);
        ASSERT_TRUE(hijo.proceso.waitForStarted());
        // A child that never gets there is given up after a few minutes, not waited for for ever.
        for (int espera = 0; espera < 300 && !hijo.proceso.canReadLine() && hijo.proceso.state() == QProcess::Running; ++espera)
            hijo.proceso.waitForReadyRead(1000);
        ASSERT_EQ(hijo.proceso.readLine(), QByteArray("detenido\n")) << hijo.proceso.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(hijo.proceso.processId()), SIGKILL), 0);
        ASSERT_TRUE(hijo.proceso.waitForFinished());
        EXPECT_EQ(hijo.proceso.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(volcadoBase(historial), antes);
    }

    Hijo hijo;
    iniciar(hijo, entorno, 0);
    ASSERT_TRUE(hijo.proceso.waitForFinished(120000));
    EXPECT_EQ(hijo.proceso.exitCode(), 0) << hijo.proceso.readAllStandardError().toStdString();
    const QString despues = volcadoBase(historial);
    EXPECT_NE(despues, antes);
    EXPECT_TRUE(despues.contains(QStringLiteral("IX_RZ_19")));
    EXPECT_TRUE(despues.contains(QStringLiteral("Parametros:\n9.99\n")));
#endif
}

} // namespace
