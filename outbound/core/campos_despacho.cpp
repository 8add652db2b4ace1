/*
 * Reads, asks for and stores single fields of the current declaration, mod().sDespachoActual.
 * GetDataFromDB and SetDataTODB turn a short key into a fixed statement or column, and most of the
 * prompts build on them: a stored or looked-up value is offered as the default, and the accepted
 * entry is saved and returned. When the operator cancels, bHayErrores is set and the caller
 * receives an empty text. An empty text can also mean a permitted blank or a failure already
 * shown, so callers need the flag to recognise a cancellation.
 */
#include "campos_despacho.h"

#include "conversiones.h"
#include "mensaje_error_en.h"
#include "mod_main.h"
#include "relaciones.h"

#include "components/dialogos.h"
#include "components/formato.h"

#include <QHash>

#include <optional>

namespace {

const QString kModulo = QStringLiteral("Mod_Main");

const TipoConfiguracionB2V &cfg()
{
    return mod().ConfiguracionB2V;
}

// The statement that reads each key, with the current declaration as its only value. Date columns
// come back as dates, which EsNulo writes in the workstation's form.
const QHash<QString, QString> &lecturas()
{
    // Only column text written in this code goes into %1; the declaration stays a bound value.
    static const QString porDespacho = QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = ?");
    // The cancelled declaration of an IG06: the first that ITEMS_CANCELACIONES names for it.
    static const QString primeraCancelada =
        QStringLiteral("(SELECT MIN(Despacho) FROM ITEMS_CANCELACIONES WHERE IDN_DESPACHO = ?)");
    // BrokerRC and BrokerRC_ORIG read the same column, the first through dbo.removerguionbajo and
    // the second as stored. A new entry must keep exactly one "?", because GetDataFromDB binds
    // exactly one value, and must select the wanted value as its first column.
    static const QHash<QString, QString> l{
        {QStringLiteral("ProcessRC"), porDespacho.arg(QStringLiteral("xml_ProcessRC"))},
        {QStringLiteral("BrokerRC"),
         porDespacho.arg(QStringLiteral("dbo.removerguionbajo(IDENTIFICADOR_PROPIO) AS IDENTIFICADOR_PROPIO"))},
        {QStringLiteral("BrokerRC_ORIG"), porDespacho.arg(QStringLiteral("IDENTIFICADOR_PROPIO"))},
        {QStringLiteral("FechaLIB"), porDespacho.arg(QStringLiteral("xml_FechaLIB"))},
        {QStringLiteral("FechaCumplido"), porDespacho.arg(QStringLiteral("xml_FechaCumplido"))},
        {QStringLiteral("Canal"), porDespacho.arg(QStringLiteral("xml_Canal"))},
        {QStringLiteral("FechaOficializacion"), porDespacho.arg(QStringLiteral("FECHA_OFICIALIZACION"))},
        {QStringLiteral("FechaPago"), porDespacho.arg(QStringLiteral("xml_FechaPago"))},
        {QStringLiteral("ProcessRC_IDA4"),
         QStringLiteral("SELECT Identificador_Propio FROM CARATULA_CARATULA WHERE despacho = ") + primeraCancelada},
        {QStringLiteral("IDA4fromIG06"),
         QStringLiteral("SELECT MIN(Despacho) AS Despacho FROM ITEMS_CANCELACIONES WHERE IDN_DESPACHO = ?")},
    };
    return l;
}

const QHash<QString, QString> &columnasEscritas()
{
    // The keys that may be written. BrokerRC_ORIG, FechaOficializacion, ProcessRC_IDA4 and
    // IDA4fromIG06 can be read but are absent here, so SetDataTODB refuses them.
    static const QHash<QString, QString> c{
        {QStringLiteral("ProcessRC"), QStringLiteral("xml_ProcessRC")},
        {QStringLiteral("BrokerRC"), QStringLiteral("IDENTIFICADOR_PROPIO")},
        {QStringLiteral("FechaLIB"), QStringLiteral("xml_FechaLIB")},
        {QStringLiteral("FechaCumplido"), QStringLiteral("xml_FechaCumplido")},
        {QStringLiteral("Canal"), QStringLiteral("xml_Canal")},
        {QStringLiteral("FechaPago"), QStringLiteral("xml_FechaPago")},
    };
    return c;
}

// The operator's cancellation, raised inside a prompt and shown by its own handler.
ErrorSistema cancelacion()
{
    // Raised after bHayErrores has been set; the handler in the same prompt catches it, so the
    // cancellation does not travel to the caller as an exception.
    return ErrorSistema(kErrorProcesoCancelado, QStringLiteral("Proceso Cancelado por usuario"), QStringLiteral("Proceso"));
}

// The Yes/No question of a prompt whose value is missing or invalid: true when the operator cancels.
bool deseaCancelar(const QString &pregunta)
{
    return ui().mensaje(pregunta, Icono::Pregunta, Botones::SiNo, tituloPrograma()) == Respuesta::Si;
}

// The input box; Cancel gives an empty text, which counts as a missing value.
QString preguntar(const QString &texto, const QString &titulo, const QString &predeterminado)
{
    return ui().entrada(texto, titulo, predeterminado).value_or(QString());
}

bool esBlanco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// Asks until the operator types something that is not blank; a blank entry (or Cancel) asks the
// question, whose No asks again. Cancelling sets bHayErrores and gives nothing.
std::optional<QString> pedirNoBlanco(const QString &texto, const QString &titulo, const QString &predeterminado,
                                     const QString &pregunta)
{
    for (;;) {
        const QString tipeado = preguntar(texto, titulo, predeterminado);
        // The entry is returned as typed, with any blanks around it; only the test ignores them.
        if (!esBlanco(tipeado))
            return tipeado;
        if (deseaCancelar(pregunta)) {
            mod().bHayErrores = true;
            return std::nullopt;
        }
    }
}

// What differs between the date prompts. `clave` serves both to read the default and to save the
// entry, so it must be a key of lecturas() and of columnasEscritas(). The callers fill the fields
// by position, so their order matters.
struct PromptFecha
{
    QString procedimiento;
    QString clave;
    QString texto;
    QString titulo;
    QString pregunta;
};

// Asks for a date until one can be read, the settings accept doing without it, or the operator
// cancels. Only a readable date is saved. `linea` marks the stage reached, for the error message.
QString obtenerFecha(const PromptFecha &p)
{
    int linea = 0;
    try {
        for (;;) {
            linea = 1;
            // The default is read again on each round, so a rejected entry is not offered back;
            // the stored value is.
            const QString fecha = preguntar(p.texto, p.titulo, GetDataFromDB(p.clave));
            bool ok = false;
            Formato::leerFecha(fecha, &ok);
            if (ok) {
                linea = 2;
                // SetDataTODB shows its own failure and reports nothing back, so the date is
                // returned even when it could not be saved.
                SetDataTODB(p.clave, fecha);
                return fecha;
            }
            if (!cfg().bCFG_ReqCanalyFechas) {
                linea = 3;
                // With dates not required, an unreadable entry ends the prompt and nothing is
                // saved: the result is an empty text if empty dates are permitted, otherwise the
                // officialisation date of the declaration.
                return cfg().bCFG_PermitirFechasVacias ? QString() : GetDataFromDB(QStringLiteral("FechaOficializacion"));
            }
            linea = 4;
            // Answering No falls through to the loop and shows the input box again.
            if (deseaCancelar(p.pregunta)) {
                mod().bHayErrores = true;
                throw cancelacion();
            }
        }
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, p.procedimiento, kModulo, linea);
        return {};
    }
}

} // namespace

