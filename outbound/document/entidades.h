#pragma once

#include "components/data_gateway.h"
#include "outbound/core/control_articulos.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The parties of an operation (importer, exporter, supplier...) as the inbound program stored them
// in RequestEntityVdl: "declarationEntity" groups in the header, and "declarationItemEntity" groups
// for the articles of an import item.

// Error number with which the entity and product builders pass an error on.
constexpr long kErrorEntidadProducto = static_cast<long>(static_cast<qint32>(0x8004006Fu));

// The entity groups of an import declaration. `itemRef` greater than 0 names an article line and
// gives "declarationItemEntity" groups; a non-empty `factura` restricts to that invoice; a statement
// (EntityQueryByITEM, in one part or several) is run as given, without the DI checks. With
// B2V_ReqDI_Impo the header's entities are read under the operation of the declaration's import
// document, and a missing one stops the document (its message, bHayErrores, empty text). Errors are
// passed on as kErrorEntidadProducto.
QString GetIMPOTAG_declarationEntity(const QString &sInterno, long itemRef, const QString &sFactura,
                                     const QVector<Sentencia> &sentencia = {});
// The same for an export declaration, without checks; errors reach the caller unchanged.
QString GetEXPOTAG_declarationEntity(const QString &sInterno, long itemRef, const QString &sFactura,
                                     const QVector<Sentencia> &sentencia = {});

// The box that stops a document whose import document (DI) the inbound program never read: neither
// the DI's articles nor an operation of the management product under the process reference code.
void MensajeDIIncompleto(const QString &sProcessRC);

// The article-invoice list of an item: entry 0 is empty; each further entry is an article's reference,
// "|||" and its invoice.
// AgregarElementoLista (control_articulos.h) adds an entry.
QStringList NuevaListaArticulos();
// The most articles one statement of an item's entities looks up: three values each, 600 in all, well
// within SQL Server's 2,100 and SQLite's depth of 1,000 for the chain of alternatives; an item of more
// articles looks its entities up in several statements, whose rows come together as one would give them.
inline constexpr int kArticulosPorConsultaEntidades = 200;

// The statement of the entity rows of every article of the list, for the interno, one alternative of
// operation, article line and invoice per article, in the order of the article lines, in parts of at
// most kArticulosPorConsultaEntidades articles (one part for nearly every item); none when the list has
// no entry after position 0, or (after its message) when a reference is not a whole number.
QVector<Sentencia> EntityQueryByITEM(const QString &sInterno, const QStringList &lista);
