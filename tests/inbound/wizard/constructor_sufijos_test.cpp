/*
 * Runs VerificarSufijos, which builds an article's suffix string from the nomenclator's rows and
 * the operator's answers, with the input box and the option window scripted. Each table case gives
 * a position, a previous string and the answers, then compares the result, the message boxes and,
 * where listed, the defaults offered. A string that was really built is also handed to
 * ValidadorSufijos, so builder and check are held to the same format. Separate tests cover the
 * option lines, an unreadable nomenclator and the cleaning of typed text.
 */
#include "inbound/wizard/constructor_sufijos.h"
#include "inbound/wizard/validador_sufijos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/nombre_caso.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An answer of the input box: kPredeterminado takes the default it offers, nullopt cancels it.
const QString kPredeterminado = QStringLiteral("<predeterminado>");

// The input box that records the default it offers and can accept it.
class DialogosSufijos : public DialogosGuionados
{
public:
    // One entry for each time the box is shown, so a question asked again after a rejected answer
    // adds another.
    QStringList predeterminados;
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override
    {
        predeterminados.append(predeterminado);
        std::optional<QString> a = DialogosGuionados::entrada(texto, titulo, predeterminado);
        // A cancelled box is an empty optional, which never equals a QString, so the cancellation
        // passes through unchanged.
        return a == kPredeterminado ? std::optional<QString>(predeterminado) : a;
    }
};

// The option window: records what it shows and answers in order; kPredeterminado takes the line the
// window would select (the first that begins with the default, else the first).
class OpcionesGuionadas : public OpcionesSufijo
{
public:
    // Taken from the front, one for each window. When none are left the answer is an empty string,
    // the same as closing the window without choosing.
    QStringList respuestas;
    QVector<QStringList> mostradas;
    QStringList predeterminados;
    QString elegir(const QStringList &lineas, const QString &predeterminado) override
    {
        mostradas.append(lineas);
        predeterminados.append(predeterminado);
        const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        if (r != kPredeterminado)
            return r;
        // With the default "BC01" this skips "BC00 - Ninguna opción" and returns "BC01 - NUEVO".
        // An empty default is excluded explicitly because every string starts with the empty
        // string.
        for (const QString &l : lineas)
            if (!predeterminado.isEmpty() && l.startsWith(predeterminado, Qt::CaseInsensitive))
                return l;
        // Needs at least one line, since first() must not be called on an empty list.
        return lineas.first();
    }
};

// One run of the builder. The texts are UTF-8, as positions, names and results may hold letters
// such as Ñ, so they are read with fromUtf8.
struct Caso
{
    const char *nombre;
    const char *posicion;
    const char *anterior;                       // the article's previous string
    std::vector<std::optional<QString>> entradas;   // the input box's answers
    std::vector<Respuesta> respuestas;              // the question "Desea cancelar la operación"
    QStringList opciones;                           // the option window's choices
    // Each part is closed by a hyphen, the last one included. "SIN SUFIJOS" means the position has
    // no suffix rows, and an empty text means the build was cancelled or failed.
    const char *esperado;
    QStringList mensajes;                           // every message box, questions included
    // Left empty, this list and the next are not compared at all; an empty list does not claim
    // that no box was shown.
    QStringList predeterminados = {};               // the defaults of the input boxes
    QStringList predeterminadosOpcion = {};         // the defaults of the option windows
};

// Positions of the nomenclator below:
//  8703.23.10.100A: AA (text, brand), ZA (number, year, from a four-digit mask), group BC (options)
//  8471.30.12.000B: group BC only            0101.21.00.000B: nothing
//  9999.00.00.000Z: codes of other lengths   8704.10.00.000C: AS (chassis), BX (neither A nor Z)
//  8705.10.00.000D: AB (model)
class ConstructorSufijosTest : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override
    {
        ev.conectado();
        // The sim column holds the position without its final letter, and blanks in it act as a
        // mask: '8703.  .  .   ' applies to 8703.23.10.100. Two-character codes ask for a typed
        // value and four-character ones are options of the group named by their first two. ' NUEVO
        // ' keeps its outer blanks to show that the option lines are trimmed.
        ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral(
            "INSERT INTO sufidos (sim, sufijo, detalle) VALUES "
            "('8703.23.10.100', 'AA', 'MARCA'), ('8703.  .  .   ', 'ZA', 'AÑO DE FABRICACION'), "
            "('8703.23.10.100', 'BC01', ' NUEVO '), ('8703.23.10.100', 'BC02', 'USADO'), "
            "('8471.30.12.000', 'BC01', 'NUEVO'), ('8471.30.12.000', 'BC02', 'USADO'), "
            "('9999.00.00.000', 'ABC', 'TRES'), ('99  .  .  .   ', 'A', 'UNO'), "
            "('8704.10.00.000', 'AS', 'NUMERO DE CHASIS'), ('8704.10.00.000', 'BX', 'OTRO DATO'), "
            "('8705.10.00.000', 'AB', 'MODELO')"));
    }
    EntornoVandrel ev;
};