// Gives the value stored for a key, or an empty text when the key is unknown, no row exists or the
// query fails. A failure is shown here and not passed on, so the caller cannot tell these cases
// apart by the result.
QString GetDataFromDB(const QString &clave)
{
    QString valor;
    const auto it = lecturas().constFind(clave);
    if (it == lecturas().cend())
        return valor;
    try {
        const QString &despacho = mod().sDespachoActual;
        conexionHISTORIAL().setSql(*it, {despacho});
        Recordset rs;
        if (conexionHISTORIAL().crearrs(rs)) {
            // Each row overwrites the value before it, so the last one wins if the statement gives
            // several.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                valor = EsNulo(rs.campo(0));
        }
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetDataFromDB"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion);
    }
    return valor;
}

// Saves one field of the current declaration. There is no result: a failure is shown to the
// operator and the caller carries on as if the value had been saved.
void SetDataTODB(const QString &clave, const QString &valor)
{
    const QString &despacho = mod().sDespachoActual;
    int linea = 0;
    // Captures by reference, so the message ends with the stage at the time of the call: 0 for a
    // missing declaration or a key that cannot be written, 1 for an unreadable fulfilment date, 2
    // for a failed update.
    const auto noSeGuardo = [&] {
        // One substitution pass: a typed value that holds a "%" and a digit is shown as typed.
        ui().mensaje(QStringLiteral("No se pudo guardar [%1] en [%2] en la base de datos: Despacho = [%3]\r\nSetDataTODB%4")
                         .arg(valor, clave, despacho, QString::number(linea)),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    };
    const auto it = columnasEscritas().constFind(clave);
    if (despacho.isEmpty() || it == columnasEscritas().cend()) {
        noSeGuardo();
        return;
    }
    try {
        // Other keys send the text just as it was given; only FechaCumplido is replaced by a date
        // below.
        QVariant dato = valor;
        if (clave == QLatin1String("FechaCumplido")) {
            // The fulfilment date is a date column: the typed day-first text is read as a date.
            linea = 1;
            bool ok = false;
            const QDateTime fecha = Formato::leerFecha(valor, &ok);
            // The error serves only to reach the handler below, which shows the common message and
            // not this text.
            if (!ok)
                throw ErrorSistema(13, QStringLiteral("No coinciden los tipos"), QStringLiteral("SetDataTODB"));
            dato = fecha.date();
        }
        linea = 2;
        // The column name cannot be a bound value, so it is put into the text, but only from the
        // fixed table; the value and the declaration are bound.
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET %1 = ? WHERE DESPACHO = ?").arg(*it), {dato, despacho});
        conexionHISTORIAL().ejecutar();
    } catch (const ErrorSistema &) {
        noSeGuardo();
    }
}

// Reads the same column as the key BrokerRC_ORIG, but an ErrorSistema is left to the caller here,
// where GetDataFromDB would show it and give an empty text.
QString GetIdentificadorPropio()
{
    conexionHISTORIAL().setSql(QStringLiteral("SELECT IDENTIFICADOR_PROPIO FROM CARATULA_CARATULA WHERE DESPACHO = ?"),
                       {mod().sDespachoActual});
    Recordset rs;
    if (!conexionHISTORIAL().crearrs(rs))
        return {};
    return EsNulo(rs.campo(QStringLiteral("IDENTIFICADOR_PROPIO")));
}

// Tells whether an IG06 declaration cancels an IDA4 one that has its own header. `despacho` is
// tested only for its name; the cancelled declaration is looked up for mod().sDespachoActual, so
// the two must be the same declaration.
bool ExisteIDA4deIG06(const QString &despacho)
{
    if (!despacho.contains(QLatin1String("IG06"), Qt::CaseInsensitive))
        return false;
    const QString ida4 = GetDataFromDB(QStringLiteral("IDA4fromIG06"));
    // MIN over no rows still gives one row, holding Null, so a missing cancellation shows as a
    // blank value and not as a missing row.
    if (esBlanco(ida4))
        return false;
    conexionHISTORIAL().setSql(QStringLiteral("SELECT DESPACHO FROM CARATULA_CARATULA WHERE despacho = ?"), {ida4});
    Recordset rs;
    if (!conexionHISTORIAL().crearrs(rs))
        return false;
    return EsNulo(rs.campo(QStringLiteral("DESPACHO"))).contains(QLatin1String("IDA4"), Qt::CaseInsensitive);
}

// Asks for the channel, translates it through the relations of "Canal" and saves the translated
// value, not the typed one. The loop ends with a related channel, with a blank one where the
// settings do not require it, or with a cancellation.
QString ObtenerCANAL()
{
    int linea = 0;
    try {
        QString canal;
        for (;;) {
            linea = 1;
            const QString tipeado =
                preguntar(QStringLiteral("Ingrese CANAL / DECLARATION CHANNEL"), QStringLiteral("CANAL Despacho"),
                          GetDataFromDB(QStringLiteral("Canal")))
                    .toUpper();
            linea = 2;
            bool encontrado = false;
            canal = GetVariosRelacion(QStringLiteral("Canal"), tipeado, encontrado, false);
            if (esBlanco(canal)) {
                if (!cfg().bCFG_ReqCanalyFechas) {
                    // Not required: an empty channel is stored as such.
                    canal.clear();
                    // Leaves the loop before the relation test, which would otherwise ask again;
                    // the empty channel is then saved below.
                    break;
                }
                linea = 3;
                // No does not leave the loop: the channel stays unaccepted and the input box
                // returns.
                if (deseaCancelar(QStringLiteral("No ingresó CANAL o el dato ingresado no fue válido, desea cancelar?"))) {
                    mod().bHayErrores = true;
                    throw cancelacion();
                }
            }
            // Only channels with a relation are valid: anything else is asked again.
            if (!encontrado)
                canal.clear();
            // A result that is not blank but has no relation was cleared just above, so it returns
            // to the input box without the cancel question.
            if (!canal.isEmpty())
                break;
        }
        linea = 4;
        SetDataTODB(QStringLiteral("Canal"), canal);
        return canal;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("ObtenerCANAL"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion, linea);
        return {};
    }
}

// Works out a default for the reference code, has the operator confirm or change it, and saves the
// answer in upper case. The default is the given code if it is not blank; otherwise INTN is
// searched by the broker's reference, and then by operation number. Finding a default does not
// skip the prompt.
QString ObtenerProcessReferenceCode(const QString &processRC)
{
    int linea = 0;
    try {
        QString predeterminado = processRC.trimmed();
        if (predeterminado.isEmpty()) {
            linea = 1;
            const bool rq = cfg().sCFG_ClienteRef == QLatin1String("RQ");
            QString sql;
            QVariantList parametros;
            // The search starts at index 1 and must give more than 0, so "IG06" counts only after
            // the first character: in "10001IG06000123X" it is found at 5.
            if (rq && mod().sDespachoActual.indexOf(QLatin1String("IG06"), 1, Qt::CaseInsensitive) > 0) {
                // The alias gives INTNRO the column name of the other statements, so one read
                // below serves all three.
                sql = QStringLiteral("SELECT INTNRO AS waybillreferencecode FROM INTN WHERE BrokerReferenceCode = ?");
                parametros = {GetDataFromDB(QStringLiteral("BrokerRC"))};
            } else if (rq) {
                // The DI operation is the import process whose invoices are the declaration's
                // commercial invoices. The management and declaration databases may differ in
                // collation on SQL Server, so the invoice numbers are compared under the broker's.
                sql = QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE brokerreferencecode = ? AND INTTYPE = ? "
                                     "AND EXISTS (SELECT 1 FROM FACTURAS WHERE FACTURAS.interno = INTN.INTNRO "
                                     "AND FACTURAS.FACTURA COLLATE MODERN_SPANISH_CI_AS IN (SELECT Referencia FROM "
                                     "%1 WHERE IDN_DESPACHO = ? AND CODIGO = ?))")
                          .arg(conexionINTERNOS().tablaDeOtraBase(QStringLiteral("HISTORIAL"), QStringLiteral("CARATULA_DOCUMENTOS")));
                // The values follow the order of the "?" marks: broker reference, operation type,
                // declaration, document code.
                parametros = {GetDataFromDB(QStringLiteral("BrokerRC")), QStringLiteral("IP"), mod().sDespachoActual,
                              QStringLiteral("FACTURACOMERCIAL")};
            } else {
                sql = QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE brokerreferencecode = ? AND INTTYPE = ?");
                // With Chk_OLDFILES on, the reference is compared as stored; otherwise it is
                // compared as dbo.removerguionbajo returns it.
                parametros = {GetDataFromDB(mod().Chk_OLDFILES ? QStringLiteral("BrokerRC_ORIG") : QStringLiteral("BrokerRC")),
                              QStringLiteral("IP")};
            }
            linea = 2;
            conexionINTERNOS().setSql(sql, parametros);
            Recordset rs;
            if (conexionINTERNOS().crearrs(rs))
                predeterminado = EsNulo(rs.campo(QStringLiteral("waybillreferencecode")));
            if (predeterminado.isEmpty()) {
                // For client "RQ" a missing operation ends here, unless the operation type is "E"
                // or the destination "IDA4". It returns without raising, because the operator has
                // already seen a message, and the flag tells the caller to stop.
                if (rq && mod().sTipoOperacion != QLatin1String("E") && mod().sDestinacion != QLatin1String("IDA4")) {
                    ui().mensaje(QStringLiteral("No se cargo el archivo DI para la operacion seleccionada"), Icono::Exclamacion,
                                 Botones::Aceptar, tituloPrograma());
                    mod().bHayErrores = true;
                    return {};
                }
                linea = 3;
                // Last attempt: the broker's reference taken as the operation number itself. If
                // this finds nothing either, the input box opens empty.
                conexionINTERNOS().setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE Intnro = ?"),
                                  {GetDataFromDB(QStringLiteral("BrokerRC"))});
                if (conexionINTERNOS().crearrs(rs))
                    predeterminado = EsNulo(rs.campo(QStringLiteral("WaybillReferenceCode")));
            }
        }
        linea = 4;
        const auto tipeado =
            pedirNoBlanco(QStringLiteral("Ingresar la informacion de 'ProcessReferenceCode',\r\n(waybillReferenceCode)\r\nINTERNO VDL"),
                          QStringLiteral("ProcessReferenceCode(waybillReferenceCode)"), predeterminado,
                          QStringLiteral("No ingreso 'ProcessReferenceCode'(waybillReferenceCode), desea cancelar?"));
        // pedirNoBlanco has already set bHayErrores; raising here makes the handler below show the
        // cancellation.
        if (!tipeado)
            throw cancelacion();
        const QString codigo = tipeado->toUpper();
        linea = 5;
        SetDataTODB(QStringLiteral("ProcessRC"), codigo);
        return codigo;
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("ObtenerProcessReferenceCode"), kModulo, linea);
        return {};
    }
}

