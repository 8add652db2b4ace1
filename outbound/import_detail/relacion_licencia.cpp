/*
 * Relates an import licence operation to the declaration that cancels it, and translates item
 * reference codes between the two by joining their article rows. The yes/no checks query ART on
 * conexionINTERNOS, except the one on a declaration's licences, which reads ITEMS_ARTICULOS on
 * conexionHISTORIAL. The translation takes both operation names from GetDataFromDB, so its result
 * depends on the current declaration as well as on its arguments. The search case and the client
 * decide which operation plays "a", which side the given code belongs to and how strictly articles
 * must agree.
 */
#include "relacion_licencia.h"

#include "auxiliares_impo.h"

#include "outbound/core/campos_despacho.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"

#include "components/dialogos.h"

namespace {

const QString kModuloRelacionLicencia = QStringLiteral("Mod_IMPO");

// Pairs the articles of two operations, `a` and `b`, and gives the second reference code (ITR2).
struct Emparejamiento
{
    QString internoA;
    QString internoB;
    // Any value other than "a" acts as "b", because the builder tests only for "a" when it picks
    // the column to return.
    QString codigoComparado;  // "a" or "b": whose itemReferenceCode is the given code
    bool mismaCantidad;
    bool mismaOrden;          // equal order numbers and order-item numbers
};

// Joins ART to itself, one alias per operation: the code is looked up on one side and the other
// side's code comes back as ITR2. With codigoComparado "b", b.itemReferenceCode must equal the
// code and a.itemReferenceCode is returned.
Sentencia sentenciaEmparejamiento(const Emparejamiento &e, const QString &codigo)
{
    const QString comparado = e.codigoComparado + QStringLiteral(".itemReferenceCode");
    const QString devuelto = (e.codigoComparado == QLatin1String("a") ? QStringLiteral("b") : QStringLiteral("a"))
                             + QStringLiteral(".itemReferenceCode");
    // The article match is not symmetric: a's ART_ITS may stand in for its number, but b's ART_ITS
    // is never consulted. If a has number 10 and ART_ITS 25, it pairs with b's article 10 or 25,
    // so swapping the operations can change the result.
    QString sql = QStringLiteral("SELECT a.artNRO, a.ART_ITS, a.artCAN, %1 AS ITR1, %2 AS ITR2 FROM ART a, ART b "
                                 "WHERE a.INTNRO = ? AND b.INTNRO = ? AND %1 = ? "
                                 "AND (a.artNRO = b.artNRO OR a.ART_ITS = b.artNRO)")
                      .arg(comparado, devuelto);
    // Null quantities never compare equal in SQL, so such articles drop out when this condition is
    // on; the order columns below behave alike.
    if (e.mismaCantidad)
        sql += QStringLiteral(" AND a.artCAN = b.artCAN");
    if (e.mismaOrden)
        sql += QStringLiteral(" AND a.vdl_orderItemItemNumber = b.vdl_orderItemItemNumber"
                              " AND a.vdl_orderItemOrderNumber = b.vdl_orderItemOrderNumber");
    // Several pairs are possible; the first in article-line order is used, the same on every database.
    sql += QStringLiteral(" ORDER BY a.ARTORD, b.ARTORD");
    // The values follow the order of the question marks: a's operation, b's operation, then the
    // code.
    return Sentencia(sql, {e.internoA, e.internoB, codigo});
}

} // namespace

bool ExisteDI(const QString &interno, bool &tieneInfoDJAI, bool &esMixto)
{
    bool existe = false;
    try {
        conexionINTERNOS().setSql(QStringLiteral("SELECT * FROM ART WHERE INTNRO = ? ORDER BY ARTORD"), {interno});
        Recordset rs;
        if (conexionINTERNOS().crearrs(rs) && rs.RecordCount() > 0) {
            // Set before the column is read, so an ErrorSistema raised from here on still reports
            // that articles exist.
            existe = true;
            if (!EsNulo(rs.campo(QStringLiteral("DECLARACION_CANCELA"))).isEmpty())
                tieneInfoDJAI = true;
        }
        // Also runs when there are no articles; zero distinct regimes then give false.
        esMixto = IS_DI_Mixto(interno);
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("ExisteDI"), kModuloRelacionLicencia, TipoObjeto::Modulo, Icono::Exclamacion);
    }
    return existe;
}

bool IS_DI_Mixto(const QString &interno)
{
    try {
        conexionINTERNOS().setSql(QStringLiteral("SELECT DISTINCT invoiceItemRegime FROM ART WHERE INTNRO = ?"), {interno});
        Recordset rs;
        // DISTINCT leaves one row per regime, so three articles under one regime count 1 and are
        // not mixed.
        return conexionINTERNOS().crearrs(rs) && rs.RecordCount() > 1;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("IS_DI_Mixto"), kModuloRelacionLicencia, TipoObjeto::Modulo, Icono::Exclamacion);
        return false;
    }
}

