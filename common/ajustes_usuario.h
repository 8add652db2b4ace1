#pragma once

#include "components/sustitucion.h"

#include <QString>

// The per-user settings store, as the Windows programs kept it in the user's registry: values by
// application, section and entry name. Application and section names are compared without regard
// to case, as the registry does; each lives below the store's own group, so a section named
// "GENERAL" keeps its values. A missing entry reads as empty text.
//
// On Windows the store is where the programs this system replaces kept it, so that every operator's
// saved values carry over: the registry key of UbicacionAjustesWindows, one text value per entry.
// Elsewhere it is the user's own settings of "Corvane"/"Vandrel". When the variable
// "VANDREL_AJUSTES_USUARIO" names an INI file (the demo office's), that file is the store, on every
// platform.
QString LeerAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada);
void GuardarAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada,
                          const QString &valor);

// The registry key of one application's section on Windows:
// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>".
QString UbicacionAjustesWindows(const QString &aplicacion, const QString &seccion);

// Where the per-user store lives: by default the user's own or the variable's file (above); an INI
// file for the life of this scope, on every platform (tests never touch the real user's settings).
class AjustesUsuarioEnArchivo : public Sustitucion
{
public:
    explicit AjustesUsuarioEnArchivo(const QString &archivoIni);
};