// Offers the given code as the default, without a search, and saves the answer in upper case.
QString ObtenerBrokerReferenceCode(const QString &brokerRC)
{
    int linea = 0;
    try {
        linea = 1;
        const auto tipeado =
            pedirNoBlanco(QStringLiteral("Ingresar la informacion de 'BrokerReferenceCode',\r\n(waybillReferenceCode)\r\nINTERNO BROKER"),
                          QStringLiteral("BrokerReferenceCode(waybillReferenceCode)"), brokerRC.trimmed(),
                          QStringLiteral("No ingreso 'BrokerReferenceCode'(waybillReferenceCode), desea cancelar?"));
        // This prompt cancels quietly: its caller stops on the flag.
        if (!tipeado)
            return {};
        const QString codigo = tipeado->toUpper();
        linea = 2;
        // The caller gets the code as saved, whereas a later GetDataFromDB of "BrokerRC" returns
        // it through dbo.removerguionbajo.
        SetDataTODB(QStringLiteral("BrokerRC"), codigo);
        return codigo;
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("ObtenerBrokerReferenceCode"), kModulo, linea);
        return {};
    }
}

QString ObtenerFechaLiberacion()
{
    return obtenerFecha({QStringLiteral("ObtenerFechaLiberacion"), QStringLiteral("FechaLIB"),
                         QStringLiteral("Ingrese FECHA LIBERACION "), QStringLiteral("LIBERACION"),
                         QStringLiteral("Ingresò fecha de liberaciòn invàlida, desea cancelar?")});
}

