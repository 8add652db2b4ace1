#include "lector_documento.h"
#include "seccion.h"

#include "lector_elementos.h"
#include "persistencia.h"
#include "vehiculos.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <future>
#include <optional>

namespace {

constexpr long kArgumentoInvalidoLector = 5;
// How often the window handles its events while a document is parsed: as often as the status list
// repaints while the records are stored.
constexpr int kIntervaloEventosCarga = 40;


QVector<NodoXml> registros(const NodoXml &raiz)
{
    QVector<NodoXml> r;
    for (const NodoXml &h : raiz.hijos())
        if (h.esElemento())
            r.append(h);
    return r;
}

// Once the document's last record is read, nothing more is read from its tree: the tree's memory
// goes back before that record is stored (and before the boxes its storing shows).
void liberarTrasUltimo(DocumentoXml &documento, qsizetype registro, qsizetype registros)
{
    if (registro + 1 == registros)
        documento.vaciar();
}

// The document read and parsed beside the window's thread, which handles its pending events meanwhile
// (repaints, user input left waiting, then dropped): a long document does not leave the window
// unpainted. None when the file cannot be opened.
std::optional<DocumentoXml> cargarRepintando(const QString &ruta)
{
    auto carga = std::async(std::launch::async, [ruta]() -> std::optional<DocumentoXml> {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return cargarDocumentoXml(f.readAll(), QDir::toNativeSeparators(ruta));
    });
    bool repintada = false;
    while (carga.wait_for(std::chrono::milliseconds(kIntervaloEventosCarga)) != std::future_status::ready) {
        ui().procesarEventos();
        repintada = true;
    }
    // The keys and clicks held back meanwhile were meant for the window as it was before the reading;
    // they go now, before the first box of the reading (the invoice window, a relation dialog, the
    // refusal of the document), which a held Enter or Esc would otherwise answer.
    if (repintada)
        ui().descartarEntradaRetenida();
    return carga.get();
}

void avisar(const QString &mensaje, Icono icono = Icono::Ninguno, const QString &titulo = tituloPrograma())
{
    ui().mensaje(mensaje, icono, Botones::Aceptar, titulo);
}

void ejecutar(Conexion &cn, const Sentencia &s)
{
    cn.setSql(s);
    cn.ejecutar();
}

// The invoices of a process that the operator takes, in document order.
QVector<tProcessInvoice> facturasElegidas(ContextoLectura &ctx, const NodoXml &proceso, double *ajusteFob)
{
    const auto facturas = proceso.hijos_(QStringLiteral("processInvoice"));
    QStringList numeros;
    for (const NodoXml &f : facturas)
        numeros.append(textoRequerido(f, QStringLiteral("invoiceNumber")));
    const QVector<bool> elegidas = ctx.facturas.elegir(numeros);
    QVector<tProcessInvoice> r;
    for (qsizetype i = 0; i < facturas.size(); ++i) {
        if (i >= elegidas.size() || !elegidas[i])
            continue;
        r.append(ProcesarProcessInvoice(ctx.estado, ctx.descargas, facturas[i]));
        if (ajusteFob)
            *ajusteFob += ctx.estado.dAjusteAFOB;
        // An invoice whose discharge file failed is incomplete: the process goes no further.
        if (ctx.estado.bErrorFatalLectura)
            break;
    }
    return r;
}

// The process's own modality: its first flex field named "MODALIDAD..." with the value "Consumo".
bool cancelaLicencia(const NodoXml &proceso)
{
    const NodoXml flex = proceso.hijo(QStringLiteral("processFlexField"));
    if (!flex)
        return false;
    const NodoXml nombre = flex.hijo(QStringLiteral("flexFieldName"));
    if (!nombre || !nombre.texto().contains(QLatin1String("MODALIDAD")))
        return false;
    const NodoXml valor = flex.hijo(QStringLiteral("flexFieldValue"));
    return valor && valor.texto() == QLatin1String("Consumo");
}

// An invoice-path import process as one transaction: its INTN row, its rows and its modality mark
// (`consumo`: the process cancels its licence).
void guardarImportacion(ContextoLectura &ctx, bool consumo, const tProcess &proceso)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    ContextoIntake intake = ctx.intake();
    QString mensaje;
    {
        const auto interno = elegirInternoImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                                        QStringLiteral("IP"));
        preguntarRelacionesImportacion(intake, proceso);
        Transaccion t(cn);
        ejecutar(cn, getSQLfromImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                             QStringLiteral("IP"), proceso.moneda));
        mensaje = escribirImportacion(intake, proceso);
        if (consumo)
            ejecutar(cn, Sentencia(QStringLiteral("UPDATE INTN SET marcaEstadoTransferidoTessora = -1 WHERE INTNRO = ?"),
                                   {e.sInternoActual}));
        intake.sellarInterno(e.sInternoActual);
        t.commit();
    }
    intake.registroGuardado();
    avisar(mensaje);
    if (consumo)
        avisar(QStringLiteral("Operación DI que CANCELA DJAI: No necesita depurar los artículos ni transferir al Tessora"));
}

