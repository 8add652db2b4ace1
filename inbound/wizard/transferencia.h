#pragma once

#include <QString>

class DialogoRelacion;
class VistaAsistente;
struct EstadoVandrel;

// Step 3 of the wizard, "Transferir": the operation `estado.sInternoSeleccionado` (X) moved into the
// management product's declaration-preparation tables.
//
//  - Proposal: when the settings row LANZAREXPOSENPROCESOQN21 is a number above 0, X was read from a
//    file named "...PROPUESTA..." and its declaration header already exists (loaded by the proposal
//    program), the loaded lines are completed (completar_propuesta.h) and the transfer ends; the
//    success message is shown only when all four completions succeeded.
//  - Validation: no article may still need cleansing (PRCCRC other than "OK" or absent), and no
//    article may declare unit "01" with quantity 0 (its unit price cannot be worked out).
//  - Preparation, before anything is written: the declaration name (an existing header of X asks
//    "Desea reemplazarlo?", No the default: Yes replaces it under X, No writes under the next free
//    "X#n", the greatest n taken as a number), the FOB total, the dates, the header values; the
//    currency relation may open its dialog; an empty FOB currency stops the transfer with a message.
//  - Then in one transaction on the INTERNOS connection: the replaced declaration's header, lines and
//    discharge rows deleted (its invoices, FACTURAS, are kept), the header (caratula), one line
//    (subitems) per article with PRCCRC "OK" (without the "Normal - Integral" ones when
//    DepurarDistintosNormal is on), one discharge row (Descargas) per discharge line, the catalogue
//    (the CATALOGOS database, reached from the same connection by the name its entity is configured with) updated or completed per
//    article, the summary row CANTIDAD_DESCARGAR_TOTAL (DESPACHO_RESUMEN), the transfer stamp of X's
//    INTN row and the certificates of origin copied into the lines. Any failure rolls all of it back
//    and is shown with the message of the stage it happened in.
//  - Last, the number of lines transferred and, for an export between related firms (flag
//    InvoiceDistributionChannel "38"), the reminder about the SIM question.
// `subregimen` is the text of the sub-regime list (Cmb_SubRegList). True when the declaration was
// written (or the proposal completed).
bool FRM3_Tranferir(EstadoVandrel &estado, VistaAsistente &vista, DialogoRelacion &dialogo, const QString &subregimen);

// The validation stage alone: true when X may be transferred; otherwise the reason was shown.
bool FRAM3_Transfer_A_Validar(EstadoVandrel &estado);

// The name of a further declaration of an operation: X "#" and one more than the greatest number
// that follows "X#" in the existing headers ("X#1" when there is none). A failure raises ErrorSistema.
QString obtenerInterno(EstadoVandrel &estado, const QString &interno);
