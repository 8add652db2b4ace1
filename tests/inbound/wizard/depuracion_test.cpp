/*
 * Checks the wizard's cleansing of an operation's articles, FRAM2_GuardarDatosToBase, by the rows
 * it leaves in ART. A typical case seeds ART, and perhaps a switch in TABLASISTEMA, runs the
 * cleansing and reads the columns back as text joined by "|". The run finds its operation,
 * catalogue and connections in p.estado, so the fixture fills that state first. Dialogs raised by
 * the run are read from p.entorno.dialogos and its progress from vista. Number cutting, the
 * catalogue key and rounding are also tested directly, without a run.
 */
#include "entorno_asistente.h"

#include "inbound/wizard/depuracion.h"
#include "inbound/wizard/valores_asistente.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// gtest builds a new object for each test, so the databases, the state and the recorded view start
// afresh and no case depends on another.
class Depuracion : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        // motor() is virtual and is called here, not in a constructor, so a derived fixture can
        // choose the backend from its parameter. The office must exist before the connections are
        // opened on it.
        p.entorno.crearOficina(motor());
        p.conectado();
        p.estado.sINTCAT = QStringLiteral("CAT1");
        p.estado.sPRCESM = QStringLiteral("NUEVA");
        p.estado.sInternoSeleccionado = QStringLiteral("OP1");
        nomencladorAsistente(p);
        // NUEVO is only in CAT2 while the state selects CAT1: a lookup that forgot the catalogue
        // id would wrongly complete that article.
        p.entorno.ejecutar(
            QStringLiteral("CATALOGOS"),
            QStringLiteral("INSERT INTO catarticulos (idcatalogo, idarticulo, ncm, sufijos, descripcion, idpais) VALUES "
                           "('CAT1', 'ABC12', '8471.30.12.000C', 'SIN SUFIJOS', 'PC', '310'),"
                           "('CAT1', 'KIT', '8703.23.10.100A', 'AA(ZETA)-', 'Kit', '200'),"
                           "('CAT2', 'NUEVO', '8703.23.10.100A', 'AA(ZETA)-', 'Otro', '200')"));
    }

    // The text is appended to the INSERT as it stands, so callers write whole tuples with their
    // own quotes and NULLs, in the column order below. The last three values are PRCEST, PRCCRC
    // and PRCESM.
    void articulos(const QString &valores)
    {
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, PRCNCM, PRCSUF, ARTDSC, PRCORI, PRCDUN, "
                                          "ARTCAN, ARTTKG, PRCEST, PRCCRC, PRCESM) VALUES ")
                               + valores);
    }
    void fixture()
    {
        articulos(QStringLiteral(
            "('OP1', 1, 'abc-12', '9999.99.99.999Z', NULL, '', '', '01', 5, 12.5, NULL, NULL, NULL),"
            "('OP1', 2, 'KIT', '8703.23.10.100A', 'AA(OTRA)-', 'Auto', 'DE', '07', 2, 3000, NULL, NULL, 'USADA'),"
            "('OP1', 3, 'KIT', '8703.23.10.100A', 'BB(X)-', 'Auto 2', 'DE', '07', 1, 1500, NULL, NULL, NULL),"
            "('OP1', 4, 'NUEVO', '8471.30.12.000C', '', 'Nuevo', 'CN', '01', 3, 4, NULL, NULL, NULL),"
            "('OP1', 5, 'NADA', '1234.56.78.900X', NULL, 'Nada', 'CN', '01', 1, 1, NULL, NULL, NULL),"
            "('OP1', 6, NULL, '9999.99.99.999Z', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "('OP1', 7, 'KIT', '8703.23.10.100A', 'AA(X)-', 'Auto 3', 'DE', '07', 1, 1, 'M', 'OK', NULL),"
            "('OTRA', 1, 'KIT', '8703.23.10.100A', 'AA(X)-', 'Ajeno', 'DE', '07', 1, 1, NULL, NULL, NULL)"));
    }
    // Adds a switch row and does not replace an existing one. The running state learns of it only
    // when the cleansing reads the table.
    void ajuste(const char *propiedad, const char *valor)
    {
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('%1', '%2')")
                               .arg(QString::fromLatin1(propiedad), QString::fromLatin1(valor)));
    }
    // The columns are pasted into the query, so "*" gives a full snapshot for before and after
    // comparisons. Ordering by ARTORD makes the expected lists positional. Null and an empty text
    // both come back empty, so these checks cannot tell them apart.
    QStringList art(const char *columnas, const char *interno = "OP1")
    {
        return filasDe(p, QStringLiteral("INTERNOS"),
                       QStringLiteral("SELECT %1 FROM ART WHERE INTNRO = ? ORDER BY ARTORD").arg(QString::fromLatin1(columnas)),
                       {QString::fromLatin1(interno)});
    }
    // No validator is passed, so suffixes are judged by the nomenclator rows. Cases that need a
    // fixed answer or a failure call the function with a ValidadorGuionado instead.
    bool depurar() { return FRAM2_GuardarDatosToBase(p.estado, vista); }

    EntornoVandrel p;
    // Messages accumulate over runs, so a case that cleanses twice would find both sequences here.
    VistaGrabada vista;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using DepuracionMotores = PorMotor<Depuracion>;
