#include "obligaciones_item.h"

#include "auxiliares_item.h"
#include "documento_despacho.h"
#include "obligaciones_caratula.h"
#include "outbound/core/puntos_perfil.h"

#include "components/dialogos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mensaje_error_en.h"
#include "outbound/core/mod_main.h"

using namespace AuxiliaresItem;

namespace {

// The item's liquidated concepts, the item given as text. The refund rows join as a union when the
// client profile adds them at the level, so identical rows of the whole result then appear once.
const char *const kSqlLiquidacionItem =
    "SELECT DISTINCT MONTO_CONCEPTO, BASE_IMPONIBLE, COEFICIENTE, CODIGO_CONCEPTO, TIPO_OBLIGACION, "
    "MOTIVO_GARANTIA FROM ITEMS_LIQUIDACION_ITEM WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";
const char *const kSqlReintegrosItem =
    " UNION SELECT DISTINCT MONTO, MONTO_BASE, COEFICIENTE_APLICADO, CODIGO_CONCEPTO, 'C', '' "
    "FROM ITEMS_BENEFICIOS_REINTEGROS WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";

// The same without the reason; here the item goes to IDN_ITEM as a number.
const char *const kSqlLiquidacionItemIIBB =
    "SELECT DISTINCT MONTO_CONCEPTO, BASE_IMPONIBLE, COEFICIENTE, CODIGO_CONCEPTO, TIPO_OBLIGACION "
    "FROM ITEMS_LIQUIDACION_ITEM WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";
const char *const kSqlReintegrosItemIIBB =
    " UNION SELECT DISTINCT MONTO, MONTO_BASE, COEFICIENTE_APLICADO, CODIGO_CONCEPTO, 'C' "
    "FROM ITEMS_BENEFICIOS_REINTEGROS WHERE IDN_DESPACHO = ? AND IDN_ITEM = ?";

// Concept 900 of the item against every distribution row of the declaration; without distribution
// rows the concept still gives one row, with empty jurisdiction columns. The jurisdiction's amount is
// the database's product of both factors taken at seven decimals.
const char *const kSqlIngBrutosDesglose =
    "SELECT L.TIPO_OBLIGACION, L.MONTO_CONCEPTO, D.PORC_DISTRIBUCION, J.JRDPRV, J.JRDEXT, "
    "CAST(L.MONTO_CONCEPTO AS DECIMAL(18, 7)) * CAST(D.PORC_DISTRIBUCION AS DECIMAL(18, 7)) AS MONTO_JURISDICCION "
    "FROM ITEMS_LIQUIDACION_ITEM L "
    "LEFT JOIN CARATULA_INGRESOS_BRUTOS D ON D.IDN_DESPACHO = L.IDN_DESPACHO "
    "LEFT JOIN JRD J ON J.JRDNRO = D.JURISDICCION "
    "WHERE L.IDN_DESPACHO = ? AND L.IDN_ITEM = ? AND L.CODIGO_CONCEPTO = '900'";

const char *const kSqlDescripcionConcepto = "SELECT LTAXABR FROM TAX WHERE CTAX = ?";

const char *const kSqlValorEnAduanaItem =
    "SELECT BASE_IMPONIBLE_DOL FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? AND NRO_ITEM = ?";

QString textoObligacionesItem(const Recordset &rs, const char *campo)
{
    return EsNulo(rs.campo(QString::fromLatin1(campo)));
}

bool exportacionRQObligaciones()
{
    return mod().sTipoOperacion == QLatin1String("E") && mod().ConfiguracionB2V.sCFG_ClienteRef == QLatin1String("RQ");
}

QString escribir(NivelObligacion nivel, GrupoObligacion g, const QString &descripcion, const QString &codigo,
                 const QString &tipoObligacion, const QString &textoLog)
{
    g.tipo = TextoTipoObligacion(descripcion, codigo, tipoObligacion);
    if (mod().bLogDetallado)
        LogDebug(textoLog + g.tipo);
    g.moneda = MonedaObligacion();
    return EscribirGrupoObligacion(nivel, g);
}

// A concept liquidated on an item must be described in TAX. This stops the document (no file,
// PRC/Err) instead of the whole program, so the operator can mend the catalogue and generate again.
void conceptoSinDescripcion(const QString &codigo)
{
    ui().mensaje(QStringLiteral("Informacion incompleta en la tabla de jurisdicciones [TAX], verificarlo\r\n"
                                "y reintentar.\r\n"
                                "ID:%1\r\n")
                         .arg(codigo) +
                     kDocumentoNoGenerado,
                 Icono::Critico, Botones::Aceptar, QString());
    mod().bHayErrores = true;
}

// The item's liquidated concepts, with the benefit and refund rows joined when the client profile adds
// them at the level. False when there is no row.
bool abrirConceptos(const PerfilCliente &perfil, Recordset &rs, const char *sqlLiquidacion, const char *sqlReintegros, const QVariant &item,
                    const QString &nivel)
{
    const QString despacho = mod().sDespachoActual;
    Sentencia s(QString::fromLatin1(sqlLiquidacion), {despacho, item});
    if (IncluirTipoObligacionConcepto(perfil, mod().sTipoOperacion, nivel)) {
        s.texto += QString::fromLatin1(sqlReintegros);
        s.parametros << despacho << item;
    }
    conexionHISTORIAL().setSql(s);
    return conexionHISTORIAL().crearrs(rs);
}

// The short box of these builders. A duty builder that fails takes the document with it: a document
// without some of its duties would reach the platform as complete.
void errorCorto(const ErrorSistema &e, const QString &procedimiento, int linea)
{
    mostrarErrorEn(e, procedimiento, QStringLiteral("Mod_Main"), linea);
    mod().bHayErrores = true;
}

} // namespace

