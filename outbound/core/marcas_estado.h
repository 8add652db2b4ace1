#pragma once

#include <QString>

// The processed and sent marks of a declaration (CARATULA_CARATULA.Xml_Procesado, Xml_B2VFile,
// Xml_Enviado, Xml_Status), which the list of declarations shows (module Mod_Main). Client profile
// KD mirrors them in the registration database and RQ marks the related operation processed
// (ganchosEstado()); those hooks run only after the declaration's own row was written, so the
// mirror never runs ahead of the declaration it describes.

// The document of `despacho` was generated as `nombreArchivo` (no folder, no extension).
void Set_Procesado(const QString &despacho, const QString &nombreArchivo);
// The document of `despacho` was copied to the pre-FTP folder (`enviado`), or not.
void Set_Enviado(bool enviado, const QString &despacho);
// The register-operation step after a document was written (setting B2V_RegistrarOperacion):
// no profile but KD offers it, and the others say so. The arguments are not used.
void RegistrarOperacion(const QString &archivo = {}, const QString &processRC = {}, const QString &brokerRC = {},
                        const QString &otro = {});
