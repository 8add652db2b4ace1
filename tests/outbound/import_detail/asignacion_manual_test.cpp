/*
 * Tests the manual assignment of a DI's articles to the items and subitems of an import licence.
 * The first half needs no database: it checks the colour given to each licence subitem, the grid
 * columns and the reading of an item number typed by the user. The second half fills INTERNOS and
 * HISTORIAL, loads the two grids from them, writes assignments and reads them back from ART. The
 * rows loaded from the grids are also what the confirmed assignment takes as input, so the order
 * and content of their cells matter to both.
 */
#include "outbound/import_detail/asignacion_manual.h"

#include "tests/support/entorno_prueba.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// A row of either grid as the colouring reads it: quantity (col 4), licence item (7) and subitem (8).
QStringList fila(const char *cantidad, const char *item, const char *subitem)
{
    // A row has nine cells, counted from 0; the unused ones are left empty so that quantity, item
    // and subitem land on 4, 7 and 8.
    return {QStringLiteral("1"), {}, {}, {}, QString::fromLatin1(cantidad), {}, {}, QString::fromLatin1(item), QString::fromLatin1(subitem)};
}

using C = ColorAsignacion;

// One colouring case: di holds the article rows, sim the licence rows, and esperado one colour for
// each row of sim, in the same order.
struct CasoColor
{
    const char *nombre;
    QVector<QStringList> di;
    QVector<QStringList> sim;
    QVector<ColorAsignacion> esperado;
};

class ColoreoAsignacion : public ::testing::TestWithParam<CasoColor>
{
};

TEST_P(ColoreoAsignacion, ColorDeCadaSubitem)
{
    EXPECT_EQ(ColorearGrillasAsignacion(GetParam().di, GetParam().sim), GetParam().esperado);
}

// In short, white is one article with an equal quantity, cyan several articles that match, yellow
// a quantity that does not match, green cover by an article on the whole item, and red no article.
// Two articles of 10 against a subitem of 10 are expected cyan, although they add up to 20. In the
// last case blank references on both sides do not count as a match, so the subitem stays red.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ColoreoAsignacion,
    ::testing::Values(
        // One article with the subitem's quantity: white; a single article has no neighbour.
        CasoColor{"UnArticuloIgual", {fila("10", "0001", "0001")}, {fila("10", "0001", "0001")}, {C::Blanco}},
        CasoColor{"UnArticuloDistinto", {fila("10", "0001", "0001")}, {fila("12", "0001", "0001")}, {C::Amarillo}},
        // 4 and 6 reach the subitem's 10: grouped.
        CasoColor{"DosArticulosSuman", {fila("4", "0001", "0001"), fila("6", "0001", "0001")}, {fila("10", "0001", "0001")},
                  {C::Celeste}},
        CasoColor{"DosArticulosNoSuman", {fila("4", "0001", "0001"), fila("5", "0001", "0001")}, {fila("10", "0001", "0001")},
                  {C::Amarillo}},
        CasoColor{"DosArticulosIgualesJuntos", {fila("10", "0001", "0001"), fila("10", "0001", "0001")},
                  {fila("10", "0001", "0001")}, {C::Celeste}},
        CasoColor{"DecimalesComparadosConDos", {fila("2,5", "0001", "0001")}, {fila("2,50", "0001", "0001")}, {C::Blanco}},
        // An article on the whole licence item 3 covers every subitem of it that no article names.
        CasoColor{"ItemEnteroVerde", {fila("5", "0003", "0000")},
                  {fila("5", "0003", "0001"), fila("5", "0003", "0002"), fila("5", "0004", "0001")},
                  {C::Verde, C::Verde, C::Rojo}},
        CasoColor{"SinArticulosTodoRojo", {}, {fila("1", "0001", "0001"), fila("2", "0001", "0002")}, {C::Rojo, C::Rojo}},
        // The 10 of the first subitem does not add to the 2 of the second: each subitem counts its own.
        CasoColor{"LaSumaEmpiezaEnCadaSubitem", {fila("10", "0001", "0001"), fila("2", "0002", "0001")},
                  {fila("12", "0001", "0001"), fila("12", "0002", "0001")}, {C::Amarillo, C::Amarillo}},
        CasoColor{"SubitemSinReferencias", {fila("1", "", "")}, {fila("1", "", "0000")}, {C::Rojo}}),
    PorNombre());

