/*
 * Turns the configured client code into the object whose virtual methods vary the document, owned
 * by the caller. A code that matches no comparison falls through to PerfilPredeterminado, so the
 * result is never null.
 */
#include "perfil_cliente.h"

#include "perfil_kd.h"
#include "perfil_lxp.h"
#include "perfil_qf.h"
#include "perfil_rq.h"
#include "perfil_znr.h"

std::unique_ptr<PerfilCliente> crearPerfilCliente(const QString &sClienteRef)
{
    if (sClienteRef == QLatin1String("KD"))
        return std::make_unique<PerfilKD>();
    if (sClienteRef == QLatin1String("RQ"))
        return std::make_unique<PerfilRQ>();
    if (sClienteRef == QLatin1String("ZNR"))
        return std::make_unique<PerfilZNR>();
    if (sClienteRef == QLatin1String("LXP"))
        return std::make_unique<PerfilLXP>();
    if (sClienteRef == QLatin1String("QF"))
        return std::make_unique<PerfilQF>();
    return std::make_unique<PerfilPredeterminado>();
}
