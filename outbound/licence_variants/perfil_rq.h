#pragma once

#include "outbound/core/perfil_cliente.h"

// Client profile RQ: duties and refund rows at every level of licences and imports and at header and
// item level of exports; flex fields of the declaration, its items and its import products from the
// broker's stored procedures; for imports the FOB expense at header, item and product level, the
// declaration's documents and notes, the IDA4 declaration an IG06 item cancels; for exports the coded
// header block, the expiry event, the item status and the product layout; the processed mark of the
// related operation when a declaration is sent.
class PerfilRQ : public PerfilCliente
{
public:
    bool IncluirTipoObligacion(const QString &tipo, const QString &nivel) const override;
    bool IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const override;
    QString GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const override;
    QString GetDeclarationFlexFieldsPerfil(const QString &tipoDocumento) const override;
    QString GetCaratulaHookPerfil(const Recordset &rsCaratula) const override;
    QString GetEventoHookPerfil(const Recordset &rsCaratula) const override;
    QString GetDeclarationExpensePerfil(const Recordset &rsCaratula) const override;
    QString GetItemExpensePerfil(const Recordset &rsItem, const QString &sMonedaFOB) const override;
    QString GetItemStatusPerfil(const Recordset &rsItem) const override;
    QString GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem) const override;
    QString GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca) const override;
    QString GetIMPOTag_FlexFieldsPorPerfil(const QString &sNroItem, const QString &sNroSubitem) const override;
    QString GetDeclarationDocumentsPorPerfil() const override;
    bool IncluyeNotasDeclaracion() const override;
    QString GetDeclarationNotesPorPerfil() const override;
    void SetFechaEstadoPorPerfil(const QString &sFechaOficializacion) const override;
    bool BuscaCancelacionIG06() const override;
    long GetCancelacionItemPorPerfil(const QString &sNroItem, QString &sDespacho, QString &sItem,
                                     QString &sSubitem) const override;
    QString GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const override;
    void MarcaEnviadoPorPerfil(const QString &sDespacho, bool enviado, bool actualizada) const override;
    QString RegistrarOperacionPorPerfil() const override;

    // The official date that the export items repeat as their status date.
    const QString &fechaEstado() const { return m_sFechaEstado; }

protected:
    // The profile's own builders, each reached from one place above (the letter tests stay above).
    virtual QString RQ_DJAI_GetItemFlexFieldBanco(const QString &nroItem) const;
    virtual QString RQ_IMPO_GetItemFlexFields(const QString &nroItem) const;
    virtual QString RQ_EXPO_GetItemFlexFields(const QString &nroItem) const;
    virtual QString RQ_IMPO_GetDeclarationFlexFields() const;
    virtual QString RQ_EXPO_GetDeclarationFlexFields() const;
    virtual QString RQ_EXPO_declaration_Layout(const Recordset &rsCaratula) const;
    virtual QString RQ_GetDeclarationEvent(const Recordset &rsCaratula) const;
    virtual QString RQ_GetDeclarationExpense(const Recordset &rsCaratula) const;
    virtual QString RQ_GetDeclarationItemExpense(const Recordset &rsItem, const QString &sMoneda) const;
    virtual QString RQ_GetProductExpense(const Recordset &rs, const QString &sMoneda, bool bValorDelItem) const;
    virtual QString RQ_EXPO_declarationItemStatus(const Recordset &rsItem) const;
    virtual QString RQ_EXPO_declarationItemProduct_Layout(const Recordset &rsItem, const Recordset &rsSubitem) const;
    virtual QString RQ_GetProductFlexFieldSufijo(const QString &sNroItem, const QString &sNroSubitem) const;
    virtual QString RQ_GetDeclarationDocuments() const;
    virtual QString RQ_GetDeclarationNotes() const;
    virtual long RQ_GetCancelacionItem(const QString &sNroItem, QString &sDespacho, QString &sItem,
                                       QString &sSubitem) const;
    virtual QString RQ_DJAI_GetItemFlexFields(const Recordset &rsItem, const QString &sInterno) const;
    virtual void MarcarInternoProcesadoV2B(const QString &sDespacho) const;

private:
    mutable QString m_sFechaEstado;
};
