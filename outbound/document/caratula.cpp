/*
 * Builds the header part of the outbound document from the current declaration's row, its article
 * totals and the settings. GetCaratulaInfo drives the work: it resolves currencies and references,
 * stops if the operation is incomplete, and writes elements in a fixed order with the profile's
 * fragments in between. It also fills its reference parameters and the shared state in mod().
 * Problems surface in two ways: helpers that show their own message set bHayErrores and must be
 * checked after the call, while conversion and database errors are rethrown with the step where
 * they happened.
 */
#include "caratula.h"

#include "documento_despacho.h"
#include "entidades.h"
#include "escritor_xml.h"
#include "obligaciones_caratula.h"
#include "outbound/core/puntos_perfil.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Amounts go through EsNumero and leave with two decimals, so 1234.5 is written with the decimals
// "50".
QString importe(const QVariant &v)
{
    return Formato::numero(EsNumero(v), QStringLiteral("0.00"));
}

QString texto(const Recordset &rs, const char *campo)
{
    return EsNulo(rs.campo(QString::fromLatin1(campo)));
}

// A date of the declaration database or typed by the operator; a text that is no date stops the
// header as the conversion error it is.
QDateTime leerFecha(const QString &valor)
{
    bool ok = false;
    const QDateTime f = Formato::leerFecha(valor, &ok);
    if (!ok)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return f;
}

void evento(EscritorXml &x, const QString &tipo, const QString &fecha)
{
    x.abrir(QStringLiteral("declarationEvent"));
    x.elemento(QStringLiteral("eventType"), tipo);
    x.elemento(QStringLiteral("eventDateTime"), fecha);
    x.cerrar(QStringLiteral("declarationEvent"));
}

// The currency is written as given; callers pass codes already translated by EquivalenciaMonedas.
void gasto(EscritorXml &x, const QString &tipo, const QString &valor, const QString &moneda)
{
    x.abrir(QStringLiteral("declarationExpense"));
    x.elemento(QStringLiteral("expenseType"), tipo);
    x.elemento(QStringLiteral("expenseValue"), valor);
    x.elemento(QStringLiteral("expenseCurrency"), moneda);
    x.cerrar(QStringLiteral("declarationExpense"));
}

// The header stops on a condition the operator must fix: its message, and no document.
QString detener(const QString &mensaje)
{
    ui().mensaje(mensaje, Icono::Critico, Botones::Aceptar, tituloPrograma());
    // The flag matters as much as the empty text: GetCaratulaInfo also returns empty when the
    // declaration has no header row, and in that case sets no flag.
    mod().bHayErrores = true;
    return {};
}

QString mensajeIDA4()
{
    return QStringLiteral("Los datos de la IDA4 (") + GetDataFromDB(QStringLiteral("IDA4fromIG06")) +
           QStringLiteral(") no se ha encontrado en la base de datos.") + kCrLf + kCrLf +
           QStringLiteral("Si esta se ha oficializado en otra sucursal, asegurese de que dispone ") + kCrLf +
           QStringLiteral("los archivos RET del mismo y copielos en la carpeta de retornos RQ,") + kCrLf + kCrLf +
           QStringLiteral("Otra opcion es generar los archivos RET por medio del menu Consultas -> Operaciones "
                          "oficializadas") +
           kCrLf +
           QStringLiteral("del SIM, posteriormente reintente generar el retorno de la IG06 transcurrido al menos 10 "
                          "minutos.") +
           kCrLf + QStringLiteral("Si la situacion persiste, contactese con Corvane.");
}

QString mensajeSinArticulos()
{
    return QStringLiteral("No se han encontrado articulos para procesar en el TESSORA o en el archivo DI.") + kCrLf +
           QStringLiteral("Asegurese de que el interno exista en el TESSORA o se haya leido el archivo DI en el "
                          "ProcesoVandrel") +
           QStringLiteral("Se cancelara la generacion del archivo.");
}

