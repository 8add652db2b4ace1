/*
 * Tests how the product code of an import article is obtained: taken as it stands, translated
 * between licence and DI, accepted empty, or refused. CodigoProductoImpo() gets a profile, a
 * variant for items with or without subitems, an article row and a management operation, and reads
 * settings and the current declaration from mod(). An empty optional means that generation must
 * stop, and bHayErrores is then set, whereas an optional with an empty text is an accepted article
 * without code. Accepted articles raise lArticulosProcesados, and their codes, when not empty,
 * join aCodigosPRC.
 */
#include "apoyo_impo.h"

#include "outbound/import_detail/codigo_producto.h"

#include <gtest/gtest.h>
#include "tests/outbound/perfil_prueba.h"

namespace {

// A one-row article whose code is in OTROS. The default alternativo is a null variant, which lets
// messages name the article by IdArticulo, ART-9.
Recordset articulo(const QVariant &otros, const QVariant &alternativo = QVariant())
{
    return Recordset({QStringLiteral("OTROS"), QStringLiteral("IdArticulo"), QStringLiteral("codartalternativo")},
                     {{otros, QStringLiteral("ART-9"), alternativo}});
}

class CodigoProducto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mod().sDespachoActual = QStringLiteral("16001IC04000123K");
        // The header links the declaration to DI operation 100. The tests that pass 200 as the
        // management operation therefore have a DI that differs from it, and those that pass 100
        // do not.
        e.historial(QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, xml_ProcessRC) "
                                   "VALUES ('16001IC04000123K', 'DJ_1', '100')"));
    }

    // Declared before codigos, so the shared state has been reset by the time the reference is
    // bound.
    EntornoImpo e;
    // The document's list of product codes, which stops on a repeated code.
    QStringList &codigos = mod().aCodigosPRC;
};

TEST_F(CodigoProducto, SinRelacionDIElCodigoEsElDelArticulo)
{
    EXPECT_EQ(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::ConSubitems, articulo(QStringLiteral("X")), QStringLiteral("100")),
              std::optional<QString>(QStringLiteral("X")));
    EXPECT_EQ(mod().lArticulosProcesados, 1);
    EXPECT_EQ(codigos, QStringList{QStringLiteral("X")});
    // The counter is written with four digits, and the line names the last code handled.
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Procesado:[0001] arts. , ultimo PRC/PRCID:[X]")));
}

TEST_F(CodigoProducto, UnCodigoRepetidoDetiene)
{
    // The first use has to succeed, or the refusal below would say nothing about repetition.
    ASSERT_TRUE(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::SinSubitems, articulo(QStringLiteral("X")), QStringLiteral("100")));
    EXPECT_FALSE(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::SinSubitems, articulo(QStringLiteral("X")), QStringLiteral("100")));
    EXPECT_TRUE(mod().bHayErrores);
}

// Client KD with subregime TLR1 does not require codes: in case A (the management operation is its own
// DI) an article without code is counted and written with an empty code.
struct CasoSinCodigo
{
    const char *nombre;
    VarianteCodigoProducto variante;
    bool requiere;
    QVariant alternativo;
    bool aceptado;
    const char *mensaje;
};

// CodigoProducto already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ArticuloSinCodigo : public CodigoProducto, public ::testing::WithParamInterface<CasoSinCodigo>
{
};

TEST_P(ArticuloSinCodigo, SoloSeAceptaEnElCasoAsinCodigosRequeridos)
{
    const CasoSinCodigo &c = GetParam();
    mod().ConfiguracionB2V.bCFG_ReqDI_Impo = true;
    // Operation 100 exists and has an article, so the call does not end on a missing operation;
    // the article has no ItemReferenceCode.
    e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO) VALUES ('100', 1, 'A1');"
                              "INSERT INTO Caratula (interno) VALUES ('100')"));
    // This profile changes one decision and keeps the rest of PerfilCliente, so a case does not
    // depend on a client reference or a destination.
    struct PerfilPRC : PerfilCliente
    {
        bool requiere = true;
        bool RequierePRCPorPerfil() const override { return requiere; }
    } perfil;
    perfil.requiere = c.requiere;
    // Without subitems the code comes untranslated only when the DI relation is ignored.
    mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = c.variante == VarianteCodigoProducto::SinSubitems;
    const auto codigo = CodigoProductoImpo(perfil, c.variante, articulo(QString(), c.alternativo), QStringLiteral("100"));
    EXPECT_EQ(codigo.has_value(), c.aceptado);
    EXPECT_EQ(mod().bHayErrores, !c.aceptado);
    if (c.aceptado) {
        // The code is empty but present, which is what tells an accepted article from a refused
        // one.
        EXPECT_EQ(*codigo, QString());
        EXPECT_EQ(mod().lArticulosProcesados, 1);
        EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Procesado:[0001] arts. , OMITIENDO PRC")));
        // An empty code is counted but not listed, so it takes no part in the check for repeated
        // codes.
        EXPECT_TRUE(codigos.isEmpty());
    } else {
        // The list is compared whole, so the refusal must give exactly one message.
        EXPECT_EQ(e.mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(mod().lArticulosProcesados, 0);
    }
}

