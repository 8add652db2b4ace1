#pragma once

#include "components/data_gateway.h"

#include <QString>

#include <optional>

class PerfilCliente;

// The product code of an import product whose article source holds exactly one article (module
// Mod_IMPO): the article's own code (OTROS), or that code translated through the pairing of the
// licence's articles with the declaration's when B2V_ReqDI_Impo asks for the DI relation. The code is
// then checked (not empty, not repeated in the document) and the article counted.

// Which product builder asks: an item with subitems or an item without subitems. They differ in the
// operation asked about when the DI has no articles, the translation's search case, and whether an
// empty code may be accepted.
enum class VarianteCodigoProducto { ConSubitems, SinSubitems };

// The code to write between "<productReferenceCode>" and "</productReferenceCode>", or nothing on a
// stop (its message, bHayErrores). `internoGestion` is the declaration's management operation.
std::optional<QString> CodigoProductoImpo(const PerfilCliente &perfil, VarianteCodigoProducto variante, const Recordset &articulo,
                                          const QString &internoGestion);
