/*
 * Checks the duty XML that the item functions build, by inserting rows in the history database,
 * setting switches on mod() and comparing the text that comes back. The fixture seeds the concept
 * and jurisdiction names; each test then adds its own settlement, distribution or refund rows
 * before calling the function. Some checks compare the whole fragment, others pull the text of one
 * tag in document order through valores(). Failures are observed in three places: an empty result,
 * the bHayErrores flag and the dialogs that entorno records.
 */
#include "entorno_items.h"

#include "outbound/document/obligaciones_item.h"
#include "tests/support/nombre_caso.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

class ObligacionesItemTest : public EntornoItems
{
protected:
    void SetUp() override
    {
        EntornoItems::SetUp();
        auto &cfg = mod().ConfiguracionB2V;
        // With these two switches on, dutyType is expected as the description followed by the
        // code, such as IVA010 or IIBB CORDOBA902. Turning one off here would change the expected
        // texts throughout the tests.
        cfg.bCFG_ConceptosDescripcion = true;
        cfg.bCFG_ConceptosSIM = true;
        // Codes 777 and 999 must stay out of TAX: later tests use them as concepts without a
        // description.
        historial(QStringLiteral("INSERT INTO TAX (CTAX, LTAXABR) VALUES ('010', 'IVA'), ('900', 'ING BRUTOS'), "
                                 "('020', 'DERECHOS');"
                                 "INSERT INTO JRD (JRDNRO, JRDEXT, JRDPRV) VALUES (901, '901', 'BUENOS AIRES'), "
                                 "(902, '902', 'CORDOBA'), (903, '903', 'SANTA FE')"));
    }
    // Adds one settled concept to an item. The item is pasted into the SQL without quotes, so it
    // has to be a number, while concepto, tipo and motivo go between quotes and must hold no
    // apostrophe.
    void liquidacion(const char *item, const char *concepto, double monto, double base, double coeficiente,
                     const char *tipo = "A", const char *motivo = "")
    {
        // The three-text arg call fills %1 to %3 in one pass, then each later call takes the
        // lowest marker left: monto goes to %4, base to %5, coeficiente to %6. Reordering the
        // calls would silently swap the columns.
        historial(QStringLiteral("INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, "
                                 "MONTO_CONCEPTO, BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION, MOTIVO_GARANTIA) "
                                 "VALUES ('%1', %2, '%3', %4, %5, %6, '%7', '%8')")
                      .arg(QString::fromLatin1(kDespacho), QString::fromLatin1(item), QString::fromLatin1(concepto))
                      .arg(monto)
                      .arg(base)
                      .arg(coeficiente)
                      .arg(QString::fromLatin1(tipo), QString::fromLatin1(motivo)));
    }
    // The share is a fraction, so 0.6 stands for 60 percent. It belongs to the whole declaration,
    // which is why no item is given.
    void distribucion(int jurisdiccion, double porcentaje)
    {
        historial(QStringLiteral("INSERT INTO CARATULA_INGRESOS_BRUTOS (IDN_DESPACHO, JURISDICCION, PORC_DISTRIBUCION) "
                                 "VALUES ('%1', %2, %3)")
                      .arg(QString::fromLatin1(kDespacho))
                      .arg(jurisdiccion)
                      .arg(porcentaje));
    }
    // Asks for item 0001 although the rows are stored under 1: the padded form has to find them.
    QString desglose() { return GetItemINGBRUTOSDesglose(QString::fromLatin1(kDespacho), QStringLiteral("0001")); }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ObligacionesItemMotoresTest = PorMotor<ObligacionesItemTest>;
INSTANTIATE_TEST_SUITE_P(Motores, ObligacionesItemMotoresTest, ambosMotores(), NombreMotor());

TEST_P(ObligacionesItemMotoresTest, IngresosBrutosRepartidosEntreDosJurisdicciones)
{
    liquidacion("1", "900", 100, 1000, 0.1);
    distribucion(901, 0.6);
    distribucion(902, 0.4);
    // The settled amount is what gets shared out: 100 x 0.6 = 60,00 and 100 x 0.4 = 40,00. That
    // amount, not the base of 1000, is the basis of calculus, and the percentage is the
    // jurisdiction's share, not the coefficient 0.1. Amounts use a decimal comma, percentages a
    // point.
    EXPECT_EQ(desglose(),
              QStringLiteral("<declarationItemDuty><dutyType>IIBB BUENOS AIRES901</dutyType><dutyValue>60,00</dutyValue>"
                             "<dutyCurrency>USD</dutyCurrency><dutyBasisOfCalculus>100,00</dutyBasisOfCalculus>"
                             "<dutyPercentage>0.60</dutyPercentage></declarationItemDuty>"
                             "<declarationItemDuty><dutyType>IIBB CORDOBA902</dutyType><dutyValue>40,00</dutyValue>"
                             "<dutyCurrency>USD</dutyCurrency><dutyBasisOfCalculus>100,00</dutyBasisOfCalculus>"
                             "<dutyPercentage>0.40</dutyPercentage></declarationItemDuty>"));
}

TEST_F(ObligacionesItemTest, IngresosBrutosSinDistribucionDanUnaObligacionEnCero)
{
    // The platform has always received this one duty valued 0.00 with percentage 0.01.
    liquidacion("1", "900", 100, 1000, 0.1);
    // With no jurisdiction the type keeps only its prefix and trailing space, while the basis
    // still shows the 100 settled.
    EXPECT_EQ(desglose(),
              QStringLiteral("<declarationItemDuty><dutyType>IIBB </dutyType><dutyValue>0,00</dutyValue>"
                             "<dutyCurrency>USD</dutyCurrency><dutyBasisOfCalculus>100,00</dutyBasisOfCalculus>"
                             "<dutyPercentage>0.01</dutyPercentage></declarationItemDuty>"));
}

TEST_F(ObligacionesItemTest, SinConcepto900NoHayDesglose)
{
    liquidacion("1", "010", 21, 100, 0.21);
    distribucion(901, 1);
    // A distribution alone yields nothing; the breakdown needs a row of concept 900. QString()
    // compares equal to an empty text as well as to a null one.
    EXPECT_EQ(desglose(), QString());
}

TEST_F(ObligacionesItemTest, DesgloseConFlexEnUnaImportacion)
{
    mod().sTipoOperacion = QStringLiteral("I");
    mod().ConfiguracionB2V.bCFG_ConceptosIncluirFlex = true;
    liquidacion("1", "900", 100, 1000, 0.1);
    distribucion(903, 1);
    // The description in the flex values carries the IIBB prefix but not the code, unlike
    // dutyType.
    EXPECT_EQ(valores(desglose(), QStringLiteral("flexFieldValue")), (QStringList{"903", "A", "IIBB SANTA FE", ""}));
}

TEST_F(ObligacionesItemTest, ConceptosDelItemANivelItemYProducto)
{
    liquidacion("1", "010", 21, 100, 0.21);
    liquidacion("1", "010", 21, 100, 0.21);  // identical rows give one duty
    liquidacion("1", "020", 5, 100, 0);
    const QString item = GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false);
    // DERECHOS was inserted last and has the higher code, yet it comes first, so the order follows
    // neither insertion nor code.
    EXPECT_EQ(valores(item, QStringLiteral("dutyType")), (QStringList{"DERECHOS020", "IVA010"}));
    // A coefficient of 0 goes out as 0.01, and the amount of that duty stays at 5,00.
    EXPECT_EQ(valores(item, QStringLiteral("dutyPercentage")), (QStringList{"0.01", "0.21"}));
    EXPECT_EQ(valores(item, QStringLiteral("dutyValue")), (QStringList{"5,00", "21,00"}));
    EXPECT_TRUE(item.startsWith(QStringLiteral("<declarationItemDuty>")));

