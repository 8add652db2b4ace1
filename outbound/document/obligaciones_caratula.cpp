/*
 * Builds the header's duty groups from database rows and holds the text helpers that the item and
 * product builders share. The three public header builders differ in their SQL and in a small row
 * reader; both go to construirObligaciones, which runs the query, turns the row into a
 * GrupoObligacion and appends its XML. The declaration number, operation type, settings and
 * connection come from mod(), so these must be set before a builder is called. An empty result is
 * ambiguous by itself: bHayErrores tells a failure from a header without duties.
 */
#include "obligaciones_caratula.h"

#include "escritor_xml.h"
#include "outbound/core/puntos_perfil.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"

#include <functional>

namespace {

// Concepts that the header never carries: 429 and 450 to 472.
QString conceptosExcluidos()
{
    // The codes carry their own quotes because the list is pasted into the SQL text rather than
    // bound as parameters. It is built from constants alone and holds 24 codes: '429','450','451'
    // and so on up to '472'.
    QStringList codigos{QStringLiteral("'429'")};
    for (int c = 450; c <= 472; ++c)
        codigos << QStringLiteral("'%1'").arg(c);
    return codigos.join(QLatin1Char(','));
}

QString textoObligacionesCaratula(const Recordset &rs, const char *campo)
{
    return EsNulo(rs.campo(QString::fromLatin1(campo)));
}

// The texts of one duty row, as each builder reads them.
struct FilaObligacion
{
    QString descripcion;
    QString codigo;
    // Kept as the database gives it. TextoTipoObligacion writes "BR" as "C" in dutyType, so a
    // reader that treats guarantees apart must test this raw value.
    QString tipoObligacion;
    // Left unformatted: the shared loop passes it through ValorObligacion, so readers need not
    // format amounts.
    QVariant monto;
    QList<QPair<QString, QString>> flex;
};

// The row loop that every header duty builder shares: one group per row, in the database's order. A
// result set that cannot be opened gives no duties; an error shows its message, names the builder
// and marks the document.
QString construirObligaciones(const QString &procedimiento, const Sentencia &sentencia, const QString &textoLog,
                              const std::function<FilaObligacion(const Recordset &rs, bool flex)> &leerFila)
{
    try {
        Conexion &cn = requerido(mod().cnHISTORIAL, QStringLiteral("cnHISTORIAL"));
        cn.setSql(sentencia);
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        // The flex setting and the currency do not depend on the row, so they are read once. Being
        // inside the try, an ErrorSistema raised while the currency is looked up also marks the
        // document.
        const bool flex = IncluirFlexObligacion();
        const QString moneda = MonedaObligacion();
        QString r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const FilaObligacion f = leerFila(rs, flex);
            GrupoObligacion g;
            g.tipo = TextoTipoObligacion(f.descripcion, f.codigo, f.tipoObligacion);
            if (mod().bLogDetallado)
                LogDebug(textoLog + g.tipo);
            g.valor = ValorObligacion(f.monto);
            g.moneda = moneda;
            g.flex = f.flex;
            r += EscribirGrupoObligacion(NivelObligacion::Caratula, g);
        }
        return r;
    } catch (const ErrorSistema &e) {
        mostrarError(e, procedimiento, QStringLiteral("Mod_Main"), TipoObjeto::Modulo, Icono::Exclamacion);
        mod().bHayErrores = true;
        // Groups already gathered in r are dropped, so an error on the third row does not leave a
        // list with the first two.
        return {};
    }
}

} // namespace

QString EscribirGrupoObligacion(NivelObligacion nivel, const GrupoObligacion &grupo)
{
    QString elemento;
    QString elementoFlex;
    // There is no default branch: a level added to NivelObligacion needs both its names here, or
    // its elements would be written with an empty name.
    switch (nivel) {
    case NivelObligacion::Caratula:
        elemento = QStringLiteral("declarationDuty");
        elementoFlex = QStringLiteral("declarationDutyFlexField");
        break;
    case NivelObligacion::Item:
        elemento = QStringLiteral("declarationItemDuty");
        elementoFlex = QStringLiteral("declarationItemDutyFlexField");
        break;
    case NivelObligacion::Producto:
        elemento = QStringLiteral("productDuty");
        elementoFlex = QStringLiteral("productDutyFlexField");
        break;
    }
    EscritorXml x;
    x.abrir(elemento);
    x.elemento(QStringLiteral("dutyType"), grupo.tipo);
    x.elemento(QStringLiteral("dutyValue"), grupo.valor);
    x.elemento(QStringLiteral("dutyCurrency"), grupo.moneda);
    // At header level these two elements are left out altogether, not written empty, even if the
    // group has values for them.
    if (nivel != NivelObligacion::Caratula) {
        x.elemento(QStringLiteral("dutyBasisOfCalculus"), grupo.baseCalculo);
        x.elemento(QStringLiteral("dutyPercentage"), grupo.porcentaje);
    }
    // Each pair gets an element of its own, so the four pairs of FlexObligacion give four siblings
    // after the duty's own values.
    for (const auto &[nombre, valor] : grupo.flex) {
        x.abrir(elementoFlex);
        x.elemento(QStringLiteral("flexFieldName"), nombre);
        x.elemento(QStringLiteral("flexFieldValue"), valor);
        x.cerrar(elementoFlex);
    }
    x.cerrar(elemento);
    return x.texto();
}