// Scripts both windows from the case, runs the builder once and compares what came back and what
// was shown. The fixture's database is new for each case, so rows added here do not reach the next
// one.
TEST_P(ConstructorSufijosTest, ConstruyeLaCadena)
{
    const Caso &c = GetParam();
    DialogosSufijos dialogos;
    // Puts this script in place of the boxes until the end of the test, so the messages compared
    // below are read from dialogos and not from ev.entorno.
    DialogosInstalados instalados(dialogos);
    for (const auto &e : c.entradas)
        dialogos.entradas.append(e);
    for (Respuesta r : c.respuestas)
        dialogos.respuestas.append(r);
    OpcionesGuionadas opciones;
    opciones.respuestas = c.opciones;
    ev.estado.bUSOAUTO_ABoAI = true;
    // The article's own data, offered when the previous string gives no default: "FIAT" for AA,
    // "2019" for ZA, and "ART-1" for AB. That last one comes out as AB(ART 1) because hyphens
    // separate the parts and are blanked inside a value.
    const DatosSufijosArticulo datos{QStringLiteral("FIAT"), QString(), QString(), QStringLiteral("2019"), QString(),
                                     QStringLiteral("ART-1"), QStringLiteral("ALT-1")};

    const QString r = VerificarSufijos(ev.estado, opciones, QString::fromUtf8(c.posicion), QString::fromUtf8(c.anterior), 1, datos);

    EXPECT_EQ(r, QString::fromUtf8(c.esperado));
    EXPECT_EQ(dialogos.textos(), c.mensajes);
    // The defaults matter only to the cases that list them; the others skip this comparison.
    if (!c.predeterminados.isEmpty()) {
        EXPECT_EQ(dialogos.predeterminados, c.predeterminados);
    }
    if (!c.predeterminadosOpcion.isEmpty()) {
        EXPECT_EQ(opciones.predeterminados, c.predeterminadosOpcion);
    }
    // These two results are outcomes and not suffix strings, so they are not checked. The lone "-"
    // of the codes with other lengths does go through and must be accepted.
    if (r != QLatin1String("SIN SUFIJOS") && !r.isEmpty()) {
        // What the builder writes, the value-suffix check accepts (given the position exists).
        ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral("INSERT INTO ncm ([001], [002], [003]) VALUES ('%1', '%2', '%3')")
                                                      .arg(QString::fromUtf8(c.posicion).left(10), QString::fromUtf8(c.posicion).mid(11, 3),
                                                           QString::fromUtf8(c.posicion).right(1)));
        // The row just added splits the position in three: 8703.23.10.100A is stored as
        // '8703.23.10', '100' and 'A', without the dot at index 10. It is written after the
        // builder has run, so it cannot influence the string being checked.
        EXPECT_EQ(ValidadorSufijos(ev.estado.ncm()).ValidarSufijos(QString::fromUtf8(c.posicion), r), ValidadorSufijos::Valido)
            << r.toStdString();
    }
}

// Asked after an empty or cancelled answer. Yes drops the whole string, even the parts already
// answered; No puts the same question again.
const QString kCancelar = QStringLiteral("Desea cancelar la operación");
// Shown when a Z answer is not a number, before asking again. A blank A answer is also asked
// again, but without a message.
const QString kNumero = QStringLiteral("Debe Ingresar un Valor Númerico");

