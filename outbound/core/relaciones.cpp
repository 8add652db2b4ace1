/*
 * Translates customs codes into the texts the document carries and keeps the exchange rates used
 * by the current declaration. Settings are read at the moment of each lookup, and they decide
 * whether a code passes through untouched or goes to a table. EquivalenciaMonedas ties the
 * currency part together: it fetches the rate, has SetDBDivisaConv store it when it is new or
 * changed, then asks GetMonedaRelacion for the code. Some functions show their own database errors
 * and return a fallback, while the plain lookups let the error reach the caller.
 */
#include "relaciones.h"

#include "campos_despacho.h"
#include "consultas_varias.h"
#include "conversiones.h"
#include "log_diario.h"
#include "mensaje_error_en.h"
#include "mod_main.h"

#include "components/dialogos.h"

#include <QHash>

namespace {

const QString kModuloRelaciones = QStringLiteral("Mod_Main");

// Gives a reference to the shared settings, not a copy, so a changed setting is seen by the next
// lookup.
const TipoConfiguracionB2V &cfgRelaciones()
{
    return mod().ConfiguracionB2V;
}

// The first row's first column as text (Null as empty); empty when there is no row.
QString primerValor(Conexion &cn, const QString &sql, const QVariantList &parametros)
{
    cn.setSql(sql, parametros);
    Recordset rs;
    if (!cn.crearrs(rs))
        return {};
    return EsNulo(rs.campo(0));
}

// Code and/or description as B2V_PaisesSIM and B2V_PaisesDescripcion ask, trimmed.
QString codigoYDescripcion(const QString &codigo, const QString &descripcion)
{
    QString texto;
    if (cfgRelaciones().bCFG_PaisesSIM)
        texto = codigo;
    // With both settings on, code "12" and name "CHILE" give "12 CHILE"; with the name alone,
    // trimming removes the joining blank. With both off the result is empty.
    if (cfgRelaciones().bCFG_PaisesDescripcion)
        texto = (texto + QLatin1Char(' ') + descripcion).trimmed();
    return texto;
}

QString textoBooleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString GetConceptoRelacion(const QString &concepto)
{
    if (cfgRelaciones().bCFG_IgnorarRelacionConcepto)
        return concepto;
    // ClienteRef is compared with "=", so a row holding NULL there is not found. GetVariosRelacion
    // differs: it looks for NULL when no client applies.
    return primerValor(conexionHISTORIAL(),
                       QStringLiteral("SELECT RelacionDestino FROM RelacionConceptos WHERE RelacionOrigen = ? AND ClienteRef = ?"),
                       {concepto, cfgRelaciones().sCFG_ClienteRef});
}

QString GetMonedaRelacion(const QString &moneda)
{
    QString iso;
    // This choice comes before the "012" exception, so with both settings on "012" still becomes
    // "BRL" instead of passing through.
    if (cfgRelaciones().bCFG_IgnorarRelacionMoneda)
        iso = moneda;
    else
        iso = primerValor(conexionHISTORIAL(), QStringLiteral("SELECT IDISO FROM RelacionMonedas WHERE IDSIM = ?"), {moneda});
    // The customs system's code for the Brazilian real is written as BRL for the clients that ask
    // for it, whatever the relation table holds.
    if (cfgRelaciones().bCFG_HabilitarExcepcionesRelacionMoneda && moneda == QLatin1String("012"))
        iso = QStringLiteral("BRL");
    return iso;
}

QString GetPaisRelacion(const QString &pais)
{
    if (cfgRelaciones().bCFG_IgnorarRelacionPais)
        return pais;
    return primerValor(conexionHISTORIAL(), QStringLiteral("SELECT IDISO FROM RelacionPaises WHERE IDSIM = ?"), {pais});
}

QString GetVariosRelacion(const QString &tipo, const QString &valor, bool &encontrado, bool porCliente)
{
    // Starting from the value itself makes it the answer both when no row matches and when the
    // query fails. The flag is not cleared here, so callers set it to false beforehand.
    QString resultado = valor;
    try {
        const QString &cliente = cfgRelaciones().sCFG_ClienteRef;
        // Asking by client without a configured client falls back to the rows whose CLIENTEREF is
        // NULL.
        const bool deCliente = porCliente && !cliente.isEmpty();
        // The type and the profile restrict both matches, so a value is never translated through
        // another type's or another client's relation; a relation that has the value as origin
        // wins over one that has it as destination, and the rest of the order makes the choice
        // the same on every database.
        QString sql = QStringLiteral("SELECT ValorDestino FROM RelacionVarios WHERE Tipo = ? AND (ValorOrigen = ? OR ValorDestino = ?) AND ");
        // The list follows the order of the question marks: type, value twice, the client if there
        // is one, and the value again for the ORDER BY. Moving a clause means moving its parameter
        // too.
        QVariantList parametros{tipo, valor, valor};
        if (deCliente) {
            sql += QStringLiteral("CLIENTEREF = ?");
            parametros.append(cliente);
        } else {
            sql += QStringLiteral("CLIENTEREF IS NULL");
        }
        // For value "A", a row A to B is taken before a row C to A, giving "B". If C to A is the
        // lone match, the result is its destination, "A".
        sql += QStringLiteral(" ORDER BY CASE WHEN ValorOrigen = ? THEN 0 ELSE 1 END, ValorOrigen, ValorDestino");
        parametros.append(valor);
        conexionHISTORIAL().setSql(sql, parametros);
        Recordset rs;
        if (conexionHISTORIAL().crearrs(rs)) {
            // Just the first row counts. A NULL destination gives an empty text, yet the relation
            // is still reported as found.
            resultado = EsNulo(rs.campo(QStringLiteral("ValorDestino")));
            encontrado = true;
        }
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetVariosRelacion"), kModuloRelaciones, TipoObjeto::Modulo, Icono::Exclamacion);
    }
    return resultado;
}

QString EquivalenciaMonedas(const QString &moneda, double &tipoCambio)
{
    // Step counter for the error message; raise it before each new step so that the message points
    // to the right one.
    int linea = 0;
    try {
        linea = 1;
        // Dollars leave early, before the rate lookup, so they need no rate in the declaration and
        // cause no write.
        if (moneda == QLatin1String("DOL") || moneda == QLatin1String("USD") || moneda.isEmpty()) {
            tipoCambio = 1;
            // With relations ignored the code goes back exactly as received, so "DOL" stays "DOL"
            // and an empty code stays empty; otherwise all three forms become "USD".
            return cfgRelaciones().bCFG_IgnorarRelacionMoneda ? moneda : QStringLiteral("USD");
        }
        linea = 2;
        // The rate is kept as text as well as a number, because the text is what gets stored and
        // compared with the earlier one.
        const QString tasa = GetTipoDeCambio(moneda, mod().sDespachoActual);
        tipoCambio = EsNumero(tasa);
        linea = 3;
        // Without a rate the document is already stopped (GetTipoDeCambio said why): no rate row
        // is recorded for a declaration whose document is not written.
        const auto &registrados = mod().tiposCambioRegistrados;
        // A currency already registered with the same rate text is not written again, which spares
        // a query when FOB, freight and insurance share it. A different text, or having no
        // register at all, leads to a write.
        if (!tasa.isEmpty() && !(registrados && registrados->contains(moneda) && registrados->value(moneda) == tasa))
            SetDBDivisaConv(moneda, tasa);
        linea = 4;
        return GetMonedaRelacion(moneda);
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("EquivalenciaMonedas"), kModuloRelaciones, linea);
        return {};
    }
}

