#pragma once

#include "components/data_gateway.h"

#include <QString>

// The coded header elements that profiles RQ and LXP add to an export declaration: the destination
// country (GetPaisNameFromID of PAIS_DESTINO), the currency (EquivalenciaMonedas of DIVISA_FOB, which
// also records the declaration's rate), the Incoterm (CONDICION_VENTA) and the means of transport
// (MEDIO_TRANSPORTE with at least two digits; an empty value stays empty), in this order. Null
// columns read as empty texts.
QString ElementosExportacionCaratula(const Recordset &rsCaratula);

// A value with at least two digits ("4" gives "04", "11" stays "11"); empty stays empty.
QString DosDigitos(const QString &valor);
