/*
 * Checks the lookups that build a tariff position's description, total a declaration in dollars,
 * work out its exchange rate and add up a subitem's grouped quantity. Each test seeds one database
 * through insertar or its wrappers, then runs a list of inputs and compares the results. The
 * functions take no connection argument, so SetUp must place the connections in mod() first; some
 * tests unset one to force an error or to show that no query is made. Amounts come back as text,
 * with a decimal comma when computed from rows and a decimal point in the fixed results.
 */
#include "outbound/core/consultas_varias.h"
#include "outbound/core/mod_main.h"

#include "tests/support/entorno_prueba.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

class ConsultasVariasTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        reiniciarEstado();
        entorno.crearOficina(motor());
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnNCM = entorno.conexion(QStringLiteral("NCM"));
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
    }
    void TearDown() override { reiniciarEstado(); }

    // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on without the row.
    void insertar(const QString &entidad, const QString &sql, const QVariantList &valores)
    {
        auto cn = entorno.conexion(entidad);
        cn->setSql(sql, valores);
        ASSERT_EQ(cn->ejecutar(), 1) << sql.toStdString();
    }

    // The first three arguments form the key: "8471.30.12.100A" is found as 8471.30.12, 100 and A.
    // The other four are the description's parts, in order. The column names are digits, hence the
    // brackets in the SQL.
    void ncm(const QString &pos, const QString &sub, const QString &letra, const QVariant &d4, const QVariant &d5,
             const QVariant &d6, const QVariant &d10)
    {
        insertar(QStringLiteral("NCM"),
                 QStringLiteral("INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {pos, sub, letra, d4, d5, d6, d10});
    }

    // The amounts are QVariant so a test can store Null, which the rate tests treat apart from a
    // number.
    void item(const QString &despacho, const QString &nro, const QVariant &fobDol, const QVariant &fobDiv)
    {
        insertar(QStringLiteral("HISTORIAL"),
                 QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, MONTO_FOB_DOL, MONTO_FOB_DIV) VALUES (?, ?, ?, ?)"),
                 {despacho, nro, fobDol, fobDiv});
    }

    EntornoPrueba entorno;
};

TEST_F(ConsultasVariasTest, DescripcionDeUnaPosicion)
{
    ncm(QStringLiteral("8471.30.12"), QStringLiteral("100"), QStringLiteral("A"), QStringLiteral("  MAQUINAS "),
        QStringLiteral(" PORTATILES  "), QString(), QString());
    // Differs from the row above only in the letter, so a lookup that ignored it could return the
    // wrong text.
    ncm(QStringLiteral("8471.30.12"), QStringLiteral("100"), QStringLiteral("B"), QStringLiteral("OTRA LETRA"), QString(), QString(), QString());
    ncm(QStringLiteral("8471.30.12"), QStringLiteral("200"), QStringLiteral("A"), QStringLiteral("L1\r\nL2"),
        QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));
    ncm(QStringLiteral("8471.30.12"), QStringLiteral("300"), QStringLiteral("A"), QStringLiteral(" FIN\r\n "),
        QStringLiteral("\tTAB"), QString(), QString());
    ncm(QStringLiteral("8471.30.19"), QStringLiteral("000"), QStringLiteral("C"), QStringLiteral("SOLO"), QVariant(), QVariant(), QVariant());
    // Joined, these parts would take 3000 + 1 + 2000 + 2 = 5003 characters. The result is cut at
    // 4000, which leaves 999 of the second part after the blank.
    ncm(QStringLiteral("8471.30.19"), QStringLiteral("000"), QStringLiteral("D"), QString(3000, QLatin1Char('a')),
        QString(2000, QLatin1Char('b')), QString(), QString());

    // Each part loses its outer blanks and the four are joined by single blanks, even when empty:
    // "MAQUINAS", "PORTATILES" and two empty parts end in two blanks, and "SOLO" alone ends in
    // three. A carriage return becomes a blank while the line feed stays. Commas in the position
    // work as points, and a position that is unknown, incomplete or empty gives an empty text.
    const struct
    {
        const char *posicion;
        QString esperado;
    } casos[] = {
        {"8471,30,12,100A", QStringLiteral("MAQUINAS PORTATILES  ")},
        {"8471.30.12.100A", QStringLiteral("MAQUINAS PORTATILES  ")},
        {"8471.30.12.100B", QStringLiteral("OTRA LETRA   ")},
        {"8471.30.12.200A", QStringLiteral("L1 \nL2 X Y Z")},
        {"8471.30.12.300A", QStringLiteral("FIN \n \tTAB  ")},  // only blanks are trimmed
        {"8471.30.19.000C", QStringLiteral("SOLO   ")},  // Null parts read as empty
        {"8471.30.19.000D", QString(3000, QLatin1Char('a')) + QLatin1Char(' ') + QString(999, QLatin1Char('b'))},
        {"8471.30.12.100Z", QString()},
        {"8471", QString()},
        {"", QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(getNCMDescripcion(QString::fromLatin1(c.posicion)), c.esperado) << c.posicion;
}

TEST_F(ConsultasVariasTest, DescripcionPasaElErrorConSuLugar)
{
    const auto esperarError = [](const char *caso) {
        try {
            getNCMDescripcion(QStringLiteral("8471.30.12.100A"));
            // Without this line a call that did not throw would pass unnoticed. An exception of
            // another type is not caught here and fails the test as well.
            ADD_FAILURE() << caso << ": no error";
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), kErrorDescripcionNCM) << caso;
            // The check stops before the number that follows "Linea", so the two failures may
            // report different steps.
            EXPECT_TRUE(e.origen().startsWith(QStringLiteral("[ getNCMDescripcion.clMain.getProcductInfo Linea ")))
                << caso << ": " << e.origen().toStdString();
            EXPECT_FALSE(e.descripcion().isEmpty()) << caso;
        }
    };
    // The dropped table goes first because it needs a live connection to reach the query; once
    // cnNCM is unset, that case could no longer be produced.
    entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral("DROP TABLE ncm"));
    esperarError("table missing");
    mod().cnNCM.reset();
    esperarError("connection unset");
}

