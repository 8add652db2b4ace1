#pragma once

#include "components/data_gateway.h"
#include "outbound/core/lista_despachos.h"   // ColorRGB

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The state of the three outside services of the installation, as the main window's status area shows
// it: the OFTP transfer and the mailing service write a heartbeat into the registration database
// (MonitorOFTP_Control, MonitorOFTP_ControlMails), the return-file service into the declaration
// database (ProcesoDevol_Control). The reads run on a connection of their own, away from the window's
// thread, so a slow or failing database never holds the window: the window shows what comes back.

enum class ServicioExterno { OFTP, Mailing, Retorno };

// One read of a heartbeat (Cls_EstadoServicios for one service).
struct LecturaServicio
{
    ServicioExterno servicio = ServicioExterno::OFTP;
    QDateTime marca;        // the heartbeat; 01/01/2001 after a failure; invalid when never read
    QString error;          // "No Error" after a successful read; empty or what went wrong otherwise
    // The standard error box to show for a failure outside the row read: given once per failure,
    // not again while the same service keeps failing.
    std::optional<QString> aviso;
    QString registro;       // the line for the debug log ("Rsp. OFTP:" and the heartbeat), when any
};

// The stamp a failed query leaves: 01/01/2001.
QDateTime MarcaFallida();

// The reads of one installation, keeping the registration connection between reads (as the program
// holds it) and releasing it after a failed read, so that the next read asks for a new one. The
// object lives on the thread that runs its reads; `abrir` hands out a connection of an entity
// ("REGOPERACIONES", "HISTORIAL") and raises ErrorSistema when it cannot.
class ConsultaEstadoServicios
{
public:
    using AbrirConexion = std::function<std::shared_ptr<Conexion>(const QString &entidad)>;
    explicit ConsultaEstadoServicios(AbrirConexion abrir);

    LecturaServicio EstadoServ_OFTP();
    LecturaServicio EstadoServ_Mailing();
    LecturaServicio EstadoServ_RET();

    // Whether the registration connection is held now.
    bool conexionRegistroRetenida() const { return static_cast<bool>(m_registro); }

private:
    LecturaServicio leerRegistro(ServicioExterno servicio);

    AbrirConexion m_abrir;
    std::shared_ptr<Conexion> m_registro;
    std::shared_ptr<Conexion> m_historial;
    bool m_avisado[3] = {false, false, false};
};

// The longest a heartbeat read waits for a locked database or a slow server, in milliseconds.
inline constexpr int kEsperaMaximaLectura = 500;

// A connection maker for the reads: a data-access component of its own on the configuration file and
// profile given, so that the reads never share a connection with the window's thread; its statements
// wait at most kEsperaMaximaLectura.
ConsultaEstadoServicios::AbrirConexion AbrirConexionPropia(const QString &rutaConfiguracion, const QString &perfil);

// What a label shows.
struct PresentacionServicio
{
    bool cambiaTexto = true;   // false: caption and colour stay as the previous display left them
    QString texto;
    ColorRGB color;
    QString tooltip;
};

inline const ColorRGB kVerdeServicio{0, 128, 0};
inline const ColorRGB kNaranjaServicio{192, 64, 0};
inline const ColorRGB kRojoServicio{192, 0, 0};

// True when the profile shows the OFTP and mailing states (profile KD only).
bool MuestraServiciosRegistro(const QString &clienteRef);

// The label of a service that the profile does not have: "N/D" in red with its tooltip.
PresentacionServicio ServicioNoDisponible(ServicioExterno servicio);

// The label for a read at the moment `ahora`: "ERROR" for a failed read, nothing new for the failure
// stamp, else the age of the heartbeat (minutes for OFTP and the return service, hours for mailing),
// counted in calendar boundaries as the workstation counts them (10:00:59 to 10:01:00 is one minute).
PresentacionServicio PresentarEstado(const LecturaServicio &lectura, const QDateTime &ahora);

// The label's caption when the setting hides the outside services.
inline QString TextoServiciosOcultos()
{
    return QStringLiteral("N/D");
}
