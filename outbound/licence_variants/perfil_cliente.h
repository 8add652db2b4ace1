#pragma once

#include "outbound/core/perfil_cliente.h"

#include <QString>

#include <memory>

// The profile of a client code (B2V_ClienteRef), compared exactly and case-sensitively: "KD", "RQ",
// "ZNR", "LXP" and "QF" have a profile of their own; "NORBE", the empty code and every other text
// ("kd" included) get the default layout.
std::unique_ptr<PerfilCliente> crearPerfilCliente(const QString &sClienteRef);
