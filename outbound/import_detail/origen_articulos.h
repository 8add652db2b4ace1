#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

class PerfilCliente;

// The article source of one declared subitem of an import declaration (module Mod_IMPO): the broker's
// articles behind it, read either from the DI operation's articles (ART, which name the licence, item
// and subitem they cancel) or from the grouped declaration lines (SUBITEMS) of the declaration's own
// operation, directly or through the subitem matching. With several articles, each becomes one
// "productReferenceCodeDetail" group of the product; a single article is written by the product
// itself, so its row is handed back instead.

// Error number with which the import product builders pass an error on.
constexpr long kErrorProductoImpo = static_cast<long>(static_cast<qint32>(0x8004006Fu));

// The result set of the articles, handed back to the product group once it is open with rows: with
// one article standing on it, with several moved past its last row.
struct FuenteArticulos
{
    bool entregada = false;
    Recordset rs;
};

// The detail groups of the subitem's articles, or "" (single article, no article, or a stop: message,
// bHayErrores). `sinSubitems` is the mode of an item without subitems (its quantity is compared, the
// article-invoice list receives the articles); `itemCompleto` is set when the DI cancels the licence
// item as a whole, and left as passed where that is not asked. Run-time errors are passed on as
// kErrorProductoImpo.
QString GetIMPOTag_productReferenceCodeDetail(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsSubitem,
                                              const QString &internoGestion, const QString &internoDI,
                                              QStringList &articulosFacturas, bool sinSubitems,
                                              FuenteArticulos &fuente, bool &itemCompleto);

// The part number of an article: IdArticulo with B2V_OmitirCodigoAlternativo, else CodArtAlternativo
// when it holds more than blanks (as stored), else IdArticulo.
QString NumeroDeParte(const Recordset &articulo);
