#pragma once

#include <QDateTime>
#include <QString>

// The demo office: a complete office in one folder that the "ProgramFiles" variable can point to, for
// trying the programs without the broker's servers. The six databases with a few declarations of the
// last days (dates relative to the day it is created), the outbound settings with folders inside the
// office, a few harmless update scripts for the database updater, a stand-in of the management
// product's executable carrying a current version, and in "Corvane/registro.ini" the machine values of
// the release check, which the programs read when the variable "VANDREL_REGISTRO" names that file (on
// every platform).
namespace OficinaDemo {

// The version the stand-in "Tessora/tessora.exe" carries.
inline const QString kVersionTessora = QStringLiteral("3.4.0.120");

// The target version that the office's version file publishes for the updater: the last of the
// demo's update scripts, which wait in "Corvane/Remozar".
inline constexpr char kVersionRemozarDemo[] = "2.35";

// Creates the office under `programFiles` (an existing one is replaced). Gives the data-access
// configuration file's path. Raises ErrorSistema when a database or file cannot be written.
QString crear(const QString &programFiles);

// The outside services' heartbeats of the demo office, written as of `ahora` so that the main window's
// "Estado Servicios" shows each of its states once: the return-file service a minute ago ("En
// linea"), the OFTP transfer ten minutes ago ("Normal") and the mailing service twenty hours ago
// ("Sin resp. 20 hs."); the last two show with client profile KD. Replaces the heartbeats there were.
void escribirLatidos(const QString &programFiles, const QDateTime &ahora);

// The inbound program's download folder in the office ("Carpeta V2B (Download)"): it holds the sample
// documents importacion.xml and exportacion.xml and the discharge file descargas.txt that the import
// names. The office's per-user settings name it.
QString carpetaDescarga(const QString &programFiles);

// The office's stand-in of the user's own settings, which the run commands name in the variable
// "VANDREL_AJUSTES_USUARIO": the download folder of the inbound program is set there.
QString archivoAjustesUsuario(const QString &programFiles);

// Whether `programFiles` already holds an office (its data-access configuration file).
bool existe(const QString &programFiles);

} // namespace OficinaDemo
