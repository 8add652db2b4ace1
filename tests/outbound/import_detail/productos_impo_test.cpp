/*
 * Checks the product elements written for an import item, by GetIMPOTag_SubItemInfo_EX for items
 * with subitems and by GetIMPOTag_SubItemInfo_SinSubitem_EX for items without. The fixture stores
 * one declaration with both kinds of item, and the item's row is built in memory and passed in.
 * Duties and customs value come from a test double whose marked texts show where they land, and a
 * second double records the captions of the main window. Both functions also write to the caller's
 * invoice list and to the state in mod(), so the cases check these next to the text.
 */
#include "apoyo_impo.h"

#include "outbound/core/lista_despachos.h"
#include "outbound/document/entidades.h"

#include "outbound/import_detail/origen_articulos.h"
#include "outbound/import_detail/productos_impo.h"

#include <gtest/gtest.h>
#include "tests/outbound/perfil_prueba.h"

namespace {

const QString kDespachoProductos = QStringLiteral("16001IC04000123K");

// The amounts are round so that shares can be followed by eye: FOB 1000, net weight 50, freight
// 100, insurance 10 and no adjustments. There is no NRO_SUBITEM column, which a profile below uses
// to tell this row from a subitem's.
Recordset filaItem(const QString &nro, double cantidad, const QString &licencia = QString(),
                   const QString &itemLicencia = QString())
{
    return Recordset({QStringLiteral("NRO_ITEM"), QStringLiteral("CANTIDAD_DECLARADA"), QStringLiteral("PRECIO_UNITARIO"),
                      QStringLiteral("MONTO_FOB_DIV"), QStringLiteral("MONTO_FOB_DOL"), QStringLiteral("PESO_NETO_KGR"),
                      QStringLiteral("MONTO_FLETE"), QStringLiteral("MONTO_SEGURO"), QStringLiteral("AJUSTE_A_INCLUIR"),
                      QStringLiteral("AJUSTE_A_DEDUCIR"), QStringLiteral("DECLARACION_A_CANCELAR"),
                      QStringLiteral("NRO_ITEM_A_CANCELAR"), QStringLiteral("IDN_DESPACHO")},
                     {{nro, cantidad, 100, 1000, 1000, 50, 100, 10, 0, 0, licencia, itemLicencia, kDespachoProductos}});
}

// Operation 100 is the declaration's management operation and its DI. Item 1 has two subitems of 40 %
// and 60 % of its FOB value, one article each; item 2 has no subitems and one article.
class ProductosImpo : public ::testing::Test
{
protected:
    // Gives both databases the same quantities and FOB values for each subitem, so that the
    // articles agree with what is declared. Cases may change rows afterwards but must do so before
    // they ask for the products.
    void SetUp() override
    {
        mod().sDespachoActual = kDespachoProductos;
        mod().ConfiguracionB2V.bCFG_IgnorarRelacionConcepto = true;
        // Subitem 0002 is stored before 0001, so the order of the products has to come from
        // sorting. Only subitem 0001 has a reference, which later appears as its
        // productDJAISubitemNumber. Item 2 keeps a single row numbered 0000.
        e.historial(QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, xml_ProcessRC) VALUES ('16001IC04000123K', '100');"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
            "('16001IC04000123K', 1, '0002', 6, 100, 600, 600, 'BB(2)', NULL),"
            "('16001IC04000123K', 1, '0001', 4, 100, 400, 400, 'AA(1)', '0002'),"
            "('16001IC04000123K', 2, '0000', 10, 100, 1000, 1000, 'CC(3)', NULL)"));
        // The ampersand in the first description is there to check escaping. A3 is the only
        // article with an alternative code, which must replace its own as part number.
        e.internos(QStringLiteral(
            "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES "
            "('100', 1, '0001', 4, 400), ('100', 1, '0002', 6, 600), ('100', 2, '0000', 10, 1000);"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
            "factura_nro, descripcion) VALUES "
            "('100', '0001', '0001', 'A1', NULL, 'P1', 4, '1', 'F1', 'Uno & otro'),"
            "('100', '0001', '0002', 'A2', NULL, 'P2', 6, '2', 'F1', 'Dos'),"
            "('100', '0002', '0000', 'A3', 'ALT3', 'P3', 10, '3', 'F2', 'Tres')"));
        // Registers the address of a member of this fixture, so the registration must not outlive
        // the case; TearDown withdraws it before the member is destroyed.
        setVentanaPrincipal(&ventana);
    }
    void TearDown() override { setVentanaPrincipal(nullptr); }

    // The item's duties and customs value as the document would hand them, marked so that the test
    // sees which the products asked for and where they wrote them.
    struct ObligacionesPrueba : ObligacionesProductoImpo
    {
        // Prints the flag as 1 or 0, which makes visible that the products of an item without
        // subitems ask for their duties with it set.
        QString GetItemConceptos(const PerfilCliente &, const QString &item, bool producto) const override
        {
            return QStringLiteral("<duty %1 %2/>").arg(item).arg(producto);
        }
        // Shows both amounts it receives: the item's total and the product's part, 1000 and 400
        // for subitem 0001.
        QString GetItemConceptosIIBB(const PerfilCliente &, const QString &item, double total, double parte) const override
        {
            return QStringLiteral("<iibb %1 %2 %3/>").arg(item).arg(total).arg(parte);
        }
        // The customs value of the whole item, as text with a decimal comma. The products must
        // turn it into a number to share it out: 40 % of 1100,00 is 440,00.
        QString GetVALORENADUANAItem(const QString &) const override { return QStringLiteral("1100,00"); }
    };

    // The main window's status label: every caption set.
    struct Estados : VentanaEstado
    {
        QString nombre() const override { return QStringLiteral("Frm_Main"); }
        // Keeps the captions in order instead of the last one only, since a later subitem would
        // overwrite the first.
        void setEstado(const QString &t) override { textos.append(t); }
        QStringList textos;
    };

    // Runs item 0001 with insurance in EUR and the other currencies in USD, so that a mixed-up
    // currency shows in the expenses. A null profile means the configured one. It can be called
    // more than once in a case.
    QString conSubitems(const Recordset &item, const PerfilCliente *perfil = nullptr)
    {
        const auto configurado = perfilConfigurado();
        // Each call writes the products of a document of its own: its list of codes starts empty.
        mod().aCodigosPRC.clear();
        return GetIMPOTag_SubItemInfo_EX(perfil ? *perfil : *configurado, obligaciones, QStringLiteral("0001"), QStringLiteral("1000"), QStringLiteral("50"),
                                         QStringLiteral("100"), QStringLiteral("100"), item, QStringLiteral("USD"),
                                         QStringLiteral("EUR"), QStringLiteral("USD"), lista);
    }

    // The expected expense block for a freight and an insurance amount, in the fixed order
    // freight, insurance, adjustments to include, adjustments to deduct. Both adjustments are zero
    // in the item's row and are still written as 0,00.
    static QString gastos(const char *flete, const char *seguro)
    {
        return QStringLiteral("<productExpense><expenseType>FREIGHT</expenseType><expenseValue>%1</expenseValue>"
                              "<expenseCurrency>USD</expenseCurrency></productExpense>"
                              "<productExpense><expenseType>INSURANCE</expenseType><expenseValue>%2</expenseValue>"
                              "<expenseCurrency>EUR</expenseCurrency></productExpense>"
                              "<productExpense><expenseType>AJUSTES A INCLUIR</expenseType><expenseValue>0,00</expenseValue>"
                              "<expenseCurrency>USD</expenseCurrency></productExpense>"
                              "<productExpense><expenseType>AJUSTES A DEDUCIR</expenseType><expenseValue>0,00</expenseValue>"
                              "<expenseCurrency>USD</expenseCurrency></productExpense>")
            .arg(QString::fromUtf8(flete), QString::fromUtf8(seguro));
    }

    EntornoImpo e;
    // Begins with a leftover entry, so that a function that failed to empty the list would be
    // noticed.
    QStringList lista{QStringLiteral("restos del item anterior")};
    ObligacionesPrueba obligaciones;
    Estados ventana;
    // Refers to a member of `ventana`, which therefore has to be declared before it.
    QStringList &estados = ventana.textos;
};

