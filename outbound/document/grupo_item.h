#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

class PerfilCliente;

// The item groups of the declaration document: one "declarationItem" per item of ITEMS_ARTICULOS,
// with its values, expenses, duties, weights, products, entities and the client profile's additions.

// The item groups of the current declaration (the frame calls it through its item seam, ConstruirItems),
// or "" when there is none or a builder raised bHayErrores (the frame then refuses the document).
// Errors are passed on with 0x80040457 and the source "GetItemInfo linea <n> :: <former source>".
QString GetItemInfo(const PerfilCliente &perfil, const QString &monedaFOB, const QString &monedaFlete, const QString &monedaSeguro,
                    const QString &condicionVenta, const QString &interno, const QString &letraOperacion,
                    const QString &processReferenceCode);

// The item's share of the header's gross weight (header gross weight × item FOB ÷ header FOB), "0.00";
// "" when the item has no row.
QString GetKILOBRUTOItem(const QString &item);
// Valor of the item's coded complementary datum, "" when there is none.
QString GetInfoComplementariaItem(const QString &item, const QString &codigo);
QString GetCountryOfOrigin(const QString &item);
QString GetCountryOfProcedence(const QString &item);

// The import products of an item, which the item group hands over: the import product detail's
// builders (ProductosImportacionDetalle) unless the caller hands others (tests).
class ProductosImportacion
{
public:
    virtual ~ProductosImportacion() = default;
    // An import item with subitems; `item` is the item to cancel (or the item) with four digits.
    virtual QString GetIMPOTag_SubItemInfo_EX(const PerfilCliente &perfil, const QString &item, const QString &fobItem,
                                              const QString &pesoNetoItem, const QString &interno,
                                              const QString &processReferenceCode, const Recordset &rsItem,
                                              const QString &monedaFlete, const QString &monedaSeguro,
                                              const QString &monedaFOB, QStringList &articulosFacturas) const = 0;
    // An import item without subitems; the products append each article written to the list.
    virtual QString GetIMPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const QString &item, const QString &interno,
                                                         const QString &processReferenceCode, const Recordset &rsItem,
                                                         double cifItem, const QString &monedaFlete,
                                                         const QString &monedaSeguro, const QString &monedaFOB,
                                                         QStringList &articulosFacturas, double tipoCambio) const = 0;
};

// The import product detail's builders (productos_impo.h), with the document's item duties.
class ProductosImportacionDetalle : public ProductosImportacion
{
public:
    QString GetIMPOTag_SubItemInfo_EX(const PerfilCliente &perfil, const QString &item, const QString &fobItem,
                                      const QString &pesoNetoItem, const QString &interno,
                                      const QString &processReferenceCode, const Recordset &rsItem,
                                      const QString &monedaFlete, const QString &monedaSeguro, const QString &monedaFOB,
                                      QStringList &articulosFacturas) const override;
    QString GetIMPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const QString &item, const QString &interno,
                                                 const QString &processReferenceCode, const Recordset &rsItem,
                                                 double cifItem, const QString &monedaFlete, const QString &monedaSeguro,
                                                 const QString &monedaFOB, QStringList &articulosFacturas,
                                                 double tipoCambio) const override;
};

// GetItemInfo with the import products handed in.
QString GetItemInfo(const PerfilCliente &perfil, const QString &monedaFOB, const QString &monedaFlete, const QString &monedaSeguro,
                    const QString &condicionVenta, const QString &interno, const QString &letraOperacion,
                    const QString &processReferenceCode, const ProductosImportacion &productos);
