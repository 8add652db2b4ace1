#pragma once

#include <QString>

// Whether a file is held by another program: both main programs open a file for reading while
// denying others to read it, and close it again at once, before they read, copy or send it.

// What that open found.
struct AperturaArchivo
{
    enum Resultado { Libre, NoExiste, EnUso, Otro } resultado = Libre;
    qint64 tamano = 0;
    QString descripcion;   // the platform's words, for Otro
};

// Opens the file for reading while denying others to read it, and closes it again. A missing file
// and a missing folder both give NoExiste.
AperturaArchivo abrirConBloqueo(const QString &ruta);

// True when that open fails for any reason other than "file not found": the file is held open
// elsewhere, access is denied, or its folder does not exist. False when it opened, or when the file
// is missing from a folder that exists. Never raises.
bool ArchivoAbierto(const QString &ruta);
