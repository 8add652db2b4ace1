#pragma once

#include <QString>

// The per-user settings store, as the Windows programs kept it in the user's registry: values by
// application, section and entry name. Application and section names are compared without regard
// to case, as the registry does; each lives below the store's own group, so a section named
// "GENERAL" keeps its values. A missing entry reads as empty text.
QString LeerAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada);
void GuardarAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada,
                          const QString &valor);

// Where the per-user store lives: by default the user's own settings of "Corvane"/"Vandrel"; an INI
// file for the life of this scope (tests never touch the real user's settings).
class AjustesUsuarioEnArchivo
{
public:
    explicit AjustesUsuarioEnArchivo(const QString &archivoIni);
    ~AjustesUsuarioEnArchivo();
    AjustesUsuarioEnArchivo(const AjustesUsuarioEnArchivo &) = delete;
    AjustesUsuarioEnArchivo &operator=(const AjustesUsuarioEnArchivo &) = delete;

private:
    QString m_anterior;
};
