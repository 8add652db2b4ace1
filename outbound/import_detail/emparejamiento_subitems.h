#pragma once

#include "components/data_gateway.h"

#include <QString>

// Matching of a declared subitem with the management product's grouped subitems (module Mod_IMPO).
// The customs system and the management product may number the subitems of an item differently:
// GroupSubitems holds one row per group of the operation (item ID, subitem NROSUBITEM, total CANTIDAD
// and FOB) and SUBITEMS the articles of every group. A declared subitem is tied first to the group of
// its own number, and when that group does not agree in quantity and FOB value, to the one group of
// the item that agrees in quantity, or in quantity and FOB value. Quantities agree at seven decimals
// and FOB values at two, the precision the document writes them with.
//
// The item row is the declaration's ITEMS_ARTICULOS row (NRO_ITEM, Cantidad_declarada,
// MONTO_FOB_DIV), the subitem row its ITEMS_SUBITEMS row (NRO_SUBITEM, Cantidad_declarada, Monto_Fob;
// subitem "0000" is the single subitem of an item without subitems, whose FOB is the item's).

// The statement of the matched group's articles on SUBITEMS (Idarticulo, otros, cantidad,
// CodArtAlternativo, idext, factura_nro, descripcion, NROSUBITEM of the operation, the item's NRO_ITEM
// as stored and the group's subitem, ordered by OTROS), with its values bound; an empty statement when
// no group matched or the operation's subitems are incomplete (message and bHayErrores). A run-time
// error shows the standard message, raises bHayErrores and gives the empty statement.
Sentencia GetAnalisisQueryImpo(const Recordset &rsItem, const Recordset &rsSubitem, const QString &interno);

// The NROSUBITEM of the one group of the item that agrees with the declared subitem by quantity (or
// by quantity and FOB value when several agree in quantity); "" when none or several agree. No group
// of that quantity, or none of that FOB value, is an inconsistency: message and bHayErrores.
QString HallarCoincidenciaSubitemTESSORA_SIM(const Recordset &rsItem, const Recordset &rsSubitem,
                                             const QString &interno);

// The article statement of one group (interno, item as stored, subitem).
Sentencia SentenciaArticulosGrupo(const QString &interno, const QString &nroItem, const QString &nroSubitem);
