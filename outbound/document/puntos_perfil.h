#pragma once

#include "components/data_gateway.h"
#include "outbound/licence_variants/ganchos_perfil.h"

#include <QString>


// The places where a client profile changes the outbound document. The builders never test the
// client code themselves: they ask one of these dispatch points, which picks the profile's variant
// (a hook of the client modules) by the configured client code `sCFG_ClienteRef`, compared exactly
// ("kd" is not KD), or gives the default layout's answer. NORBE, QF and an empty code take the
// default at every point. No point keeps state, so a change of the client code in the settings takes
// effect with the next document.

// Duty switches, asked with `sTipoOperacion` ("D", "I", "E"; any other type gives false for every
// client) and the level: "C" header, "I" item, "S" product.
bool IncluirTipoObligacion(const QString &sTipoOperacion, const QString &sNivel);
bool IncluirTipoObligacionConcepto(const QString &sTipoOperacion, const QString &sNivel);

// Item flex fields, appended just before "</declarationItem>"; the letter is `sLetraOperacion`,
// compared in upper case.
QString GetItemFlexFieldPerfil(const QString &sLetraOperacion, const QString &sNroItem);
// Declaration flex fields at the end of the document's child element; the kind is its tag name.
QString GetDeclarationFlexFieldsPerfil(const QString &sTipoDocumento);

// Fragments read from the row the caller stands on (header, item or subitem row).
QString GetCaratulaHookPerfil(const Recordset &rsCaratula);
QString GetEventoHookPerfil(const Recordset &rsCaratula);
QString GetDeclarationExpensePerfil(const Recordset &rsCaratula);
QString GetItemExpensePerfil(const Recordset &rsItem, const QString &sMonedaFOB);
QString GetItemStatusPerfil(const Recordset &rsItem);
QString GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem);
QString GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca);

// Whether the client profile requires a product code on every import article: the frame's final
// count check and the product code of a single-article product ask the same switch.
bool RequierePRCPorPerfil();
