#pragma once

#include <QString>

// The BANCO item flex field of profiles KD, RQ (licence declarations) and ZNR (exports): one
// "declarationItemFlexField" named "BANCO" with the item's complementary information of code
// "BANCOSARGENTINA" (GetInfoComplementariaItem) of the current declaration, or the empty text when
// the item has none or an empty one. The value is written as stored, untrimmed; the writer escapes it
// so that the document stays well-formed. A database failure reaches the item group.
QString GetItemFlexFieldBanco(const QString &nroItem);