// Subitem 0001 has 400 of the item's 1000, a share of 40 %: freight 100 gives 40,00, insurance 10
// gives 4,00 and net weight 50 gives 20,00. The unit values divide by its own quantity of 4, so
// 440,00 becomes 110,00 and 20,00 becomes 5. The first product is compared in full, including the
// blank after productDJAIItemNumber; the second only by its number.
TEST_F(ProductosImpo, CadaSubitemEsSuParteDelValorFOBDelItem)
{
    const QString texto = conSubitems(filaItem(QStringLiteral("0001"), 10));
    const QString primero =
        QStringLiteral("<declarationItemProduct><productSequenceNumber>0001</productSequenceNumber>"
                       "<productPartNumber>A1</productPartNumber><productDescription>Uno &amp; otro</productDescription>"
                       "<productQuantity>4,0000000</productQuantity><productUnityFOBValue>100,0000000</productUnityFOBValue>"
                       "<productTotalFOBValue>400,0000000</productTotalFOBValue>")
        + gastos("40,00", "4,00")
        + QStringLiteral("<productUnityCIFValue>110,00</productUnityCIFValue><productCIFValue>440,00</productCIFValue>"
                         "<productCustomsValue>440,00</productCustomsValue><iibb 0001 1000 400/>"
                         "<productUnityNetWeight>5,0000000</productUnityNetWeight><productNetWeight>20,00</productNetWeight>"
                         "<productUnityGrossWeight>0,0000000</productUnityGrossWeight><productGrossWeight>0,00</productGrossWeight>"
                         "<productReferenceCode>P1</productReferenceCode><productDJAINumber></productDJAINumber>"
                         "<productDJAIItemNumber></productDJAIItemNumber> "
                         "<productDJAISubitemNumber>0002</productDJAISubitemNumber></declarationItemProduct>");
    EXPECT_TRUE(texto.startsWith(primero)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<productSequenceNumber>0002</productSequenceNumber>")));
    EXPECT_EQ(texto.count(QStringLiteral("<declarationItemProduct>")), 2);
    EXPECT_EQ(mod().lArticulosProcesados, 2);
    EXPECT_FALSE(mod().bHayErrores);
    // The list is the item's: emptied, and not filled for an item with subitems.
    EXPECT_EQ(lista, QStringList{QString()});
    EXPECT_EQ(estados.first(), QStringLiteral("Procesando Operacion 16001IC04000123K [Item: 0001] [Subitem: 0001]"));
}

// The two stored subitems yield one product, numbered 0000, because the article cancels licence
// item 3 as a whole. It carries the item's undivided amounts: freight 100,00, insurance 10,00,
// customs value 1100,00, and the total as its own part in the iibb mark. The licence and its item
// are written as the row gives them, so 3 is not padded.
TEST_F(ProductosImpo, UnItemCanceladoEnteroEsUnSoloProductoConLosValoresDelItem)
{
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = true;
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, ARTDSC, DECLARACION_CANCELA, "
                              "ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('100', 1, 'Z1', 'PZ', 10, 'Todo', 'LIC', '3', '0000')"));
    const QString texto = conSubitems(filaItem(QStringLiteral("0001"), 10, QStringLiteral("LIC"), QStringLiteral("3")));
    EXPECT_EQ(texto,
              QStringLiteral("<declarationItemProduct><productSequenceNumber>0000</productSequenceNumber>"
                             "<productPartNumber>Z1</productPartNumber><productDescription>Todo</productDescription>"
                             "<productQuantity>10,0000000</productQuantity><productUnityFOBValue>100,0000000</productUnityFOBValue>"
                             "<productTotalFOBValue>1000,0000000</productTotalFOBValue>")
                  + gastos("100,00", "10,00")
                  + QStringLiteral("<productUnityCIFValue>110,00</productUnityCIFValue><productCIFValue>1100,00</productCIFValue>"
                                   "<productCustomsValue>1100,00</productCustomsValue><iibb 0001 1000 1000/>"
                                   "<productUnityNetWeight>0,0000000</productUnityNetWeight><productNetWeight>0,00</productNetWeight>"
                                   "<productUnityGrossWeight>0,0000000</productUnityGrossWeight><productGrossWeight>0,00</productGrossWeight>"
                                   "<productReferenceCode>PZ</productReferenceCode><productDJAINumber>LIC</productDJAINumber>"
                                   "<productDJAIItemNumber>3</productDJAIItemNumber> "
                                   "<productDJAISubitemNumber>0000</productDJAISubitemNumber></declarationItemProduct>"));
    EXPECT_EQ(mod().lArticulosProcesados, 1);
}

