#pragma once

#include <QString>

struct EstadoVandrel;

// The completion of an export proposal that the proposal program already loaded into the declaration
// tables: the loaded lines (subitems) of the operation `estado.sInternoSeleccionado` take four values
// from the operation's articles, a line and an article being paired when the entry AM of the line's
// value-suffix string equals the article's SUF_VIN. Lines without a paired article keep their values.
// Each procedure runs one update; an error shows "Error n (description<statement>) in procedure
// <name> of Formulario frmInterno" and gives false.

bool actualizarEnSubitemsOtros(EstadoVandrel &estado);              // otros <- ItemReferenceCode
bool actualizarEnSubitemsFACTURA_NRO(EstadoVandrel &estado);        // FACTURA_NRO <- invoiceReferenceCode
bool actualizarEnSubitemsDescripcion(EstadoVandrel &estado);        // descripcion <- ARTDSC
bool actualizarEnSubitemsCodArtAlternativo(EstadoVandrel &estado);  // CodArtAlternativo <- ARTNRO

// The four in that order, each whatever the others gave; true when all four succeeded.
bool completarPropuesta(EstadoVandrel &estado);