// Answers are consumed in the order AA, ZA, option window. In the second case the previous string
// supplies "ZETA 1", "001999" and "BC01", and accepting all three gives the same string back.
// Numbers are rounded and padded to six digits: "2015,5" becomes 002016, "2,015" becomes 000002,
// and the eight digits of "12345678" are cut to 123456. In the case answered No, the first empty
// answer is for AA, so "x" still fills AA and "9" fills ZA.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ConstructorSufijosTest,
    ::testing::Values(
        Caso{"sin filas de sufijos", "0101.21.00.000B", "", {}, {}, {}, "SIN SUFIJOS",
             {QStringLiteral("No se encontro Sufijo en el nomenclador")}},
        Caso{"la cadena anterior da los predeterminados", "8703.23.10.100A", "AA(ZETA 1)-ZA(001999)-BC01-",
             {kPredeterminado, kPredeterminado}, {}, {kPredeterminado}, "AA(ZETA 1)-ZA(001999)-BC01-", {},
             {QStringLiteral("ZETA 1"), QStringLiteral("001999")}, {QStringLiteral("BC01")}},
        Caso{"sin cadena anterior: marca y año del articulo", "8703.23.10.100A", "", {kPredeterminado, kPredeterminado}, {},
             {QStringLiteral("BC02 - USADO")}, "AA(FIAT)-ZA(002019)-BC02-", {}, {QStringLiteral("FIAT"), QStringLiteral("2019")},
             {QString()}},
        Caso{"Z con mas de seis cifras guarda las seis primeras", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("12345678")},
             {}, {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(123456)-BC01-", {}},
        Caso{"Z no numerico pide de nuevo", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("abc"), QStringLiteral("2015")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(002015)-BC01-", {kNumero}},
        // A number answer is read as the workstation writes numbers, the rule that accepted it: "."
        // groups thousands, "," is the decimal comma and the six digits hold a whole number.
        Caso{"Z con punto de miles 1.500", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("1.500")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(001500)-BC01-", {}},
        Caso{"Z con punto de miles 2.015", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("2.015")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(002015)-BC01-", {}},
        Caso{"Z con coma decimal se redondea al entero", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("2015,5")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(002016)-BC01-", {}},
        Caso{"Z 2,015 es dos con decimales", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("2,015")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(000002)-BC01-", {}},
        Caso{"Z con punto y coma a la vez", "8703.23.10.100A", "", {QStringLiteral("x"), QStringLiteral("1.500,4")}, {},
             {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(001500)-BC01-", {}},
        Caso{"Z con coma antes del punto pide de nuevo", "8703.23.10.100A", "",
             {QStringLiteral("x"), QStringLiteral("1,500.5"), QStringLiteral("2015")}, {}, {QStringLiteral("BC01 - NUEVO")},
             "AA(X)-ZA(002015)-BC01-", {kNumero}},
        Caso{"A limpia parentesis y guiones en blancos", "8703.23.10.100A", "",
             {QStringLiteral("zeta-(1)"), QStringLiteral("2015")}, {}, {QStringLiteral("BC01 - NUEVO")}, "AA(ZETA  1 )-ZA(002015)-BC01-", {}},
        Caso{"A de mas de veinte caracteres guarda los veinte primeros", "8703.23.10.100A", "",
             {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("2015")}, {}, {QStringLiteral("BC01 - NUEVO")},
             "AA(ABCDEFGHIJKLMNOPQRST)-ZA(002015)-BC01-", {}},
        Caso{"A en blanco pide de nuevo sin mensaje", "8703.23.10.100A", "", {QStringLiteral("   "), QStringLiteral("ñandu"), QStringLiteral("7")},
             {}, {QStringLiteral("BC01 - NUEVO")}, "AA(ÑANDU)-ZA(000007)-BC01-", {}},
        Caso{"Ninguna opcion da el grupo y 00", "8471.30.12.000B", "", {}, {}, {QStringLiteral("BC00 - Ninguna opción")}, "BC00-", {}},
        Caso{"la ventana de opciones cerrada sin eleccion", "8471.30.12.000B", "", {}, {}, {}, "",
             {QStringLiteral("Error en generar sufijos")}},
        Caso{"respuesta vacia y Si cancela aunque haya entradas", "8703.23.10.100A", "", {QStringLiteral("x"), std::nullopt},
             {Respuesta::Si}, {}, "", {kCancelar}},
        Caso{"respuesta vacia y No sigue preguntando", "8703.23.10.100A", "", {std::nullopt, QStringLiteral("x"), QStringLiteral("9")},
             {Respuesta::No}, {QStringLiteral("BC01 - NUEVO")}, "AA(X)-ZA(000009)-BC01-", {kCancelar}},
        Caso{"codigos de otros largos dan solo el guion", "9999.00.00.000Z", "", {}, {}, {}, "-", {}},
        Caso{"AS de chasis propone NO CORRESPONDE y un codigo ni A ni Z es texto", "8704.10.00.000C", "",
             {kPredeterminado, QStringLiteral("dato 1")}, {}, {}, "AS(NO CORRESPONDE)-BX(DATO 1)-", {},
             {QStringLiteral("NO CORRESPONDE"), QString()}},
        Caso{"AB sin modelo propone el numero del articulo", "8705.10.00.000D", "", {kPredeterminado}, {}, {}, "AB(ART 1)-", {},
             {QStringLiteral("ART-1")}}),
    PorNombre());

// The option lines: the group's "Ninguna opción" first, then the nomenclator's options trimmed.
TEST(ConstructorSufijos, LineasDeLaVentanaDeOpciones)
{
    // Uses a position that the table's fixture does not have, with group BC alone, so the input
    // box has nothing to ask and the article's data can be left blank.
    EntornoVandrel ev;
    ev.conectado();
    ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral(
        "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.200', 'BC01', ' NUEVO '), ('8703.23.10.200', 'BC02', 'USADO')"));
    OpcionesGuionadas opciones;
    opciones.respuestas = {QStringLiteral("BC02 - USADO")};
    // Only the code at the start of the chosen line is kept: "BC02 - USADO" gives "BC02-". The
    // previous string here lacks the closing hyphen; the table has the other form, where
    // "...-BC01-" gives the default BC01.
    EXPECT_EQ(VerificarSufijos(ev.estado, opciones, QStringLiteral("8703.23.10.200B"), QStringLiteral("XX-BC02"), 1, {}),
              QStringLiteral("BC02-"));
    ASSERT_EQ(opciones.mostradas.size(), 1);
    EXPECT_EQ(opciones.mostradas.first(), (QStringList{QStringLiteral("BC00 - Ninguna opción"), QStringLiteral("BC01 - NUEVO"),
                                                       QStringLiteral("BC02 - USADO")}));
    EXPECT_EQ(opciones.predeterminados.first(), QStringLiteral("BC02"));   // the last four characters
}

// A nomenclator that cannot be read stops the builder with a message and no string.
TEST(ConstructorSufijos, UnaLecturaFallidaSeInformaYNoDaCadena)
{
    // conectado() is not called, unlike in the tests above, which is what makes the nomenclator
    // unreadable.
    EntornoVandrel ev;
    OpcionesGuionadas opciones;
    EXPECT_EQ(VerificarSufijos(ev.estado, opciones, QStringLiteral("8703.23.10.200B"), QString(), 1, {}), QString());
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(ev.entorno.dialogos.mensajes.first().icono, Icono::Critico);
    // Only the end of the text is compared, the part naming where the error arose; what precedes
    // it comes from the failed read.
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("seccion [ProcesoVandrel.frmModificar.VerificarSufijos]")));
}

// The function works in two stages, and the caller sees both: its argument is changed in place to
// capitals and cut, while the value it returns has the unwanted characters blanked as well.
TEST(ConstructorSufijos, LimpiezaDeUnValorTipeado)
{
    // The first twenty characters end at the full stop, so "x123456789012" is dropped. Then both
    // parentheses, the hyphen, Á and É each become one blank, which gives four blanks in a row
    // after OK, while Ñ and the signs &,/. are kept. The length stays at twenty.
    QString v = QStringLiteral("año 2015 (ok)-áé&,/.x123456789012");
    EXPECT_EQ(m_sVALSUFIJO(v), QStringLiteral("AÑO 2015  OK    &,/."));
    EXPECT_EQ(v, QStringLiteral("AÑO 2015 (OK)-ÁÉ&,/."));
}

} // namespace
