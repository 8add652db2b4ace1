#pragma once

#include "outbound/core/perfil_cliente.h"

// Client profile ZNR: duties and refund rows only at header and item level of its exports (none for
// licences and imports), and the BANCO item flex field of its exports.
class PerfilZNR : public PerfilCliente
{
public:
    bool IncluirTipoObligacion(const QString &tipo, const QString &nivel) const override;
    bool IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const override;
    QString GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const override;
    QString RegistrarOperacionPorPerfil() const override;

protected:
    virtual QString ZNR_EXPO_GetItemFlexFieldBanco(const QString &nroItem) const;
};
