/*
 * Holds one process-wide pointer to the desktop seam: requests go to whatever was installed last,
 * or to a shared recorder while the pointer is null. The pointer owns nothing, so an installed
 * object must outlive its use.
 */
#include "escritorio.h"

namespace {

Escritorio *g_escritorio = nullptr;

EscritorioGrabado &silencioso()
{
    static EscritorioGrabado e;
    return e;
}

} // namespace

Escritorio &escritorio()
{
    return g_escritorio ? *g_escritorio : silencioso();
}

void instalarEscritorio(Escritorio *e)
{
    g_escritorio = e;
}

void reiniciarEscritorio()
{
    g_escritorio = nullptr;
    silencioso() = EscritorioGrabado{};
}

EscritorioInstalado::EscritorioInstalado(Escritorio &e)
    : m_anterior(g_escritorio)
{
    g_escritorio = &e;
}

EscritorioInstalado::~EscritorioInstalado()
{
    g_escritorio = m_anterior;
}