bool ExisteCancelacionItemCompleto(const QString &itemLicencia, const QString &interno)
{
    conexionINTERNOS().setSql(QStringLiteral("SELECT SUBITEM_CANCELA FROM ART WHERE INTNRO = ? AND ITEM_CANCELA = ? AND SUBITEM_CANCELA = ?"),
                      {interno, itemLicencia, QStringLiteral("0000")});
    Recordset rs;
    // The answer is crearrs's own result; no column of the row is needed.
    return conexionINTERNOS().crearrs(rs);
}

bool DespachoCancelaDJAI(const QString &despacho)
{
    Conexion &historial = conexionHISTORIAL();
    historial.setSql(QStringLiteral("SELECT DECLARACION_A_CANCELAR FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? ORDER BY NRO_ITEM"),
                     {despacho});
    Recordset rs;
    if (!historial.crearrs(rs))
        return false;
    // Looks only at the lowest NRO_ITEM, and finds the upper-case text at any position in the
    // value.
    return EsNulo(rs.campo(QStringLiteral("DECLARACION_A_CANCELAR"))).contains(QLatin1String("DJAI"));
}

QString Get_ProcessReferenceCode_DI(const QString &itemReferenceCode, int casoBusqueda)
{
    LogDebug(QStringLiteral("entro Get_ProcessReferenceCode_DI  ITRValue: ") + itemReferenceCode);
    // Only the default is replaced. Any other value, such as 2, is kept and falls through to the
    // client branches, because only kCasoBusquedaDIMixta is tested below.
    const int caso = casoBusqueda == kCasoBusquedaPredeterminado ? kCasoBusquedaDJAIaDI : casoBusqueda;
    LogDebug(QStringLiteral("Caso busqueda:") + QString::number(caso));

    const QString &cliente = mod().ConfiguracionB2V.sCFG_ClienteRef;
    const QString djai = GetDataFromDB(QStringLiteral("BrokerRC"));
    const QString di = GetDataFromDB(QStringLiteral("ProcessRC"));

    Emparejamiento e;
    // Tested before the client, so a mixed declaration pairs in the same way for KD, RQ and the
    // rest.
    if (caso == kCasoBusquedaDIMixta) {
        e = {di, djai, QStringLiteral("b"), true, true};
    } else if (cliente == QLatin1String("KD")) {
        // With "Generar Version Previa" the licence operation is named as stored, underscores included.
        const QString djaiKD = mod().Chk_OLDFILES ? GetDataFromDB(QStringLiteral("BrokerRC_ORIG")) : djai;
        e = {djaiKD, di, QStringLiteral("a"), true, true};
    } else if (cliente == QLatin1String("RQ") || cliente == QLatin1String("NORBE")) {
        // These clients may pair articles whose quantities differ, but order number and order item
        // must agree; the remaining clients pair on article numbers alone.
        e = {djai, di, QStringLiteral("b"), false, true};
    } else {
        e = {djai, di, QStringLiteral("b"), false, false};
    }
    const Sentencia sentencia = sentenciaEmparejamiento(e, itemReferenceCode);

    conexionINTERNOS().setSql(sentencia);
    Recordset rs;
    if (conexionINTERNOS().crearrs(rs)) {
        if (rs.RecordCount() > 1) {
            ui().mensaje(QStringLiteral("Error: ITRValue %1 devolvio %2 registros.")
                             .arg(itemReferenceCode, QString::number(rs.RecordCount())),
                         Icono::Ninguno, Botones::Aceptar, tituloPrograma());
            LogDebug(QStringLiteral("Query:") + AuxiliaresImpo::sentenciaConValores(sentencia));
        }
        // A Null ITR2 also comes back as an empty text, but without bHayErrores, so the flag and
        // not the empty result tells a caller that no pair was found.
        const QString itr2 = EsNulo(rs.campo(QStringLiteral("ITR2")));
        LogDebug(QStringLiteral("devolver de Get_ProcessReferenceCode_DI  el valor: ") + itr2 + QStringLiteral(" Caso ")
                 + QString::number(caso) + QStringLiteral("OK") + QStringLiteral("Cliente:[") + cliente + QLatin1Char(']'));
        return itr2;
    }

    const QString texto = QStringLiteral("No se encontro equivalente al ITRC [%1] de la DJAI [%2] en la DI.[%3]")
                              .arg(itemReferenceCode, djai, di);
    WriteLog(texto);
    LogDebug(texto);
    LogDebug(QStringLiteral("Query:") + AuxiliaresImpo::sentenciaConValores(sentencia));
    ui().mensaje(texto + QStringLiteral("\r\nNo se puede generar el archivo de retorno\r\n"
                                        "Verifique que en ProcesoVandrel este cargado la DJAI ")
                     + djai,
                 Icono::Critico, Botones::Aceptar, tituloPrograma());
    mod().bHayErrores = true;
    return {};
}
