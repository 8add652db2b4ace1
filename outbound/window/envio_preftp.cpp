/*
 * Takes the document name stored for a declaration, finds the file on disk, zips it on request and
 * copies it to the pre-FTP folder, then records whether that worked. CopiarXMLa_preFTP drives the
 * whole path: query, choice of kind and folder by letter, optional ZipIt in the XML folder, copy,
 * check of the copy, Set_Enviado. ZipIt builds its names from the clock it is given and remembers
 * the last one per kind, a memory that lasts as long as the EnvioPreFTP object.
 */
#include "envio_preftp.h"

#include "czip.h"

#include "components/dialogos.h"
#include "components/rutas.h"
#include "components/sistema_archivos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/marcas_estado.h"
#include "outbound/core/mod_main.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "outbound/licence_variants/registro_archivos.h"

#include <QFileInfo>
#include <QThread>

namespace {

const QString kKD = QStringLiteral("KD");

// The generated document of a stored name: the declaration writer names it ".xml", the licence
// writer ".XML"; on a file system that tells case apart the one that exists is the one to send.
QString rutaDocumento(const QString &carpeta, const QString &nombre)
{
    const QString mayusculas = Rutas::unir(carpeta, nombre + QStringLiteral(".XML"));
    const QString minusculas = Rutas::unir(carpeta, nombre + QStringLiteral(".xml"));
    // The lower-case path is chosen just when it exists and the upper-case one does not. With
    // neither on disk the ".XML" path comes back, so callers must still test that the file exists.
    return !QFileInfo(mayusculas).isFile() && QFileInfo(minusculas).isFile() ? minusculas : mayusculas;
}

} // namespace

QDateTime RelojSistema::ahora() const
{
    return QDateTime::currentDateTime();
}

void RelojSistema::esperar(int milisegundos)
{
    QThread::msleep(static_cast<unsigned long>(qMax(milisegundos, 1)));
}

bool TieneCarpetaPreFTP(const QString &letra)
{
    return letra == QLatin1String("O") || letra == QLatin1String("I") || letra == QLatin1String("E");
}

// Kind "impo" at 14:07:09 gives a name that starts "QMX.K3WD94.IMPO.ZIP" and ends in "140709". The
// finest unit is the second, which is why ZipIt has to guard against repeats.
QString NombreArchivoZIP(const QString &tipo, const QDateTime &momento)
{
    return QStringLiteral("QMX.K3WD94.") + tipo.toUpper() + QStringLiteral(".ZIP") +
           momento.toString(QStringLiteral("yyMMddHHmmss"));
}

QString EnvioPreFTP::ZipIt(const QString &tipo, const QString &sFullPathFileNameOrigen, const QString &sPathDestino,
                           const QString &otraCarpeta)
{
    // The carrier takes archives by name: one made twice within a second would replace the first.
    QString nombre;
    for (;;) {
        const QDateTime momento = m_reloj.ahora();
        nombre = NombreArchivoZIP(tipo, momento);
        // The remembered name matters when an earlier archive has already been taken out of both
        // folders: the disk tests alone would then let the same name through.
        const bool usado = m_ultimoNombre.value(tipo.toUpper()) == nombre ||
                           QFileInfo::exists(Rutas::unir(sPathDestino, nombre)) ||
                           (!otraCarpeta.isEmpty() && QFileInfo::exists(Rutas::unir(otraCarpeta, nombre)));
        if (!usado)
            break;
        // Sleeps just to the start of the next second: at 250 ms past the second it waits 750 ms,
        // then the loop reads the clock and tests again.
        m_reloj.esperar(1000 - momento.time().msec());
    }
    cZIP zip;
    zip.setZipFile(Rutas::unir(sPathDestino, nombre));
    zip.ClearFileSpecs();
    zip.AddFileSpec(sFullPathFileNameOrigen);
    zip.Zip();
    // Reached only when Zip did not throw, so a failed archive does not use up its name.
    m_ultimoNombre.insert(tipo.toUpper(), nombre);
    return nombre;
}