void SetDBDivisaConv(const QString &moneda, const QString &tasa)
{
    int linea = 0;
    try {
        // Stored as "0" and the rate with a decimal point (0,85 becomes 00.85): the form that the
        // broker's other tools read back from this table.
        const QString valor = QLatin1Char('0') + tasa.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        linea = 1;
        // Looking first and then choosing UPDATE or INSERT keeps one row per currency and
        // declaration when a rate is recorded again.
        if (ExistDBDivisaConv(moneda)) {
            linea = 2;
            conexionHISTORIAL().setSql(QStringLiteral("UPDATE Despacho_TiposCambio SET Valor = ? WHERE Moneda = ? AND Despacho = ?"),
                               {valor, moneda, mod().sDespachoActual});
        } else {
            linea = 3;
            conexionHISTORIAL().setSql(QStringLiteral("INSERT INTO Despacho_TiposCambio (Moneda, Despacho, Valor) VALUES (?, ?, ?)"),
                               {moneda, mod().sDespachoActual, valor});
        }
        conexionHISTORIAL().ejecutar();
        // Registered after the statement has run, so a failed write is tried again at the next
        // use. The raw rate is kept, not the "0" form, since EquivalenciaMonedas compares raw
        // texts.
        if (auto &registrados = mod().tiposCambioRegistrados)
            registrados->insert(moneda, tasa);
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("SetDBDivisaConv"), kModuloRelaciones, linea);
    }
}

// A failed query is shown to the operator and answers false, the same answer as a missing row.
bool ExistDBDivisaConv(const QString &moneda)
{
    try {
        conexionHISTORIAL().setSql(QStringLiteral("SELECT Valor FROM Despacho_TiposCambio WHERE Moneda = ? AND Despacho = ?"),
                           {moneda, mod().sDespachoActual});
        Recordset rs;
        return conexionHISTORIAL().crearrs(rs);
    } catch (const ErrorSistema &e) {
        mostrarErrorEn(e, QStringLiteral("ExistDBDivisaConv"), kModuloRelaciones, 1);
        return false;
    }
}

