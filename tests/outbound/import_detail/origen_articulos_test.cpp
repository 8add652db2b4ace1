/*
 * Checks how GetIMPOTag_productReferenceCodeDetail chooses the articles behind a declared item or
 * subitem and writes their product code groups. A case first changes the history and internal
 * databases and the settings in mod(), then calls the function through detalle(), which must come
 * last because it reads that state. Results come back by several ways at once: the returned text,
 * the source `fuente`, the flag `itemCompleto`, the invoice list, the codes and counters in mod(),
 * the messages and the log. The parameterised cases at the end cross the DI's contents with the
 * operation held in the management product to fix which code is written or which message stops the
 * run.
 */
#include "apoyo_impo.h"

#include "outbound/document/entidades.h"

#include "outbound/import_detail/origen_articulos.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

const QString kDespachoOrigen = QStringLiteral("16001IC04000123K");

// The item is 0001 with a FOB value of 400 in every row built here; the cases vary only the
// quantity and the licence. An empty licence and licence item stand for an item that cancels
// nothing.
Recordset filaItemOrigen(const QVariant &cantidad, const QVariant &licencia = QString(), const QVariant &itemLicencia = QString())
{
    return Recordset({QStringLiteral("NRO_ITEM"), QStringLiteral("CANTIDAD_DECLARADA"), QStringLiteral("MONTO_FOB_DIV"),
                      QStringLiteral("DECLARACION_A_CANCELAR"), QStringLiteral("NRO_ITEM_A_CANCELAR"),
                      QStringLiteral("IDN_DESPACHO")},
                     {{QStringLiteral("0001"), cantidad, 400, licencia, itemLicencia, kDespachoOrigen}});
}

// The FOB value of 400 equals the one in the fixture's GroupSubitems row, so a case that changes a
// quantity has to keep this row and that table in step itself. The reference is what the groups
// show as productReferenceCodeDJAISubitemNumber.
Recordset filaSubitemOrigen(const QVariant &nro, const QVariant &cantidad, const QVariant &referencia = QStringLiteral("0002"))
{
    return Recordset({QStringLiteral("NRO_SUBITEM"), QStringLiteral("CANTIDAD_DECLARADA"), QStringLiteral("MONTO_FOB"),
                      QStringLiteral("REFERENCIA"), QStringLiteral("SUFIJOS_DE_VALOR")},
                     {{nro, cantidad, 400, referencia, QStringLiteral("AA(1)")}});
}

// Operation 100 is both the declaration's management operation and its DI: its grouped subitem 0001 of
// item 0001 holds three articles.
class OrigenArticulos : public ::testing::Test
{
protected:
    // The office is reached through `motor`: the embedded databases unless a case says otherwise.
    explicit OrigenArticulos(MotorOficina motor = MotorOficina::Sqlite) : e(motor) {}

    // Runs after the office is built and before the case's own changes, so cases alter these rows
    // with UPDATE or DELETE instead of starting from empty tables. The current declaration must
    // equal the DESPACHO inserted below, since the history row is stored under that number.
    void SetUp() override
    {
        mod().sDespachoActual = kDespachoOrigen;
        // xml_ProcessRC is 100, the same operation detalle() passes as management operation; cases
        // that need a separate DI change it to 200. The own identifier is stored as DJ_1, while
        // the licence's rows in ART and the messages carry DJ1.
        e.historial(QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, xml_ProcessRC) "
                                   "VALUES ('16001IC04000123K', 'DJ_1', '100')"));
        // The articles are inserted as A2, A1, A3 so that the sorted output cannot come from
        // insertion order. Their quantities 3, 2 and 5 add up to the group's 10. The alternative
        // codes cover a filled one, one of blanks and a NULL, the last two of which must fall back
        // to idarticulo.
        e.internos(QStringLiteral(
            "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 1, '0001', 10, 400);"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, "
            "factura_nro, descripcion) VALUES "
            "('100', '0001', '0001', 'A2', 'ALT2', 'P2', 3, '2', 'F1', 'Dos'),"
            "('100', '0001', '0001', 'A1', '  ', 'P1', 2, '1', 'F1', 'Uno'),"
            "('100', '0001', '0001', 'A3', NULL, 'P3', 5, '3', 'F2', 'Tres')"));
    }

    // The management operation is fixed at 100 and `di` defaults to the same one, so a case that
    // wants a DI apart passes 200. `lista`, `fuente` and `itemCompleto` are handed over as
    // members, which lets a case inspect them after the call. A null profile means the configured
    // one.
    QString detalle(const Recordset &item, const Recordset &subitem, bool sinSubitems, const QString &di = QStringLiteral("100"),
                    const PerfilCliente *perfil = nullptr)
    {
        // Held in a local because the call receives the profile by reference: what it points to
        // has to stay alive until the function returns.
        const auto configurado = perfilConfigurado();
        return GetIMPOTag_productReferenceCodeDetail(perfil ? *perfil : *configurado, item, subitem, QStringLiteral("100"), di, lista, sinSubitems, fuente,
                                                     itemCompleto);
    }

    EntornoImpo e;
    // The document's list of product codes.
    QStringList &codigos = mod().aCodigosPRC;
    // Starts with one empty entry, which stays in front: invoice entries are appended after it,
    // and a case that adds none still finds this single empty string.
    QStringList lista{QString()};
    FuenteArticulos fuente;
    // Set by the function when the licence item is cancelled as a whole, under subitem 0000; it
    // starts false so that a true value can only come from the call.
    bool itemCompleto = false;
};

