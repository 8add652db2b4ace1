/*
 * Resolves the folders for documents, local data and program files, and joins path pieces. The
 * first two getters consult a process-wide string, handed by reference to the matching
 * substitution object, and ask QStandardPaths while it is empty. The program files lookup reads
 * the environment instead, and its last fallback bypasses the local data substitution.
 */
#include "rutas.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Rutas {

namespace {

// Empty: the user's own local data folder.
QString &datosLocalesFijados()
{
    static QString carpeta;
    return carpeta;
}

// Empty: the user's own documents folder.
QString &documentosFijados()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

QString documentosUsuario()
{
    if (!documentosFijados().isEmpty())
        return documentosFijados();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

DocumentosUsuarioEn::DocumentosUsuarioEn(const QString &carpeta)
    : Sustitucion(documentosFijados(), carpeta)
{
}

QString datosLocales()
{
    if (!datosLocalesFijados().isEmpty())
        return datosLocalesFijados();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

DatosLocalesEn::DatosLocalesEn(const QString &carpeta)
    : Sustitucion(datosLocalesFijados(), carpeta)
{
}

QString elegirProgramFiles(const QString &x86, const QString &nativo)
{
    // The x86 folder wins only if it already holds the subfolder; otherwise the native one is
    // returned, even when empty, which the caller must handle.
    if (!x86.isEmpty() && QFileInfo(unir(QDir::fromNativeSeparators(x86), QStringLiteral("Corvane"))).isDir())
        return QDir::fromNativeSeparators(x86);
    return QDir::fromNativeSeparators(nativo);
}

QString programFiles()
{
    QString nativo;
    // Environment names are case-sensitive outside Windows, so the first non-empty spelling wins.
    for (const char *nombre : {"ProgramFiles", "programfiles", "PROGRAMFILES"}) {
        nativo = qEnvironmentVariable(nombre);
        if (!nativo.isEmpty())
            break;
    }
    const QString elegida = elegirProgramFiles(qEnvironmentVariable("ProgramFiles(x86)"), nativo);
    if (!elegida.isEmpty())
        return elegida;
    return unir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QStringLiteral("Vandrel"));
}

QString unir(std::initializer_list<QString> partes)
{
    auto esSeparador = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    QString r;
    bool primera = true;
    for (QString p : partes) {
        if (!primera) {
            while (!p.isEmpty() && esSeparador(p.front()))
                p.remove(0, 1);
        }
        // An empty first part still counts as first, so ("", "/a") gives the relative "a".
        if (p.isEmpty() && !primera)
            continue;
        if (!primera) {
            // Stopping at one character preserves a root: ("/", "/a") gives "/a", and ("x//", "a")
            // gives "x/a".
            while (!r.isEmpty() && esSeparador(r.back()) && r.size() > 1)
                r.chop(1);
            if (!r.isEmpty() && !esSeparador(r.back()))
                r += QLatin1Char('/');
        }
        r += p;
        primera = false;
    }
    return r;
}

} // namespace Rutas
