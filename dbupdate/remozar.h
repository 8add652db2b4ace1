#pragma once

#include "common/linea_comandos.h"
#include "components/data_gateway.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class Portapapeles;

// Remozar brings the declaration database (entity HISTORIAL) up to a target version: it runs, in one
// transaction, the update scripts "Ver_<version>.sql" kept in its own folder that are newer than the
// database, then stamps the target version into Parametros.

// Where the maker publishes the version file whose third field is the updater's target version.
inline const QString kRutaVersionRemozar = QStringLiteral("/sistemas/clientes/CORVANEVISTALEGAJOS/Actualizacion/VersionApp.xml");
// The version file's address on the versions server of the machine (see direccionEnServidorVersiones).
QString direccionVersionRemozar();

// The per-user store's application of the updater.
inline const QString kAplicacionRemozar = QStringLiteral("Sistema_Vista_Legajos");

// "Ver_" + the database's version with every "," turned into "." + ".sql": the script that matches the
// version. Empty for an empty version.
QString NombreScriptVersion(const QString &versionBase);

// The file names of `carpeta` that match "Ver_*.sql" (letter case aside, as the Windows file list
// does), in ascending order by character code.
QStringList ArchivosScripts(const QString &carpeta);

// The names to run: those of `archivos` greater than `versionBD` by character code. Scripts are named
// by their version as text, so versions with the same number of decimals compare alike ("Ver_2.36.sql"
// after "Ver_2.35.sql"), and a name that does not begin "Ver_" in upper case sorts after all others.
QStringList ScriptsPendientes(const QStringList &archivos, const QString &versionBD);

// The command line the updater was started with, after the program's name, as it was given
// (lineaComandosDelProceso): the target version and the saved setting have always been read from it
// with its quotes and runs of blanks.
QString LineaComandosRemozar(const QStringList &argumentos);

// The target version. A command line that begins with "manual:" (exactly, lower case) gives itself
// with every "manual:" removed, and nothing is fetched. Otherwise the version file is read from
// `direccion` (the reader reports a failed download itself) and its third "</>"-separated field,
// trimmed, is the target. Raises ErrorSistema when that field is missing or is not a version number.
QString VersionObjetivo(const QString &lineaComandos, const QString &direccion);

// One batch of a script: its index among the script's batches (from 0) and the statement to run, the
// batch's text ending in CR LF.
struct Lote
{
    int indice = 0;
    QString sentencia;
};

// Splits a script at its separator lines: a line that holds "GO" in any case and nothing else but
// blanks. Lines end at CR LF, CR or LF. The text after the last separator is the last batch. Blank
// batches are left out; the indices still count them, so an index names the batch's place in the file.
QVector<Lote> DividirLotes(const QString &script);

// A script file's text: UTF-8 or UTF-16 (by their byte-order marks, or UTF-8 when the bytes are valid
// UTF-8), else the workstations' single-byte code page. Raises ErrorSistema when it cannot be read.
QString LeerScript(const QString &ruta);

// What the run shows while it goes: the script that begins (its row in the list) and each batch before
// it runs. The window shows them and repaints.
class ProgresoRemozar
{
public:
    virtual ~ProgresoRemozar() = default;
    virtual void script(int fila, const QString &nombre) = 0;
    virtual void lote(const QString &sentencia) = 0;
};

// The moment of a failed run: the error, the script being run (empty when none had begun), the index
// of its batch and the statement that failed (or the last one run when a file could not be read).
struct FalloRemozar
{
    long numero = 0;
    QString descripcion;
    QString script;
    int indice = 0;
    QString sentencia;
};

// The state of one update run, as the window's load prepares it.
struct EstadoRemozar
{
    std::shared_ptr<Conexion> cnBaseDatos;
    QString carpeta;         // the program's folder: where the scripts are
    QString lineaComandos;   // the whole command line
    QString nombreBase;      // the database's name
    QString VersionBD;       // "Ver_" + the database's version + ".sql"; empty when it reports none
    QString VersionAPP;      // the target version
    QStringList archivos;    // the "Ver_*.sql" files of the folder
    QStringList scripts;     // those to run, in order
};

// The window's load into `e`: opens the HISTORIAL connection of `gateway`, reads the database's name
// and version, lists the pending scripts of `carpeta` and takes the target version. Raises ErrorSistema
// on the first step that fails, and for an empty target version ("manual:" alone); what the steps
// before it found stays in `e`, nothing after it is done.
void CargarRemozar(EstadoRemozar &e, DataGateway &gateway, const QString &carpeta, const QString &lineaComandos,
                   const QString &direccionVersion = direccionVersionRemozar());

// Runs every script of `scripts` (names in `carpeta`) batch by batch, then stamps `versionApp` into
// every row of Parametros, all in one transaction: either everything is committed or, on the first
// error, everything is rolled back and the moment of the failure comes back. Beginning the transaction
// is not part of the run: its failure raises ErrorSistema with nothing done.
std::optional<FalloRemozar> EjecutarScripts(Conexion &cn, const QString &carpeta, const QStringList &scripts,
                                            const QString &versionApp, ProgresoRemozar &progreso);

// The message of a failed run: the error's description, " Actualización Cancelada. Script: ", the
// script, " - Linea: ", the batch index and the statement; then where the statement was saved.
QString MensajeFalloRemozar(const FalloRemozar &fallo, const QString &archivoSentencia);

// The update button's whole run: the scripts and the stamp (EjecutarScripts); after a success the two
// per-user settings ("Actualizacion"/"Hash": the command line; "Configuracion"/"VersionAPP": the
// target); after a failure the statement goes on the clipboard and into a file in `carpetaFallos` (or
// in CarpetaFallosRemozarLocal when that folder cannot take it), then the message (critical,
// "¡Atencion!") names the script, the batch and that file. A failure to begin the transaction is reported in a message of its own. Gives whether the run was committed;
// either way the program ends after it.
bool Actualizar(const EstadoRemozar &estado, ProgresoRemozar &progreso, Portapapeles &portapapeles,
                const QString &carpetaFallos);

// Where a failed run leaves its statement: the system's log folder "<ProgramFiles>/Corvane/Vandrel/Logs";
// when that folder cannot take it, the same folder under the user's local data folder
// (CarpetaFallosRemozarLocal), as for the daily log.
QString CarpetaFallosRemozar();
QString CarpetaFallosRemozarLocal();
