/*
 * Turns each new statement into a tab-separated line kept in memory, and writes all the lines out
 * in the destructor. Calls may come from several threads, so the set of seen keys and the list of
 * lines change together under one mutex. The destructor takes no lock, so statements must have
 * stopped arriving by then.
 */
#include "registro_sentencias.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace {

QString escapar(QString t)
{
    // Backslash goes first: replaced later, it would double the ones that the other escapes add.
    return t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

} // namespace

RegistroSentencias::RegistroSentencias(QString carpeta)
    : m_carpeta(std::move(carpeta))
{
}

void RegistroSentencias::alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia,
                                    const void *llamador)
{
    QString modulo;
    quintptr desplazamiento = 0;
#if defined(__linux__)
    Dl_info info{};
    // When the address belongs to no loaded module, the module stays empty and the offset 0.
    if (dladdr(llamador, &info) && info.dli_fname) {
        modulo = QFile::decodeName(info.dli_fname);
        // The return address: one byte back lies inside the call itself.
        desplazamiento = reinterpret_cast<quintptr>(llamador) - reinterpret_cast<quintptr>(info.dli_fbase) - 1;
    }
#else
    Q_UNUSED(llamador);
#endif
    // The entity is not in the key: the same text run from one call on two entities gives a single
    // line, naming the first.
    const QString clave = motor + QLatin1Char('\t') + QString::number(desplazamiento, 16) + QLatin1Char('\t') + sentencia.texto;
    const QMutexLocker bloqueo(&m_mutex);
    if (m_vistas.contains(clave))
        return;
    m_vistas.insert(clave);
    const ::testing::TestInfo *prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    // No test is current outside a test's run, and the name is then left empty.
    const QString nombrePrueba =
        prueba ? QString::fromUtf8(prueba->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(prueba->name()) : QString();
    m_lineas.append(QStringList{modulo, QStringLiteral("0x") + QString::number(desplazamiento, 16), entidad, motor, nombrePrueba,
                                escapar(sentencia.texto)}
                        .join(QLatin1Char('\t')));
}

RegistroSentencias::~RegistroSentencias()
{
    QDir().mkpath(m_carpeta);
    // The process id keeps parallel runs of one binary from overwriting each other's file.
    QFile f(QDir(m_carpeta).filePath(QStringLiteral("%1-%2.tsv")
                                         .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                         .arg(QCoreApplication::applicationPid())));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((m_lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
