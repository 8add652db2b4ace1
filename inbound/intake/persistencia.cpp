/*
 * Stores a read inbound document as one operation: its INTN row, articles, discharges, entities
 * and invoice list. What the operator must answer is asked first: the name is chosen and the
 * article statements are built once just for their relation questions. Then a transaction opens,
 * the INTN row goes in, the details follow under the name kept in sInternoActual, and the closing
 * message is shown after the commit. persistirProceso and persistirLicenseRequest take that whole
 * path, while persistirImportacion adds details to an operation whose name is already in
 * sInternoActual.
 */
#include "persistencia.h"
#include "seccion.h"

#include "archivo_descargas.h"
#include "nombre_interno.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/marcas_interno.h"
#include "inbound/core/utilidades.h"

#include <QDate>

#include <algorithm>
#include <optional>

namespace {


// The statement arrives already built, so the queries a builder runs on this same connection are
// over before setSql replaces the connection's current statement. The row count is dropped: an
// UPDATE that matches no row is not an error here.
void ejecutarPersistencia(Conexion &cn, const Sentencia &s)
{
    cn.setSql(s);
    cn.ejecutar();
}

// Articles holding A, A and B give two entries, and an operation without articles gives an empty
// list. SELECT DISTINCT keeps NULL as a value of its own, so a list of one does not prove that
// there is a usable text in it: callers test that separately. Without `ordenados` the order is
// whatever the database returns.
QStringList valoresDistintos(Conexion &cn, const QString &columna, const QString &interno, bool ordenados = false)
{
    // The column names come from this file only; the operation is bound.
    cn.setSql(QStringLiteral("SELECT DISTINCT %1 FROM ART WHERE INTNRO = ?%2")
                  .arg(columna, ordenados ? QStringLiteral(" ORDER BY ") + columna : QString()),
              {interno});
    Recordset rs;
    QStringList r;
    if (cn.crearrs(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r.append(Formato::texto(rs.campo(0)));
    return r;
}

// Only builds the text. Nothing is raised, so the rows already written stay and the transaction
// can still be committed; the operator learns of the problem from the closing message.
QString errorDI(const QString &texto, const QString &interno)
{
    return texto + QStringLiteral("\r\nSe generó CON ERROR [informar] el interno: ") + interno;
}

// The checks of a DI document: the operation's broker reference from its articles' declaration or
// from the licence it cancels. Gives the message that ends the storing.
QString comprobacionesDI(EstadoVandrel &e)
{
    Conexion &cn = e.internos();
    const QString &interno = e.sInternoActual;
    const QString cierre = QStringLiteral("Se generó el interno: ") + interno;

    // Counted over the stored articles, so they must have been inserted before. Two articles with
    // different declaration numbers give a size of 2 and end the checks; no articles give 0 and
    // fall through to the reference already stored in INTN.
    const QStringList declaraciones = valoresDistintos(cn, QStringLiteral("invoiceItemAdmDeclNumber"), interno);
    if (declaraciones.size() > 1)
        return errorDI(QStringLiteral("Error: se encontraron %1 registros invoiceItemAdmDeclNumber. No puede haber más "
                                      "de 1 por archivo DI.")
                           .arg(declaraciones.size()),
                       interno);
    // For a declaration number containing "IDA4" the articles' process reference becomes the
    // broker reference. It must be one single value and not empty, so a blank one does not
    // overwrite what the INTN row was inserted with.
    if (declaraciones.size() == 1 && declaraciones.first().contains(QLatin1String("IDA4"))) {
        const QStringList procesos = valoresDistintos(cn, QStringLiteral("invoiceItemAdmProcessRefCode"), interno);
        if (procesos.size() > 1)
            return errorDI(QStringLiteral("Error: se encontraron %1 registros invoiceItemAdmProcessRefCode. No puede "
                                          "haber más de 1 por archivo DI.")
                               .arg(procesos.size()),
                           interno);
        if (procesos.size() == 1 && !procesos.first().isEmpty())
            ejecutarPersistencia(cn, Sentencia(QStringLiteral("UPDATE INTN SET BrokerReferenceCode = ? WHERE INTNRO = ?"),
                                   {procesos.first(), interno}));
    }

    // Read back from the row because it may come from the insert or from the UPDATE just above. A
    // reference found here ends the checks, so the cancelled licence is looked up only for an
    // operation that still has none.
    cn.setSql(QStringLiteral("SELECT BrokerReferenceCode FROM INTN WHERE INTNRO = ?"), {interno});
    Recordset rs;
    const QString broker = cn.crearrs(rs) ? Formato::texto(rs.campo(0)) : QString();
    if (!broker.isEmpty())
        return cierre;

    const QStringList cancela = valoresDistintos(cn, QStringLiteral("DECLARACION_CANCELA"), interno);
    if (cancela.size() > 1)
        return errorDI(QStringLiteral("Error: se debe devolver 1 sólo registro (Se está cancelando más de 1 DJAI por "
                                      "archivo DI)"),
                       interno);
    // More than one value has already returned, so this is the case of zero: the operation has no
    // articles.
    if (cancela.size() != 1)
        return cierre;
    cn.setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE INTNRO = ?"), {interno});
    const QString waybill = cn.crearrs(rs) ? Formato::texto(rs.campo(0)) : QString();
    // The articles share one DECLARACION_CANCELA at this point, so the first row serves for all of
    // them. It may still be empty, which means that nothing is cancelled.
    cn.setSql(QStringLiteral("SELECT DECLARACION_CANCELA FROM ART WHERE INTNRO = ?"), {interno});
    const QString djai = cn.crearrs(rs) ? Formato::texto(rs.campo(0)) : QString();
    // The cancelled licence was itself read as an operation: its waybill reference becomes the DI's
    // broker reference.
    cn.setSql(QStringLiteral("SELECT IDENTIFICADOR_PROPIO FROM %1 WHERE DESPACHO = ?")
                  .arg(cn.tablaDeOtraBase(QStringLiteral("HISTORIAL"), QStringLiteral("CARATULA_CARATULA"))),
              {djai});
    if (cn.crearrs(rs)) {
        // The history row gives the name under which the cancelled licence was stored in INTN. If
        // it gives OP1, and OP1 has the waybill reference W1, this operation's broker reference
        // becomes W1.
        ejecutarPersistencia(cn, Sentencia(QStringLiteral("UPDATE INTN SET BrokerReferenceCode = (SELECT I2.WaybillReferenceCode "
                                              "FROM INTN I2 WHERE I2.INTNRO = ?) WHERE INTNRO = ? AND "
                                              "WaybillReferenceCode = ?"),
                               {Formato::texto(rs.campo(0)), interno, waybill}));
        return cierre;
    }
    // Reached when the history holds no such licence. An empty licence number is no error and
    // closes normally; a real one is reported, because the broker reference could not be obtained.
    if (!djai.isEmpty())
        return errorDI(QStringLiteral("Error: Por favor verifique que se encuentre la DJAI [%1] en la base de datos de "
                                      "Historial\r\nDeberá volver a procesar este archivo nuevamente ya que falta el "
                                      "WaybillReferenceCode de la DJAI")
                           .arg(djai),
                       interno);
    return cierre;
}

void avisarPersistencia(const QString &mensaje)
{
    ui().mensaje(mensaje, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

} // namespace

// Writes the details under sInternoActual, which the caller must have set, and returns the closing
// message instead of showing it, so that the caller can commit before the operator is made to
// answer a dialog.
QString escribirImportacion(ContextoIntake &ctx, const tProcess &proceso)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    // Moved forward as the work advances, so that an error's source names the step it came from. A
    // new step needs its own assignment before its first call.
    int paso = 1;
    return seccionIntake(QStringLiteral("persistirImportacion"), paso, [&]() -> QString {
        if (proceso.invoices.isEmpty())
            return QStringLiteral("No se seleccionó ninguna factura. Se detiene el proceso.");
        // The additional discharge files come first: the composition rows of the items are numbered
        // after them, and each file's lines after the previous file's. A file lists the operation's
        // discharge lines: when several invoices name the same file (the file opened, whatever name
        // they give it) its lines are stored once, or the declaration would discharge their
        // quantities twice, and they carry the number of the last invoice that names it, as each
        // invoice's file rewrites the operation's lines with its own number. Different files add up.
        paso = 2;
        // Holds pointers into proceso.invoices, which stays unchanged meanwhile. With invoices 1,
        // 2 and 3 naming files A, B and A, it ends as [3, 2]: invoice 3 takes the place of invoice
        // 1, so A's lines are still written before B's.
        QVector<const tProcessInvoice *> porArchivo;
        for (const tProcessInvoice &f : proceso.invoices) {
            if (f.descargasAdicionales.isEmpty())
                continue;
            const auto mismo = std::find_if(porArchivo.begin(), porArchivo.end(), [&](const tProcessInvoice *anterior) {
                // An empty path identifies no file, so two invoices without one are not taken as
                // sharing it and both keep their lines.
                return !f.rutaArchivoDescargas.isEmpty() && anterior->rutaArchivoDescargas == f.rutaArchivoDescargas;
            });
            if (mismo != porArchivo.end())
                *mismo = &f;
            else
                porArchivo.append(&f);
        }
        for (const tProcessInvoice *f : porArchivo)
            GrabarDescargasAdicionales(e, *f);
        for (const tProcessInvoice &f : proceso.invoices) {
            // An invoice without items is read as an empty record: it carries no type, freight,
            // article or entity, and leaves the operation as the invoices before it set it.
            if (f.invoiceItems.isEmpty())
                continue;
            paso = 3;
            if (f.distributionChannel == QLatin1String("38"))
                GrabarFlagInterno(e, e.sInternoActual, QStringLiteral("InvoiceDistributionChannel"), QStringLiteral("38"));
            paso = 4;
            // INTN has one row for the operation, so each invoice with items overwrites the type
            // left by the one before and the last one stands. The value is bound; replacing the
            // quote only changes the stored text, A'B becoming A B.
            ejecutarPersistencia(cn, Sentencia(QStringLiteral("UPDATE INTN SET processInvoice_invoiceType = ? WHERE INTNRO = ?"),
                                   {QString(f.invoiceType).replace(QLatin1Char('\''), QLatin1Char(' ')), e.sInternoActual}));
            ejecutarPersistencia(cn, Sentencia(QStringLiteral("UPDATE INTN SET processInvoice_invoiceExportType = ? WHERE INTNRO = ?"),
                                   {QString(f.invoiceExportType).replace(QLatin1Char('\''), QLatin1Char(' ')),
                                    e.sInternoActual}));
            // A zero leaves the freight set by an earlier invoice: 120 followed by 0 stays 120. A
            // later nonzero value replaces it and is not added: 120 followed by 80 gives 80.
            if (f.valorFleteInternacional != 0)
                ejecutarPersistencia(cn, Sentencia(QStringLiteral("UPDATE INTN SET INTVFL = ? WHERE INTNRO = ?"),
                                       {f.valorFleteInternacional, e.sInternoActual}));
            for (qsizetype p = 0; p < f.invoiceItems.size(); ++p) {
                const tInvoiceItem &item = f.invoiceItems[p];
                paso = 5;
                lineaDeItem(ctx.lista, static_cast<qint32>(p + 1), f.invoiceNumber);
                ctx.lista.refrescar();
                // "ZPAG" is the payment adjustment, no article: it has discharge and entity rows only.
                if (item.invoiceItemDescription != QLatin1String("ZPAG")) {
                    paso = 6;
                    ejecutarPersistencia(cn, getSQLfromInvoicesItems(ctx, f.invoiceNumber, f.invoiceReferenceCode,
                                                         f.invoiceIncoterms, f.invoiceCurrency, f.paisProcedencia, item));
                    paso = 7;
                    GrabarCertificadoOrigen(e, f.invoiceNumber, item);
                }
                paso = 8;
                // Called for its effect: unlike the other builders used here, nothing it returns
                // is passed on to be executed.
                getSQLfromDescargas(ctx, f.invoiceNumber, item);
                paso = 9;
                for (const tEntity &ent : item.itemEntities)
                    ejecutarPersistencia(cn, getSQLfromRequestEntity(e, ent));
            }
            paso = 10;
            for (const tEntity &ent : f.invoiceEntities)
                ejecutarPersistencia(cn, getSQLfromRequestEntity(e, ent));
        }
        paso = 11;
        // Taken from the stored articles and not from the document's invoices, so it must follow
        // the article loop. Repeated numbers give one row, and an invoice that left no article
        // adds none. Articles with B, A and B give A the order 1 and B the order 2.
        const QStringList facturas = valoresDistintos(cn, QStringLiteral("ARTFAC"), e.sInternoActual, true);
        for (qsizetype i = 0; i < facturas.size(); ++i)
            ejecutarPersistencia(cn, Sentencia(QStringLiteral("INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES (?, ?, ?)"),
                                   {e.sInternoActual, static_cast<qint32>(i + 1), facturas[i]}));
        paso = 12;
        // Last of all, since the checks read the articles and the INTN row written above, inside
        // the same transaction.
        if (e.iUsarLecturaBrokerDeDI == 0)
            return comprobacionesDI(e);
        return QStringLiteral("Se generó el interno: ") + e.sInternoActual;
    });
}

// A rehearsal: the article statements are built and thrown away, so that their questions come up
// before a transaction is open. In persistirProceso it runs before sInternoActual receives the new
// name, so these statements must not be kept and executed later.
void preguntarRelacionesImportacion(ContextoIntake &ctx, const tProcess &proceso)
{
    PreguntasAntesDelRegistro antes(ctx);
    // The articles as escribirImportacion builds them, in its section and at its step.
    const int paso = 6;
    seccionIntake(QStringLiteral("persistirImportacion"), paso, [&] {
        // These loops and arguments must match those of escribirImportacion; an article built
        // there but not here would have its questions left for the time of writing. Invoices
        // without items need no test, as the inner loop does not run for them.
        for (const tProcessInvoice &f : proceso.invoices)
            for (qsizetype p = 0; p < f.invoiceItems.size(); ++p) {
                const tInvoiceItem &item = f.invoiceItems[p];
                lineaDeItem(ctx.lista, static_cast<qint32>(p + 1), f.invoiceNumber);
                if (item.invoiceItemDescription != QLatin1String("ZPAG"))
                    getSQLfromInvoicesItems(ctx, f.invoiceNumber, f.invoiceReferenceCode, f.invoiceIncoterms,
                                            f.invoiceCurrency, f.paisProcedencia, item);
            }
    });
    // Reached only when the whole pass succeeded; an error leaves the function without it.
    antes.terminar();
}

namespace {

// The name an import process's operation is proposed under: the waybill's reference for a vehicle or
// an invoice-path import, the broker's otherwise. A process without it ends the program.
QString internoPropuesto(const QString &referenciaBroker, const QString &referenciaWaybill, const QString &tipo)
{
    // Type "IP" with broker reference B1 and waybill reference W1 proposes W1; type "D" proposes
    // B1. There is no falling back to the other reference when the chosen one is empty.
    const bool porWaybill = tipo == QLatin1String("TL") || tipo == QLatin1String("IP");
    const QString propuesto = porWaybill ? referenciaWaybill : referenciaBroker;
    if (propuesto.isEmpty()) {
        avisarPersistencia(QStringLiteral("No se encontró información en el TAG %1. El proceso se cerrará.")
                               .arg(porWaybill ? QStringLiteral("waybillReferenceCode") : QStringLiteral("waybillBrokerReference")));
        escritorio().terminarPrograma(0);
        // Keeps the caller from going on with an empty name should control come back from
        // terminarPrograma.
        throw ErrorSistema(kErrorRegistroAbandonado, QStringLiteral("Proceso sin referencia"));
    }
    return propuesto;
}

} // namespace

// The returned object must outlive the call to getSQLfromImportProcess, because its destructor
// forgets the decision. Both derive the proposal through internoPropuesto: GETInternoTessora
// compares the two texts, and a different one would make it ask again inside the transaction. The
// section name is that of the later builder, so an error reads the same from either place.
std::unique_ptr<InternoElegido> elegirInternoImportProcess(EstadoVandrel &estado, const QString &referenciaBroker,
                                                           const QString &referenciaWaybill, const QString &tipo)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromImportProcess"), paso, [&] {
        return std::make_unique<InternoElegido>(estado, internoPropuesto(referenciaBroker, referenciaWaybill, tipo));
    });
}

