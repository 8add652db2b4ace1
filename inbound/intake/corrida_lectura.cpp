#include "corrida_lectura.h"
#include "seccion.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/arranque_vandrel.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"

#include <QDir>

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

void CorridaLectura::informarError(const ErrorSistema &err, int paso)
{
    ui().mensaje(QStringLiteral("%1\r\n%2 - seccion cmdProcesar_Click de Formulario frmInterno - nro %3 :: [%4]")
                     .arg(err.descripcion())
                     .arg(err.numero())
                     .arg(paso)
                     .arg(err.origen()),
                 Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

void CorridaLectura::agregarLineaEstado(const QString &linea)
{
    // The last line may be the empty place a progress line would have taken.
    QStringList &lineas = m_ctx.lista.lineas();
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.last() = linea;
    else
        lineas.append(linea);
    m_ctx.lista.refrescar();
}

ResultadoCorrida CorridaLectura::lecturaInterrumpida(const ErrorSistema *err, const ResultadoLectura &lectura, int paso)
{
    EstadoVandrel &e = m_ctx.estado;
    ResultadoCorrida r;
    r.internosCreados = lectura.internosCreados;
    const bool abandonado = err && err->numero() == kErrorRegistroAbandonado;
    if (err && !abandonado) {
        if (const auto *xml = dynamic_cast<const ErrorLecturaXml *>(err)) {
            ui().mensaje(QStringLiteral("El archivo %1 no se leyó: no es un documento XML válido.\r\nLínea %2, columna %3: %4")
                             .arg(xml->archivo())
                             .arg(xml->linea())
                             .arg(xml->columna())
                             .arg(xml->motivo()),
                         Icono::Critico, Botones::Aceptar, tituloPrograma());
            agregarLineaEstado(xml->descripcion());
        } else {
            informarError(*err, paso);
        }
    }
    // The records stored before the reading stopped are whole (each in its own transaction): they
    // carry their reading stamp, as the operations of a reading that went to its end do.
    if (!r.internosCreados.isEmpty()) {
        sellarInternos(r.internosCreados, false);
        const QString detenido =
            lectura.registroEnCursoGuardado
                ? QStringLiteral("La lectura se detuvo después de guardar el registro %1 del archivo; los que le siguen "
                                 "no se leyeron.")
                : QStringLiteral("El registro %1 del archivo no se guardó, ni se leyeron los que le siguen.");
        ui().mensaje(QStringLiteral("Antes de detenerse, la lectura del archivo %1 generó los internos: %2.\r\n")
                             .arg(QDir::toNativeSeparators(e.sRutaArchivoXML), r.internosCreados.join(QStringLiteral(", ")))
                         + detenido.arg(lectura.registroEnCurso),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
    }
    e.sNombreArchivoUtilizado.clear();
    const bool fin = abandonado || lectura.finPrograma || e.bErrorFatalLectura;
    if (!fin && !r.internosCreados.isEmpty() && m_ventana)
        m_ventana->FRAM1_CargarInternos(Sentencia(kSentenciaInternosPendientes));
    r.estado = fin ? ResultadoCorrida::Estado::FinPrograma : ResultadoCorrida::Estado::Error;
    return r;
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
            return lecturaInterrumpida(&err, lectura, paso);
        }
        paso = 30;
        if (lectura.finPrograma || e.bErrorFatalLectura)
            return lecturaInterrumpida(nullptr, lectura, paso);
        r.internosCreados = lectura.internosCreados;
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
        informarError(err, paso);
        r.estado = ResultadoCorrida::Estado::Error;
    }
    return r;
}

void CorridaLectura::guardarEnINTNUsuarioyVersionProcesarV2B(const QStringList &internos)
{
    sellarInternos(internos, true);
}

void CorridaLectura::sellarInternos(const QStringList &internos, bool marcarArchivoLeido)
{
    EstadoVandrel &e = m_ctx.estado;
    int paso = 0;
    QString ultima;
    const QString usuario = e.sNombreEquipo + QLatin1Char('\\') + e.sNombreUsuario;
    const auto informar = [&](const ErrorSistema &err) {
        ui().mensaje(QStringLiteral("Error Linea %1     %2 (%3%4) in procedure guardarEnINTNUsuarioyVersionProcesarV2B of "
                                    "Formulario frmInterno")
                         .arg(paso)
                         .arg(err.numero())
                         .arg(err.descripcion(), ultima),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    };
    // The registered file picked at start-up: marked read and stamped; its moved name is the name
    // stored with the operations.
    try {
        Conexion &cn = e.internos();
        paso = 20;
        ultima = QStringLiteral("SELECT Valor FROM tablasistema WHERE propiedad = 'PANTALLAELECCIONKD'");
        cn.setSql(ultima);
        Recordset rs;
        if (cn.crearrs(rs)) {
            paso = 30;
            const qint32 pantalla = enteroDocumento(Formato::texto(rs.campo(0)));
            rs.Close();
            // A reading that stopped early leaves the registered file waiting, to be read again.
            if (pantalla > 0 && !e.sNombreArchivoElegido.isEmpty() && !marcarArchivoLeido) {
                if (!e.sNombreArchivoMovidoElegido.isEmpty())
                    e.sNombreArchivoUtilizado = e.sNombreArchivoMovidoElegido;
            } else if (pantalla > 0 && !e.sNombreArchivoElegido.isEmpty()) {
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
    } catch (const ErrorSistema &err) {
        informar(err);
    }
    // The operations of this run: version, workstation and user, time and file name, together.
    try {
        Conexion &cn = e.internos();
        paso = 10;
        Transaccion t(cn);
        for (const QString &interno : internos) {
            ultima = QStringLiteral("UPDATE INTN SET versionV2BLecturaXml = ?, usuarioLecturaXml = ?, "
                                    "fechaLecturaXml = GETDATE(), nombreArchivoV2BUtilizado = ? WHERE INTNRO = ?");
            cn.setSql(ultima, {e.sVersionPrograma, usuario, e.sNombreArchivoUtilizado, interno});
            cn.ejecutar();
        }
        t.commit();
    } catch (const ErrorSistema &err) {
        informar(err);
    }
    e.sNombreArchivoUtilizado.clear();
}
