#include "common/ui/escritorio_qt.h"
#include "tests/support/entorno_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(EscritorioQt, IniciaUnProgramaSinEsperarlo)
{
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (sh.isEmpty())
        GTEST_SKIP() << "no shell";
    EntornoPrueba entorno;
    const QString marca = entorno.ruta(QStringLiteral("iniciado"));

    EXPECT_TRUE(EscritorioQt().iniciarPrograma(sh, {QStringLiteral("-c"), QStringLiteral("echo ok > \"$0\""), marca},
                                               VentanaPrograma::Maximizada));

    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(marca) && reloj.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));
}

TEST(EscritorioQt, ProgramaInexistente)
{
    EntornoPrueba entorno;
    EXPECT_FALSE(EscritorioQt().iniciarPrograma(entorno.ruta(QStringLiteral("Corvane/Vandrel/Scripts.exe")), {},
                                                VentanaPrograma::Normal));
}

#ifndef Q_OS_WIN
// The proposal program reads "interno|path" whole: a path with blanks, and blanks in a row,
// reach it as written, in one argument.
TEST(EscritorioQt, UnArgumentoConBlancosLlegaEnteroYSolo)
{
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (sh.isEmpty())
        GTEST_SKIP() << "no shell";
    EntornoPrueba entorno;
    const QString marca = entorno.ruta(QStringLiteral("argumentos"));
    const QString argumento = QStringLiteral("EXP-9|") + entorno.ruta(QStringLiteral("Mis  documentos/PROPUESTA 7.TXT"));

    ASSERT_TRUE(EscritorioQt().iniciarPrograma(
        sh, {QStringLiteral("-c"), QStringLiteral("printf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\""), marca, argumento},
        VentanaPrograma::Normal));

    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(marca) && reloj.elapsed() < 5000)
        QThread::msleep(20);
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1\n") + argumento);
}
#endif

// The end is asked of the application: its event loop, running or started after the request,
// returns the code, and the process goes on to the main's own end.
TEST(EscritorioQt, PideElFinDelBucleDeEventosConSuCodigo)
{
    EscritorioQt e;
    EXPECT_FALSE(e.terminacionPedida());
    e.terminarPrograma(7);
    EXPECT_TRUE(e.terminacionPedida());
    EXPECT_EQ(QCoreApplication::exec(), 7);

    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&e] { e.terminarPrograma(3); }, Qt::QueuedConnection);
    EXPECT_EQ(QCoreApplication::exec(), 3);
}

} // namespace
