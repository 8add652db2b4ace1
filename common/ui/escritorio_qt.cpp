#include "escritorio_qt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool EscritorioQt::abrirDireccion(const QUrl &direccion)
{
    return QDesktopServices::openUrl(direccion);
}

bool EscritorioQt::iniciarPrograma(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(argumentos);
#ifdef Q_OS_WIN
    proceso.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
    });
#endif
    return proceso.startDetached();
}

void EscritorioQt::terminarPrograma(int codigo)
{
    // The application's event loop ends with this code, whether it runs already or starts after the
    // start-up that asked for the end; no window's closing handler runs. The main then releases the
    // program's state while Qt is still alive and returns.
    m_terminacionPedida = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
}