// Quantity 10 is declared on the item and the subitem and is also the group's and the articles'
// sum, so nothing differs and each article keeps its own code from `otros`. With more than one
// article the function writes the groups itself and walks the source to its end.
TEST_F(OrigenArticulos, TresArticulosDeCantidadesIgualesDanTresGrupos)
{
    const QString texto = detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false);
    const QString grupo = QStringLiteral(
        "<productReferenceCodeDetail><productReferenceCodeQuantity>%1</productReferenceCodeQuantity>"
        "<productReferenceCodeID>%2</productReferenceCodeID><productReferenceCodePartNumber>%3</productReferenceCodePartNumber>"
        "<productReferenceCodeDJAINumber></productReferenceCodeDJAINumber>"
        "<productReferenceCodeDJAIItemNumber></productReferenceCodeDJAIItemNumber>"
        "<productReferenceCodeDJAISubitemNumber>0002</productReferenceCodeDJAISubitemNumber>"
        "<productReferenceCodeSpecification>AA(1)</productReferenceCodeSpecification></productReferenceCodeDetail>");
    // The order follows the codes P1, P2, P3. A1 has a blank alternative code and A3 a NULL one,
    // so both show idarticulo as part number, while A2 shows ALT2.
    EXPECT_EQ(texto, grupo.arg(QStringLiteral("2"), QStringLiteral("P1"), QStringLiteral("A1"))
                         + grupo.arg(QStringLiteral("3"), QStringLiteral("P2"), QStringLiteral("ALT2"))
                         + grupo.arg(QStringLiteral("5"), QStringLiteral("P3"), QStringLiteral("A3")));
    // An assertion that ends the case, because the recordset checked below has meaning only once
    // the source was handed over.
    ASSERT_TRUE(fuente.entregada);
    EXPECT_EQ(fuente.rs.RecordCount(), 3);
    EXPECT_TRUE(fuente.rs.Eof());
    EXPECT_EQ(mod().lArticulosProcesados, 3);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    EXPECT_FALSE(mod().bHayErrores);
    // With subitems the article-invoice list is not touched.
    EXPECT_EQ(lista, QStringList{QString()});
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Procesado:[0003] arts. , ultimo PRC/PRCID:[P3]")));
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("[IMPO] - ITEM: 0001 SUBITEM: 0001 agrupados 3 arts.")));
}

// The same articles as above, but the last argument says that the item has no subitems. Each
// article then adds idext and factura_nro joined by three bars: A1 with idext 1 and invoice F1
// gives 1|||F1. The returned text is of no interest here.
TEST_F(OrigenArticulos, SinSubitemsLosArticulosVanALaListaDeFacturas)
{
    detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), true);
    EXPECT_EQ(lista, (QStringList{QString(), QStringLiteral("1|||F1"), QStringLiteral("2|||F1"), QStringLiteral("3|||F2")}));
}

