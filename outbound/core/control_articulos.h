#pragma once

#include <QString>
#include <QStringList>

// The document's bookkeeping of the articles it writes, which the document frame and the import
// products share: the list of product codes, the completeness of an operation's subitems and the
// item's article-invoice list.

// The document's list of product codes: a reset starts it empty; every code written by an import
// product comes here, and a code already written in this document stops it (message, bHayErrores).
void ControlPRC(const QString &sCodigo, bool bReset);

// True when the operation has subitems or grouped subitems without their numbers.
bool ValidarSubitemsCompletos(const QString &sInterno);

// The item's article-invoice list: one more entry, reference + "|||" + invoice.
void AgregarElementoLista(QStringList &lista, const QString &sReferencia, const QString &sFactura);
