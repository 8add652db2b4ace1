#pragma once

#include <QString>

class ValidacionSufijos;
class VistaAsistente;
struct EstadoVandrel;

// Step 2 of the wizard, "Depurar Articulos": the cleansing of the articles (ART) of the operation
// `estado.sInternoSeleccionado` in four stages:
//  1. the article numbers: re-cut into groups of 3, 6, 2 and the rest (settings-table switch
//     usarcodarticuloalternativo, not after a vehicle import of this run) and stripped of their
//     leading zeros (usarcodarticuloalternativobybznq, ARTNRO2 keeping the unstripped number). Both
//     work from the number as the intake wrote it, kept in ART_ITS at the first cleansing, so a
//     later cleansing never cuts a number twice;
//  2. every article looked up in the catalogue `estado.sINTCAT` and, when found, completed (position
//     when it holds "9999", suffixes when empty, LAPI flag and units from the nomenclator,
//     description and origin when empty; PRCEST "A"), then the statistical and specific-duty
//     quantities taken from the quantity or the net kilograms;
//  3. the default state of goods where none is set;
//  4. every position and value-suffix string validated, which leaves every row with one of the
//     status pairs "A"/"OK", "E"/"POS", "E"/"SUF" or "E"/"ERR".
// All writes of a run are one transaction: a failure leaves the articles as they were.
// True only when the four stages ran to their end. False, with a warning, when no catalogue is
// configured ("Falta seleccionar el CATALOGO...", nothing written) or the operation has no article
// ("No hay articulos para procesar", stage 1 kept); False after an error, which is shown (critical)
// with the text of the last article update.
bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado, VistaAsistente &vista, ValidacionSufijos &validador);
// The same with the nomenclator's validator on `estado.cnNCM`.
bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado, VistaAsistente &vista);

// The re-cut of an article number (stage 1): the trimmed number cut after its 3rd, 9th and 11th
// characters, the groups trimmed and joined by one blank; a number of 15 characters or more as it is.
QString cortarNumeroArticulo(const QString &numero);
// The number trimmed and without its leading zeros (stage 1); only zeros give the empty text.
QString sinCerosIniciales(const QString &numero);
