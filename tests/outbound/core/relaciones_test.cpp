/*
 * Checks the translation of customs codes (currency, country, concept, units, customs house) into
 * the values a document carries, and the exchange rate recorded along the way. The functions read
 * their switches from cfg() and the current declaration from the shared module state, so a test
 * sets those and the table rows before calling. EquivalenciaMonedas also writes to
 * Despacho_TiposCambio, which is why its tests look at the stored row besides the returned values.
 * Failures are observed through the recorded dialogs.
 */
#include "entorno_despacho.h"

#include "outbound/core/relaciones.h"
#include "tests/support/por_motor.h"

namespace {

// Adds to the base environment one declaration with the reference I_0042, and one relation each
// for currency (060 to EUR) and country (200 to AR). Codes such as 012 or 999 are left out on
// purpose, so they serve as the cases without relation.
class RelacionesTest : public EntornoDespacho
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the inserts below need its databases.
        EntornoDespacho::SetUp();
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO) VALUES ('15001IC04000123X', 'I_0042');"
            "INSERT INTO RelacionMonedas (IDSIM, IDISO) VALUES ('060', 'EUR');"
            "INSERT INTO RelacionPaises (IDSIM, IDISO) VALUES ('200', 'AR');"));
    }

    // Leaves the declaration with a single item, so the rate can be read straight from the
    // arguments: dollars divided by currency, for instance 85 / 100 = 0.85. The previous item is
    // deleted first; otherwise a second call would add to the totals instead of replacing them.
    void items(double dolares, double divisas)
    {
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("DELETE FROM ITEMS_ARTICULOS;"
                                        "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, MONTO_FOB_DOL, MONTO_FOB_DIV) "
                                        "VALUES ('15001IC04000123X', '0001', %1, %2);")
                             .arg(dolares)
                             .arg(divisas));
    }

    // Counts the rows of the whole table, whatever their currency or declaration, so an insert
    // where an update was expected shows up as a 2.
    int tiposCambio()
    {
        return cuenta(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT COUNT(*) FROM Despacho_TiposCambio"));
    }
};

// The dollar, under either code or as an empty text, gives rate 1 and writes no rate row. Ignoring
// the relation changes the returned code (DOL stays DOL, empty stays empty) but not the rate.
TEST_F(RelacionesTest, DolaresNoRegistranTipoDeCambio)
{
    struct Caso
    {
        const char *moneda;
        bool ignorarRelacion;
        const char *esperado;
    };
    const Caso casos[] = {
        {"DOL", false, "USD"},
        {"USD", false, "USD"},
        {"", false, "USD"},
        {"DOL", true, "DOL"},
        {"", true, ""},
    };
    for (const Caso &c : casos) {
        cfg().bCFG_IgnorarRelacionMoneda = c.ignorarRelacion;
        // Starts at a value that no case expects, so the 1 checked below must have been written by
        // the call.
        double tipoCambio = 7;
        EXPECT_EQ(EquivalenciaMonedas(QString::fromLatin1(c.moneda), tipoCambio), QString::fromLatin1(c.esperado)) << c.moneda;
        EXPECT_EQ(tipoCambio, 1) << c.moneda;
    }
    EXPECT_EQ(tiposCambio(), 0);
    EXPECT_TRUE(mensajes().isEmpty());
}

// The rate comes from the declaration's item totals, and a second call with other totals must
// change the existing row: 85 / 100 stores 0.85, then 100 / 400 stores 0.25, with the row count
// still at 1.
TEST_F(RelacionesTest, OtraMonedaRegistraElTipoDeCambioUnaVezYLoActualiza)
{
    items(85, 100);
    double tipoCambio = 0;
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(tipoCambio, 0.85);
    EXPECT_EQ(tiposCambio(), 1);
    // The stored text keeps the form the broker's other tools read: "0" before the rate.
    const QString sql = QStringLiteral("SELECT Valor FROM Despacho_TiposCambio WHERE Moneda = '060' AND Despacho = '15001IC04000123X'");
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("00.85"));

    items(100, 400);
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(tipoCambio, 0.25);
    EXPECT_EQ(tiposCambio(), 1);
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("00.25"));
    EXPECT_TRUE(mensajes().isEmpty());
}

