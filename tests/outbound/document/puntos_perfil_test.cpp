/*
 * Checks which answer or text fragment each client reference gets from the profile functions,
 * using tables whose rows pair a client and an argument with the expected result. Each test writes
 * the client into the shared state of mod() before it calls a function, because the functions take
 * no client argument. For the fragment tests the hooks in ganchosPerfil() are first replaced by
 * stubs that return their own names, so a wrong choice shows up as a wrong name and an unmatched
 * client as an empty text. State and hooks are both global and are reset around each test.
 */
#include "outbound/core/mod_main.h"
#include "outbound/document/puntos_perfil.h"
#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

namespace {

class PuntosPerfilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The client reference and the hooks live in global objects, so whatever an earlier test
        // in this process left there has to go before the first table row is applied.
        reiniciarEstado();
        reiniciarGanchosPerfil();
    }
    void TearDown() override
    {
        // The stubs from ganchosQueSeNombran() would otherwise stay in the global hook table and
        // answer in tests that run later in the same process.
        reiniciarGanchosPerfil();
        reiniciarEstado();
    }
    // The exact spelling of the client matters: the tables hold "KD" next to "kd" and "RQ" next to
    // "rq", with different results.
    void cliente(const char *c) { mod().ConfiguracionB2V.sCFG_ClienteRef = QString::fromLatin1(c); }

    // Every fragment hook answers with its own name and arguments, so a test sees which one was chosen.
    void ganchosQueSeNombran()
    {
        // g must be a reference, so that the assignments below reach the shared table; a copy
        // would leave the functions under test without stubs.
        GanchosPerfil &g = ganchosPerfil();
        auto item = [](const char *n) {
            // The lambda keeps the pointer n, not the text. That works because each name passed in
            // is a string literal, which lives as long as the program. For item number 3 a stub
            // answers, for instance, "KD_GetItemFlexFieldBanco:3".
            return [n](const QString &nro) { return QString::fromLatin1(n) + QLatin1Char(':') + nro; };
        };
        auto decl = [](const char *n) { return [n] { return QString::fromLatin1(n); }; };
        // The row is ignored, so these stubs show which hook was chosen but not which row reached
        // it.
        auto fila = [](const char *n) { return [n](const Recordset &) { return QString::fromLatin1(n); }; };
        g.KD_DJAI_GetItemFlexFieldBanco = item("KD_DJAI_GetItemFlexFieldBanco");
        g.KD_GetItemFlexFieldBanco = item("KD_GetItemFlexFieldBanco");
        g.RQ_DJAI_GetItemFlexFieldBanco = item("RQ_DJAI_GetItemFlexFieldBanco");
        g.ZNR_EXPO_GetItemFlexFieldBanco = item("ZNR_EXPO_GetItemFlexFieldBanco");
        g.RQ_IMPO_GetItemFlexFields = item("RQ_IMPO_GetItemFlexFields");
        g.RQ_EXPO_GetItemFlexFields = item("RQ_EXPO_GetItemFlexFields");
        g.KD_GetDeclarationFlexFieldCUIT = decl("KD_GetDeclarationFlexFieldCUIT");
        g.RQ_IMPO_GetDeclarationFlexFields = decl("RQ_IMPO_GetDeclarationFlexFields");
        g.RQ_EXPO_GetDeclarationFlexFields = decl("RQ_EXPO_GetDeclarationFlexFields");
        g.RQ_declaration_Layout = fila("RQ_declaration_Layout");
        g.LXP_declaration_Layout = fila("LXP_declaration_Layout");
        g.RQ_GetDeclarationEvent = fila("RQ_GetDeclarationEvent");
        g.RQ_declarationExpense = fila("RQ_declarationExpense");
        g.RQ_declarationItemStatus = fila("RQ_declarationItemStatus");
        g.RQ_declarationItemExpense = [](const Recordset &, const QString &m) {
            return QStringLiteral("RQ_declarationItemExpense:") + m;
        };
        g.RQ_declarationItemProduct_Layout = [](const Recordset &, const Recordset &) {
            return QStringLiteral("RQ_declarationItemProduct_Layout");
        };
        g.KD_declarationItemProduct_Layout = [](const Recordset &, const Recordset &) {
            return QStringLiteral("KD_declarationItemProduct_Layout");
        };
        // Currency and flag become part of the answer, so the test also sees that they arrive
        // unchanged: EUR with true gives "RQ_productExpense:EUR:1".
        g.RQ_productExpense = [](const Recordset &, const QString &m, bool f) {
            return QStringLiteral("RQ_productExpense:") + m + (f ? QStringLiteral(":1") : QStringLiteral(":0"));
        };
    }
};

// Levels that each switch answers true for; "*" is every level text, "" none.
struct CasoInterruptor
{
    const char *cliente;
    const char *tipo;
    const char *obligacion;
    const char *concepto;
};

