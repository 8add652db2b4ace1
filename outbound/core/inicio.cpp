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

#include <cstdio>
#include <cstdlib>

namespace {

const QString kModulo = QStringLiteral("Mod_Main");

// Ending "at once" means no exit handlers and no destructors of the window objects; the daily
// log is closed after every line, so nothing is lost.
[[noreturn]] void terminarProceso(int codigo)
{
    std::fflush(nullptr);
    std::_Exit(codigo);
}

// The program ends where every program of the office ends: through the desktop seam. A desktop
// that only records (tests) returns, and the process then ends here all the same.
void terminarPorEscritorio(int codigo)
{
    escritorio().terminarPrograma(codigo);
    terminarProceso(codigo);
}

Terminacion &terminacion()
{
    static Terminacion t = terminarPorEscritorio;
    return t;
}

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
        mostrarError(e, procedimiento, kModulo);
    }
    return false;
}

bool ConectarDB()
{
    const QString procedimiento = QStringLiteral("ConectarDB");
    try {
        EstadoB2V &m = mod();
        DataGateway &dg = requerido(m.oDataGateway, QStringLiteral("oDataGateway"));
        dg.seleccionarPerfil(QStringLiteral("TESSORA3"));
        dg.LoadParameters();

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
            LogDebug(QStringLiteral("Iniciando conexion a %1 [%2]")
                         .arg(entidad, QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
            m.*c.miembro = dg.getDataConnectionByEntity(entidad);
        }
        return true;
    } catch (const ErrorSistema &e) {
        mostrarError(e, procedimiento, kModulo);
    }
    return false;
}

QString ObtenerNombrePerfil()
{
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
    m.oDataGateway.reset();
    m.oManejo.reset();
    m.oSistema.reset();
    m.oSufijosValor.reset();
    const Terminacion t = terminacion();
    t(0);
    // A replacement that returns would let the caller run on as if the program had ended.
    terminarProceso(0);
}

Terminacion setTerminacion(Terminacion nueva)
{
    Terminacion anterior = terminacion();
    terminacion() = nueva ? std::move(nueva) : Terminacion(terminarPorEscritorio);
    return anterior;
}

FinalizacionSimulada::FinalizacionSimulada()
    : m_anterior(setTerminacion([](int codigo) { throw ProgramaFinalizado{codigo}; }))
{
}

FinalizacionSimulada::~FinalizacionSimulada()
{
    setTerminacion(std::move(m_anterior));
}
