/*
 * Follows the outbound declaration list from its filters to the screen and to exported text. The
 * filters become the fourteen arguments of the list procedure, its ten result fields become eleven
 * grid cells, and the state field picks the colour of the row. These steps are tested alone first;
 * CargarGrilla is then run as a whole, with a grid and a window held in memory and a procedure
 * that records its arguments. The connection, the platform prefix and the export flag travel
 * through the shared mod() state, so the fixtures that use it reset it before and after each test.
 */
#include "outbound/core/lista_despachos.h"

#include "tests/outbound/core/procedimiento_grabado.h"
#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"

#include <QMap>

#include <gtest/gtest.h>

#include <stdexcept>
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

// Kept outside the unnamed namespace, beside ColorRGB, so that argument-dependent lookup from
// Google Test finds it and a failed colour check prints its three components.
void PrintTo(const ColorRGB &c, std::ostream *os);
void PrintTo(const ColorRGB &c, std::ostream *os)
{
    *os << "(" << c.rojo << ", " << c.verde << ", " << c.azul << ")";
}

namespace {

// An in-memory grid: row 0 the header, then the rows added.
class GrillaFalsa : public GrillaDespachos
{
public:
    // The header counts as a row, so three operations make filas() return 4 and the first
    // operation is row 1.
    QVector<QStringList> celdas;
    // Keyed by row and column. A missing key means the cell was not painted, which is different
    // from painted white.
    QMap<QPair<int, int>, ColorRGB> colores;
    QString fuente;
    bool repintado = true;
    int filaActual = 0;
    // -1 stands for no selection made yet.
    int filaSeleccionada = -1;
    int fallarAlAgregar = -1;   // the n-th row added (from 0) raises an error

    int filas() const override { return static_cast<int>(celdas.size()); }
    int columnas() const override { return 11; }
    // value() gives an empty text for a row or column out of range, so a wrong index shows up as a
    // failed comparison and not as a crash.
    QString texto(int fila, int columna) const override { return celdas.value(fila).value(columna); }
    // Starts the grid afresh: old rows and colours go, and the titles become row 0. Loading has to
    // call this before it adds rows.
    void prepararEncabezado(const QString &f, const QVector<ColumnaLista> &columnas) override
    {
        fuente = f;
        celdas.clear();
        colores.clear();
        QStringList encabezados;
        for (const auto &c : columnas)
            encabezados.append(c.encabezado);
        celdas.append(encabezados);
    }
    void agregarFila(const QStringList &fila) override
    {
        // filas() - 1 is the number of operations already in the grid. With fallarAlAgregar at 1
        // the first row goes in and the second raises error 13 before it is stored.
        if (fallarAlAgregar >= 0 && filas() - 1 == fallarAlAgregar)
            throw ErrorSistema(13, QStringLiteral("No coinciden los tipos"));
        celdas.append(fila);
    }
    void setFilaActual(int fila) override { filaActual = fila; }
    void colorearCelda(int fila, int columna, const ColorRGB &color) override { colores[{fila, columna}] = color; }
    void setRepintado(bool activo) override { repintado = activo; }
    void seleccionarFila(int fila) override { filaSeleccionada = fila; }