namespace {

// The concept's description; without one the document stops (message, bHayErrores, empty text).
QString descripcionConcepto(const QString &codigo)
{
    const QString descripcion = GetConceptoDescripcion(codigo);
    if (descripcion.isEmpty())
        conceptoSinDescripcion(codigo);
    return descripcion;
}

} // namespace

QString GetConceptoDescripcion(const QString &codigo)
{
    try {
        Recordset rs;
        conexionHISTORIAL().setSql(QString::fromLatin1(kSqlDescripcionConcepto), {codigo});
        if (!conexionHISTORIAL().crearrs(rs))
            return {};
        const QVariant descripcion = rs.campo(QStringLiteral("LTAXABR"));
        if (descripcion.isNull())
            throw ErrorSistema(kUsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
        return descripcion.toString();
    } catch (const ErrorSistema &e) {
        errorCorto(e, QStringLiteral("GetConceptoDescripcion"), 1);
        return {};
    }
}

QString GetItemConceptos(const PerfilCliente &perfil, const QString &item, bool nivelProducto)
{
    const NivelObligacion nivel = nivelProducto ? NivelObligacion::Producto : NivelObligacion::Item;
    int linea = 1;
    try {
        Recordset rs;
        if (!abrirConceptos(perfil, rs, kSqlLiquidacionItem, kSqlReintegrosItem, item,
                            nivelProducto ? QStringLiteral("S") : QStringLiteral("I")))
            return {};
        const bool flexRQ = !nivelProducto && exportacionRQObligaciones() && mod().ConfiguracionB2V.bCFG_ConceptosIncluirFlex;
        QString r;
        for (; !rs.Eof(); rs.MoveNext()) {
            linea = 3;
            const QString codigo = textoObligacionesItem(rs, "CODIGO_CONCEPTO");
            const QString descripcion = descripcionConcepto(codigo);
            if (descripcion.isEmpty())
                return {};
            linea = 4;
            const QString tipo = textoObligacionesItem(rs, "TIPO_OBLIGACION");
            GrupoObligacion g;
            g.valor = ValorObligacion(rs.campo(QStringLiteral("MONTO_CONCEPTO")));
            g.baseCalculo = ValorObligacion(rs.campo(QStringLiteral("BASE_IMPONIBLE")));
            g.porcentaje = PorcentajeObligacion(rs.campo(QStringLiteral("COEFICIENTE")));
            const QString motivo = MotivoGarantia(rs.campo(QStringLiteral("MOTIVO_GARANTIA")));
            if (IncluirFlexObligacion()) {
                g.flex = FlexObligacion(codigo, tipo, descripcion, motivo);
            } else if (flexRQ) {
                // RQ's export items carry the obligation type and the guarantee reason alone.
                g.flex = {{QStringLiteral("TIPO_OBLIGACION"), tipo == QLatin1String("BR") ? QStringLiteral("C") : tipo},
                          {QStringLiteral("MOTIVO_GARANTIA"), motivo}};
            }
            r += escribir(nivel, g, descripcion, codigo, tipo, QStringLiteral("Concepto ITEM ") + item + QStringLiteral(": "));
        }
        return r;
    } catch (const ErrorSistema &e) {
        errorCorto(e, QStringLiteral("GetItemConceptos"), linea);
        return {};
    }
}

QString GetItemConceptosIIBB(const PerfilCliente &perfil, const QString &item, double total, double parte)
{
    int linea = 1;
    try {
        Recordset rs;
        if (!abrirConceptos(perfil, rs, kSqlLiquidacionItemIIBB, kSqlReintegrosItemIIBB, EsNumero(item), QStringLiteral("S")))
            return {};
        QString r;
        for (; !rs.Eof(); rs.MoveNext()) {
            linea = 3;
            const QString codigo = textoObligacionesItem(rs, "CODIGO_CONCEPTO");
            const QString descripcion = descripcionConcepto(codigo);
            if (descripcion.isEmpty())
                return {};
            // RQ's export products carry no apportioned duties.
            if (exportacionRQObligaciones())
                return {};
            linea = 4;
            const QString tipo = textoObligacionesItem(rs, "TIPO_OBLIGACION");
            GrupoObligacion g;
            g.valor = ValorObligacion(CalcularProrrateo(total, parte, EsNumero(rs.campo(QStringLiteral("MONTO_CONCEPTO")))));
            g.baseCalculo = ValorObligacion(CalcularProrrateo(total, parte, EsNumero(rs.campo(QStringLiteral("BASE_IMPONIBLE")))));
            g.porcentaje = PorcentajeObligacion(rs.campo(QStringLiteral("COEFICIENTE")));
            if (IncluirFlexObligacion())
                g.flex = FlexObligacion(codigo, tipo, QStringLiteral("IIBB ") + descripcion, QString());
            r += escribir(NivelObligacion::Producto, g, descripcion, codigo, tipo,
                          QStringLiteral("Concepto ITEM ") + item + QStringLiteral(": "));
        }
        return r;
    } catch (const ErrorSistema &e) {
        errorCorto(e, QStringLiteral("GetItemConceptosIIBB"), linea);
        return {};
    }
}

QString GetItemINGBRUTOSDesglose(const QString &despacho, const QString &item)
{
    Recordset rs;
    conexionHISTORIAL().setSql(QString::fromLatin1(kSqlIngBrutosDesglose), {despacho, item});
    if (!conexionHISTORIAL().crearrs(rs))
        return {};
    QString r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString descripcion = QStringLiteral("IIBB ") + textoObligacionesItem(rs, "JRDPRV");
        const QString concepto = textoObligacionesItem(rs, "JRDEXT");
        const QString tipo = textoObligacionesItem(rs, "TIPO_OBLIGACION");
        GrupoObligacion g;
        g.valor = ValorObligacion(rs.campo(QStringLiteral("MONTO_JURISDICCION")));
        g.baseCalculo = ValorObligacion(rs.campo(QStringLiteral("MONTO_CONCEPTO")));
        g.porcentaje = PorcentajeObligacion(rs.campo(QStringLiteral("PORC_DISTRIBUCION")));
        if (IncluirFlexObligacion())
            g.flex = FlexObligacion(concepto, tipo, descripcion, QString());
        r += escribir(NivelObligacion::Item, g, descripcion, concepto, tipo, QStringLiteral("Concepto ITEM INGBRUT DESGLOSE :"));
    }
    return r;
}

QString GetVALORENADUANAItem(const QString &item)
{
    try {
        Recordset rs;
        conexionHISTORIAL().setSql(QString::fromLatin1(kSqlValorEnAduanaItem), {mod().sDespachoActual, item});
        // The first row is read whether or not there is one: an item missing from the declaration has
        // no customs value to share out, and reading past the end reports it instead of letting its
        // products go out with a customs value of zero.
        conexionHISTORIAL().crearrs(rs);
        return dosDecimales(EsNumero(rs.campo(QStringLiteral("BASE_IMPONIBLE_DOL"))));
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetVALORENADUANAItem"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}

QString ObligacionesItemDocumento::GetItemConceptos(const PerfilCliente &perfil, const QString &item, bool nivelProducto) const
{
    return ::GetItemConceptos(perfil, item, nivelProducto);
}

QString ObligacionesItemDocumento::GetItemConceptosIIBB(const PerfilCliente &perfil, const QString &item, double total,
                                                        double parte) const
{
    return ::GetItemConceptosIIBB(perfil, item, total, parte);
}

QString ObligacionesItemDocumento::GetVALORENADUANAItem(const QString &item) const
{
    return ::GetVALORENADUANAItem(item);
}