    QString producto = GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), true);
    EXPECT_TRUE(producto.startsWith(QStringLiteral("<productDuty>")));
    // The two levels must differ in nothing but the element name, so renaming it lets the whole
    // text be compared.
    producto.replace(QStringLiteral("productDuty"), QStringLiteral("declarationItemDuty"));
    EXPECT_EQ(producto, item);
    EXPECT_FALSE(mod().bHayErrores);
}

TEST_F(ObligacionesItemTest, ReintegrosSegunElInterruptorDelNivel)
{
    liquidacion("1", "010", 21, 100, 0.21);
    historial(QStringLiteral("INSERT INTO ITEMS_BENEFICIOS_REINTEGROS (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO, "
                             "MONTO_BASE, COEFICIENTE_APLICADO) VALUES ('%1', 1, '020', 7, 70, 0.1)")
                  .arg(QString::fromLatin1(kDespacho)));
    // Appends the obligation letter to the type: A is the default of liquidacion(), and C marks
    // the refund, whose row states no type.
    mod().ConfiguracionB2V.bCFG_ConceptosTipoObligacion = true;
    EXPECT_EQ(valores(GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false), QStringLiteral("dutyType")),
              (QStringList{"DERECHOS020C", "IVA010A"}));
    // KD's exports take no refunds at any level.
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    // The profile is requested again after the client changes. The refund row is still in the
    // table, so its absence here comes from the settings and level, not from the data.
    EXPECT_EQ(valores(GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), true), QStringLiteral("dutyType")),
              QStringList{"IVA010A"});
}

