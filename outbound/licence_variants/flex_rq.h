#pragma once

#include "components/data_gateway.h"

#include <QString>

// Client profile RQ's flex fields: name and value pairs that the platform receives for data the
// documents have no element of their own for. The declaration's header and item values come from two
// stored procedures of the management database, SPdevolverCaratulaXNroDespachoVdl (declaration
// number) and SPdevolverItemsXNroDespachoVdl (declaration number, item, subitem; the empty subitem
// for the item level), called for the current declaration (sDespachoActual); the licence items' values
// come from the flex rows that the inbound program stored with the licence operation (flexsV2B).
//
// Each builder gives a text that its caller appends to the document; none changes data. A procedure
// that gives no result set at all (not even an empty one), or a header procedure without a row for the
// declaration, means the broker's database lacks it: the critical message, bHayErrores set (the
// document is not written) and an empty text. An item or product without rows gets no groups. Values are written as read, every "|" of the values marked so becoming a line
// break (CR LF); the writer escapes them like every other value.

// declarationFlexField groups of an import and of an export declaration, one table per row of the
// header procedure.
QString RQ_IMPO_GetDeclarationFlexFields();
QString RQ_EXPO_GetDeclarationFlexFields();
// declarationItemFlexField groups of an item (NRO_ITEM as text), with the values of the last row of
// the items procedure.
QString RQ_IMPO_GetItemFlexFields(const QString &sNroItem);
QString RQ_EXPO_GetItemFlexFields(const QString &sNroItem);
// productFlexField groups "SUFIJO" of an import product, one per row of the items procedure.
QString RQ_GetProductFlexFieldSufijo(const QString &sNroItem, const QString &sNroSubitem);
// itemFlexField groups of a licence item (the item row stands on the item; NRO_ITEM is read): the
// flex rows named CERTIFICADO_ORIGEN, REGIMEN or NRO_VINS (in any case; written in upper case) of the
// first article of the item, in the order of their ID. No flex row gives no group and no message.
QString RQ_GetItemFlexFieldsDJAI(const Recordset &rsItem, const QString &sInterno);
QString RQ_DJAI_GetItemFlexFields(const Recordset &rsItem, const QString &sInterno);

// Runs the header procedure for the current declaration. False when it gave no result set (and, when
// `filaRequerida`, no row): the critical message is shown and bHayErrores set.
bool RQ_ProcedimientoCaratula(Recordset &rs, bool filaRequerida);

// The message of a missing stored procedure.
extern const char *const kMensajeFaltanProcedimientos;
