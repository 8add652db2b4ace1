/*
 * Writes the flex field groups of declarations, items and products as name and value pairs. The
 * declaration and item functions hand a table of Campo entries to tablaCaratula or tablaItem,
 * which run a stored procedure through procedimiento and write one group per entry in table order.
 * Licence items take another path: RQ_GetItemFlexFieldsDJAI reads stored name and value rows and
 * keeps three names. A procedure without a usable result sets bHayErrores; an empty text alone can
 * also mean no rows, so the flag tells the two apart.
 */
#include "flex_rq.h"

#include "components/dialogos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/mod_main.h"

#include <QStringList>

const char *const kMensajeFaltanProcedimientos =
    "ERROR CRITICO, FALTAN STORES PROCEDURES VITALES EN LA BASE DE DATOS PARA EL FUNCIONAMIENTO CORRECTO DEL "
    "PROGRAMA, EL PROGRAMA SE CERRARA";

namespace {

// The flex rows of a licence item's first article (the inbound program stores them per article).
const char *const kSqlFlexLicencia =
    "SELECT ID, nombre, valor, destinoPasamanoOtro FROM flexsV2B WHERE interno = ? "
    "AND ItemArtID = (SELECT MIN(idext) FROM subitems WHERE interno = ? AND NROITEM = ?) ORDER BY ID";

const QString kGrupoDeclaracion = QStringLiteral("declarationFlexField");
const QString kGrupoItem = QStringLiteral("declarationItemFlexField");

// One flex field of a table: the name written, the column read, and whether its "|" are line breaks.
struct Campo
{
    // The tables fill this struct by position, in the order name, column, saltos, fijo, so a new
    // member belongs at the end.
    const char *nombre;
    const char *columna;  // nullptr: the fixed value
    bool saltos = false;
    // Used only without a column: {"MONEDA_GARANTIA", nullptr, false, "USD"} writes USD, and
    // {"FACILIDAD_PAGO", nullptr} writes an empty value.
    const char *fijo = "";
};

void grupo(EscritorXml &x, const QString &elemento, const QString &nombre, const QString &valor)
{
    x.abrir(elemento);
    x.elemento(QStringLiteral("flexFieldName"), nombre);
    x.elemento(QStringLiteral("flexFieldValue"), valor);
    x.cerrar(elemento);
}

QString valor(const Recordset &rs, const Campo &c)
{
    if (!c.columna)
        return QString::fromLatin1(c.fijo);
    QString v = EsNulo(rs.campo(QString::fromLatin1(c.columna)));
    // "A|B" becomes A and B on two lines; in fields without saltos the bar is kept as stored.
    if (c.saltos)
        v.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    return v;
}

// Each entry gives a group even when its value is empty, so the set of names does not depend on
// the data.
void tabla(EscritorXml &x, const QString &elemento, const Recordset &rs, std::initializer_list<Campo> campos)
{
    for (const Campo &c : campos)
        grupo(x, elemento, QString::fromLatin1(c.nombre), valor(rs, c));
}

// Runs a procedure of the management database. False when it gave no result set at all (and, for a
// procedure that must answer every declaration, no row): the broker's database lacks it, and the
// document must not be written.
bool procedimiento(const QString &llamada, const QVariantList &parametros, Recordset &rs, bool filaRequerida)
{
    Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
    cn.setSql(llamada, parametros);
    // An accepted empty result is told from an absent procedure by its columns: with filaRequerida
    // false, 12 columns and no row returns true, while no columns at all shows the message and
    // stops.
    if (cn.crearrs(rs) || (!filaRequerida && rs.cantidadCampos() > 0))
        return true;
    ui().mensaje(QString::fromLatin1(kMensajeFaltanProcedimientos), Icono::Critico, Botones::Aceptar, tituloPrograma());
    mod().bHayErrores = true;
    return false;
}

bool caratula(Recordset &rs)
{
    return RQ_ProcedimientoCaratula(rs, true);
}

bool items(const QString &item, const QString &subitem, Recordset &rs)
{
    return procedimiento(QStringLiteral("{call SPdevolverItemsXNroDespachoVdl(?, ?, ?)}"),
                         {mod().sDespachoActual, item, subitem}, rs, false);
}

// The item tables carry the values of the last row the procedure gave.
QString tablaItem(const QString &item, std::initializer_list<Campo> campos)
{
    Recordset rs;
    // Covers a failed call, with the flag set, and an item without rows, with no flag; MoveLast
    // needs at least one row.
    if (!items(item, QString(), rs) || rs.RecordCount() == 0)
        return {};
    rs.MoveLast();
    EscritorXml x;
    tabla(x, kGrupoItem, rs, campos);
    return x.texto();
}

QString tablaCaratula(std::initializer_list<Campo> campos)
{
    Recordset rs;
    if (!caratula(rs))
        return {};
    EscritorXml x;
    // Unlike the item tables, each row writes the full table: two rows of a ten-field table would
    // give twenty groups.
    for (; !rs.Eof(); rs.MoveNext())
        tabla(x, kGrupoDeclaracion, rs, campos);
    return x.texto();
}

} // namespace

QString RQ_IMPO_GetDeclarationFlexFields()
{
    return tablaCaratula({
        {"PLAZO", "PLAZO"},
        {"DEPALMACENAMIENTO", "DEPALMACENAMIENTO"},
        {"DOC_TRANSPORTE", "DOC_TRANSPORTE"},
        {"IDENT_MANIFESTO", "IDENT_MANIFESTO"},
        {"NOMBRE_TRANSPORTE", "NOMBRE_TRANSPORTE"},
        {"BANDERA", "BANDERA"},
        {"NRO_GARANTIA", "NRO_GARANTIA"},
        {"VALOR_GARANTIA", "VALOR_GARANTIA"},
        {"MONEDA_GARANTIA", nullptr, false, "USD"},
        {"MOTIVO_CANCELACION", "MOTIVO_CANCELACION"},
    });
}

