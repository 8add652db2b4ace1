/*
 * Runs `GetItemInfo` and the single-item queries against test databases and checks the item XML
 * they give back. A test inserts a header and items under the fixture's export declaration,
 * switches the operation to import where needed, and calls `items`, which feeds the group the
 * fixture's `productos`. Tests on products or entities replace a builder there, either to record
 * which one was called or to name articles whose entities the group must then look up. Further
 * tests cover failures, the indexes used by the entity lookup and the position of the client
 * profile's own elements.
 */
#include "entorno_items.h"

#include "outbound/document/entidades.h"
#include "outbound/document/grupo_item.h"
#include "tests/support/nombre_caso.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

class GrupoItemTest : public EntornoItems
{
protected:
    // `valores` goes into the SQL as it stands, so text values must bring their own quotes and
    // NULL must come without them. The declaration number is added here, and the columns must be
    // listed without it.
    void item(const QString &columnas, const QString &valores)
    {
        historial(QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, %1) VALUES ('%2', %3)")
                      .arg(columnas, QString::fromLatin1(kDespacho), valores));
    }
    // The header supplies the total FOB and gross weight from which an item's share of the gross
    // weight is worked out.
    void caratula(double fob, double pesoBruto)
    {
        historial(QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, MONTO_FOB, PESO_BRUTO_BULTOS) VALUES ('%1', %2, %3)")
                      .arg(QString::fromLatin1(kDespacho))
                      .arg(fob)
                      .arg(pesoBruto));
    }
    // Sets only the operation's letter. `sTipoOperacion` stays at the "E" of `SetUp`, so an import
    // test must set it to "I" itself before calling this as well as pass the letter.
    QString items(const QString &moneda, const QString &letra = QStringLiteral("E"), const PerfilCliente *perfil = nullptr)
    {
        mod().sLetraOperacion = letra;
        // Kept in a local because `GetItemInfo` takes the profile by reference; it has to live
        // until the call returns.
        const auto configurado = perfilConfigurado();
        return GetItemInfo(perfil ? *perfil : *configurado, moneda, QStringLiteral("USD"), QStringLiteral("USD"), QStringLiteral("FOB"),
                           QStringLiteral("X100"), letra, QStringLiteral("PRC1"), productos);
    }
};

// A declaration without item rows is a valid, empty result: no text and no error mark.
TEST_F(GrupoItemTest, SinItemsNoHayGrupos)
{
    EXPECT_EQ(items(QStringLiteral("USD")), QString());
    EXPECT_FALSE(mod().bHayErrores);
}

TEST_F(GrupoItemTest, ValorCIFEnDolares)
{
    caratula(1000, 500);
    // The item's FOB 250, insurance 5 and freight 20 add up to the 275 that is also stored as its
    // taxable base, so the CIF and customs values agree. The tariff position is stored with dots
    // and written without them.
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, MONTO_FOB_DOL, MONTO_SEGURO, MONTO_FLETE, BASE_IMPONIBLE_DIV, "
                        "PESO_NETO_KGR, CANTIDAD_ESTADISTICA, POSICION_ARANCELARIA"),
         QStringLiteral("'0001', 250, 250, 5, 20, 275, 80, 3, '8471.30.12.100A'"));
    const QString t = items(QStringLiteral("USD"));
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemSequenceNumber")), QStringList{"0001"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemHTS")), QStringList{"84713012100A"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemCIFValue")), QStringList{"275,00"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemCustomsValue")), QStringList{"275,00"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemStatisticalQuantity")), QStringList{"3,00"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemNetWeight")), QStringList{"80,00"});
    // Header gross weight 500 over header FOB 1000 for an item of FOB 250.
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemGrossWeight")), QStringList{"125,00"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemIncoterm")), QStringList{"FOB"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemCurrency")), QStringList{"USD"});
    // Exports carry no item expenses and no item entities.
    EXPECT_FALSE(t.contains(QStringLiteral("declarationItemExpense")));
    EXPECT_FALSE(t.contains(QStringLiteral("Entity")));
}

