#pragma once

#include "outbound/core/mod_main.h"
#include "outbound/licence_variants/perfil_cliente.h"

#include <memory>

// The profile of the client code a test configured (B2V_ClienteRef of the shared state), as the
// generation step chooses it. Builders take it by reference: `GetItemInfo(*perfilConfigurado(), ...)`
// keeps it alive for the whole call.
inline std::unique_ptr<PerfilCliente> perfilConfigurado()
{
    return crearPerfilCliente(mod().ConfiguracionB2V.sCFG_ClienteRef);
}