// An export process as one transaction: its INTN row (named after the broker reference), its rows
// and its FOB adjustment.
void guardarExportacion(ContextoLectura &ctx, const tProcess &proceso, double ajusteFob)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    ContextoIntake intake = ctx.intake();
    QString mensaje;
    {
        const auto interno = elegirInternoImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                                        QStringLiteral("EP"));
        preguntarRelacionesImportacion(intake, proceso);
        Transaccion t(cn);
        ejecutar(cn, getSQLfromImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                             QStringLiteral("EP"), proceso.moneda));
        mensaje = escribirImportacion(intake, proceso);
        const QString ajuste = Formato::numero(ajusteFob, QStringLiteral("00.000000")).replace(QLatin1Char(','), QLatin1Char('.'));
        ejecutar(cn, Sentencia(QStringLiteral("UPDATE INTN SET ajusteafob = ? WHERE INTNRO = ?"), {ajuste, e.sInternoActual}));
        intake.sellarInterno(e.sInternoActual);
        t.commit();
    }
    intake.registroGuardado();
    avisar(mensaje);
}

// Starts the proposal program for a stored export when the settings ask for it and a proposal file
// travels with the document.
void lanzarPropuesta(EstadoVandrel &e)
{
    Conexion &cn = e.internos();
    cn.setSql(QStringLiteral("SELECT Valor FROM tablasistema WHERE propiedad = ?"),
              {QStringLiteral("LANZAREXPOSENPROCESOQN21")});
    Recordset rs;
    if (!cn.crearrs(rs))
        return;
    const qint32 valor = enteroDocumento(Formato::texto(rs.campo(0)));
    rs.Close();
    if (valor < 1)
        return;
    // Only a document that comes with a proposal names a companion file: the name rule is not asked
    // of any other export.
    const QString nombre = QFileInfo(e.sRutaArchivoXML).fileName().toUpper();
    if (!nombre.contains(QLatin1String("PROPUESTA")))
        return;
    e.sRutaPropuesta = rutaPropuestaExportacion(e.sRutaArchivoXML);
    if (QFileInfo(e.sRutaPropuesta).isFile()) {
        avisar(QStringLiteral("Se necesita procesar el interno en el Proceso Orsolane, AGUARDAR QUE INICIE POR FAVOR\r\n"
                              "Luego, CONTINUAR con la TRANSFERENCIA de ESTE INTERNO al finalizar con el ProcesoQN."));
        // The program and its one argument go to the system as they are: no shell reads them, and the
        // proposal program reads "interno|path" whole, blanks of the path included.
        const QString programa = Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"),
                                             QStringLiteral("Quenbrook"), QStringLiteral("ProcesoQN21.exe"));
        escritorio().iniciarPrograma(QDir::toNativeSeparators(programa),
                                     {e.sInternoActual + QLatin1Char('|') + QDir::toNativeSeparators(e.sRutaPropuesta)},
                                     VentanaPrograma::Normal);
    } else {
        avisar(QStringLiteral("No se encuentra el archivo PROPUESTA en el mismo directorio que el XML. Debe existir con "
                              "el nombre:\r\n")
               + QDir::toNativeSeparators(e.sRutaPropuesta));
    }
}