    // Lets a test lay out rows directly, without going through the failure switch of agregarFila.
    void agregarDatos(const QStringList &fila) { celdas.append(fila); }
};

// Keeps the status texts in the order they were written, so that a test can check the whole
// progress and not just the last text. The name matters to the export, which is tried with two
// different windows.
class VentanaFalsa : public VentanaEstado
{
public:
    explicit VentanaFalsa(QString n = QStringLiteral("Frm_Main")) : m_nombre(std::move(n)) {}
    QString nombre() const override { return m_nombre; }
    void setEstado(const QString &texto) override
    {
        estados.append(texto);
        if (alEscribir)
            alEscribir(texto);
    }
    QStringList estados;
    // Called after the text has been stored. A test uses it to act as the operator in the middle
    // of a running loop.
    std::function<void(const QString &)> alEscribir;

private:
    QString m_nombre;
};

// Builds the eleven cells in the order of the grid: the sub-regime is column 2, the Tessora
// operation column 5 and the Vandrel operation column 6.
QStringList fila(const QString &despacho, const QString &subreg, const QString &tessora, const QString &vandrel)
{
    return {despacho, QStringLiteral("01/01/2026"), subreg, QStringLiteral("I"), QString(), tessora, vandrel,
            QString(), QString(), QString(), QString()};
}

// ---------------------------------------------------------------------------------------------
// The fourteen arguments of the list procedure.

struct CasoArgumentos
{
    const char *nombre;
    // Changes just what the case is about; the rest of the filters keep their defaults.
    std::function<void(FiltrosLista &)> preparar;
    int posicion;        // 1-based, as the procedure's argument list counts
    QVariant esperado;
};

void PrintTo(const CasoArgumentos &c, std::ostream *os)
{
    *os << c.nombre;
}

class ArgumentosLista : public ::testing::TestWithParam<CasoArgumentos>
{
};

TEST_P(ArgumentosLista, LlegaAlProcedimientoEnSuPosicion)
{
    FiltrosLista f;
    f.desde = QDate(2026, 3, 1);
    f.hasta = QDate(2026, 3, 8);
    GetParam().preparar(f);
    // The CUIT flag is passed apart from the filters and is fixed at false here; position 12 has
    // its own test below.
    const Sentencia s = SentenciaListaDespachos(f, false);
    ASSERT_EQ(s.parametros.size(), 14);
    EXPECT_EQ(s.parametros.at(GetParam().posicion - 1), GetParam().esperado);
}

// Cases that use this check the defaults of FiltrosLista itself: ordered by date, newest first,
// platform operations alone and status OK hidden.
const auto nada = [](FiltrosLista &) {};

// A check box can be 0, 1 or 2, where 2 is the grey state, and just 1 reaches the procedure as 1.
// The order argument is 0 by date and 1 in the other cases, even when neither of the two flags is
// set. The search kind is the index of the chosen option plus one, so busqueda[3] gives 4 and 0 is
// left for no search. The search text loses its outer blanks.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ArgumentosLista,
    ::testing::Values(
        CasoArgumentos{"primer_dia", nada, 1, QStringLiteral("2026-03-01")},
        CasoArgumentos{"ultimo_dia", nada, 2, QStringLiteral("2026-03-08")},
        CasoArgumentos{"orden_por_fecha_es_0", nada, 3, 0},
        CasoArgumentos{"orden_por_interno_es_1", [](FiltrosLista &f) { f.xFecha = false; f.xInterno = true; }, 3, 1},
        CasoArgumentos{"orden_por_interno_vdl_es_1", [](FiltrosLista &f) { f.xFecha = false; f.xInterno = false; }, 3, 1},
        CasoArgumentos{"descendente_es_1", nada, 4, 1},
        CasoArgumentos{"ascendente_es_0", [](FiltrosLista &f) { f.ordenAsc = true; f.ordenDesc = false; }, 4, 0},
        CasoArgumentos{"otros_marcado", [](FiltrosLista &f) { f.mostrarOtros = 1; }, 5, 1},
        CasoArgumentos{"otros_gris_es_0", [](FiltrosLista &f) { f.mostrarOtros = 2; }, 5, 0},
        CasoArgumentos{"impo_marcado", [](FiltrosLista &f) { f.mostrarImpo = 1; }, 6, 1},
        CasoArgumentos{"expo_marcado", [](FiltrosLista &f) { f.mostrarExpo = 1; }, 7, 1},
        CasoArgumentos{"expo_gris_es_0", [](FiltrosLista &f) { f.mostrarExpo = 2; }, 7, 0},
        CasoArgumentos{"vandrel_predeterminado", nada, 8, 1},
        CasoArgumentos{"vandrel_gris_es_0", [](FiltrosLista &f) { f.mostrarOperacionesVdl = 2; }, 8, 0},
        CasoArgumentos{"ocultar_procesados", [](FiltrosLista &f) { f.ocultarProcesados = 1; }, 9, 1},
        CasoArgumentos{"ocultar_enviados", [](FiltrosLista &f) { f.ocultarEnviados = 1; }, 10, 1},
        CasoArgumentos{"ocultar_ok_predeterminado", nada, 11, 1},
        CasoArgumentos{"ocultar_ok_gris_es_0", [](FiltrosLista &f) { f.ocultarEstadoOK = 2; }, 11, 0},
        CasoArgumentos{"sin_busqueda_es_0", nada, 13, 0},
        CasoArgumentos{"busqueda_despacho", [](FiltrosLista &f) { f.busqueda[0].elegida = true; }, 13, 1},
        CasoArgumentos{"busqueda_bl", [](FiltrosLista &f) { f.busqueda[3].elegida = true; }, 13, 4},
        CasoArgumentos{"valor_sin_blancos", [](FiltrosLista &f) { f.valor = QStringLiteral("  26001IC04000123K ");
                       }, 14, QStringLiteral("26001IC04000123K")},
        CasoArgumentos{"valor_vacio", nada, 14, QString()}),
                         PorNombre());

