/*
 * Finds which SUBITEMS articles belong to a declared subitem by comparing its quantity and FOB
 * value with the operation's groups in GroupSubitems. GetAnalisisQueryImpo first tries the group
 * with the same number, and if either figure differs it asks HallarCoincidenciaSubitemTESSORA_SIM
 * for another group of the item. What comes back is a statement for the caller to run, not the
 * articles themselves. An empty result can come with or without bHayErrores raised, so the caller
 * has to consider both.
 */
#include "emparejamiento_subitems.h"

#include "auxiliares_impo.h"

#include "components/dialogos.h"
#include "outbound/core/control_articulos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"

using namespace AuxiliaresImpo;

namespace {

const QString kModulo = QStringLiteral("Mod_IMPO");
// The comparison is made on the exact four-character text, so a subitem stored as "0" would not be
// treated as the whole item.
const QString kSubitemItemCompleto = QStringLiteral("0000");

// This table is searched with the item number as a whole number from enteroCorto, whereas the
// articles query below receives it as the text read from the declaration.
const char *const kSqlGrupoPropio = "SELECT * FROM GroupSubitems WHERE INTERNO = ? AND ID = ? AND NROSUBITEM = ?";
const char *const kSqlArticulosGrupo =
    "SELECT Idarticulo, otros, cantidad, CodArtAlternativo, idext, factura_nro, descripcion, NROSUBITEM "
    "FROM SUBITEMS WHERE Interno = ? AND NroITEM = ? AND NroSUBITEM = ? ORDER BY OTROS";

bool subitemsIncompletos(const QString &interno)
{
    return ValidarSubitemsCompletos(interno);
}

// The operation's subitems must all carry their item and subitem numbers, or no subitem can be tied
// to its group: the operator has to complete the operation before the document is generated.
bool detenerSiIncompleto(const QString &interno)
{
    if (!subitemsIncompletos(interno))
        return false;
    // By the time true is returned the flag is raised and the operator has been told, so callers
    // just leave with an empty result and add no message.
    mod().bHayErrores = true;
    ui().mensaje(QStringLiteral("Se ha encontrado un error en el cruce de datos.\r\n"
                                "Verifique que el interno %1 este completo: \r\n"
                                "generado el armado de items y el archivo de Transferencia al Maria.\r\n"
                                "Posteriormente reintente la generacion del xml")
                     .arg(interno),
                 Icono::Critico, Botones::Aceptar, tituloSinVersion());
    return true;
}

// The FOB value declared for the subitem: the item's for the single subitem "0000" of an item without
// subitems, the subitem's own otherwise.
double fobDeclarado(const Recordset &rsItem, const Recordset &rsSubitem)
{
    if (texto(rsSubitem, QStringLiteral("NRO_SUBITEM")) == kSubitemItemCompleto)
        return numero(rsItem, QStringLiteral("MONTO_FOB_DIV"));
    return numero(rsSubitem, QStringLiteral("Monto_Fob"));
}

} // namespace

Sentencia SentenciaArticulosGrupo(const QString &interno, const QString &nroItem, const QString &nroSubitem)
{
    // Only builds the statement. The three values must stay in the order of the placeholders:
    // operation, item, subitem.
    return Sentencia(QString::fromUtf8(kSqlArticulosGrupo), {interno, nroItem, nroSubitem});
}