// These run on the embedded databases and through the SQLite ODBC driver.
using ConsultasVariasMotoresTest = PorMotor<ConsultasVariasTest>;
// The total is the one lookup here run on both backends, so its sums, Nulls and rounding must
// agree between them.
INSTANTIATE_TEST_SUITE_P(Motores, ConsultasVariasMotoresTest, ambosMotores(), NombreMotor());

TEST_P(ConsultasVariasMotoresTest, TotalEnDolares)
{
    // The header amount differs on purpose from the items' sum, 100.10 + 50.205 = 150.305, so the
    // result shows which of the two was read.
    insertar(QStringLiteral("HISTORIAL"), QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, MONTO_FOB) VALUES (?, ?)"),
             {QStringLiteral("26001IC04000001A"), 1234.5});
    insertar(QStringLiteral("HISTORIAL"), QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, MONTO_FOB) VALUES (?, ?)"),
             {QStringLiteral("26001IC04000002B"), QVariant()});
    item(QStringLiteral("26001IC04000001A"), QStringLiteral("0001"), 100.10, 1);
    item(QStringLiteral("26001IC04000001A"), QStringLiteral("0002"), 50.205, 1);
    // A declaration with an item but no header. Its sum rounds to zero and must come out as
    // "0,00", without a minus sign.
    item(QStringLiteral("26001IC04000003C"), QStringLiteral("0001"), -0.001, 1);

    // "DOL" reads the header, and any other code sums the items. A Null amount gives an empty text
    // on either path, whereas a missing header gives the fixed "0.00".
    const struct
    {
        const char *moneda;
        const char *despacho;
        QString esperado;
    } casos[] = {
        {"DOL", "26001IC04000001A", QStringLiteral("1234,50")},
        {"DOL", "26001IC04000002B", QString()},          // Null header value
        {"DOL", "26001IC04000009Z", QStringLiteral("0.00")},  // no header
        {"dol", "26001IC04000001A", QStringLiteral("150,31")}, // "DOL" compares exactly: the items are summed
        {"EUR", "26001IC04000001A", QStringLiteral("150,31")}, // 150.305: a trailing half rounds up
        {"EUR", "26001IC04000009Z", QString()},          // no items: the sum is Null
        {"EUR", "26001IC04000003C", QStringLiteral("0,00")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(GetTotalDollarPrice(QString::fromLatin1(c.moneda), QString::fromLatin1(c.despacho)), c.esperado)
            << c.moneda << " " << c.despacho;
}

TEST_F(ConsultasVariasTest, TipoDeCambio)
{
    // The rate divides the totals, (60 + 40) / (250 + 150) = 0.25; the first item alone would give
    // 0.24.
    item(QStringLiteral("D1"), QStringLiteral("0001"), 60, 250);
    item(QStringLiteral("D1"), QStringLiteral("0002"), 40, 150);
    item(QStringLiteral("D2"), QStringLiteral("0001"), 0.4, 100);
    // 1.125 is exact in binary, so this is a true half and tests the rounding rule, not a
    // representation error.
    item(QStringLiteral("D3"), QStringLiteral("0001"), 1.125, 1);

    const struct
    {
        const char *moneda;
        const char *despacho;
        QString esperado;
    } casos[] = {
        {"EUR", "D1", QStringLiteral("0,25")},  // 100 dollars over 400 units, every item of the declaration
        {"BRL", "D1", QStringLiteral("0,25")},  // the currency takes no part in the query
        {"EUR", "D2", QStringLiteral("0,00")},  // below 0.005
        {"EUR", "D3", QStringLiteral("1,13")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(GetTipoDeCambio(QString::fromLatin1(c.moneda), QString::fromLatin1(c.despacho)), c.esperado)
            << c.moneda << " " << c.despacho;
    // A rate that rounds to 0,00, as for D2, is still a result: it raises no message and does not
    // set the error flag.
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_FALSE(mod().bHayErrores);

    // With the connection gone a query could not succeed, so getting "1.00" shows that the dollar
    // is answered before the database is used.
    mod().cnHISTORIAL.reset();
    EXPECT_EQ(GetTipoDeCambio(QStringLiteral("DOL"), QStringLiteral("D1")), QStringLiteral("1.00")) << "no query for the dollar";
}

// A rate that cannot be computed stops the document with a message instead of a division failure.
TEST_F(ConsultasVariasTest, TipoDeCambioSinTotalEnDivisaEsUnErrorDelDocumento)
{
    // Two zeros cover a total that exists but cannot be a divisor; NULO covers one that does not
    // exist. Both lead to the same message.
    item(QStringLiteral("CERO"), QStringLiteral("0001"), 100, 0);
    item(QStringLiteral("CERO"), QStringLiteral("0002"), 50, 0);
    item(QStringLiteral("NULO"), QStringLiteral("0001"), 100, QVariant());
    item(QStringLiteral("SIN_DOLARES"), QStringLiteral("0001"), QVariant(), 400);

    const QString enDivisa = QStringLiteral("el total FOB en divisa de sus ítems es cero o no existe.");
    const QString enDolares = QStringLiteral("el total FOB en dólares de sus ítems no existe.");
    const struct
    {
        // SIN_ITEMS has no rows, so both totals are missing, yet the message names the dollars:
        // that total is checked before the one in currency.
        const char *despacho;
        QString motivo;   // the total the message names
    } casos[] = {{"CERO", enDivisa}, {"NULO", enDivisa}, {"SIN_DOLARES", enDolares}, {"SIN_ITEMS", enDolares}};
    for (const auto &c : casos) {
        const char *despacho = c.despacho;
        // Messages and flag last from one pass to the next, so both are cleared; otherwise the
        // count of one would fail and an old flag could hide a missing one.
        entorno.dialogos.mensajes.clear();
        mod().bHayErrores = false;

        EXPECT_EQ(GetTipoDeCambio(QStringLiteral("EUR"), QString::fromLatin1(despacho)), QString()) << despacho;

        EXPECT_TRUE(mod().bHayErrores) << despacho;
        // Asserted because the next lines call first(), which needs a list that is not empty.
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << despacho;
        EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.contains(QString::fromLatin1(despacho)));
        EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.endsWith(c.motivo))
            << entorno.dialogos.mensajes.first().texto.toStdString();
    }
}

TEST_F(ConsultasVariasTest, CantidadAgrupadaDeUnSubitem)
{
    const QString sql = QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, Cantidad) VALUES (?, ?, ?, ?)");
    // This row and the next share document, item and subitem, so their quantities add up: 2.5 + 3
    // = 5.5. Each of the other rows differs in one of the three and must stay out of that sum.
    insertar(QStringLiteral("INTERNOS"), sql, {QStringLiteral("I-100"), QStringLiteral("0001"), QStringLiteral("0000"), 2.5});
    insertar(QStringLiteral("INTERNOS"), sql, {QStringLiteral("I-100"), QStringLiteral("0001"), QStringLiteral("0000"), 3});
    insertar(QStringLiteral("INTERNOS"), sql, {QStringLiteral("I-100"), QStringLiteral("0001"), QStringLiteral("0001"), 7});
    insertar(QStringLiteral("INTERNOS"), sql, {QStringLiteral("I-200"), QStringLiteral("0001"), QStringLiteral("0000"), 11});
    // In SQL a sum over nothing but Null is itself Null; the function must turn it into 0, the
    // same answer as for no rows.
    insertar(QStringLiteral("INTERNOS"), sql, {QStringLiteral("I-100"), QStringLiteral("0002"), QStringLiteral("0000"), QVariant()});

    const struct
    {
        QVariant nroItem;
        const char *subitem;
        const char *interno;
        double esperado;
    } casos[] = {
        {QStringLiteral("0001"), "0000", "I-100", 5.5},
        {QStringLiteral("0001"), "0001", "I-100", 7},
        {QStringLiteral("0001"), "0000", "I-200", 11},
        {QStringLiteral("0001"), "0002", "I-100", 0},  // no grouped articles
        {QStringLiteral("0002"), "0000", "I-100", 0},  // only a Null quantity
        {QStringLiteral("1"), "0000", "I-100", 0},     // the item number as stored, not reformatted
        {QStringLiteral("0001"), "0000", "I-999", 0},
    };
    for (const auto &c : casos) {
        // The item number reaches the function through a row, so a recordset with the single
        // column NRO_ITEM is built in memory, with no query behind it.
        const Recordset fila({QStringLiteral("NRO_ITEM")}, {{c.nroItem}});
        EXPECT_DOUBLE_EQ(GetCantidadSubitem(fila, QString::fromLatin1(c.subitem), QString::fromLatin1(c.interno)), c.esperado)
            << c.nroItem.toString().toStdString() << " " << c.subitem << " " << c.interno;
    }
}

} // namespace
