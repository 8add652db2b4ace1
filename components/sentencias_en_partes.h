#pragma once

#include "data_gateway.h"

#include <QPair>
#include <QVector>

// A statement that carries one condition or value per element of a list whose length the data decide
// (an article of an item, say) is sent in parts, each within what both databases take: SQL Server
// refuses a request of more than 2,100 bound values, and SQLite an expression more than 1,000 levels
// deep, which an OR chain of about a thousand alternatives already is.
namespace SentenciasEnPartes {

// The most values SQL Server binds to one statement.
inline constexpr int kMaximoParametros = 2100;

// The parts of a list of `total` elements, each of at most `porParte` of them (at least one): their
// first element and their length, in the list's order. None for an empty list.
QVector<QPair<int, int>> tramos(int total, int porParte);

// The rows that one SELECT DISTINCT ... ORDER BY `columnaOrden` would give, from the result sets of its
// parts, each the same statement over a part of the list, in the list's order. A row equal to one an
// earlier part (or the same) gave comes once, where it came first: texts compared as the management
// database compares them (letter case and trailing blanks ignored, accents kept), nulls alike, as
// DISTINCT does. The rows go in the order of the column (nulls first); rows of the same value of it in
// the order of their parts, and within a part in the order it gave them, which is the order of the
// list's elements as one statement gives them.
Recordset unirDistintas(const QVector<Recordset> &partes, const QString &columnaOrden);

// Opens the parts on `cn` one after the other and joins their rows as unirDistintas does. A single
// part is opened as it is. True when there is a row; the result set then stands on its first row.
// A failure raises ErrorSistema, as crearrs does.
bool abrirDistintas(Conexion &cn, const QVector<Sentencia> &partes, const QString &columnaOrden, Recordset &rs);

} // namespace SentenciasEnPartes