// With all three settings on, the description "DERECHOS", code "010" and type "BR" give
// "DERECHOS010C"; with the code setting alone they give "010". With none on, the text is empty.
QString TextoTipoObligacion(const QString &descripcion, const QString &codigo, const QString &tipoObligacion)
{
    const TipoConfiguracionB2V &cfg = mod().ConfiguracionB2V;
    QString r;
    if (cfg.bCFG_ConceptosDescripcion)
        r += descripcion;
    if (cfg.bCFG_ConceptosSIM)
        r += codigo;
    if (cfg.bCFG_ConceptosTipoObligacion)
        r += tipoObligacion == QLatin1String("BR") ? QStringLiteral("C") : tipoObligacion;
    return r;
}

QString ValorObligacion(const QVariant &valor)
{
    return Formato::numero(EsNumero(valor), QStringLiteral("0.00")).trimmed();
}

QString PorcentajeObligacion(const QVariant &valor)
{
    // The comma must become a point before the comparison below, which looks for "0.00". A rate of
    // 0.004 becomes "0,00", then "0.00", and so ends as "0.01", just like a true zero.
    QString r = ValorObligacion(valor).replace(QLatin1Char(','), QLatin1Char('.'));
    if (r == QLatin1String("0.00"))
        r = QStringLiteral("0.01");
    return r;
}

QString MonedaObligacion()
{
    // The call needs a variable for the exchange rate; its value is not used here.
    double tipoCambio = 0;
    return EquivalenciaMonedas(QStringLiteral("DOL"), tipoCambio);
}

QString MotivoGarantia(const QVariant &valor)
{
    const QString t = EsNulo(valor);
    // Trimming and upper case serve the comparison alone: " nulo " gives an empty text, while any
    // other reason is returned with its blanks and case untouched.
    return t.trimmed().toUpper() == QLatin1String("NULO") ? QString() : t;
}

bool IncluirFlexObligacion()
{
    // When this is false, GetItemConceptos may still write its shorter two-field list for RQ
    // exports, so a change to the export test here also changes which list those items carry.
    return mod().ConfiguracionB2V.bCFG_ConceptosIncluirFlex && mod().sTipoOperacion != QLatin1String("E");
}

QList<QPair<QString, QString>> FlexObligacion(const QString &concepto, const QString &tipoObligacion,
                                              const QString &descripcion, const QString &motivoGarantia)
{
    // The type goes in as received: a "BR" passed here stays "BR" in TIPO_OBLIGACION although
    // dutyType shows it as "C".
    return {{QStringLiteral("CONCEPTO"), concepto},
            {QStringLiteral("TIPO_OBLIGACION"), tipoObligacion},
            {QStringLiteral("DESCRIPCION"), descripcion},
            {QStringLiteral("MOTIVO_GARANTIA"), motivoGarantia}};
}

QString GetCaratulaConceptos(const PerfilCliente &perfil)
{
    const QString excluidos = conceptosExcluidos();
    // The row reader below takes these columns by position, 0 to 4, so their order here and in the
    // union must stay the same. The inner join leaves out concepts that have no row in TAX.
    Sentencia sentencia(QStringLiteral("SELECT T.LTAXABR, L.MONTO_CONCEPTO, L.CODIGO_CONCEPTO, L.TIPO_OBLIGACION, "
                                       "L.MOTIVO_GARANTIA "
                                       "FROM CARATULA_LIQUIDACIONES L INNER JOIN TAX T ON T.CTAX = L.CODIGO_CONCEPTO "
                                       "WHERE L.IDN_DESPACHO = ? AND L.CODIGO_CONCEPTO NOT IN (%1)")
                            .arg(excluidos),
                        {mod().sDespachoActual});
    // "C" asks the client profile about the header level; the item builders ask the same question
    // with "I" and "S".
    if (IncluirTipoObligacionConcepto(perfil, mod().sTipoOperacion, QStringLiteral("C"))) {
        // UNION drops identical rows of the whole result, as the broker's statement always did.
        sentencia.texto += QStringLiteral(" UNION "
                                          "SELECT T.LTAXABR, B.MONTO, B.CODIGO_CONCEPTO, 'C', '' "
                                          "FROM caratula_beneficios_reintegros B INNER JOIN TAX T ON T.CTAX = "
                                          "B.CODIGO_CONCEPTO WHERE B.IDN_DESPACHO = ? AND B.CODIGO_CONCEPTO NOT IN (%1)")
                               .arg(excluidos);
        // The union brings a second placeholder, so the declaration number is bound twice, in the
        // order of the placeholders.
        sentencia.parametros << mod().sDespachoActual;
    }
    return construirObligaciones(QStringLiteral("GetCaratulaConceptos"), sentencia, QStringLiteral("Concepto Caratula: "),
                                 [](const Recordset &rs, bool flex) {
                                     FilaObligacion f;
                                     f.descripcion = EsNulo(rs.campo(0));
                                     f.monto = rs.campo(1);
                                     f.codigo = EsNulo(rs.campo(2));
                                     f.tipoObligacion = EsNulo(rs.campo(3));
                                     // Guarantees ("BR") travel without flex fields.
                                     if (flex && f.tipoObligacion != QLatin1String("BR"))
                                         f.flex = FlexObligacion(f.codigo, f.tipoObligacion, f.descripcion,
                                                                 MotivoGarantia(rs.campo(4)));
                                     return f;
                                 });
}

