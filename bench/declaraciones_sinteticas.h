#pragma once

#include <QString>

class DataGateway;

// Large declarations for the benchmarks, added to a demo office (OficinaDemo::crear): an import and an
// export of N items, each item of 10 articles over 8 subitems (six of one article, two of two), with
// the duties of the whole declaration and of each item, the parties, the invoices and the management
// product's operation that the documents read. The import's even items are declared without
// subitems (their 10 articles in one group), and each import article has its manufacturer among the
// operation's entities, so the import's items look up their entities by article. The rows follow the
// demo office's own declarations, so that every document is written whole.
namespace DeclaracionesSinteticas {

inline constexpr int kArticulosPorItem = 10;
inline constexpr int kSubitemsPorItem = 8;

struct Declaracion
{
    QString despacho;       // the declaration number (its sixth character the operation letter)
    QString tipo;           // "I" or "E"
    QString destinacion;
    QString identificador;  // the broker reference the header offers
    QString proceso;        // the process reference the header offers
    int items = 0;
    int articulos = 0;      // the products the document must carry
};

// Writes the declaration's rows in one transaction per database. `serie` tells apart declarations
// of the same office (0 to 999).
Declaracion agregarImportacion(DataGateway &gateway, int items, int serie);
Declaracion agregarExportacion(DataGateway &gateway, int items, int serie);

} // namespace DeclaracionesSinteticas
