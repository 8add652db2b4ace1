#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

class PerfilCliente;

// The products of an import declaration's items (module Mod_IMPO): one "declarationItemProduct" per
// subitem the customs system registered for the item (ITEMS_SUBITEMS), with the broker's articles
// behind it, its quantities and values, expenses, duties and weights, and for a single article its
// product code and the licence it cancels. The item group calls one of the two builders per item and
// appends what it gives; a stop (bHayErrores) gives an empty text, and run-time errors are passed on
// as kErrorProductoImpo with the subitem's summary.

// The item's duties and customs value, which the declaration document computes for its own item
// groups and hands to the import products (the document's are ObligacionesItemDocumento,
// obligaciones_item.h).
class ObligacionesProductoImpo
{
public:
    virtual ~ObligacionesProductoImpo() = default;
    // The item's duties, as "productDuty" groups when `nivelProducto` is set.
    virtual QString GetItemConceptos(const PerfilCliente &perfil, const QString &item, bool nivelProducto) const = 0;
    // The item's duties as "productDuty" groups apportioned by parte ÷ total.
    virtual QString GetItemConceptosIIBB(const PerfilCliente &perfil, const QString &item, double total,
                                         double parte) const = 0;
    // The item's customs value in dollars, "0.00".
    virtual QString GetVALORENADUANAItem(const QString &item) const = 0;
};

// An item with subitems: the values of each subitem's product are its share of the item's FOB value
// (a whole licence item cancelled at once gives one product for the whole item). `item` is the item
// (or the licence item it cancels) with four digits; the FOB value and net weight are the item's, as
// text holding a number.
QString GetIMPOTag_SubItemInfo_EX(const PerfilCliente &perfil, const ObligacionesProductoImpo &obligaciones, const QString &item, const QString &fobItem, const QString &pesoNetoItem,
                                  const QString &interno, const QString &processReferenceCode, const Recordset &rsItem,
                                  const QString &monedaFlete, const QString &monedaSeguro, const QString &monedaFOB,
                                  QStringList &articulosFacturas);

// An item without subitems: its values are the item's own; `cifItem` and `tipoCambio` are the item's
// CIF value and the FOB currency's rate to dollars, as the item group computed them.
QString GetIMPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const ObligacionesProductoImpo &obligaciones, const QString &item, const QString &interno,
                                             const QString &processReferenceCode, const Recordset &rsItem,
                                             double cifItem, const QString &monedaFlete, const QString &monedaSeguro,
                                             const QString &monedaFOB, QStringList &articulosFacturas,
                                             double tipoCambio);