// Adds up concept 900 from the item rows, giving one duty per obligation type: items of 100.00 and
// 50.00 under one type become a single duty of 150.00. Without such rows the grouping returns
// nothing, so no zero duty is written.
QString GetCaratulaINGBRUTOS()
{
    const Sentencia sentencia(QStringLiteral("SELECT SUM(CAST(MONTO_CONCEPTO AS FLOAT)) AS MONTO_CONCEPTO, TIPO_OBLIGACION, "
                                             "CODIGO_CONCEPTO FROM ITEMS_LIQUIDACION_ITEM "
                                             "WHERE IDN_DESPACHO = ? AND CODIGO_CONCEPTO = '900' "
                                             "GROUP BY TIPO_OBLIGACION, CODIGO_CONCEPTO"),
                              {mod().sDespachoActual});
    return construirObligaciones(QStringLiteral("GetCaratulaINGBRUTOS"), sentencia,
                                 QStringLiteral("Concepto en Caratula INGBRUTOS: "), [](const Recordset &rs, bool flex) {
                                     FilaObligacion f;
                                     f.descripcion = QStringLiteral("INGRESOS BRUTOS");
                                     f.monto = rs.campo(QStringLiteral("MONTO_CONCEPTO"));
                                     f.codigo = textoObligacionesCaratula(rs, "CODIGO_CONCEPTO");
                                     f.tipoObligacion = textoObligacionesCaratula(rs, "TIPO_OBLIGACION");
                                     // Unlike GetCaratulaConceptos, a "BR" row keeps its flex
                                     // fields here; the guarantee reason is empty because the
                                     // grouped query does not read it.
                                     if (flex)
                                         f.flex = FlexObligacion(f.codigo, f.tipoObligacion, f.descripcion, QString());
                                     return f;
                                 });
}

// Finds the header concepts whose code is the JRDEXT of a jurisdiction listed for the declaration.
// The amount is the one liquidated for that concept, taken whole, whereas GetItemINGBRUTOSDesglose
// multiplies the item's concept 900 by a distribution factor.
QString GetCaratulaINGBRUTOSDesglose()
{
    const Sentencia sentencia(QStringLiteral("SELECT CAST(L.MONTO_CONCEPTO AS DECIMAL(18,7)) AS MONTO_CONCEPTO, "
                                             "L.CODIGO_CONCEPTO, L.TIPO_OBLIGACION, J.JRDPRV "
                                             "FROM CARATULA_LIQUIDACIONES L "
                                             "INNER JOIN CARATULA_INGRESOS_BRUTOS I ON I.IDN_DESPACHO = L.IDN_DESPACHO "
                                             "INNER JOIN JRD J ON J.JRDEXT = L.CODIGO_CONCEPTO AND J.JRDNRO = I.JURISDICCION "
                                             "WHERE L.IDN_DESPACHO = ?"),
                              {mod().sDespachoActual});
    return construirObligaciones(QStringLiteral("GetCaratulaINGBRUTOSDesglose"), sentencia,
                                 QStringLiteral("Concepto INGBRUTOS Desglose: "), [](const Recordset &rs, bool flex) {
                                     FilaObligacion f;
                                     f.descripcion = QStringLiteral("IIBB ") + textoObligacionesCaratula(rs, "JRDPRV");
                                     f.monto = rs.campo(QStringLiteral("MONTO_CONCEPTO"));
                                     f.codigo = textoObligacionesCaratula(rs, "CODIGO_CONCEPTO");
                                     f.tipoObligacion = textoObligacionesCaratula(rs, "TIPO_OBLIGACION");
                                     // The flex description is the fixed text, while dutyType may
                                     // carry "IIBB " and the JRDPRV value; the item breakdown uses
                                     // the jurisdiction text in both places.
                                     if (flex)
                                         f.flex = FlexObligacion(f.codigo, f.tipoObligacion,
                                                                 QStringLiteral("INGRESOS BRUTOS"), QString());
                                     return f;
                                 });
}
