/*
 * Fills the shared EstadoVandrel at start-up in three steps: the data gateway, the named
 * connections opened through it, and the per-user settings. The second step needs the gateway of
 * the first. Errors of type ErrorSistema are shown to the user and do not reach the caller, so a
 * later step runs even after an earlier one failed and finds whatever was set until then.
 */
#include "estado_vandrel.h"

#include "common/ajustes_usuario.h"
#include "components/dialogos.h"

namespace {

const QString kModulo = QStringLiteral("Mod_Main");

void informar(const ErrorSistema &e, const QString &procedimiento, int linea)
{
    mostrarError(e, procedimiento, kModulo, TipoObjeto::Modulo, Icono::Exclamacion, linea);
}

} // namespace

void InitObjects(EstadoVandrel &estado)
{
    const int linea = 60;
    try {
        estado.oDataGateway = std::make_shared<DataGateway>();
    } catch (const ErrorSistema &e) {
        informar(e, QStringLiteral("InitObjects"), linea);
    }
}

void ConectarDB(EstadoVandrel &estado)
{
    // Moved forward before each stage, so that the handler can report the stage that failed.
    int linea = 15;
    try {
        // If InitObjects left no gateway, this raises the "object not set" error, which is
        // reported with number 15.
        DataGateway &dg = estado.gateway();
        dg.seleccionarPerfil(QStringLiteral("TESSORA3"));
        // Stays 20 through the name checks below, so a missing database name is reported with the
        // same number as a failed parameter load.
        linea = 20;
        dg.LoadParameters();
        // The DI check of the reading names the declaration database's tables, the transfer and the
        // vehicle intake the catalogue's, from the management database: without a name to reach each
        // by, no connection is opened and the start-up goes no further.
        for (const char *otraBase : {"HISTORIAL", "CATALOGOS"})
            dg.exigirNombreDeBase(QString::fromLatin1(otraBase));
        // Ties the number to report, the entity to open and the member that receives the
        // connection; the array order is the opening order.
        const struct
        {
            int linea;
            const char *entidad;
            std::shared_ptr<Conexion> EstadoVandrel::*miembro;
        } conexiones[] = {
            {30, "INTERNOS", &EstadoVandrel::cnINTERNOS},   {35, "SYSTABLAS", &EstadoVandrel::cnSYSTABLAS},
            {36, "CATALOGOS", &EstadoVandrel::cnCATALOGOS}, {37, "HISTORIAL", &EstadoVandrel::cnHISTORIAL},
            {38, "NCM", &EstadoVandrel::cnNCM},
        };
        for (const auto &c : conexiones) {
            // Set before the attempt. If CATALOGOS fails, 36 is reported, INTERNOS and SYSTABLAS
            // stay open, and HISTORIAL and NCM are not tried.
            linea = c.linea;
            estado.*c.miembro = dg.getDataConnectionByEntity(QString::fromLatin1(c.entidad));
        }
    } catch (const ErrorSistema &e) {
        informar(e, QStringLiteral("ConectarDB"), linea);
    }
}

void LeerConfiguraciones(EstadoVandrel &estado)
{
    int linea = 20;
    try {
        const QString config = QStringLiteral("CONFIG");
        const QString general = QStringLiteral("GENERAL");
        const auto leer = [](const QString &seccion, const char *entrada) {
            return LeerAjusteUsuario(kAplicacionVandrel, seccion, QString::fromLatin1(entrada));
        };
        estado.sFTPDOWN = leer(config, "FTPDOWN");
        linea = 30;
        estado.sINTDUN = leer(config, "INTDUN");
        linea = 40;
        estado.sINTCAT = leer(config, "INTCAT");
        linea = 50;
        estado.sAA_MARCA = leer(config, "AA_MARCA");
        linea = 70;
        estado.sPRCESM = leer(config, "PRCESM");
        linea = 75;
        // Starts from the same stored entry as sFTPDOWN, but as a field of its own.
        estado.sCarpetaDialogo = leer(config, "FTPDOWN");
        linea = 80;
        // A missing entry that reads as empty text gives false, as does anything else but "1".
        estado.bUSOAUTO_ABoAI = leer(general, "USOAUTO_ABoAI") == QLatin1String("1");
        linea = 100;
        estado.bABoAI_IDART2 = leer(general, "ABoAI_IDART2") == QLatin1String("1");
        linea = 120;
        // Comes last, so a failure in any read above leaves the step as it was.
        estado.iPasoWizard = 1;
    } catch (const ErrorSistema &e) {
        informar(e, QStringLiteral("LeerConfiguraciones"), linea);
    }
}
