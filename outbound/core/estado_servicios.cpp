/*
 * Reads the heartbeats of three services and turns each read into the caption, colour and tooltip
 * of a label. ConsultaEstadoServicios asks its AbrirConexion for a connection when it holds none,
 * reads the Fecha column and gives back a LecturaServicio, in which an ErrorSistema has become
 * text; PresentarEstado then works from that value and a given moment alone. OFTP and mailing
 * share one kept connection, so a failure of either makes the next read of both start from a new
 * one. No lock guards this state, so reads of one object must not overlap.
 */
#include "estado_servicios.h"

#include "components/dialogos.h"
#include "components/formato.h"

namespace {

// PresentarEstado compares with this exact text, so set it only after a valid heartbeat was read;
// any other text, the empty one included, shows as "ERROR".
const QString kNoError = QStringLiteral("No Error");
const QString kClase = QStringLiteral("Cls_EstadoServicios");

// The lines of the reads, as the failure texts name them.
constexpr int kLineaConexion = 20;
constexpr int kLineaLectura = 30;
constexpr int kLineaConsulta = 40;

// Position in m_avisado, which has three places: a service added to the enum needs a longer array.
int indice(ServicioExterno s)
{
    return static_cast<int>(s);
}

// The heartbeat of the result set's first row; a missing row or a value that is no date is an error.
QDateTime leerMarca(const Recordset &rs, bool hayFila)
{
    if (!hayFila)
        throw ErrorSistema(ErrorSistema::kSinRegistroActual,
                           QStringLiteral("El valor de BOF o EOF es True, o el actual registro se eliminó"));
    const QVariant valor = rs.campo(QStringLiteral("Fecha"));
    QDateTime marca;
    // A value that already is a date and time is taken as it is; otherwise its text is parsed. A
    // null leaves marca invalid and ends in error 13, like unreadable text.
    if (valor.metaType().id() == QMetaType::QDateTime)
        marca = valor.toDateTime();
    else if (!valor.isNull())
        marca = Formato::leerFecha(valor.toString());
    if (!marca.isValid())
        throw ErrorSistema(13, QStringLiteral("No coinciden los tipos"));
    return marca;
}

QString textoLecturaFallida(const ErrorSistema &e, int linea)
{
    return QStringLiteral("%1 %2 -230").arg(e.descripcion()).arg(linea);
}

// Calendar boundaries between two moments, in units of `segundos` (60: minutes, 3600: hours).
qint64 limites(const QDateTime &desde, const QDateTime &hasta, qint64 segundos)
{
    // Rounds down for negative values too, where plain division would round towards zero: with 60,
    // -1 gives -1 and not 0. Moments before the base date therefore still fall into units of equal
    // length.
    const auto piso = [segundos](qint64 s) { return s >= 0 ? s / segundos : -((-s + segundos - 1) / segundos); };
    // Both moments as the workstation's clock writes them, whatever their time zones.
    const QDateTime a(desde.date(), desde.time());
    const QDateTime b(hasta.date(), hasta.time());
    // Counting from a local midnight puts the hour boundaries on the local clock's full hours,
    // even in a zone offset by half an hour. From 10:59:59 to 11:00:00 is one hour; from 10:00:00
    // to 10:59:59 is none.
    const qint64 base = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    return piso(b.toSecsSinceEpoch() - base) - piso(a.toSecsSinceEpoch() - base);
}

} // namespace

QDateTime MarcaFallida()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0));
}

ConsultaEstadoServicios::ConsultaEstadoServicios(AbrirConexion abrir)
    : m_abrir(std::move(abrir))
{
}

LecturaServicio ConsultaEstadoServicios::EstadoServ_OFTP()
{
    return leerRegistro(ServicioExterno::OFTP);
}

LecturaServicio ConsultaEstadoServicios::EstadoServ_Mailing()
{
    return leerRegistro(ServicioExterno::Mailing);
}

// Failures end in two ways. A connection that cannot be opened, a first query that fails on a new
// one, or a row without a usable date gives a "-230" text, with no stamp and no box. An error on a
// connection kept from an earlier read reaches the outer catch, which sets the failure stamp and
// may ask for the box.
LecturaServicio ConsultaEstadoServicios::leerRegistro(ServicioExterno servicio)
{
    const bool oftp = servicio == ServicioExterno::OFTP;
    const QString procedimiento = oftp ? QStringLiteral("EstadoServ_OFTP") : QStringLiteral("EstadoServ_Mailing");
    const QString tabla = oftp ? QStringLiteral("MonitorOFTP_Control") : QStringLiteral("MonitorOFTP_ControlMails");
    LecturaServicio l;
    l.servicio = servicio;
    bool &avisado = m_avisado[indice(servicio)];

    // A connection asked for in this read: whatever fails with it counts as a failed read.
    const bool pedida = !m_registro;
    try {
        if (pedida)
            m_registro = m_abrir(QStringLiteral("REGOPERACIONES"));
    } catch (const ErrorSistema &e) {
        m_registro.reset();
        l.error = textoLecturaFallida(e, kLineaConexion);
        return l;
    }

    try {
        if (!m_registro->conexion_Activa()) {
            // Stamp and error text stay as they are: the display shows "ERROR" with an empty tooltip.
            m_registro.reset();
            return l;
        }
        Recordset rs;
        m_registro->setSql(QStringLiteral("SELECT * FROM ") + tabla);
        bool hayFila = false;
        try {
            hayFila = m_registro->crearrs(rs);
        } catch (const ErrorSistema &e) {
            // Passed on to the outer catch, because a kept connection that stops working is
            // announced to the operator.
            if (!pedida)
                throw;
            m_registro.reset();
            l.error = textoLecturaFallida(e, kLineaConsulta);
            return l;
        }
        try {
            l.marca = leerMarca(rs, hayFila);
        } catch (const ErrorSistema &e) {
            m_registro.reset();
            l.error = textoLecturaFallida(e, kLineaLectura);
            return l;
        }
        l.error = kNoError;
        l.registro = (oftp ? QStringLiteral("Rsp. OFTP:") : QStringLiteral("Rsp. Mailing:")) + Formato::texto(QVariant(l.marca));
        // Only a successful read allows the box again; the quiet failures above leave the mark as
        // it was.
        avisado = false;
    } catch (const ErrorSistema &e) {
        l.marca = MarcaFallida();
        l.error = QStringLiteral("%1 %2 [%3] -320").arg(e.descripcion()).arg(kLineaConsulta).arg(e.numero());
        // A held connection that fails is let go as well: the next read asks for a new one.
        m_registro.reset();
        // The other service may reopen the shared connection between two failures of this one, so
        // this point can be reached again without a success; the mark keeps the box from
        // repeating.
        if (!avisado)
            l.aviso = mensajeError(e.numero(), e.descripcion(), procedimiento, kClase, TipoObjeto::Clase, kLineaConsulta);
        avisado = true;
    }
    return l;
}

