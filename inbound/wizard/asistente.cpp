/*
 * Drives the wizard's button: the first press picks, cleanses and shows an operation, later ones
 * transfer it. EstadoVandrel::iPasoWizard decides which, and mostrarResultados is where it becomes
 * 2, so a press that ends earlier stays on step 1. The window and the two steps are reached
 * through their interfaces, while settings and marks are read straight from the operations
 * database. An ErrorSistema raised on the way ends the press and is shown by the public method
 * that was called.
 */
#include "asistente.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/core/marcas_interno.h"
#include "inbound/intake/nombre_interno.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/formato.h"

#include <cmath>

namespace {

void informar(const ErrorSistema &e)
{
    ui().mensaje(e.descripcion() + QStringLiteral("\r\n\r\n") + QString::number(e.numero()), Icono::Ninguno,
                 Botones::Aceptar, tituloPrograma());
}

// A stored value read as a whole number: Null and the empty text give 0, any other text that is no
// number raises "Type mismatch".
long entero(const QVariant &valor)
{
    const QString texto = Formato::texto(valor).trimmed();
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const double n = Formato::leerNumero(texto, &ok);
    // The limit keeps the value within 32 bits, which is all a long holds on some platforms. The
    // rounding below follows the current mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    if (!ok || !std::isfinite(n) || std::fabs(n) > 2147483647.0)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return std::lrint(n);
}

// Gives nullopt when crearrs gives false, so a caller can tell a setting that was not found from
// one stored as Null or empty.
std::optional<QVariant> valorTabla(Conexion &cn, const QString &propiedad)
{
    cn.setSql(QStringLiteral("SELECT valor FROM tablasistema WHERE propiedad = ?"), {propiedad});
    Recordset rs;
    if (!cn.crearrs(rs))
        return std::nullopt;
    const QVariant v = rs.campo(0);
    rs.Close();
    return v;
}

} // namespace

// A step other than 1 or 2 does nothing. After an error the step keeps the value it had when the
// error was raised.
void AsistenteVandrel::MAIN_CambiarPaso()
{
    try {
        if (m_estado.iPasoWizard == 1)
            paso1();
        else if (m_estado.iPasoWizard == 2)
            m_pasos.FRM3_Tranferir(m_estado);
    } catch (const ErrorSistema &e) {
        informar(e);
    }
}

