#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

class PerfilCliente;

// The products ("declarationItemProduct") of one item of an export declaration: one per article of a
// subitem that groups several articles, or one for the whole subitem (or item) when it has one. The
// item's values are shared out to the articles in proportion to quantity and FOB value.

// The articles of one subitem, from the broker's grouped preparation lines. False when there are none
// or the query failed (its message already shown).
bool GetSubitemsByItem(const QString &item, const QString &subitem, const QString &interno, Recordset &rs);

// An item marked "S": its subitems in order, each with its articles. The three numbers come as text
// and are read strictly (an empty text is a failure).
QString GetSubitemInfo_V2(const PerfilCliente &perfil, const QString &item, const QString &fobItem, const QString &cifItem,
                          const QString &pesoNetoItem, const QString &interno, double cantidadDeclarada,
                          const Recordset &rsItem, const QString &monedaFlete, const QString &monedaSeguro,
                          const QString &monedaFOB);

// An item without subitems: per subitem row (normally "0000"), one product per article, or one product
// from the item's own values when the row has a single article.
QString GetEXPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const QString &item, const QString &interno, const Recordset &rsItem,
                                             double cifItem, const QString &monedaFlete,
                                             const QString &monedaSeguro, const QString &monedaFOB,
                                             const QStringList &articulosFacturas, double tipoCambio);

// One product from an article, a subitem and the item: the article's share (porArticulo) or the whole
// subitem. `divisorFOB` divides in the CIF shares, `fob` and `pesoNeto` are shared out, `pesoNetoUnitario`
// is written as is. Empty when the article has no product code (message shown, bHayErrores set).
QString GetExpoTagDeclarationItemProduct(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsArticulo,
                                         const Recordset &rsSubitem, const QString &item, double divisorFOB,
                                         double fob, double pesoNetoUnitario, double pesoNeto, double cifItem,
                                         bool porArticulo);

// The arithmetic of the shares, apart from the database.
namespace CalculoProductoExpo {

// One article's share of an item: the item's declared quantity divides the article's quantity also
// when the article belongs to a subitem (the platform has always received it so).
struct CuotaArticulo
{
    double fob = 0;        // Fa = fob × Qa ÷ Qi
    double pesoNeto = 0;   // Wa = pesoNeto × Fa ÷ fob
    double pesoBruto = 0;  // Ga = Gi × Fa ÷ fob
};
CuotaArticulo cuotaArticulo(double cantidadItem, double fob, double pesoNeto, double pesoBrutoItem,
                            double cantidadArticulo);

// A subitem's share of the item's net weight and its weight per unit, each at seven decimals.
// A zero item FOB value or subitem quantity is a failure.
struct PesoSubitem
{
    double pesoNeto = 0;          // Ws = Fs × Wi ÷ Fi
    double pesoNetoUnitario = 0;  // Us = Ws ÷ Qs
};
PesoSubitem pesoSubitem(double fobSubitemDolares, double pesoNetoItem, double fobItem, double cantidadSubitem);

// The product's CIF value: its FOB share × Ci ÷ the FOB divisor. A zero divisor is a failure.
double valorCIF(double fob, double cifItem, double divisorFOB);
// Its unit CIF value: the CIF value × unit price ÷ FOB share. A zero share is a failure.
double valorCIFUnitario(double fob, double cifItem, double divisorFOB, double precioUnitario);
// The per-article unit gross weight as written: Ga at seven decimals ÷ Qa, in the plain number text
// (up to 15 significant digits, decimal comma).
QString pesoBrutoUnitarioArticulo(double pesoBruto, double cantidadArticulo);

} // namespace CalculoProductoExpo
