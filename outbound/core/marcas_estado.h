#pragma once

#include <QString>

class PerfilCliente;

// The processed and sent marks of a declaration (CARATULA_CARATULA.Xml_Procesado, Xml_B2VFile,
// Xml_Enviado, Xml_Status), which the list of declarations shows (module Mod_Main). Client profile
// KD mirrors them in the registration database and RQ marks the related operation processed
// (PerfilCliente::MarcaProcesadoPorPerfil, MarcaEnviadoPorPerfil); those run only after the declaration's own row was written, so the
// mirror never runs ahead of the declaration it describes.

// The document of `despacho` was generated as `nombreArchivo` (no folder, no extension).
void Set_Procesado(const PerfilCliente &perfil, const QString &despacho, const QString &nombreArchivo);
// The document of `despacho` was copied to the pre-FTP folder (`enviado`), or not.
void Set_Enviado(const PerfilCliente &perfil, bool enviado, const QString &despacho);
// The register-operation step after a document was written (setting B2V_RegistrarOperacion):
// no profile but KD offers it, and the others say so (PerfilCliente::RegistrarOperacionPorPerfil). The arguments are not used.
void RegistrarOperacion(const PerfilCliente &perfil, const QString &archivo = {}, const QString &processRC = {}, const QString &brokerRC = {},
                        const QString &otro = {});
