/*
 * Checks how one declared subitem is matched to a row of GroupSubitems. The table kCasos feeds one
 * parameterised test, which fills a database for the case, builds one-row recordsets for the item
 * and the subitem, and calls GetAnalisisQueryImpo. It then compares the returned statement, the
 * error flag, the message shown and the log with what the row expects. Separate tests pin the
 * rules the matching relies on: rounding to a short integer, the precision at which quantities and
 * FOB values agree, and the title and log text of a mismatch.
 */
#include "apoyo_impo.h"

#include "outbound/import_detail/auxiliares_impo.h"
#include "outbound/import_detail/emparejamiento_subitems.h"

#include <gtest/gtest.h>

namespace {

// The item's FOB column is MONTO_FOB_DIV while the subitem's is MONTO_FOB, so the two builders
// can't be swapped or merged without changing the column name.
Recordset filaItem(const QVariant &nroItem, const QVariant &cantidad, const QVariant &fob)
{
    return Recordset({QStringLiteral("NRO_ITEM"), QStringLiteral("CANTIDAD_DECLARADA"), QStringLiteral("MONTO_FOB_DIV")},
                     {{nroItem, cantidad, fob}});
}

// An invalid QVariant given for quantity or FOB plays the part of an empty column; the cases for a
// sole subitem "0000" and for an empty quantity depend on that.
Recordset filaSubitem(const QVariant &nroSubitem, const QVariant &cantidad, const QVariant &fob)
{
    return Recordset({QStringLiteral("NRO_SUBITEM"), QStringLiteral("CANTIDAD_DECLARADA"), QStringLiteral("MONTO_FOB")},
                     {{nroSubitem, cantidad, fob}});
}

// Rows of kCasos fill these fields by position, so inserting or reordering a field shifts the
// values in each row. A new field belongs at the end with a default, as motor has.
struct CasoEmparejamiento
{
    // Becomes part of the test's name in GoogleTest, so it must be unique within the table and
    // hold only letters and digits.
    const char *nombre;
    const char *grupos;        // GroupSubitems rows of operation 100
    // A complete SQL statement, unlike grupos, which holds only value tuples. It may be empty but
    // not null, since the test reads its first character.
    const char *otrosDatos;    // further INTERNOS rows
    QVariant item, cantidadItem, fobItem;
    QVariant subitem, cantidadSubitem, fobSubitem;
    QString subitemHallado;    // "" when no statement comes back
    // Independent of subitemHallado: an ambiguous match, or no group with the subitem's own
    // number, gives no statement and yet no error.
    bool hayErrores;
    // Compared as a prefix of the message, so a row may leave out the tail.
    QString mensaje;           // the message shown, "" for none
    QString lineaLog;          // a line the log must hold, "" for none
    MotorOficina motor = MotorOficina::Sqlite;
};

// The tuples in grupos are appended straight after VALUES and must follow this column order.
const char *const kUnGrupo = "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ";

// The rows follow the search order. The group with the declared number is compared by quantity
// first: in OtraCantidadUnGrupoPorCantidad, 0001 stores 4 but 6 is declared, so the search by
// quantity finds 0002. If the quantity agrees, FOB decides: in MismaCantidadOtroFOBBuscaPorFOB,
// 0001 holds 10 and 300 against a declared 10 and 400, so 0003 is found. A search that finds
// nothing is an error marked L1 for quantity or L2 for FOB; one that finds several returns no
// statement and raises no error.
const CasoEmparejamiento kCasos[] = {
    {"GrupoPropioCoincide", "('100', 2, '0001', 10, 400), ('100', 2, '0002', 5, 100)", "", "0002", 15, 500, "0001", 10,
     400, "0001", false, "", "Subitems from groupsubitems:1"},
    {"SubitemUnicoUsaFOBDelItem", "('100', 1, '0000', 7, 70)", "", "0001", 7, 70, "0000", QVariant(), QVariant(),
     "0000", false, "", ""},
    {"MismaCantidadOtroFOBBuscaPorFOB", "('100', 2, '0001', 10, 300), ('100', 2, '0003', 10, 400)", "", "0002", 20, 700,
     "0001", 10, 400, "0003", false, "", "[GetAnalisisQueryImpo]-SELECT * FROM GroupSubitems WHERE INTERNO = '100' AND ID = 2 AND NROSUBITEM = '0001'"},
    {"OtraCantidadUnGrupoPorCantidad", "('100', 3, '0001', 4, 40), ('100', 3, '0002', 6, 60)", "", "0003", 10, 100,
     "0001", 6, 60, "0002", false, "", ""},
    {"DosGruposPropiosNoBusca", "('100', 2, '0001', 10, 400), ('100', 2, '0001', 10, 400)", "", "0002", 10, 400, "0001",
     10, 400, "", false, "", "Subitems from groupsubitems:2"},
    {"SinGrupoPropio", "('100', 2, '0005', 10, 400)", "", "0002", 10, 400, "0001", 10, 400, "", false, "", ""},
    {"DatosIncompletos", "('100', 2, '0001', 10, 400)",
     "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, otros) VALUES ('100', NULL, '0001', 'X')", "0002", 10, 400,
     "0001", 10, 400, "", true,
     "Se ha encontrado un error en el cruce de datos.\r\nVerifique que el interno 100 este completo: \r\n"
     "generado el armado de items y el archivo de Transferencia al Maria.\r\n"
     "Posteriormente reintente la generacion del xml",
     ""},
    {"GrupoSinNumeroEsIncompleto", "('100', 2, NULL, 10, 400)", "", "0002", 10, 400, "0001", 10, 400, "", true,
     "Se ha encontrado un error en el cruce de datos.\r\nVerifique que el interno 100 este completo: \r\n"
     "generado el armado de items y el archivo de Transferencia al Maria.\r\n"
     "Posteriormente reintente la generacion del xml",
     ""},
    {"NingunGrupoDeEsaCantidad", "('100', 2, '0001', 9, 400)", "", "0002", 10, 400, "0001", 10, 400, "", true,
     "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM 0001 [L1: CANTIDAD_DECLARADA]",
     "[GetAnalisisQueryImpo]-Caso 02"},
    {"NingunGrupoDeEseFOB", "('100', 2, '0001', 10, 300), ('100', 2, '0002', 10, 350)", "", "0002", 20, 650, "0001", 10,
     400, "", true,
     "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM0001 [L2: MONTO_FOB]",
     "[GetAnalisisQueryImpo]-Caso 01"},
    {"VariosGruposDeCantidadYFOB", "('100', 2, '0001', 10, 300), ('100', 2, '0002', 10, 400), ('100', 2, '0003', 10, 400)",
     "", "0002", 30, 1100, "0001", 10, 400, "", false, "", "[GetAnalisisQueryImpo]-Caso 01"},
    {"VariosGruposSubitemUnico", "('100', 2, '0000', 10, 300), ('100', 2, '0002', 10, 400), ('100', 2, '0003', 10, 400)",
     "", "0002", 10, 400, "0000", QVariant(), QVariant(), "", false, "", "[GetAnalisisQueryImpo]-Caso 00"},
    // The document writes quantities with seven decimals and FOB values with two: that is the
    // precision at which the two sides agree.
    {"SumaBinariaCoincide", "('100', 2, '0001', 0.3, 100.1)", "", "0002", 1, 500, "0001", 0.1 + 0.2, 100.10000000001,
     "0001", false, "", ""},
    {"DoceYMedioNoEsDoceCuarentaYNueve", "('100', 2, '0001', 12.49, 400)", "", "0002", 12.5, 400, "0001", 12.5, 400, "",
     true, "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM 0001 [L1: CANTIDAD_DECLARADA]",
     ""},
    {"DiezNoEsDiezConUnaDiezMillonesima", "('100', 2, '0001', 10.0000001, 400)", "", "0002", 10, 400, "0001", 10, 400,
     "", true,
     "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM 0001 [L1: CANTIDAD_DECLARADA]",
     ""},
    // FOB values agree to the cent: less than half a cent apart is the same value, a cent is not.
    {"FOBACuatroMilesimasCoincide", "('100', 2, '0001', 10, 300), ('100', 2, '0003', 10, 400.004)", "", "0002", 20,
     700.004, "0001", 10, 400, "0003", false, "", ""},
    {"FOBAUnCentavoNoCoincide", "('100', 2, '0001', 10, 300), ('100', 2, '0003', 10, 400.01)", "", "0002", 20, 700.01,
     "0001", 10, 400, "", true,
     "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM0001 [L2: MONTO_FOB]", ""},
    {"FOBAUnCentavoNoCoincidePorOdbc", "('100', 2, '0001', 10, 300), ('100', 2, '0003', 10, 400.01)", "", "0002", 20,
     700.01, "0001", 10, 400, "", true,
     "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM0001 [L2: MONTO_FOB]", "",
     MotorOficina::Odbc},
    // An empty declared quantity is the item's; a stored 0 is compared as 0 first and then searched
    // with the item's quantity.
    {"CantidadVaciaEsLaDelItem", "('100', 2, '0001', 10, 400)", "", "0002", 10, 400, "0001", QVariant(), 400, "0001",
     false, "", ""},
    {"CantidadCeroBuscaConLaDelItem", "('100', 2, '0001', 10, 300), ('100', 2, '0004', 0, 300)", "", "0002", 10, 400,
     "0004", 0, 400, "0001", false, "", ""},
    {"ItemQueNoEsNumero", "('100', 2, '0001', 10, 400)", "", "A2", 10, 400, "0001", 10, 400, "", true,
     "Error 13 (Type mismatch)\r\nin procedure GetAnalisisQueryImpo of Módulo Mod_IMPO", ""},
};

class EmparejamientoSubitems : public ::testing::TestWithParam<CasoEmparejamiento>
{
};

TEST_P(EmparejamientoSubitems, HallaElGrupoDelSubitemDeclarado)
{
    const CasoEmparejamiento &c = GetParam();
    EntornoImpo e(c.motor);
    // The groups have to be stored before the call below, and under INTERNO '100', the operation
    // passed to it.
    e.internos(QString::fromUtf8(kUnGrupo) + QString::fromUtf8(c.grupos));
    if (*c.otrosDatos)
        e.internos(QString::fromUtf8(c.otrosDatos));

    const Recordset item = filaItem(c.item, c.cantidadItem, c.fobItem);
    const Recordset subitem = filaSubitem(c.subitem, c.cantidadSubitem, c.fobSubitem);
    const Sentencia s = GetAnalisisQueryImpo(item, subitem, QStringLiteral("100"));

    if (c.subitemHallado.isEmpty()) {
        EXPECT_TRUE(s.texto.isEmpty());
    } else {
        // The expected statement comes from SentenciaArticulosGrupo, so the case checks which
        // subitem was chosen and not how the SQL is worded.
        const Sentencia esperada = SentenciaArticulosGrupo(QStringLiteral("100"), c.item.toString(), c.subitemHallado);
        EXPECT_EQ(s.texto, esperada.texto);
        EXPECT_EQ(s.parametros, esperada.parametros);
    }
    EXPECT_EQ(mod().bHayErrores, c.hayErrores);
    if (QString(c.mensaje).isEmpty()) {
        EXPECT_TRUE(e.mensajes().isEmpty()) << e.mensajes().join(QStringLiteral(" | ")).toStdString();
    } else {
        // A fatal assertion, because first() on an empty list is not valid.
        ASSERT_EQ(e.mensajes().size(), 1);
        EXPECT_TRUE(e.mensajes().first().startsWith(c.mensaje)) << e.mensajes().first().toStdString();
    }
    if (!QString(c.lineaLog).isEmpty()) {
        EXPECT_TRUE(e.bitacora.tiene(c.lineaLog)) << e.bitacora.lineas().join(QStringLiteral("\n")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EmparejamientoSubitems, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The management product's conversion to a short integer: halves go to the even neighbour, a value
// outside -32768..32767 overflows, a text that is no number does not convert.
TEST(EnteroCorto, LasMitadesVanAlParYLoDemasAlMasCercano)
{
    // Both a comma and a point are accepted as decimal separator in text. At the edges, 32767.4
    // rounds down into range and the tie -32768.5 goes to the even -32768, which still fits.
    const std::pair<QVariant, int> casos[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4, 2}, {2.6, 3},
        {QStringLiteral("2,5"), 2}, {QStringLiteral("3.5"), 4}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(AuxiliaresImpo::enteroCorto(valor), esperado) << valor.toString().toStdString();
    // 32767.5 is a tie whose even neighbour is 32768, one past the limit, so it overflows although
    // its integer part fits.
    for (const QVariant &v : {QVariant(32767.5), QVariant(-32769), QVariant(40000)}) {
        try {
            AuxiliaresImpo::enteroCorto(v);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // values run.
            ADD_FAILURE() << v.toString().toStdString();
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.descripcion(), QStringLiteral("Overflow"));
        }
    }
    EXPECT_THROW(AuxiliaresImpo::enteroCorto(QStringLiteral("dos")), ErrorSistema);
}

TEST(EmparejamientoSubitemsMensajes, LosMensajesLlevanElTituloSinVersion)
{
    EntornoImpo e;
    setTituloPrograma(QStringLiteral("ProcesoVandrelB2V - v.1.0.0"));
    // The stored quantity is 9 against a declared 10, which forces the quantity mismatch and its
    // dialog.
    e.internos(QStringLiteral("INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES ('100', 2, '0001', 9, 1)"));
    GetAnalisisQueryImpo(filaItem("0002", 10, 400), filaSubitem("0001", 10, 400), QStringLiteral("100"));
    ASSERT_EQ(e.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(e.entorno.dialogos.mensajes.first().titulo, QStringLiteral("ProcesoVandrelB2V"));
    EXPECT_EQ(e.entorno.dialogos.mensajes.first().icono, Icono::Critico);
    // The log joins message and query with no separator. The expected prefix stops right after the
    // ABS difference, leaving the tolerance that follows it unpinned.
    EXPECT_TRUE(e.bitacora.empiezaCon(QStringLiteral(
        "No hay subitems coincidentes para el ITEM 0002 entre el TESSORA y el SIM , en el SUBITEM 0001 "
        "[L1: CANTIDAD_DECLARADA]SELECT * FROM GroupSubitems WHERE INTERNO = '100' AND ID = 2 AND ABS(CANTIDAD - 10)")));
    // The title is set through a free function and not on e, so it is cleared here for the tests
    // that run afterwards.
    setTituloPrograma(QString());
}

TEST(EmparejamientoSubitemsPrecision, CantidadesASieteDecimalesYFOBADos)
{
    using namespace AuxiliaresImpo;
    // In binary, 0.1 + 0.2 is slightly more than 0.3, so an exact comparison would fail here.
    EXPECT_TRUE(mismaCantidad(0.1 + 0.2, 0.3));
    // A difference of one unit in the seventh decimal already counts as another quantity.
    EXPECT_FALSE(mismaCantidad(10, 10.0000001));
    EXPECT_FALSE(mismaCantidad(12.5, 12.49));
    EXPECT_TRUE(mismoValorFOB(100.001, 100));
    EXPECT_TRUE(mismoValorFOB(100.004, 100));
    EXPECT_FALSE(mismoValorFOB(100.01, 100));
}

} // namespace