const CasoInterruptor kInterruptores[] = {
    {"RQ", "D", "CIS", "CIS"},   {"RQ", "I", "CIS", "CIS"},    {"RQ", "E", "CI", "CI"},
    {"RQ", "O", "", ""},         {"RQ", "T", "", ""},          {"RQ", "e", "", ""},
    {"ZNR", "D", "", ""},        {"ZNR", "I", "", ""},         {"ZNR", "E", "CI", "CI"},
    {"ZNR", "O", "", ""},        {"KD", "D", "CI", "CI"},      {"KD", "I", "CI", "CI"},
    {"KD", "E", "CIS", ""},      {"KD", "O", "", ""},          {"kd", "D", "*", "*"},
    {"kd", "I", "*", "*"},       {"kd", "E", "*", "*"},        {"kd", "O", "", ""},
    {"", "D", "*", "*"},         {"", "I", "*", "*"},          {"", "E", "*", "*"},
    {"", "O", "", ""},           {"", "T", "", ""},            {"", "", "", ""},
    {"LXP", "I", "*", "*"},      {"LXP", "E", "*", "*"},       {"NORBE", "D", "*", "*"},
    {"NORBE", "O", "", ""},      {"QF", "I", "*", "*"},        {"QF", "E", "*", "*"},
};

bool esperado(const char *niveles, const QString &nivel)
{
    const QString n = QString::fromLatin1(niveles);
    if (n == QLatin1String("*"))
        return true;
    // The size test is needed because QString::contains() is true for an empty argument: without
    // it the empty level would be expected to pass for a list such as "CIS".
    return nivel.size() == 1 && n.contains(nivel);
}

TEST_F(PuntosPerfilTest, InterruptoresPorClienteTipoYNivel)
{
    // X and the lower-case c are in none of the letter lists, and the last entry is a missing
    // level. A row with "*" must still answer true for these three.
    const QStringList niveles{QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("X"),
                              QStringLiteral("c"), QString()};
    for (const CasoInterruptor &caso : kInterruptores) {
        cliente(caso.cliente);
        const QString tipo = QString::fromLatin1(caso.tipo);
        for (const QString &nivel : niveles) {
            SCOPED_TRACE(std::string("cliente ") + caso.cliente + " tipo " + caso.tipo + " nivel " +
                         nivel.toStdString());
            EXPECT_EQ(IncluirTipoObligacion(tipo, nivel), esperado(caso.obligacion, nivel));
            EXPECT_EQ(IncluirTipoObligacionConcepto(tipo, nivel), esperado(caso.concepto, nivel));
        }
    }
}

struct CasoFlexItem
{
    const char *cliente;
    const char *letra;
    const char *gancho;  // "" = nothing
};

// RQ takes the letter in either case, as E and e choose the same export hook, while the client
// itself stays case sensitive: "kd" gets nothing. Among the letters listed for ZNR, E is the one
// with a hook.
const CasoFlexItem kFlexItem[] = {
    {"KD", "D", "KD_DJAI_GetItemFlexFieldBanco"}, {"KD", "I", "KD_GetItemFlexFieldBanco"},
    {"KD", "T", "KD_GetItemFlexFieldBanco"},      {"KD", "E", "KD_GetItemFlexFieldBanco"},
    {"KD", "R", ""},                              {"KD", "O", ""},
    {"kd", "I", ""},                              {"kd", "E", ""},
    {"RQ", "D", "RQ_DJAI_GetItemFlexFieldBanco"}, {"RQ", "I", "RQ_IMPO_GetItemFlexFields"},
    {"RQ", "t", "RQ_IMPO_GetItemFlexFields"},     {"RQ", "E", "RQ_EXPO_GetItemFlexFields"},
    {"RQ", "e", "RQ_EXPO_GetItemFlexFields"},     {"RQ", "R", ""},
    {"ZNR", "E", "ZNR_EXPO_GetItemFlexFieldBanco"}, {"ZNR", "I", ""},
    {"ZNR", "D", ""},                             {"ZNR", "R", ""},
    {"", "D", ""},                                {"", "E", ""},
    {"LXP", "E", ""},                             {"NORBE", "I", ""},
    {"QF", "I", ""},
};

TEST_F(PuntosPerfilTest, FlexDeItemPorClienteYLetra)
{
    ganchosQueSeNombran();
    for (const CasoFlexItem &caso : kFlexItem) {
        SCOPED_TRACE(std::string("cliente ") + caso.cliente + " letra " + caso.letra);
        cliente(caso.cliente);
        const QString gancho = QString::fromLatin1(caso.gancho);
        // The ":3" is expected just where a hook is named. Null and empty QStrings compare equal,
        // so these checks accept either kind of empty result.
        EXPECT_EQ(GetItemFlexFieldPerfil(QString::fromLatin1(caso.letra), QStringLiteral("3")),
                  gancho.isEmpty() ? QString() : gancho + QStringLiteral(":3"));
    }
}

struct CasoFlexDeclaracion
{
    const char *cliente;
    const char *documento;
    const char *gancho;
};

