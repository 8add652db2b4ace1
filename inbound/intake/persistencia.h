#pragma once

#include "filas_intake.h"
#include "registros_intake.h"

#include "nombre_interno.h"

#include "components/data_gateway.h"

#include <memory>

// Storing a record of an inbound document as a new operation of the broker. One record is one
// transaction on the INTERNOS connection: its INTN row and every row that belongs to it (articles,
// entities, flex fields, flags, invoices, discharge rows, and in a reading run the operation's reading
// stamp, ContextoIntake::sello) are committed together, before the record's message, or, on an error,
// the operator's cancellation in a relation dialog or a refused name, rolled back together, so the
// database is left as it was before the record. Whatever the operator is asked for a record (the
// operation's name, then the unit and country relations of its articles) is asked before that
// transaction opens, so that no other workstation waits on the database while a question is up; a
// relation the operator establishes there is kept even when the record then fails. Errors are passed
// on as kErrorProcesoVandrel with "seccion <procedure> de Módulo modEntidadesXML:: ..." before their
// source.

// Names the new process (import "IP", vehicle "TL": after the waybill reference; export "EP": after
// the broker reference), makes it the current operation and gives its INTN insert. An empty
// reference is announced and ends the program; the record is abandoned (kErrorRegistroAbandonado).
Sentencia getSQLfromImportProcess(EstadoVandrel &estado, const QString &referenciaBroker,
                                  const QString &referenciaWaybill, const QString &tipo, const QString &moneda);

// The operation's name getSQLfromImportProcess (or getSQLfromLicenseRequest) gives the same references,
// decided with the operator before the record's transaction opens (InternoElegido): for the life of
// the object that statement asks nothing. Raises what that statement raises, with its messages.
std::unique_ptr<InternoElegido> elegirInternoImportProcess(EstadoVandrel &estado, const QString &referenciaBroker,
                                                           const QString &referenciaWaybill, const QString &tipo);
std::unique_ptr<InternoElegido> elegirInternoLicenseRequest(EstadoVandrel &estado, const tImportLicenseRequest &solicitud);

// Names the licence request after its reference, makes it the current operation and gives its INTN
// insert, the three amounts rounded to two decimals.
Sentencia getSQLfromLicenseRequest(EstadoVandrel &estado, const tImportLicenseRequest &solicitud, const QString &tipo);

// Everything of a process after its INTN row, for the current operation: per invoice its additional
// discharge lines, flag, INTN columns, articles (items described "ZPAG" excepted), certificates,
// composition discharge rows and entities; then the invoices list and the checks of a DI document.
// Runs in the caller's transaction when one is open, else in its own. Ends with the closing message
// (or the DI checks' message), shown once the rows are committed.
void persistirImportacion(ContextoIntake &ctx, const tProcess &proceso, const QString &tipo);
// The same rows without the message, in the caller's transaction: gives the closing message for the
// caller to show once it has committed.
QString escribirImportacion(ContextoIntake &ctx, const tProcess &proceso);

// The relation questions of a process's articles, asked before the transaction that stores it
// opens (PreguntasAntesDelRegistro): an error or a cancellation there reads as in its storing.
void preguntarRelacionesImportacion(ContextoIntake &ctx, const tProcess &proceso);

// A whole process: its INTN row (getSQLfromImportProcess with the process's references) and
// persistirImportacion, in one transaction.
void persistirProceso(ContextoIntake &ctx, const tProcess &proceso, const QString &tipo, const QString &moneda);

// A whole licence request in one transaction: its INTN row, per order item its article and flex
// rows, then its entities; the closing message once committed.
void persistirLicenseRequest(ContextoIntake &ctx, const tImportLicenseRequest &solicitud, const QString &tipo);
