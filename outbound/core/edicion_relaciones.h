#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What the settings window edits at once, outside the settings themselves: the three code relations
// of the declaration database (duty concepts per client profile, currencies, countries) and the list
// of CUITs that restricts the main list (management database). Every value is bound.

enum class TipoRelacion { Concepto, Moneda, Pais };

// The rows of a relation as the settings window's grid shows them: origin and destination for
// concepts (of the current client code, by origin), SIM, ISO and description for currencies and
// countries (by SIM and ISO). Null gives an empty cell. Errors reach the caller.
QVector<QStringList> LeerRelaciones(TipoRelacion tipo);

// Inserts one relation with the texts as typed (concepts under the current client code). True when
// the database reports a row; a zero count says the relation was not stored, an error shows the
// standard message naming the add dialog; both give False.
bool AgregarRelacion(TipoRelacion tipo, const QString &origen, const QString &destino);

// Asks whether to remove the relation `primero` -> `segundo` and deletes every row with that key
// (concepts: of the current client code). True when a row was deleted; No, a zero count or an error
// give False without a message of their own beyond the question (an error shows its message).
bool QuitarRelacion(TipoRelacion tipo, const QString &primero, const QString &segundo);

// The CUITs of the list filter, in the database's order (Null as empty). Errors reach the caller.
QStringList LeerCuitsFiltro();
// Asks for a CUIT and stores it when it is exactly eleven decimal digits. True when one was stored.
bool AgregarCuitFiltro();
// Asks whether to remove `cuit` from the filter and deletes all its rows. True when removed.
bool QuitarCuitFiltro(const QString &cuit);
// Eleven characters, each a decimal digit.
bool EsCuitValido(const QString &texto);
