/*
 * Checks the header's duty groups, from the small functions that format a type, value, percentage,
 * reason or currency up to those that read the settlement tables and write whole groups.
 * Configuration flags choose which parts appear, and the operation type decides about refund rows
 * and flex fields. Tests that query load the same import first with `cargarImportacion` and then
 * change flags or rows, so a flag must be set before the call it is meant to affect.
 */
#include "oficina_documento.h"

#include "outbound/document/obligaciones_caratula.h"
#include "tests/outbound/perfil_prueba.h"

namespace {

class ObligacionesCaratulaTest : public OficinaDocumento
{
};

TEST_F(ObligacionesCaratulaTest, TextoDelTipoSegunLaConfiguracion)
{
    struct Caso
    {
        bool descripcion, sim, tipo;
        const char *tipoObligacion;
        const char *texto;
    };
    // The enabled parts are joined in a fixed order: description, SIM code, obligation type. With
    // the three on, "IVA", "010" and "BR" give "IVA010C", because "BR" is written as "C" while
    // "GA" stays. With none on, the text is empty.
    const Caso casos[] = {
        {false, false, false, "C", ""},     {true, true, false, "C", "IVA010"}, {true, true, true, "BR", "IVA010C"},
        {false, false, true, "BR", "C"},    {false, true, true, "GA", "010GA"}, {true, false, false, "C", "IVA"},
    };
    for (const Caso &c : casos) {
        cfg().bCFG_ConceptosDescripcion = c.descripcion;
        cfg().bCFG_ConceptosSIM = c.sim;
        cfg().bCFG_ConceptosTipoObligacion = c.tipo;
        EXPECT_EQ(TextoTipoObligacion(QStringLiteral("IVA"), QStringLiteral("010"), QString::fromLatin1(c.tipoObligacion)),
                  QString::fromLatin1(c.texto));
    }
}

TEST_F(ObligacionesCaratulaTest, FormasDeLosValores)
{
    EXPECT_EQ(ValorObligacion(123.456), QStringLiteral("123,46"));
    // A null amount is written as zero rather than left blank.
    EXPECT_EQ(ValorObligacion(QVariant()), QStringLiteral("0,00"));
    // Text with a decimal comma is accepted, and the half rounds up. As a binary double, 1.005
    // lies slightly below the half, so plain rounding of it could give 1,00.
    EXPECT_EQ(ValorObligacion(QStringLiteral("1,005")), QStringLiteral("1,01"));
    // Percentages use a decimal point, unlike amounts, and never fall below 0.01 here: both 0 and
    // 0.004, which would round to 0.00, are raised to it.
    EXPECT_EQ(PorcentajeObligacion(21), QStringLiteral("21.00"));
    EXPECT_EQ(PorcentajeObligacion(0), QStringLiteral("0.01"));
    EXPECT_EQ(PorcentajeObligacion(0.004), QStringLiteral("0.01"));
    // The word counts as no reason whatever its case or surrounding blanks, but only when it is
    // the whole text; a longer reason that starts with it is kept.
    EXPECT_EQ(MotivoGarantia(QStringLiteral(" nulo ")), QString());
    EXPECT_EQ(MotivoGarantia(QStringLiteral("NULO POR X")), QStringLiteral("NULO POR X"));
    EXPECT_EQ(MotivoGarantia(QVariant()), QString());
    EXPECT_EQ(MonedaObligacion(), QStringLiteral("USD"));
    cfg().bCFG_IgnorarRelacionMoneda = true;
    EXPECT_EQ(MonedaObligacion(), QStringLiteral("DOL"));
}

TEST_F(ObligacionesCaratulaTest, GrupoEnLosTresNiveles)
{
    GrupoObligacion g{QStringLiteral("IVA&"), QStringLiteral("1,00"), QStringLiteral("USD"), QStringLiteral("5,00"),
                      QStringLiteral("0.01"), {{QStringLiteral("TIPO_OBLIGACION"), QStringLiteral("C")}}};
    // The header level leaves out the basis and the percentage although the group has them, while
    // the product level writes both. The level also sets the element names, including that of the
    // flex field.
    EXPECT_EQ(EscribirGrupoObligacion(NivelObligacion::Caratula, g),
              QStringLiteral("<declarationDuty><dutyType>IVA&amp;</dutyType><dutyValue>1,00</dutyValue><dutyCurrency>USD"
                             "</dutyCurrency><declarationDutyFlexField><flexFieldName>TIPO_OBLIGACION</flexFieldName>"
                             "<flexFieldValue>C</flexFieldValue></declarationDutyFlexField></declarationDuty>"));
    g.flex.clear();
    EXPECT_EQ(EscribirGrupoObligacion(NivelObligacion::Producto, g),
              QStringLiteral("<productDuty><dutyType>IVA&amp;</dutyType><dutyValue>1,00</dutyValue><dutyCurrency>USD"
                             "</dutyCurrency><dutyBasisOfCalculus>5,00</dutyBasisOfCalculus><dutyPercentage>0.01"
                             "</dutyPercentage></productDuty>"));
    // An empty group is still written, with an empty duty type, so a caller that wants no duty
    // must not call this.
    EXPECT_TRUE(EscribirGrupoObligacion(NivelObligacion::Item, GrupoObligacion{})
                    .startsWith(QStringLiteral("<declarationItemDuty><dutyType></dutyType>")));
}

TEST_F(ObligacionesCaratulaTest, ConceptosDeCaratula)
{
    cargarImportacion();
    cfg().bCFG_ConceptosIncluirFlex = false;
    cfg().bCFG_ConceptosTipoObligacion = false;
    // Collects the duty types in the text and sorts them, so the comparisons don't depend on row
    // order but still show duplicates.
    auto tipos = [](const QString &texto) {
        QStringList r;
        qsizetype i = 0;
        while ((i = texto.indexOf(QStringLiteral("<dutyType>"), i)) >= 0) {
            // Skips the ten characters of the opening tag, which also moves the next search
            // forward and lets the loop end.
            i += 10;
            r << texto.mid(i, texto.indexOf(QLatin1Char('<'), i) - i);
        }
        r.sort();
        return r;
    };
    // Refund rows joined (default profile): 429 and a concept without description stay out.
    EXPECT_EQ(tipos(GetCaratulaConceptos(*perfilConfigurado())), QStringList({"DERECHOS011", "IIBB BA905", "IVA010", "REINTEGRO020"}));
    // Two identical rows: two duties without the refund rows, one with them.
    historial("INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
              "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '010', 210.456, 'C', ' nulo ');");
    EXPECT_EQ(tipos(GetCaratulaConceptos(*perfilConfigurado())).count(QStringLiteral("IVA010")), 1);
    // For this operation type the refund rows are not joined: REINTEGRO020 disappears and the two
    // equal IVA rows are no longer merged.
    m().sTipoOperacion = QStringLiteral("O");
    EXPECT_EQ(tipos(GetCaratulaConceptos(*perfilConfigurado())), QStringList({"DERECHOS011", "IIBB BA905", "IVA010", "IVA010"}));
}

// The header never carries 429 nor 450 to 472: the range's bounds are out, their neighbours in.
TEST_F(ObligacionesCaratulaTest, ConceptosExcluidosHastaLosBordesDelRango)
{
    cargarImportacion();
    cfg().bCFG_ConceptosIncluirFlex = false;
    cfg().bCFG_ConceptosTipoObligacion = false;
    cfg().bCFG_ConceptosDescripcion = false;
    // A code needs its TAX row to appear at all, since a concept without a description is left
    // out. Without it, the excluded codes would be missing for the wrong reason.
    for (const char *c : {"428", "430", "449", "450", "461", "472", "473"})
        historial(QStringLiteral("INSERT INTO TAX (CTAX, LTAXABR) VALUES ('%1', 'T%1');"
                                 "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
                                 "TIPO_OBLIGACION, MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '%1', 1, 'C', NULL);")
                      .arg(QLatin1String(c))
                      .toUtf8()
                      .constData());
    const QString conceptos = GetCaratulaConceptos(*perfilConfigurado());
    for (const char *dentro : {"428", "430", "449", "473"})
        EXPECT_TRUE(conceptos.contains(QStringLiteral("<dutyType>%1</dutyType>").arg(QLatin1String(dentro)))) << dentro;
    for (const char *fuera : {"429", "450", "461", "472"})
        EXPECT_FALSE(conceptos.contains(QLatin1String(fuera))) << fuera;
}

TEST_F(ObligacionesCaratulaTest, FlexSoloFueraDeExportacionYSinGarantia)
{
    cargarImportacion();
    const QString conceptos = GetCaratulaConceptos(*perfilConfigurado());
    // The stored 210.456 is written as 210,46, and the flex field follows the currency directly.
    EXPECT_TRUE(conceptos.contains(QStringLiteral("<dutyType>IVA010C</dutyType><dutyValue>210,46</dutyValue><dutyCurrency>USD"
                                                  "</dutyCurrency><declarationDutyFlexField><flexFieldName>CONCEPTO")));
    // Here the group closes right after the currency, which proves that this duty has no flex
    // field even though they are switched on.
    EXPECT_TRUE(conceptos.contains(QStringLiteral("<dutyType>DERECHOS011C</dutyType><dutyValue>100,00</dutyValue>"
                                                  "<dutyCurrency>USD</dutyCurrency></declarationDuty>")));
    EXPECT_TRUE(GetCaratulaINGBRUTOS().contains(QStringLiteral("declarationDutyFlexField")));
    m().sTipoOperacion = QStringLiteral("E");
    EXPECT_FALSE(GetCaratulaConceptos(*perfilConfigurado()).contains(QStringLiteral("FlexField")));
    EXPECT_FALSE(GetCaratulaINGBRUTOSDesglose().contains(QStringLiteral("FlexField")));
}

TEST_F(ObligacionesCaratulaTest, IngresosBrutosPorTipoYPorJurisdiccion)
{
    cargarImportacion();
    cfg().bCFG_ConceptosIncluirFlex = false;
    // The new row has the same concept but another obligation type, so it must form a duty of its
    // own and not be added to the 20,00 of type C. The breakdown by jurisdiction stays as it was.
    historial("INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
              "TIPO_OBLIGACION) VALUES ('15001IC04000123A', 2, '900', 1, 'GA');");
    EXPECT_EQ(GetCaratulaINGBRUTOS(),
              QStringLiteral("<declarationDuty><dutyType>INGRESOS BRUTOS900C</dutyType><dutyValue>20,00</dutyValue>"
                             "<dutyCurrency>USD</dutyCurrency></declarationDuty><declarationDuty><dutyType>"
                             "INGRESOS BRUTOS900GA</dutyType><dutyValue>1,00</dutyValue><dutyCurrency>USD</dutyCurrency>"
                             "</declarationDuty>"));
    EXPECT_EQ(GetCaratulaINGBRUTOSDesglose(),
              QStringLiteral("<declarationDuty><dutyType>IIBB BUENOS AIRES905C</dutyType><dutyValue>30,00</dutyValue>"
                             "<dutyCurrency>USD</dutyCurrency></declarationDuty>"));
    // With no rows left, both functions return an empty text and leave the error mark unset, so
    // having nothing to declare differs from a failure.
    historial("DELETE FROM CARATULA_INGRESOS_BRUTOS; DELETE FROM ITEMS_LIQUIDACION_ITEM;");
    EXPECT_EQ(GetCaratulaINGBRUTOSDesglose(), QString());
    EXPECT_EQ(GetCaratulaINGBRUTOS(), QString());
    EXPECT_FALSE(m().bHayErrores);
}

TEST_F(ObligacionesCaratulaTest, ErrorDeBaseMuestraUnMensajeYMarcaElDocumento)
{
    cargarImportacion();
    // Without this table the breakdown's query fails. The function does not throw: it returns an
    // empty text, marks the document and shows one message with its own name.
    historial("DROP TABLE JRD;");
    EXPECT_EQ(GetCaratulaINGBRUTOSDesglose(), QString());
    EXPECT_TRUE(m().bHayErrores);
    // Stops the test if there isn't exactly one message, because the next line reads the first
    // element and that is not allowed on an empty list.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.contains(QStringLiteral("GetCaratulaINGBRUTOSDesglose")));
}

} // namespace
