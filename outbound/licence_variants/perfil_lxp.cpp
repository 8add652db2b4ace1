#include "perfil_lxp.h"

#include "outbound/core/mod_main.h"

QString PerfilLXP::GetCaratulaHookPerfil(const Recordset &rsCaratula) const
{
    return mod().sTipoOperacion == QLatin1String("E") ? LXP_EXPO_declaration_Layout(rsCaratula) : QString();
}

QString PerfilLXP::LXP_EXPO_declaration_Layout(const Recordset &) const
{
    return {};
}
