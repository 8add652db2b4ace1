/*
 * Finds the registration row of the client file behind an operation and writes names and states to
 * it through stored procedures. The recording procedures take the row from mod().lIdArchivo, so
 * that value has to be set before they run; at 0 they warn and return without touching the
 * database. In the lookup and the recorders an ErrorSistema is shown with the last step reached
 * and goes no further, so the caller learns of a failed recording from the message, not from a
 * return value.
 */
#include "registro_archivos.h"

#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"

#include "components/dialogos.h"

#include <cmath>

namespace {

const QString kModuloRegistroArchivos = QStringLiteral("MOD_MAIN_KD");

// linea is the step counter that the procedures raise before their database calls, so the message
// can tell which step failed.
void mostrarFalla(const ErrorSistema &e, const QString &procedimiento, int linea)
{
    mostrarError(e, procedimiento, kModuloRegistroArchivos, TipoObjeto::Modulo, Icono::Exclamacion, linea);
}

void avisar(const QString &texto)
{
    ui().mensaje(texto, Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
}

QString id()
{
    return QString::number(mod().lIdArchivo);
}

} // namespace

// The connection stays in the shared state for later calls; once that pointer is emptied, the next
// call asks the gateway again. Failures here pass to the caller, which has to catch them.
Conexion &ConexionREGOPERACIONES()
{
    EstadoB2V &m = mod();
    if (!m.cnREGOPERACIONES)
        m.cnREGOPERACIONES = requerido(m.oDataGateway, QStringLiteral("oDataGateway"))
                                 .getDataConnectionByEntity(QStringLiteral("REGOPERACIONES"));
    return *m.cnREGOPERACIONES;
}

// Works across two databases: INTN gives the received file's name for the operation, then Archivos
// gives the ID for that name. Both connections are obtained before the first query, so a failure
// to get the registration connection is reported as step 1.
long Get_IDByIdentificador_Propio(const QString &interno)
{
    int linea = 0;
    try {
        linea = 1;
        Conexion &registro = ConexionREGOPERACIONES();
        linea = 2;
        Conexion &internos = conexionINTERNOS();
        internos.setSql(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN WHERE INTNRO = ?"), {interno});
        Recordset rs;
        if (!internos.crearrs(rs))
            return 0;
        const QString nombre = EsNulo(rs.campo(QStringLiteral("nombreArchivoV2BUtilizado")));
        // An operation that names no received file has none: an empty name would match the rows of
        // files never moved (whose moved name is empty) and hand this operation a stranger's file.
        if (nombre.trimmed().isEmpty())
            return 0;
        linea = 3;
        // A received file may have been moved: it is found under either name.
        registro.setSql(QStringLiteral("SELECT ID, REFERENCECODE, NOMBREARCHIVOMOVIDO FROM Archivos "
                                       "WHERE Nombre = ? OR NombreArchivoMovido = ?"),
                        {nombre, nombre});
        Recordset archivos;
        if (!registro.crearrs(archivos))
            return 0;
        linea = 4;
        // A single row gives its ID. With two rows, for example, neither is chosen: a wrong pick
        // would make the later calls write names and states on another operation's row.
        if (archivos.RecordCount() < 2)
            return std::lround(EsNumero(archivos.campo(QStringLiteral("ID"))));
        linea = 5;
        ui().mensaje(QStringLiteral("Advertencia: Referencia de Archivo invalido [RC=%1]").arg(archivos.RecordCount()),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        mod().bHayErrores = true;
        return 0;
    } catch (const ErrorSistema &e) {
        mostrarFalla(e, QStringLiteral("Get_IDByIdentificador_Propio"), linea);
        return 0;
    }
}

void KD_RegistrarOperacion_NombreArchivoXML(const QString &nombreArchivo)
{
    if (mod().lIdArchivo == 0) {
        avisar(QStringLiteral("No existe ID del archivo para registrar el XML."));
        return;
    }
    int linea = 0;
    try {
        linea = 1;
        Conexion &registro = ConexionREGOPERACIONES();
        LogDebug(QStringLiteral("Registrando: Archivo XML: IdArchivo [%1] ArchivoXML [%2]").arg(id(), nombreArchivo));
        linea = 2;
        // long has 32 bits on Windows and 64 on 64-bit Linux; the cast gives the parameter one
        // type on both.
        registro.setSql(QStringLiteral("{call dbo.ActualizarNombreArchivo(?, ?)}"), {static_cast<qlonglong>(mod().lIdArchivo), nombreArchivo});
        if (registro.ejecutar() > 0) {
            LogDebug(QStringLiteral("Registro OK"));
        } else {
            // The log alone: a server whose procedures run with SET NOCOUNT ON reports no rows for
            // every registration, and a box on every generation would teach the operator to ignore boxes.
            LogDebug(QStringLiteral("Registro Error"));
        }
    } catch (const ErrorSistema &e) {
        mostrarFalla(e, QStringLiteral("KD_RegistrarOperacion_NombreArchivoXML"), linea);
    }
}

void KD_RegistrarOperacion_NombreArchivoZIPMail(const QString &nombreArchivo)
{
    if (mod().lIdArchivo == 0) {
        avisar(QStringLiteral("No existe ID del archivo para registrar el ZIP."));
        return;
    }
    int linea = 0;
    try {
        linea = 1;
        Conexion &registro = ConexionREGOPERACIONES();
        LogDebug(QStringLiteral("Registrando: IdArchivo [%1] ArchivoZIP [%2]").arg(id(), nombreArchivo));
        linea = 2;
        registro.setSql(QStringLiteral("{call dbo.ActualizarNombreArchivoZIP(?, ?)}"), {static_cast<qlonglong>(mod().lIdArchivo), nombreArchivo});
        // The row count is not looked at here, unlike for the XML name: only an ErrorSistema is
        // reported.
        registro.ejecutar();
    } catch (const ErrorSistema &e) {
        mostrarFalla(e, QStringLiteral("KD_RegistrarOperacion_NombreArchivoZIPMail"), linea);
    }
}

void ActualizarEstadoArchivo(long estado)
{
    if (mod().lIdArchivo == 0) {
        avisar(QStringLiteral("No existe ID del archivo para actualizar los estados."));
        return;
    }
    int linea = 0;
    try {
        linea = 1;
        LogDebug(QStringLiteral("Actualizando IdArchivo [%1] Estado [%2]").arg(id()).arg(estado));
        Conexion &registro = ConexionREGOPERACIONES();
        linea = 2;
        // The state code is passed on as given, with no range check on this side.
        registro.setSql(QStringLiteral("{call dbo.sp_ActualizarEstadoArchivo(?, ?)}"),
                        {static_cast<qlonglong>(mod().lIdArchivo), static_cast<qlonglong>(estado)});
        registro.ejecutar();
    } catch (const ErrorSistema &e) {
        mostrarFalla(e, QStringLiteral("ActualizarEstadoArchivo"), linea);
    }
}