// The proposal must be the same text that getSQLfromLicenseRequest passes, or the decision
// remembered here is not used.
std::unique_ptr<InternoElegido> elegirInternoLicenseRequest(EstadoVandrel &estado, const tImportLicenseRequest &solicitud)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromLicenseRequest"), paso,
                         [&] { return std::make_unique<InternoElegido>(estado, solicitud.requestReference); });
}

// More than a builder: it sets sInternoActual and, when the operator chose to replace an
// operation, deletes the old one. It therefore belongs inside the transaction, once per record,
// before any detail is written; a second call would find the remembered decision already used up.
Sentencia getSQLfromImportProcess(EstadoVandrel &estado, const QString &referenciaBroker,
                                  const QString &referenciaWaybill, const QString &tipo, const QString &moneda)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromImportProcess"), paso, [&] {
        estado.sInternoActual = GETInternoTessora(estado, internoPropuesto(referenciaBroker, referenciaWaybill, tipo));
        return Sentencia(QStringLiteral("INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, "
                                        "INTPROCESADO, INTALTA, INTTYPE, INTMFB) VALUES (?, ?, ?, 'N', ?, ?, ?)"),
                         {estado.sInternoActual, referenciaBroker, referenciaWaybill, QDate::currentDate(), tipo, moneda});
    });
}