// While a document is generated each currency's rate row is written once: its items read the same
// rate again and leave the row alone; a new rate is written. Outside a document every call writes.
TEST_F(RelacionesTest, DentroDeUnDocumentoCadaTipoDeCambioSeEscribeUnaVez)
{
    items(85, 100);
    const QString sql = QStringLiteral("SELECT Valor FROM Despacho_TiposCambio WHERE Moneda = '060' AND Despacho = '15001IC04000123X'");
    // Overwrites the stored rate with a text that no calculation can produce. If it is still there
    // after a call, that call did not write; if a rate is back, it did.
    const auto marcar = [&] {
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE Despacho_TiposCambio SET Valor = 'marca'"));
    };
    double tipoCambio = 0;
    // Giving the optional a value stands for the start of a document: from here on the rates
    // already written are remembered.
    mod().tiposCambioRegistrados.emplace();
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("00.85"));
    marcar();
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    // The rate is still worked out from the items when the write is skipped; the stored text is
    // "marca" at this point and could not supply it.
    EXPECT_DOUBLE_EQ(tipoCambio, 0.85);
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("marca"));
    // The same currency with another rate, 100 / 400, is not covered by what was remembered, so
    // the mark is replaced.
    items(100, 400);
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("00.25"));

    // Emptying the optional ends the document. The next call has the same 0.25 as the last one and
    // writes it nevertheless, which replaces the mark.
    mod().tiposCambioRegistrados.reset();
    marcar();
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), sql).toString(), QStringLiteral("00.25"));
    EXPECT_EQ(tiposCambio(), 1);
}

// With a currency total of 0 there is nothing to divide by. The rate becomes 0 instead of keeping
// the caller's 7, no row is written, bHayErrores is raised and one message is shown. The currency
// code is still translated, so a caller cannot recognise the failure from the returned text.
TEST_F(RelacionesTest, SinTotalEnDivisaNoRegistraTipoDeCambioYDetieneElDocumento)
{
    items(85, 0);
    double tipoCambio = 7;
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QStringLiteral("EUR"));
    EXPECT_EQ(tipoCambio, 0);
    EXPECT_EQ(tiposCambio(), 0);
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_EQ(mensajes().size(), 1);
}

// These run on the embedded databases and through the SQLite ODBC driver.
using RelacionesMotoresTest = PorMotor<RelacionesTest>;
INSTANTIATE_TEST_SUITE_P(Motores, RelacionesMotoresTest, ambosMotores(), NombreMotor());

// Follows the text of a rate into the table: the outer blanks go, the comma becomes a point and a
// "0" is put in front. So " 12,30 " is stored as "012.30", and an empty rate as "0".
TEST_P(RelacionesMotoresTest, ValorDelTipoDeCambioGuardado)
{
    struct Caso
    {
        const char *tasa;
        const char *guardado;
    };
    const Caso casos[] = {{"0,85", "00.85"}, {",5", "0.5"}, {" 12,30 ", "012.30"}, {"", "0"}};
    for (const Caso &c : casos) {
        SetDBDivisaConv(QStringLiteral("060"), QString::fromLatin1(c.tasa));
        EXPECT_TRUE(ExistDBDivisaConv(QStringLiteral("060")));
        // The query has no condition because the four cases write the same currency and
        // declaration; it relies on there being one row, which the count after the loop confirms.
        EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT Valor FROM Despacho_TiposCambio")).toString(),
                  QString::fromLatin1(c.guardado));
    }
    EXPECT_EQ(tiposCambio(), 1);
    EXPECT_FALSE(ExistDBDivisaConv(QStringLiteral("061")));
}

