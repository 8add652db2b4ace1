#pragma once

#include "components/data_gateway.h"
#include "outbound/core/perfil_cliente.h"

#include <QString>

// The places where a client profile changes the outbound document. The builders never test the
// client code themselves: they ask one of these dispatch points with the profile they were handed,
// and the profile answers (PerfilCliente: the default layout, or the variant of KD, RQ, ZNR, LXP or
// QF). The points normalise what they pass: the item flex-field letter and the document kind are
// upper-cased, the duty switches' letter is compared exactly. No point keeps state.

// Duty switches, asked with `sTipoOperacion` ("D", "I", "E"; any other type gives false for every
// client) and the level: "C" header, "I" item, "S" product.
bool IncluirTipoObligacion(const PerfilCliente &perfil, const QString &sTipoOperacion, const QString &sNivel);
bool IncluirTipoObligacionConcepto(const PerfilCliente &perfil, const QString &sTipoOperacion, const QString &sNivel);

// Item flex fields, appended just before "</declarationItem>"; the letter is `sLetraOperacion`,
// compared in upper case.
QString GetItemFlexFieldPerfil(const PerfilCliente &perfil, const QString &sLetraOperacion, const QString &sNroItem);
// Declaration flex fields at the end of the document's child element; the kind is its tag name.
QString GetDeclarationFlexFieldsPerfil(const PerfilCliente &perfil, const QString &sTipoDocumento);

// Fragments read from the row the caller stands on (header, item or subitem row).
QString GetCaratulaHookPerfil(const PerfilCliente &perfil, const Recordset &rsCaratula);
QString GetEventoHookPerfil(const PerfilCliente &perfil, const Recordset &rsCaratula);
QString GetDeclarationExpensePerfil(const PerfilCliente &perfil, const Recordset &rsCaratula);
QString GetItemExpensePerfil(const PerfilCliente &perfil, const Recordset &rsItem, const QString &sMonedaFOB);
QString GetItemStatusPerfil(const PerfilCliente &perfil, const Recordset &rsItem);
QString GetItemProductLayoutPerfil(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsSubitem);
QString GetProductExpensePerfil(const PerfilCliente &perfil, const Recordset &rs, const QString &sMoneda, bool bMarca);
// Import product flex fields, before the end of each import product.
QString GetIMPOTag_FlexFieldsPorPerfil(const PerfilCliente &perfil, const QString &sNroItem, const QString &sNroSubitem);
// Licence item flex fields, at the end of each licenseItem.
QString GetDJAITag_licenceItemFlexPorPerfil(const PerfilCliente &perfil, const Recordset &rsItem,
                                            const QString &sInterno);

// Whether the client profile requires a product code on every import article: the frame's final
// count check and the product code of a single-article product ask the same switch.
bool RequierePRCPorPerfil(const PerfilCliente &perfil);
