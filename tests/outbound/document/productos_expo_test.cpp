/*
 * Checks how the value and weight of an export item are divided among its articles, first as plain
 * arithmetic and then in the XML products built from database rows. The arithmetic tests call
 * CalculoProductoExpo with literal numbers and need no database. The others insert an item, its
 * subitem and its articles, read the item row back, pass it to the product builder and pick tag
 * values out of the returned text. Besides that text, a call leaves traces in mod() and in the
 * recorded dialogs, namely the processed-article counter, the error flag and the messages. Rows
 * and configuration must be in place before the builder is called.
 */
#include "entorno_items.h"

#include "outbound/document/productos_expo.h"

#include <cmath>
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

using namespace CalculoProductoExpo;

// A share is the item's amount times the article's units over the item's quantity: 400 × 1 ÷ 4 =
// 100 for FOB, 20 × 1 ÷ 4 = 5 net and 24 × 1 ÷ 4 = 6 gross.
TEST(CalculoProductoExpoTest, ArticuloDeUnItemDeCantidadCuatro)
{
    // Item of quantity 4, FOB 400, net weight 20, gross weight 24; articles of 1 and 2 units.
    const CuotaArticulo uno = cuotaArticulo(4, 400, 20, 24, 1);
    EXPECT_DOUBLE_EQ(uno.fob, 100);
    EXPECT_DOUBLE_EQ(uno.pesoNeto, 5);
    EXPECT_DOUBLE_EQ(uno.pesoBruto, 6);
    const CuotaArticulo dos = cuotaArticulo(4, 400, 20, 24, 2);
    EXPECT_DOUBLE_EQ(dos.fob, 200);
    EXPECT_DOUBLE_EQ(dos.pesoNeto, 10);
    // CIF follows FOB in proportion: 100 × 440 ÷ 400 = 110, and twice that for the article of two
    // units.
    EXPECT_DOUBLE_EQ(valorCIF(uno.fob, 440, 400), 110);
    EXPECT_DOUBLE_EQ(valorCIF(dos.fob, 440, 400), 220);
    // An FOB of 100 at a unit price of 100 is one unit, so the unit CIF equals the CIF of the
    // whole share.
    EXPECT_DOUBLE_EQ(valorCIFUnitario(uno.fob, 440, 400, 100), 110);
}

TEST(CalculoProductoExpoTest, LaCantidadDelItemDivideLasCuotasDeUnSubitem)
{
    // Subitem FOB 300 of an item of 20 units: its articles of 4 and 6 units get 60 and 90, not 120 and 180.
    EXPECT_DOUBLE_EQ(cuotaArticulo(20, 300, 25, 0, 4).fob, 60);
    EXPECT_DOUBLE_EQ(cuotaArticulo(20, 300, 25, 0, 6).fob, 90);
    // The subitem takes net weight by its part of the item's FOB, 50 × 300 ÷ 600 = 25, and its own
    // 10 units then give 2.5 each.
    const PesoSubitem p = pesoSubitem(300, 50, 600, 10);
    EXPECT_DOUBLE_EQ(p.pesoNeto, 25);
    EXPECT_DOUBLE_EQ(p.pesoNetoUnitario, 2.5);
}

// 10 × 100 ÷ 300 and that result over 7 both have endless decimals. EXPECT_DOUBLE_EQ tolerates a
// few units in the last place at most, so these checks pass just when the function itself rounds
// to seven decimals.
TEST(CalculoProductoExpoTest, PesosDelSubitemASieteDecimales)
{
    const PesoSubitem p = pesoSubitem(100, 10, 300, 7);
    EXPECT_DOUBLE_EQ(p.pesoNeto, 3.3333333);
    EXPECT_DOUBLE_EQ(p.pesoNetoUnitario, 0.4761905);
}