void AsistenteVandrel::paso1()
{
    // The selection is asked for only when the list has rows; an empty list and no selection end
    // in the same message.
    const QString interno = m_ventana.cantidadInternos() > 0 ? m_ventana.internoSeleccionado() : QString();
    if (interno.isEmpty()) {
        ui().mensaje(QStringLiteral("Debe seleccionar un interno para continuar, presione [ INSERT ] para crear uno."),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return;
    }
    Conexion &cn = m_estado.internos();
    cn.setSql(QStringLiteral("SELECT INTPROCESADO FROM INTN WHERE INTNRO = ?"), {interno});
    Recordset rs;
    // Only a stored "N" makes the operation pending. Any other value, or no row, skips the
    // cleansing and goes straight to the results.
    bool pendiente = false;
    if (cn.crearrs(rs))
        pendiente = Formato::texto(rs.campo(0)) == QLatin1String("N");
    rs.Close();
    // The operation is chosen: from here on the selection is closed.
    m_estado.sInternoSeleccionado = interno;
    m_bInternoPendiente = pendiente;

    m_ventana.setPaso1Habilitado(false);
    m_ventana.mostrarPaso3();
    // Stays disabled until mostrarResultados sets it again; a failed cleansing and the DJAI return
    // below both leave it so.
    m_ventana.setSiguienteHabilitado(false);
    m_ventana.setPaso(QStringLiteral("Paso 2"), QStringLiteral("Depurar Articulos"));
    if (LeerFlagInterno(m_estado, interno, QStringLiteral("InvoicedistributionChannel")) == QLatin1String("38"))
        m_ventana.setInformacion(kAvisoSim);
    const QString tipo = GetTipoOperacion(m_estado, interno, QStringLiteral("CORTO"));

    const std::optional<QVariant> permitir = valorTabla(cn, QStringLiteral("PermitirTransferirDI"));
    // A setting that is not found permits the transfer: the condition covers both tests, so absent
    // or "1" gives 1 and any other stored value gives 0.
    m_estado.iPermitirTransferirDI = !permitir || Formato::texto(*permitir) == QLatin1String("1") ? 1 : 0;
    const std::optional<QVariant> lanzar = valorTabla(cn, QStringLiteral("LANZAREXPOSENPROCESOQN21"));
    if (lanzar && entero(*lanzar) > 0)
        ui().mensaje(QStringLiteral("AVISO:\r\n\r\nNo es necesario DEPURAR ningún artículo para ZNQ ECR1"), Icono::Ninguno,
                     Botones::Aceptar, tituloPrograma());

    if (m_bInternoPendiente) {
        if (m_pasos.FRAM2_GuardarDatosToBase(m_estado)) {
            cn.setSql(QStringLiteral("SELECT marcaEstadoTransferidoTessora FROM INTN WHERE INTNRO = ?"), {interno});
            Recordset marca;
            // A negative mark ends the press here: no results, no invoice grid, and the step stays
            // 1.
            if (cn.crearrs(marca) && entero(marca.campo(0)) < 0) {
                ui().mensaje(QStringLiteral("Operación DI que CANCELA DJAI: No necesita depurar los artículos ni transferir al Tessora"),
                             Icono::Ninguno, Botones::Aceptar, tituloPrograma());
                return;
            }
            m_ventana.mostrarPaso3();
            m_ventana.setPaso(QStringLiteral("Paso 3"), QStringLiteral("Depuración de Datos procesados"));
            // Runs before the results so that the counters are loaded after these articles are
            // marked.
            if (m_estado.iDepurarDistintosNormal == 1) {
                cn.setSql(QStringLiteral("UPDATE ART SET PRCCRC = 'OK' WHERE INTNRO = ? AND invoiceItemRegime = 'Normal - Integral'"),
                          {interno});
                cn.ejecutar();
            }
            mostrarResultados(tipo);
        }
    } else {
        m_ventana.mostrarPaso3();
        m_ventana.setPaso(QStringLiteral("Paso 3"), QStringLiteral("Depuración de Datos procesados"));
        mostrarResultados(tipo);
    }
    // Reached after a failed cleansing too, which shows the invoices without moving the wizard on.
    // An error here comes after the results, so the step is already 2.
    m_ventana.CargarGrillaFactura();
}

// Shared by both branches of paso1. Only an "Impo" operation with iPermitirTransferirDI at 0 keeps
// the button disabled; every other type can be transferred whatever the setting. The step changes
// last, so failing statistics leave it at 1.
void AsistenteVandrel::mostrarResultados(const QString &tipo)
{
    m_ventana.FRAM3_CargarEstadisticas();
    m_ventana.setSiguienteTransferir();
    m_ventana.setSiguienteHabilitado(!(tipo == QLatin1String("Impo") && m_estado.iPermitirTransferirDI == 0));
    // The results are shown: every further press transfers.
    m_estado.iPasoWizard = 2;
}

void AsistenteVandrel::FRAM1_NuevoInterno()
{
    try {
        const std::optional<QVariant> depurar = valorTabla(m_estado.internos(), QStringLiteral("DepurarDistintosNormal"));
        // A setting that is not found keeps the value the state already had, where paso1 falls
        // back to a default for its own setting.
        if (depurar)
            m_estado.iDepurarDistintosNormal = Formato::texto(*depurar) == QLatin1String("1") ? 1 : 0;
        m_ventana.mostrarNuevoInterno();
    } catch (const ErrorSistema &e) {
        informar(e);
    }
}