TEST_F(GrupoItemTest, ValorCIFEnOtraMoneda)
{
    caratula(1000, 500);
    // 1100 dollars for 1000 euros: the declaration's rate is 1.1.
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR, "
                        "PESO_NETO_KGR"),
         QStringLiteral("'0001', 1000, 1100, 1000, 10, 4, 10"));
    // The 1106,00 is 1000 at the rate 1.1, plus 10, minus 4. The adjustments are therefore not
    // converted: applying the rate after them would give 1006 * 1.1 = 1106,60.
    EXPECT_EQ(valores(items(QStringLiteral("EUR")), QStringLiteral("declarationItemCIFValue")), QStringList{"1106,00"});
}

TEST_F(GrupoItemTest, ImportacionConGastos)
{
    mod().sTipoOperacion = QStringLiteral("I");
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, MONTO_FLETE, MONTO_SEGURO, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR"),
         QStringLiteral("'0001', 100, 7, 2, 1.5, 0"));
    const QString t = items(QStringLiteral("USD"), QStringLiteral("I"));
    // The order is fixed: freight, insurance, adjustment to include, adjustment to deduct. A zero
    // amount is still written, as the final "0,00" shows.
    EXPECT_EQ(valores(t, QStringLiteral("expenseValue")), (QStringList{"7,00", "2,00", "1,50", "0,00"}));
    EXPECT_EQ(valores(t, QStringLiteral("expenseCurrency")), (QStringList{"USD", "USD", "USD", "USD"}));
}

// One import item and the call it must lead to: which of the two product builders runs, and with
// which item number.
struct CasoProductoImpo
{
    const char *cliente;
    const char *destinacion;
    const char *existenciaSubitem;
    // A null pointer stores SQL NULL in the column, which is a different case from the text "0".
    const char *itemACancelar;
    // The builder's mark, "con:" or "sin:", followed by the item number it received.
    const char *esperado;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the case in a
// failure message.
void PrintTo(const CasoProductoImpo &c, std::ostream *os)
{
    *os << (c.cliente[0] ? c.cliente : "default") << " " << c.destinacion << " subitems '" << c.existenciaSubitem
        << "' a cancelar " << (c.itemACancelar ? c.itemACancelar : "NULL");
}

class ArgumentoProductoImpoTest : public GrupoItemTest, public ::testing::WithParamInterface<CasoProductoImpo>
{
};

TEST_P(ArgumentoProductoImpoTest, ItemQueRecibeElConstructor)
{
    const CasoProductoImpo c = GetParam();
    mod().sTipoOperacion = QStringLiteral("I");
    mod().ConfiguracionB2V.sCFG_ClienteRef = QString::fromLatin1(c.cliente);
    mod().sDestinacion = QString::fromLatin1(c.destinacion);
    item(QStringLiteral("NRO_ITEM, EXISTENCIA_SUBITEM, NRO_ITEM_A_CANCELAR"),
         QStringLiteral("'0002', '%1', %2")
             .arg(QString::fromLatin1(c.existenciaSubitem),
                  c.itemACancelar ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.itemACancelar)) : QStringLiteral("NULL")));
    // Both replacements write to this one list and return no product text. Comparing it with a
    // one-element list checks the builder, the item number and also that there was exactly one
    // call.
    QStringList llamadas;
    productos.conSubitems = [&](const PerfilCliente &, const QString &item, const QString &, const QString &, const QString &,
                                         const QString &, const Recordset &, const QString &, const QString &,
                                         const QString &, QStringList &) {
        llamadas << QStringLiteral("con:") + item;
        return QString();
    };
    productos.sinSubitems = [&](const PerfilCliente &, const QString &item, const QString &, const QString &,
                                                    const Recordset &, double, const QString &, const QString &,
                                                    const QString &, QStringList &, double) {
        llamadas << QStringLiteral("sin:") + item;
        return QString();
    };
    items(QStringLiteral("USD"), QStringLiteral("I"));
    EXPECT_EQ(llamadas, QStringList{QString::fromLatin1(c.esperado)});
}

