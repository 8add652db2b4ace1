#pragma once

#include "components/data_gateway.h"
#include "outbound/core/conversiones.h"
#include "outbound/import_detail/auxiliares_impo.h"
#include "components/error_sistema.h"

#include <QString>
#include <QVariant>

// Small helpers the item, duty and export product builders share.
namespace AuxiliaresItem {

// The run-time errors the builders raise where a division or a conversion cannot be made; the frame
// reports them and writes nothing.
constexpr long kDivisionPorCero = 11;
constexpr long kTiposNoCoinciden = 13;
constexpr long kUsoNoValidoDeNull = 94;

// A number read strictly: Null, an empty text or a text that is no number is a failure (these
// columns were always converted directly, not through EsNumero).
double numeroEstricto(const QVariant &valor);

// "0.00" and "0.0000000" (decimal comma until the document is written), and the value formatted
// with seven decimals and read back (weights are shared at that precision): the import products'
// forms, one for the whole document.
using AuxiliaresImpo::aSieteDecimales;
using AuxiliaresImpo::dosDecimales;
using AuxiliaresImpo::sieteDecimales;

} // namespace AuxiliaresItem