TEST_F(ObligacionesItemTest, ConceptoSinDescripcionDetieneElDocumento)
{
    liquidacion("1", "010", 21, 100, 0.21);
    // The first concept is valid, so an empty result shows that one undescribed concept discards
    // the whole fragment, not just its own duty.
    liquidacion("1", "777", 1, 1, 1);
    for (bool producto : {false, true}) {
        // The first pass leaves a message and the flag behind; without this reset the second would
        // count two messages and could pass on the old flag.
        entorno.dialogos.mensajes.clear();
        mod().bHayErrores = false;
        const QString t = producto ? GetItemConceptosIIBB(*perfilConfigurado(), QStringLiteral("1"), 1, 1)
                                   : GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false);
        EXPECT_EQ(t, QString());
        EXPECT_TRUE(mod().bHayErrores);
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
        EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto,
                  QStringLiteral("Informacion incompleta en la tabla de jurisdicciones [TAX], verificarlo\r\n"
                                 "y reintentar.\r\nID:777\r\nNo se genero el archivo de esta declaracion."));
        EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Critico);
    }
}

// One apportionment: the expected amount and base are the settled ones multiplied by parte /
// total.
struct CasoProrrateo
{
    double total;
    double parte;
    const char *valor;
    const char *base;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside the struct; it
// makes a failed case readable.
void PrintTo(const CasoProrrateo &c, std::ostream *os)
{
    *os << "total " << c.total << " parte " << c.parte;
}

// The inherited fixture already derives from testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class ProrrateoObligacionesTest : public ObligacionesItemTest, public ::testing::WithParamInterface<CasoProrrateo>
{
};

TEST_P(ProrrateoObligacionesTest, MontoYBaseProrrateados)
{
    const CasoProrrateo c = GetParam();
    // For total 200 and parte 50, 80 x 50 / 200 gives 20,00 and 400 x 50 / 200 gives 100,00.
    liquidacion("1", "010", 80, 400, 0.21);
    const QString t = GetItemConceptosIIBB(*perfilConfigurado(), QStringLiteral("0001"), c.total, c.parte);
    EXPECT_EQ(valores(t, QStringLiteral("dutyValue")), QStringList{QString::fromLatin1(c.valor)});
    EXPECT_EQ(valores(t, QStringLiteral("dutyBasisOfCalculus")), QStringList{QString::fromLatin1(c.base)});
    // The rate is not apportioned: it stays 0.21 even when the total is zero.
    EXPECT_EQ(valores(t, QStringLiteral("dutyPercentage")), QStringList{QStringLiteral("0.21")});
    EXPECT_TRUE(t.startsWith(QStringLiteral("<productDuty>")));
}

// Case names are built from whole numbers, such as 50_de_200. GoogleTest requires them to be
// unique, so two cases differing only in decimals would clash.
INSTANTIATE_TEST_SUITE_P(Casos, ProrrateoObligacionesTest,
                         ::testing::Values(CasoProrrateo{200, 50, "20,00", "100,00"},
                                           CasoProrrateo{400, 400, "80,00", "400,00"},
                                           // A zero total gives 0, never an infinite value.
                                           CasoProrrateo{0, 50, "0,00", "0,00"}),
                         [](const auto &i) { return nombreCaso(std::to_string(static_cast<long long>(i.param.parte)) + "_de_" + std::to_string(static_cast<long long>(i.param.total))); });

TEST_F(ObligacionesItemTest, ExportacionRQ)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    mod().ConfiguracionB2V.bCFG_ConceptosIncluirFlex = true;
    // Both stored texts are altered on the way out: BR is expected as C, and the padded word nulo
    // as an empty value.
    liquidacion("1", "010", 21, 100, 0.21, "BR", " nulo ");
    const QString item = GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false);
    EXPECT_EQ(valores(item, QStringLiteral("flexFieldName")), (QStringList{"TIPO_OBLIGACION", "MOTIVO_GARANTIA"}));
    EXPECT_EQ(valores(item, QStringLiteral("flexFieldValue")), (QStringList{"C", ""}));
    EXPECT_FALSE(GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), true).contains(QStringLiteral("FlexField")));
    // For this client the apportioned function gives nothing at all, even though the concept is
    // settled and described.
    EXPECT_EQ(GetItemConceptosIIBB(*perfilConfigurado(), QStringLiteral("0001"), 1, 1), QString());
}