QString EnvioPreFTP::CopiarXMLa_preFTP(const QString &sNroOperacion, const QString &sLetra, bool bZipIT)
{
    EstadoB2V &m = mod();
    const TipoConfiguracionB2V &cfg = m.ConfiguracionB2V;
    const auto perfil = crearPerfilCliente(cfg.sCFG_ClienteRef);
    QString resultado;
    // Number of the step in progress, handed to mostrarError so that the message tells where the
    // send stopped.
    int linea = 0;
    bool tipoElegido = false;
    try {
        linea = 1;
        Conexion &cn = conexionHISTORIAL();
        cn.setSql(QStringLiteral("SELECT Xml_B2VFile FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {sNroOperacion});
        Recordset rs;
        if (!cn.crearrs(rs))
            return resultado;
        const QString nombre = EsNulo(rs.campo(QStringLiteral("Xml_B2VFile")));
        if (nombre.isEmpty()) {
            ui().mensaje(QStringLiteral("No hay registro del archivo a transferir, volver a generar y reintentar envio"),
                         Icono::Critico, Botones::Aceptar, tituloPrograma());
            return resultado;
        }

        linea = 2;
        QString tipo;
        QString carpeta;
        if (sLetra == QLatin1String("O") || sLetra == QLatin1String("I")) {
            tipo = QStringLiteral("IMPO");
            carpeta = cfg.sCFG_RUTAB2V;
        } else if (sLetra == QLatin1String("E")) {
            tipo = QStringLiteral("EXPO");
            // Exports fall back to the import folder when their own folder is blank or only
            // spaces.
            carpeta = cfg.sCFG_RUTAB2V_EXPO.trimmed().isEmpty() ? cfg.sCFG_RUTAB2V : cfg.sCFG_RUTAB2V_EXPO;
        }
        // From here on a failure marks the declaration as not sent. An error in the query above is
        // reported but leaves the mark as it was.
        tipoElegido = true;

        linea = 3;
        QString origen;
        QString destino;
        QString archivoZip;
        if (!tipo.isEmpty()) {
            const QString documento = rutaDocumento(cfg.sCFG_RUTAXML, nombre);
            if (!bZipIT) {
                origen = documento;
                // The copy gets the ".XML" ending even when the source was found as ".xml".
                destino = Rutas::unir(carpeta, nombre + QStringLiteral(".XML"));
            } else if (QFileInfo(documento).isFile()) {
                // A missing document gives no archive: the send fails below as for a missing file.
                archivoZip = ZipIt(tipo, documento, cfg.sCFG_RUTAXML, carpeta);
                origen = Rutas::unir(cfg.sCFG_RUTAXML, archivoZip);
                destino = Rutas::unir(carpeta, archivoZip);
            } else {
                // With destino left empty the test below fails, while origen still puts the
                // missing path in the log.
                origen = documento;
            }
        }

        linea = 4;
        LogDebug(QStringLiteral("Archivo Existe y no esta abierto?") + origen);
        SistemaArchivos &sistema = requerido(m.oSistema, QStringLiteral("oSistema"));
        // An unknown letter also ends in the else branch, as both paths are empty. The copy goes
        // ahead only when VerificarArchivo returns false for the source.
        if (!origen.isEmpty() && !destino.isEmpty() && sistema.existeArchivo(origen) && !VerificarArchivo(origen)) {
            LogDebug(QStringLiteral("Copiar ") + origen + QStringLiteral(" a ") + destino);
            linea = 5;
            sistema.copiarArchivo(origen, destino);
            linea = 6;
            // Success is judged by the file at the destination, not by the copy call having
            // returned.
            if (sistema.existeArchivo(destino) && !VerificarArchivo(destino)) {
                LogDebug(QStringLiteral("Flag Enviado: Operacion ") + m.sDespachoActual);
                Set_Enviado(*perfil, true, sNroOperacion);
                // Stays empty for an unzipped send, so an empty result does not by itself mean
                // failure.
                resultado = archivoZip;
                if (cfg.sCFG_ClienteRef == kKD)
                    KD_RegistrarOperacion_NombreArchivoZIPMail(archivoZip);
            } else {
                LogDebug(QStringLiteral("Condicion Error 2: Operacion ") + m.sDespachoActual);
                Set_Enviado(*perfil, false, sNroOperacion);
            }
        } else {
            LogDebug(QStringLiteral("Condicion Error 1: Operacion ") + m.sDespachoActual);
            Set_Enviado(*perfil, false, sNroOperacion);
        }
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("CopiarXMLa_preFTP"), QStringLiteral("Frm_Main"), TipoObjeto::Formulario,
                     Icono::Exclamacion, linea);
        // A send that failed on the way (the archive, the copy) is a send that did not happen; the
        // list must not keep showing an earlier "ENV/Ok".
        if (tipoElegido) {
            LogDebug(QStringLiteral("Condicion Error 1: Operacion ") + m.sDespachoActual);
            Set_Enviado(*perfil, false, sNroOperacion);
        }
        resultado.clear();
    }
    return resultado;
}