// With a single article the function writes no group and leaves the work to its caller: the source
// comes back standing on the article, and neither the counter nor the list of codes is touched. A
// caller must therefore write and count that article itself.
TEST_F(OrigenArticulos, UnSoloArticuloSeDevuelveSinGrupo)
{
    // Leaves A1 with its quantity of 2. The group and both declared quantities are brought down to
    // 2 as well, so that the case does not turn into one of differing quantities.
    e.internos(QStringLiteral("DELETE FROM SUBITEMS WHERE idarticulo <> 'A1'"));
    e.internos(QStringLiteral("UPDATE GroupSubitems SET CANTIDAD = 2"));
    EXPECT_EQ(detalle(filaItemOrigen(2), filaSubitemOrigen(QStringLiteral("0001"), 2), false), QString());
    ASSERT_TRUE(fuente.entregada);
    EXPECT_EQ(fuente.rs.RecordCount(), 1);
    EXPECT_EQ(fuente.rs.campo(QStringLiteral("IdArticulo")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(mod().lArticulosProcesados, 0);
    EXPECT_TRUE(codigos.isEmpty());
}

TEST_F(OrigenArticulos, ClienteQFEscribeElCodigoDesnudo)
{
    // Set together with a profile that declares a product code of its own; the groups then give
    // way to the bare text the profile returns for an article.
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("QF");
    struct PerfilCodigo : PerfilCliente
    {
        bool ProductReferenceCodePropio() const override { return true; }
        // Receives the article's row and the running counter by reference. The counter is raised
        // here, so the 3 checked at the end of the case is the sum of these calls.
        QString GetProductReferenceCodePorPerfil(const Recordset &art, long &n) const override
        {
            ++n;
            return QStringLiteral("<productReferenceCode>") + art.campo(QStringLiteral("Otros")).toString()
                   + QStringLiteral("</productReferenceCode>");
        }
    } perfil;
    EXPECT_EQ(detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false, QStringLiteral("100"), &perfil),
              QStringLiteral("<productReferenceCode>P1</productReferenceCode><productReferenceCode>P2</productReferenceCode>"
                             "<productReferenceCode>P3</productReferenceCode>"));
    EXPECT_EQ(mod().lArticulosProcesados, 3);
}

// A grouped total that differs from the declared quantity in its seventh decimal is another quantity;
// a sum that only binary arithmetic tells apart is the same.
struct CasoCantidad
{
    const char *nombre;
    // Goes into the item's row only; the subitem's row keeps the 10 that matches the group.
    double declarada;
    bool coinciden;
};

class CantidadesDeclaradas : public OrigenArticulos, public ::testing::WithParamInterface<CasoCantidad>
{
};

TEST_P(CantidadesDeclaradas, SeComparanASieteDecimales)
{
    const CasoCantidad &c = GetParam();
    // 0.1, 0.2 and 9.7 add up to 10 in decimal but have no exact binary form, so a plain
    // comparison of doubles would depend on rounding. The group's total stays at 10.
    e.internos(QStringLiteral("UPDATE SUBITEMS SET Cantidad = 0.1 WHERE idarticulo = 'A1';"
                              "UPDATE SUBITEMS SET Cantidad = 0.2 WHERE idarticulo = 'A2';"
                              "UPDATE SUBITEMS SET Cantidad = 9.7 WHERE idarticulo = 'A3';"
                              "UPDATE GroupSubitems SET CANTIDAD = 10"));
    // Pairs for the translation of a code whose quantities differ: the licence DJ1 and the DI 100.
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode) VALUES "
                              "('DJ1', 1, 'A1', 'L1'), ('DJ1', 2, 'A2', 'L2'), ('DJ1', 3, 'A3', 'L3'),"
                              "('100', 1, 'A1', 'P1'), ('100', 2, 'A2', 'P2'), ('100', 3, 'A3', 'P3')"));
    // Without subitems the item's declared quantity is the one compared.
    const QString texto = detalle(filaItemOrigen(c.declarada, QStringLiteral("16001DJAI000001X"), QStringLiteral("3")),
                                  filaSubitemOrigen(QStringLiteral("0001"), 10, QStringLiteral("2")), true);
    EXPECT_FALSE(mod().bHayErrores);
    // When the quantities agree the article keeps its own code P1. When they differ P1 is
    // translated by position: it belongs to A1, first in DI 100, whose counterpart in licence DJ1
    // is L1.
    if (c.coinciden) {
        EXPECT_FALSE(texto.contains(QStringLiteral("No coinciden")));
        EXPECT_EQ(codigos.first(), QStringLiteral("P1"));
    } else {
        // The quantity gives way to a text, and the licence item and the reference are padded to
        // four digits: 3 becomes 0003 and 2 becomes 0002. Only the first group is compared.
        EXPECT_TRUE(texto.startsWith(QStringLiteral(
            "<productReferenceCodeDetail><productReferenceCodeQuantity>No coinciden las cantidades</productReferenceCodeQuantity>"
            "<productReferenceCodeID>L1</productReferenceCodeID><productReferenceCodePartNumber>A1</productReferenceCodePartNumber>"
            "<productReferenceCodeDJAINumber>16001DJAI000001X</productReferenceCodeDJAINumber>"
            "<productReferenceCodeDJAIItemNumber>0003</productReferenceCodeDJAIItemNumber>"
            "<productReferenceCodeDJAISubitemNumber>0002</productReferenceCodeDJAISubitemNumber>"
            "<productReferenceCodeSpecification>AA(1)</productReferenceCodeSpecification></productReferenceCodeDetail>")))
            << texto.toStdString();
    }
}