// The switches are turned on one after another and stay on, so the order of these steps matters:
// each expectation holds for the settings gathered up to that point.
TEST_F(RelacionesTest, MonedaPaisYConcepto)
{
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
        "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) VALUES ('010', 'DIE', '');"
        "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) VALUES ('011', 'TE', 'KD');"));

    EXPECT_EQ(GetMonedaRelacion(QStringLiteral("060")), QStringLiteral("EUR"));
    EXPECT_EQ(GetMonedaRelacion(QStringLiteral("012")), QString());
    // Without a relation 012 gives an empty text; the exceptions switch supplies BRL for it.
    cfg().bCFG_HabilitarExcepcionesRelacionMoneda = true;
    EXPECT_EQ(GetMonedaRelacion(QStringLiteral("012")), QStringLiteral("BRL"));
    // The exception goes before the switch that ignores the relations: 012 is still BRL, while
    // 060, which has no exception here, comes back as it was given.
    cfg().bCFG_IgnorarRelacionMoneda = true;
    EXPECT_EQ(GetMonedaRelacion(QStringLiteral("012")), QStringLiteral("BRL"));
    EXPECT_EQ(GetMonedaRelacion(QStringLiteral("060")), QStringLiteral("060"));

    EXPECT_EQ(GetPaisRelacion(QStringLiteral("200")), QStringLiteral("AR"));
    EXPECT_EQ(GetPaisRelacion(QStringLiteral("999")), QString());
    cfg().bCFG_IgnorarRelacionPais = true;
    EXPECT_EQ(GetPaisRelacion(QStringLiteral("200")), QStringLiteral("200"));

    EXPECT_EQ(GetConceptoRelacion(QStringLiteral("010")), QStringLiteral("DIE"));
    EXPECT_EQ(GetConceptoRelacion(QStringLiteral("011")), QString());
    // A configured profile replaces the general rows and does not add to them. With KD, 011 is
    // found, but 010, whose row has no profile, is no longer found.
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    EXPECT_EQ(GetConceptoRelacion(QStringLiteral("011")), QStringLiteral("TE"));
    EXPECT_EQ(GetConceptoRelacion(QStringLiteral("010")), QString());
    cfg().bCFG_IgnorarRelacionConcepto = true;
    EXPECT_EQ(GetConceptoRelacion(QStringLiteral("010")), QStringLiteral("010"));
}

// The lookup is limited to one type and to one group of rows: those of the configured profile when
// the caller asks for that and a profile exists, otherwise those without a profile. A value is
// matched as origin first and then as destination. Without a match the value itself is returned,
// so the flag is what tells a translation from a value passed through.
TEST_F(RelacionesTest, RelacionesVariasPorTipoYPerfil)
{
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('UNIDADES', 'KG', '01', NULL);"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('UNIDADES', 'KGM', '07', 'KD');"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('ADUANA', '01', 'BUENOS AIRES', NULL);"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('ADUANA', '073', 'EZEIZA', 'KD');"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'V', 'VERDE', NULL);"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'ROJO', 'R', NULL);"
        "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'R', 'ROJO', NULL);"));

    // One lookup: what is asked, under which configured profile (cliente) and whether the caller
    // restricts it to that profile (porCliente), then the text and the flag expected.
    struct Caso
    {
        const char *tipo;
        const char *valor;
        const char *cliente;
        bool porCliente;
        const char *esperado;
        bool encontrado;
    };
    const Caso casos[] = {
        {"UNIDADES", "KG", "", false, "01", true},
        {"UNIDADES", "kg", "", false, "01", true},               // compared as the database does
        {"UNIDADES", "01", "", false, "01", true},               // already a destination value
        // Another type's relation with "01" as destination does not count for customs houses.
        {"ADUANA", "01", "", false, "BUENOS AIRES", true},
        {"UNIDADES", "KGM", "KD", true, "07", true},
        {"UNIDADES", "KGM", "KD", false, "KGM", false},          // without the switch: rows without a profile
        {"UNIDADES", "KGM", "", true, "KGM", false},             // no profile configured: rows without a profile
        {"UNIDADES", "KG", "KD", true, "KG", false},             // the switch restricts to the profile's rows
        {"ADUANA", "07", "KD", true, "07", false},               // the profile's destination of another type
        {"ADUANA", "073", "RQ", true, "073", false},             // another profile's row
        // "R" is the origin of one row and the destination of another: the origin match is taken.
        {"Canal", "R", "", false, "ROJO", true},
        {"Canal", "ROJO", "", false, "R", true},
        {"Canal", "A", "", false, "A", false},
    };
    for (const Caso &c : casos) {
        cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        // Set back for each case because a failed lookup does not clear it; a true left by the
        // previous case would hide a miss.
        bool encontrado = false;
        EXPECT_EQ(GetVariosRelacion(QString::fromLatin1(c.tipo), QString::fromLatin1(c.valor), encontrado, c.porCliente),
                  QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.valor << " " << c.cliente;
        EXPECT_EQ(encontrado, c.encontrado) << c.tipo << " " << c.valor << " " << c.cliente;
    }
    // A value without relation leaves the flag as the caller set it.
    bool encontrado = true;
    EXPECT_EQ(GetVariosRelacion(QStringLiteral("Canal"), QStringLiteral("Z"), encontrado, false), QStringLiteral("Z"));
    EXPECT_TRUE(encontrado);
    EXPECT_TRUE(mensajes().isEmpty());
}

