#include "corrida_lectura.h"
#include "seccion.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/arranque_vandrel.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"

namespace {

constexpr long kArgumentoInvalido = 5;

// The part of a path after its last folder separator (either kind).
QString nombreDeRuta(const QString &ruta)
{
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
    return ruta.mid(corte + 1);
}

// Clears the start-up pick however the run ends: a pick is read once.
struct PickConsumido
{
    EstadoVandrel &e;
    ~PickConsumido() { e.sNombreArchivoElegido.clear(); }
};

} // namespace

std::optional<QString> CorridaLectura::referenciaBrokerDeArchivo(const QString &nombreArchivo)
{
    QString nombre = nombreArchivo.toLower();
    while (nombre.contains(QLatin1String(".proc")))
        nombre.remove(QLatin1String(".proc"));
    nombre = nombreDeRuta(nombre);
    if (!nombre.contains(QLatin1String("di")))
        return std::nullopt;
    const qsizetype guion = nombre.lastIndexOf(QLatin1Char('_'));
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const qsizetype desde = guion + 1;
    if (punto < desde)
        throw ErrorSistema(kArgumentoInvalido, QStringLiteral("Invalid procedure call or argument"));
    return nombre.mid(desde, punto - desde);
}

ResultadoCorrida CorridaLectura::sProcesar(const QString &ruta, const QString &textoArchivo, const QString &textoICR3)
{
    EstadoVandrel &e = m_ctx.estado;
    ResultadoCorrida r;
    PickConsumido pick{e};
    int paso = 0;
    try {
        paso = 10;
        e.bErrorFatalLectura = false;
        ResultadoLectura lectura;
        if (!ruta.isEmpty()) {
            e.sRutaArchivoXML = ruta;
        } else {
            e.sRutaArchivoXML = textoArchivo;
            e.sNombreArchivoUtilizado = nombreDeRuta(textoArchivo);
        }
        paso = 20;
        try {
            LeerArchivoXML(m_ctx, e.sRutaArchivoXML, textoICR3, lectura);
        } catch (const ErrorSistema &err) {
            r.internosCreados = lectura.internosCreados;
            if (err.numero() == kErrorRegistroAbandonado) {
                // The record was refused and the program is ending; its message was shown.
                r.estado = ResultadoCorrida::Estado::FinPrograma;
                return r;
            }
            throw;
        }
        r.internosCreados = lectura.internosCreados;
        paso = 30;
        if (lectura.finPrograma || e.bErrorFatalLectura) {
            r.estado = ResultadoCorrida::Estado::FinPrograma;
            return r;
        }
        paso = 40;
        if (r.internosCreados.isEmpty()) {
            ui().mensaje(QStringLiteral("No se generó ningún interno con el archivo ") + e.sRutaArchivoXML,
                         Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
            e.sNombreArchivoUtilizado.clear();
        } else {
            guardarEnINTNUsuarioyVersionProcesarV2B(r.internosCreados);
            paso = 50;
            if (e.iUsarLecturaBrokerDeDI == 1) {
                const QString nombre = e.sNombreArchivoElegido.isEmpty() ? e.sRutaArchivoXML : e.sNombreArchivoElegido;
                if (const std::optional<QString> referencia = referenciaBrokerDeArchivo(nombre)) {
                    Conexion &cn = e.internos();
                    Transaccion t(cn);
                    for (const QString &interno : r.internosCreados) {
                        cn.setSql(QStringLiteral("UPDATE INTN SET BrokerReferenceCode = ? WHERE INTNRO = ?"),
                                  {*referencia, interno});
                        cn.ejecutar();
                    }
                    t.commit();
                }
            }
        }
        paso = 60;
        e.sNombreArchivoElegido.clear();
        paso = 70;
        if (m_ventana)
            m_ventana->FRAM1_CargarInternos(Sentencia(kSentenciaInternosPendientes));
        r.estado = ResultadoCorrida::Estado::Hecho;
    } catch (const ErrorSistema &err) {
        ui().mensaje(QStringLiteral("%1\r\n%2 - seccion cmdProcesar_Click de Formulario frmInterno - nro %3 :: [%4]")
                         .arg(err.descripcion())
                         .arg(err.numero())
                         .arg(paso)
                         .arg(err.origen()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
        r.estado = ResultadoCorrida::Estado::Error;
    }
    return r;
}

void CorridaLectura::guardarEnINTNUsuarioyVersionProcesarV2B(const QStringList &internos)
{
    EstadoVandrel &e = m_ctx.estado;
    int paso = 0;
    QString ultima;
    const QString usuario = e.sNombreEquipo + QLatin1Char('\\') + e.sNombreUsuario;
    try {
        Conexion &cn = e.internos();
        paso = 10;
        {
            Transaccion t(cn);
            for (const QString &interno : internos) {
                ultima = QStringLiteral("UPDATE INTN SET versionV2BLecturaXml = ?, usuarioLecturaXml = ?, "
                                        "fechaLecturaXml = GETDATE() WHERE INTNRO = ?");
                cn.setSql(ultima, {e.sVersionPrograma, usuario, interno});
                cn.ejecutar();
            }
            t.commit();
        }
        paso = 20;
        ultima = QStringLiteral("SELECT Valor FROM tablasistema WHERE propiedad = 'PANTALLAELECCIONKD'");
        cn.setSql(ultima);
        Recordset rs;
        if (cn.crearrs(rs)) {
            paso = 30;
            const qint32 pantalla = enteroDocumento(Formato::texto(rs.campo(0)));
            rs.Close();
            if (pantalla > 0 && !e.sNombreArchivoElegido.isEmpty()) {
                paso = 40;
                Conexion &registro = requerido(e.cnREGOPERACIONES, QStringLiteral("cnREGOPERACIONES"));
                ultima = QStringLiteral("SELECT id FROM Archivos WHERE nombrearchivomovido = ?");
                registro.setSql(ultima, {e.sNombreArchivoMovidoElegido});
                Recordset ra;
                if (registro.crearrs(ra)) {
                    const QVariant id = ra.campo(0);
                    ra.Close();
                    paso = 50;
                    ultima = QStringLiteral("{call dbo.sp_ActualizarEstadoArchivo(?, ?)}");
                    registro.setSql(ultima, {id, 2});
                    registro.ejecutar();
                    // The registration row is the one whose id was found.
                    paso = 60;
                    ultima = QStringLiteral("UPDATE Archivos SET versionV2BLecturaXml = ?, usuarioLecturaXml = ?, "
                                            "fechaLecturaXml = GETDATE() WHERE ID = ?");
                    registro.setSql(ultima, {e.sVersionPrograma, usuario, id});
                    registro.ejecutar();
                } else {
                    ui().mensaje(QStringLiteral("No se encontró el ID del nombreArchivoMovidoSELECCIONADO. Informar este Error"),
                                 Icono::Ninguno, Botones::Aceptar, tituloPrograma());
                }
                paso = 70;
                if (!e.sNombreArchivoMovidoElegido.isEmpty())
                    e.sNombreArchivoUtilizado = e.sNombreArchivoMovidoElegido;
            }
        }
        paso = 80;
        {
            Transaccion t(cn);
            for (const QString &interno : internos) {
                ultima = QStringLiteral("UPDATE INTN SET nombreArchivoV2BUtilizado = ? WHERE INTNRO = ?");
                cn.setSql(ultima, {e.sNombreArchivoUtilizado, interno});
                cn.ejecutar();
            }
            t.commit();
        }
    } catch (const ErrorSistema &err) {
        ui().mensaje(QStringLiteral("Error Linea %1     %2 (%3%4) in procedure guardarEnINTNUsuarioyVersionProcesarV2B of "
                                    "Formulario frmInterno")
                         .arg(paso)
                         .arg(err.numero())
                         .arg(err.descripcion(), ultima),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
    e.sNombreArchivoUtilizado.clear();
}