// 10.0000001 differs from the sum of 10 by one unit in the seventh decimal, the smallest step that
// still counts as a difference; 12.5 is a plain mismatch.
INSTANTIATE_TEST_SUITE_P(Casos, CantidadesDeclaradas,
                         ::testing::Values(CasoCantidad{"Iguales", 10, true},
                                           CasoCantidad{"UnaDiezMillonesimaMas", 10.0000001, false},
                                           CasoCantidad{"DoceYMedio", 12.5, false}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// With subitems the quantity compared is the subitem's 7 against the articles' 10. The item also
// declares 10, so comparing the item instead would find no difference. The code is still
// translated to L1, but the licence, its item, the reference and the suffixes come out empty even
// though the rows hold values, and the wording of the quantity text is longer than without
// subitems.
TEST_F(OrigenArticulos, ConSubitemsLasCantidadesDistintasDejanVaciaLaLicencia)
{
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode) VALUES "
                              "('DJ1', 1, 'A1', 'L1'), ('DJ1', 2, 'A2', 'L2'), ('DJ1', 3, 'A3', 'L3'),"
                              "('100', 1, 'A1', 'P1'), ('100', 2, 'A2', 'P2'), ('100', 3, 'A3', 'P3')"));
    // The group of 7 matches the declared subitem, while its articles add up to 10.
    e.internos(QStringLiteral("UPDATE GroupSubitems SET CANTIDAD = 7"));
    const QString texto = detalle(filaItemOrigen(10, QStringLiteral("16001DJAI000001X"), QStringLiteral("3")),
                                  filaSubitemOrigen(QStringLiteral("0001"), 7), false);
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<productReferenceCodeDetail><productReferenceCodeQuantity>No coinciden las cantidades declaradas"
        "</productReferenceCodeQuantity><productReferenceCodeID>L1</productReferenceCodeID>"
        "<productReferenceCodePartNumber>A1</productReferenceCodePartNumber>"
        "<productReferenceCodeDJAINumber></productReferenceCodeDJAINumber>"
        "<productReferenceCodeDJAIItemNumber></productReferenceCodeDJAIItemNumber>"
        "<productReferenceCodeDJAISubitemNumber></productReferenceCodeDJAISubitemNumber>"
        "<productReferenceCodeSpecification></productReferenceCodeSpecification></productReferenceCodeDetail>")))
        << texto.toStdString();
}

// A code made of blanks counts as missing. The stop sets bHayErrores, shows one message naming the
// article and returns an empty text, so a caller has to look at the flag to tell this from a
// single article, which also returns an empty text.
TEST_F(OrigenArticulos, UnArticuloSinCodigoDetieneYDescartaLosGrupos)
{
    e.internos(QStringLiteral("UPDATE SUBITEMS SET otros = ' ' WHERE idarticulo = 'A3'"));
    EXPECT_EQ(detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false), QString());
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_EQ(e.mensajes(), QStringList{QStringLiteral("Articulo A3 sin productReferenceCode ")});
    // A blank code sorts first: nothing was counted before the stop.
    EXPECT_EQ(mod().lArticulosProcesados, 0);
}

// A declared subitem 0001 with no group of that number is not an error: the text is empty, the
// source is not handed over and no message appears. Callers must check `entregada` before they
// read the recordset.
TEST_F(OrigenArticulos, SinGrupoCoincidenteNoHayFuenteNiMensaje)
{
    e.internos(QStringLiteral("UPDATE GroupSubitems SET NROSUBITEM = '0009'"));
    EXPECT_EQ(detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false), QString());
    EXPECT_FALSE(fuente.entregada);
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_TRUE(e.mensajes().isEmpty());
}

