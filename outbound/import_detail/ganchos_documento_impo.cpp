/*
 * Keeps one shared set of hooks, built on first use and reset in place.
 */
#include "ganchos_documento_impo.h"

GanchosDocumentoImpo &ganchosDocumentoImpo()
{
    static GanchosDocumentoImpo g;
    return g;
}

void reiniciarGanchosDocumentoImpo()
{
    ganchosDocumentoImpo() = GanchosDocumentoImpo{};
}
