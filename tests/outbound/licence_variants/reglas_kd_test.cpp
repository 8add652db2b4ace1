/*
 * Checks the KD client rules of the outbound declaration: the CUIT flex field, the customs value
 * apportioned to a product, the search for the licence operation tied to a declaration, and the
 * detection of split licence lines. The rule functions read the databases and the shared state
 * behind mod() and cfg(), so a test changes rows or state and calls the same function again. The
 * fixture also acts as the report presenter, keeping report texts in lists for the assertions. The
 * last two tests are parameterised and repeat for each database engine.
 */
#include "outbound/core/mod_main.h"
#include "outbound/licence_variants/reglas_kd.h"
#include "tests/outbound/core/entorno_despacho.h"
#include "tests/support/por_motor.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Deriving from PresentadorReporte as well lets a test pass *this to a rule that shows a report
// and then read what it received.
class ReglasKDTest : public EntornoDespacho, public PresentadorReporte
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: the client code and the rows below are added to the
        // environment it prepares.
        EntornoDespacho::SetUp();
        cfg().sCFG_ClienteRef = QStringLiteral("KD");
        // One cover row carries an identifier and the other has NULL, so the licence search can be
        // tried with and without a key to follow.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, TIPO_IMPO_EXPO) VALUES ('15001IC04000123X', 'DJ_0042', 'I');"
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, TIPO_IMPO_EXPO) VALUES ('15001IC04000124Y', NULL, 'I')"));
    }
    // Shows nothing. Text and name are appended together, so the same index in both lists belongs
    // to one report.
    void mostrarReporte(const QString &texto, const QString &nombre) override
    {
        reportes.append(texto);
        nombres.append(nombre);
    }

    // Runs a query on INTERNOS and returns its rows. A SELECT of literals needs no table, so tests
    // can build a one-row record with just the columns a rule reads. The recordset is used after
    // the local connection is gone.
    Recordset fila(const QString &sql)
    {
        auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
        cn->setSql(sql);
        Recordset rs;
        cn->crearrs(rs);
        return rs;
    }

    QStringList reportes;
    QStringList nombres;
};

TEST_F(ReglasKDTest, CuitComoCampoFlexDeLaDeclaracion)
{
    // The %1 takes the expected CUIT; filling it with a null QString leaves the value element
    // present but empty.
    const QString vacio = QStringLiteral("<declarationFlexField><flexFieldName>CUIT</flexFieldName><flexFieldValue>%1"
                                         "</flexFieldValue></declarationFlexField>");
    // No operation of the management database: the group still goes, empty.
    EXPECT_EQ(KD_GetDeclarationFlexFieldCUIT(), vacio.arg(QString()));
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO Caratula (interno, cuitdespaduana) VALUES ('DJ0042', '')"));
    // A row whose CUIT is empty differs from having no row: the dashes are still placed around the
    // empty pieces, giving "--".
    EXPECT_EQ(KD_GetDeclarationFlexFieldCUIT(), vacio.arg(QStringLiteral("--")));
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE Caratula SET cuitdespaduana = '30712345678'"));
    // Eleven digits are split 2-8-1: 30712345678 becomes 30-71234567-8.
    EXPECT_EQ(KD_GetDeclarationFlexFieldCUIT(), vacio.arg(QStringLiteral("30-71234567-8")));
}

TEST_F(ReglasKDTest, ValorEnAduanaProrrateadoPorFOB)
{
    const Recordset item = fila(QStringLiteral("SELECT 1000 AS MONTO_FOB_DIV, 1200 AS BASE_IMPONIBLE_DIV"));
    // The product takes its share of the item's customs value by FOB: 1200 * 250 / 1000 = 300,
    // written with two decimals and a comma.
    EXPECT_EQ(KD_EXPO_declarationItemProduct_Layout(item, fila(QStringLiteral("SELECT 250 AS Monto_Fob"))),
              QStringLiteral("<productCustomsValue>300,00</productCustomsValue>"));
    // A product without FOB value takes the item's whole customs value.
    EXPECT_EQ(KD_EXPO_declarationItemProduct_Layout(item, fila(QStringLiteral("SELECT 0 AS Monto_Fob"))),
              QStringLiteral("<productCustomsValue>1200,00</productCustomsValue>"));
    // The dispatcher: exports only.
    mod().sTipoOperacion = QStringLiteral("I");
    // For an import the dispatcher returns an empty text, not an empty element, even though the
    // amounts would give 300,00.
    EXPECT_EQ(KD_declarationItemProduct_Layout(item, fila(QStringLiteral("SELECT 250 AS Monto_Fob"))), QString());
    mod().sTipoOperacion = QStringLiteral("E");
    EXPECT_FALSE(KD_declarationItemProduct_Layout(item, fila(QStringLiteral("SELECT 250 AS Monto_Fob"))).isEmpty());
    // No message has been raised so far, so a product with zero FOB is an accepted case, unlike
    // the item with zero FOB below.
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    // An item without FOB value cannot apportion: the division's message, and 0.
    EXPECT_EQ(KD_EXPO_declarationItemProduct_Layout(fila(QStringLiteral("SELECT 0 AS MONTO_FOB_DIV, 1200 AS BASE_IMPONIBLE_DIV")),
                                                    fila(QStringLiteral("SELECT 250 AS Monto_Fob"))),
              QStringLiteral("<productCustomsValue>0,00</productCustomsValue>"));
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1);
}