// With the relation left out, the articles are looked up directly in the DI passed as argument,
// here 200, by licence and licence item. Z1 cancels item 3 under subitem 0000, which stands for
// the whole item, so it is found although subitem 0001 was asked for.
TEST_F(OrigenArticulos, OmitiendoLaRelacionUnItemCanceladoEnteroSeBuscaComoSubitem0000)
{
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = true;
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, DECLARACION_CANCELA, "
                              "ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('200', 1, 'Z1', 'PZ', 10, 'LIC', '3', '0000')"));
    EXPECT_EQ(detalle(filaItemOrigen(10, QStringLiteral("LIC"), QStringLiteral("3")), filaSubitemOrigen(QStringLiteral("0001"), 10), false,
                      QStringLiteral("200")),
              QString());
    EXPECT_TRUE(itemCompleto);
    ASSERT_TRUE(fuente.entregada);
    // The rows read from ART come back under the field names used for SUBITEMS: ItemReferenceCode
    // is read as Otros and SUBITEM_CANCELA as NroSubitem. The caller can read either origin in the
    // same way.
    EXPECT_EQ(fuente.rs.campo(QStringLiteral("Otros")).toString(), QStringLiteral("PZ"));
    EXPECT_EQ(fuente.rs.campo(QStringLiteral("NroSubitem")).toString(), QStringLiteral("0000"));
}

// Same call as the case before but with no ART rows for DI 200. Here a missing article does stop
// the run, unlike a missing group: the message names the DI, the licence with its item, and the
// declaration's item and subitem.
TEST_F(OrigenArticulos, OmitiendoLaRelacionSinArticulosDelDIDetiene)
{
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = true;
    EXPECT_EQ(detalle(filaItemOrigen(10, QStringLiteral("LIC"), QStringLiteral("3")), filaSubitemOrigen(QStringLiteral("0001"), 10), false,
                      QStringLiteral("200")),
              QString());
    EXPECT_TRUE(mod().bHayErrores);
    ASSERT_EQ(e.mensajes().size(), 1);
    EXPECT_EQ(e.mensajes().first(),
              QStringLiteral("No se encontro en el archivo DI (200) la referencia al/los articulos \r\n"
                             "que se cancela/n en la [LIC] ITEM [3]\r\n"
                             "a la que hace referencia el [16001IC04000123K] ITEM [0001] SUBITEM [0001]\r\n"
                             "La generacion del archivo de retorno se cancelará"));
}

// The declaration's management operation 100 differs from the DI operation named by its stored
// process reference: the DI's articles say which licence item each cancels.
TEST_F(OrigenArticulos, RQEnIG06SinCancelacionDelItemDetieneConElMensajeDeLaDJAI)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    mod().sDestinacion = QStringLiteral("IG06");
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    // This DI article does name the licence and its item 0003, so the stop cannot come from a DI
    // without articles for it; it comes from the cancellation that the profile does not find.
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA) "
                              "VALUES ('200', 1, 'A1', '16001DJAI000001X', '0003', '0001')"));
    struct PerfilSinCancelacion : PerfilCliente
    {
        // Only asks for the search. GetCancelacionItemPorPerfil is not overridden, in contrast to
        // PerfilConCancelacion further down, which does supply a cancellation.
        bool BuscaCancelacionIG06() const override { return true; }
    } perfil;
    EXPECT_EQ(detalle(filaItemOrigen(10, QStringLiteral("16001DJAI000001X"), QStringLiteral("3")),
                      filaSubitemOrigen(QStringLiteral("0001"), 10), false, QStringLiteral("200"), &perfil),
              QString());
    EXPECT_TRUE(mod().bHayErrores);
    ASSERT_EQ(e.mensajes().size(), 1);
    EXPECT_EQ(e.mensajes().first(),
              QStringLiteral("No se encontro en el archivo DI algun articulo que haga referencia a la cancelacion de la \r\n"
                             "DJAI: [16001DJAI000001X] Item: [0001] Subitem: [0001]\r\n"
                             "Verifique que cada articulo declarado en el archivo DI cancele los items/subitems de la DJAI "
                             "segun lo informado en la \r\noficialización [16001IC04000123K]\r\n"
                             "La generacion del archivo de retorno se cancelará"));
}

