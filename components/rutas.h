#pragma once

#include "sustitucion.h"

#include <QString>
#include <initializer_list>

// The Windows programs kept their folders under %ProgramFiles%. Here the same relative structure
// lives under the program-files folder (see programFiles), or under the user's data folder when no
// variable names one; paths are joined with exactly one separator.
namespace Rutas {

// The folder that holds the maker's products ("Corvane": the data-access configuration, the log
// folder, the programs) and the management product ("Tessora"). Their installers are 32-bit, so
// on 64-bit Windows they live under "ProgramFiles(x86)": that folder counts when the variable is
// set and the maker's folder exists there; otherwise "ProgramFiles" (also read as "programfiles"
// and "PROGRAMFILES", names that differ only in case elsewhere than on Windows).
QString programFiles();

// The choice itself, from the two variables' values: `x86` when it is not empty and holds the
// maker's folder, else `nativo` (which may be empty).
QString elegirProgramFiles(const QString &x86, const QString &nativo);

// The user's local data folder (on Windows "%LOCALAPPDATA%"): where what the program-files folder
// cannot take goes, since a standard user may not write under Program Files.
QString datosLocales();

// For the life of this scope the user's local data folder is another one, so that tests never write
// into the real user's folders.
class DatosLocalesEn : public Sustitucion
{
public:
    explicit DatosLocalesEn(const QString &carpeta);
};

// The user's documents folder of the platform ("Documents" on Windows and Linux, or the folder the
// desktop names for documents): where a file the operator asked for goes when no folder is named.
QString documentosUsuario();

// For the life of this scope the user's documents folder is another one (tests).
class DocumentosUsuarioEn : public Sustitucion
{
public:
    explicit DocumentosUsuarioEn(const QString &carpeta);
};

// Joins parts with exactly one "/" between them; "\" counts as a separator as well, so Windows-style
// settings ("C:\XML\") and relative parts ("\Corvane\Vandrel\") join cleanly.
QString unir(std::initializer_list<QString> partes);
template<typename... T>
QString unir(const QString &primera, const T &...resto)
{
    return unir({primera, QString(resto)...});
}

} // namespace Rutas