TEST(ArgumentosListaCuits, ElFiltroDeCuitsVaEnLaPosicionDoce)
{
    FiltrosLista f;
    // at() counts from 0, so index 11 is the twelfth argument.
    EXPECT_EQ(SentenciaListaDespachos(f, true).parametros.at(11), QVariant(1));
    EXPECT_EQ(SentenciaListaDespachos(f, false).parametros.at(11), QVariant(0));
    EXPECT_TRUE(SentenciaListaDespachos(f, false).texto.contains(QLatin1String("sp_Traer_Internos_ProcesoVandrelB2V")));
}

// ---------------------------------------------------------------------------------------------
// Colours, cells and the small grid services.

struct CasoColor
{
    const char *estado;
    // No value means the row is left unpainted. That is not the same as white, which is a colour
    // of its own here.
    std::optional<ColorRGB> color;
};

class ColorPorEstadoTest : public ::testing::TestWithParam<CasoColor>
{
};

TEST_P(ColorPorEstadoTest, ColoreaPorElEstadoEnMayusculas)
{
    EXPECT_EQ(ColorPorEstado(QString::fromUtf8(GetParam().estado)), GetParam().color);
}

// Case does not matter, so prc/ok and PRC/Ok are both yellow, but the text is not trimmed: PRC/OK
// with a trailing blank matches nothing. An empty state is painted white, whereas OK gives no
// colour.
INSTANTIATE_TEST_SUITE_P(Tabla, ColorPorEstadoTest,
                         ::testing::Values(CasoColor{"PRC/Ok", ColorRGB{255, 255, 0}},
                                           CasoColor{"prc/ok", ColorRGB{255, 255, 0}},
                                           CasoColor{"PRC/Err", ColorRGB{255, 0, 0}},
                                           CasoColor{"ENV/Ok", ColorRGB{128, 255, 128}},
                                           CasoColor{"ENV/Err", ColorRGB{255, 128, 0}},
                                           CasoColor{"", ColorRGB{255, 255, 255}},
                                           CasoColor{"OK", std::nullopt},
                                           CasoColor{"PRC/OK ", std::nullopt}),
                         [](const auto &i) { return nombreCaso(i.param.estado); });

struct CasoPrefijo
{
    const char *prefijo;
    const char *referencia;
    const char *mostrada;
};

class PrefijoVandrel : public ::testing::TestWithParam<CasoPrefijo>
{
};

// The reference enters as field 5 of the result and leaves as column 6 of the grid; the checks
// around it make sure that the other cells are not disturbed.
TEST_P(PrefijoVandrel, SeQuitaDeLaOperacionDeLaPlataforma)
{
    const QStringList campos{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
                             QStringLiteral("C5"), QStringLiteral("C6"), QStringLiteral("C7"), QStringLiteral("C8"),
                             QStringLiteral("C9"), QStringLiteral("C10")};
    Recordset rs(campos, {{QStringLiteral("26001IC04000123K"), QStringLiteral("I"), QStringLiteral("03/03/2026"),
                           QStringLiteral("IC04"), QStringLiteral("T-100"), QString::fromUtf8(GetParam().referencia),
                           QVariant(), QVariant(), QVariant(), QStringLiteral("PRC/Ok")}});
    const QStringList celdas = CeldasFilaLista(rs, QString::fromUtf8(GetParam().prefijo));
    ASSERT_EQ(celdas.size(), 11);
    EXPECT_EQ(celdas.at(6), QString::fromUtf8(GetParam().mostrada));
    // The order of the grid's columns differs from the procedure's: date, sub-regime, then type.
    EXPECT_EQ(celdas.mid(0, 6), (QStringList{QStringLiteral("26001IC04000123K"), QStringLiteral("03/03/2026"),
                                            QStringLiteral("IC04"), QStringLiteral("I"), QString(), QStringLiteral("T-100")}));
    EXPECT_EQ(celdas.mid(7), (QStringList{QString(), QString(), QString(), QStringLiteral("PRC/Ok")}));
}

