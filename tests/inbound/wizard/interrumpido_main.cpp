// A child process for the tests of interrupted writes: it runs one task on the office named
// on its command line and, when asked, kills itself (SIGKILL) just before the database runs the
// statement with the given number, the way a power cut or a killed task would stop it.
//
//   inbound_wizard_interrumpido <transferir|eliminar|registro|lectura|lecturaDI> <datagatewayconfig.ini> <statement> [ftp folder]
//
// Statement 0 runs to the end; the number of statements run is then written on the standard output.
// "lectura" is the reading run of the sample import, killed instead when it shows the operator that
// the operation was stored. "lecturaDI" is the same reading of the sample under the name AR_DI_Ab12.xml,
// with the broker reference taken from the file name.

#include "db/bases_de_datos.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "components/dialogos.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/documento_xml.h"
#include "inbound/intake/lector_elementos.h"
#include "inbound/intake/nombre_interno.h"
#include "inbound/intake/persistencia.h"
#include "inbound/wizard/transferencia.h"
#include "inbound/wizard/vista_asistente.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#ifndef _WIN32

namespace {

class Interruptor : public ObservadorSentencias
{
public:
    explicit Interruptor(long en) : m_en(en) {}
    void alEjecutar(const QString &, const QString &, const Sentencia &, const void *) override
    {
        ++cuenta;
        if (cuenta == m_en)
            std::raise(SIGKILL);
    }
    long cuenta = 0;

private:
    long m_en;
};

class SinDialogo : public DialogoRelacion
{
public:
    void mostrar(TipoRelacion tipo, EstadoVandrel &) override
    {
        antesDePreguntar(Pregunta::Dialogo, definicionRelacion(tipo).titulo);
    }
};

// The operator's box "Se generó ..." up when the power goes.
class MuereAlAvisar : public DialogosGuionados
{
public:
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        if (texto.startsWith(QStringLiteral("Se generó")))
            std::raise(SIGKILL);
        return DialogosGuionados::mensaje(texto, icono, botones, titulo);
    }
};

tProcess leerProceso(EstadoVandrel &estado, const DocumentoXml &documento)
{
    const NodoXml raiz = documento.documento().buscar(QStringLiteral("Vandrel2Broker"));
    const NodoXml nodo = raiz.hijos().front();
    tProcess r;
    const NodoXml w = nodo.hijo(QStringLiteral("processWaybill"));
    r.waybillReferenceCode = w.hijo(QStringLiteral("waybillReferenceCode")).texto();
    r.waybillBrokerReference = w.hijo(QStringLiteral("waybillBrokerReference")).texto();
    estado.bNuevaLectura = true;
    FuenteDescargasCarpeta fuente(estado);
    for (const NodoXml &f : nodo.hijos_(QStringLiteral("processInvoice")))
        r.invoices.append(ProcesarProcessInvoice(estado, fuente, f));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    BasesDeDatos::registrarRutinas();
    EstadoVandrel estado;
    estado.oDataGateway = std::make_shared<DataGateway>(a[2]);
    estado.oDataGateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
    estado.oDataGateway->LoadParameters();
    estado.cnINTERNOS = estado.oDataGateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
    estado.cnCATALOGOS = estado.oDataGateway->getDataConnectionByEntity(QStringLiteral("CATALOGOS"));
    estado.cnNCM = estado.oDataGateway->getDataConnectionByEntity(QStringLiteral("NCM"));
    estado.cnHISTORIAL = estado.oDataGateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
    estado.sINTCAT = QStringLiteral("CAT1");
    estado.sInternoSeleccionado = QStringLiteral("OP1");
    estado.sVersionPrograma = QStringLiteral("1.2.3");
    SinDialogo dialogo;
    Interruptor interruptor(a[3].toLong());
    observarSentencias(&interruptor);
    bool ok = false;
    try {
        if (a[1] == QLatin1String("transferir")) {
            VistaAsistenteMuda vista;
            ok = FRM3_Tranferir(estado, vista, dialogo, QString());
        } else if (a[1] == QLatin1String("eliminar")) {
            eliminarInterno(estado, QStringLiteral("OP1"));
            ok = true;
        } else if (a[1] == QLatin1String("registro") && a.size() > 4) {
            estado.sFTPDOWN = a[4] + QLatin1Char('/');
            QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/importacion.xml"));
            if (!f.open(QIODevice::ReadOnly))
                return 3;
            const DocumentoXml documento = cargarDocumentoXml(f.readAll(), QStringLiteral("importacion.xml"));
            ListaEstadoEnMemoria lista;
            ContextoIntake ctx{estado, dialogo, lista};
            persistirProceso(ctx, leerProceso(estado, documento), QStringLiteral("IP"), QStringLiteral("USD"));
            ok = true;
        } else if ((a[1] == QLatin1String("lectura") || a[1] == QLatin1String("lecturaDI")) && a.size() > 4) {
            estado.sFTPDOWN = a[4] + QLatin1Char('/');
            QString documento = QStringLiteral(VANDREL_MUESTRAS_DIR "/importacion.xml");
            QTemporaryDir carpetaDI;
            if (a[1] == QLatin1String("lecturaDI")) {
                estado.iUsarLecturaBrokerDeDI = 1;
                const QString copia = carpetaDI.filePath(QStringLiteral("AR_DI_Ab12.xml"));
                if (!QFile::copy(documento, copia))
                    return 3;
                documento = copia;
            }
            estado.sNombreEquipo = QStringLiteral("PC");
            estado.sNombreUsuario = QStringLiteral("op");
            MuereAlAvisar avisos;
            instalarDialogos(&avisos);
            ListaEstadoEnMemoria lista;
            FuenteDescargasCarpeta fuente(estado);
            SeleccionTodasLasFacturas facturas;
            CorridaLectura corrida(ContextoLectura{estado, dialogo, lista, fuente, facturas}, nullptr);
            ok = corrida.sProcesar(QString(), documento).estado
                 == ResultadoCorrida::Estado::Hecho;
            instalarDialogos(nullptr);
        }
    } catch (const ErrorSistema &e) {
        std::fprintf(stderr, "%s\n", e.what());
        ok = false;
    }
    observarSentencias(nullptr);
    std::printf("%ld\n", interruptor.cuenta);
    return ok ? 0 : 1;
}

#else

int main()
{
    return 0;
}

#endif
