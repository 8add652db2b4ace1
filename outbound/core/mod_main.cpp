/*
 * Owns the single EstadoB2V and passes its connections through requerido on each request.
 */
#include "mod_main.h"

namespace {
std::unique_ptr<EstadoB2V> g_estado = std::make_unique<EstadoB2V>();
}

EstadoB2V &mod()
{
    return *g_estado;
}

EstadoB2V &reiniciarEstado()
{
    // Destroys the old state, so references kept from an earlier mod() dangle.
    g_estado = std::make_unique<EstadoB2V>();
    return *g_estado;
}

Conexion &conexionHISTORIAL()
{
    return requerido(mod().cnHISTORIAL, QStringLiteral("cnHISTORIAL"));
}

Conexion &conexionINTERNOS()
{
    return requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
}

Conexion &conexionNCM()
{
    return requerido(mod().cnNCM, QStringLiteral("cnNCM"));
}