TEST(AsignacionManual, ColoresYLeyenda)
{
    EXPECT_EQ(rgb(C::Blanco), (ColorRGB{255, 255, 255}));
    EXPECT_EQ(rgb(C::Celeste), (ColorRGB{0, 255, 255}));
    EXPECT_EQ(rgb(C::Verde), (ColorRGB{0, 255, 0}));
    EXPECT_EQ(rgb(C::Amarillo), (ColorRGB{255, 255, 0}));
    EXPECT_EQ(rgb(C::Rojo), (ColorRGB{255, 0, 0}));
    // This has to be an ASSERT, since the lines below index up to column 7 and a shorter list
    // would be read past its end.
    ASSERT_EQ(ColumnasGrillaDI().size(), 9);
    // Column 0 has no width and so is not seen. In the loaded DI rows it carries ARTORD, the
    // number that identifies the article.
    EXPECT_EQ(ColumnasGrillaDI()[0].anchoTwips, 0);
    EXPECT_EQ(ColumnasGrillaDI()[7].encabezado, QStringLiteral("ITM CANC DJ"));
    EXPECT_EQ(ColumnasGrillaIMPOSIM()[8].encabezado, QStringLiteral("DJ STM"));
}

// One text typed in the item dialog. An empty leido means that the text was accepted and clears
// the item, which is not the same as nullptr, a refusal.
struct CasoItem
{
    const char *nombre;
    const char *texto;
    const char *leido;   // nullptr: refused
};

class ItemDelDialogo : public ::testing::TestWithParam<CasoItem>
{
};

TEST_P(ItemDelDialogo, UnoACuatroDigitosOVacio)
{
    // Reading trims blanks but adds no zeros: " 12 " gives "12" and "7" stays "7". The padding to
    // four digits happens when the assignment is stored.
    const auto leido = LeerItemLicencia(QString::fromLatin1(GetParam().texto));
    if (GetParam().leido) {
        ASSERT_TRUE(leido);
        EXPECT_EQ(*leido, QString::fromLatin1(GetParam().leido));
    } else {
        // The streamed text is evaluated just when the expectation fails, that is when leido holds
        // a value, so an empty optional is never dereferenced here.
        EXPECT_FALSE(leido) << leido->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla, ItemDelDialogo,
                         ::testing::Values(CasoItem{"UnDigito", "7", "7"}, CasoItem{"CuatroDigitos", "0012", "0012"},
                                           CasoItem{"ConBlancos", " 12 ", "12"}, CasoItem{"VacioBorra", "", ""},
                                           CasoItem{"SoloBlancos", "   ", ""}, CasoItem{"CincoDigitos", "12345", nullptr},
                                           CasoItem{"Letra", "a1", nullptr}, CasoItem{"Negativo", "-1", nullptr},
                                           CasoItem{"Decimal", "1,5", nullptr}),
                         PorNombre());

// Database fixture with one DI of three articles and one licence declaration of two items. A
// derived fixture can pick another engine by overriding motor(); SetUp() runs after construction,
// so the override is the one called.
class AsignacionManualBD : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        entorno.crearOficina(motor());
        // The rows cover the ways a reference can be blank: article 1 has an item but a NULL
        // subitem, article 2 has no licence at all, and article 3 has an empty text as subitem.
        // Items are stored unpadded as '5' and '3', so the "0005" and "0003" in the grid come from
        // the loading.
        entorno.ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ART_ITS, ARTNRO2, ItemReferenceCode, PRCNCM, "
                                        "ARTCAN, PRCSUF, DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA) VALUES "
                                        "('DI-1', 1, 'N1', 'X1', '', 'IRC1', '8471', 4, 'AA(1)', 'DJ1', '5', NULL),"
                                        "('DI-1', 2, 'N2', NULL, NULL, 'IRC2', '8504', 6.5, NULL, NULL, NULL, NULL),"
                                        "('DI-1', 3, 'N3', 'X3', 'A3', 'IRC3', '8471', 2, NULL, 'DJ1', '3', '')"));
        // Subitem 0001 is declared with 0 and subitem 0000 with NULL, so both have to fall back to
        // the quantity of their item, 7 and 6.5.
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_DECLARADA, "
                                        "DECLARACION_A_CANCELAR, NRO_ITEM_A_CANCELAR) VALUES "
                                        "('D-1', '1', '8471', 7, 'DJ1', '5'), ('D-1', '2', '8504', 6.5, NULL, NULL);"
                                        "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                                        "SUFIJOS_DE_VALOR, REFERENCIA) VALUES "
                                        "('D-1', 1, '0001', 0, 'ZZ(1)', ''), ('D-1', 1, '0002', 3, NULL, '2'),"
                                        "('D-1', 2, '0000', NULL, NULL, NULL)"));
    }

    Conexion &internos() { return *entorno.conexion(QStringLiteral("INTERNOS")); }
    Conexion &historial() { return *entorno.conexion(QStringLiteral("HISTORIAL")); }

    // Reads back what is stored for one article of DI-1, as declaration, item and subitem. That is
    // not the parameter order of GrabarAsignacionArticulo(), which takes the declaration last.
    QVariantList articulo(int artord)
    {
        Recordset rs;
        internos().setSql(QStringLiteral("SELECT DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA FROM ART WHERE INTNRO = 'DI-1' AND ARTORD = ?"),
                          {artord});
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // returns a list.
        EXPECT_TRUE(internos().crearrs(rs));
        return {rs.campo(0), rs.campo(1), rs.campo(2)};
    }

    EntornoPrueba entorno;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using AsignacionManualBDMotores = PorMotor<AsignacionManualBD>;
