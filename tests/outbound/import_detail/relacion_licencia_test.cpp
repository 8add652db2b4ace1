/*
 * Checks the lookups that tie a licence operation to the DI operation cancelling it: translating
 * an item code from one to the other, describing a DI operation and finding cancellations. A test
 * builds an EntornoImpo, which brings the databases, the log and the scripted dialogs, then
 * inserts rows and sets the globals behind mod(), and calls the function last because it reads
 * that state. Results come back through return values, reference arguments, mod().bHayErrores, the
 * messages shown and the log. TEST_P cases run once per backend, TEST_F cases on the default one.
 */
#include "apoyo_impo.h"

#include "outbound/import_detail/relacion_licencia.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// A licence operation "DJ7" (the declaration's IDENTIFICADOR_PROPIO "DJ_7" without its underscore,
// and "DJ_7" as stored for the previous version) and the DI operation "DI9" that cancels it.
class RelacionLicenciaTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // Call this before any code lookup: the current declaration has to match a cover row, and that
    // row gives both operation names, the licence from IDENTIFICADOR_PROPIO and the DI from
    // xml_ProcessRC.
    static void declaracion(EntornoImpo &e)
    {
        mod().sDespachoActual = QStringLiteral("15001IC04000123X");
        e.historial(QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, xml_ProcessRC) VALUES ('15001IC04000123X', 'DJ_7', 'DI9');"));
    }

    // A reference into the environment's own list: it shows messages added later and must not
    // outlive e.
    static const QVector<DialogosGuionados::Mensaje> &dialogos(const EntornoImpo &e) { return e.entorno.dialogos.mensajes; }

    // Adds one ART row. Values are pasted into the SQL text, not bound, so they must not hold
    // quotes.
    static void articulo(EntornoImpo &e, const QString &interno, int orden, const QString &nro, const QString &its, double cantidad,
                         const QString &itr, const QString &pedido = QStringLiteral("P1"), int itemPedido = 1)
    {
        // An arg() call fills the lowest placeholders left, so the calls must follow the column
        // order. A code such as ITR%2 cannot go through here: the last arg() would find %2 before
        // %8 and put the order item inside the code. Rows with such codes are written as plain
        // SQL.
        e.internos(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ART_ITS, ARTCAN, ItemReferenceCode, "
                                  "vdl_orderItemOrderNumber, vdl_orderItemItemNumber) VALUES ('%1', %2, '%3', '%4', %5, '%6', '%7', %8);")
                       .arg(interno)
                       .arg(orden)
                       .arg(nro, its)
                       .arg(cantidad)
                       .arg(itr, pedido)
                       .arg(itemPedido));
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using RelacionLicenciaMotoresTest = PorMotor<RelacionLicenciaTest>;
INSTANTIATE_TEST_SUITE_P(Motores, RelacionLicenciaMotoresTest, ambosMotores(), NombreMotor());