// Like getSQLfromImportProcess, it sets sInternoActual and may delete the replaced operation. The
// reference goes unchanged into both reference columns even when the name is numbered: REF stored
// as REF@01 keeps REF in both.
Sentencia getSQLfromLicenseRequest(EstadoVandrel &estado, const tImportLicenseRequest &s, const QString &tipo)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromLicenseRequest"), paso, [&] {
        estado.sInternoActual = GETInternoTessora(estado, s.requestReference);
        // Rounds to two decimals by way of the formatted text: 10.126 becomes "10.13" and is read
        // back as 10.13.
        auto importe = [](double v) { return Formato::leerNumero(Formato::numero(v, QStringLiteral("0.00"))); };
        return Sentencia(QStringLiteral("INSERT INTO INTN (INTNRO, INTTYPE, BrokerReferenceCode, WaybillReferenceCode, "
                                        "INTPROCESADO, INTALTA, INTMFB, INTVFB, INTMFL, INTVFL, INTMSG, INTVSG) "
                                        "VALUES (?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?)"),
                         {estado.sInternoActual, tipo, s.requestReference, s.requestReference, QDate::currentDate(),
                          s.requestCurrency, importe(s.requestTotalPrice), s.requestFreightCurrency,
                          importe(s.requestFreightValue), s.requestInsuranceCurrency, importe(s.requestInsuranceValue)});
    });
}