// Of the three date prompts, this is the one whose entry SetDataTODB converts to a date before
// saving; the other two are saved as typed.
QString ObtenerFechaCumplido()
{
    return obtenerFecha({QStringLiteral("ObtenerFechaCumplido"), QStringLiteral("FechaCumplido"),
                         QStringLiteral("Ingrese FECHA CUMPLIDO "), QStringLiteral("CUMPLIDO"),
                         QStringLiteral("Ingresò fecha de cumplido invàlida, desea cancelar?")});
}

QString ObtenerFechaPago()
{
    return obtenerFecha({QStringLiteral("ObtenerFechaPago"), QStringLiteral("FechaPago"), QStringLiteral("Ingrese FECHA PAGO "),
                         QStringLiteral("PAGO"), QStringLiteral("Ingresò Fecha Pago invàlida, desea cancelar?")});
}

// Asks for the name of the file to generate and returns it as typed, saving nothing. Only a blank
// entry is refused; the format in the prompt is guidance for the operator.
QString ObtenerNombreArchivo()
{
    int linea = 0;
    try {
        linea = 1;
        const auto nombre = pedirNoBlanco(QStringLiteral("Ingrese Nombre del Archivo a generar,\r\nformato ####-## (Ej. 0055-09)"),
                                          QStringLiteral("Generar Archivo"), QString(),
                                          QStringLiteral("No ingreso nombre de Archivo a Generar, Desea Cancelar?"));
        if (!nombre)
            throw cancelacion();
        return *nombre;
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("ObtenerNombreArchivo"), kModulo, linea);
        return {};
    }
}
