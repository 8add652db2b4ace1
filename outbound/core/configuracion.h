#pragma once

#include "common/ajustes_usuario.h"
#include "mod_main.h"

#include <QString>

#include <array>

// The 28 outbound settings. 27 are rows of TABLASISTEMA (Propiedad, Valor) on cnINTERNOS; the
// switch B2V_OcultarEstadoServExt is each Windows user's own and lives in the per-user settings
// store under application "PROCESOVANDRELB2V", section "GENERAL". A Boolean setting is stored as
// "1" or "0" and reads True exactly when EsNumero of the stored text is 1; a missing row reads as
// empty text or False. None of these procedures reports an error itself: a database error reaches
// the caller (the main window's load event shows it).

// One setting: its key, the member of TipoConfiguracionB2V that holds it (a text or a Boolean
// member, the other one null) and whether it lives in the per-user store.
struct ClaveConfiguracionB2V
{
    const char *clave;
    QString TipoConfiguracionB2V::*texto;
    bool TipoConfiguracionB2V::*booleano;
    bool porUsuario;
};

// The 28 settings in load order.
const std::array<ClaveConfiguracionB2V, 28> &clavesConfiguracionB2V();

// Reads the 28 settings into mod().ConfiguracionB2V.
void CargarConfiguracionB2V();

// The stored value of a key as text: from the per-user store when `porUsuario` is set, else from
// the first TABLASISTEMA row whose PROPIEDAD is the key. Empty text when missing or Null.
QString GetValorConfig(const QString &clave, bool porUsuario);

// True when TABLASISTEMA has a row for the key.
bool ExistePropiedadConfig(const QString &clave);

// Saves a value: into the per-user store when `porUsuario` is set (gives False), else updates the
// key's rows of TABLASISTEMA or inserts one when there is none; True when a row was affected.
bool SetValorConfig(const QString &clave, const QString &valor, bool porUsuario);