void persistirImportacion(ContextoIntake &ctx, const tProcess &proceso, const QString & /*tipo: stored alike*/)
{
    Conexion &cn = ctx.estado.internos();
    preguntarRelacionesImportacion(ctx, proceso);
    std::optional<Transaccion> propia;
    // With a transaction already open the details join it, and committing or undoing them is left
    // to the caller. Otherwise the one opened here is committed only after all the writing has
    // succeeded.
    if (!cn.enTransaccion())
        propia.emplace(cn);
    const QString mensaje = escribirImportacion(ctx, proceso);
    if (propia)
        propia->commit();
    avisarPersistencia(mensaje);
}

void persistirProceso(ContextoIntake &ctx, const tProcess &proceso, const QString &tipo, const QString &moneda)
{
    Conexion &cn = ctx.estado.internos();
    QString mensaje;
    {
        // Not read again, but it must live until the name is taken below: it holds the operator's
        // decision for getSQLfromImportProcess.
        const auto interno = elegirInternoImportProcess(ctx.estado, proceso.waybillBrokerReference, proceso.waybillReferenceCode, tipo);
        preguntarRelacionesImportacion(ctx, proceso);
        Transaccion t(cn);
        // The operation's row goes first: this call sets the name the details are stored under,
        // and escribirImportacion updates that row.
        ejecutarPersistencia(cn, getSQLfromImportProcess(ctx.estado, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                             tipo, moneda));
        mensaje = escribirImportacion(ctx, proceso);
        // Before the commit, so that an error raised here leaves the operation uncommitted.
        ctx.sellarInterno(ctx.estado.sInternoActual);
        t.commit();
    }
    // Outside the block, hence only after a successful commit and with the transaction and the
    // name decision already released.
    ctx.registroGuardado();
    avisarPersistencia(mensaje);
}