// A failing query behaves like a missing relation for the caller: the value comes back unchanged
// and the flag stays false. The difference is the message, one dialog in the long form with the
// exclamation icon.
TEST_F(RelacionesTest, RelacionVariaConBaseRotaMuestraElErrorYDevuelveElValor)
{
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DROP TABLE RelacionVarios;"));
    bool encontrado = false;
    EXPECT_EQ(GetVariosRelacion(QStringLiteral("Canal"), QStringLiteral("V"), encontrado, false), QStringLiteral("V"));
    EXPECT_FALSE(encontrado);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral("in procedure GetVariosRelacion of Módulo Mod_Main")));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);
}

// Breaks the currency table but not the items. The rate is already set to 0.85 when the
// translation fails, so the caller gets an empty currency together with a valid rate. The message
// has the short form, which names the procedure and its line, and is shown without an icon.
TEST_F(RelacionesTest, TiposDeCambioConBaseRotaMuestranLaFormaCorta)
{
    items(85, 100);
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DROP TABLE RelacionMonedas;"));
    double tipoCambio = 3;
    EXPECT_EQ(EquivalenciaMonedas(QStringLiteral("060"), tipoCambio), QString());
    EXPECT_DOUBLE_EQ(tipoCambio, 0.85);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(mensajes().at(0).startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral(") en EquivalenciaMonedas de Módulo Mod_Main \r\nLinea:4")))
        << mensajes().at(0).toStdString();
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Ninguno);
}

// These descriptions need no table in the database. A code must match exactly: "ofic" in lower
// case, "AUTO " with a final blank and "01" in place of "1" are unknown, and an unknown code is
// returned as it is.
TEST_F(RelacionesTest, TablasFijas)
{
    const std::pair<const char *, const char *> estados[] = {
        {"OFIC", "OFICIALIZADA"}, {"SALI", "SALIDA"}, {"O", "OBSERVADA"},   {"CANC", "CANCELADA"},
        {"A", "ANULADA"},         {"AUTO", "AUTORIZADA PARCIALMENTE"},      {"ofic", "ofic"},
        {"AUTO ", "AUTO "},       {"", ""},
    };
    for (const auto &[codigo, texto] : estados)
        EXPECT_EQ(GetEstadoDescripcion(QString::fromLatin1(codigo)), QString::fromLatin1(texto)) << codigo;

    const std::pair<const char *, const char *> mercaderia[] = {
        {"1", "NUEVO SIN USO ARGENTINO"}, {"2", "NUEVO SIN USO IMPORTADO"}, {"3", "USADO ARGENTINO"},
        {"4", "USADO IMPORTADO"},         {"5", "SIN USO ARGENTINO"},       {"6", "SIN USO IMPORTADO"},
        {"7", "7"},                       {"01", "01"},
    };
    for (const auto &[codigo, texto] : mercaderia)
        EXPECT_EQ(GetEstadoMercaderiaDescripcion(QString::fromLatin1(codigo)), QString::fromLatin1(texto)) << codigo;
}