struct CasoSinSubitems
{
    const char *nombre;
    // The CIF value is divided by this rate: 1000 at a rate of 2 gives 500,00, and over the
    // quantity of 10 a unit value of 50.
    double tipoCambio;
    const char *cifUnitario;
    const char *cif;
};

class ProductosSinSubitems : public ProductosImpo, public ::testing::WithParamInterface<CasoSinSubitems>
{
};

// The duties stand directly between the CIF value and the net weight, and no productCustomsValue
// is written, unlike for a product of an item with subitems. The total FOB value also has two
// decimals here instead of seven.
TEST_P(ProductosSinSubitems, ElCIFSeExpresaEnDolares)
{
    const CasoSinSubitems &c = GetParam();
    const QString texto = GetIMPOTag_SubItemInfo_SinSubitem_EX(*perfilConfigurado(), obligaciones,
        QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("100"), filaItem(QStringLiteral("0002"), 10), 1000,
        QStringLiteral("USD"), QStringLiteral("USD"), QStringLiteral("USD"), lista, c.tipoCambio);
    EXPECT_TRUE(texto.contains(QStringLiteral("<productUnityCIFValue>%1</productUnityCIFValue><productCIFValue>%2</productCIFValue>"
                                              "<duty 0002 1/><productUnityNetWeight>5,0000000</productUnityNetWeight>")
                                   .arg(QString::fromUtf8(c.cifUnitario), QString::fromUtf8(c.cif))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<productPartNumber>ALT3</productPartNumber>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<productTotalFOBValue>1000,00</productTotalFOBValue>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("productCustomsValue")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<productDJAISubitemNumber>0000</productDJAISubitemNumber>")));
    // The leftover entry is gone and the article's external id and invoice were added, which
    // happens only for items without subitems.
    EXPECT_EQ(lista, (QStringList{QString(), QStringLiteral("3|||F2")}));
}

INSTANTIATE_TEST_SUITE_P(Casos, ProductosSinSubitems,
                         ::testing::Values(CasoSinSubitems{"Dolares", 1, "100,0000000", "1000,00"},
                                           CasoSinSubitems{"TipoDos", 2, "50,0000000", "500,00"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The quantity is the divisor of the unit values, so zero raises an error. This one travels as an
// exception, in contrast to a stop, which returns an empty text and sets bHayErrores; a caller has
// to be ready for both.
TEST_F(ProductosImpo, UnaCantidadCeroEsUnErrorQueSePasa)
{
    try {
        GetIMPOTag_SubItemInfo_SinSubitem_EX(*perfilConfigurado(), obligaciones, QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("100"),
                                             filaItem(QStringLiteral("0002"), 0), 1000, QStringLiteral("USD"),
                                             QStringLiteral("USD"), QStringLiteral("USD"), lista, 1);
        FAIL() << "no error";
    } catch (const ErrorSistema &err) {
        EXPECT_EQ(err.numero(), kErrorProductoImpo);
        // Only the start is compared, because a line number follows that changes with the code.
        EXPECT_TRUE(err.origen().startsWith(QStringLiteral("Getsubitemsinfo_sinsubitem_ex linea "))) << err.origen().toStdString();
        EXPECT_TRUE(err.descripcion().startsWith(QStringLiteral("Division by zero\r\nITEM: 2\r\n Cantidad Declarada: 0")))
            << err.descripcion().toStdString();
    }
}

// The profile's fields must close the product, right before its end tag. It receives the item as
// 1, without leading zeros, but the subitem as 0001. The first call, with the configured profile,
// shows that nothing is added by default.
TEST_F(ProductosImpo, ElClienteRQAgregaSusSufijosAlFinalDeCadaProducto)
{
    struct PerfilSufijos : PerfilCliente
    {
        QString GetIMPOTag_FlexFieldsPorPerfil(const QString &item, const QString &subitem) const override
        {
            return QStringLiteral("<productFlexField>%1-%2</productFlexField>").arg(item, subitem);
        }
    } perfil;
    EXPECT_FALSE(conSubitems(filaItem(QStringLiteral("0001"), 10)).contains(QStringLiteral("productFlexField")));
    EXPECT_TRUE(conSubitems(filaItem(QStringLiteral("0001"), 10), &perfil)
                    .contains(QStringLiteral("<productFlexField>1-0001</productFlexField></declarationItemProduct>")));
}

// A2 belongs to subitem 0002, so the product of subitem 0001 comes before the article that stops
// the run. Its text is dropped all the same: the caller gets either the whole item or nothing. A
// NULL code counts as missing.
TEST_F(ProductosImpo, UnaParadaDescartaLosProductosDelItem)
{
    e.internos(QStringLiteral("UPDATE SUBITEMS SET otros = NULL WHERE idarticulo = 'A2'"));
    EXPECT_EQ(conSubitems(filaItem(QStringLiteral("0001"), 10)), QString());
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_EQ(e.mensajes(), QStringList{QStringLiteral("Articulo A2 sin productReferenceCode ")});
}

} // namespace

namespace {

// The client profile's product expenses stand right after productTotalFOBValue, before the four
// expenses of the item: read from the subitem's row for an item with subitems, from the item's row
// (marked) for an item without subitems, and left out for a licence item cancelled as a whole.
struct PerfilGastosProducto : PerfilCliente
{
    // Tells the two kinds of row apart by the presence of the NRO_SUBITEM column and writes the
    // number, currency and mark it was given, so that the text reveals what the caller passed.
    QString GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca) const override
    {
        const QString fila = rs.tieneCampo(QStringLiteral("NRO_SUBITEM"))
                                 ? QStringLiteral("subitem ") + rs.campo(QStringLiteral("NRO_SUBITEM")).toString()
                                 : QStringLiteral("item ") + rs.campo(QStringLiteral("NRO_ITEM")).toString();
        return QStringLiteral("<gastoPerfil>%1 %2 %3</gastoPerfil>").arg(fila, sMoneda, bMarca ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

// Spans the end tag before the profile's expenses and the start of the freight expense after them,
// so a match proves the position as well as the content.
const QString kTrasFOB = QStringLiteral("</productTotalFOBValue><gastoPerfil>%1</gastoPerfil><productExpense><expenseType>FREIGHT");

// Two products, each with the expenses of its own subitem and the mark unset. Checking the count
// too makes sure that no row is asked for twice.
TEST_F(ProductosImpo, GastosDelProductoPorPerfilConSubitemsDeLaFilaDelSubitem)
{
    const PerfilGastosProducto perfil;
    const QString texto = conSubitems(filaItem(QStringLiteral("0001"), 10), &perfil);
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("<gastoPerfil>")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(kTrasFOB.arg(QStringLiteral("subitem 0001 USD 0")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(kTrasFOB.arg(QStringLiteral("subitem 0002 USD 0")))) << texto.toStdString();
}

// The last of the three currencies is EUR while the others are USD, which shows that this is the
// one the profile receives. The mark is 1 here.
TEST_F(ProductosImpo, GastosDelProductoPorPerfilSinSubitemsDeLaFilaDelItem)
{
    const PerfilGastosProducto perfil;
    const QString texto = GetIMPOTag_SubItemInfo_SinSubitem_EX(
        perfil, obligaciones, QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("100"), filaItem(QStringLiteral("0002"), 10),
        1000, QStringLiteral("USD"), QStringLiteral("USD"), QStringLiteral("EUR"), lista, 1);
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("<gastoPerfil>")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(kTrasFOB.arg(QStringLiteral("item 0002 EUR 1")))) << texto.toStdString();
}

// The product is first shown to exist under number 0000, and the run to have had no stop;
// otherwise an empty text would satisfy the check that the expenses are absent.
TEST_F(ProductosImpo, GastosDelProductoPorPerfilNoVanEnUnItemCanceladoEntero)
{
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = true;
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, ARTDSC, DECLARACION_CANCELA, "
                              "ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('100', 1, 'Z1', 'PZ', 10, 'Todo', 'LIC', '3', '0000')"));
    const PerfilGastosProducto perfil;
    const QString texto = conSubitems(filaItem(QStringLiteral("0001"), 10, QStringLiteral("LIC"), QStringLiteral("3")), &perfil);
    ASSERT_FALSE(mod().bHayErrores) << e.mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<productSequenceNumber>0000</productSequenceNumber>"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("gastoPerfil"))) << texto.toStdString();
}

} // namespace
