#pragma once

#include <QString>

// The relation between an import licence (DJAI) and the import declaration (DI) that cancels it
// (module Mod_IMPO). Both are operations of the management product: the licence operation is
// named by the declaration's IDENTIFICADOR_PROPIO ("BrokerRC"), the DI operation by its stored
// process reference ("ProcessRC"). The DI's articles (ART) carry in DECLARACION_CANCELA,
// ITEM_CANCELA and SUBITEM_CANCELA the licence, item and subitem they cancel; subitem "0000" stands
// for the whole licence item.

// Whether the operation has articles. When it has and its first article names a licence,
// `tieneInfoDJAI` is set (never cleared here); `esMixto` always receives IS_DI_Mixto. Shows its own
// error message and then gives what it had determined (false before the count was known).
bool ExisteDI(const QString &interno, bool &tieneInfoDJAI, bool &esMixto);
// Whether the operation's articles belong to more than one regime (invoiceitemregime; a Null
// counts as one regime). Shows its own error message and then gives false.
bool IS_DI_Mixto(const QString &interno);
// Whether the DI operation cancels the licence item as a whole (an article with subitem "0000").
// Errors reach the caller.
bool ExisteCancelacionItemCompleto(const QString &itemLicencia, const QString &interno);
// Whether a declaration cancels a licence: its first item names a "DJAI" declaration to cancel.
// Errors reach the caller.
bool DespachoCancelaDJAI(const QString &despacho);

// Search cases of Get_ProcessReferenceCode_DI.
enum CasoBusquedaPRC : int {
    kCasoBusquedaPredeterminado = 0,  // taken as 1
    kCasoBusquedaDJAIaDI = 1,         // the code is one of the licence's (KD) or the DI's (others)
    kCasoBusquedaDIMixta = 3,         // the DI mixes regimes: the code is the licence's, the DI's comes back
};
// Translates an article's item reference code between the licence operation and the DI operation
// of the current declaration by pairing their articles. Several pairs: a message and the first
// pair's code (in article-line order). No pair: logged, a critical message, bHayErrores set and
// an empty text. Errors reach the caller.
QString Get_ProcessReferenceCode_DI(const QString &itemReferenceCode, int casoBusqueda);
