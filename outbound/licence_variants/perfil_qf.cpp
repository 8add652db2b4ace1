#include "perfil_qf.h"

bool PerfilQF::ProductReferenceCodePropio() const
{
    return true;
}

QString PerfilQF::GetProductReferenceCodePorPerfil(const Recordset &rsArticulo, long &lArticulosProcesados) const
{
    return QF_IMPO_GetProductReferenceCode(rsArticulo, lArticulosProcesados);
}

QString PerfilQF::QF_IMPO_GetProductReferenceCode(const Recordset &, long &) const
{
    return {};
}
