#pragma once

#include <QString>

// Whether a file is held by another program: both main programs open a file for reading while
// denying others to read it, and close it again at once, before they read, copy or send it.

// What that open found.
struct AperturaArchivo
{
    // SinRed: the file lies on a share (or a mapped drive) that cannot be reached: the server is off,
    // the share's name is wrong or the network is down. The operator then has nothing to close.
    enum Resultado { Libre, NoExiste, EnUso, SinRed, Otro } resultado = Libre;
    qint64 tamano = 0;
    QString descripcion;   // the platform's words, for SinRed and Otro
};

// Opens the file for reading while denying others to read it, and closes it again. A missing file
// and a missing folder both give NoExiste. Paths longer than Windows' classic limit of 260
// characters are opened as well.
AperturaArchivo abrirConBloqueo(const QString &ruta);

// True when that open fails for any reason other than "file not found": the file is held open
// elsewhere, access is denied, or its folder does not exist. False when it opened, or when the file
// is missing from a folder that exists. Never raises.
bool ArchivoAbierto(const QString &ruta);

// Why a file could not be taken, in one sentence for the operator: the file is missing, its folder
// is missing, another program holds it, its share cannot be reached, or the platform's words.
// Empty for a file that opened.
QString motivoApertura(const AperturaArchivo &a, const QString &ruta);

// The result of a failed open from Windows' error code (GetLastError): "file not found" and "path not
// found" are NoExiste, a sharing or lock violation and a denied access EnUso, the network's errors
// (network path or share name not found, network or host unreachable, connection lost) SinRed,
// everything else Otro. A plain function of the number, so that the sorting is the same everywhere.
AperturaArchivo::Resultado resultadoErrorWindows(unsigned long codigo);

// The form in which Windows opens a path of 260 characters or more: an absolute path with "\"
// separators gets the prefix "\\?\" ("\\?\UNC\server\share\..." for a share); a shorter path, or one
// that already has the prefix, is returned as it is.
QString rutaLargaWindows(const QString &rutaAbsolutaNativa);
