#pragma once

#include <QString>
#include <initializer_list>

// The Windows programs kept their folders under %ProgramFiles%. Here the same relative structure
// lives under the folder that the "ProgramFiles" variable names, or under the user's data folder
// when it is unset; paths are joined with exactly one separator.
namespace Rutas {

QString programFiles();

// Joins parts with exactly one "/" between them; "\" counts as a separator as well, so Windows-style
// settings ("C:\XML\") and relative parts ("\Corvane\Vandrel\") join cleanly.
QString unir(std::initializer_list<QString> partes);
template<typename... T>
QString unir(const QString &primera, const T &...resto)
{
    return unir({primera, QString(resto)...});
}

} // namespace Rutas