LecturaServicio ConsultaEstadoServicios::EstadoServ_RET()
{
    LecturaServicio l;
    l.servicio = ServicioExterno::Retorno;
    try {
        if (!m_historial)
            m_historial = m_abrir(QStringLiteral("HISTORIAL"));
        Recordset rs;
        m_historial->setSql(QStringLiteral("SELECT * FROM ProcesoDevol_Control"));
        // When crearrs gives false, the error text stays empty and the stamp invalid, which shows
        // as "ERROR" with an empty tooltip; the connection is kept.
        if (m_historial->crearrs(rs)) {
            l.marca = leerMarca(rs, true);
            l.error = kNoError;
        }
    } catch (const ErrorSistema &e) {
        // Covers a failed opening, a failed query and an unusable date alike. This service asks
        // for no box, so the description reaches the operator through the tooltip.
        m_historial.reset();
        l.marca = MarcaFallida();
        l.error = e.descripcion();
    }
    return l;
}

ConsultaEstadoServicios::AbrirConexion AbrirConexionPropia(const QString &rutaConfiguracion, const QString &perfil)
{
    // Captures both texts by value, since the function is called after this one has returned. Each
    // call builds its own gateway.
    return [rutaConfiguracion, perfil](const QString &entidad) {
        DataGateway gateway(rutaConfiguracion);
        gateway.seleccionarPerfil(perfil);
        gateway.LoadParameters();
        // A heartbeat read that finds its database locked or its server slow gives up soon: the panel
        // shows the failure and reads again at the next tick, and a closing window never waits long.
        gateway.setEsperaMaxima(kEsperaMaximaLectura);
        return gateway.getDataConnectionByEntity(entidad);
    };
}

bool MuestraServiciosRegistro(const QString &clienteRef)
{
    // Exact comparison, case included: "kd" gives false.
    return clienteRef == QLatin1String("KD");
}

PresentacionServicio ServicioNoDisponible(ServicioExterno servicio)
{
    PresentacionServicio p;
    p.texto = QStringLiteral("N/D");
    p.color = kRojoServicio;
    p.tooltip = servicio == ServicioExterno::Mailing ? QStringLiteral("Servicio de Mailing no disponible en este perfil")
                                                     : QStringLiteral("Servicio de OFTP no disponible en este perfil");
    return p;
}

PresentacionServicio PresentarEstado(const LecturaServicio &lectura, const QDateTime &ahora)
{
    PresentacionServicio p;
    // Tested before the stamp, so a failed read that carries 01/01/2001 shows "ERROR" and does not
    // keep the old caption.
    if (lectura.error != kNoError) {
        p.texto = QStringLiteral("ERROR");
        p.color = kRojoServicio;
        p.tooltip = lectura.error;
        return p;
    }
    if (lectura.marca == MarcaFallida()) {
        p.cambiaTexto = false;
        return p;
    }
    if (lectura.servicio == ServicioExterno::Mailing) {
        // Boundaries, not elapsed time: from 09:59 to 13:00 counts 4 and is already "Normal". A
        // heartbeat later than `ahora` counts zero or less and shows "En linea".
        const qint64 h = limites(lectura.marca, ahora, 3600);
        if (h < 4) {
            p.texto = QStringLiteral("En linea");
            p.color = kVerdeServicio;
        } else if (h <= 16) {
            p.texto = QStringLiteral("Normal");
            p.color = kNaranjaServicio;
        } else if (h <= 24) {
            p.texto = QStringLiteral("Sin resp. %1 hs.").arg(h);
            p.color = kRojoServicio;
        } else {
            // Whole days, rounded down: 25 to 47 hours give 1, 48 gives 2.
            p.texto = QStringLiteral("Sin resp. > %1 dias.").arg(h / 24);
            p.color = kRojoServicio;
        }
        return p;
    }
    const qint64 n = limites(lectura.marca, ahora, 60);
    if (n < 5) {
        p.texto = QStringLiteral("En linea");
        p.color = kVerdeServicio;
    } else if (n <= 15) {
        p.texto = QStringLiteral("Normal");
        p.color = kNaranjaServicio;
    } else if (n <= 59) {
        p.texto = QStringLiteral("Sin resp. %1 min.").arg(n);
        p.color = kRojoServicio;
    } else {
        // Whole hours, rounded down: 60 to 119 minutes give 1, 120 gives 2.
        p.texto = QStringLiteral("Sin resp. > %1 Hs.").arg(n / 60);
        p.color = kRojoServicio;
    }
    return p;
}