QString GetEstadoDescripcion(const QString &estado)
{
    // Built once, at the first call. Keys match exactly, including case: "OFIC" gives
    // "OFICIALIZADA", while "ofic" comes back as it is.
    static const QHash<QString, QString> kEstados{
        {QStringLiteral("OFIC"), QStringLiteral("OFICIALIZADA")},
        {QStringLiteral("SALI"), QStringLiteral("SALIDA")},
        {QStringLiteral("O"), QStringLiteral("OBSERVADA")},
        {QStringLiteral("CANC"), QStringLiteral("CANCELADA")},
        {QStringLiteral("A"), QStringLiteral("ANULADA")},
        {QStringLiteral("AUTO"), QStringLiteral("AUTORIZADA PARCIALMENTE")},
    };
    return kEstados.value(estado, estado);
}

QString GetEstadoMercaderiaDescripcion(const QString &estado)
{
    // The keys are texts, so "1" is translated but "01" is returned unchanged.
    static const QHash<QString, QString> kCondiciones{
        {QStringLiteral("1"), QStringLiteral("NUEVO SIN USO ARGENTINO")},
        {QStringLiteral("2"), QStringLiteral("NUEVO SIN USO IMPORTADO")},
        {QStringLiteral("3"), QStringLiteral("USADO ARGENTINO")},
        {QStringLiteral("4"), QStringLiteral("USADO IMPORTADO")},
        {QStringLiteral("5"), QStringLiteral("SIN USO ARGENTINO")},
        {QStringLiteral("6"), QStringLiteral("SIN USO IMPORTADO")},
    };
    return kCondiciones.value(estado, estado);
}

QString GetPaisNameFromID(const QString &pais)
{
    WriteLog(QStringLiteral("valor bCFG_IgnorarRelacionPais: ") + textoBooleano(cfgRelaciones().bCFG_IgnorarRelacionPais));
    // In this branch a country missing from ORG gives an empty text, not its code, and so does
    // having both the code and name settings off.
    if (cfgRelaciones().bCFG_IgnorarRelacionPais) {
        conexionINTERNOS().setSql(QStringLiteral("SELECT PAI FROM ORG WHERE ORI = ?"), {pais});
        Recordset rs;
        if (!conexionINTERNOS().crearrs(rs))
            return {};
        const QString texto = codigoYDescripcion(pais, EsNulo(rs.campo(QStringLiteral("PAI"))));
        WriteLog(QStringLiteral("GetPaisNameFromID.pais sPais: ") + texto);
        return texto;
    }
    WriteLog(QStringLiteral("GetPaisNameFromID.pais GetPaisRelacion(sValue): ") + GetPaisRelacion(pais));
    return GetPaisRelacion(pais);
}

// GetCaratulaInfo feeds this text to the "ADUANA" relation, so the origins in that table must
// match the form the two settings produce; switching from code to description changes which rows
// match.
QString GetAduanaDescripcion(const QString &aduana)
{
    conexionINTERNOS().setSql(QStringLiteral("SELECT Descripcion FROM aduana WHERE Id = ?"), {aduana});
    Recordset rs;
    if (!conexionINTERNOS().crearrs(rs))
        return {};
    return codigoYDescripcion(aduana, EsNulo(rs.campo(QStringLiteral("Descripcion"))));
}

QString GetCuitDespachante()
{
    // The operation is found through the declaration's BrokerRC field; without it there is nothing
    // to look up and the result is empty.
    const QString interno = GetDataFromDB(QStringLiteral("BrokerRC"));
    if (interno.isEmpty())
        return {};
    conexionINTERNOS().setSql(QStringLiteral("SELECT cuitdespaduana FROM Caratula WHERE interno = ?"), {interno});
    Recordset rs;
    if (!conexionINTERNOS().crearrs(rs))
        return {};
    // The Argentine tax-number form: two digits, eight digits, one check digit.
    const QString cuit = EsNulo(rs.campo(QStringLiteral("cuitdespaduana")));
    // Cut by position, so the column must hold bare digits: "20123456789" becomes "20-12345678-9".
    return cuit.mid(0, 2) + QLatin1Char('-') + cuit.mid(2, 8) + QLatin1Char('-') + cuit.mid(10, 1);
}

bool ExisteInternoEnTessora(const QVariant &interno)
{
    try {
        conexionINTERNOS().setSql(QStringLiteral("SELECT Interno FROM Caratula WHERE Interno = ?"), {interno.toString()});
        Recordset rs;
        conexionINTERNOS().crearrs(rs);
        // The row count decides, not the answer of crearrs.
        return rs.RecordCount() > 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("ExisteInternoEnTessora"), kModuloRelaciones, TipoObjeto::Modulo, Icono::Exclamacion);
        return false;
    }
}
