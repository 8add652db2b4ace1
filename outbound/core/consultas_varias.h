#pragma once

#include "common/identidad.h"  // GetNombreUsuario, GetNombreEquipo: the module's other two lookups
#include "components/data_gateway.h"

#include <QString>

// Single-answer lookups of the miscellaneous module (Mod_Varios) for the document builders. None
// writes to a database or keeps state. Amounts come back as text in the form "0.00" with the
// decimal comma (a trailing half rounded away from zero), which EsNumero reads back.

// Error number with which getNCMDescripcion passes a failure on to its caller.
constexpr long kErrorDescripcionNCM = static_cast<long>(static_cast<qint32>(0x80151387u));

// The nomenclator's description of a tariff position such as "8471.30.12.100A" (commas count as
// points): its four description parts trimmed and joined by one blank each, carriage returns turned
// into blanks, cut to 4000 characters; empty text when the nomenclator has no row for it. A Null
// part reads as empty text. A failure is passed on as kErrorDescripcionNCM, its source prefixed
// with "[ getNCMDescripcion.clMain.getProcductInfo Linea <n> ]".
QString getNCMDescripcion(const QString &posicion);

// The declaration's total FOB value in dollars: the header's MONTO_FOB for "DOL", else the sum of
// its items' MONTO_FOB_DOL. "0.00" when the header is missing; empty text when the value is Null
// (another currency and no items).
QString GetTotalDollarPrice(const QString &moneda, const QString &despacho);

// Dollars per unit of the declaration's invoice currency: "1.00" for "DOL"; otherwise the items'
// total MONTO_FOB_DOL over their total MONTO_FOB_DIV, over every item of the declaration. When that
// currency total is zero or missing, the rate cannot be known: the operator is told, the document
// is marked in error (bHayErrores) and the result is empty text.
QString GetTipoDeCambio(const QString &moneda, const QString &despacho);

// Total quantity of the management operation's grouped articles (SUBITEMS) of the item on which
// `item` stands (its NRO_ITEM, as stored) and the subitem; 0 when there is none.
double GetCantidadSubitem(const Recordset &item, const QString &subitem, const QString &interno);