INSTANTIATE_TEST_SUITE_P(Motores, AsignacionManualBDMotores, ambosMotores(), NombreMotor());

TEST_F(AsignacionManualBD, LasDosGrillasComoSeMuestran)
{
    const FilasAsignacion di = CargarGrillaDI(internos(), QStringLiteral("DI-1"));
    // Stops the test when rows are missing, since the checks below index the list directly.
    ASSERT_EQ(di.filas.size(), 3);
    // Without a licence item first; then by licence item and subitem.
    EXPECT_EQ(di.filas[0], (QStringList{"2", "IRC2", "N2", "8504", "6,5", "", "", "", ""}));
    // A stored empty subitem converts to 0 and shows as "0000"; ART_ITS when ARTNRO2 is empty... and
    // ARTNRO2 when it is not.
    EXPECT_EQ(di.filas[1], (QStringList{"3", "IRC3", "A3", "8471", "2", "", "DJ1", "0003", "0000"}));
    // A NULL subitem stays blank, unlike the empty text of article 3, which shows as "0000".
    EXPECT_EQ(di.filas[2], (QStringList{"1", "IRC1", "X1", "8471", "4", "AA(1)", "DJ1", "0005", ""}));
    // The sum covers all rows, with or without a licence: 6.5 + 2 + 4.
    EXPECT_DOUBLE_EQ(di.suma, 12.5);

    const FilasAsignacion sim = CargarGrillaIMPOSIM(historial(), QStringLiteral("D-1"));
    ASSERT_EQ(sim.filas.size(), 3);
    // A subitem declared with 0 shows its item's quantity; an empty reference shows "0000".
    EXPECT_EQ(sim.filas[0], (QStringList{"", "1", "0001", "8471", "7", "ZZ(1)", "DJ1", "0005", "0000"}));
    EXPECT_EQ(sim.filas[1], (QStringList{"", "1", "0002", "8471", "3", "", "DJ1", "0005", "0002"}));
    // The item has no licence, so its item cell stays blank, while the NULL reference still shows
    // as "0000".
    EXPECT_EQ(sim.filas[2], (QStringList{"", "2", "0000", "8504", "6,5", "", "", "", "0000"}));
    // Adds the quantities as shown, not as declared: 7 + 3 + 6.5. With the declared 0 and NULL it
    // would be 3.
    EXPECT_DOUBLE_EQ(sim.suma, 16.5);

    EXPECT_TRUE(CargarGrillaDI(internos(), QStringLiteral("DI-9")).filas.isEmpty());
}

