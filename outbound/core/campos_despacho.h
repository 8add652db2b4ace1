#pragma once

#include <QString>
#include <QtGlobal>

// The data of the current declaration (sDespachoActual) that the outbound document carries but the
// declaration database does not hold by itself: the process and broker reference codes, the
// channel and the release, fulfilment and payment dates (module Mod_Main). Each is read and written
// by key, and asked of the operator in a modal input box with the stored value as default; a
// confirmed answer is stored at once, so the next generation offers it again.
//
// A prompt that the operator cancels sets bHayErrores and gives an empty text; its caller tests
// bHayErrores after the call.

// One field of the current declaration by key (exact, case-sensitive): "ProcessRC", "BrokerRC"
// (IDENTIFICADOR_PROPIO without underscores), "BrokerRC_ORIG" (as stored), "FechaLIB",
// "FechaCumplido", "Canal", "FechaOficializacion", "FechaPago", "ProcessRC_IDA4", "IDA4fromIG06".
// Empty for an unknown key (no query), a missing row or a Null. Dates come back as the locale
// writes them. Shows its own error message and gives what it had read.
QString GetDataFromDB(const QString &clave);
// Writes one field of the current declaration: "ProcessRC", "BrokerRC", "FechaLIB",
// "FechaCumplido" (the typed day-first text stored as a date), "Canal", "FechaPago". An unknown
// key, no current declaration or a failure shows "No se pudo guardar [...]" and writes nothing.
void SetDataTODB(const QString &clave, const QString &valor);

// IDENTIFICADOR_PROPIO of the current declaration as stored; empty when none. Errors reach the caller.
QString GetIdentificadorPropio();
// Whether an IG06 declaration cancels an IDA4 declaration that the database holds.
bool ExisteIDA4deIG06(const QString &despacho);

// The operator's cancellation of a prompt (source "Proceso", "Proceso Cancelado por usuario").
constexpr long kErrorProcesoCancelado = static_cast<long>(static_cast<qint32>(0x80040457u));

// The prompts.
QString ObtenerCANAL();
QString ObtenerProcessReferenceCode(const QString &processRC);
QString ObtenerBrokerReferenceCode(const QString &brokerRC);
QString ObtenerFechaLiberacion();
QString ObtenerFechaCumplido();
QString ObtenerFechaPago();
// The name part of the file to generate, as typed; not stored.
QString ObtenerNombreArchivo();