// The item's licence item 3 has to match 0003 in the DI, so the comparison is by padded number. D1
// cancels that item and is taken; D2 cancels 0004 and is left out. One article remains, so it
// comes back through the source without a group. The subitem cancelled is 0001, hence
// `itemCompleto` stays false.
TEST_F(OrigenArticulos, ConLicenciaSeLeenLosArticulosDelDIQueCancelanElItem)
{
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, DECLARACION_CANCELA, ITEM_CANCELA, "
        "SUBITEM_CANCELA) VALUES ('200', 1, 'D1', 'PD1', 10, 'LIC', '0003', '0001'), "
        "('200', 2, 'D2', 'PD2', 10, 'LIC', '0004', '0001')"));
    detalle(filaItemOrigen(10, QStringLiteral("LIC"), QStringLiteral("3")), filaSubitemOrigen(QStringLiteral("0001"), 10), false,
            QStringLiteral("200"));
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_FALSE(itemCompleto);
    ASSERT_TRUE(fuente.entregada);
    ASSERT_EQ(fuente.rs.RecordCount(), 1);
    EXPECT_EQ(fuente.rs.campo(QStringLiteral("IdArticulo")).toString(), QStringLiteral("D1"));
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("DI_CONINFODJAI")));
}

// DI 200 exists but its article names no licence, so it cannot be tied to the item. The three
// lines of management operation 100 are used instead, and the log tells this apart from a DI that
// does not exist.
TEST_F(OrigenArticulos, SinLicenciaEnElDISeLeenLasLineasAgrupadasDelItem)
{
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO) VALUES ('200', 1, 'D1')"));
    EXPECT_EQ(detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false, QStringLiteral("200"))
                  .count(QStringLiteral("<productReferenceCodeDetail>")),
              3);
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("DI_SININFODJAI")));
}

// A profile that finds the IG06 item's cancellation in declaration 16001IC04000777Z.
struct PerfilConCancelacion : PerfilCliente
{
    bool BuscaCancelacionIG06() const override { return true; }
    // Hands the cancellation back through its three reference arguments and returns 1 as the
    // number found. The subitem 0009 matches none of the DI's articles, so a selection that
    // filtered by it would come back empty.
    long GetCancelacionItemPorPerfil(const QString &, QString &sDespacho, QString &sItem, QString &sSubitem) const override
    {
        sDespacho = QStringLiteral("16001IC04000777Z");
        sItem = QStringLiteral("0003");
        sSubitem = QStringLiteral("0009");
        return 1;
    }
};

// These run on the embedded databases and through the SQLite ODBC driver: the case's backend is known
// before the office the fixture holds is made.
class OrigenArticulosMotores : public ::testing::WithParamInterface<MotorOficina>, public OrigenArticulos
{
protected:
    OrigenArticulosMotores() : OrigenArticulos(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Motores, OrigenArticulosMotores, ambosMotores(), NombreMotor());

// In IG06 with the cancellation found, the DI's articles are those of the cancelled declaration and of
// the licence item, whatever subitem they cancel, in the order of item and subitem.
TEST_P(OrigenArticulosMotores, EnIG06SeLeenLosArticulosDelDIDeLaDeclaracionCancelada)
{
    mod().sDestinacion = QStringLiteral("IG06");
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    // D1 and D2 are the ones to be selected, stored against the order of their subitems. The
    // others fail on one point each: D3 names another declaration, D4 another licence item, and D5
    // belongs to operation 300.
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, DECLARACION_CANCELA, ITEM_CANCELA, "
        "SUBITEM_CANCELA, invoiceItemAdmDeclNumber) VALUES "
        "('200', 1, 'D1', 'PD1', 4, 'LIC', '0003', '0002', '16001IC04000777Z'), "
        "('200', 2, 'D2', 'PD2', 6, 'LIC', '0003', '0001', '16001IC04000777Z'), "
        "('200', 3, 'D3', 'PD3', 10, 'LIC', '0003', '0001', '16001IC04000888Y'), "
        "('200', 4, 'D4', 'PD4', 10, 'LIC', '0004', '0001', '16001IC04000777Z'), "
        "('300', 5, 'D5', 'PD5', 10, 'LIC', '0003', '0001', '16001IC04000777Z')"));
    PerfilConCancelacion perfil;
    detalle(filaItemOrigen(10, QStringLiteral("LIC"), QStringLiteral("3")), filaSubitemOrigen(QStringLiteral("0001"), 10), false,
            QStringLiteral("200"), &perfil);
    // The source is handed over before its articles are walked (their codes are another step's
    // concern): it holds the selected rows.
    ASSERT_TRUE(fuente.entregada);
    QStringList articulos;
    // Rewinds first, since the function may have left the cursor anywhere in the recordset.
    for (fuente.rs.MoveFirst(); !fuente.rs.Eof(); fuente.rs.MoveNext())
        articulos << fuente.rs.campo(QStringLiteral("IdArticulo")).toString();
    // D2 cancels subitem 0001 and D1 subitem 0002, so D2 comes first although its ARTORD is
    // higher.
    EXPECT_EQ(articulos, QStringList({"D2", "D1"}));
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("DI_CONINFODJAI")));
}

