#pragma once

#include "outbound/core/perfil_cliente.h"

// Client profile KD: duties at header and item level of its licences and imports and at every level
// of its exports (refund rows never for exports), the BANCO item flex field, the broker's CUIT as a
// declaration flex field, the customs value of its export products, no product codes required on a
// TLR1 declaration, and the registration of its generated and sent files.
class PerfilKD : public PerfilCliente
{
public:
    bool IncluirTipoObligacion(const QString &tipo, const QString &nivel) const override;
    bool IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const override;
    QString GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const override;
    QString GetDeclarationFlexFieldsPerfil(const QString &tipoDocumento) const override;
    QString GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem) const override;
    bool RequierePRCPorPerfil() const override;
    void MarcaProcesadoPorPerfil(const QString &sNombreArchivo) const override;
    void MarcaEnviadoPorPerfil(const QString &sDespacho, bool enviado, bool actualizada) const override;
    QString RegistrarOperacionPorPerfil() const override;

protected:
    // The profile's own builders, each reached from one place above.
    virtual QString KD_DJAI_GetItemFlexFieldBanco(const QString &nroItem) const;
    virtual QString KD_GetItemFlexFieldBanco(const QString &nroItem) const;
    virtual QString KD_GetDeclarationFlexFieldCUIT() const;
    virtual QString KD_declarationItemProduct_Layout(const Recordset &rsItem, const Recordset &rsSubitem) const;
    virtual bool KD_DestinacionNoTLR1() const;
    virtual void KD_RegistrarOperacion_NombreArchivoXML(const QString &sNombreArchivo) const;
    virtual void ActualizarEstadoArchivo(long estado) const;
};