QString RQ_EXPO_GetDeclarationFlexFields()
{
    return tablaCaratula({
        {"FACILIDAD_PAGO", nullptr},
        {"INFORMACION_COMPLEMENTARIA", "INFORMACION_COMPLEMENTARIA", true},
        {"NOMBRE_TRANSP", "NOMBRE_TRANSPORTE"},
        {"MARCA", "MARCA"},
        {"IVA_INSCRIPTO", "IVA_INSCRIPTO"},
        {"MOTIVO_CANCELACION", "MOTIVO_CANCELACION"},
        {"DOCUMENTOS_DESPACHO", "DOCUMENTOS_DESPACHO", true},
        {"PAIS_MEIO_TRANSP", "PAIS_MEIO_TRANSP"},
        {"CUIT_AGENTE", "CUIT_AGENTE"},
        {"ADUANA_SALIDA", "ADUANA_SALIDA"},
        {"BULTOS", "BULTOS"},
    });
}

// The written names do not always match the columns: ORIGEN is read from PAIS_ORIGEN and
// PAIS_PRO_DST from PAIS_PROD_DST. Changing a first string changes the document, changing a second
// changes what is read.
QString RQ_IMPO_GetItemFlexFields(const QString &sNroItem)
{
    return tablaItem(sNroItem, {
        {"ESTADO_MERCADERIA", "ESTADO_MERC"},
        {"ACUERDO", "ACUERDO"},
        {"ORIGEN", "PAIS_ORIGEN"},
        {"CANTIDAD_ESPECIFICA", "CANTIDAD_ESPECIFICA"},
        {"UN_ESPECIFICA", "UN_ESPECIFICA"},
        {"PAIS_PRO_DST", "PAIS_PROD_DST"},
        {"VENTAJAS_ITEMS", "VENTAJA", true},
        {"INFORMACION_COMPLEMENTARIAS", "INFORMACION_COMPLEMENTARIA", true},
        {"VALOR_FOB_USD", "VALOR_FOB_USD"},
    });
}

QString RQ_EXPO_GetItemFlexFields(const QString &sNroItem)
{
    return tablaItem(sNroItem, {
        {"VALOR_FOB_USD", "VALOR_FOB_USD"},
        {"PAIS_ORIGEN", "PAIS_ORIGEN"},
        {"PAIS_PROD_DST", "PAIS_PROD_DST"},
        {"CANT_ESTADISTICA", "CANT_ESTADISTICA"},
        {"UN_ESTADISTICA", "UN_ESTADISTICA"},
        {"INSIMPTEMP", "INSIMPTEMP"},
        {"INSIMPCONS", "INSIMPCONS"},
        {"A_DEDUCIR", "A_DEDUCIR"},
        {"A_INCLUIR", "A_INCLUIR"},
        {"COEFICIENTE_EXP", "COEFICIENTE_EXP"},
        {"INFORMACION_COMPLEMENTARIA", "INFORMACION_COMPLEMENTARIA", true},
        {"VENTAJA", "VENTAJA", true},
        {"ESTADO_MERC", "ESTADO_MERC"},
        {"CALIDAD", "CALIDAD"},
        {"PAGO_CANONES", "PAGO_CANONES"},
        {"VALOR_ADUANA", "VALOR_ADUANA"},
    });
}

QString RQ_GetProductFlexFieldSufijo(const QString &sNroItem, const QString &sNroSubitem)
{
    Recordset rs;
    if (!items(sNroItem, sNroSubitem, rs))
        return {};
    EscritorXml x;
    // Here each row counts, not the last one alone: three rows give three SUFIJO groups.
    for (; !rs.Eof(); rs.MoveNext())
        tabla(x, QStringLiteral("productFlexField"), rs, {{"SUFIJO", "SUFIJOSRQ", true}});
    return x.texto();
}

QString RQ_GetItemFlexFieldsDJAI(const Recordset &rsItem, const QString &sInterno)
{
    static const QStringList kNombres{QStringLiteral("CERTIFICADO_ORIGEN"), QStringLiteral("REGIMEN"),
                                      QStringLiteral("NRO_VINS")};
    Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
    // The operation is bound twice, for the flex rows and for the subquery that picks the item's
    // lowest idext. An item without article lines makes MIN give NULL, which matches nothing, so
    // the text is empty.
    cn.setSql(QString::fromLatin1(kSqlFlexLicencia),
              {sInterno, sInterno, EsNulo(rsItem.campo(QStringLiteral("NRO_ITEM")))});
    Recordset rs;
    if (!cn.crearrs(rs))
        return {};
    EscritorXml x;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Upper case is used both to match and to write: a stored "Regimen" passes and is written
        // as REGIMEN, while names outside the list are skipped.
        const QString nombre = EsNulo(rs.campo(QStringLiteral("nombre"))).toUpper();
        if (kNombres.contains(nombre))
            grupo(x, QStringLiteral("itemFlexField"), nombre, EsNulo(rs.campo(QStringLiteral("valor"))));
    }
    return x.texto();
}

QString RQ_DJAI_GetItemFlexFields(const Recordset &rsItem, const QString &sInterno)
{
    return RQ_GetItemFlexFieldsDJAI(rsItem, sInterno);
}

// With filaRequerida false a caller accepts a result set without rows; tablaCaratula, through
// caratula, asks for at least one.
bool RQ_ProcedimientoCaratula(Recordset &rs, bool filaRequerida)
{
    return procedimiento(QStringLiteral("{call SPdevolverCaratulaXNroDespachoVdl(?)}"), {mod().sDespachoActual}, rs,
                         filaRequerida);
}
