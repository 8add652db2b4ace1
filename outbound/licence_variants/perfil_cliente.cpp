#include "perfil_cliente.h"

#include "flex_rq.h"

QString PerfilCliente::GetDJAITag_licenceItemFlexPorPerfil(const Recordset &, const QString &) const
{
    return {};
}

QString PerfilRQ::GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const
{
    return RQ_DJAI_GetItemFlexFields(rsItem, sInterno);
}

std::unique_ptr<PerfilCliente> crearPerfilCliente(const QString &sClienteRef)
{
    if (sClienteRef == QLatin1String("RQ"))
        return std::make_unique<PerfilRQ>();
    return std::make_unique<PerfilCliente>();
}
