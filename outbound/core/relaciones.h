#pragma once

#include <QString>
#include <QVariant>

// Code relations and descriptive lookups of the outbound program (module Mod_Main). The declaration
// database writes codes as the customs system does ("DOL", "012", country and concept codes,
// customs houses); the platform expects ISO codes, the client's own codes or plain texts. Each
// function translates one code through the relation tables kept in the settings window, a fixed
// table, or the management product's tables, as the settings say. A relation that does not exist
// is no error: the lookups give an empty text, or the value itself where said.

// Concept code to the client's code (RelacionConceptos of the current profile; rows with an
// empty ClienteRef serve the default profile). The code itself with B2V_IgnorarRelacionConcepto.
QString GetConceptoRelacion(const QString &concepto);
// Customs currency to ISO code (RelacionMonedas); "012" gives "BRL" when the currency exceptions
// are enabled, whatever the relation says.
QString GetMonedaRelacion(const QString &moneda);
// Customs country to ISO code (RelacionPaises), or the code itself with B2V_IgnorarRelacionPais.
QString GetPaisRelacion(const QString &pais);
// The destination value of the RelacionVarios relation of type `tipo` ("ADUANA", "UNIDADES",
// "Canal") in which `valor` stands as origin or as destination; `encontrado` is set when a row
// matched and left as passed otherwise; the value itself when none matched. With `porCliente`
// and a configured profile only that profile's rows count, else only rows without a profile.
// Shows its own error message and then gives what it held.
QString GetVariosRelacion(const QString &tipo, const QString &valor, bool &encontrado, bool porCliente);

// The currency code for the document, with the exchange rate it used in `tipoCambio`: "DOL",
// "USD" and the empty code are dollars (rate 1, nothing recorded); any other code takes the
// declaration's rate, records it per declaration and currency and gives its ISO relation. Shows
// its own error message and then gives an empty text, `tipoCambio` keeping what it held.
QString EquivalenciaMonedas(const QString &moneda, double &tipoCambio);
// Records the rate text of the current declaration for a currency in Despacho_TiposCambio, as
// "0" followed by the trimmed text with "," turned into "." (0,85 is stored as 00.85: the stored
// form that the broker's other tools read).
void SetDBDivisaConv(const QString &moneda, const QString &tasa);
// Whether the current declaration has a recorded rate for the currency.
bool ExistDBDivisaConv(const QString &moneda);

// Fixed tables: licence status and goods condition; any other code is given back unchanged.
QString GetEstadoDescripcion(const QString &estado);
QString GetEstadoMercaderiaDescripcion(const QString &estado);

// Country text for the document: with B2V_IgnorarRelacionPais the management product's country
// (ORG) as code and/or name per B2V_PaisesSIM / B2V_PaisesDescripcion; otherwise the ISO relation.
QString GetPaisNameFromID(const QString &pais);
// Customs-house text (aduana) as code and/or description, under the same two settings.
QString GetAduanaDescripcion(const QString &aduana);
// The customs broker's tax number of the current declaration's operation, as 99-99999999-9.
QString GetCuitDespachante();
// Whether the management product has a declaration header (Caratula) for the operation. Shows
// its own error message and then gives false.
bool ExisteInternoEnTessora(const QVariant &interno);