Sentencia GetAnalisisQueryImpo(const Recordset &rsItem, const Recordset &rsSubitem, const QString &interno)
{
    try {
        LogDebug(QStringLiteral("[GetAnalisisQueryImpo]"));
        if (detenerSiIncompleto(interno))
            return {};

        const QString nroItem = texto(rsItem, QStringLiteral("NRO_ITEM"));
        const QString nroSubitem = texto(rsSubitem, QStringLiteral("NRO_SUBITEM"));
        // An item number that is not numeric or does not fit 16 bits makes enteroCorto throw here,
        // and the handler at the end turns that into a message and a stop.
        const Sentencia grupoPropio(QString::fromUtf8(kSqlGrupoPropio),
                                    {interno, enteroCorto(rsItem.campo(QStringLiteral("NRO_ITEM"))), nroSubitem});
        LogDebug(QStringLiteral("Analizando SUBITEM ") + nroSubitem);
        LogDebug(QStringLiteral("[GetAnalisisQueryImpo]-") + sentenciaConValores(grupoPropio));

        Conexion &cn = conexionINTERNOS();
        cn.setSql(grupoPropio);
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        LogDebug(QStringLiteral("Subitems from groupsubitems:") + QString::number(rs.RecordCount()));
        // Exactly one group must carry the number. None or several give an empty statement without
        // raising bHayErrores, and no search by quantity is attempted.
        if (rs.RecordCount() != 1)
            return {};

        // An empty declared quantity (a Null included) is the item's; a stored 0 is compared as 0.
        const QString cantidadSubitem = texto(rsSubitem, QStringLiteral("Cantidad_declarada"));
        const double cantidad = EsNumero(cantidadSubitem.isEmpty() ? rsItem.campo(QStringLiteral("Cantidad_declarada"))
                                                                   : rsSubitem.campo(QStringLiteral("Cantidad_declarada")));
        // Both figures must agree to keep the subitem's own number. Say subitem 0002 declares 5
        // units at 100.00 but group 0002 holds 5 at 80.00: the FOB test fails and the search runs.
        // If group 0003 holds 5 at 100.00, the articles are then read from 0003.
        if (mismaCantidad(cantidad, numero(rs, QStringLiteral("CANTIDAD")))) {
            if (mismoValorFOB(fobDeclarado(rsItem, rsSubitem), numero(rs, QStringLiteral("FOB"))))
                return SentenciaArticulosGrupo(interno, nroItem, nroSubitem);
            const QString hallado = HallarCoincidenciaSubitemTESSORA_SIM(rsItem, rsSubitem, interno);
            if (!hallado.isEmpty())
                return SentenciaArticulosGrupo(interno, nroItem, hallado);
            LogDebug(nroSubitem == kSubitemItemCompleto ? QStringLiteral("[GetAnalisisQueryImpo]-Caso 00")
                                                        : QStringLiteral("[GetAnalisisQueryImpo]-Caso 01"));
            return {};
        }

        // The same search serves a differing quantity. An empty answer may mean that the search
        // already reported an error or that it ended undecided, and the log line marks which route
        // led here.
        const QString hallado = HallarCoincidenciaSubitemTESSORA_SIM(rsItem, rsSubitem, interno);
        if (!hallado.isEmpty())
            return SentenciaArticulosGrupo(interno, nroItem, hallado);
        LogDebug(QStringLiteral("[GetAnalisisQueryImpo]-Caso 02"));
        return {};
    } catch (const ErrorSistema &e) {
        // A subitem that cannot be matched must not leave its product without articles unnoticed.
        mostrarError(e, QStringLiteral("GetAnalisisQueryImpo"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}

// Searches in two steps, by quantity and then by quantity and FOB value, and returns the group's
// number or an empty text. It catches ErrorSistema itself, so GetAnalisisQueryImpo sees such a
// failure as an empty text with bHayErrores raised.
QString HallarCoincidenciaSubitemTESSORA_SIM(const Recordset &rsItem, const Recordset &rsSubitem, const QString &interno)
{
    try {
        LogDebug(QStringLiteral("[HallarCoincidenciaSubitemTESSORA_SIM]"));
        if (detenerSiIncompleto(interno))
            return {};

        const QString nroItem = texto(rsItem, QStringLiteral("NRO_ITEM"));
        const QString nroSubitem = texto(rsSubitem, QStringLiteral("NRO_SUBITEM"));
        // Here a stored 0 counts as no quantity: the item's is searched.
        double cantidad = numero(rsSubitem, QStringLiteral("Cantidad_declarada"));
        if (cantidad == 0)
            cantidad = numero(rsItem, QStringLiteral("Cantidad_declarada"));

        const QString sqlNivel1 = QStringLiteral("SELECT * FROM GroupSubitems WHERE INTERNO = ? AND ID = ? AND ")
                                  + condicionCantidad(QStringLiteral("CANTIDAD"));
        const int id = enteroCorto(rsItem.campo(QStringLiteral("NRO_ITEM")));
        // The quantity is rounded to seven decimals before binding because the condition allows
        // only half a unit of the seventh decimal on either side.
        const Sentencia nivel1(sqlNivel1, {interno, id, aSieteDecimales(cantidad)});
        LogDebug(QStringLiteral("[HallarCoincidenciaSubitemTESSORA_SIM]-") + sentenciaConValores(nivel1));

        Conexion &cn = conexionINTERNOS();
        // Shared exit for a crearrs that returns false at either step: it tells the operator, logs
        // the statement with its values, raises the flag and returns an empty text. Inside it,
        // texto is the message and hides the helper of the same name.
        auto sinCoincidencia = [&](const QString &texto, const Sentencia &s) {
            ui().mensaje(texto, Icono::Critico, Botones::Aceptar, tituloSinVersion());
            LogDebug(texto + sentenciaConValores(s));
            mod().bHayErrores = true;
            return QString();
        };

        cn.setSql(nivel1);
        Recordset rs;
        if (!cn.crearrs(rs))
            return sinCoincidencia(QStringLiteral("No hay subitems coincidentes para el ITEM ") + nroItem
                                       + QStringLiteral(" entre el TESSORA y el SIM , en el SUBITEM ") + nroSubitem
                                       + QStringLiteral(" [L1: CANTIDAD_DECLARADA]"),
                                   nivel1);
        // A single group with this quantity is accepted without looking at its FOB value. In the
        // example of 5 units at 100.00, a lone group of 5 at 80.00 would be returned.
        if (rs.RecordCount() == 1)
            return texto(rs, QStringLiteral("NROSUBITEM"));

        // Repeats the first condition and adds the FOB value, so the values are bound in that
        // order: operation, item, quantity, FOB. It separates groups of equal quantity, such as 5
        // at 80.00 and 5 at 100.00.
        const Sentencia nivel2(sqlNivel1 + QStringLiteral(" AND ") + condicionValorFOB(QStringLiteral("FOB")),
                               {interno, id, aSieteDecimales(cantidad), aDosDecimales(fobDeclarado(rsItem, rsSubitem))});
        cn.setSql(nivel2);
        Recordset rs2;
        if (!cn.crearrs(rs2))
            return sinCoincidencia(QStringLiteral("No hay subitems coincidentes para el ITEM ") + nroItem
                                       + QStringLiteral(" entre el TESSORA y el SIM , en el SUBITEM") + nroSubitem
                                       + QStringLiteral(" [L2: MONTO_FOB]"),
                                   nivel2);
        // Only a unique match is returned. If two groups share both quantity and FOB value,
        // neither is chosen.
        if (rs2.RecordCount() == 1)
            return texto(rs2, QStringLiteral("NROSUBITEM"));

        // An undecided search is only logged: this path shows no message and leaves bHayErrores as
        // it was.
        LogDebug(QStringLiteral("[HallarCoincidenciaSubitemTESSORA_SIM]-CASO 00:") + sentenciaConValores(nivel2));
        return {};
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("HallarCoincidenciaSubitemTESSORA_SIM"), kModulo, TipoObjeto::Modulo,
                     Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}
