#include "proceso_declaracion.h"

#include "components/dialogos.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/fallas_generacion.h"
#include "outbound/core/inicio.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/marcas_estado.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/import_detail/relacion_licencia.h"
#include "outbound/licence_variants/documento_licencia.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "outbound/licence_variants/registro_archivos.h"

#include <optional>

namespace {

const QString kKDProceso = QStringLiteral("KD");
const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparador = QString(57, QLatin1Char('='));

// States of the registered file (client KD) after a generation.
constexpr long kEstadoGenerado = 5;
constexpr long kEstadoGeneracionFallida = 6;

enum Columna { kDespacho = 0, kTipo = 3, kProceso = 6, kArchivo = 7, kEstado = 10 };

bool esKD()
{
    return mod().ConfiguracionB2V.sCFG_ClienteRef == kKDProceso;
}

// The daily log's line that ends a generation: after a failed one it says that no document was made
// and why, so that the log never ends it as it ends a good one.
QString finDeProceso(const QString &despacho, const FallasGeneracion &fallas)
{
    QString linea = QStringLiteral("Fin de proceso: ") + despacho;
    if (fallas.hayFallas())
        linea += QStringLiteral(" - ") + fallas.motivoNoGenerado();
    return linea;
}

void mostrarFalla(const std::exception &e, const QString &procedimiento)
{
    if (const auto *error = dynamic_cast<const ErrorSistema *>(&e)) {
        mostrarError(*error, procedimiento, QStringLiteral("Frm_Main"), TipoObjeto::Formulario, Icono::Exclamacion);
        return;
    }
    mostrarError(ErrorSistema(0, QString::fromLocal8Bit(e.what())), procedimiento, QStringLiteral("Frm_Main"),
                 TipoObjeto::Formulario, Icono::Exclamacion);
}

} // namespace

void GenerarDocumento(const QString &despacho, FallasGeneracion *fallas)
{
    // The profile of the client code as it stands now: a change in the settings takes effect with the
    // next document.
    const auto perfil = crearPerfilCliente(mod().ConfiguracionB2V.sCFG_ClienteRef);
    if (EsLicenciaImportacion(despacho))
        XMLDJAI(*perfil, fallas);
    else
        XMLDespacho(*perfil, ItemsDeclaracion(), fallas);
}

void GrabarEstadoDespacho(const QString &despacho, const QString &estado)
{
    Conexion &cn = conexionHISTORIAL();
    cn.setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Status = ? WHERE Despacho = ?"), {estado, despacho});
    cn.ejecutar();
}

bool EstadoPermiteEnvio(const QString &estado)
{
    for (const char *permitido : {"ENV/Err", "OK", "ENV/Ok", "PRC/Ok"})
        if (estado == QLatin1String(permitido))
            return true;
    return false;
}

void ProcesoDeclaracion::Generar(long fila)
{
    EstadoB2V &m = mod();
    if (m.bProcesando || fila < 1 || fila >= m_ventana.grillaDespachos().filas())
        return;
    // Every database error of this generation, in any step, is recorded (and logged) here.
    FallasGeneracion fallas;
    std::optional<FallasObservadas> observadas;
    if (m.cnHISTORIAL)
        observadas.emplace(*m.cnHISTORIAL, fallas);
    try {
        generar(fila, fallas);
    } catch (const std::exception &e) {
        // The outcome itself could not be recorded: the declaration is not generated, and the list
        // stays usable and shows what the database holds now.
        mostrarFalla(e, QStringLiteral("MsFgListaInternos_KeyDown"));
        m.bProcesando = false;
        m_ventana.setGrillaHabilitada(true);
        try {
            GrabarEstadoDespacho(m.sDespachoActual, QStringLiteral("PRC/Err"));
        } catch (const ErrorSistema &) {
        }
        m.bHayErrores = false;
        if (terminarSiSePidio())
            return;
        try {
            m_ventana.recargarLista(fila);
        } catch (const std::exception &) {
        }
        LogDebug(finDeProceso(m.sDespachoActual, fallas));
        LogDebug(kSeparador);
    }
}

