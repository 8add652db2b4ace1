#pragma once

#include <QString>
#include <QVariant>

#include "components/sustitucion.h"

class QSettings;

// The registry holds a few machine values that the installer writes (the installed release of the
// programs, under "SOFTWARE\Corvane\ProcesoVandrel", value "version"). On Windows they are read from
// the registry itself, in its 32-bit view, where the 32-bit installer writes them. Elsewhere, and
// wherever tests or the demo office say so, each root is an INI file standing in for it (see
// rutaRegistroSimulado): a registry key is a section named by
// its path ("[SOFTWARE\Corvane\ProcesoVandrel]"), a value is an entry; a text value is written as it
// is (quoted when it holds a comma), a double-word value in the registry's own export form
// "dword:" followed by eight hexadecimal digits, and any other type ("hex:...", "hex(2):...", and so
// on) is stored but reads as a value of another type.
enum class Colmena { ClavesClases, UsuarioActual, MaquinaLocal, Usuarios };

// The value's data: a QString for a text value, an int for a double-word value; an invalid QVariant
// (nothing) when the key or the value cannot be read, or the value has another type. Reports nothing.
QVariant ObtenerValorRegistro(Colmena colmena, const QString &clave, const QString &nombreValor);

// Reads one value of a key already open (the settings positioned on the key's group):
// 0 when it was read into `valor`; -1 when it does not exist or is neither text nor double word;
// otherwise the store's error code. `valor` is changed only when the value was read.
long LeerValorRegistro(QSettings &clave, const QString &nombreValor, QVariant &valor);

// The INI file that stands in for a root: the one a RegistroEnArchivo scope names, else the one the
// variable "VANDREL_REGISTRO" names (the demo office's), on every platform. Otherwise, on Windows,
// none (empty: the registry itself); elsewhere the machine-wide roots in "Corvane/registro.ini" under
// the programs' folder (Rutas::programFiles()), the current user's in "Corvane/registro.ini" under
// the user's configuration folder.
QString rutaRegistroSimulado(Colmena colmena);

// For the life of this scope every root of the registry is the INI file named, on every platform:
// tests never read the machine's own values.
class RegistroEnArchivo : public Sustitucion
{
public:
    explicit RegistroEnArchivo(const QString &archivoIni);
};
