/*
 * Carries out the start-up, the release check and the close request of the program, working on the
 * window interface and the shared EstadoB2V. IniciarProgramaB2V stores the minimum versions in
 * that state, opens components and connections, passes the three version gates and only then loads
 * settings and list. The order matters: the gates compare against the stored minimums, and two of
 * them query the open connections. A gate that fails ends the program itself and returns false so
 * that its caller stops too. The close request talks to a running generation only through two
 * flags in the same state.
 */
#include "arranque_b2v.h"

#include "configuracion.h"
#include "inicio.h"
#include "mod_main.h"

#include "common/actualizacion.h"
#include "common/escritorio.h"
#include "common/versiones.h"
#include "components/dialogos.h"
#include "components/rutas.h"

namespace {

const QString kFormulario = QStringLiteral("Frm_Main");

void avisar(const QString &texto)
{
    ui().mensaje(texto, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

} // namespace

QString TituloVentanaPrincipal(const QString &prefijoPerfil, const VersionPrograma &v)
{
    return prefijoPerfil + QStringLiteral("Proceso Vandrel B2V - v") + NumeroVersion(v, 3);
}

QString EtiquetaVersion(const VersionPrograma &v)
{
    return QStringLiteral("v.") + NumeroVersion(v);
}

QString RutaProgramaScripts()
{
    return Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"),
                       QStringLiteral("Scripts.exe"));
}

bool ControlVersionBDTessora()
{
    EstadoB2V &m = mod();
    // VersionBaseAnterior answers whether the database is older than the minimum, so the gate
    // passes on false. An ErrorSistema is not caught here: it reaches the handler of
    // IniciarProgramaB2V, which reports it with the step number.
    if (!VersionBaseAnterior(requerido(m.cnINTERNOS, QStringLiteral("cnINTERNOS")),
                             QStringLiteral("SELECT valor from version where propiedad = 'version'"), QStringLiteral("Valor"),
                             m.sVersionMinBDTessora))
        return true;
    avisar(QStringLiteral("Necesita tener la versión de base de datos del TESSORA actualizada a nro: ") +
           m.sVersionMinBDTessora + QStringLiteral("\r\n") + QStringLiteral("Descarguela de nuestra página web") +
           QStringLiteral("\r\n") +
           QStringLiteral("Sección Software -> \"Actualización Tessora versión 3\" -> \"Tessora 3 - Actualización Base de datos\""));
    FinalizarPrograma();
    return false;
}

bool ControlVersionBDHistorial()
{
    EstadoB2V &m = mod();
    if (!VersionBaseAnterior(requerido(m.cnHISTORIAL, QStringLiteral("cnHISTORIAL")), QStringLiteral("{call versionbd}"),
                             QStringLiteral("Version"), m.sVersionMinBDHistorial))
        return true;
    avisar(QStringLiteral("Necesita tener la versión de base de datos del PROCESOLEGAJO actualizada a nro: ") +
           m.sVersionMinBDHistorial);
    // The scripts program has to be started before FinalizarPrograma, which ends the program that
    // launches it.
    escritorio().iniciarPrograma(RutaProgramaScripts(), {}, VentanaPrograma::Maximizada);
    FinalizarPrograma();
    return false;
}

bool ControlVersionTessoraExe()
{
    EstadoB2V &m = mod();
    // An empty version (no executable, no version resource) is older than any minimum.
    if (CompararVersiones(obtenerVersionDeTessoraExe(), m.sVersionMinTessora) >= 0)
        return true;
    avisar(QStringLiteral("Necesita tener la versión del TESSORA actualizada a nro: ") + m.sVersionMinTessora);
    FinalizarPrograma();
    return false;
}

ResultadoArranque IniciarProgramaB2V(VentanaPrincipalB2V &ventana, const VersionPrograma &version)
{
    // Disabled before anything can fail, so that each early return below leaves it disabled; only
    // the last step turns it on.
    ventana.setProcesoHabilitado(false);
    EstadoB2V &m = mod();
    // The gates read their minimums from the shared state, so these must be set before the first
    // gate runs.
    m.sVersionMinBDTessora = kVersionMinBDTessora;
    m.sVersionMinBDHistorial = kVersionMinBDHistorial;
    m.sVersionMinTessora = kVersionMinTessora;
    // The step being run stands for the source line in the message of a failure.
    int paso = 2;
    try {
        m.bLogDetallado = true;
        paso = 3;
        // One reading of the clock serves both ends, so the range is exactly the last seven days.
        const QDateTime ahora = QDateTime::currentDateTime();
        ventana.setRangoFechas(ahora.addDays(-7), ahora);
        paso = 4;
        // Both report their own failure; nothing after them may run without what they set up.
        if (!InitObjects() || !ConectarDB()) {
            // When InitObjects gives false, ConectarDB is not even tried.
            ventana.setSinBasesDeDatos();
            return ResultadoArranque::Interrumpido;
        }
        paso = 5;
        ventana.setTitulo(TituloVentanaPrincipal(ObtenerNombrePerfil(), version));
        paso = 6;
        // The gate has already called FinalizarPrograma; this return keeps the later steps from
        // running on a program that is being ended.
        if (!ControlVersionBDTessora())
            return ResultadoArranque::Interrumpido;
        paso = 7;
        if (!ControlVersionBDHistorial())
            return ResultadoArranque::Interrumpido;
        paso = 8;
        if (!ControlVersionTessoraExe())
            return ResultadoArranque::Interrumpido;
        paso = 9;
        CargarConfiguracionB2V();
        paso = 10;
        ventana.setVersion(EtiquetaVersion(version));
        paso = 11;
        // A reference into the shared state, taken after CargarConfiguracionB2V has run. An empty
        // client reference is shown as "PREDETERMINADO", but the setting itself stays empty.
        const TipoConfiguracionB2V &cfg = m.ConfiguracionB2V;
        ventana.setConfiguracion(cfg.sCFG_PrefijoVandrel, cfg.sCFG_PrefijoVandrelExpo,
                                 cfg.sCFG_ClienteRef.isEmpty() ? QStringLiteral("PREDETERMINADO") : cfg.sCFG_ClienteRef);
        paso = 12;
        ventana.cargarLista();
        paso = 13;
        if (ComprobarNuevaVersion(mod().sDireccionDescarga,
                                  QStringLiteral("Existe una nueva actualización disponible. Por favor ejecute la descarga."),
                                  AvisoAlDia::Callar)) {
            // The program ends here without its closing log line: nothing released by hand.
            escritorio().terminarPrograma(0);
            return ResultadoArranque::Interrumpido;
        }
        paso = 14;
        ventana.iniciarEstadoServicios();
        // Comes last, so generation and sending are allowed only when each step before it has
        // succeeded.
        ventana.setProcesoHabilitado(true);
        return ResultadoArranque::Completo;
    } catch (const ErrorSistema &e) {
        // The last number is the step that failed: an error while the list is loading ends the
        // message with 12.
        avisar(QStringLiteral("Error %1 (%2) in procedure Form_Load of Formulario %3 %4")
                   .arg(e.numero())
                   .arg(e.descripcion(), kFormulario)
                   .arg(paso));
    }
    return ResultadoArranque::Interrumpido;
}

void BuscarUltimaVersion()
{
    // Here the user asked for the check, so it also answers when the program is up to date, where
    // the start-up stays silent.
    if (ComprobarNuevaVersion(mod().sDireccionDescarga, {}, AvisoAlDia::Avisar))
        FinalizarPrograma();
}

bool SalirDelPrograma()
{
    EstadoB2V &m = mod();
    if (m.bProcesando) {
        if (m.bSalirTrasGeneracion)
            return false;   // already asked and answered Yes
        if (ui().mensaje(QStringLiteral("Desea salir de la aplicación?\r\nEsto cancelará la generacion de la operacion en curso"),
                         Icono::Exclamacion, Botones::SiNo, tituloPrograma()) != Respuesta::Si)
            return false;
        // From here on the generation acts on the flags; a second close request finds
        // bSalirTrasGeneracion set and returns without asking again.
        m.bHayErrores = true;
        m.bSalirTrasGeneracion = true;
        return false;
    }
    FinalizarPrograma();
    return true;
}
