/*
 * Checks, for eight client codes, that each dispatch point gives the answer listed in that code's
 * table row. The parameterised test builds the profile with crearPerfilCliente, checks its class,
 * then swaps it for a spy subclass whose builders return their own names, so the returned text
 * tells which builder ran and with what argument. Hooks that return nothing write to a log inside
 * the spy, compared once at the end. Several points read the operation letter or the destination
 * from the state behind mod(), so these are set before asking and the fixture resets that state
 * around each case. Two further tests use a real PerfilRQ to check a remembered date and XML
 * escaping.
 */
#include "outbound/core/mod_main.h"
#include "outbound/core/puntos_perfil.h"
#include "outbound/licence_variants/perfil_cliente.h"
#include "outbound/licence_variants/perfil_kd.h"
#include "outbound/licence_variants/perfil_lxp.h"
#include "outbound/licence_variants/perfil_qf.h"
#include "outbound/licence_variants/perfil_rq.h"
#include "outbound/licence_variants/perfil_znr.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>

// Every dispatch point asked of the profile of every client code, with every operation letter and
// level: the profile's own builders are replaced by ones that answer with their names, so the table
// sees which builder each point chose.

namespace {

// What the builders of the profiles were asked, in order.
using Registro = QStringList;

// The argument is joined with a colon: "KD_GetItemFlexFieldBanco" with "0003" gives
// "KD_GetItemFlexFieldBanco:0003". An empty argument reads the same as no argument at all.
QString nombre(const char *pieza, const QString &argumento = {})
{
    return argumento.isEmpty() ? QString::fromLatin1(pieza) : QString::fromLatin1(pieza) + QLatin1Char(':') + argumento;
}

class EspiaKD : public PerfilKD
{
public:
    // Mutable because the hooks that append to it are const overrides, and the test holds the spy
    // through a const reference.
    mutable Registro registro;

protected:
    QString KD_DJAI_GetItemFlexFieldBanco(const QString &n) const override { return nombre("KD_DJAI_GetItemFlexFieldBanco", n); }
    QString KD_GetItemFlexFieldBanco(const QString &n) const override { return nombre("KD_GetItemFlexFieldBanco", n); }
    QString KD_GetDeclarationFlexFieldCUIT() const override { return nombre("KD_GetDeclarationFlexFieldCUIT"); }
    // Both rows are ignored, so the answer shows which builder was chosen, not which rows it was
    // handed.
    QString KD_declarationItemProduct_Layout(const Recordset &, const Recordset &) const override
    {
        return nombre("KD_declarationItemProduct_Layout");
    }
    // A void hook cannot answer with its name, so the call goes to the log, which also keeps its
    // order relative to the state updates below.
    void KD_RegistrarOperacion_NombreArchivoXML(const QString &n) const override
    {
        registro << nombre("KD_RegistrarOperacion_NombreArchivoXML", n);
    }
    // The number is part of the entry, so state 7 is logged as "ActualizarEstadoArchivo:7" and can
    // be told from 8.
    void ActualizarEstadoArchivo(long estado) const override
    {
        registro << nombre("ActualizarEstadoArchivo", QString::number(estado));
    }
};

class EspiaRQ : public PerfilRQ
{
public:
    mutable Registro registro;

protected:
    QString RQ_DJAI_GetItemFlexFieldBanco(const QString &n) const override { return nombre("RQ_DJAI_GetItemFlexFieldBanco", n); }
    QString RQ_IMPO_GetItemFlexFields(const QString &n) const override { return nombre("RQ_IMPO_GetItemFlexFields", n); }
    QString RQ_EXPO_GetItemFlexFields(const QString &n) const override { return nombre("RQ_EXPO_GetItemFlexFields", n); }
    QString RQ_IMPO_GetDeclarationFlexFields() const override { return nombre("RQ_IMPO_GetDeclarationFlexFields"); }
    QString RQ_EXPO_GetDeclarationFlexFields() const override { return nombre("RQ_EXPO_GetDeclarationFlexFields"); }
    QString RQ_EXPO_declaration_Layout(const Recordset &) const override { return nombre("RQ_EXPO_declaration_Layout"); }
    QString RQ_GetDeclarationEvent(const Recordset &) const override { return nombre("RQ_GetDeclarationEvent"); }
    QString RQ_GetDeclarationExpense(const Recordset &) const override { return nombre("RQ_GetDeclarationExpense"); }
    QString RQ_GetDeclarationItemExpense(const Recordset &, const QString &m) const override
    {
        return nombre("RQ_GetDeclarationItemExpense", m);
    }
    // The flag is folded into the argument as "/1" or "/0": "EUR" with true gives
    // "RQ_GetProductExpense:EUR/1". The test asks with both values, so a flag lost or fixed on the
    // way would show.
    QString RQ_GetProductExpense(const Recordset &, const QString &m, bool f) const override
    {
        return nombre("RQ_GetProductExpense", m + (f ? QStringLiteral("/1") : QStringLiteral("/0")));
    }
    QString RQ_EXPO_declarationItemStatus(const Recordset &) const override { return nombre("RQ_EXPO_declarationItemStatus"); }
    QString RQ_EXPO_declarationItemProduct_Layout(const Recordset &, const Recordset &) const override
    {
        return nombre("RQ_EXPO_declarationItemProduct_Layout");
    }
    // Both arguments are kept in order around a slash, as in "1/0002", so a swap between caller
    // and builder would show.
    QString RQ_GetProductFlexFieldSufijo(const QString &i, const QString &s) const override
    {
        return nombre("RQ_GetProductFlexFieldSufijo", i + QLatin1Char('/') + s);
    }
    QString RQ_GetDeclarationDocuments() const override { return nombre("RQ_GetDeclarationDocuments"); }
    QString RQ_GetDeclarationNotes() const override { return nombre("RQ_GetDeclarationNotes"); }
    // The test expects exactly this 7 back through the dispatch point, against 0 from the other
    // profiles. The three output strings stay as the caller passed them.
    long RQ_GetCancelacionItem(const QString &, QString &, QString &, QString &) const override { return 7; }
    QString RQ_DJAI_GetItemFlexFields(const Recordset &, const QString &i) const override
    {
        return nombre("RQ_DJAI_GetItemFlexFields", i);
    }
    void MarcarInternoProcesadoV2B(const QString &d) const override { registro << nombre("MarcarInternoProcesadoV2B", d); }
};

// Needs no log, because its one hook returns a value; registroDe answers null for it.
class EspiaZNR : public PerfilZNR
{
protected:
    QString ZNR_EXPO_GetItemFlexFieldBanco(const QString &n) const override { return nombre("ZNR_EXPO_GetItemFlexFieldBanco", n); }
};

class EspiaLXP : public PerfilLXP
{
protected:
    QString LXP_EXPO_declaration_Layout(const Recordset &) const override { return nombre("LXP_EXPO_declaration_Layout"); }
};

class EspiaQF : public PerfilQF
{
protected:
    // Besides answering, it adds one to the counter it gets by reference, so the test can see that
    // the caller's own variable reached the builder: 0 becomes 1.
    QString QF_IMPO_GetProductReferenceCode(const Recordset &, long &n) const override
    {
        ++n;
        return nombre("QF_IMPO_GetProductReferenceCode");
    }
};

// The spy of the class the client code chooses; the default profile has no builders to replace.
std::unique_ptr<PerfilCliente> espiaDe(const PerfilCliente &elegido)
{
    // The choice follows the class of the object that was really built, not the code string, so
    // the spy inherits the dispatch rules under test. An object of none of the five classes gets a
    // plain PerfilPredeterminado.
    if (dynamic_cast<const PerfilKD *>(&elegido))
        return std::make_unique<EspiaKD>();
    if (dynamic_cast<const PerfilRQ *>(&elegido))
        return std::make_unique<EspiaRQ>();
    if (dynamic_cast<const PerfilZNR *>(&elegido))
        return std::make_unique<EspiaZNR>();
    if (dynamic_cast<const PerfilLXP *>(&elegido))
        return std::make_unique<EspiaLXP>();
    if (dynamic_cast<const PerfilQF *>(&elegido))
        return std::make_unique<EspiaQF>();
    return std::make_unique<PerfilPredeterminado>();
}

// Casts to the spy classes, not to the profiles, so a real PerfilKD would also give null. The
// pointer refers to a member of the spy and is valid only while the spy lives.
const Registro *registroDe(const PerfilCliente &p)
{
    if (const auto *kd = dynamic_cast<const EspiaKD *>(&p))
        return &kd->registro;
    if (const auto *rq = dynamic_cast<const EspiaRQ *>(&p))
        return &rq->registro;
    return nullptr;
}

// ---- The expected answers, point by point, as the dispatch tables state them ---------------------

// Levels at which a switch answers true, by letter ("D", "I", "E"); every other letter none.
// A profile's own switch answers by the level alone, so "X", "c" and "" are false there.
struct Niveles
{
    const char *d, *i, *e;
};

// Rows are filled by position, so a field added or moved here must move in each row of kPerfiles
// too; two swapped neighbours of the same type would still compile. The texts must not be null,
// because some are dereferenced to see whether they are empty.
struct Perfil
{
    // Passed to crearPerfilCliente exactly as written, case included.
    const char *codigo;
    // Searched for inside the typeid name, and compared again later to pick the state updates
    // expected of KD.
    const char *clase;              // the class chosen
    Niveles obligacion, concepto;   // duty switches
    // Item flex fields by declaration letter D, I, T, E (the hook's name; "" nothing).
    const char *flexD, *flexI, *flexT, *flexE;
    const char *flexImpo, *flexExpo;   // declaration flex fields by document kind
    const char *caratulaE;             // header block, export letter only
    bool rq;                           // the RQ-only points
    const char *productoExpo;          // export product block (any letter: the builder tests it)
    // Applies only when the destination is exactly "TLR1"; for the other destinations tried, true
    // is expected of each row.
    bool requierePRCenTLR1;
    bool codigoPropio;                 // QF
    // Empty for KD, which is expected to return no message at this step.
    const char *registrar;             // first line of the register-operation message
    const char *marcaProcesado;        // builder called after a processed mark ("" none)
};

// Shared by the rows whose message does not quote the client code; RQ and ZNR quote theirs.
const char *const kActual = "Funcionalidad no disponible para el perfil Actual";

const Perfil kPerfiles[] = {
    {"RQ", "PerfilRQ", {"CIS", "CIS", "CI"}, {"CIS", "CIS", "CI"}, "RQ_DJAI_GetItemFlexFieldBanco",
     "RQ_IMPO_GetItemFlexFields", "RQ_IMPO_GetItemFlexFields", "RQ_EXPO_GetItemFlexFields",
     "RQ_IMPO_GetDeclarationFlexFields", "RQ_EXPO_GetDeclarationFlexFields", "RQ_EXPO_declaration_Layout", true,
     "RQ_EXPO_declarationItemProduct_Layout", true, false, "Funcionalidad no disponible para el perfil 'RQ'", ""},
    {"KD", "PerfilKD", {"CI", "CI", "CIS"}, {"CI", "CI", ""}, "KD_DJAI_GetItemFlexFieldBanco", "KD_GetItemFlexFieldBanco",
     "KD_GetItemFlexFieldBanco", "KD_GetItemFlexFieldBanco", "KD_GetDeclarationFlexFieldCUIT",
     "KD_GetDeclarationFlexFieldCUIT", "", false, "KD_declarationItemProduct_Layout", false, false, "",
     "KD_RegistrarOperacion_NombreArchivoXML"},
    {"ZNR", "PerfilZNR", {"", "", "CI"}, {"", "", "CI"}, "", "", "", "ZNR_EXPO_GetItemFlexFieldBanco", "", "", "", false,
     "", true, false, "Funcionalidad no disponible para el perfil 'ZNR'", ""},
    {"LXP", "PerfilLXP", {"*", "*", "*"}, {"*", "*", "*"}, "", "", "", "", "", "", "LXP_EXPO_declaration_Layout",
     false, "", true, false, kActual, ""},
    {"QF", "PerfilQF", {"*", "*", "*"}, {"*", "*", "*"}, "", "", "", "", "", "", "", false, "", true, true,
     kActual, ""},
    {"NORBE", "PerfilPredeterminado", {"*", "*", "*"}, {"*", "*", "*"}, "", "", "", "", "", "", "", false, "",
     true, false, kActual, ""},
    {"", "PerfilPredeterminado", {"*", "*", "*"}, {"*", "*", "*"}, "", "", "", "", "", "", "", false, "", true,
     false, kActual, ""},
    {"kd", "PerfilPredeterminado", {"*", "*", "*"}, {"*", "*", "*"}, "", "", "", "", "", "", "", false, "",
     true, false, kActual, ""},
};

// "*": every level text, the default profile's answer given without asking a level switch.
bool nivelEn(const char *niveles, const QString &nivel)
{
    if (QLatin1String(niveles) == QLatin1String("*"))
        return true;
    // The size test is needed because contains() is true for an empty text and for longer runs
    // such as "CI". With "CI" as the set, "C" is true, while "c", "S" and "" are false.
    return nivel.size() == 1 && QString::fromLatin1(niveles).contains(nivel);
}

// The letter is compared as given, so "i" and "e" are false even for rows marked "*". This differs
// from flexItem, which ignores case.
bool interruptor(const Niveles &n, const QString &tipo, const QString &nivel)
{
    if (tipo == QLatin1String("D"))
        return nivelEn(n.d, nivel);
    if (tipo == QLatin1String("I"))
        return nivelEn(n.i, nivel);
    if (tipo == QLatin1String("E"))
        return nivelEn(n.e, nivel);
    return false;
}

// Without the empty check, a point that should answer nothing would be expected to return ":0003".
QString conArgumento(const char *pieza, const QString &argumento)
{
    return *pieza ? nombre(pieza, argumento) : QString();
}

// Upper-casing makes "i" choose the same builder as "I"; for RQ, "e" expects
// "RQ_EXPO_GetItemFlexFields:0003". R, O and the empty letter choose none. The fixed "0003" must
// equal the item number the test passes.
QString flexItem(const Perfil &p, const QString &letra)
{
    const QString l = letra.toUpper();
    const char *pieza = l == QLatin1String("D")   ? p.flexD
                        : l == QLatin1String("I") ? p.flexI
                        : l == QLatin1String("T") ? p.flexT
                        : l == QLatin1String("E") ? p.flexE
                                                  : "";
    return conArgumento(pieza, QStringLiteral("0003"));
}

// GoogleTest needs non-empty, unique names for parameterised cases, so the empty code gets a word
// of its own. "kd" gets one too, so that its name does not differ from "KD" by case alone.
std::string nombreCaso(const ::testing::TestParamInfo<Perfil> &info)
{
    const std::string c = info.param.codigo;
    if (c.empty())
        return "Vacio";
    if (c == "kd")
        return "kdMinusculas";
    return c;
}

class PuntosDeDespacho : public ::testing::TestWithParam<Perfil>
{
protected:
    // The state behind mod() is shared by the whole process, so a letter or destination left by an
    // earlier test could change the answers here. Resetting again in TearDown keeps this case's
    // values from later tests.
    void SetUp() override { reiniciarEstado(); }
    void TearDown() override { reiniciarEstado(); }
};

TEST_P(PuntosDeDespacho, CadaPuntoDaLaRespuestaDeSuTabla)
{
    const Perfil &p = GetParam();
    // The real profile serves only to check the class and to choose the spy; the questions below
    // go to the spy.
    const auto elegido = crearPerfilCliente(QString::fromLatin1(p.codigo));
    // The text of typeid names depends on the compiler, which may add a prefix or a length, so the
    // class name is searched for inside it rather than compared whole.
    const std::string clase = typeid(*elegido).name();
    EXPECT_NE(clase.find(p.clase), std::string::npos) << clase;
    const auto espia = espiaDe(*elegido);
    const PerfilCliente &perfil = *espia;
    // An empty row is enough, since the replaced builders do not read their rows.
    const Recordset fila;

    // Besides the four letters that have a flex field column, the list holds two that have none,
    // two in lower case and the empty text, to show which points fold case and which fall to no
    // answer.
    const QStringList letras{QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("E"),
                             QStringLiteral("R"), QStringLiteral("O"), QStringLiteral("i"), QStringLiteral("e"), QString()};
    const QStringList niveles{QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("X"),
                              QStringLiteral("c"), QString()};
    for (const QString &letra : letras) {
        SCOPED_TRACE("letra '" + letra.toStdString() + "'");
        EstadoB2V &m = mod();
        // The duty and item flex points take the letter as an argument, but the hooks further down
        // have no such parameter and find it in this state. Both must hold the same letter for one
        // table row to describe them all.
        m.sTipoOperacion = letra;
        for (const QString &nivel : niveles) {
            SCOPED_TRACE("nivel '" + nivel.toStdString() + "'");
            // Nine letters by six levels make 54 questions to each switch per profile. The traces
            // set above name the pair that failed.
            EXPECT_EQ(IncluirTipoObligacion(perfil, letra, nivel), interruptor(p.obligacion, letra, nivel));
            EXPECT_EQ(IncluirTipoObligacionConcepto(perfil, letra, nivel), interruptor(p.concepto, letra, nivel));
        }
        EXPECT_EQ(GetItemFlexFieldPerfil(perfil, letra, QStringLiteral("0003")), flexItem(p, letra));

        // Compared without folding case, so "i" and "e" count as neither import nor export for the
        // points below, although the flex field point just asked accepts them.
        const bool impo = letra == QLatin1String("I");
        const bool expo = letra == QLatin1String("E");
        EXPECT_EQ(GetCaratulaHookPerfil(perfil, fila), expo ? QString::fromLatin1(p.caratulaE) : QString());
        EXPECT_EQ(GetEventoHookPerfil(perfil, fila), p.rq ? QStringLiteral("RQ_GetDeclarationEvent") : QString());
        EXPECT_EQ(GetDeclarationExpensePerfil(perfil, fila),
                  p.rq && impo ? QStringLiteral("RQ_GetDeclarationExpense") : QString());
        EXPECT_EQ(GetItemExpensePerfil(perfil, fila, QStringLiteral("USD")),
                  p.rq && impo ? QStringLiteral("RQ_GetDeclarationItemExpense:USD") : QString());
        EXPECT_EQ(GetItemStatusPerfil(perfil, fila),
                  p.rq && expo ? QStringLiteral("RQ_EXPO_declarationItemStatus") : QString());
        const QString producto = QString::fromLatin1(p.productoExpo);
        // RQ chooses its builder for letter E alone. The other profiles are expected to call
        // theirs whatever the letter, so KD's name is due even for "R" or an empty letter.
        EXPECT_EQ(GetItemProductLayoutPerfil(perfil, fila, fila),
                  p.rq ? (expo ? producto : QString()) : producto);
        EXPECT_EQ(GetProductExpensePerfil(perfil, fila, QStringLiteral("EUR"), true),
                  p.rq && impo ? QStringLiteral("RQ_GetProductExpense:EUR/1") : QString());
        EXPECT_EQ(GetProductExpensePerfil(perfil, fila, QStringLiteral("EUR"), false),
                  p.rq && impo ? QStringLiteral("RQ_GetProductExpense:EUR/0") : QString());
        EXPECT_EQ(GetIMPOTag_FlexFieldsPorPerfil(perfil, QStringLiteral("1"), QStringLiteral("0002")),
                  p.rq ? QStringLiteral("RQ_GetProductFlexFieldSufijo:1/0002") : QString());
        // The condition is anything but "E", not import: RQ is expected to give its documents for
        // "T", "e" and the empty letter as well.
        EXPECT_EQ(perfil.GetDeclarationDocumentsPorPerfil(),
                  p.rq && !expo ? QStringLiteral("RQ_GetDeclarationDocuments") : QString());
        EXPECT_EQ(perfil.IncluyeNotasDeclaracion(), p.rq && impo);
        EXPECT_EQ(GetDJAITag_licenceItemFlexPorPerfil(perfil, fila, QStringLiteral("100")),
                  p.rq ? QStringLiteral("RQ_DJAI_GetItemFlexFields:100") : QString());
    }

    // The document kind is compared upper-cased.
    for (const char *documento : {"importDeclaration", "IMPORTDECLARATION", "exportDeclaration", "Broker2Vandrel", ""}) {
        SCOPED_TRACE(documento);
        // Both spellings of the import kind therefore expect the same builder, while
        // "Broker2Vandrel" and the empty kind expect nothing.
        const QString tipo = QString::fromLatin1(documento).toUpper();
        const char *pieza = tipo == QLatin1String("IMPORTDECLARATION")   ? p.flexImpo
                            : tipo == QLatin1String("EXPORTDECLARATION") ? p.flexExpo
                                                                         : "";
        EXPECT_EQ(GetDeclarationFlexFieldsPerfil(perfil, QString::fromLatin1(documento)), QString::fromLatin1(pieza));
    }

    // Product codes: required unless KD's declaration is a TLR1.
    for (const char *destinacion : {"IC04", "TLR1", "tlr1"}) {
        mod().sDestinacion = QString::fromLatin1(destinacion);
        // Case matters here: "tlr1" is not the exception, so even KD is expected to require the
        // codes for it.
        const bool tlr1 = mod().sDestinacion == QLatin1String("TLR1");
        EXPECT_EQ(RequierePRCPorPerfil(perfil), tlr1 ? p.requierePRCenTLR1 : true) << destinacion;
    }

    // QF writes the article's code itself, counting it.
    EXPECT_EQ(perfil.ProductReferenceCodePropio(), p.codigoPropio);
    // Starts at zero so that the final value counts the calls that reached QF's builder: 1 for QF,
    // 0 for the rest.
    long contador = 0;
    EXPECT_EQ(perfil.GetProductReferenceCodePorPerfil(fila, contador),
              p.codigoPropio ? QStringLiteral("QF_IMPO_GetProductReferenceCode") : QString());
    EXPECT_EQ(contador, p.codigoPropio ? 1 : 0);

    // RQ looks up the declaration an IG06 item cancels; the others know none.
    QString d, i, s;
    EXPECT_EQ(perfil.BuscaCancelacionIG06(), p.rq);
    // The three strings only fill the output parameters and are not checked afterwards.
    EXPECT_EQ(perfil.GetCancelacionItemPorPerfil(QStringLiteral("0001"), d, i, s), p.rq ? 7 : 0);

    // The register-operation step and the marks.
    EXPECT_EQ(perfil.RegistrarOperacionPorPerfil(), QString::fromLatin1(p.registrar));
    perfil.MarcaProcesadoPorPerfil(QStringLiteral("B2V_1"));
    for (bool enviado : {true, false})
        for (bool actualizada : {true, false})
            perfil.MarcaEnviadoPorPerfil(QStringLiteral("D1"), enviado, actualizada);
    // Taken after the processed mark and the four sent marks, in the order (true, true), (true,
    // false), (false, true), (false, false). The expected list below must follow that order.
    const Registro *registro = registroDe(perfil);
    Registro esperado;
    if (*p.marcaProcesado)
        esperado << nombre(p.marcaProcesado, QStringLiteral("B2V_1"));
    // Only the first pair, sent and updated, gives 7; each of the other three gives 8.
    if (QLatin1String(p.clase) == QLatin1String("PerfilKD"))
        esperado << QStringLiteral("ActualizarEstadoArchivo:7") << QStringLiteral("ActualizarEstadoArchivo:8")
                 << QStringLiteral("ActualizarEstadoArchivo:8") << QStringLiteral("ActualizarEstadoArchivo:8");
    // One entry for four calls: RQ must mark the operation in just one of the combinations.
    if (p.rq)
        esperado << QStringLiteral("MarcarInternoProcesadoV2B:D1");
    // Whole lists are compared, so an extra call or a wrong order fails as well as a lacking one.
    // Null stands for an empty log.
    EXPECT_EQ(registro ? *registro : Registro{}, esperado);
}

// Each row becomes a case of its own, so a failure in the KD row is reported under a name ending
// in "/KD".
INSTANTIATE_TEST_SUITE_P(Perfiles, PuntosDeDespacho, ::testing::ValuesIn(kPerfiles), nombreCaso);

// The export status date that RQ's items repeat is the last official date its headers were told.
TEST(PerfilRQ, GuardaLaFechaDeEstadoDelUltimoEncabezado)
{
    PerfilRQ rq;
    // Before any header has told a date, the answer is an empty text.
    EXPECT_EQ(rq.fechaEstado(), QString());
    rq.SetFechaEstadoPorPerfil(QStringLiteral("2026-03-01T12:00:00"));
    rq.SetFechaEstadoPorPerfil(QStringLiteral("2026-03-02T08:30:00"));
    EXPECT_EQ(rq.fechaEstado(), QStringLiteral("2026-03-02T08:30:00"));
    // The default profile keeps nothing.
    PerfilPredeterminado predeterminado;
    predeterminado.SetFechaEstadoPorPerfil(QStringLiteral("2026-03-01T12:00:00"));
}

// The FOB expense amounts of RQ are written as the database holds them, escaped like any other
// value: an amount column with "&" or "<" still gives a well-formed group that reads back the same.
TEST(PerfilRQ, ElGastoFOBSeEscapaComoCualquierValor)
{
    // The text of an element of a fragment, read back by an XML reader; empty when not well-formed.
    const auto leer = [](const QString &fragmento, const QString &elemento) {
        // An XML document needs a single root, and the fragment may hold several elements side by
        // side, so it is wrapped in one before reading.
        QXmlStreamReader r(QStringLiteral("<r>") + fragmento + QStringLiteral("</r>"));
        QString valor;
        while (!r.atEnd()) {
            // readElementText works only from a start element and moves the reader to its end tag.
            // If the element occurs more than once, the last value is kept.
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == elemento)
                valor = r.readElementText();
        }
        // After a parse error the reader's message takes the place of the value, so the failed
        // comparison shows why the fragment could not be read.
        return r.hasError() ? QStringLiteral("<mal formado: %1>").arg(r.errorString()) : valor;
    };
    PerfilRQ rq;
    // The expense points answer only for import, so without this letter both fragments would be
    // empty.
    mod().sTipoOperacion = QStringLiteral("I");
    // The third amount joins a CDATA end mark, text that already looks like an entity, and a tag.
    // Its "&lt;" must come back as those four characters, which holds only if the ampersand itself
    // is escaped.
    for (const QString &monto : {QStringLiteral("1&2"), QStringLiteral("<3"), QStringLiteral("a]]>&lt;<b>")}) {
        SCOPED_TRACE(monto.toStdString());
        // No spy here: the real builder runs on a row with named columns.
        const QString caratula =
            GetDeclarationExpensePerfil(rq, Recordset({QStringLiteral("MONTO_FOB"), QStringLiteral("DIVISA_FOB")},
                                                  {{monto, QStringLiteral("USD")}}));
        EXPECT_EQ(leer(caratula, QStringLiteral("expenseValue")), monto);
        // The currency arrives as an argument here, not as a column of the row, so "U&S" checks
        // that arguments are escaped too.
        const QString item =
            GetItemExpensePerfil(rq, Recordset({QStringLiteral("MONTO_FOB_DIV")}, {{monto}}), QStringLiteral("U&S"));
        EXPECT_EQ(leer(item, QStringLiteral("expenseValue")), monto);
        EXPECT_EQ(leer(item, QStringLiteral("expenseCurrency")), QStringLiteral("U&S"));
    }
}

} // namespace
