#pragma once

#include "outbound/import_detail/productos_impo.h"

#include <QString>

class PerfilCliente;

// The duties liquidated on each item of the declaration, at item level ("declarationItemDuty") and at
// product level ("productDuty"), in the duty group layout shared with the header.

// The item's duties: as "productDuty" groups (level "S") when `nivelProducto` is set, else as
// "declarationItemDuty" groups (level "I"). A concept without its description in TAX stops the
// document: its message is shown, bHayErrores is set and the text is empty.
QString GetItemConceptos(const PerfilCliente &perfil, const QString &item, bool nivelProducto);

// The item's duties as "productDuty" groups, amounts and bases apportioned by parte ÷ total (a zero
// total gives 0). For an RQ export it gives nothing.
QString GetItemConceptosIIBB(const PerfilCliente &perfil, const QString &item, double total, double parte);

// The item's gross-income concept "900" broken down by the declaration's jurisdictions, as
// "declarationItemDuty" groups. Without distribution rows one duty valued 0.00 with percentage
// 0.01, as the platform has always received it. An error reaches the caller.
QString GetItemINGBRUTOSDesglose(const QString &despacho, const QString &item);

// LTAXABR of the concept, or "" when TAX has no row for it.
QString GetConceptoDescripcion(const QString &codigo);

// The item's BASE_IMPONIBLE_DOL in the form "0.00"; an item without its row, or any other failure,
// shows the standard message, raises bHayErrores and gives "".
QString GetVALORENADUANAItem(const QString &item);

// The item duties and customs value above, as the import products ask them of the document.
class ObligacionesItemDocumento : public ObligacionesProductoImpo
{
public:
    QString GetItemConceptos(const PerfilCliente &perfil, const QString &item, bool nivelProducto) const override;
    QString GetItemConceptosIIBB(const PerfilCliente &perfil, const QString &item, double total, double parte) const override;
    QString GetVALORENADUANAItem(const QString &item) const override;
};