// Without a DI operation under the stored process reference, the item's grouped lines are read.
TEST_F(OrigenArticulos, SinOperacionDILeeLasLineasAgrupadasDelItem)
{
    // No ART row is added for operation 200, which is what makes the DI missing. The groups then
    // come from operation 100, as for a DI without licence, but under a log line of its own.
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    EXPECT_EQ(detalle(filaItemOrigen(10), filaSubitemOrigen(QStringLiteral("0001"), 10), false, QStringLiteral("200"))
                  .count(QStringLiteral("<productReferenceCodeDetail>")),
              3);
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("NO EXISTEDI")));
    ASSERT_TRUE(fuente.entregada);
    EXPECT_EQ(fuente.rs.RecordCount(), 3);
}

} // namespace

namespace {

// The product code of articles whose quantities agree, when the setting B2V_ReqDI_Impo asks for the
// DI relation: the stored process reference (200) names the DI operation, the management operation
// is 100. Whether the DI has articles, whether they name a licence or mix regimes, and which operation
// the management product holds decide between the article's own code, its translation through the
// licence's articles (which this office cannot pair: the translation stops) and message 3; the mode
// decides which operation is looked for in the management product.
enum class ArticulosDI { Ninguno, SinLicencia, Mixtos, ConLicencia };

// One row of the decision table. `mensaje` decides how the row is judged: when it is empty the
// codes are compared, otherwise the run must stop and `codigos` is not looked at.
struct CasoReqDI
{
    const char *nombre;
    bool sinSubitems;
    ArticulosDI articulos;
    const char *operacionGestion; // the operation the management product holds ("" none)
    QStringList codigos;          // the codes written, when the articles are written
    const char *mensaje;          // the start of the stop message ("" none)
    const char *lineaLog;         // a line of the debug log ("" none asked)
};

class OrigenArticulosReqDI : public OrigenArticulos, public ::testing::WithParamInterface<CasoReqDI>
{
protected:
    // The productReferenceCodeID values of the groups, in order.
    static QStringList ids(const QString &texto)
    {
        QStringList r;
        // The lazy quantifier ends each match at the nearest closing tag; a greedy one would take
        // everything from the first code to the last as a single match.
        const QRegularExpression re(QStringLiteral("<productReferenceCodeID>(.*?)</productReferenceCodeID>"));
        for (auto it = re.globalMatch(texto); it.hasNext();)
            r << it.next().captured(1);
        return r;
    }
};

// The item names licence LIC, item 3, in every row, and its quantities agree with the articles, so
// only the DI's contents, the management product and the mode can change the outcome.
TEST_P(OrigenArticulosReqDI, CodigoDelArticulo)
{
    const CasoReqDI &c = GetParam();
    mod().ConfiguracionB2V.bCFG_ReqDI_Impo = true;
    e.historial(QStringLiteral("UPDATE CARATULA_CARATULA SET xml_ProcessRC = '200'"));
    switch (c.articulos) {
    case ArticulosDI::Ninguno:
        break;
    case ArticulosDI::SinLicencia:
        e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode) VALUES ('200', 1, 'D1', 'PD1')"));
        break;
    // Two articles of different regimes and no licence named. Without subitems this mixture leads
    // to a search case of its own, number 3 in the log; with subitems it is searched like a DI
    // without licence.
    case ArticulosDI::Mixtos:
        e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, invoiceItemRegime) VALUES "
                                  "('200', 1, 'D1', 'PD1', 'Normal - Integral'), ('200', 2, 'D2', 'PD2', 'TG')"));
        break;
    // The cancelled quantities 4 and 6 add up to the declared 10. Both articles cancel licence
    // item 0003, so the DI itself supplies them with their codes PD1 and PD2.
    case ArticulosDI::ConLicencia:
        e.internos(QStringLiteral(
            "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, DECLARACION_CANCELA, ITEM_CANCELA, "
            "SUBITEM_CANCELA) VALUES ('200', 1, 'D1', 'PD1', 4, 'LIC', '0003', '0001'), "
            "('200', 2, 'D2', 'PD2', 6, 'LIC', '0003', '0001')"));
        break;
    }
    // Tests the first character, so an empty string leaves the table without a row. This Caratula
    // belongs to the internal database and is not the history's CARATULA_CARATULA changed above.
    if (*c.operacionGestion)
        e.internos(QStringLiteral("INSERT INTO Caratula (interno) VALUES ('%1')").arg(QString::fromLatin1(c.operacionGestion)));

    const QString texto = detalle(filaItemOrigen(10, QStringLiteral("LIC"), QStringLiteral("3")), filaSubitemOrigen(QStringLiteral("0001"), 10),
                                  c.sinSubitems, QStringLiteral("200"));
    const QString mensaje = QString::fromUtf8(c.mensaje);
    if (mensaje.isEmpty()) {
        EXPECT_FALSE(mod().bHayErrores) << e.mensajes().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ids(texto), c.codigos) << texto.toStdString();
        // The list kept for the document must hold the same codes in the same order as the text.
        EXPECT_EQ(codigos, c.codigos);
    } else {
        EXPECT_TRUE(mod().bHayErrores);
        EXPECT_EQ(texto, QString());
        ASSERT_FALSE(e.mensajes().isEmpty());
        // Only the start of the first message is compared, which leaves the table free of the
        // longer tail.
        EXPECT_TRUE(e.mensajes().first().startsWith(mensaje)) << e.mensajes().first().toStdString();
    }
    if (*c.lineaLog) {
        EXPECT_TRUE(e.bitacora.tiene(QString::fromLatin1(c.lineaLog))) << e.bitacora.texto().toStdString();
    }
}