// With subitems, an item to cancel replaces the item's own number and is padded to four digits, so
// "3" arrives as "0003"; "0" and NULL keep "0002". Without subitems, the "3" arrives unpadded for
// the default client, while client RQ keeps "0002" for the same destination and values. A blank
// subitem mark counts as having none.
INSTANTIATE_TEST_SUITE_P(Casos, ArgumentoProductoImpoTest,
                         ::testing::Values(CasoProductoImpo{"", "IC04", "S", "3", "con:0003"},
                                           CasoProductoImpo{"", "IC04", "S", "0", "con:0002"},
                                           CasoProductoImpo{"", "IC04", "S", nullptr, "con:0002"},
                                           CasoProductoImpo{"RQ", "IG06", "N", "3", "sin:0002"},
                                           CasoProductoImpo{"", "IG06", "N", "3", "sin:3"},
                                           CasoProductoImpo{"", "IC04", "", "0", "sin:0002"}),
                         [](const auto &i) { return nombreCaso(std::string(i.param.cliente) + "_" + i.param.destinacion + "_" + i.param.existenciaSubitem + "_" + (i.param.itemACancelar ? i.param.itemACancelar : "Nulo")); });

// For this client the statistical quantity comes from the declared quantity, 7 rather than 3. The
// gross weight is the item's net weight, 80, instead of its share of the header's, which would be
// 500 / 1000 * 250 = 125.
TEST_F(GrupoItemTest, ExportacionRQ)
{
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
    caratula(1000, 500);
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, CANTIDAD_ESTADISTICA, CANTIDAD_DECLARADA, PESO_NETO_KGR"),
         QStringLiteral("'0001', 250, 3, 7, 80"));
    const QString t = items(QStringLiteral("USD"));
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemStatisticalQuantity")), QStringList{"7,00"});
    EXPECT_EQ(valores(t, QStringLiteral("declarationItemGrossWeight")), QStringList{"80,00"});
}

TEST_F(GrupoItemTest, UnErrorEnLosProductosDelSegundoItemAnulaTodo)
{
    caratula(1000, 500);
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, PESO_NETO_KGR, CANTIDAD_DECLARADA"), QStringLiteral("'0001', 500, 10, 1"));
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, PESO_NETO_KGR, CANTIDAD_DECLARADA"), QStringLiteral("'0002', 500, 10, 1"));
    // The subitems live in two databases: here they are keyed by the declaration and a numeric
    // item, in INTERNOS by the interno and the padded item number. Both sets of rows are needed.
    historial(QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM) VALUES ('%1', 1, '0000'), "
                             "('%1', 2, '0000')")
                  .arg(QString::fromLatin1(kDespacho)));
    // The second row differs from the first in its article, its description and a null `otros`.
    // The first item's finished text must not survive the second one's error.
    internos(QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, descripcion, Cantidad, otros) "
                            "VALUES ('X100', '0001', '0000', 'A1', 'Uno', 1, 'P1'), "
                            "('X100', '0002', '0000', 'A2', 'Dos', 1, NULL)"));
    EXPECT_EQ(items(QStringLiteral("USD")), QString());
    EXPECT_TRUE(mod().bHayErrores);
}

// Unlike an error that only marks the document and empties the result, this failure leaves
// `GetItemInfo` as an exception.
TEST_F(GrupoItemTest, UnFalloSePasaConElLugarDelGrupo)
{
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, PESO_NETO_KGR, CANTIDAD_DECLARADA, EXISTENCIA_SUBITEM"),
         QStringLiteral("'0001', NULL, 10, 1, 'S'"));
    try {
        items(QStringLiteral("USD"));
        FAIL() << "a null FOB value cannot be shared out";
    } catch (const ErrorSistema &e) {
        // The value goes through a 32-bit signed type first so that it turns negative,
        // -2147220393. Where long has 64 bits, a direct cast would keep it positive and the
        // comparison would fail.
        EXPECT_EQ(e.numero(), static_cast<long>(static_cast<qint32>(0x80040457u)));
        // The origin starts with the group's own place and still holds the name of the inner
        // function that failed, so the path can be read from the outside in.
        EXPECT_TRUE(e.origen().startsWith(QStringLiteral("GetItemInfo linea ")));
        EXPECT_TRUE(e.origen().contains(QStringLiteral("GetSubitemInfo_V2")));
    }
}

