#include "escritorio_qt.h"

#include <QDesktopServices>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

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
    // At once, as the programs have always ended: no closing handler, no event loop. The log and the
    // settings files are closed after every write, so only the standard streams need flushing.
    std::fflush(nullptr);
    std::_Exit(codigo);
}