// Used both as the SELECT list and as the GROUP BY list, so it can hold neither aliases nor
// aggregates. The operation's identifier has no name after the function call and is read by
// position 6, counting from 0; add new columns after it.
const char *const kColumnasCaratula =
    "DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, CONDICION_VENTA, DESPACHO, DESTINACION, "
    "dbo.removerguionbajo(IDENTIFICADOR_PROPIO), MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, BASE_IMPONIBLE, COD_ADUANA, "
    "COTIZACION_PAGOS, PESO_BRUTO_BULTOS, FECHA_OFICIALIZACION, FECHA_VTO_EMBARQUE, MEDIO_TRANSPORTE, PAIS_DESTINO";

} // namespace

QString MensajeSubitemsIncompletos(const QString &interno)
{
    return QStringLiteral("Se ha encontrado un error en el cruce de datos.") + kCrLf +
           QStringLiteral("Verifique que el interno ") + interno + QStringLiteral(" este completo: ") + kCrLf +
           QStringLiteral("generado el armado de items y el archivo de Transferencia al Maria.") + kCrLf +
           QStringLiteral("Posteriormente reintente la generacion del xml");
}

QString FechaEvento(const QDateTime &momento)
{
    // The configured time replaces the real one and is appended as typed: with "12:00:00", an
    // event at 09:30:15 is written at 12:00:00 of the same day.
    const QString &hora = mod().ConfiguracionB2V.sCFG_PredeterminarHora;
    if (hora.isEmpty())
        return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return momento.toString(QStringLiteral("yyyy-MM-ddT")) + hora;
}