// The import processes of a document, TLR1 vehicle processes included.
void leerImportaciones(ContextoLectura &ctx, DocumentoXml &documento, const QVector<NodoXml> &procesos,
                       ResultadoLectura &resultado)
{
    EstadoVandrel &e = ctx.estado;
    e.bNuevaLectura = true;
    for (qsizetype i = 0; i < procesos.size(); ++i) {
        const NodoXml nodo = procesos.at(i);
        resultado.siguienteRegistro();
        if (esProcesoTLR1(nodo)) {
            ContextoIntake intake = ctx.intake();
            ProcesarprocessVehicleTLR1(intake, nodo);
            resultado.guardado(e.sInternoActual);
            continue;
        }
        const tProcess proceso = ProcesarImportProcessFROMListView(ctx, nodo);
        const bool consumo = cancelaLicencia(nodo);
        liberarTrasUltimo(documento, i, procesos.size());
        if (e.bErrorFatalLectura) {
            resultado.finPrograma = true;
            return;
        }
        if (proceso.vehiclePath != 0) {
            QString tipo;
            bool larga = false;
            const QString referencia = referenciaBrokerVehiculo(proceso, tipo, larga);
            if (larga) {
                const bool icr3 = tipo == QLatin1String("ICR3");
                avisar(QStringLiteral("ERROR: No puede continuar, El número de %1 [%2] tiene más de %3 caracteres. Se cierra")
                           .arg(tipo, referencia, icr3 ? QStringLiteral("10") : QStringLiteral("9")));
                resultado.finPrograma = true;
                return;
            }
            ContextoIntake intake = ctx.intake();
            persistirProcesoVehiculo(intake, proceso, referencia);
            resultado.guardado(e.sInternoActual);
            if (tipo == QLatin1String("ICR3"))
                avisar(QStringLiteral("Operación ICR3: No necesita depurar los artículos ni transferir al Tessora"));
            continue;
        }
        if (proceso.invoices.isEmpty()) {
            // Nothing chosen ("Cancelar"): the process leaves no operation behind.
            avisar(QStringLiteral("No se seleccionó ninguna factura. Se detiene el proceso."));
            continue;
        }
        guardarImportacion(ctx, consumo, proceso);
        resultado.guardado(e.sInternoActual);
    }
}

void leerExportaciones(ContextoLectura &ctx, DocumentoXml &documento, const QVector<NodoXml> &procesos,
                       ResultadoLectura &resultado)
{
    EstadoVandrel &e = ctx.estado;
    e.bNuevaLectura = true;
    for (qsizetype i = 0; i < procesos.size(); ++i) {
        resultado.siguienteRegistro();
        double ajusteFob = 0;
        const tProcess proceso = ProcesarExportProcessFROMListView(ctx, procesos.at(i), ajusteFob);
        liberarTrasUltimo(documento, i, procesos.size());
        if (e.bErrorFatalLectura) {
            resultado.finPrograma = true;
            return;
        }
        if (proceso.invoices.isEmpty()) {
            avisar(QStringLiteral("No se seleccionó ninguna factura. Se detiene el proceso."));
            continue;
        }
        guardarExportacion(ctx, proceso, ajusteFob);
        resultado.guardado(e.sInternoActual);
        lanzarPropuesta(e);
    }
}

} // namespace

tProcess ProcesarImportProcessFROMListView(ContextoLectura &ctx, const NodoXml &nodo)
{
    const int paso = 0;
    return seccionIntake(QStringLiteral("ProcesarImportProcessFROMListView"), paso, [&] {
        tProcess r;
        const NodoXml waybill = elementoRequerido(nodo, QStringLiteral("processWaybill"));
        r.waybillReferenceCode = textoRequerido(waybill, QStringLiteral("waybillReferenceCode"));
        r.waybillBrokerReference = textoRequerido(waybill, QStringLiteral("waybillBrokerReference"));
        const auto vehiculos = nodo.hijos_(QStringLiteral("processVehicle"));
        qsizetype items = 0;
        for (const NodoXml &v : vehiculos)
            items += v.hijos_(QStringLiteral("vehicleItem")).size();
        if (items == 0) {
            r.moneda = textoRequerido(elementoRequerido(nodo, QStringLiteral("processInvoice")), QStringLiteral("invoiceCurrency"));
        } else {
            const NodoXml item = elementoRequerido(vehiculos.first(), QStringLiteral("vehicleItem"));
            r.moneda = textoRequerido(item, QStringLiteral("vehicleItemValueCurrency"));
        }
        if (nodo.hijo(QStringLiteral("processInvoice"))) {
            r.invoices = facturasElegidas(ctx, nodo, nullptr);
            return r;
        }
        // The vehicle path: every vehicle with its items, and the waybill's entities.
        const auto entidades = waybill.hijos_(QStringLiteral("waybillEntity"));
        for (qsizetype i = 0; i < entidades.size(); ++i)
            r.waybillEntities.append(ProcesarRequestEntity(entidades[i], static_cast<qint32>(i), 0, QStringLiteral("0")));
        for (const NodoXml &v : vehiculos)
            r.vehicles.append(ProcesarprocessVehicle(v));
        r.vehiclePath = 1;
        return r;
    });
}

