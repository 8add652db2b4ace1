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

// Clears the start-up pick and the window's file name however the run ends: a pick is read once.
struct PickConsumido
{
    EstadoVandrel &e;
    ~PickConsumido()
    {
        e.sNombreArchivoElegido.clear();
        e.sNombreArchivoUtilizado.clear();
    }
};

// The reading a run's stamps look at, for the life of the run.
struct LecturaEnCurso
{
    const ResultadoLectura *&actual;
    LecturaEnCurso(const ResultadoLectura *&a, const ResultadoLectura &lectura) : actual(a) { actual = &lectura; }
    ~LecturaEnCurso() { actual = nullptr; }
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
    // The records stored before the reading stopped are whole, each stamped in its own transaction.
    if (!r.internosCreados.isEmpty()) {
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
    ResultadoLectura lectura;
    LecturaEnCurso enCurso{m_lectura, lectura};
    int paso = 0;
    try {
        paso = 10;
        e.bErrorFatalLectura = false;
        if (!ruta.isEmpty()) {
            e.sRutaArchivoXML = ruta;
        } else {
            e.sRutaArchivoXML = textoArchivo;
            e.sNombreArchivoUtilizado = nombreDeRuta(textoArchivo);
        }
        prepararSello();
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
        } else {
            // Already done after the last record, unless that record stored nothing.
            marcarArchivoLeido();
            paso = 50;
            // Each stored operation already carries the file name's broker reference (its stamp);
            // a name the reference cannot be taken from stops the run here, once they are stored.
            if (e.iUsarLecturaBrokerDeDI == 1)
                referenciaBrokerDeArchivo(nombreParaReferencia());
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

void CorridaLectura::informarErrorSello(const ErrorSistema &err, int paso, const QString &sentencia)
{
    ui().mensaje(QStringLiteral("Error Linea %1     %2 (%3%4) in procedure guardarEnINTNUsuarioyVersionProcesarV2B of "
                                "Formulario frmInterno")
                     .arg(paso)
                     .arg(err.numero())
                     .arg(err.descripcion(), sentencia),
                 Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

QString CorridaLectura::nombreParaReferencia() const
{
    const EstadoVandrel &e = m_ctx.estado;
    return e.sNombreArchivoElegido.isEmpty() ? e.sRutaArchivoXML : e.sNombreArchivoElegido;
}

void CorridaLectura::prepararSello()
{
    EstadoVandrel &e = m_ctx.estado;
    m_usuario = e.sNombreEquipo + QLatin1Char('\\') + e.sNombreUsuario;
    m_archivoUtilizado = e.sNombreArchivoUtilizado;
    m_registrarArchivo = false;
    m_archivoMarcado = false;
    // The broker reference the file name carries goes with each operation's stamp, so that an
    // operation stored is never without it, whenever the program stops. A name it cannot be taken
    // from gives none here and stops the run after the reading, as it always did.
    m_referenciaBroker.reset();
    if (e.iUsarLecturaBrokerDeDI == 1) {
        try {
            m_referenciaBroker = referenciaBrokerDeArchivo(nombreParaReferencia());
        } catch (const ErrorSistema &) {
        }
    }
    if (e.sNombreArchivoElegido.isEmpty())
        return;
    int paso = 20;
    const QString sentencia = QStringLiteral("SELECT Valor FROM tablasistema WHERE propiedad = 'PANTALLAELECCIONKD'");
    try {
        Conexion &cn = e.internos();
        cn.setSql(sentencia);
        Recordset rs;
        if (!cn.crearrs(rs))
            return;
        paso = 30;
        const qint32 pantalla = enteroDocumento(Formato::texto(rs.campo(0)));
        rs.Close();
        if (pantalla <= 0)
            return;
        // The registered file picked at start-up: its moved name is the name stored with the operations.
        m_registrarArchivo = true;
        if (!e.sNombreArchivoMovidoElegido.isEmpty())
            m_archivoUtilizado = e.sNombreArchivoMovidoElegido;
    } catch (const ErrorSistema &err) {
        informarErrorSello(err, paso, sentencia);
    }
}

void CorridaLectura::sellar(const QString &interno)
{
    EstadoVandrel &e = m_ctx.estado;
    Conexion &cn = e.internos();
    cn.setSql(QStringLiteral("UPDATE INTN SET versionV2BLecturaXml = ?, usuarioLecturaXml = ?, "
                             "fechaLecturaXml = GETDATE(), nombreArchivoV2BUtilizado = ? WHERE INTNRO = ?"),
              {e.sVersionPrograma, m_usuario, m_archivoUtilizado, interno});
    cn.ejecutar();
    if (m_referenciaBroker) {
        cn.setSql(QStringLiteral("UPDATE INTN SET BrokerReferenceCode = ? WHERE INTNRO = ?"), {*m_referenciaBroker, interno});
        cn.ejecutar();
    }
}

void CorridaLectura::guardado()
{
    // A reading that stops before the document's end leaves the registered file waiting, to be read again.
    if (m_lectura && m_lectura->registroEnCurso >= m_lectura->registros)
        marcarArchivoLeido();
}

void CorridaLectura::marcarArchivoLeido()
{
    if (!m_registrarArchivo || m_archivoMarcado)
        return;
    m_archivoMarcado = true;
    EstadoVandrel &e = m_ctx.estado;
    int paso = 40;
    QString sentencia;
    try {
        Conexion &registro = requerido(e.cnREGOPERACIONES, QStringLiteral("cnREGOPERACIONES"));
        sentencia = QStringLiteral("SELECT id FROM Archivos WHERE nombrearchivomovido = ?");
        registro.setSql(sentencia, {e.sNombreArchivoMovidoElegido});
        Recordset ra;
        if (!registro.crearrs(ra)) {
            ui().mensaje(QStringLiteral("No se encontró el ID del nombreArchivoMovidoSELECCIONADO. Informar este Error"),
                         Icono::Ninguno, Botones::Aceptar, tituloPrograma());
            return;
        }
        const QVariant id = ra.campo(0);
        ra.Close();
        // The file's state and its stamp together: a file marked read always says who read it.
        Transaccion t(registro);
        paso = 50;
        sentencia = QStringLiteral("{call dbo.sp_ActualizarEstadoArchivo(?, ?)}");
        registro.setSql(sentencia, {id, 2});
        registro.ejecutar();
        // The registration row is the one whose id was found.
        paso = 60;
        sentencia = QStringLiteral("UPDATE Archivos SET versionV2BLecturaXml = ?, usuarioLecturaXml = ?, "
                                   "fechaLecturaXml = GETDATE() WHERE ID = ?");
        registro.setSql(sentencia, {e.sVersionPrograma, m_usuario, id});
        registro.ejecutar();
        t.commit();
    } catch (const ErrorSistema &err) {
        informarErrorSello(err, paso, sentencia);
    }
}