// Returns the header as an XML fragment. The reference parameters are filled along the way, so
// after an early stop they may hold values although the returned text is empty.
QString GetCaratulaInfo(const PerfilCliente &perfil, QString &sMonedaFOB, QString &sMonedaFlete, QString &sMonedaSeguro, QString &sCondicionVenta,
                        QString &sBrokerRC, QString &sProcessRC)
{
    EstadoB2V &m = mod();
    const TipoConfiguracionB2V &cfg = m.ConfiguracionB2V;
    const QString &despacho = m.sDespachoActual;
    const bool rq = cfg.sCFG_ClienteRef == QLatin1String("RQ");
    // This flag comes from the operation letter, where "R" counts as export too. The tests on
    // sTipoOperacion below read another field, and the two are not interchangeable.
    const bool exportacion = m.sLetraOperacion == QLatin1String("E") || m.sLetraOperacion == QLatin1String("R");
    // Step number for the error raised at the end; the steps go in tens.
    int linea = 10;
    try {
        EstadoPrincipal(QStringLiteral("Procesando Operacion ") + despacho + QStringLiteral(" [Caratula]"));
        Conexion &cn = requerido(m.cnHISTORIAL, QStringLiteral("cnHISTORIAL"));

        linea = 20;
        cn.setSql(QStringLiteral("SELECT SUM(CAST(ajuste_a_incluir AS FLOAT)) AS AAI, "
                                 "SUM(CAST(ajuste_a_deducir AS FLOAT)) AS AAD "
                                 "FROM items_articulos WHERE idn_despacho = ?"),
                  {despacho});
        Recordset rsAjustes;
        double ajusteIncluir = 0;
        double ajusteDeducir = 0;
        // A SUM without GROUP BY returns a row even for a declaration without articles, with NULL
        // in both totals, so having a row does not mean having amounts.
        if (cn.crearrs(rsAjustes)) {
            ajusteIncluir = EsNumero(rsAjustes.campo(QStringLiteral("AAI")));
            ajusteDeducir = EsNumero(rsAjustes.campo(QStringLiteral("AAD")));
        }

        linea = 30;
        const QString columnas = QString::fromLatin1(kColumnasCaratula);
        // Grouping by all the columns merges identical header rows, which would otherwise write
        // the header twice. COALESCE keeps one missing amount from voiding the total: 1000 FOB,
        // NULL insurance and 50 freight give 1050, not NULL.
        cn.setSql(QStringLiteral("SELECT %1, COALESCE(MONTO_FOB, 0) + COALESCE(MONTO_SEGURO, 0) + COALESCE(MONTO_FLETE, 0) "
                                 "AS MONTO_CIF FROM CARATULA_CARATULA WHERE DESPACHO = ? GROUP BY %1")
                      .arg(columnas),
                  {despacho});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};

        EscritorXml x;
        for (; !rs.Eof(); rs.MoveNext()) {
            linea = 40;
            double tipoCambio = 0;
            // The rate itself is not used here, so one variable serves the three calls. They are
            // still needed for more than the code, since each may record the declaration's rate
            // for its currency.
            sMonedaFOB = EquivalenciaMonedas(texto(rs, "DIVISA_FOB"), tipoCambio);
            sMonedaFlete = EquivalenciaMonedas(texto(rs, "DIVISA_FLETE"), tipoCambio);
            sMonedaSeguro = EquivalenciaMonedas(texto(rs, "DIVISA_SEGURO"), tipoCambio);
            sCondicionVenta = texto(rs, "CONDICION_VENTA");
            QString interno;
            // The search starts at the second character, so a declaration number that begins with
            // "IG06" does not count; upper and lower case are treated alike.
            if (rq && despacho.indexOf(QLatin1String("IG06"), 1, Qt::CaseInsensitive) > 0) {
                if (!ExisteIDA4deIG06(despacho))
                    return detener(mensajeIDA4());
                // For these declarations the operation comes from the related IDA4, not from the
                // header row, and its underscores become slashes: "12_34" is used as "12/34".
                interno = GetDataFromDB(QStringLiteral("ProcessRC_IDA4")).replace(QLatin1Char('_'), QLatin1Char('/'));
            } else {
                interno = EsNulo(rs.campo(6));
            }

            linea = 50;
            // A true answer stops the document. The check runs before this row's first element is
            // written.
            if (ValidarSubitemsCompletos(interno))
                return detener(MensajeSubitemsIncompletos(interno));

            linea = 60;
            const QDateTime oficializacion = leerFecha(texto(rs, "FECHA_OFICIALIZACION"));
            // Keeps the real time of day. It serves declarationDate and the profile's status date,
            // while the event further down goes through FechaEvento and may carry the configured
            // hour.
            const QString oficializacionCompleta = oficializacion.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            x.elemento(QStringLiteral("declarationNumber"), texto(rs, "DESPACHO"));
            if ((cfg.sCFG_ClienteRef == QLatin1String("LXP") || rq) && m.sTipoOperacion == QLatin1String("E"))
                x.elemento(QStringLiteral("declarationDate"), oficializacionCompleta);
            // Left in the shared state as well as written.
            m.sDestinacion = texto(rs, "DESTINACION");
            x.elemento(QStringLiteral("declarationType"), m.sDestinacion);
            QString aduana = texto(rs, "COD_ADUANA");
            // RQ with type "E" gets the bare customs code. The rest get the house's text
            // translated by the "ADUANA" relation, or that text itself when no relation matches,
            // which is why the found flag is not consulted.
            if (!(rq && m.sTipoOperacion == QLatin1String("E"))) {
                bool encontrado = false;
                aduana = GetVariosRelacion(QStringLiteral("ADUANA"), GetAduanaDescripcion(aduana), encontrado, false);
            }
            x.elemento(QStringLiteral("declarationCustomsHouse"), aduana);

            linea = 70;
            sBrokerRC = ObtenerBrokerReferenceCode(interno);
            // The lookup reports failure through the shared flag, so it is tested before its
            // result is used. Returning here drops the elements written so far.
            if (m.bHayErrores)
                return {};
            sProcessRC = ObtenerProcessReferenceCode(GetDataFromDB(QStringLiteral("ProcessRC")));
            if (m.bHayErrores)
                return {};
            // Separators are unified before the cut, so "A12#3" becomes "A12_3" and then "A12".
            // With Chk_OLDFILES set the full "A12_3" is kept.
            sProcessRC.replace(QLatin1Char('#'), QLatin1Char('_'));
            if (!m.Chk_OLDFILES && sProcessRC.contains(QLatin1Char('_')))
                sProcessRC = sProcessRC.left(sProcessRC.indexOf(QLatin1Char('_')));
            // Just the written copy loses its "#"; sBrokerRC keeps it for the article count, the
            // entity fragment and the caller.
            const QString brokerEscrito = QString(sBrokerRC).replace(QLatin1Char('#'), QLatin1Char('_'));
            // Some platforms read the two references the other way round.
            const bool cruzar = cfg.bCFG_FixProcessReferenceCode;
            x.elemento(QStringLiteral("declarationProcessReferenceCode"), cruzar ? brokerEscrito : sProcessRC);

            linea = 80;
            // Needs both references settled, with the process one already shortened. The count
            // stays in the shared state, and zero ends the document here.
            m.lArticulosIndicados = ContarArticulosAProcesar(sBrokerRC, sProcessRC);
            if (m.lArticulosIndicados == 0)
                return detener(mensajeSinArticulos());
            // The counterpart of the process element above: both must test the same switch, or one
            // reference would appear twice and the other be lost.
            x.elemento(QStringLiteral("declarationBrokerReferenceCode"), cruzar ? sProcessRC : brokerEscrito);

            linea = 90;
            x.fragmento(GetCaratulaHookPerfil(perfil, rs));
            evento(x, QStringLiteral("FechaOficializacion"), FechaEvento(oficializacion));
            // The profile receives the unaltered officialisation time, not the one shown in the
            // event.
            perfil.SetFechaEstadoPorPerfil(oficializacionCompleta);
            const QString liberacion = ObtenerFechaLiberacion();
            if (m.bHayErrores)
                return {};
            // A blank date means the event has not happened and is left out. Text that is present
            // but is no date raises an error and stops the header. The two dates that follow obey
            // the same rule.
            if (!liberacion.trimmed().isEmpty())
                evento(x, QStringLiteral("FechaLiberacion"), FechaEvento(leerFecha(liberacion)));
            const QString cumplido = ObtenerFechaCumplido();
            if (m.bHayErrores)
                return {};
            if (!cumplido.trimmed().isEmpty())
                evento(x, QStringLiteral("FechaCumplido"), FechaEvento(leerFecha(cumplido)));
            const QString pago = ObtenerFechaPago();
            if (m.bHayErrores)
                return {};
            if (!pago.trimmed().isEmpty())
                evento(x, QStringLiteral("FechaPago"), FechaEvento(leerFecha(pago)));
            // Profile events come after the standard ones and before the channel.
            x.fragmento(GetEventoHookPerfil(perfil, rs));

            linea = 100;
            const QString canal = ObtenerCANAL();
            if (m.bHayErrores)
                return {};
            x.elemento(QStringLiteral("declarationChannel"), canal);

            m.dInicioGeneracion = QDateTime::currentDateTime();

            linea = 110;
            // The sender of the lines is the same in both cases; the export flag picks which
            // builder writes the entity.
            x.fragmento(exportacion ? GetEXPOTAG_declarationEntity(sBrokerRC, 0, QString())
                                    : GetIMPOTAG_declarationEntity(sBrokerRC, 0, QString()));
            x.elemento(QStringLiteral("declarationFOBValue"), importe(rs.campo(QStringLiteral("MONTO_FOB"))));
            // Export headers go from the FOB value straight to the CIF value. For the others, the
            // profile's own expenses precede freight, insurance and the two adjustments.
            if (!exportacion) {
                x.fragmento(GetDeclarationExpensePerfil(perfil, rs));
                gasto(x, GetConceptoRelacion(QStringLiteral("FREIGHT")), importe(rs.campo(QStringLiteral("MONTO_FLETE"))),
                      sMonedaFlete);
                gasto(x, GetConceptoRelacion(QStringLiteral("INSURANCE")),
                      importe(rs.campo(QStringLiteral("MONTO_SEGURO"))), sMonedaSeguro);
                // Adjustments are totals over the articles, not header amounts, and are stated in
                // the FOB currency, unlike freight and insurance, which carry their own.
                gasto(x, GetConceptoRelacion(QStringLiteral("AJUSTES A INCLUIR")),
                      Formato::numero(ajusteIncluir, QStringLiteral("0.00")), sMonedaFOB);
                gasto(x, GetConceptoRelacion(QStringLiteral("AJUSTES A DEDUCIR")),
                      Formato::numero(ajusteDeducir, QStringLiteral("0.00")), sMonedaFOB);
            }
            // Comes from the query as FOB plus insurance plus freight; the adjustments above are
            // not part of it.
            x.elemento(QStringLiteral("declarationCIFValue"), importe(rs.campo(QStringLiteral("MONTO_CIF"))));
            // Seven decimals, since two would lose precision in a rate.
            x.elemento(QStringLiteral("declarationUSDRate"),
                       Formato::numero(EsNumero(rs.campo(QStringLiteral("COTIZACION_PAGOS"))), QStringLiteral("0.0000000")));
            x.elemento(QStringLiteral("declarationCustomsValue"), importe(rs.campo(QStringLiteral("BASE_IMPONIBLE"))));

            linea = 120;
            // "C" asks for the header level; the profile decides by operation type whether the
            // duties appear here.
            if (IncluirTipoObligacion(perfil, m.sTipoOperacion, QStringLiteral("C")))
                x.fragmento(GetCaratulaConceptos(perfil));
            if (m.bLogDetallado)
                LogDebug(QStringLiteral("Incluir 900 en Caratula:") +
                         (cfg.bCFG_Incluir900PenCaratula ? QStringLiteral("SI") : QStringLiteral("NO")));
            // This setting and the next are independent: either, both or neither fragment may be
            // written.
            if (cfg.bCFG_Incluir900PenCaratula)
                x.fragmento(GetCaratulaINGBRUTOS());
            if (cfg.bCFG_IncluirDetalleJuris)
                x.fragmento(GetCaratulaINGBRUTOSDesglose());
            // The net weight is summed from the articles, whereas the gross weight is the header's
            // own figure.
            x.elemento(QStringLiteral("declarationNetWeight"), GetKILOBRUTOCaratula());
            x.elemento(QStringLiteral("declarationGrossWeight"), importe(rs.campo(QStringLiteral("PESO_BRUTO_BULTOS"))));
            if (perfil.IncluyeNotasDeclaracion())
                x.elemento(QStringLiteral("declarationNotes"), perfil.GetDeclarationNotesPorPerfil());
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        // Replaces the original error number with the document's own, keeping the description and
        // adding the step, so the caller can recognise any failure of this function by one code.
        throw ErrorSistema(kErrorDocumento, e.descripcion(), QStringLiteral("GetCaratulaInfo linea %1").arg(linea));
    }
}

