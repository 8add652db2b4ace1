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

bool EscritorioQt::iniciarPrograma(const QString &programa, const QStringList &argumentos, VentanaPrograma ventana)
{
    QProcess proceso;
    proceso.setProgram(programa);
#ifdef Q_OS_WIN
    // Qt would put quotes around a word holding a blank; the programs started here read their command
    // line whole, so it goes to them as the system writes it. The program's own path is quoted by Qt.
    proceso.setNativeArguments(argumentos.join(QLatin1Char(' ')));
    const WORD mostrar = static_cast<WORD>(ventana == VentanaPrograma::Maximizada ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    proceso.setCreateProcessArgumentsModifier([mostrar](QProcess::CreateProcessArguments *a) {
        a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        a->startupInfo->wShowWindow = mostrar;
    });
#else
    // Elsewhere a program receives its words one by one, each whole; how its window opens is the
    // window system's choice.
    proceso.setArguments(argumentos);
    Q_UNUSED(ventana);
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
