#pragma once

#include "common/archivo_abierto.h"   // ArchivoAbierto: the file-in-use test of the start-up
#include "common/identidad.h"         // GetNombreEquipo: the workstation's name, "AUTO" when unknown

#include <QString>

struct EstadoVandrel;

// Small functions of the inbound program (the module modSystem) for the document reader, the
// transfer and the start-up.

// The error number with which the inbound conversions and lookups pass a failure on to their caller.
inline constexpr long kErrorProcesoVandrel = static_cast<long>(static_cast<qint32>(0x86A4A447u));

// The source of an error passed on: "seccion <procedimiento> de Módulo <modulo>:: <former source>
// nro: <line>".
QString origenSeccion(const QString &procedimiento, const QString &modulo, const QString &origen, int linea);

// A number of an inbound document. Every "." of `texto` becomes ","; the caller's text keeps that
// form, or, when it is a number, the number as the workstation writes it (decimal comma). The same
// rule whatever the machine's locale. Not a number (the empty text included) gives 0. A failure is
// raised as kErrorProcesoVandrel with the source "seccion getNumero de Módulo modSystem:: ... nro: 0".
double getNumero(QString &texto);

// A whole number of a settings-table value as the workstation converts one (rounded to the nearest);
// a text that is none (the empty text included) raises error 13 "Type mismatch".
long enteroDeTexto(const QString &texto);

// A tariff position of 12 characters in its dotted form "dddd.dd.dd.dddd"; any other length as it is.
QString getFormatoNCM(const QString &texto);

// The operation's external identifier (INTN.WaybillReferenceCode). An empty or missing one is
// announced as a warning and gives the empty text. A database failure raises ErrorSistema.
QString obtenerWaybillReferenceCode(EstadoVandrel &estado, const QString &interno);
