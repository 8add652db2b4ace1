/*
 * Checks the names of the user and the machine and the prefix made from a profile's name. Outside
 * Windows both names are compared with what the system itself reports; on Windows they only have
 * to be non-empty.
 */
#include "common/identidad.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

TEST(Identidad, NombreDeUsuarioDelSistema)
{
    const QString nombre = GetNombreUsuario();
    EXPECT_FALSE(nombre.isEmpty());
#ifndef Q_OS_WIN
    // The account's name, not whatever the environment claims.
    EXPECT_EQ(nombre, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    const QByteArray anterior = qgetenv("USER");
    qputenv("USER", "otro_nombre");
    EXPECT_EQ(GetNombreUsuario(), nombre);
    qputenv("USER", anterior);
#endif
}

TEST(Identidad, NombreDelEquipo)
{
    const QString nombre = GetNombreEquipo();
    EXPECT_FALSE(nombre.isEmpty());
#ifndef Q_OS_WIN
    const QString host = QSysInfo::machineHostName();
    // AUTO takes the place of an empty host name.
    EXPECT_EQ(nombre, host.isEmpty() ? QStringLiteral("AUTO") : host);
#endif
}

TEST(Identidad, PrefijoDelPerfil)
{
    EXPECT_EQ(PrefijoPerfil(QStringLiteral("TESSORA3")), QStringLiteral("[TESSORA3] "));
    // A single blank counts as a name; only null and empty texts give no prefix.
    EXPECT_EQ(PrefijoPerfil(QStringLiteral(" ")), QStringLiteral("[ ] "));
    EXPECT_EQ(PrefijoPerfil(QString()), QString());
    EXPECT_EQ(PrefijoPerfil(QStringLiteral("")), QString());
}

} // namespace
