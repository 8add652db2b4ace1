#pragma once

#include <QString>

// The release check of both main programs: the latest release that the maker publishes in its version
// file against the release installed on the workstation.
//
// The version file "VersionApp.xml" is not XML: its elements are separated by "</>"; element 0 is the
// latest release number, element 1 the address of the download page (the updater reads a third one).
// The installed release is the machine value "version" under "SOFTWARE\Corvane\ProcesoVandrel", written
// by the installer (missing reads as 0).

// The installed release's key in the machine's registry.
inline constexpr char kClaveProcesoVandrel[] = "SOFTWARE\\Corvane\\ProcesoVandrel";

// The version file's address: the server named by the machine value "ServidorVersiones" under the key
// above, or the maker's server when it is unset, followed by "/sistemas/VANDREL/VersionApp.xml". The
// server may be an http(s) address or a "file:" folder.
QString direccionArchivoVersiones();
// A document on that same server: the server's address followed by `ruta` (which begins with "/").
QString direccionEnServidorVersiones(const QString &ruta);

// Whether a newer release is published. Stores element 1 in `direccionDescarga` (before element 0 is
// read). Reading the file reports its own failure; a file without "</>", a release that is not a
// release number, or an installed value that is not one shows "Error n (description) in procedure
// Actualizacion of Formulario " + `formulario` and gives false; the address then keeps what it held,
// or element 1 when that was already stored. Releases are whole 32-bit numbers (blanks around them
// allowed): "1.0.1", an empty text or a number beyond 32 bits is an error, never a newer release.
bool Actualizacion(QString &direccionDescarga, const QString &direccionArchivo = direccionArchivoVersiones(),
                   const QString &formulario = QStringLiteral("frmMain"));

// Opens the download page with the desktop's URL opener, only when it is an http or https address
// (blanks around it are ignored); anything else is refused with a message and nothing is started.
// Gives whether it was opened.
bool AbrirDireccionDescarga(const QString &direccionDescarga);

enum class AvisoAlDia { Callar, Avisar };

// The whole check as the windows run it at start-up and from the button "Obtener última versión":
// with a newer release, shows `avisoNueva` when it is not empty, opens the download page and gives
// true: the caller then ends the program (at start-up at once, from the button through its own end).
// Without one, shows "Ya tiene la última versión" when asked and gives false.
bool ComprobarNuevaVersion(QString &direccionDescarga, const QString &avisoNueva, AvisoAlDia alDia,
                           const QString &direccionArchivo = direccionArchivoVersiones(),
                           const QString &formulario = QStringLiteral("frmMain"));
