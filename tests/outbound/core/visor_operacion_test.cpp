/*
 * Checks the rows that fill the three grids of the operation viewer, and the layout of their
 * columns. Two grids are read from INTERNOS by the operation's reference. The third is read from
 * HISTORIAL by declaration number, so Get_NroOfic has to turn the reference into that number
 * first. The loaders return cells ready to show, as lists of texts in column order.
 */
#include "outbound/core/visor_operacion.h"

#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

namespace {

// Creates a new office for each test and fills the tables behind the three grids. One test drops a
// table, which the others must not notice.
class VisorOperacionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        entorno.crearOficina();
        // The rows go in out of order, and subitem 10 before 9, so neither insertion order nor a
        // comparison as text ("10" before "9") gives the expected result. The XYZ_AR_2 row must
        // stay out of the grid.
        entorno.ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, Cantidad, Preciounitario, "
                                        "fob, sufijos, descripcion) VALUES "
                                        "('XYZ_AR_1', '2', '1', 'B', 3, 1.5, 4.5, 'AA(1)', 'Segundo'),"
                                        "('XYZ_AR_1', '1', '10', 'A10', 10, 2, 20, NULL, 'Diez'),"
                                        "('XYZ_AR_1', '1', '9', 'A9', 9, 2.25, 20.25, 'ZZ(9)', NULL),"
                                        "('XYZ_AR_2', '1', '1', 'OTRO', 1, 1, 1, NULL, NULL);"
                                        "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB, idarticulo) VALUES "
                                        "('XYZ_AR_1', 10, '1', 5, 50, 'G10'), ('XYZ_AR_1', 9, '', 4, 40, 'G9')"));
        // The same arrangement for the declaration's own subitems, again with 10 before 9 and with
        // a missing suffix to show how NULL is presented.
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO) VALUES "
                                        "('26001IC04099999Z', 'XYZ_AR_1');"
                                        "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                                        "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, INDICADOR_PROPIO) VALUES "
                                        "('26001IC04099999Z', 1, '10', 10, 2, 20, 20, 'AA(1)BB(2)', 'A10'),"
                                        "('26001IC04099999Z', 1, '9', 9, 2.5, 22.5, 22.5, NULL, 'A9')"));
    }

    EntornoPrueba entorno;
};

// Item and subitem numbers are filled up to four digits for display, but they are ordered by
// value. Decimals are written with a comma (2.25 becomes "2,25"), and a NULL becomes an empty
// cell.
TEST_F(VisorOperacionTest, TresGrillasEnOrdenNumericoConCuatroDigitos)
{
    Conexion &internos = *entorno.conexion(QStringLiteral("INTERNOS"));
    Conexion &historial = *entorno.conexion(QStringLiteral("HISTORIAL"));

    const auto carga = CargarDatos_CargaSubItem(internos, QStringLiteral("XYZ_AR_1"));
    // Stops the test if the count is wrong, since the lines below index the list.
    ASSERT_EQ(carga.size(), 3);
    // Subitem 10 follows subitem 9; "FOB DOL" stays empty.
    EXPECT_EQ(carga[0], (QStringList{"0001", "0009", "A9", "9", "2,25", "", "20,25", "ZZ(9)", ""}));
    EXPECT_EQ(carga[1], (QStringList{"0001", "0010", "A10", "10", "2", "", "20", "", "Diez"}));
    EXPECT_EQ(carga[2].mid(0, 3), (QStringList{"0002", "0001", "B"}));

    const auto grupo = CargarDatos_GroupSubItem(internos, QStringLiteral("XYZ_AR_1"));
    ASSERT_EQ(grupo.size(), 2);
    // An empty subitem stays empty.
    EXPECT_EQ(grupo[0], (QStringList{"0009", "", "G9", "4", "", "", "40", "", ""}));
    EXPECT_EQ(grupo[1].mid(0, 3), (QStringList{"0010", "0001", "G10"}));

    EXPECT_EQ(Get_NroOfic(historial, QStringLiteral("XYZ_AR_1")), QStringLiteral("26001IC04099999Z"));
    // The reference is also found when it is written without its underscores; XYZ_AR_3 has no
    // declaration and gives an empty text.
    EXPECT_EQ(Get_NroOfic(historial, QStringLiteral("XYZAR1")), QStringLiteral("26001IC04099999Z"));
    EXPECT_EQ(Get_NroOfic(historial, QStringLiteral("XYZ_AR_3")), QString());

    const auto maria = CargarDatos_Maria(historial, QStringLiteral("26001IC04099999Z"));
    ASSERT_EQ(maria.size(), 2);
    // The description cell is always one blank.
    EXPECT_EQ(maria[0], (QStringList{"0001", "0009", "A9", "9", "2,5", "22,5", "22,5", "", " "}));
    EXPECT_EQ(maria[1], (QStringList{"0001", "0010", "A10", "10", "2", "20", "20", "AA(1)BB(2)", " "}));
    // An operation without a declaration arrives here as an empty number, and its grid is simply
    // empty.
    EXPECT_TRUE(CargarDatos_Maria(historial, QString()).isEmpty());
}

// The column positions must agree with the cells of the loaders: heading 7 is SUFIJOS, and cell 7
// of a loaded row holds the suffixes. Widths are in twips, 1440 to the inch.
TEST_F(VisorOperacionTest, ColumnasYConsultaQueNoCorre)
{
    const auto tessora = ColumnasVisor(GrillaVisor::CargaSubitem);
    const auto maria = ColumnasVisor(GrillaVisor::AgrupacionMaria);
    ASSERT_EQ(tessora.size(), 9);
    EXPECT_EQ(tessora[0].encabezado, QStringLiteral("ITEM"));
    EXPECT_EQ(tessora[0].anchoTwips, 700);
    EXPECT_EQ(maria[1].anchoTwips, 800);
    EXPECT_EQ(tessora[7].encabezado, QStringLiteral("SUFIJOS"));
    EXPECT_EQ(tessora[7].anchoTwips, 6000);
    EXPECT_EQ(ColumnaAlturaVisor(GrillaVisor::AgrupacionTessora), 3);
    EXPECT_EQ(ColumnaAlturaVisor(GrillaVisor::CargaSubitem), 4);

    // A query that cannot be run gives no row.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE GroupSubitems"));
    EXPECT_TRUE(CargarDatos_GroupSubItem(*entorno.conexion(QStringLiteral("INTERNOS")), QStringLiteral("XYZ_AR_1")).isEmpty());
}

} // namespace
