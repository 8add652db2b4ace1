/*
 * Asks the operating system for the user and workstation names, through separate branches for
 * Windows and elsewhere, and builds the caption prefix from a profile name.
 */
#include "identidad.h"

#include <QSysInfo>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

QString GetNombreUsuario()
{
#ifdef Q_OS_WIN
    wchar_t nombre[257];
    DWORD largo = DWORD(std::size(nombre));
    if (GetUserNameW(nombre, &largo) && largo > 0)
        return QString::fromWCharArray(nombre, int(largo) - 1);   // the length counts the terminating zero
    return {};
#else
    // The effective user's account entry comes first; the variable is read only when that entry or
    // its name is missing.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
#endif
}

QString GetNombreEquipo()
{
#ifdef Q_OS_WIN
    wchar_t nombre[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD largo = DWORD(std::size(nombre));
    // On success the length leaves out the terminating zero, so unlike the user name nothing is
    // subtracted.
    if (GetComputerNameW(nombre, &largo) && largo > 0)
        return QString::fromWCharArray(nombre, int(largo));
    return QStringLiteral("AUTO");
#else
    const QString nombre = QSysInfo::machineHostName();
    return nombre.isEmpty() ? QStringLiteral("AUTO") : nombre;
#endif
}

QString PrefijoPerfil(const QString &nombrePerfil)
{
    if (nombrePerfil.isEmpty())
        return {};
    return QLatin1Char('[') + nombrePerfil + QStringLiteral("] ");
}