// These run on the embedded databases and through the SQLite ODBC driver.
using ReglasKDMotoresTest = PorMotor<ReglasKDTest>;
INSTANTIATE_TEST_SUITE_P(Motores, ReglasKDMotoresTest, ambosMotores(), NombreMotor());

TEST_P(ReglasKDMotoresTest, InternoDeLaLicenciaQueCancelaLaDeclaracion)
{
    // No identifier, or no operation: nothing.
    EXPECT_EQ(KD_GetInternoDJdeDI(QStringLiteral("15001IC04000124Y")), QString());
    // This declaration has the identifier DJ_0042, but INTN holds no row for it yet.
    EXPECT_EQ(KD_GetInternoDJdeDI(QStringLiteral("15001IC04000123X")), QString());
    // The declaration's own operation (broker reference = waybill) is not the licence's.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode) VALUES ('I_1', 'DJ_0042', 'DJ_0042');"
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode) VALUES ('55/15', 'DJ_0042', 'REQ-1')"));
    // Both rows share the broker reference DJ_0042. I_1 is dropped because its waybill equals that
    // reference, which leaves 55/15 as the single match.
    EXPECT_EQ(KD_GetInternoDJdeDI(QStringLiteral("15001IC04000123X")), QStringLiteral("55/15"));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_FALSE(mod().bHayErrores);

    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode) VALUES ('56/15', 'DJ_0042', 'REQ-2')"));
    // With 55/15 and 56/15 both matching, neither is picked: the result is empty, the operator
    // gets one message and the shared error flag is raised.
    EXPECT_EQ(KD_GetInternoDJdeDI(QStringLiteral("15001IC04000123X")), QString());
    EXPECT_EQ(entorno.dialogos.textos(),
              QStringList{QStringLiteral("Error: se encontraron mas de 1 DJ relacionada con la DI Informar de este error a Corvane Gracias.")});
    EXPECT_TRUE(mod().bHayErrores);
}

TEST_P(ReglasKDMotoresTest, LineasDesglosadasConReporte)
{
    // Lines repeat when operation, article, quantity, order number and item number all agree. In
    // 55/15 that gives A twice, C three times and D twice, its NULL order fields counting as
    // equal. The line in 56/15 matches the A lines but belongs to another operation, so it stays
    // single.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTCAN, vdl_orderItemOrderNumber, vdl_orderItemItemNumber) VALUES "
        "('55/15', 1, 'A', 10, 'PO-2', 1), ('55/15', 2, 'A', 10, 'PO-2', 1),"
        "('55/15', 3, 'B', 5, 'PO-1', 3), ('55/15', 4, 'B', 6, 'PO-1', 3),"       // different quantities: no group
        "('55/15', 5, 'C', 2, 'PO-1', 1), ('55/15', 6, 'C', 2, 'PO-1', 1), ('55/15', 7, 'C', 2, 'PO-1', 1),"
        "('55/15', 8, 'D', 1, NULL, NULL), ('55/15', 9, 'D', 1, NULL, NULL),"
        "('56/15', 1, 'A', 10, 'PO-2', 1)"));
    // Without repeated lines: nothing shown.
    EXPECT_FALSE(KD_VerificarLineasDesglosadasDJAI(QStringLiteral("56/15"), *this));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());

    entorno.dialogos.respuestas = {Respuesta::No};
    // The result tells whether repeated lines exist, not what the operator answered: it is true
    // even when the report is declined.
    EXPECT_TRUE(KD_VerificarLineasDesglosadasDJAI(QStringLiteral("55/15"), *this));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto,
              QStringLiteral("Lineas desglosadas,cantidad de registros no coincidente con DJAI \r\nDesea generar un reporte con el detalle?"));
    EXPECT_EQ(entorno.dialogos.mensajes.first().botones, Botones::SiNo);
    EXPECT_TRUE(reportes.isEmpty());

    // The single queued "No" went to the previous call; this one gets the dialog double's default
    // answer, which leads to the report.
    EXPECT_TRUE(KD_VerificarLineasDesglosadasDJAI(QStringLiteral("55/15"), *this));
    ASSERT_EQ(reportes.size(), 1);
    const QStringList lineas = reportes.first().split(QStringLiteral("\r\n"));
    // The groups come ordered by order number, with the NULL one first: D, then C of PO-1, then A
    // of PO-2. NULL fields are written empty, and the final empty string appears because the last
    // line also ends in a line break.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("INTERNO\tARTICULO\tCANTIDAD\tOCURRENCIAS\tNRO ORDER\tNRO LINEA"),
                                   QStringLiteral("55/15\tD\t1\t2\t\t"), QStringLiteral("55/15\tC\t2\t3\tPO-1\t1"),
                                   QStringLiteral("55/15\tA\t10\t2\tPO-2\t1"), QString()}));
    // The slash of 55/15 becomes an underscore, since it would otherwise separate folders in a
    // file name. The time comes from the clock here, so only its 14 digits are matched; the fixed
    // date below checks their order.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^REPORTE-55_15-\\d{14}\\.XLS$")).match(nombres.first()).hasMatch())
        << nombres.first().toStdString();
    EXPECT_EQ(NombreReporteLineasDesglosadas(QStringLiteral("55/15"), QDateTime(QDate(2015, 5, 28), QTime(14, 30, 5))),
              QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
}

} // namespace