// Two ways of treating zero are fixed here. An item quantity of 0 makes the article's share 0
// instead of dividing, while a zero divisor in the CIF and weight functions raises ErrorSistema
// rather than yielding an infinity that would end up in the document.
TEST(CalculoProductoExpoTest, UnTotalCeroDaCeroYUnDivisorCeroFalla)
{
    const CuotaArticulo c = cuotaArticulo(0, 400, 20, 24, 1);
    EXPECT_EQ(c.fob, 0);
    EXPECT_EQ(c.pesoNeto, 0);
    EXPECT_TRUE(std::isfinite(c.pesoBruto));
    EXPECT_THROW(valorCIF(100, 440, 0), ErrorSistema);
    // The totals are valid here; it is the article's own FOB of 0 that leaves the unit value
    // without a divisor.
    EXPECT_THROW(valorCIFUnitario(0, 440, 400, 100), ErrorSistema);
    EXPECT_THROW(pesoSubitem(300, 50, 0, 10), ErrorSistema);
    EXPECT_THROW(pesoSubitem(300, 50, 600, 0), ErrorSistema);
    EXPECT_THROW(pesoBrutoUnitarioArticulo(6, 0), ErrorSistema);
}

// The result is text, with a decimal comma and no padding: 6 ÷ 1 stays "6" and 10 ÷ 4 becomes
// "2,5". This differs from the other weights, which are written with a fixed number of decimals.
TEST(CalculoProductoExpoTest, PesoBrutoUnitarioComoNumeroLlano)
{
    EXPECT_EQ(pesoBrutoUnitarioArticulo(6, 1), QStringLiteral("6"));
    EXPECT_EQ(pesoBrutoUnitarioArticulo(10, 4), QStringLiteral("2,5"));
    EXPECT_EQ(pesoBrutoUnitarioArticulo(10, 3), QStringLiteral("3,33333333333333"));
}

// Fixture for an item that has no real subitems. A test builds article statements with articulo,
// passes them to itemSinSubitems, and then calls productosSinSubitems, which may be repeated after
// changing the configuration or adding articles.
class ProductosExpoTest : public EntornoItems
{
protected:
    // Item 0001 without subitems: quantity 4, FOB 400, net weight 20, unit price 100; the header's gross
    // weight 24 over FOB 400 gives the item a gross weight of 24.
    void itemSinSubitems(const QStringList &articulos)
    {
        // Even with EXISTENCIA_SUBITEM 'N' the item owns a subitem row numbered 0000, and the
        // articles hang from that number. The item is keyed as text '0001' in one table and as
        // number 1 in the other, so both forms must change together. The single arg call fills
        // each %1 in the script.
        historial(QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, MONTO_FOB, PESO_BRUTO_BULTOS) VALUES ('%1', 400, 24);"
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, CANTIDAD_DECLARADA, MONTO_FOB_DIV, PESO_NETO_KGR, "
            "PRECIO_UNITARIO, EXISTENCIA_SUBITEM) VALUES ('%1', '0001', 4, 400, 20, 100, 'N');"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL) VALUES ('%1', 1, '0000', 4, 100, 400);")
                      .arg(QString::fromLatin1(kDespacho)));
        // The statements come without a closing semicolon, so the join supplies the separators. An
        // empty list gives an empty script and leaves the subitem without articles.
        internos(articulos.join(QLatin1Char(';')));
    }
    // Returns the INSERT as text and runs nothing. Articles belong to item 0001 unless the last
    // argument names another, and they share the process reference X100 and the invoice F-1.
    static QString articulo(const char *subitem, const char *id, const char *alternativo, const char *descripcion,
                            double cantidad, const char *codigo, const char *item = "0001")
    {
        // A null pointer becomes SQL NULL, while an empty or blank text stays a quoted value, so
        // tests can tell the cases apart. The text is placed between quotes as it is and so must
        // not contain an apostrophe.
        auto lit = [](const char *t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        // The order of the arg calls matters: the first fills %1 to %5 at once, and each later one
        // takes the lowest marker still left, %6 for the quantity and then %7 for the code.
        return QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, "
                              "descripcion, Cantidad, otros, factura_nro) VALUES ('X100', '%1', '%2', %3, %4, %5, %6, %7, 'F-1')")
            .arg(QString::fromLatin1(item), QString::fromLatin1(subitem), lit(id), lit(alternativo), lit(descripcion))
            .arg(cantidad)
            .arg(lit(codigo));
    }
    // The defaults describe an item with CIF 440 in dollars at rate 1. A null perfil selects the
    // configured profile; a test passes its own to observe a client hook.
    QString productosSinSubitems(double cif = 440, double tipoCambio = 1, const PerfilCliente *perfil = nullptr)
    {
        // Read at each call, so the item row reflects what the test has inserted up to then.
        const Recordset item = filaItem(QStringLiteral("0001"));
        // Kept in a local variable so that the profile outlives the call that receives it by
        // reference.
        const auto configurado = perfilConfigurado();
        return GetEXPOTag_SubItemInfo_SinSubitem_EX(perfil ? *perfil : *configurado, QStringLiteral("0001"), QStringLiteral("X100"), item, cif,
                                                    QStringLiteral("USD"), QStringLiteral("USD"), QStringLiteral("USD"),
                                                    QStringList{QString()}, tipoCambio);
    }
};