INSTANTIATE_TEST_SUITE_P(Motores, DepuracionMotores, ambosMotores(), NombreMotor());

TEST_P(DepuracionMotores, EachArticleGetsTheStatusPairAndTheCompletionsOfTheHandTable)
{
    fixture();
    ASSERT_TRUE(depurar());
    EXPECT_EQ(art("ARTORD, ARTNRO, PRCNCM, PRCSUF, ARTDSC, PRCORI, PRCLAP, PRCEUN, PRCSUN, PRCECA, PRCESM, PRCEST, PRCCRC"),
              (QStringList{
                  "1|abc-12|8471.30.12.000C|SIN SUFIJOS|PC|310|N|01|07|5|NUEVA|A|OK",
                  "2|KIT|8703.23.10.100A|AA(OTRA)-|Auto|DE|S|07||2|USADA|A|OK",
                  "3|KIT|8703.23.10.100A|BB(X)-|Auto 2|DE|S|07||1|NUEVA|E|SUF",
                  "4|NUEVO|8471.30.12.000C||Nuevo|CN||01|07|3|NUEVA|A|OK",
                  "5|NADA|1234.56.78.900X||Nada|CN|||||NUEVA|E|POS",
                  "6||9999.99.99.999Z||||||||NUEVA|E|POS",
                  "7|KIT|8703.23.10.100A|AA(X)-|Auto 3|DE|S|07||1|NUEVA|A|OK",
              }));
    // Another operation is never touched.
    EXPECT_EQ(art("PRCEST, PRCCRC, PRCLAP, PRCESM", "OTRA"), QStringList{"|||"});
    EXPECT_TRUE(p.entorno.dialogos.textos().isEmpty());
    EXPECT_EQ(vista.mensajes, (QStringList{"Procesando... Etapa 2 de 4: Buscando articulos en catalogo",
                                           "Procesando... Etapa 3 de 4: Actualizando datos comunes",
                                           "Procesando... Etapa 4 de 4: Validando NCM...",
                                           "Procesando... Cantidades declaradas", "Fin de Proceso"}));
    EXPECT_FALSE(vista.visible);
    // The bar counts the seven articles of OP1; the eighth row in the table belongs to OTRA.
    EXPECT_EQ(vista.maximo, 7);
    EXPECT_EQ(vista.valor, 7);
}