const QStringList kGrupo{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
// Names the DI operation 200 even in the rows where the operation looked for is the management
// one, 100.
const char *const kMensaje3 = "Interno 200 no encontrado en el ProcesoVandrel (Paso 1).\r\nLa operación finalizará. ";
// The translation begins with P1 and ends there, because ART holds no rows for licence DJ1 in
// these cases; the fixture's articles are never all reached.
const char *const kSinPar = "No se encontro equivalente al ITRC [P1] de la DJAI [DJ1] en la DI.[200]";

// The rows without DI show what the mode changes: without subitems operation 200 must be in the
// management product, with subitems it must be 100. Holding the other one ends in message 3, so
// 200 gives the codes in one mode and the stop in the other. A DI without licence keeps its own
// codes when 200 is there and needs a translation when nothing is.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrigenArticulosReqDI,
    ::testing::Values(
        CasoReqDI{"DIConLicenciaCodigoPropio", true, ArticulosDI::ConLicencia, "", {"PD1", "PD2"}, "", "DI_CONINFODJAI"},
        CasoReqDI{"DISinLicenciaYOperacionEnGestion", true, ArticulosDI::SinLicencia, "200", kGrupo, "", "DI_SININFODJAI"},
        CasoReqDI{"DISinLicenciaSinParSinSubitems", true, ArticulosDI::SinLicencia, "", {}, kSinPar, "Caso busqueda:1"},
        CasoReqDI{"DISinLicenciaSinParConSubitems", false, ArticulosDI::SinLicencia, "", {}, kSinPar, "Caso busqueda:1"},
        CasoReqDI{"DIMixtoSinParSinSubitems", true, ArticulosDI::Mixtos, "", {}, kSinPar, "Caso busqueda:3"},
        CasoReqDI{"DIMixtoSinParConSubitems", false, ArticulosDI::Mixtos, "", {}, kSinPar, "Caso busqueda:1"},
        CasoReqDI{"SinDIProcesoEnGestionSinSubitems", true, ArticulosDI::Ninguno, "200", kGrupo, "", "NO EXISTEDI"},
        CasoReqDI{"SinDIProcesoEnGestionConSubitems", false, ArticulosDI::Ninguno, "200", {}, kMensaje3, ""},
        CasoReqDI{"SinDIGestionPropiaSinSubitems", true, ArticulosDI::Ninguno, "100", {}, kMensaje3, ""},
        CasoReqDI{"SinDIGestionPropiaConSubitems", false, ArticulosDI::Ninguno, "100", kGrupo, "", ""},
        CasoReqDI{"SinDINiGestion", true, ArticulosDI::Ninguno, "", {}, kMensaje3, ""}),
    PorNombre());

} // namespace