// RQ has separate hooks for import and export, whereas KD uses one for both. The upper-case
// EXPORTDECLARATION row shows that the document name is compared without regard to case. KD with
// licenceDocument and RQ with an empty name give nothing.
const CasoFlexDeclaracion kFlexDeclaracion[] = {
    {"KD", "importDeclaration", "KD_GetDeclarationFlexFieldCUIT"},
    {"KD", "exportDeclaration", "KD_GetDeclarationFlexFieldCUIT"},
    {"KD", "licenceDocument", ""},
    {"kd", "importDeclaration", ""},
    {"RQ", "importDeclaration", "RQ_IMPO_GetDeclarationFlexFields"},
    {"RQ", "EXPORTDECLARATION", "RQ_EXPO_GetDeclarationFlexFields"},
    {"RQ", "", ""},
    {"ZNR", "exportDeclaration", ""},
    {"LXP", "importDeclaration", ""},
    {"", "importDeclaration", ""},
    {"NORBE", "exportDeclaration", ""},
    {"QF", "importDeclaration", ""},
};

TEST_F(PuntosPerfilTest, FlexDeDeclaracionPorClienteYDocumento)
{
    ganchosQueSeNombran();
    for (const CasoFlexDeclaracion &caso : kFlexDeclaracion) {
        SCOPED_TRACE(std::string("cliente ") + caso.cliente + " documento " + caso.documento);
        cliente(caso.cliente);
        EXPECT_EQ(GetDeclarationFlexFieldsPerfil(QString::fromLatin1(caso.documento)), QString::fromLatin1(caso.gancho));
    }
}

// The fragment points with one hook per client: RQ, KD, LXP, and everyone else.
TEST_F(PuntosPerfilTest, FragmentosPorCliente)
{
    ganchosQueSeNombran();
    // A default-constructed recordset is enough, because the stubs never read the row.
    const Recordset fila;
    struct Caso
    {
        const char *cliente;
        const char *caratula, *evento, *gastoCaratula, *gastoItem, *estadoItem, *producto, *gastoProducto;
    };
    // Each row lists the expected texts in the order of the checks below. RQ has a hook at every
    // point, KD shares just the product layout with it and LXP just the header layout, each
    // through its own hook. The lower-case "rq" is treated like an unknown client.
    const Caso casos[] = {
        {"RQ", "RQ_declaration_Layout", "RQ_GetDeclarationEvent", "RQ_declarationExpense",
         "RQ_declarationItemExpense:USD", "RQ_declarationItemStatus", "RQ_declarationItemProduct_Layout",
         "RQ_productExpense:EUR:1"},
        {"KD", "", "", "", "", "", "KD_declarationItemProduct_Layout", ""},
        {"LXP", "LXP_declaration_Layout", "", "", "", "", "", ""},
        {"ZNR", "", "", "", "", "", "", ""},
        {"rq", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", ""},
        {"NORBE", "", "", "", "", "", "", ""},
        {"QF", "", "", "", "", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string("cliente ") + c.cliente);
        cliente(c.cliente);
        EXPECT_EQ(GetCaratulaHookPerfil(fila), QString::fromLatin1(c.caratula));
        EXPECT_EQ(GetEventoHookPerfil(fila), QString::fromLatin1(c.evento));
        EXPECT_EQ(GetDeclarationExpensePerfil(fila), QString::fromLatin1(c.gastoCaratula));
        EXPECT_EQ(GetItemExpensePerfil(fila, QStringLiteral("USD")), QString::fromLatin1(c.gastoItem));
        EXPECT_EQ(GetItemStatusPerfil(fila), QString::fromLatin1(c.estadoItem));
        EXPECT_EQ(GetItemProductLayoutPerfil(fila, fila), QString::fromLatin1(c.producto));
        EXPECT_EQ(GetProductExpensePerfil(fila, QStringLiteral("EUR"), true), QString::fromLatin1(c.gastoProducto));
    }
}

TEST_F(PuntosPerfilTest, ProductoObligatorioPorClienteYDestinacion)
{
    struct Caso
    {
        const char *cliente;
        const char *destinacion;
        bool requiere;
    };
    // One pair lifts the requirement, KD with TLR1. Changing the destination to IC04, writing
    // either text in lower case or taking another client makes the codes required again.
    const Caso casos[] = {
        {"KD", "TLR1", false}, {"KD", "IC04", true}, {"KD", "tlr1", true}, {"kd", "TLR1", true},
        {"RQ", "TLR1", true},  {"ZNR", "TLR1", true}, {"", "TLR1", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.destinacion);
        cliente(c.cliente);
        // RequierePRCPorPerfil() has no parameters and works from the shared state, so client and
        // destination must both be in place before the call.
        mod().sDestinacion = QString::fromLatin1(c.destinacion);
        EXPECT_EQ(RequierePRCPorPerfil(), c.requiere);
    }
}

} // namespace