TEST_P(AsignacionManualBDMotores, GrabarConCuatroDigitosOVacio)
{
    // Article 2 starts with three NULLs, so the values read back can come from this call alone:
    // "7" is stored as "0007" and "12" as "0012".
    EXPECT_TRUE(GrabarAsignacionArticulo(internos(), QStringLiteral("DI-1"), 2, QStringLiteral("7"), QStringLiteral("12"),
                                         QStringLiteral("DJ9")));
    EXPECT_EQ(articulo(2), (QVariantList{QStringLiteral("DJ9"), QStringLiteral("0007"), QStringLiteral("0012")}));
    // Empty item and subitem clear those two columns and are not padded to "0000"; the declaration
    // is still written.
    EXPECT_TRUE(GrabarAsignacionArticulo(internos(), QStringLiteral("DI-1"), 2, QString(), QString(), QStringLiteral("DJ9")));
    EXPECT_EQ(articulo(2), (QVariantList{QStringLiteral("DJ9"), QString(), QString()}));
    // An article that is not there: nothing written.
    EXPECT_FALSE(GrabarAsignacionArticulo(internos(), QStringLiteral("DI-1"), 99, QStringLiteral("1"), QStringLiteral("1"),
                                          QStringLiteral("DJ9")));
}

TEST_F(AsignacionManualBD, PreguntaAntesDeAsignar)
{
    // Row 0 of the DI grid is article 2, because rows without a licence item come first. Row 1 of
    // the licence grid is DJ1, item 0005, subitem 0002.
    const FilasAsignacion di = CargarGrillaDI(internos(), QStringLiteral("DI-1"));
    const FilasAsignacion sim = CargarGrillaIMPOSIM(historial(), QStringLiteral("D-1"));
    entorno.dialogos.respuestas = {Respuesta::No};
    // A No makes the call return false with nothing written. It has to be tried before the Yes,
    // while the article's columns are still NULL.
    EXPECT_FALSE(AsignarArticuloManual(internos(), QStringLiteral("DI-1"), di.filas[0], sim.filas[1]));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    const auto &m = entorno.dialogos.mensajes.first();
    // The references in the text come from the cells of the two rows, and each blank cell of the
    // old assignment is shown as "<No asignado>".
    EXPECT_EQ(m.texto, QStringLiteral("Asignar al ITRC:[IRC2] (CodArt:[N2])\r\n\r\nDescargar con: [DJ1]  ITEM:[0005]  "
                                      "SUBITEM:[0002]\r\n\r\nValor anterior: [<No asignado>]  ITEM:[<No asignado>]  "
                                      "SUBITEM:[<No asignado>]\r\n\r\nAplicar cambio ?"));
    EXPECT_EQ(m.titulo, QStringLiteral("Asignacion manual de articulos"));
    EXPECT_EQ(m.botones, Botones::SiNoPredeterminadoNo);
    EXPECT_EQ(m.icono, Icono::Pregunta);
    // NULL, and not merely empty, proves that the row was left alone: a stored assignment would
    // have put texts here.
    for (const QVariant &v : articulo(2))
        EXPECT_TRUE(v.isNull());

    entorno.dialogos.respuestas = {Respuesta::Si};
    EXPECT_TRUE(AsignarArticuloManual(internos(), QStringLiteral("DI-1"), di.filas[0], sim.filas[1]));
    EXPECT_EQ(articulo(2), (QVariantList{QStringLiteral("DJ1"), QStringLiteral("0005"), QStringLiteral("0002")}));
}

} // namespace