// The prefix goes together with the underscore after it: XYZ_AR_40012 becomes 40012, while
// XYZ_AR40012 lacks that underscore and stays whole. With an empty prefix the underscore alone is
// what is taken out, wherever it stands, so XYZ_AR_400_12 becomes XYZAR40012.
INSTANTIATE_TEST_SUITE_P(Tabla, PrefijoVandrel,
                         ::testing::Values(CasoPrefijo{"XYZ_AR", "XYZ_AR_40012", "40012"},
                                           CasoPrefijo{"XYZ_AR", "ABC_40012", "ABC_40012"},
                                           CasoPrefijo{"XYZ_AR", "XYZ_AR40012", "XYZ_AR40012"},
                                           CasoPrefijo{"", "XYZ_AR_400_12", "XYZAR40012"}),
                         [](const auto &i) { return nombreCaso(std::string(i.param.prefijo) + "_" + i.param.referencia); });

// The procedure's first five fields as the workstation writes them, whatever type the driver hands
// over: SQL Server's dates come through ODBC as dates, its numbers as numbers.
struct CasoValorLista
{
    const char *nombre;
    // Differs from the grid column for most fields: field 1 goes to column 3, field 2 to column 1,
    // field 3 to column 2 and field 4 to column 5.
    int campo;        // 0-based position in the procedure's result
    QVariant valor;
    int columna;      // of the grid
    const char *mostrado;
};

class ValoresLista : public ::testing::TestWithParam<CasoValorLista>
{
};