// In the third case the alternative code is an empty text, so the message has two blanks where the
// name would be. The last case shows that the profile's waiver has no effect without subitems.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArticuloSinCodigo,
    ::testing::Values(
        CasoSinCodigo{"CasoANoRequerido", VarianteCodigoProducto::ConSubitems, false, QVariant(), true, ""},
        CasoSinCodigo{"CasoARequerido", VarianteCodigoProducto::ConSubitems, true, QVariant(), false,
                      "Articulo ART-9 sin productReferenceCode "},
        // An alternative code that is not Null names the article, even when it is empty.
        CasoSinCodigo{"AlternativoVacioNombraAlArticulo", VarianteCodigoProducto::ConSubitems, true, QString(""), false,
                      "Articulo  sin productReferenceCode "},
        CasoSinCodigo{"SinSubitemsNuncaSeAcepta", VarianteCodigoProducto::SinSubitems, false, QVariant(), false,
                      "Articulo ART-9 sin productReferenceCode "}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(CodigoProducto, UnDIMixtoSinLicenciaSeTraduceConElCasoDeSuVariante)
{
    mod().ConfiguracionB2V.bCFG_ReqDI_Impo = true;
    // The DI is mixed because its two articles have different regimes. Its first article and the
    // one of DJ1 agree in article number, quantity, order and order item, so each code, DI-1 and
    // LIC-1, can be found from the other.
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTCAN, ItemReferenceCode, invoiceItemRegime, vdl_orderItemOrderNumber, "
        "vdl_orderItemItemNumber) VALUES "
        "('100', 1, 'A1', 1, 'DI-1', 'Normal - Integral', 'O', 1), ('100', 2, 'A2', 1, 'DI-2', 'Temporal', 'O', 2),"
        "('DJ1', 1, 'A1', 1, 'LIC-1', NULL, 'O', 1)"));
    // Without subitems the mixed DI is searched with case 3: the licence's code gives the DI's.
    EXPECT_EQ(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::SinSubitems, articulo(QStringLiteral("LIC-1")), QStringLiteral("200")),
              std::optional<QString>(QStringLiteral("DI-1")));
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Caso busqueda:3")));
    // With subitems it is case 0, taken as 1: the DI's code gives the licence's.
    EXPECT_EQ(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::ConSubitems, articulo(QStringLiteral("DI-1")), QStringLiteral("200")),
              std::optional<QString>(QStringLiteral("LIC-1")));
    EXPECT_TRUE(e.bitacora.tiene(QStringLiteral("Caso busqueda:1")));
}

// No articles are stored for DI 100, so the call depends on whether an operation is found in
// Caratula. With subitems the one passed in, 200, is enough; without them it is DI 100 that must
// be there.
TEST_F(CodigoProducto, SinArticulosDelDISePreguntaPorLaOperacionDeCadaVariante)
{
    mod().ConfiguracionB2V.bCFG_ReqDI_Impo = true;
    const QString mensaje = QStringLiteral(
        "Interno 100 no encontrado en el ProcesoVandrel (Paso 1).\r\nLa operación finalizará. \r\n\r\n"
        "Genere dicho interno incorporando en el Paso 1 , el archivo \"DI\" asociado a la \"IC\" ,\r\n"
        "posteriormente vuelva a generar el XML de la DI. \r\n");
    // Only the management operation 200 is in the management product.
    e.internos(QStringLiteral("INSERT INTO Caratula (interno) VALUES ('200')"));
    EXPECT_EQ(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::ConSubitems, articulo(QStringLiteral("X")), QStringLiteral("200")),
              std::optional<QString>(QStringLiteral("X")));
    // A different code, Y, keeps this refusal apart from the one for a repeated code, since X was
    // listed by the call before.
    EXPECT_FALSE(CodigoProductoImpo(*perfilConfigurado(), VarianteCodigoProducto::SinSubitems, articulo(QStringLiteral("Y")), QStringLiteral("200")));
    EXPECT_TRUE(mod().bHayErrores);
    // A single message also shows that the accepted call above raised none.
    ASSERT_EQ(e.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(e.entorno.dialogos.mensajes.first().texto, mensaje);
    EXPECT_EQ(e.entorno.dialogos.mensajes.first().titulo, QStringLiteral("Requerimientos de generacion del DI incompleto."));
    EXPECT_EQ(e.entorno.dialogos.mensajes.first().icono, Icono::Exclamacion);
}

} // namespace
