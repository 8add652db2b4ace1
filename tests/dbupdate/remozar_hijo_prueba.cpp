#include "dbupdate/remozar.h"

#include "db/bases_de_datos.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

// Before the batch numbered `detenerEn` (from 1, over the whole run) runs, says "detenido" on its
// standard output and waits there for the test to kill it.
class ProgresoQueSeDetiene : public ProgresoRemozar
{
public:
    explicit ProgresoQueSeDetiene(int detenerEn) : m_detenerEn(detenerEn) {}
    void script(int, const QString &) override {}
    void lote(const QString &) override
    {
        if (++m_lotes != m_detenerEn)
            return;
        std::fputs("detenido\n", stdout);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }

private:
    int m_detenerEn;
    int m_lotes = 0;
};

} // namespace

// remozar_hijo_prueba <datagatewayconfig.ini> <scripts folder> <batch to stop at, 0: none>: an update
// run in a process of its own, for the test that kills it part way. Exit code 0 when committed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    BasesDeDatos::registrarRutinas();
    try {
        DataGateway gateway(args.at(1));
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        gateway.LoadParameters();
        EstadoRemozar e;
        CargarRemozar(e, gateway, args.at(2), QStringLiteral("manual:9.99"));
        ProgresoQueSeDetiene progreso(args.at(3).toInt());
        const auto fallo = EjecutarScripts(*e.cnBaseDatos, e.carpeta, e.scripts, e.VersionAPP, progreso);
        if (fallo)
            std::fprintf(stderr, "%s\n", qPrintable(fallo->descripcion));
        return fallo ? 1 : 0;
    } catch (const ErrorSistema &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
