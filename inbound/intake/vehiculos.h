#pragma once

#include "documento_xml.h"
#include "filas_intake.h"
#include "registros_intake.h"

#include "components/data_gateway.h"

#include <QString>

// Vehicle imports: an import process that describes vehicles instead of invoices.
//
// - TLR1 vehicles: `processVehicle` elements with the vehicle's own data and no `vehicleItem`. The
//   operation (kind "TL") gets one article per vehicle; the broker's catalogue is kept up to date
//   for each vehicle's part number.
// - Vehicle items (ICR1, ICR3): `processVehicle` elements with `vehicleItem` children, read by the
//   process reader. Every vehicle item becomes one article and one discharge row.
//
// Each process is one transaction on INTERNOS: its INTN row and its articles, discharge and entity
// rows, and the catalogue rows of a TLR1 process (reached by the catalogue database's name), are
// committed together or not at all. Errors are passed on as kErrorProcesoVandrel with the
// procedure's section before their source.

// A process is a TLR1 vehicle import when it has a `processVehicle` child element and no
// `processVehicle/vehicleItem`.
bool esProcesoTLR1(const NodoXml &proceso);

// The six TLR1 fields of one `processVehicle` element, each required.
tProcessVehicle procesarvehicleTLR1(const NodoXml &vehiculo);

// Replaces the value of the entry `codigo` ("AM(...)") of a value-suffix string with `valor` in upper
// case (six digits for a code that starts with "Z"). Without that entry the string comes back trimmed
// and in upper case. An entry without its closing ")" raises kErrorResumenDespacho.
QString ImplementarVALORenSufijos(const QString &sufijos, const QString &codigo, const QString &valor);

// One TLR1 article: the vehicle, what the catalogue gave for it and its place in the process.
struct tArticuloTLR1
{
    tProcessVehicle vehiculo;
    QString descripcion;
    QString posicion;
    QString sufijos;
    qint32 orden = 0;
};
Sentencia getSQLfromProcessVehicleTLR1(EstadoVandrel &estado, const tArticuloTLR1 &articulo);

// Reads and stores a TLR1 process: the operation of kind "TL" named after the waybill reference, one
// article per vehicle, the catalogue rows of part numbers not yet catalogued (each part number looked
// up once). Sets `sTipoOperacionTL` to "TL".
void ProcesarprocessVehicleTLR1(ContextoIntake &ctx, const NodoXml &proceso);

// The article row of one vehicle item of the current operation, with the operation's currency.
Sentencia getSQLfromProcessVehicleItems(ContextoIntake &ctx, const tProcess &proceso, const QString &incoterms,
                                        const QString &moneda, const tVehicleItem &item);

// The broker reference of a vehicle-item process: the first vehicle's `vehicleTLR1Number` without
// "TLR1", behind "I3000" (ICR3, at most 10 characters) or "I100" (ICR1, at most 9 characters); empty
// for any other type. `tipo` takes the first vehicle item's import type. `demasiadoLarga` tells a
// reference over its limit (the program ends after its message).
QString referenciaBrokerVehiculo(const tProcess &proceso, QString &tipo, bool &demasiadoLarga);

// Everything of a vehicle-item process after its INTN row, for the current operation: per vehicle
// item its article and discharge row (`desord` from 1 over the process), then the waybill's
// entities; then "Se generó el interno: ". Runs in the caller's transaction when one is open, else in
// its own; the message is shown once the rows are committed.
void persistirImportacionVehiculoICR(ContextoIntake &ctx, const tProcess &proceso);

// A whole vehicle-item process in one transaction: its INTN row, its broker reference and
// persistirImportacionVehiculoICR.
void persistirProcesoVehiculo(ContextoIntake &ctx, const tProcess &proceso, const QString &referenciaBroker);