// The four units are split 1, 1 and 2, so the third article gets double: FOB 400 × 2 ÷ 4 = 200,
// CIF 200 × 440 ÷ 400 = 220, net weight 10 and gross weight 12. Unit values are equal for the
// three.
TEST_F(ProductosExpoTest, TresArticulosDeUnItemSinSubitems)
{
    itemSinSubitems({articulo("0000", "A1", nullptr, "Tornillo", 1, "P1"), articulo("0000", "A2", nullptr, "Tuerca", 1, "P2"),
                     articulo("0000", "A3", nullptr, "Arandela", 2, "P3")});
    const QString t = productosSinSubitems();

    // Total FOB is written with seven decimals in the per-article layout, whereas the single
    // product of the next test uses two.
    EXPECT_EQ(valores(t, QStringLiteral("productTotalFOBValue")),
              (QStringList{"100,0000000", "100,0000000", "200,0000000"}));
    EXPECT_EQ(valores(t, QStringLiteral("productCIFValue")), (QStringList{"110,00", "110,00", "220,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productCustomsValue")), (QStringList{"110,00", "110,00", "220,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productUnityCIFValue")), (QStringList{"110,00", "110,00", "110,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productNetWeight")), (QStringList{"5,00", "5,00", "10,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productUnityNetWeight")),
              (QStringList{"5,0000000", "5,0000000", "5,0000000"}));
    EXPECT_EQ(valores(t, QStringLiteral("productGrossWeight")), (QStringList{"6,00", "6,00", "12,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productUnityGrossWeight")), (QStringList{"6", "6", "6"}));
    // With several articles the product code is appended to the description.
    EXPECT_EQ(valores(t, QStringLiteral("productDescription")),
              (QStringList{"Tornillo P1", "Tuerca P2", "Arandela P3"}));
    EXPECT_EQ(valores(t, QStringLiteral("productQuantity")), (QStringList{"1,0000000", "1,0000000", "2,0000000"}));
    EXPECT_EQ(valores(t, QStringLiteral("productReferenceCode")), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(mod().lArticulosProcesados, 3);
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

// Compares the entire text because the single-article layout differs from the per-article one: the
// description carries no code, the gross weights are zero, and there is no productCustomsValue.
// The CIF is 440 ÷ 1.1 = 400, or 100 for each of the 4 units. The ampersand must come out escaped.
TEST_F(ProductosExpoTest, UnArticuloDaElProductoDelItem)
{
    itemSinSubitems({articulo("0000", "A1", nullptr, "A&B", 4, "X1")});
    // A euro item: rate 1.1 to the dollar, so its CIF 440 is 400 in the item's currency.
    const QString t = productosSinSubitems(440, 1.1);

    EXPECT_EQ(t, QStringLiteral(
                     "<declarationItemProduct><invoiceReferenceCode>F-1</invoiceReferenceCode>"
                     "<productSequenceNumber>0000</productSequenceNumber><productPartNumber>A1</productPartNumber>"
                     "<productDescription>A&amp;B</productDescription><productQuantity>4,0000000</productQuantity>"
                     "<productUnityFOBValue>100,0000000</productUnityFOBValue>"
                     "<productTotalFOBValue>400,00</productTotalFOBValue>"
                     "<productUnityCIFValue>100,0000000</productUnityCIFValue><productCIFValue>400,00</productCIFValue>"
                     "<productUnityNetWeight>5,0000000</productUnityNetWeight><productNetWeight>20,00</productNetWeight>"
                     "<productUnityGrossWeight>0,0000000</productUnityGrossWeight>"
                     "<productGrossWeight>0,00</productGrossWeight><productReferenceCode>X1</productReferenceCode>"
                     "</declarationItemProduct>"));
    EXPECT_EQ(mod().lArticulosProcesados, 1);
}

// A code made of spaces counts as missing. That article is reported and left out, the error flag
// is set, and the other two are still written and counted, so one bad row does not stop the item.
TEST_F(ProductosExpoTest, UnCodigoEnBlancoEntreTresArticulos)
{
    itemSinSubitems({articulo("0000", "A1", nullptr, "Uno", 1, "P1"), articulo("0000", "A2", "ALT2", "Dos", 1, "  "),
                     articulo("0000", "A3", nullptr, "Tres", 2, "P3")});
    const QString t = productosSinSubitems();

    // ASSERT rather than EXPECT, because the lines below index the list and must not run when it
    // is empty.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto, QStringLiteral("Articulo ALT2 sin productReferenceCode "));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Critico);
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_EQ(valores(t, QStringLiteral("productReferenceCode")), (QStringList{"P1", "P3"}));
    EXPECT_EQ(mod().lArticulosProcesados, 2);
}

// Here the code is NULL and the article is the sole one, so the item ends with an empty text and a
// count of 0. With no alternative code to show, the message names the article by its id, A1, where
// the previous test saw ALT2.
TEST_F(ProductosExpoTest, SinCodigoElProductoUnicoDejaAlItemSinProductos)
{
    itemSinSubitems({articulo("0000", "A1", nullptr, "Uno", 4, nullptr)});
    EXPECT_EQ(productosSinSubitems(), QString());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto, QStringLiteral("Articulo A1 sin productReferenceCode "));
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_EQ(mod().lArticulosProcesados, 0);
}

// The alternative code wins when it has visible characters: A2 has just spaces there and falls
// back to its id, while " B " is kept with its spaces. With bCFG_OmitirCodigoAlternativo on, the
// three articles use their ids.
TEST_F(ProductosExpoTest, NumeroDeParte)
{
    itemSinSubitems({articulo("0000", "A1", "ALT", "Uno", 1, "P1"), articulo("0000", "A2", "   ", "Dos", 1, "P2"),
                     articulo("0000", "A3", " B ", "Tres", 2, "P3")});
    EXPECT_EQ(valores(productosSinSubitems(), QStringLiteral("productPartNumber")), (QStringList{"ALT", "A2", " B "}));
    mod().ConfiguracionB2V.bCFG_OmitirCodigoAlternativo = true;
    EXPECT_EQ(valores(productosSinSubitems(), QStringLiteral("productPartNumber")), (QStringList{"A1", "A2", "A3"}));
}

// For this client the gross weight repeats the net share, 20 × 1 ÷ 4 = 5 and 20 × 3 ÷ 4 = 15,
// instead of the 6 and 18 that the header's gross weight would give. The unit weight also changes
// format, to seven decimals.
TEST_F(ProductosExpoTest, RQRecibeLosPesosNetosComoBrutos)
{
    itemSinSubitems({articulo("0000", "A1", nullptr, "Uno", 1, "P1"), articulo("0000", "A2", nullptr, "Dos", 3, "P2")});
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    const QString t = productosSinSubitems();
    EXPECT_EQ(valores(t, QStringLiteral("productGrossWeight")), (QStringList{"5,00", "15,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("productUnityGrossWeight")), (QStringList{"5,0000000", "5,0000000"}));
}

// The subitem row exists but no article refers to it, which is an error and not an empty result.
// The exception is caught by hand to inspect its origin; the check stops at "linea " so that the
// number after it may change.
TEST_F(ProductosExpoTest, UnSubitemSinArticulosFalla)
{
    itemSinSubitems({});
    try {
        productosSinSubitems();
        FAIL() << "a subitem without articles must fail";
    } catch (const ErrorSistema &e) {
        EXPECT_TRUE(e.origen().startsWith(QStringLiteral("GetEXPOTag_SubItemInfo_SinSubitem_EX linea ")));
    }
}

// The counterpart of the previous test: with no ITEMS_SUBITEMS row there is nothing to write, so
// the result is empty without a message or an exception.
TEST_F(ProductosExpoTest, UnItemSinSubitemsDeclaradosNoTieneProductos)
{
    historial(QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, CANTIDAD_DECLARADA, MONTO_FOB_DIV, "
                             "PESO_NETO_KGR) VALUES ('%1', '0001', 4, 400, 20)")
                  .arg(QString::fromLatin1(kDespacho)));
    EXPECT_EQ(productosSinSubitems(), QString());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(mod().lArticulosProcesados, 0);
}

// MONTO_FOB_DIV is left out of the INSERT and is therefore NULL. The row otherwise matches the
// previous test, which returned an empty text, so the failure comes from the null amount and not
// from the missing subitem.
TEST_F(ProductosExpoTest, UnFOBNuloDelItemFalla)
{
    historial(QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, CANTIDAD_DECLARADA, PESO_NETO_KGR) "
                             "VALUES ('%1', '0001', 4, 20)")
                  .arg(QString::fromLatin1(kDespacho)));
    EXPECT_THROW(productosSinSubitems(), ErrorSistema);
}

// Fixture for an item with a real subitem, built through GetSubitemInfo_V2. The subitem holds half
// of the item's FOB, 300 of 600, so it is due half of the net weight and half of the CIF. Its
// articles must be created with item "0002", since articulo defaults to "0001".
class ProductosConSubitemsTest : public ProductosExpoTest
{
protected:
    // Item 0002 of 20 units, FOB 600, net weight 50; its subitem 0001 has FOB 300 in dollars, 10 units.
    void itemConSubitems(const QStringList &articulos)
    {
        historial(QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, MONTO_FOB, PESO_BRUTO_BULTOS) VALUES ('%1', 600, 60);"
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, CANTIDAD_DECLARADA, MONTO_FOB_DIV, PESO_NETO_KGR, "
            "PRECIO_UNITARIO, EXISTENCIA_SUBITEM) VALUES ('%1', '0002', 20, 600, 50, 30, 'S');"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB_DOL) VALUES ('%1', 2, '0001', 10, 30, 300);")
                      .arg(QString::fromLatin1(kDespacho)));
        internos(articulos.join(QLatin1Char(';')));
    }
    QString productos()
    {
        const Recordset item = filaItem(QStringLiteral("0002"));
        // The amounts are passed as text and repeat the inserted row: FOB 600, net weight 50 and
        // quantity 20. The CIF of 660 exists just here and sets the ratio 660 ÷ 600 = 1.1 used in
        // the expected values.
        return GetSubitemInfo_V2(*perfilConfigurado(), QStringLiteral("0002"), QStringLiteral("600"), QStringLiteral("660"), QStringLiteral("50"),
                                 QStringLiteral("X100"), 20, item, QStringLiteral("USD"), QStringLiteral("USD"),
                                 QStringLiteral("USD"));
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ProductosConSubitemsMotoresTest = PorMotor<ProductosConSubitemsTest>;
// Runs each TEST_P of this suite once per engine in ambosMotores(); the TEST_F cases of the base
// fixture are not repeated.
INSTANTIATE_TEST_SUITE_P(Motores, ProductosConSubitemsMotoresTest, ambosMotores(), NombreMotor());

// A sole article takes the subitem undivided, even though its 10 units are half of the item's 20.
// FOB stays 300, CIF is 300 × 660 ÷ 600 = 330 or 33 per unit, and net weight is 50 × 300 ÷ 600 =
// 25 or 2.5 per unit. Gross weights are written as zero.
TEST_P(ProductosConSubitemsMotoresTest, UnArticuloDaElSubitemEntero)
{
    itemConSubitems({articulo("0001", "A1", nullptr, "Uno", 10, "P1", "0002")});
    const QString t = productos();
    EXPECT_EQ(valores(t, QStringLiteral("productQuantity")), QStringList{"10,0000000"});
    EXPECT_EQ(valores(t, QStringLiteral("productTotalFOBValue")), QStringList{"300,0000000"});
    EXPECT_EQ(valores(t, QStringLiteral("productCIFValue")), QStringList{"330,00"});
    EXPECT_EQ(valores(t, QStringLiteral("productUnityCIFValue")), QStringList{"33,00"});
    EXPECT_EQ(valores(t, QStringLiteral("productNetWeight")), QStringList{"25,00"});
    EXPECT_EQ(valores(t, QStringLiteral("productUnityNetWeight")), QStringList{"2,5000000"});
    EXPECT_EQ(valores(t, QStringLiteral("productGrossWeight")), QStringList{"0,00"});
    EXPECT_EQ(valores(t, QStringLiteral("productUnityGrossWeight")), QStringList{"0,0000000"});
    EXPECT_EQ(valores(t, QStringLiteral("productDescription")), QStringList{"Uno P1"});
    EXPECT_EQ(mod().lArticulosProcesados, 1);
}

// With two articles the shares divide by the item's 20 units: FOB 300 × 4 ÷ 20 = 60 and 300 × 6 ÷
// 20 = 90, net weight 25 × 4 ÷ 20 = 5 and 7.5. CIF applies 1.1 to each FOB. The unit net weight is
// still the subitem's 25 ÷ 10.
TEST_F(ProductosConSubitemsTest, DosArticulosSeRepartenConLaCantidadDelItem)
{
    itemConSubitems({articulo("0001", "A1", nullptr, "Uno", 4, "P1", "0002"),
                     articulo("0001", "A2", nullptr, "Dos", 6, "P2", "0002")});
    const QString t = productos();
    EXPECT_EQ(valores(t, QStringLiteral("productTotalFOBValue")), (QStringList{"60,0000000", "90,0000000"}));
    EXPECT_EQ(valores(t, QStringLiteral("productNetWeight")), (QStringList{"5,00", "7,50"}));
    EXPECT_EQ(valores(t, QStringLiteral("productUnityNetWeight")), (QStringList{"2,5000000", "2,5000000"}));
    EXPECT_EQ(valores(t, QStringLiteral("productCIFValue")), (QStringList{"66,00", "99,00"}));
    EXPECT_EQ(mod().lArticulosProcesados, 2);
}
} // namespace