TEST_P(ValoresLista, ComoLosEscribeElPuesto)
{
    const CasoValorLista &c = GetParam();
    QVariantList fila{QStringLiteral("26001IC04000123K"), QStringLiteral("I"), QStringLiteral("03/03/2026"),
                      QStringLiteral("IC04"), QStringLiteral("T-100"), QStringLiteral("XYZ_AR_1"), QVariant(), QVariant(),
                      QVariant(), QStringLiteral("PRC/Ok")};
    // The row is valid up to here and exactly one field is replaced, so a failure points to the
    // conversion of that value.
    fila[c.campo] = c.valor;
    // The ten fields share one name, so the cells can be told apart by position alone.
    const Recordset rs(QStringList(10, QStringLiteral("c")), {fila});
    const QStringList celdas = CeldasFilaLista(rs, QStringLiteral("XYZ_AR"));
    ASSERT_EQ(celdas.size(), 11);
    EXPECT_EQ(celdas.at(c.columna), QString::fromUtf8(c.mostrado));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ValoresLista,
    ::testing::Values(
        CasoValorLista{"FechaComoFecha", 2, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 1, "02/03/2026"},
        CasoValorLista{"FechaSinHora", 2, QDate(2026, 3, 2), 1, "02/03/2026"},
        CasoValorLista{"FechaConHora", 2, QDateTime(QDate(2026, 3, 2), QTime(14, 30, 5)), 1, "02/03/2026 14:30:05"},
        CasoValorLista{"FechaNula", 2, QVariant(QMetaType(QMetaType::QDateTime)), 1, ""},
        CasoValorLista{"DespachoNumerico", 0, QVariant(qlonglong(26001000123)), 0, "26001000123"},
        CasoValorLista{"TipoNulo", 1, QVariant(), 3, ""},
        CasoValorLista{"SubregimenNumerico", 3, 4, 2, "4"},
        CasoValorLista{"InternoEntero", 4, 40012, 5, "40012"},
        CasoValorLista{"InternoDecimal", 4, 40012.0, 5, "40012"},
        CasoValorLista{"InternoConDecimales", 4, 12.5, 5, "12,5"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(ColorearFilaGrilla, PintaCadaCeldaDeLaFilaYNadaMasAllaDeLaUltima)
{
    GrillaFalsa g;
    SetGrillaHeader(g);
    g.agregarDatos(fila(QStringLiteral("A"), QStringLiteral("IC04"), QStringLiteral("1"), QStringLiteral("2")));
    ColorearFilaGrilla(g, 1, ColorRGB{255, 0, 0});
    EXPECT_EQ(g.colores.size(), 11);
    EXPECT_EQ(g.filaActual, 1);
    // The grid has rows 0 and 1, so row 2 does not exist. The call must leave both the colours and
    // the current row as they were; the count of 11 is still that of row 1.
    ColorearFilaGrilla(g, 2, ColorRGB{0, 0, 255});
    EXPECT_EQ(g.colores.size(), 11);
    EXPECT_EQ(g.filaActual, 1);
}

// The sub-regime in column 2 decides: IDA4 and DJAI take the operation from column 5, other values
// from column 6. The comparison respects case, so djai in row 4 gives V-4 and not T-4.
TEST(GetProcesoFilaGrilla, LicenciaEIDA4DanLaOperacionDeGestion)
{
    GrillaFalsa g;
    SetGrillaHeader(g);
    g.agregarDatos(fila(QStringLiteral("A"), QStringLiteral("IDA4"), QStringLiteral("T-1"), QStringLiteral("V-1")));
    g.agregarDatos(fila(QStringLiteral("B"), QStringLiteral("DJAI"), QStringLiteral("T-2"), QStringLiteral("V-2")));
    g.agregarDatos(fila(QStringLiteral("C"), QStringLiteral("IC04"), QStringLiteral("T-3"), QStringLiteral("V-3")));
    g.agregarDatos(fila(QStringLiteral("D"), QStringLiteral("djai"), QStringLiteral("T-4"), QStringLiteral("V-4")));
    EXPECT_EQ(GetProcesoFilaGrilla(g, 1), QStringLiteral("T-1"));
    EXPECT_EQ(GetProcesoFilaGrilla(g, 2), QStringLiteral("T-2"));
    EXPECT_EQ(GetProcesoFilaGrilla(g, 3), QStringLiteral("V-3"));
    EXPECT_EQ(GetProcesoFilaGrilla(g, 4), QStringLiteral("V-4"));
}

// No office is needed, since the export reads the grid alone. entorno is here for its record of
// how often events were let through.
class ExportarGrilla : public ::testing::Test
{
protected:
    void SetUp() override { reiniciarEstado(); }
    void TearDown() override { reiniciarEstado(); }
    EntornoPrueba entorno;
    GrillaFalsa g;
};

TEST_F(ExportarGrilla, SoloEncabezadoDaOnceTitulosYUnFinDeLinea)
{
    SetGrillaHeader(g);
    // The flag reads the opposite of its name: true lets the export run on, and false stops it.
    mod().bCancelarExportacion = true;
    // A null window is accepted; the text is then built without any progress being shown.
    EXPECT_EQ(ExportarGrillaTexto(g, nullptr),
              QStringLiteral("NroDeclaracion\tFecha Of.\tSubReg\tT.\tArchivo V2B\tInt. Tessora\tInt. Vandrel\t"
                             "Archivo B2V\tProcesado\tEnviado\tEstado\r\n"));
}

TEST_F(ExportarGrilla, EscribeElProgresoEnLaVentanaDeExportacionYSeDetieneAlCancelar)
{
    SetGrillaHeader(g);
    for (int i = 0; i < 4; ++i)
        g.agregarDatos(fila(QString::number(i), QStringLiteral("IC04"), QStringLiteral("T"), QStringLiteral("V")));
    mod().bCancelarExportacion = true;
    VentanaFalsa exportar(QStringLiteral("Frm_ExportarLista"));
    // The operator cancels while row 2 is being read.
    exportar.alEscribir = [](const QString &t) {
        // The counter is padded to five digits, so this matches the progress text of row 2.
        // Setting the flag to false is what stops the export.
        if (t.endsWith(QLatin1String("00002")))
            mod().bCancelarExportacion = false;
    };
    // Row 0 is the header, so rows 0, 1 and 2 are written and rows 3 and 4 are not. The row being
    // read when the operator cancels is still finished, which makes three line ends and three
    // progress texts.
    const QString texto = ExportarGrillaTexto(g, &exportar);
    EXPECT_EQ(texto.count(QLatin1String("\r\n")), 3);
    EXPECT_EQ(exportar.estados, (QStringList{QStringLiteral("Registros leidos:00000"), QStringLiteral("Registros leidos:00001"),
                                             QStringLiteral("Registros leidos:00002")}));
    // After every row the operator's clicks get through: that is how the cancel button acts.
    EXPECT_EQ(entorno.dialogos.eventosConEntrada, 3);
}

TEST_F(ExportarGrilla, SinExportacionEnCursoDevuelveSoloElEncabezadoYNoEscribeEnOtraVentana)
{
    SetGrillaHeader(g);
    g.agregarDatos(fila(QStringLiteral("A"), QStringLiteral("IC04"), QStringLiteral("T"), QStringLiteral("V")));
    VentanaFalsa principal;
    mod().bCancelarExportacion = false;
    // The header is written even with the flag at false, and the loop ends after it, hence a
    // single line end. This window is called Frm_Main and must get no progress text.
    EXPECT_EQ(ExportarGrillaTexto(g, &principal).count(QLatin1String("\r\n")), 1);
    EXPECT_TRUE(principal.estados.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// CargarGrilla against an office, with the procedure replaced by one that records its arguments.

class CargarGrillaTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        // Comes first because a reset further down would drop the connection stored in mod(), and
        // that is where CargarGrilla looks for it.
        reiniciarEstado();
        entorno.crearOficina(motor());
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        // After the office: creating it registers the office's own routines.
        grabado = std::make_unique<ProcedimientoGrabado>();
        filtros.desde = QDate(2026, 3, 1);
        filtros.hasta = QDate(2026, 3, 8);
    }

    // A result row in the order of the procedure, with the state as the tenth field. The reference
    // XYZ_AR_1 gives the prefix something to be removed from.
    static QVariantList filaResultado(const QString &despacho, const QString &estado)
    {
        return {despacho, QStringLiteral("I"), QStringLiteral("02/03/2026"), QStringLiteral("IC04"),
                QStringLiteral("XYZ_AR_1"), QStringLiteral("XYZ_AR_1"), QVariant(), QVariant(), QVariant(), estado};
    }

    // The connections go before the test's folder does.
    void TearDown() override { reiniciarEstado(); }

    // Declared before grabado, so it is destroyed after it.
    EntornoPrueba entorno;
    // A pointer because the recorder has to be built in the middle of SetUp, after the office; a
    // plain member would be built before it.
    std::unique_ptr<ProcedimientoGrabado> grabado;
    ProcedimientoGrabado &procedimiento() { return *grabado; }
    GrillaFalsa grilla;
    VentanaFalsa ventana;
    FiltrosLista filtros;
};

TEST_F(CargarGrillaTest, LosFiltrosDeLaVentanaLleganAlProcedimiento)
{
    // One row in this table is enough to turn on the twelfth argument, although nothing in filtros
    // mentions CUITs.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO B2V_CuitsFiltro (CUIT) VALUES ('30111111118')"));
    filtros.xFecha = false;
    filtros.xInterno = true;
    filtros.ordenAsc = true;
    filtros.ordenDesc = false;
    filtros.mostrarImpo = 1;
    filtros.mostrarExpo = 2;
    filtros.busqueda[2].elegida = true;
    filtros.valor = QStringLiteral(" FC-0001 ");
    CargarGrilla(grilla, ventana, filtros, 0);
    // Read by position: order by operation 1, ascending 0, others 0, imports 1, exports 0 because
    // the box is grey, platform 1, the two hide options 0, hide OK 1, CUIT filter 1, search kind 3
    // from busqueda[2], and the text without its blanks.
    EXPECT_EQ(procedimiento().argumentos,
              (QVariantList{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-08"), 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 3,
                            QStringLiteral("FC-0001")}));
}

// These run on the embedded databases and through the SQLite ODBC driver.
using CargarGrillaMotoresTest = PorMotor<CargarGrillaTest>;
INSTANTIATE_TEST_SUITE_P(Motores, CargarGrillaMotoresTest, ambosMotores(), NombreMotor());

TEST_P(CargarGrillaMotoresTest, LlenaColoreaEInformaLaCantidad)
{
    procedimiento().resultado.campos = QStringList(10, QStringLiteral("c"));
    for (int i = 0; i < 10; ++i)
        procedimiento().resultado.campos[i] = QStringLiteral("c%1").arg(i);
    // One row for each colouring outcome: yellow in spite of the lower case, no colour, and white
    // for the empty state.
    procedimiento().resultado.filas = {filaResultado(QStringLiteral("A"), QStringLiteral("prc/ok")),
                                     filaResultado(QStringLiteral("B"), QStringLiteral("OK")),
                                     filaResultado(QStringLiteral("C"), QString())};
    // CargarGrilla takes the prefix from mod(), so it must be set before the call. XYZ_AR_1 then
    // shows as 1 in column 6.
    mod().ConfiguracionB2V.sCFG_PrefijoVandrel = QStringLiteral("XYZ_AR");
    CargarGrilla(grilla, ventana, filtros, 2);
    ASSERT_EQ(grilla.filas(), 4);
    EXPECT_EQ(grilla.fuente, QStringLiteral("Courier New"));
    EXPECT_EQ(grilla.texto(1, 6), QStringLiteral("1"));
    EXPECT_EQ(grilla.colores.value({1, 0}), (ColorRGB{255, 255, 0}));
    // OK has no colour, so row 2 must have no entry at all; comparing with white would not show
    // the difference.
    EXPECT_FALSE(grilla.colores.contains({2, 0}));
    EXPECT_EQ(grilla.colores.value({3, 10}), (ColorRGB{255, 255, 255}));
    EXPECT_TRUE(grilla.repintado);
    // The last argument of CargarGrilla is the row to select once the rows are in.
    EXPECT_EQ(grilla.filaSeleccionada, 2);
    // The message counts operations without the header: 3, although the grid has 4 rows.
    EXPECT_EQ(ventana.estados.last(), QStringLiteral("Listando 3 operaciones encontradas."));
}

TEST_F(CargarGrillaTest, SinConjuntoDeResultadosSoloQuedaElEncabezado)
{
    // The recorder was given no fields, so the procedure returns no result set. That leads to a
    // different message from a set with fields and no rows, which the next test covers.
    CargarGrilla(grilla, ventana, filtros, 0);
    EXPECT_EQ(grilla.filas(), 1);
    EXPECT_EQ(ventana.estados.last(), QStringLiteral("No se encontraron operaciones con el criterio de busqueda actual."));
}

TEST_F(CargarGrillaTest, ConjuntoVacioListaCero)
{
    // One field is enough to make this a result set; with no rows in it the count of 0 is
    // reported.
    procedimiento().resultado.campos = {QStringLiteral("DESPACHO")};
    CargarGrilla(grilla, ventana, filtros, 0);
    EXPECT_EQ(grilla.filas(), 1);
    EXPECT_EQ(ventana.estados.last(), QStringLiteral("Listando 0 operaciones encontradas."));
}

TEST_F(CargarGrillaTest, UnErrorAMitadDeLaCargaSeInformaYLaGrillaVuelveAPintarse)
{
    procedimiento().resultado.campos = QStringList(10, QStringLiteral("c"));
    procedimiento().resultado.filas = {filaResultado(QStringLiteral("A"), QString()),
                                     filaResultado(QStringLiteral("B"), QString())};
    // The first operation goes in and the second raises the error.
    grilla.fallarAlAgregar = 1;
    CargarGrilla(grilla, ventana, filtros, 0);
    // Painting is switched off during the load and has to come back on after an error too, or the
    // operator would be left with a frozen grid.
    EXPECT_TRUE(grilla.repintado);
    // The header and the first operation stay: a load that breaks off is not undone.
    EXPECT_EQ(grilla.filas(), 2);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QStringLiteral("in procedure CargarGrilla of Módulo Mod_Main")));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);
}

TEST_F(CargarGrillaTest, UnProcedimientoQueFallaSeInforma)
{
    // The error now comes from the call itself, before there are rows to read, and its own text
    // must reach the operator.
    procedimiento().fallar = true;
    CargarGrilla(grilla, ventana, filtros, 0);
    EXPECT_TRUE(grilla.repintado);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QLatin1String("Tiempo de espera agotado")));
}

// Does not use the fixture, because its SetUp would store a connection. After the reset mod() has
// none, and CargarGrilla must turn that into one message with no exception reaching the caller.
TEST(CargarGrillaSinConexion, SeInformaEnLugarDeFallar)
{
    EntornoPrueba entorno;
    reiniciarEstado();
    GrillaFalsa grilla;
    VentanaFalsa ventana;
    CargarGrilla(grilla, ventana, FiltrosLista{}, 0);
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1u);
    EXPECT_TRUE(grilla.repintado);
}

} // namespace
