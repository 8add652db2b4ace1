#pragma once

#include "components/data_gateway.h"

#include <QString>

#include <memory>

// A client profile's variant of the outbound documents: one class per profile, chosen once from the
// client code B2V_ClienteRef (compared exactly, so "rq" is no profile) and handed to the builders that
// ask it. Each method is a point where a profile may add to the document; the base class answers as
// the default layout, and a profile overrides only the points where it differs.
class PerfilCliente
{
public:
    virtual ~PerfilCliente() = default;

    // Added at the end of every licenseItem of the import-licence document, after its itemSubItem
    // groups; the item row stands on the item, `sInterno` is the licence's operation.
    virtual QString GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const;
};

// Client profile RQ: the licence items carry the operation's flex fields.
class PerfilRQ : public PerfilCliente
{
public:
    QString GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const override;
};

// The variant of a client code; every code without a variant of its own gets the default layout.
std::unique_ptr<PerfilCliente> crearPerfilCliente(const QString &sClienteRef);
