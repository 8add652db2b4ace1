#include "components/rutas.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Folders and file names join with exactly one separator, whether the parts end or begin with one,
// either kind, or several; a Windows-style setting ("C:\XML\") joins as cleanly as a native folder.
TEST(Rutas, UnirDejaUnSoloSeparador)
{
    struct Caso
    {
        std::initializer_list<QString> partes;
        const char *esperado;
    };
    const Caso casos[] = {
        {{"a", "b"}, "a/b"},
        {{"a/", "b"}, "a/b"},
        {{"a", "/b"}, "a/b"},
        {{"a//", "//b"}, "a/b"},
        {{"a\\", "\\b\\", "c"}, "a/b/c"},
        {{"/tmp/xml/", "x.xml"}, "/tmp/xml/x.xml"},
        {{"C:\\XML\\", "x.xml"}, "C:\\XML/x.xml"},
        {{"/", "Corvane", "Vandrel", "Logs"}, "/Corvane/Vandrel/Logs"},
        {{"a", "", "b"}, "a/b"},
        {{"a", "/", "b"}, "a/b"},
        {{"\\\\servidor\\recurso", "x"}, "\\\\servidor\\recurso/x"},   // a network path keeps its start
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Rutas::unir(c.partes), QString::fromLatin1(c.esperado)) << c.esperado;
}

// The program-files folder is the one the variable names, or a per-user data folder when it is unset.
TEST(Rutas, CarpetaDeProgramasDeLaVariableOPorUsuario)
{
    EntornoPrueba entorno;   // points the variable to its own folder for its life
    EXPECT_EQ(Rutas::programFiles(), entorno.carpeta());

    const char *const variables[] = {"ProgramFiles", "programfiles", "PROGRAMFILES"};
    QList<std::optional<QByteArray>> antes;
    for (const char *v : variables) {
        antes.append(qEnvironmentVariableIsSet(v) ? std::optional<QByteArray>(qgetenv(v)) : std::nullopt);
        qunsetenv(v);
    }
    const QString porUsuario = Rutas::programFiles();
    for (int i = 0; i < 3; ++i)
        if (antes[i])
            qputenv(variables[i], *antes[i]);
    EXPECT_FALSE(porUsuario.isEmpty());
    EXPECT_TRUE(porUsuario.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
        << porUsuario.toStdString();
}

} // namespace
