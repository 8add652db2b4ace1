#pragma once

#include "outbound/core/perfil_cliente.h"

// Client profile LXP: the default layout, plus a block of coded header elements on every export
// declaration (destination, currency, Incoterm, means of transport, business area, export type).
class PerfilLXP : public PerfilCliente
{
public:
    QString GetCaratulaHookPerfil(const Recordset &rsCaratula) const override;

protected:
    virtual QString LXP_EXPO_declaration_Layout(const Recordset &rsCaratula) const;
    // The operation's exporter reference (RequestEntityVdl) and export type (INTN) in the management
    // database, for the header's IDENTIFICADOR_PROPIO; empty when there is none.
    virtual QString Get_DeclarationBusinessAreaCode(const Recordset &rsCaratula) const;
    virtual QString Get_Get_DeclarationExportTypeCode(const Recordset &rsCaratula) const;
};