// These run on the embedded databases and through the SQLite ODBC driver.
using GrupoItemMotoresTest = PorMotor<GrupoItemTest>;
INSTANTIATE_TEST_SUITE_P(Motores, GrupoItemMotoresTest, ambosMotores(), NombreMotor());

TEST_P(GrupoItemMotoresTest, ConsultasDeUnItem)
{
    caratula(1000, 500);
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, PAIS_ORIGEN, PAIS_PROCEDENCIA"), QStringLiteral("'0001', 250, '212', '203'"));
    // This table holds the item as the number 1, while the queries below ask for the text "0001";
    // the lookup has to match the two.
    historial(QStringLiteral("INSERT INTO ITEMS_INFORMACION_COMPLEMENTARIAS (IDN_Despacho, IDN_ITEM, Codigo, Valor) "
                             "VALUES ('%1', 1, 'BANCOSARGENTINA', 'NACION')")
                  .arg(QString::fromLatin1(kDespacho)));
    EXPECT_EQ(GetKILOBRUTOItem(QStringLiteral("0001")), QStringLiteral("125,00"));
    // An item that does not exist gives an empty text, not "0,00" and not an error. An unknown
    // code in the complementary information behaves the same way.
    EXPECT_EQ(GetKILOBRUTOItem(QStringLiteral("0009")), QString());
    EXPECT_EQ(GetCountryOfOrigin(QStringLiteral("0001")), QStringLiteral("212"));
    EXPECT_EQ(GetCountryOfProcedence(QStringLiteral("0001")), QStringLiteral("203"));
    EXPECT_EQ(GetInfoComplementariaItem(QStringLiteral("0001"), QStringLiteral("BANCOSARGENTINA")), QStringLiteral("NACION"));
    EXPECT_EQ(GetInfoComplementariaItem(QStringLiteral("0001"), QStringLiteral("OTRO")), QString());
}

} // namespace