TEST_F(Depuracion, TheSpecificDutyQuantityComesFromQuantityOrKilograms)
{
    // Specific-duty unit 07 of 8471.30.12.000C: equal to the declared unit takes the quantity;
    // statistical unit 01 with another declared unit takes the kilograms.
    articulos(QStringLiteral("('OP1', 1, 'ABC12', '8471.30.12.000C', NULL, 'x', 'AR', '07', 6, 9.5, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    // The declared unit 07 differs from statistical unit 01, so PRCECA is the 9.5 kilograms; it
    // equals the specific-duty unit, so PRCSCA is the quantity 6.
    EXPECT_EQ(art("PRCEUN, PRCSUN, PRCECA, PRCSCA"), QStringList{"01|07|9.5|6"});
}

// Declared unit and specific-duty unit both 01: the declared quantity (the number of units) replaces
// the kilograms only on the lines that passed validation; a rejected line keeps its total weight
// until the operator fixes it.
TEST_F(Depuracion, OnlyLinesThatPassedGetTheDeclaredQuantity)
{
    // Both articles are in the catalogue under a position whose unit is 01; the first one's suffixes
    // are refused.
    articulos(QStringLiteral("('OP1', 1, 'ABC12', '8471.30.12.000C', 'MAL(X)-', 'a', 'AR', '01', 5, 12.5, NULL, NULL, NULL),"
                             "('OP1', 2, 'ABC12', '8471.30.12.000C', '', 'b', 'AR', '01', 6, 9.5, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    EXPECT_EQ(art("ARTORD, PRCCRC, PRCEUN, PRCECA"), (QStringList{"1|SUF|01|12.5", "2|OK|01|6"}));
}

// One validator answer and the "PRCEST|PRCCRC" text it must produce. The default engine lets a
// case leave the last member out.
struct CasoResultado
{
    const char *nombre;
    int resultado;
    const char *par;
    MotorOficina motor = MotorOficina::Sqlite;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from Depuracion.
class ResultadoValidador : public Depuracion, public ::testing::WithParamInterface<CasoResultado>
{
protected:
    MotorOficina motor() const override { return GetParam().motor; }
};

TEST_P(ResultadoValidador, GivesItsStatusPair)
{
    // The row starts as M and OK, a pair no case expects, so a run that wrote no status would fail
    // even for the valid answer.
    articulos(QStringLiteral("('OP1', 1, 'NUEVO', '8471.30.12.000C', '', 'x', 'AR', '01', 1, 1, 'M', 'OK', NULL)"));
    ValidadorGuionado validador;
    // The scripted validator answers 0 for a position it does not know, so the key must match the
    // position exactly as the cleansing passes it.
    validador.respuestas.insert(QStringLiteral("8471.30.12.000C"), GetParam().resultado);
    ASSERT_TRUE(FRAM2_GuardarDatosToBase(p.estado, vista, validador));
    EXPECT_EQ(art("PRCEST, PRCCRC"), QStringList{QString::fromLatin1(GetParam().par)});
}

// Answers 0, 1 and 2 have pairs of their own; other values, negative ones included, fall to E and
// ERR.
INSTANTIATE_TEST_SUITE_P(Casos, ResultadoValidador,
                         ::testing::Values(CasoResultado{"valid", 0, "A|OK"}, CasoResultado{"no position", 1, "E|POS"},
                                           CasoResultado{"bad suffixes", 2, "E|SUF"}, CasoResultado{"other 7", 7, "E|ERR"},
                                           CasoResultado{"other 7 over ODBC", 7, "E|ERR", MotorOficina::Odbc},
                                           CasoResultado{"negative", -1, "E|ERR"}),
                         PorNombre{});

TEST_F(Depuracion, WithoutACatalogueNothingIsWritten)
{
    fixture();
    p.estado.sINTCAT.clear();
    // With the re-cut switched on, a run that changed numbers before checking the catalogue would
    // show up in the snapshot.
    ajuste("usarcodarticuloalternativo", "1");
    const QStringList antes = art("*");
    EXPECT_FALSE(depurar());
    EXPECT_EQ(art("*"), antes);
    EXPECT_EQ(p.entorno.dialogos.textos(), QStringList{QStringLiteral("Falta seleccionar el CATALOGO\r\n\r\nHaga click en CONFIGURACIÓN")});
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].icono, Icono::Exclamacion);
}

TEST_F(Depuracion, WithoutTheNomenclatorConnectionTheFailureIsShown)
{
    fixture();
    // The missing connection must end in a dialog and a false result, not in an exception that
    // reaches the caller.
    p.estado.cnNCM.reset();
    EXPECT_FALSE(depurar());
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(p.entorno.dialogos.textos()[0].startsWith(QStringLiteral("Variable de objeto o bloque With no establecido (cnNCM)")));
}

TEST_F(Depuracion, AnOperationWithoutArticlesIsAnnounced)
{
    EXPECT_FALSE(depurar());
    EXPECT_EQ(p.entorno.dialogos.textos(), QStringList{QStringLiteral("No hay articulos para procesar")});
}

// The message quotes an UPDATE of ART as the last statement, so writes had already run when the
// validator raised. Equal snapshots therefore mean they were undone, re-cut numbers included.
TEST_F(Depuracion, AFailureLeavesTheArticlesAsTheyWereAndShowsTheLastUpdate)
{
    fixture();
    ajuste("usarcodarticuloalternativo", "1");
    const QStringList antes = art("*");
    ValidadorGuionado validador;
    validador.fallar = true;
    EXPECT_FALSE(FRAM2_GuardarDatosToBase(p.estado, vista, validador));
    EXPECT_EQ(art("*"), antes);
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].texto,
              QStringLiteral("Componente caído\r\n\r\n5 - seccion [ProcesoVandrel.frmMain.FRAM2_GuardarDatosToBase (41)]::"
                             "kVALSUF\r\n\r\nSQL:\r\nUPDATE ART SET PRCSUF = ?, PRCLAP = ?, PRCEUN = ?, PRCEST = 'A' "
                             "WHERE INTNRO = ? AND ARTORD = ?"));
    EXPECT_EQ(p.entorno.dialogos.mensajes[0].icono, Icono::Critico);
}

struct CasoCorte
{
    const char *nombre;
    const char *numero;
    const char *cortado;
};

class CorteNumero : public ::testing::TestWithParam<CasoCorte>
{
};

TEST_P(CorteNumero, CutsIntoThreeSixTwoAndTheRest)
{
    EXPECT_EQ(cortarNumeroArticulo(QString::fromLatin1(GetParam().numero)), QString::fromLatin1(GetParam().cortado));
}

// Fourteen characters is the longest number that is cut, with LMN as its last group; fifteen come
// back whole. Outer blanks go first, and blanks at a group's edge are not doubled: "AB   CD"
// splits into "AB " and "  CD" and gives "AB CD".
INSTANTIATE_TEST_SUITE_P(Casos, CorteNumero,
                         ::testing::Values(CasoCorte{"five", "ABC12", "ABC 12"}, CasoCorte{"three", "ABC", "ABC"},
                                           CasoCorte{"ten", "ABCDEFGHIJ", "ABC DEFGHI J"},
                                           CasoCorte{"twelve", "ABCDEFGHIJKL", "ABC DEFGHI JK L"},
                                           CasoCorte{"fourteen", "ABCDEFGHIJKLMN", "ABC DEFGHI JK LMN"},
                                           CasoCorte{"fifteen", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
                                           CasoCorte{"blanks around", "  AB 12  ", "AB 12"},
                                           CasoCorte{"blank groups", "AB   CD", "AB CD"}, CasoCorte{"empty", "", ""}),
                         PorNombre{});

TEST_P(DepuracionMotores, TheRecutKeepsTheIntakesNumberAndASecondCleansingNeverCutsTwice)
{
    ajuste("usarcodarticuloalternativo", "1");
    articulos(QStringLiteral("('OP1', 1, 'ABC12', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL),"
                             "('OP1', 2, 'ABCDEFGHIJ', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL),"
                             "('OP1', 3, 'ABCDEFGHIJKLMNO', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    // ART_ITS receives the intake's number even when, as with the fifteen characters, nothing was
    // cut.
    const QStringList esperado{"ABC 12|ABC12", "ABC DEFGHI J|ABCDEFGHIJ", "ABCDEFGHIJKLMNO|ABCDEFGHIJKLMNO"};
    EXPECT_EQ(art("ARTNRO, ART_ITS"), esperado);
    EXPECT_EQ(p.estado.iUsarCodArticuloAlternativo, 1);
    // Cutting 'ABC DEFGHI J' again would split it as 'ABC', ' DEFGH', 'I ' and 'J', so the second
    // run must recognise a number already cut.
    ASSERT_TRUE(depurar());
    EXPECT_EQ(art("ARTNRO, ART_ITS"), esperado);
    // The re-cut number is the catalogue key: 'ABC 12' is not 'ABC12'.
    EXPECT_EQ(art("PRCEST, PRCCRC"), (QStringList{"A|OK", "A|OK", "A|OK"}));
}

TEST_P(DepuracionMotores, AfterAVehicleImportNoNumberIsCut)
{
    ajuste("usarcodarticuloalternativo", "1");
    // This operation type overrides the switch row: the state ends at 0 although the table says 1.
    p.estado.sTipoOperacionTL = QStringLiteral("TL");
    articulos(QStringLiteral("('OP1', 1, 'ABC12', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    EXPECT_EQ(art("ARTNRO, PRCEST"), QStringList{"ABC12|A"});
    EXPECT_EQ(p.estado.iUsarCodArticuloAlternativo, 0);
}

TEST_P(DepuracionMotores, LeadingZerosAreDroppedAndKeptInTheAlternativeNumber)
{
    ajuste("usarcodarticuloalternativobybznq", "1");
    articulos(QStringLiteral("('OP1', 1, '000123', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL),"
                             "('OP1', 2, '0045', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL),"
                             "('OP1', 3, '000', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    // A number made only of zeros becomes empty, and ARTNRO2 alone still holds it. On the second
    // run '123' has no zeros left to drop, and it must not overwrite the saved '000123'.
    const QStringList esperado{"123|000123", "45|0045", "|000"};
    EXPECT_EQ(art("ARTNRO, ARTNRO2"), esperado);
    ASSERT_TRUE(depurar());
    EXPECT_EQ(art("ARTNRO, ARTNRO2"), esperado);
    EXPECT_EQ(p.estado.iUsarCodArticuloAlternativoByZnq, 1);
}

TEST_F(Depuracion, TheCatalogueKeyKeepsLettersDigitsBlanksAndPoints)
{
    EXPECT_EQ(ValoresAsistente::m_sVALSUF(QStringLiteral(" abc-12/x ")), "ABC12X");
    // Ñ counts as a letter, but the accented ú is dropped.
    EXPECT_EQ(ValoresAsistente::m_sVALSUF(QStringLiteral("ñandú 1.5")), QStringLiteral("ÑAND 1.5"));
    // The key is limited to 20 characters before the signs are removed: the hyphen is the 20th, so
    // 19 letters remain. Removing it first would have let the U in.
    EXPECT_EQ(ValoresAsistente::m_sVALSUF(QStringLiteral("ABCDEFGHIJKLMNOPQRS-UVWXY")), "ABCDEFGHIJKLMNOPQRS");
}

TEST(ValoresAsistente, RoundsHalvesToTheEvenNeighbourAndReadsNumbers)
{
    using namespace ValoresAsistente;
    EXPECT_DOUBLE_EQ(redondear(12.3456, 2), 12.35);
    // The ties go to the even digit: 2.345 to 2.34 and 2.355 to 2.36. Neither has an exact binary
    // form, so the rounding must still treat them as halves.
    EXPECT_DOUBLE_EQ(redondear(2.345, 2), 2.34);
    EXPECT_DOUBLE_EQ(redondear(2.355, 2), 2.36);
    EXPECT_DOUBLE_EQ(redondear(-1.5, 0), -2);
    EXPECT_DOUBLE_EQ(redondear(10.0 / 3, 5), 3.33333);
    EXPECT_DOUBLE_EQ(esNumero(QVariant()), 0);
    EXPECT_DOUBLE_EQ(esNumero(QStringLiteral("1,5")), 1.5);
    // esNumero turns unreadable text into 0, while comoNumero accepts only Null, empty or numeric
    // text and raises on the rest.
    EXPECT_DOUBLE_EQ(esNumero(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(comoNumero(QVariant()), 0);
    EXPECT_DOUBLE_EQ(comoNumero(QString()), 0);
    EXPECT_DOUBLE_EQ(comoNumero(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_THROW(comoNumero(QStringLiteral("abc")), ErrorSistema);
}

TEST_F(Depuracion, ASwitchRowThatIsNotOneTurnsTheFeatureOff)
{
    ajuste("usarcodarticuloalternativo", "0");
    // The state starts switched on, so the 0 expected below can only come from the run reading the
    // row. The empty ART_ITS shows that the re-cut was skipped entirely.
    p.estado.iUsarCodArticuloAlternativo = 1;
    articulos(QStringLiteral("('OP1', 1, 'ABC12', '8471.30.12.000C', NULL, 'x', 'AR', '01', 1, 1, NULL, NULL, NULL)"));
    ASSERT_TRUE(depurar());
    EXPECT_EQ(p.estado.iUsarCodArticuloAlternativo, 0);
    EXPECT_EQ(art("ARTNRO, ART_ITS"), QStringList{"ABC12|"});
}

} // namespace