tProcess ProcesarExportProcessFROMListView(ContextoLectura &ctx, const NodoXml &nodo, double &ajusteFob)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("ProcesarExportProcessFROMListView"), paso, [&] {
        tProcess r;
        if (const NodoXml waybill = nodo.hijo(QStringLiteral("processWaybill"))) {
            r.waybillReferenceCode = textoRequerido(waybill, QStringLiteral("waybillReferenceCode"));
            r.waybillBrokerReference = textoRequerido(waybill, QStringLiteral("waybillBrokerReference"));
        } else {
            paso = 2;
            r.waybillReferenceCode = r.waybillBrokerReference =
                textoRequerido(elementoRequerido(nodo, QStringLiteral("processInvoice")), QStringLiteral("invoiceReferenceCode"));
        }
        paso = 3;
        r.moneda = textoRequerido(elementoRequerido(nodo, QStringLiteral("processInvoice")), QStringLiteral("invoiceCurrency"));
        paso = 4;
        ajusteFob = 0;
        r.invoices = facturasElegidas(ctx, nodo, &ajusteFob);
        return r;
    });
}

QString rutaPropuestaExportacion(const QString &rutaDocumento)
{
    const QString separadores = QStringLiteral("\\/");
    qsizetype corte = -1;
    for (QChar c : separadores)
        corte = std::max(corte, rutaDocumento.lastIndexOf(c));
    const QString carpeta = rutaDocumento.left(corte + 1);
    QString nombre = rutaDocumento.mid(corte + 1).toUpper();
    while (nombre.contains(QLatin1String(".PROC")))
        nombre.remove(QLatin1String(".PROC"));
    const QString prefijo = QStringLiteral("AR_ES_V2B_QBK_");
    const qsizetype en = nombre.indexOf(prefijo);
    QString p = nombre.mid(en < 0 ? 13 : en + prefijo.size());
    const qsizetype ultimo = p.lastIndexOf(QLatin1Char('_'));
    if (ultimo < 0)
        throw ErrorSistema(kArgumentoInvalidoLector, QStringLiteral("Invalid procedure call or argument"));
    return carpeta + p.left(ultimo);
}

void LeerArchivoXML(ContextoLectura &ctx, const QString &ruta, const QString & /*rutaICR3: not read*/,
                    ResultadoLectura &resultado)
{
    EstadoVandrel &e = ctx.estado;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    // Whatever the reading ends in, the memory of the document and its records goes back.
    struct DevolverMemoria
    {
        ~DevolverMemoria() { devolverMemoriaLibre(); }
    } devolver;
    // The operator sees the reading start at once; the line goes when the document is read (or
    // refused), before anything of it is stored.
    std::optional<DocumentoXml> cargado;
    {
        QStringList &lineas = ctx.lista.lineas();
        lineas.append(QStringLiteral("Leyendo el archivo %1").arg(QDir::toNativeSeparators(ruta)));
        ctx.lista.refrescar();
        const qsizetype linea = lineas.size() - 1;
        struct QuitarLinea
        {
            QStringList &lineas;
            qsizetype linea;
            ~QuitarLinea()
            {
                if (linea < lineas.size())
                    lineas.removeAt(linea);
            }
        } quitar{lineas, linea};
        // A refused document is the operator's to hear about: the loader's error goes to the run.
        cargado = cargarRepintando(ruta);
    }
    if (!cargado)
        return;
    DocumentoXml &documento = *cargado;
    const NodoXml raiz = documento.documento().buscar(QStringLiteral("Vandrel2Broker"));
    const QVector<NodoXml> primeros = raiz.hijos();
    if (!raiz || primeros.isEmpty() || !primeros.front().esElemento())
        return;
    const QString tipo = primeros.front().nombreLocal().toUpper();
    const QVector<NodoXml> hijos = registros(raiz);
    resultado.registros = hijos.size();

    int paso = 0;
    seccionLectorDocumento(QStringLiteral("LeerArchivoXML"), paso, [&] {
        if (tipo == QLatin1String("IMPORTLICENSEREQUEST")) {
            paso = 20;
            e.bNuevaLectura = true;
            ContextoIntake intake = ctx.intake();
            for (qsizetype i = 0; i < hijos.size(); ++i) {
                resultado.siguienteRegistro();
                const tImportLicenseRequest solicitud = ProcesarImportLicenseRequestFROMListView(hijos.at(i));
                liberarTrasUltimo(documento, i, hijos.size());
                persistirLicenseRequest(intake, solicitud, QStringLiteral("D"));
                resultado.guardado(e.sInternoActual);
            }
        } else if (tipo == QLatin1String("IMPORTPROCESS")) {
            paso = 30;
            leerImportaciones(ctx, documento, hijos, resultado);
        } else if (tipo == QLatin1String("EXPORTPROCESS")) {
            paso = 40;
            leerExportaciones(ctx, documento, hijos, resultado);
        } else {
            avisar(QStringLiteral("Tipo de archivo xml desconocido, Tag:") + tipo, Icono::Critico, QStringLiteral(" "));
            return;
        }
        if (!resultado.finPrograma)
            e.sUltimoArchivoXML = ruta;
    });
}