void persistirLicenseRequest(ContextoIntake &ctx, const tImportLicenseRequest &s, const QString &tipo)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    int paso = 1;
    seccionIntake(QStringLiteral("persistirLicenseRequest"), paso, [&] {
        const auto interno = elegirInternoLicenseRequest(e, s);
        {
            // The order items' articles as they are built below, for their relation questions.
            PreguntasAntesDelRegistro antes(ctx);
            // The rehearsal reports errors under the step of the real article loop, then returns
            // to 1 for the insertion of the operation's row.
            paso = 2;
            for (const tLicenseOrderItem &pedido : s.orderItems)
                getSQLfromLicenseInvoicesItems(ctx, s, s.requestCurrency, s.requestCountryOfBuying, pedido);
            antes.terminar();
            paso = 1;
        }
        Transaccion t(cn);
        // Sets sInternoActual before the loop, whose articles, flex fields and entities are built
        // for that operation.
        ejecutarPersistencia(cn, getSQLfromLicenseRequest(e, s, tipo));
        paso = 2;
        for (const tLicenseOrderItem &pedido : s.orderItems) {
            ejecutarPersistencia(cn, getSQLfromLicenseInvoicesItems(ctx, s, s.requestCurrency, s.requestCountryOfBuying, pedido));
            for (const tFlexField &f : pedido.orderItemFlexFields)
                ejecutarPersistencia(cn, getSQLfromOrderItemFlexField(e, f, pedido));
        }
        paso = 3;
        for (const tEntity &ent : s.requestEntities)
            ejecutarPersistencia(cn, getSQLfromRequestEntity(e, ent));
        ctx.sellarInterno(e.sInternoActual);
        t.commit();
    });
    ctx.registroGuardado();
    avisarPersistencia(QStringLiteral("Se generó el interno: ") + e.sInternoActual);
}
