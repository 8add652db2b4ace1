#pragma once

#include <QString>
#include <QStringList>

class Conexion;

// The NCM tariff nomenclator as the inbound program reads it (connection NCM): positions written as
// 15 characters, [001] "." [002] [003] ("8252.00.00.000B"), their descriptions and the value
// suffixes that a position asks for (table sufidos, rows by the position's masks, ValidadorSufijos::mascaras).

// The search of the position window: the typed text, untrimmed, with every "." as a wildcard and a
// wildcard at its end, matched against [001]; the positions found, trimmed, ordered by [001], [002],
// [003]. A failure raises ErrorSistema.
QStringList buscarPosicionesNCM(Conexion &cnNCM, const QString &texto);

// The two descriptions of a position ([010], two line breaks, [004]); empty when the nomenclator
// has no such position. A failure raises ErrorSistema.
QString descripcionPosicionNCM(Conexion &cnNCM, const QString &posicion);

// The value suffixes of a position, one line each: the code trimmed, blanks up to five characters,
// the description trimmed. A failure raises ErrorSistema.
QStringList sufijosPosicionNCM(Conexion &cnNCM, const QString &posicion);