void ProcesoDeclaracion::generar(long fila, FallasGeneracion &fallas)
{
    EstadoB2V &m = mod();
    GrillaDespachos &grilla = m_ventana.grillaDespachos();
    const QString despacho = grilla.texto(fila, kDespacho);
    m.sDespachoActual = despacho;

    bool detenida = false;
    bool registrado = false;
    try {
        // From here to the document, the first database error stops the generation: the step that
        // met it shows its message, and nothing more is asked or built.
        const DetencionTrasFalla detencion(fallas);
        if (esKD() && DespachoCancelaDJAI(despacho)) {
            const QString licencia = KD_GetInternoDJdeDI(despacho);
            if (licencia.isEmpty()) {
                ui().mensaje(QStringLiteral("Advertencia: No se encontro informacion del archivo DI ") + kCrLf +
                                 QStringLiteral("para generar la devolucion de la operacion [") + despacho +
                                 QLatin1Char(']') + kCrLf + QStringLiteral("Se finalizará la operacion"),
                             Icono::Critico, Botones::Aceptar, tituloPrograma());
                detenida = true;
            } else if (KD_VerificarLineasDesglosadasDJAI(licencia, m_ventana)) {
                detenida = true;
            }
            if (detenida)
                m.bHayErrores = true;
        }

        if (!detenida) {
            LogDebug(kSeparador, true);
            LogDebug(QStringLiteral("Operacion a procesar: ") + despacho);
            m.bProcesando = true;
            EstadoPrincipal(QStringLiteral("Procesando Operacion ") + despacho);
            m_ventana.setGrillaHabilitada(false);
            m.sTipoOperacion = grilla.texto(fila, kTipo);
            m.dInicioGeneracion = QDateTime::currentDateTime();
            if (esKD()) {
                const QString identificador = GetIdentificadorPropio();
                m.lIdArchivo = Get_IDByIdentificador_Propio(identificador);
                // A lookup that could not reach the registration database found no file to record
                // the outcome against; telling the operator that the file has no id would be false.
                registrado = !fallas.hayFallas();
                LogDebug(QStringLiteral("Despacho [%1] - Identificador_Propio [%2] - IdArchivo [%3]")
                             .arg(despacho, identificador)
                             .arg(m.lIdArchivo));
            }
            GenerarDocumento(despacho, &fallas);
        }
    } catch (const GeneracionDetenida &) {
        // Stopped after a database error that its step has reported.
        m.bHayErrores = true;
    } catch (const std::exception &e) {
        // A step without a handler of its own failed (a KD lookup, say): the generation failed, and
        // its outcome is recorded as that of any failed generation.
        mostrarFalla(e, QStringLiteral("MsFgListaInternos_KeyDown"));
        m.bHayErrores = true;
    }
    if (fallas.hayFallas()) {
        // A read or a store failed on the way: whatever the steps did after it, the document is not
        // good, and the operator is told so with the first error.
        m.bHayErrores = true;
        ui().mensaje(fallas.mensajeNoGenerado(despacho), Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
    if (m.bProcesando) {
        // What the operator typed or clicked since the log last let the window's events run reaches
        // the window now, while it still refuses all but Esc: an Enter typed during the generation
        // must not start another one once this one ends.
        ui().procesarEventosConEntrada();
    }

    const bool errores = m.bHayErrores;
    if (registrado)
        ActualizarEstadoArchivo(errores ? kEstadoGeneracionFallida : kEstadoGenerado);
    GrabarEstadoDespacho(despacho, errores ? QStringLiteral("PRC/Err") : QStringLiteral("PRC/Ok"));

    m.bProcesando = false;
    m_ventana.setGrillaHabilitada(true);
    if (terminarSiSePidio())
        return;
    m_ventana.recargarLista(fila);
    m.bHayErrores = false;
    LogDebug(finDeProceso(despacho, fallas));
    LogDebug(kSeparador);
}

bool ProcesoDeclaracion::terminarSiSePidio()
{
    // The operator answered Yes to ending the program during the generation: now that it has stopped
    // and recorded its outcome, the program ends.
    EstadoB2V &m = mod();
    if (!m.bSalirTrasGeneracion)
        return false;
    m.bSalirTrasGeneracion = false;
    LogDebug(QStringLiteral("Fin de proceso: ") + m.sDespachoActual + QStringLiteral(" (cancelado al salir)"));
    FinalizarPrograma();
    return true;
}

void ProcesoDeclaracion::Enviar(long fila)
{
    if (mod().bProcesando || fila < 1 || fila >= m_ventana.grillaDespachos().filas())
        return;
    try {
        enviar(fila);
    } catch (const std::exception &e) {
        mostrarFalla(e, QStringLiteral("MsFgListaInternos_KeyDown"));
    }
}

void ProcesoDeclaracion::buscarArchivoRegistrado()
{
    // The id left by the last generation may be another declaration's: the send records against the
    // file of the declaration being sent. A lookup that finds two files stops nothing here.
    EstadoB2V &m = mod();
    const bool errores = m.bHayErrores;
    const QString identificador = GetIdentificadorPropio();
    m.lIdArchivo = Get_IDByIdentificador_Propio(identificador);
    m.bHayErrores = errores;
    LogDebug(QStringLiteral("Despacho [%1] - Identificador_Propio [%2] - IdArchivo [%3]")
                 .arg(m.sDespachoActual, identificador)
                 .arg(m.lIdArchivo));
}

void ProcesoDeclaracion::enviar(long fila)
{
    EstadoB2V &m = mod();
    GrillaDespachos &grilla = m_ventana.grillaDespachos();
    if (!EstadoPermiteEnvio(grilla.texto(fila, kEstado))) {
        ui().mensaje(QStringLiteral("El proceso [") + grilla.texto(fila, kProceso) +
                         QStringLiteral("] ,no se generó o contiene errores, no se podra transferir dicha operacion al FTP") +
                         kCrLf + QStringLiteral("Verifique antes de transferir que la operacion se haya realizado correctamente."),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return;
    }
    const QString despacho = grilla.texto(fila, kDespacho);
    const QString letra = grilla.texto(fila, kTipo);
    if (!TieneCarpetaPreFTP(letra)) {
        // Only imports and exports have a pre-FTP folder: asking whether to copy would lead to a copy
        // that cannot happen. The operator is told why, and the declaration is marked not sent.
        ui().mensaje(QStringLiteral("El archivo [") + grilla.texto(fila, kArchivo) + QStringLiteral("] del proceso [") +
                         GetProcesoFilaGrilla(grilla, fila) + QStringLiteral("] no se puede enviar a Vandrel:") + kCrLf +
                         QStringLiteral("las operaciones de tipo [") + letra +
                         QStringLiteral("] no tienen carpeta de envio; solo las importaciones (I, O) y las exportaciones (E).") +
                         kCrLf + QStringLiteral("La operacion queda en estado ENV/Err."),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        m.sDespachoActual = despacho;
        if (esKD())
            buscarArchivoRegistrado();
        LogDebug(QStringLiteral("Condicion Error 1: Operacion ") + despacho);
        Set_Enviado(*crearPerfilCliente(m.ConfiguracionB2V.sCFG_ClienteRef), false, despacho);
        m_ventana.recargarLista(fila);
        return;
    }
    const Respuesta respuesta =
        ui().mensaje(QStringLiteral("El archivo [") + grilla.texto(fila, kArchivo) + QLatin1Char(']') + kCrLf +
                         QStringLiteral("generado por el proceso [") + GetProcesoFilaGrilla(grilla, fila) +
                         QStringLiteral("] ,") + kCrLf + QStringLiteral("se copiará a la carpeta para enviar a Vandrel.") +
                         kCrLf + QStringLiteral("Desea continuar?"),
                     Icono::Pregunta, Botones::SiNo, tituloPrograma());
    m.sDespachoActual = despacho;
    if (esKD())
        buscarArchivoRegistrado();
    if (respuesta == Respuesta::Si)
        m_envio.CopiarXMLa_preFTP(despacho, letra, m.ConfiguracionB2V.bCFG_ComprimirZIP);
    else
        Set_Enviado(*crearPerfilCliente(m.ConfiguracionB2V.sCFG_ClienteRef), false, despacho);
    m_ventana.recargarLista(fila);
}
