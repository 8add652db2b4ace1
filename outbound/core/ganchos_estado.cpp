/*
 * Holds one process-wide set of hooks, which starts out empty.
 */
#include "ganchos_estado.h"

GanchosEstado &ganchosEstado()
{
    static GanchosEstado g;
    return g;
}

void reiniciarGanchosEstado()
{
    ganchosEstado() = GanchosEstado{};
}
