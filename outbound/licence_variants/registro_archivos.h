#pragma once

#include "components/data_gateway.h"

#include <QString>

// Registration of generated files for client profile KD (module MOD_MAIN_KD). Every KD operation
// starts from a client file registered in the registration database (REGOPERACIONES, table
// Archivos) when it arrived; the outbound program records in that same row the name of the XML it
// generated, the name of the ZIP it sent and how far it got:
//   5 generated (PRC/Ok), 6 generation failed or cancelled (PRC/Err), 7 sent (ENV/Ok), 8 not sent (ENV/Err).
// The row is named by lIdArchivo (mod()), which the generation step sets with
// Get_IDByIdentificador_Propio before the document is built; 0 means no row, and every recording
// call then says so and records nothing. No failure here stops the generation or the sending.

// The registration connection (cnREGOPERACIONES), asked of the data-access component when the
// shared state holds none; the service-status display may drop it after a failed read.
Conexion &ConexionREGOPERACIONES();

// The Archivos ID of the file from which the operation `interno` was made; 0 when there is none or
// on failure. Two or more rows for the file name: "Referencia de Archivo invalido", bHayErrores set, 0.
long Get_IDByIdentificador_Propio(const QString &interno);
// Records the generated document's name (no folder, no extension) for lIdArchivo.
void KD_RegistrarOperacion_NombreArchivoXML(const QString &nombreArchivo);
// Records the name of the archive that was sent (empty when sent without compression).
void KD_RegistrarOperacion_NombreArchivoZIPMail(const QString &nombreArchivo);
// Records a state code for lIdArchivo.
void ActualizarEstadoArchivo(long estado);