// One table covers the pairing rules. The number of pairs found decides what is checked
// afterwards: none is an error, one is silent, several give a warning.
TEST_P(RelacionLicenciaMotoresTest, BusquedaDelCodigoEquivalente)
{
    struct Caso
    {
        const char *descripcion;
        // Chooses the rule. KD goes from the licence's code to the DI's and wants equal
        // quantities; RQ and NORBE go from the DI's code to the licence's, and RQ wants the same
        // order item; the other clients match by number.
        const char *cliente;
        // Goes to Chk_OLDFILES: when set, the licence's articles are looked for under DJ_7 instead
        // of DJ7.
        bool versionPrevia;
        // 0 behaves as 1. With 3 the client's rule gives way to the one from licence to DI with
        // equal quantities.
        int caso;
        // Articles: licence (DJ7 or DJ_7) and DI, as "operation|number|ITS|quantity|code|order|order item".
        QStringList articulos;
        const char *codigo;
        // Empty when nothing pairs.
        const char *esperado;
        int pares;   // rows the pairing found
    };
    // In the case where the ITS pairs, the licence line is numbered X9 and the match comes from
    // its ITS A1, equal to the DI's number. In the last case both DI lines carry ITR-DI and two
    // pairs appear, A1 with A1 and A2 with A2. The answer is ITR-SEGUNDO because that licence line
    // has ARTORD 1, although its DI partner is the later of the two DI lines.
    const Caso casos[] = {
        {"KD, licence code to the DI's", "KD", false, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|10|ITR-DI|P1|1", "DJ_7|A1|A1|10|ITR-DJ|P1|1", "DI9|A2|A2|10|ITR-X|P1|2"},
         "ITR-DJ", "ITR-DI", 1},
        {"KD, previous version: the licence as stored", "KD", true, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DJ_7|A1|A1|10|ITR-VIEJO|P1|1", "DI9|A1|A1|10|ITR-DI2|P1|1"},
         "ITR-VIEJO", "ITR-DI2", 1},
        {"KD, previous version not ticked ignores the stored name", "KD", false, 1,
         {"DJ_7|A1|A1|10|ITR-VIEJO|P1|1", "DI9|A1|A1|10|ITR-DI2|P1|1"}, "ITR-VIEJO", "", 0},
        {"KD, case 0 is case 1", "KD", false, 0, {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|10|ITR-DI|P1|1"}, "ITR-DJ", "ITR-DI", 1},
        {"KD, ITS pairs with the DI's number", "KD", false, 1,
         {"DJ7|X9|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|10|ITR-DI|P1|1"}, "ITR-DJ", "ITR-DI", 1},
        {"KD, different quantities do not pair", "KD", false, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|4|ITR-DI|P1|1"}, "ITR-DJ", "", 0},
        {"RQ, DI code to the licence's, different quantities pair", "RQ", false, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|4|ITR-DI|P1|1"}, "ITR-DI", "ITR-DJ", 1},
        {"RQ, other order item does not pair", "RQ", false, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|10|ITR-DI|P1|2"}, "ITR-DI", "", 0},
        {"NORBE as RQ", "NORBE", false, 1, {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|4|ITR-DI|P1|1"}, "ITR-DI", "ITR-DJ", 1},
        {"other clients pair by number only", "", false, 1,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|4|ITR-DI|P2|7"}, "ITR-DI", "ITR-DJ", 1},
        {"mixed DI: licence code to the DI's for any client", "RQ", false, 3,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|10|ITR-DI|P1|1"}, "ITR-DJ", "ITR-DI", 1},
        {"mixed DI, different quantities do not pair", "", false, 3,
         {"DJ7|A1|A1|10|ITR-DJ|P1|1", "DI9|A1|A1|4|ITR-DI|P1|1"}, "ITR-DJ", "", 0},
        {"two pairs: the first licence line's code", "", false, 1,
         {"DJ7|A2|A2|10|ITR-SEGUNDO|P1|1", "DJ7|A1|A1|10|ITR-PRIMERO|P1|1", "DI9|A1|A1|10|ITR-DI|P1|1", "DI9|A2|A1|10|ITR-DI|P1|1"},
         "ITR-DI", "ITR-SEGUNDO", 2},
    };
    for (const Caso &c : casos) {
        // A new environment per case keeps rows, log lines and dialogs of one case out of the
        // next.
        EntornoImpo entorno(motor());
        declaracion(entorno);
        mod().ConfiguracionB2V.sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        mod().Chk_OLDFILES = c.versionPrevia;
        int orden = 0;
        for (const QString &a : c.articulos) {
            const QStringList p = a.split(QLatin1Char('|'));
            articulo(entorno, p[0], ++orden, p[1], p[2], p[3].toDouble(), p[4], p[5], p[6].toInt());
        }

        EXPECT_EQ(Get_ProcessReferenceCode_DI(QString::fromLatin1(c.codigo), c.caso), QString::fromLatin1(c.esperado))
            << c.descripcion;
        // The flag stops the document, so it goes up with no pair and stays down with two.
        EXPECT_EQ(mod().bHayErrores, c.pares == 0) << c.descripcion;
        // The log shows the case after 0 has been turned into 1.
        const int casoEfectivo = c.caso == 0 ? 1 : c.caso;
        EXPECT_TRUE(entorno.bitacora.tiene(QStringLiteral("entro Get_ProcessReferenceCode_DI  ITRValue: ") + QString::fromLatin1(c.codigo)))
            << c.descripcion;
        EXPECT_TRUE(entorno.bitacora.tiene(QStringLiteral("Caso busqueda:%1").arg(casoEfectivo))) << c.descripcion;
        if (c.pares == 0) {
            const QString texto =
                QStringLiteral("No se encontro equivalente al ITRC [%1] de la DJAI [DJ7] en la DI.[DI9]").arg(c.codigo);
            // Fatal on purpose: at(0) below needs an entry in the list.
            ASSERT_EQ(dialogos(entorno).size(), 1) << c.descripcion;
            EXPECT_EQ(dialogos(entorno).at(0).texto,
                      texto + QStringLiteral("\r\nNo se puede generar el archivo de retorno\r\n"
                                             "Verifique que en ProcesoVandrel este cargado la DJAI DJ7"));
            EXPECT_EQ(dialogos(entorno).at(0).icono, Icono::Critico);
            EXPECT_TRUE(entorno.bitacora.tiene(texto)) << c.descripcion;
            EXPECT_TRUE(entorno.bitacora.empiezaCon(QStringLiteral("Query:SELECT"))) << c.descripcion;
        } else if (c.pares > 1) {
            // Several pairs are a warning only: the first pair is used and the document goes on.
            ASSERT_EQ(dialogos(entorno).size(), 1) << c.descripcion;
            EXPECT_EQ(dialogos(entorno).at(0).texto, QStringLiteral("Error: ITRValue %1 devolvio %2 registros.")
                                                         .arg(QString::fromLatin1(c.codigo), QString::number(c.pares)));
            EXPECT_TRUE(entorno.bitacora.empiezaCon(QStringLiteral("Query:SELECT"))) << c.descripcion;
        } else {
            EXPECT_TRUE(dialogos(entorno).isEmpty()) << c.descripcion;
            // The pieces are joined without spaces: RQ with case 1 logs "Caso 1OKCliente:[RQ]".
            EXPECT_TRUE(entorno.bitacora.tiene(QStringLiteral("devolver de Get_ProcessReferenceCode_DI  el valor: %1 Caso %2OKCliente:[%3]")
                                                   .arg(c.esperado)
                                                   .arg(casoEfectivo)
                                                   .arg(c.cliente)))
                << c.descripcion;
        }
    }
}

// The platform's codes are free text: one with a percent sign and a digit is shown as it is.
TEST_P(RelacionLicenciaMotoresTest, VariosParesConUnCodigoConSignoDePorciento)
{
    // The DI line A1 meets licence line A1 by number and licence line X2 by its ITS A1, which
    // makes two pairs; ARTORD 1 gives ITR-DJ.
    EntornoImpo e(motor());
    declaracion(e);
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ART_ITS, ARTCAN, ItemReferenceCode) VALUES ('DJ7', 1, 'A1', 'A1', 10, 'ITR-DJ');"
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ART_ITS, ARTCAN, ItemReferenceCode) VALUES ('DJ7', 2, 'X2', 'A1', 10, 'ITR-DJ2');"
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ART_ITS, ARTCAN, ItemReferenceCode) VALUES ('DI9', 1, 'A1', 'A1', 10, 'ITR%2');"));

    EXPECT_EQ(Get_ProcessReferenceCode_DI(QStringLiteral("ITR%2"), kCasoBusquedaDJAIaDI), QStringLiteral("ITR-DJ"));

    ASSERT_EQ(dialogos(e).size(), 1);
    // Code and count must be filled in together. One after the other, the count would also replace
    // the %2 inside the code and the text would read "ITRValue ITR2 devolvio 2 registros."
    EXPECT_EQ(dialogos(e).at(0).texto, QStringLiteral("Error: ITRValue ITR%2 devolvio 2 registros."));
    EXPECT_FALSE(mod().bHayErrores);
}

// ExisteDI tells whether the operation has articles and reports two facts through its reference
// arguments. The information flag depends on the article with the lowest ARTORD and is raised but
// not lowered; the mixed flag is overwritten.
TEST_F(RelacionLicenciaTest, OperacionDI)
{
    struct Caso
    {
        const char *descripcion;
        const char *articulos;   // ART rows: (INTNRO, ARTORD, DECLARACION_CANCELA, invoiceItemRegime)
        // Value of the flag before the call. It survives when there are no articles or the first
        // one names no licence.
        bool infoInicial;
        bool existe;
        bool info;
        // True with more than one regime, where NULL counts as a regime of its own.
        bool mixto;
    };
    // The fourth case inserts ARTORD 2 with a licence before ARTORD 1 without one and expects
    // false: the order number decides, not the order of insertion.
    const Caso casos[] = {
        {"no articles", "", false, false, false, false},
        {"no articles keeps the caller's flag", "", true, false, true, false},
        {"first article names a licence", "('DI9', 1, 'DJAI-1', 'Normal - Integral'), ('DI9', 2, '', 'Normal - Integral')",
         false, true, true, false},
        {"first article without licence", "('DI9', 2, 'DJAI-1', 'Normal - Integral'), ('DI9', 1, '', 'Normal - Integral')",
         false, true, false, false},
        {"first article without licence keeps the flag", "('DI9', 1, NULL, 'A')", true, true, true, false},
        {"two regimes", "('DI9', 1, NULL, 'Normal - Integral'), ('DI9', 2, NULL, 'Temporal')", false, true, false, true},
        {"a null regime is one more", "('DI9', 1, NULL, 'Normal - Integral'), ('DI9', 2, NULL, NULL)", false, true, false, true},
        {"another operation's articles", "('DI8', 1, 'DJAI-1', 'A'), ('DI8', 2, NULL, 'B')", false, false, false, false},
    };
    for (const Caso &c : casos) {
        EntornoImpo entorno;
        // With no rows the INSERT would end at VALUES and fail.
        if (*c.articulos)
            entorno.internos(
                QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, DECLARACION_CANCELA, invoiceItemRegime) VALUES %1;").arg(c.articulos));
        bool info = c.infoInicial;
        // Starts as the opposite of the expected value, so the check passes only if ExisteDI
        // writes it, even for an operation without articles.
        bool mixto = !c.mixto;
        EXPECT_EQ(ExisteDI(QStringLiteral("DI9"), info, mixto), c.existe) << c.descripcion;
        EXPECT_EQ(info, c.info) << c.descripcion;
        EXPECT_EQ(mixto, c.mixto) << c.descripcion;
        EXPECT_EQ(IS_DI_Mixto(QStringLiteral("DI9")), c.mixto) << c.descripcion;
        EXPECT_TRUE(entorno.mensajes().isEmpty()) << c.descripcion;
    }
}

// A failed query reads as "no": both functions return false and show one message each.
TEST_F(RelacionLicenciaTest, OperacionDIConBaseRota)
{
    EntornoImpo e;
    e.internos(QStringLiteral("DROP TABLE ART;"));
    // Both flags start true so that a reset to false would be noticed; on failure the caller's
    // values stay.
    bool info = true;
    bool mixto = true;
    EXPECT_FALSE(ExisteDI(QStringLiteral("DI9"), info, mixto));
    EXPECT_TRUE(info);
    EXPECT_TRUE(mixto);
    ASSERT_EQ(e.mensajes().size(), 1);
    EXPECT_TRUE(e.mensajes().at(0).contains(QStringLiteral("in procedure ExisteDI of Módulo Mod_IMPO")));
    EXPECT_FALSE(IS_DI_Mixto(QStringLiteral("DI9")));
    // The second message follows the first in the same list.
    EXPECT_TRUE(e.mensajes().at(1).contains(QStringLiteral("in procedure IS_DI_Mixto of Módulo Mod_IMPO")));
}

TEST_P(RelacionLicenciaMotoresTest, CancelacionDeItemCompletoYDeclaracionQueCancelaLicencia)
{
    EntornoImpo e(motor());
    // Subitem 0000 stands for the item as a whole. Item 5 is cancelled through subitem 0001, so it
    // does not count as complete.
    e.internos(QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('DI9', 1, '3', '0000');"
        "INSERT INTO ART (INTNRO, ARTORD, ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('DI9', 2, '0004', '0000');"
        "INSERT INTO ART (INTNRO, ARTORD, ITEM_CANCELA, SUBITEM_CANCELA) VALUES ('DI9', 3, '5', '0001');"));
    EXPECT_TRUE(ExisteCancelacionItemCompleto(QStringLiteral("3"), QStringLiteral("DI9")));
    EXPECT_FALSE(ExisteCancelacionItemCompleto(QStringLiteral("4"), QStringLiteral("DI9")));   // compared unformatted
    EXPECT_TRUE(ExisteCancelacionItemCompleto(QStringLiteral("0004"), QStringLiteral("DI9")));
    EXPECT_FALSE(ExisteCancelacionItemCompleto(QStringLiteral("5"), QStringLiteral("DI9")));
    EXPECT_FALSE(ExisteCancelacionItemCompleto(QStringLiteral("3"), QStringLiteral("DI8")));

    // D1's rows go in with item 0002 first, so reading them in insertion order would find the
    // empty value and answer false.
    e.historial(QStringLiteral(
        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, DECLARACION_A_CANCELAR) VALUES ('D1', '0002', '');"
        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, DECLARACION_A_CANCELAR) VALUES ('D1', '0001', '15001DJAI000001A');"
        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, DECLARACION_A_CANCELAR) VALUES ('D2', '0001', '15001djai000001A');"
        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, DECLARACION_A_CANCELAR) VALUES ('D3', '0001', NULL);"
        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, DECLARACION_A_CANCELAR) VALUES ('D3', '0002', '15001DJAI000001A');"));
    EXPECT_TRUE(DespachoCancelaDJAI(QStringLiteral("D1")));    // the first item, in item order
    EXPECT_FALSE(DespachoCancelaDJAI(QStringLiteral("D2")));   // "djai" in lower case
    EXPECT_FALSE(DespachoCancelaDJAI(QStringLiteral("D3")));   // only the first item is looked at
    EXPECT_FALSE(DespachoCancelaDJAI(QStringLiteral("D4")));   // no items
}

} // namespace