// Two switches decide what is written: bCFG_PaisesSIM gives the code, bCFG_PaisesDescripcion the
// name, both together give code, blank and name, and neither gives an empty text. The country's
// name is stored with a final blank that must not reach the result.
TEST_P(RelacionesMotoresTest, PaisYAduanaComoCodigoODescripcion)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO ORG (PAI, ORI) VALUES ('ARGENTINA ', '200');"
        "INSERT INTO aduana (Id, Descripcion) VALUES ('001', 'BUENOS AIRES');"));
    // Needed so that the country comes from the ORG table; with the relation in use the two
    // switches would not show, as the last part of the test proves.
    cfg().bCFG_IgnorarRelacionPais = true;
    struct Caso
    {
        bool sim;
        bool descripcion;
        const char *pais;
        const char *aduana;
    };
    const Caso casos[] = {
        {true, true, "200 ARGENTINA", "001 BUENOS AIRES"},
        {true, false, "200", "001"},
        {false, true, "ARGENTINA", "BUENOS AIRES"},
        {false, false, "", ""},
    };
    for (const Caso &c : casos) {
        cfg().bCFG_PaisesSIM = c.sim;
        cfg().bCFG_PaisesDescripcion = c.descripcion;
        EXPECT_EQ(GetPaisNameFromID(QStringLiteral("200")), QString::fromLatin1(c.pais)) << c.sim << c.descripcion;
        EXPECT_EQ(GetAduanaDescripcion(QStringLiteral("001")), QString::fromLatin1(c.aduana)) << c.sim << c.descripcion;
        // An unknown code gives an empty text under the four combinations; not even the code is
        // written when there is no row for it.
        EXPECT_EQ(GetPaisNameFromID(QStringLiteral("999")), QString());
        EXPECT_EQ(GetAduanaDescripcion(QStringLiteral("999")), QString());
    }
    EXPECT_TRUE(log().contains(QStringLiteral("valor bCFG_IgnorarRelacionPais: True")));
    EXPECT_TRUE(log().contains(QStringLiteral("GetPaisNameFromID.pais sPais: 200 ARGENTINA")));

    // Without the setting, the relation table speaks.
    cfg().bCFG_IgnorarRelacionPais = false;
    EXPECT_EQ(GetPaisNameFromID(QStringLiteral("200")), QStringLiteral("AR"));
    EXPECT_TRUE(log().contains(QStringLiteral("GetPaisNameFromID.pais GetPaisRelacion(sValue): AR")));
}

// The CUIT is cut by position into two digits, eight digits and the rest, with hyphens between
// them. A short value leaves the later parts empty: "2012" gives "20-12-". An empty CUIT in an
// existing row therefore gives "--", while a missing row gives an empty text.
TEST_F(RelacionesTest, CuitDelDespachante)
{
    struct Caso
    {
        const char *cuit;   // nullptr: no caratula row
        const char *esperado;
    };
    const Caso casos[] = {
        {"20123456789", "20-12345678-9"},
        {"2012", "20-12-"},
        {"", "--"},
        {nullptr, ""},
    };
    for (const Caso &c : casos) {
        // Removes the row of the previous case, so that the nullptr case really finds none.
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM Caratula;"));
        if (c.cuit)
            entorno.ejecutar(QStringLiteral("INTERNOS"),
                             QStringLiteral("INSERT INTO Caratula (interno, cuitdespaduana) VALUES ('I0042', '%1');").arg(c.cuit));
        // The operation is the broker's reference without underscores.
        EXPECT_EQ(GetCuitDespachante(), QString::fromLatin1(c.esperado)) << (c.cuit ? c.cuit : "(none)");
    }
    m().sDespachoActual = QStringLiteral("OTRO");
    EXPECT_EQ(GetCuitDespachante(), QString());
}

// The interno can be passed as text or as a number, and both calls find the same row. When the
// query fails the answer is false, as for an interno that does not exist, and one message tells
// the two situations apart.
TEST_F(RelacionesTest, InternoEnTessora)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO Caratula (interno) VALUES ('1234');"));
    EXPECT_TRUE(ExisteInternoEnTessora(QStringLiteral("1234")));
    EXPECT_TRUE(ExisteInternoEnTessora(1234));
    EXPECT_FALSE(ExisteInternoEnTessora(QStringLiteral("1235")));
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE Caratula;"));
    EXPECT_FALSE(ExisteInternoEnTessora(QStringLiteral("1234")));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral("in procedure ExisteInternoEnTessora of Módulo Mod_Main")));
}

} // namespace