namespace {

struct CasoEntidades
{
    int articulos;          // articles the item's products named
    // When true, the entities are looked up under PRC1 rather than under X100.
    bool omitirRelacionDJDI;
    const char *grupos;     // entity element names written, in order
    const char *nombres;    // their entity names, joined by "|"
};

void PrintTo(const CasoEntidades &c, std::ostream *os)
{
    *os << c.articulos << " articles" << (c.omitirRelacionDJDI ? ", DJ-DI relation omitted" : "");
}

class EntidadesItemTest : public GrupoItemTest, public ::testing::WithParamInterface<CasoEntidades>
{
protected:
    // An import item without subitems whose products name the case's articles (references 15 and up,
    // invoices A-1 and up).
    void itemDelCaso()
    {
        const CasoEntidades c = GetParam();
        mod().sTipoOperacion = QStringLiteral("I");
        mod().ConfiguracionB2V.bCFG_OmitirRelacionDJDI = c.omitirRelacionDJDI;
        item(QStringLiteral("NRO_ITEM, EXISTENCIA_SUBITEM"), QStringLiteral("'0001', 'N'"));
        const int articulos = c.articulos;
        // The lambda runs later, inside `items`, when this function has already returned. That is
        // why it copies the count instead of capturing a local by reference.
        productos.sinSubitems =
            [articulos](const PerfilCliente &, const QString &, const QString &, const QString &, const Recordset &, double,
                        const QString &, const QString &, const QString &, QStringList &lista, double) {
                // Pairs an article line with an invoice: 15 with A-1, 16 with A-2 and so on. These
                // pairs are the only link between the item and its entity rows.
                for (int i = 0; i < articulos; ++i)
                    AgregarElementoLista(lista, QString::number(15 + i), QStringLiteral("A-%1").arg(1 + i));
                return QString();
            };
    }
};

TEST_P(EntidadesItemTest, EntidadesDeLosArticulosDelItem)
{
    const CasoEntidades c = GetParam();
    itemDelCaso();
    // Two rows match the pairs of articles 15 and 16. The importer has article 0 and no invoice,
    // so it must stay out, and the PRC1 row repeats the first pair to show which operation was
    // searched.
    internos("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityName, ItemArtID, InvoiceNumber) "
             "VALUES ('X100', 1, 'Supplier', 'Uno', 15, 'A-1'), ('X100', 2, 'Supplier', 'Dos', 16, 'A-2'), "
             "('X100', 3, 'Importer', 'Propia', 0, ''), ('PRC1', 4, 'Supplier', 'Del DI', 15, 'A-1')");
    const QString t = items(QStringLiteral("USD"), QStringLiteral("I"));
    QStringList grupos;
    // Captures the item's and the declaration's entity element alike, so the list shows both which
    // of the two was used and how often.
    for (auto it = QRegularExpression(QStringLiteral("<(declaration(?:Item)?Entity)>")).globalMatch(t); it.hasNext();)
        grupos << it.next().captured(1);
    EXPECT_EQ(grupos.join(QLatin1Char(' ')), QString::fromLatin1(c.grupos));
    EXPECT_EQ(valores(t, QStringLiteral("entityName")).join(QLatin1Char('|')), QString::fromUtf8(c.nombres));
}

// Every statement that reads the entities, passed on to the observer installed before.
class LecturasDeEntidades : public ObservadorSentencias
{
public:
    // Installing an observer returns the one before it, which the destructor puts back. Instances
    // must therefore end in the reverse order of their creation, as a scoped local does.
    LecturasDeEntidades() : m_anterior(observarSentencias(this)) {}
    ~LecturasDeEntidades() override { observarSentencias(m_anterior); }
    void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) override
    {
        // Keeps the whole statement, parameters included, because the test runs it again to ask
        // for its plan.
        if (sentencia.texto.contains(QStringLiteral("FROM requestentityvdl"), Qt::CaseInsensitive))
            sentencias.append(sentencia);
        if (m_anterior)
            m_anterior->alEjecutar(entidad, motor, sentencia, llamador);
    }
    QList<Sentencia> sentencias;

private:
    ObservadorSentencias *m_anterior;
};

// An operation holds an entity row for every article it read, so the item's lookup must go to its
// articles' rows by the index of operation, article line and invoice (one search per article), never
// walk every entity of the operation (the operation's index, or the whole table) for every item.
TEST_P(EntidadesItemTest, BuscaLasEntidadesPorElIndiceDeArticuloYFactura)
{
    // The number of lookups is rounded up. With K articles per lookup, 0 articles give (K - 1) / K
    // = 0 lookups, K give one and K + 1 give 2K / K = 2.
    const int articulos = GetParam().articulos;
    itemDelCaso();
    QList<Sentencia> lecturas;
    {
        // The inner block removes the observer before the plans are requested. Those statements
        // contain the same FROM text and would be recorded as reads too.
        LecturasDeEntidades observador;
        items(QStringLiteral("USD"), QStringLiteral("I"));
        lecturas = observador.sentencias;
    }
    // One lookup for every kArticulosPorConsultaEntidades articles, the last of them fewer.
    ASSERT_EQ(lecturas.size(), (articulos + kArticulosPorConsultaEntidades - 1) / kArticulosPorConsultaEntidades);
    int porArticulo = 0;
    for (const Sentencia &s : lecturas) {
        Conexion &cn = *m().cnINTERNOS;
        // SQLite answers with the steps of the plan, one row per step, instead of running the
        // query. The original parameters go along because the text still has their placeholders.
        cn.setSql(Sentencia(QStringLiteral("EXPLAIN QUERY PLAN ") + s.texto, s.parametros));
        Recordset plan;
        ASSERT_TRUE(cn.crearrs(plan)) << s.texto.toStdString();
        QStringList pasos;
        int busquedas = 0;
        for (; !plan.Eof(); plan.MoveNext()) {
            const QString paso = plan.campo(QStringLiteral("detail")).toString();
            pasos << paso;
            // Only steps that read a table begin with these words. Other steps, such as the
            // heading that groups the branches of an OR, are kept just for the failure message.
            if (paso.startsWith(QLatin1String("SEARCH")) || paso.startsWith(QLatin1String("SCAN"))) {
                EXPECT_TRUE(paso.endsWith(QLatin1String(
                    "USING INDEX RequestEntityVdl_Item (IntNro=? AND ItemArtID=? AND InvoiceNumber=?)")))
                    << paso.toStdString();
                ++busquedas;
            }
        }
        // There must be as many index searches as article conditions in the text. Fewer would mean
        // that several conditions were answered by one wider read.
        EXPECT_EQ(busquedas, s.texto.count(QStringLiteral("ITEMARTID = ?"))) << pasos.join(QLatin1Char('\n')).toStdString();
        porArticulo += busquedas;
    }
    EXPECT_EQ(porArticulo, articulos);
}

