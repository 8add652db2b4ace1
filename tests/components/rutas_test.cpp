#include "components/rutas.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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

namespace {

// Which of the two program-files folders holds the maker's products: "ProgramFiles(x86)" only when
// it is set and holds the maker's folder, as on 64-bit Windows after the 32-bit installers ran.
struct CasoProgramFiles
{
    const char *nombre;
    bool x86Definida;
    bool corvaneEnX86;
    bool nativaDefinida;
    const char *esperada;   // "x86", "nativa" or "usuario" (neither names a folder)
};

void PrintTo(const CasoProgramFiles &c, std::ostream *os)
{
    *os << c.nombre;
}

class ProgramFilesTest : public ::testing::TestWithParam<CasoProgramFiles>
{
protected:
    void SetUp() override
    {
        for (const char *v : kVariables) {
            m_antes.append(qEnvironmentVariableIsSet(v) ? std::optional<QByteArray>(qgetenv(v)) : std::nullopt);
            qunsetenv(v);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < m_antes.size(); ++i) {
            if (m_antes[i])
                qputenv(kVariables[i], *m_antes[i]);
            else
                qunsetenv(kVariables[i]);
        }
    }

    static constexpr const char *kVariables[] = {"ProgramFiles", "programfiles", "PROGRAMFILES", "ProgramFiles(x86)"};
    QList<std::optional<QByteArray>> m_antes;
};

TEST_P(ProgramFilesTest, EligeLaCarpetaDelFabricante)
{
    const CasoProgramFiles &c = GetParam();
    QTemporaryDir dir;
    const QString x86 = QDir(dir.path()).filePath(QStringLiteral("Program Files (x86)"));
    const QString nativa = QDir(dir.path()).filePath(QStringLiteral("Program Files"));
    QDir().mkpath(QDir(nativa).filePath(QStringLiteral("Corvane")));
    QDir().mkpath(c.corvaneEnX86 ? QDir(x86).filePath(QStringLiteral("Corvane")) : x86);
    if (c.x86Definida)
        qputenv("ProgramFiles(x86)", QFile::encodeName(QDir::toNativeSeparators(x86)));
    if (c.nativaDefinida)
        qputenv("ProgramFiles", QFile::encodeName(QDir::toNativeSeparators(nativa)));

    const QString esperada = QString::fromLatin1(c.esperada);
    const QString elegida = Rutas::programFiles();
    if (esperada == QLatin1String("x86"))
        EXPECT_EQ(elegida, x86);
    else if (esperada == QLatin1String("nativa"))
        EXPECT_EQ(elegida, nativa);
    else
        EXPECT_TRUE(elegida.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
            << elegida.toStdString();
    // The same choice from the values alone.
    EXPECT_EQ(Rutas::elegirProgramFiles(c.x86Definida ? x86 : QString(), c.nativaDefinida ? nativa : QString()),
              esperada == QLatin1String("usuario") ? QString() : elegida);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ProgramFilesTest,
    ::testing::Values(CasoProgramFiles{"AmbasConElFabricanteEnX86", true, true, true, "x86"},
                      CasoProgramFiles{"AmbasSinElFabricanteEnX86", true, false, true, "nativa"},
                      CasoProgramFiles{"SoloX86ConElFabricante", true, true, false, "x86"},
                      CasoProgramFiles{"SoloX86SinElFabricante", true, false, false, "usuario"},
                      CasoProgramFiles{"SoloLaNativa", false, true, true, "nativa"},
                      CasoProgramFiles{"Ninguna", false, false, false, "usuario"}),
    [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