namespace {

// The client's product elements and the product duties stand where the platform reads them: in the
// single product right after the CIF value and before the weights, in the per-article product after
// the weights, the hook before the product code and the duties after it.
TEST_F(ProductosExpoTest, LugarDelGanchoDelClienteYDeLasObligaciones)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    // Overrides one hook and returns a fixed marker whatever rows it receives, so the position of
    // the client's elements can be searched in the text.
    struct PerfilGancho : PerfilCliente
    {
        QString GetItemProductLayoutPerfil(const Recordset &, const Recordset &) const override
        {
            return QStringLiteral("<GANCHO/>");
        }
    } gancho;
    // One duty for item 1, with 400 × 0.05 = 20 as its amount; the TAX row gives concept 040 its
    // description.
    historial(QStringLiteral("INSERT INTO TAX (CTAX, LTAXABR) VALUES ('040', 'DERECHO');"
                             "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
                             "BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION) VALUES ('%1', 1, '040', 20, 400, 0.05, 'A')")
                  .arg(QString::fromLatin1(kDespacho)));

    itemSinSubitems({articulo("0000", "A1", nullptr, "Uno", 2, "P1")});
    const QString unico = productosSinSubitems(440, 1, &gancho);
    EXPECT_TRUE(unico.contains(QStringLiteral("</productCIFValue><GANCHO/><productDuty>")));
    EXPECT_TRUE(unico.contains(QStringLiteral("</productDuty><productUnityNetWeight>")));
    // The single product carries the item's full duty of 20, although its article has 2 of the 4
    // units.
    EXPECT_EQ(valores(unico, QStringLiteral("dutyValue")), QStringList{"20,00"});