// One article writes the item's own entity element; several switch to the declaration's. The two
// largest cases still give just "Uno" and "Dos", since no other article has rows under X100.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntidadesItemTest,
    ::testing::Values(CasoEntidades{0, false, "", ""},
                      CasoEntidades{1, false, "declarationItemEntity", "Uno"},
                      // The process reference code names the operation instead of the interno.
                      CasoEntidades{1, true, "declarationItemEntity", "Del DI"},
                      // Several articles: every pair, named as the declaration's entities (reference 0).
                      CasoEntidades{2, false, "declarationEntity declarationEntity", "Uno|Dos"},
                      // As many as one lookup takes, and one more: two lookups.
                      CasoEntidades{kArticulosPorConsultaEntidades, false, "declarationEntity declarationEntity", "Uno|Dos"},
                      CasoEntidades{kArticulosPorConsultaEntidades + 1, false, "declarationEntity declarationEntity",
                                    "Uno|Dos"}),
                         [](const auto &i) { return std::to_string(i.param.articulos) + "Articulos" + (i.param.omitirRelacionDJDI ? "_SinRelacionDJDI" : ""); });

} // namespace

namespace {

// The client profile's item elements stand where the platform reads them: its expenses before the
// item's own, its status right after the gross weight, its flex fields just before the item closes.
TEST_F(GrupoItemTest, LugarDeLosGanchosDelClienteEnElItem)
{
    // Returns marks that are easy to find and that repeat the arguments received, so one run shows
    // both where a hook is called and what it is given.
    struct PerfilMarcas : PerfilCliente
    {
        QString GetItemExpensePerfil(const Recordset &, const QString &moneda) const override
        {
            return QStringLiteral("<GASTO>") + moneda + QStringLiteral("</GASTO>");
        }
        QString GetItemStatusPerfil(const Recordset &) const override { return QStringLiteral("<ESTADO/>"); }
        QString GetItemFlexFieldPerfil(const QString &letra, const QString &nro) const override
        {
            return QStringLiteral("<FLEX>") + letra + nro + QStringLiteral("</FLEX>");
        }
    } perfil;
    // Exports write no item expenses, so only an import can show the profile's expense standing
    // before the item's own.
    mod().sTipoOperacion = QStringLiteral("I");
    caratula(1000, 500);
    item(QStringLiteral("NRO_ITEM, MONTO_FOB_DIV, PESO_NETO_KGR"), QStringLiteral("'0001', 250, 80"));
    // The letter is passed in lower case on purpose: the flex field must come out as "I0001".
    const QString t = items(QStringLiteral("USD"), QStringLiteral("i"), &perfil);
    EXPECT_TRUE(t.contains(QStringLiteral("</declarationItemFOBValue><GASTO>USD</GASTO><declarationItemExpense>")));
    EXPECT_TRUE(t.contains(QStringLiteral("</declarationItemGrossWeight><ESTADO/>")));
    // The flex-field point hands the letter on upper-cased.
    EXPECT_TRUE(t.endsWith(QStringLiteral("<FLEX>I0001</FLEX></declarationItem>")));
}

} // namespace