// Sums the net weight of the declaration's articles, and so feeds declarationNetWeight. Unlike
// GetCaratulaInfo it does not throw: it shows the error, sets bHayErrores and returns an empty
// text.
QString GetKILOBRUTOCaratula()
{
    try {
        Conexion &cn = requerido(mod().cnHISTORIAL, QStringLiteral("cnHISTORIAL"));
        cn.setSql(QStringLiteral("SELECT SUM(CAST(PESO_NETO_KGR AS FLOAT)) AS PESO FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ?"),
                  {mod().sDespachoActual});
        Recordset rs;
        // Stays at zero when the query gives no row, so the result is then "0.00" and not an empty
        // text.
        double peso = 0;
        if (cn.crearrs(rs))
            peso = EsNumero(rs.campo(QStringLiteral("PESO")));
        return Formato::numero(peso, QStringLiteral("0.00")).trimmed();
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetKILOBRUTOCaratula"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}

// Writes one declarationInvoices block per commercial invoice attached to the declaration. Having
// none is normal and gives an empty text; a failure gives the same text, so bHayErrores tells them
// apart.
QString GetFacturas()
{
    try {
        Conexion &cn = requerido(mod().cnHISTORIAL, QStringLiteral("cnHISTORIAL"));
        cn.setSql(QStringLiteral("SELECT REFERENCIA FROM CARATULA_DOCUMENTOS WHERE IDN_Despacho = ? "
                                 "AND Codigo = 'FACTURACOMERCIAL'"),
                  {mod().sDespachoActual});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        EscritorXml x;
        for (; !rs.Eof(); rs.MoveNext()) {
            x.abrir(QStringLiteral("declarationInvoices"));
            x.elemento(QStringLiteral("invoicesNumber"), EsNulo(rs.campo(QStringLiteral("REFERENCIA"))));
            x.cerrar(QStringLiteral("declarationInvoices"));
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetFacturas"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo, Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}
