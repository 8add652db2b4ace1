/*
 * Builds the program's shared components and database connections in the object that mod()
 * returns, and takes the components down again at exit. InitObjects must succeed before
 * ConectarDB, which needs the data gateway it creates; the profile caption needs that gateway too.
 * Both start-up steps turn an ErrorSistema into a message and a False result, so the caller
 * decides whether to go on.
 */
#include "inicio.h"

#include "log_diario.h"
#include "mod_main.h"

#include "common/escritorio.h"
#include "common/identidad.h"
#include "common/version_archivo.h"
#include "components/dialogos.h"
#include "components/escritor_archivo.h"
#include "components/sistema_archivos.h"
#include "components/rutas.h"

#include <QDateTime>


namespace {

const QString kModuloInicio = QStringLiteral("Mod_Main");

} // namespace

bool InitObjects()
{
    const QString procedimiento = QStringLiteral("InitObjects");
    try {
        EstadoB2V &m = mod();
        m.oDataGateway = std::make_shared<DataGateway>();
        m.oManejo = std::make_shared<EscritorArchivo>();
        m.oSistema = std::make_shared<SistemaArchivos>();
        return true;
    } catch (const ErrorSistema &e) {
        mostrarError(e, procedimiento, kModuloInicio);
    }
    return false;
}

bool ConectarDB()
{
    const QString procedimiento = QStringLiteral("ConectarDB");
    try {
        EstadoB2V &m = mod();
        DataGateway &dg = requerido(m.oDataGateway, QStringLiteral("oDataGateway"));
        // The profile is chosen first because the parameters, the name check and the connections
        // below all go through this same gateway.
        dg.seleccionarPerfil(QStringLiteral("TESSORA3"));
        dg.LoadParameters();
        // The list and the RQ process reference name the declaration database's tables from the
        // management database, by the name the configuration gives it or else its usual one: a name
        // that cannot be used stops the start-up here, naming the setting, before any list is read.
        dg.exigirNombreDeBase(QStringLiteral("HISTORIAL"));

        // Pairs each entity name with the member of EstadoB2V that receives its connection, so one
        // loop opens them in table order.
        const struct
        {
            const char *entidad;
            std::shared_ptr<Conexion> EstadoB2V::*miembro;
        } conexiones[] = {
            {"INTERNOS", &EstadoB2V::cnINTERNOS},
            {"NCM", &EstadoB2V::cnNCM},
            {"HISTORIAL", &EstadoB2V::cnHISTORIAL},
        };
        for (const auto &c : conexiones) {
            const QString entidad = QString::fromLatin1(c.entidad);
            // Logged before the attempt, so when a connection fails the log already names the one
            // being opened.
            LogDebug(QStringLiteral("Iniciando conexion a %1 [%2]")
                         .arg(entidad, QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
            m.*c.miembro = dg.getDataConnectionByEntity(entidad);
        }
        return true;
    } catch (const ErrorSistema &e) {
        mostrarError(e, procedimiento, kModuloInicio);
    }
    return false;
}

QString ObtenerNombrePerfil()
{
    // Nothing is caught here: an unset gateway raises ErrorSistema to the caller.
    return PrefijoPerfil(requerido(mod().oDataGateway, QStringLiteral("oDataGateway")).obtenerNombreDePerfilSeleccionado());
}

QString obtenerVersionDeTessoraExe()
{
    return obtenerVersionDeTessoraExe(mod().fileInfo);
}

void FinalizarPrograma()
{
    WriteLog(QStringLiteral("Finalizar Programa"));
    EstadoB2V &m = mod();
    // The components go before the program is asked to end, so nothing may use them through mod()
    // after this point.
    m.oDataGateway.reset();
    m.oManejo.reset();
    m.oSistema.reset();
    m.oSufijosValor.reset();
    escritorio().terminarPrograma(0);
}
