#pragma once

#include <QString>

struct EstadoVandrel;

// Small facts about an operation kept in the management database (the module Mod_Main): named flags
// in INTNFLags, and the summary fields of a transferred operation in DESPACHO_RESUMEN.

// The number with which the summary procedures pass a failure on to their caller.
inline constexpr long kErrorResumenDespacho = static_cast<long>(static_cast<qint32>(0x80151387u));

// Adds one flag row (rows are only ever added: a second row of the same flag is kept). True when the
// row was added. A database failure raises ErrorSistema.
bool GrabarFlagInterno(EstadoVandrel &estado, const QString &interno, const QString &nombre, const QString &valor);
// The flag's value (the first row the database gives), or the empty text. A failure raises ErrorSistema.
QString LeerFlagInterno(EstadoVandrel &estado, const QString &interno, const QString &nombre);
// Whether the wizard's warning timer should stop blinking: never.
bool DetenerAdvertencias();

// Adds one summary row of the operation, numbered after the highest id of its rows, with the value
// written with a decimal point. `origen` becomes "PROCESOVANDREL" first: every row carries that origin.
// A failure is raised as kErrorResumenDespacho with the source "[ ProcesoVandrel.Mod_Main.
// Registrar_Despacho Linea 0 ]" followed by the error's own source.
void Registrar_Despacho(EstadoVandrel &estado, QString &origen, const QString &interno, const QString &campo, double valor);
// Removes the operation's summary rows of that origin; failures as Registrar_Despacho.
void Registrar_Despacho_Reset(EstadoVandrel &estado, QString &origen, const QString &interno);