    // Adding a second article to the same item is enough to move the next call to the per-article
    // layout.
    internos(articulo("0000", "A2", nullptr, "Dos", 2, "P2"));
    const QString porArticulo = productosSinSubitems(440, 1, &gancho);
    EXPECT_TRUE(porArticulo.contains(QStringLiteral("</productGrossWeight><GANCHO/><productReferenceCode>P1"
                                                    "</productReferenceCode><productDuty>")));
    // Each article's duty is its share: 20 × 200 ÷ 400.
    EXPECT_EQ(valores(porArticulo, QStringLiteral("dutyValue")), (QStringList{"10,00", "10,00"}));
}

// Client ZNR keeps its export duties at header and item level: its products carry none, whether the
// item has one article or several; the default profile writes them for the same data.
TEST_F(ProductosExpoTest, ZNRExportaSinObligacionesDeProducto)
{
    historial(QStringLiteral("INSERT INTO TAX (CTAX, LTAXABR) VALUES ('040', 'DERECHO');"
                             "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
                             "BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION) VALUES ('%1', 1, '040', 20, 400, 0.05, 'A')")
                  .arg(QString::fromLatin1(kDespacho)));
    itemSinSubitems({articulo("0000", "A1", nullptr, "Uno", 2, "P1")});
    // The default client goes first to show that the inserted duty does reach the product; without
    // that, its absence for ZNR would prove nothing.
    for (const char *cliente : {"", "ZNR"}) {
        SCOPED_TRACE(cliente);
        const bool conObligaciones = QByteArray(cliente).isEmpty();
        mod().ConfiguracionB2V.sCFG_ClienteRef = QString::fromLatin1(cliente);
        const QString unico = productosSinSubitems();
        EXPECT_EQ(unico.contains(QStringLiteral("<productDuty>")), conObligaciones) << unico.toStdString();
        // The product must still be there for both clients, so a missing duty cannot be explained
        // by a missing product.
        EXPECT_EQ(valores(unico, QStringLiteral("productReferenceCode")), QStringList{"P1"});
    }
    // Inserted after the first loop has finished, because from here on the item has two articles
    // and the single-product layout can no longer be obtained.
    internos(articulo("0000", "A2", nullptr, "Dos", 2, "P2"));
    for (const char *cliente : {"", "ZNR"}) {
        SCOPED_TRACE(cliente);
        const bool conObligaciones = QByteArray(cliente).isEmpty();
        mod().ConfiguracionB2V.sCFG_ClienteRef = QString::fromLatin1(cliente);
        const QString porArticulo = productosSinSubitems();
        // One duty is expected per article for the default client, hence two.
        EXPECT_EQ(porArticulo.count(QStringLiteral("<productDuty>")), conObligaciones ? 2 : 0) << porArticulo.toStdString();
        EXPECT_EQ(valores(porArticulo, QStringLiteral("productReferenceCode")), (QStringList{"P1", "P2"}));
    }
    EXPECT_FALSE(mod().bHayErrores);
}

} // namespace