TEST_F(ObligacionesItemTest, FlexCompletoFueraDeLaExportacion)
{
    mod().sTipoOperacion = QStringLiteral("I");
    mod().ConfiguracionB2V.bCFG_ConceptosIncluirFlex = true;
    liquidacion("1", "010", 21, 100, 0.21, "A", "GAR");
    EXPECT_EQ(valores(GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false), QStringLiteral("flexFieldValue")),
              (QStringList{"010", "A", "IVA", "GAR"}));
    // From the same row, the apportioned function prefixes the description with IIBB and leaves
    // the last value empty, where the item level gives GAR.
    EXPECT_EQ(valores(GetItemConceptosIIBB(*perfilConfigurado(), QStringLiteral("0001"), 1, 1), QStringLiteral("flexFieldValue")),
              (QStringList{"010", "A", "IIBB IVA", ""}));
    mod().sTipoOperacion = QStringLiteral("E");
    // The flex switch is still on; changing the operation to export is enough to drop the fields.
    EXPECT_FALSE(GetItemConceptos(*perfilConfigurado(), QStringLiteral("0001"), false).contains(QStringLiteral("FlexField")));
}

TEST_F(ObligacionesItemTest, ValorEnAduanaDelItem)
{
    // Here the item number is stored as padded text, unlike the bare 1 in the settlement rows.
    historial(QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, BASE_IMPONIBLE_DOL) "
                             "VALUES ('%1', '0001', 150.5)")
                  .arg(QString::fromLatin1(kDespacho)));
    EXPECT_EQ(GetVALORENADUANAItem(QStringLiteral("0001")), QStringLiteral("150,50"));
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    // An item without its row has no customs value: the products would go out valued at zero.
    EXPECT_EQ(GetVALORENADUANAItem(QStringLiteral("0009")), QString());
    EXPECT_TRUE(mod().bHayErrores);
    // Stops the test if the count is wrong, since the checks below read the first message.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.startsWith(QStringLiteral("Error 3021 (")));
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.endsWith(
        QStringLiteral("in procedure GetVALORENADUANAItem of Módulo Mod_Main")));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);
    EXPECT_EQ(GetConceptoDescripcion(QStringLiteral("010")), QStringLiteral("IVA"));
    // Looking up an unknown concept directly just returns an empty text; stopping with a message
    // is seen when duties are built from it.
    EXPECT_EQ(GetConceptoDescripcion(QStringLiteral("999")), QString());
}

} // namespace
