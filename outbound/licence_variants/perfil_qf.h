#pragma once

#include "outbound/core/perfil_cliente.h"

// Client profile QF: the default layout, except that an import article whose quantities agree with
// its subitem's carries the article's own code (OTROS) as its product code.
class PerfilQF : public PerfilCliente
{
public:
    bool ProductReferenceCodePropio() const override;
    QString GetProductReferenceCodePorPerfil(const Recordset &rsArticulo, long &lArticulosProcesados) const override;

protected:
    virtual QString QF_IMPO_GetProductReferenceCode(const Recordset &rsArticulo, long &lArticulosProcesados) const;
};
