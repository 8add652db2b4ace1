/*
 * Drives the settings window and the dialog that adds a relation through their real widgets, found
 * by object name, and checks what comes out in three places: the record behind cfg(), the office
 * tables read with valor(), and the scripted dialogs in entorno.dialogos. A test queues its
 * replies there before the action that uses them, and the questions asked pile up until the test
 * clears them. FrmConfigMotoresTest repeats its cases for both database engines, while
 * CuitFiltroTest takes the engine from the row of its table. The record must be filled before a
 * window is built, since the controls are checked straight after construction.
 */
#include "outbound/window/frm_config.h"

#include "common/ajustes_usuario.h"
#include "outbound/core/configuracion.h"
#include "outbound/core/mod_main.h"
#include "tests/outbound/core/entorno_despacho.h"
#include "tests/support/por_motor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A fresh office (no settings rows) with the outbound state on it.
class FrmConfigTest : public EntornoDespacho
{
protected:
    template<typename T>
    T *control(QWidget *w, const char *nombre)
    {
        // The search goes through the whole tree under `w` and needs both the name and the type to
        // match. A label asked for as a QLineEdit therefore gives null, and the expectation prints
        // the name that was not found.
        T *c = w->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QStringList columna(QTableWidget *g, int c)
    {
        // Gives one entry per row, from top to bottom. A cell without an item counts as an empty
        // text, so the length equals rowCount() and a comparison cannot hide a missing cell.
        QStringList r;
        for (int f = 0; f < g->rowCount(); ++f)
            r << (g->item(f, c) ? g->item(f, c)->text() : QString());
        return r;
    }

    // The initialiser uses `entorno`, which comes from the base class and so is already built. The
    // per-user settings then live in a file of the test's own folder.
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
};

// These run on the embedded databases and through the SQLite ODBC driver.
using FrmConfigMotoresTest = PorMotor<FrmConfigTest>;
// Each TEST_P of the suite runs once for each value of ambosMotores(), and NombreMotor() supplies
// the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, FrmConfigMotoresTest, ambosMotores(), NombreMotor());

TEST_P(FrmConfigMotoresTest, MuestraLosAjustesEnMemoria)
{
    cfg().sCFG_PrefijoVandrel = QStringLiteral("XYZ_AR");
    cfg().bCFG_ComprimirZIP = true;
    cfg().bCFG_OcultarEstadoServExt = true;
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    // No load call follows the constructor, so the values set above have to reach the controls
    // during construction.
    Frm_Config ventana(VersionPrograma{1, 2, 3});
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Proceso Vandrel B2V  -  (Configuracion)"));
    EXPECT_EQ(control<QLabel>(&ventana, "Lbl_Version")->text(), QStringLiteral("v.1.2.3"));
    EXPECT_EQ(control<QLineEdit>(&ventana, "txt_PrefijoVandrel")->text(), QStringLiteral("XYZ_AR"));
    EXPECT_EQ(control<QLineEdit>(&ventana, "Txt_ClienteRef")->text(), QStringLiteral("KD"));
    EXPECT_TRUE(control<QCheckBox>(&ventana, "Chk_ComprimirZIP")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(&ventana, "Chk_OcultarEstadoServExt")->isChecked());
    // Nothing above sets this flag, so it stands at its default. The check would catch a window
    // that ticked its boxes without looking at the record.
    EXPECT_FALSE(control<QCheckBox>(&ventana, "Chk_PaisesSIM")->isChecked());
    EXPECT_EQ(control<QCheckBox>(&ventana, "Chk_ReqDI_Impo")->toolTip(),
              QStringLiteral("Requerimiento de archivo \"DI\" para generar XML"));
    // The blank at the end belongs to the expected caption.
    EXPECT_EQ(control<QLabel>(&ventana, "Label1")->text(), QStringLiteral("[F11] - Guardar  [Esc] - Salir "));
}

// The first F11 on an office without the keys inserts the 27 table rows; the 28th switch is each
// user's own. Later saves update them; a text goes as typed, a flag as "1" or "0".
TEST_F(FrmConfigTest, F11GuardaLos28AjustesEnSusAlmacenes)
{
    Frm_Config ventana(VersionPrograma{1, 0, 0});
    QString prefijos;
    // Joins the two prefixes with a bar, so one comparison further down covers both values and
    // their order: " Imp_ |Exp".
    ventana.alGuardarPrefijos = [&](const QString &p, const QString &e) { prefijos = p + QLatin1Char('|') + e; };
    // The window has to be visible before the key is pressed, or the isVisible() check after the
    // save could not hold.
    ventana.show();
    // The blanks around the text are deliberate. They are expected back from the table, the record
    // and the callback, so trimming on the way would fail the test.
    control<QLineEdit>(&ventana, "txt_PrefijoVandrel")->setText(QStringLiteral(" Imp_ "));
    control<QLineEdit>(&ventana, "txt_PrefijoVandrelExpo")->setText(QStringLiteral("Exp"));
    control<QCheckBox>(&ventana, "Chk_ComprimirZIP")->setChecked(true);
    control<QCheckBox>(&ventana, "Chk_OcultarEstadoServExt")->setChecked(true);
    // Before F11 nothing reaches the record.
    EXPECT_FALSE(cfg().bCFG_ComprimirZIP);
    // The key goes to a text field, as it does while the user is typing, and the window must still
    // take it as its own.
    QTest::keyClick(control<QLineEdit>(&ventana, "Txt_ClienteRef"), Qt::Key_F11);

    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA")).toInt(), 27);
    // The per-user switch must leave no row in the shared table. The next line finds it by passing
    // true to GetValorConfig, whereas the office keys are read with false.
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA WHERE Propiedad = ?"),
                    {QStringLiteral("B2V_OcultarEstadoServExt")}).toInt(), 0);
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_OcultarEstadoServExt"), true), QStringLiteral("1"));
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_PrefijoVandrel"), false), QStringLiteral(" Imp_ "));
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_ComprimirZIP"), false), QStringLiteral("1"));
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_PaisesSIM"), false), QStringLiteral("0"));
    EXPECT_TRUE(cfg().bCFG_ComprimirZIP);
    EXPECT_EQ(cfg().sCFG_PrefijoVandrel, QStringLiteral(" Imp_ "));
    EXPECT_EQ(prefijos, QStringLiteral(" Imp_ |Exp"));
    EXPECT_TRUE(ventana.isVisible());   // stays open

    // A second save updates the same rows.
    control<QCheckBox>(&ventana, "Chk_ComprimirZIP")->setChecked(false);
    // Saves by a direct call, without the key. The box was unticked just above, so the stored flag
    // has to go from "1" to "0".
    ventana.Guardar();
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA")).toInt(), 27);
    EXPECT_EQ(GetValorConfig(QStringLiteral("B2V_ComprimirZIP"), false), QStringLiteral("0"));
}

TEST_F(FrmConfigTest, EscCierraSinGuardar)
{
    Frm_Config ventana(VersionPrograma{1, 0, 0});
    ventana.show();
    // Leaves an unsaved change behind. If Esc saved, the record would hold true and the table
    // would have 27 rows instead of none.
    control<QCheckBox>(&ventana, "Chk_ComprimirZIP")->setChecked(true);
    QTest::keyClick(control<QCheckBox>(&ventana, "Chk_ComprimirZIP"), Qt::Key_Escape);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_FALSE(cfg().bCFG_ComprimirZIP);
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM TABLASISTEMA")).toInt(), 0);
}

TEST_P(FrmConfigMotoresTest, RelacionesPorClienteAgregarYQuitar)
{
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    Frm_Config ventana(VersionPrograma{1, 0, 0});
    auto *conceptos = control<QTableWidget>(&ventana, "MsFgRelacionConcepto");
    EXPECT_EQ(conceptos->horizontalHeaderItem(0)->text(), QStringLiteral("Relacion Origen"));
    // The apostrophe would end a text literal in SQL if the value were pasted into the statement.
    // It has to survive the insert, the load, the question and the deletion.
    EXPECT_TRUE(AgregarRelacion(TipoRelacion::Concepto, QStringLiteral("010"), QStringLiteral("D'I")));
    ventana.CargarGrillaRelacionConcepto();
    EXPECT_EQ(columna(conceptos, 1), QStringList{QStringLiteral("D'I")});
    // Another client code does not see it.
    cfg().sCFG_ClienteRef = QStringLiteral("RQ");
    // The client code is taken from the record at the time of the load, so changing cfg() and
    // loading again is enough to switch to another client's rows.
    ventana.CargarGrillaRelacionConcepto();
    EXPECT_EQ(conceptos->rowCount(), 0);
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    ventana.CargarGrillaRelacionConcepto();
    // Stops the test here if the row is missing, because the steps below select row 0.
    ASSERT_EQ(conceptos->rowCount(), 1);

    // "D" with the header row current does nothing; with a row, asks with its codes; No keeps it.
    EXPECT_FALSE(ventana.DeleteRelacionConcepto());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    conceptos->setCurrentCell(0, 0);
    // The replies are used in order. The first deletion gets No, keeps the row and returns false;
    // the second gets Si and returns true.
    entorno.dialogos.respuestas = {Respuesta::No, Respuesta::Si};
    EXPECT_FALSE(ventana.DeleteRelacionConcepto());
    // Looked at before the second deletion, which asks again and would add another text to the
    // list.
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Desea quitar la relacion de Concepto (010 -> D'I)")});
    EXPECT_TRUE(ventana.DeleteRelacionConcepto());
    // Loads again before counting, so the zero speaks for the table and not just for the grid.
    ventana.CargarGrillaRelacionConcepto();
    EXPECT_EQ(conceptos->rowCount(), 0);

    // Currencies: the description stays empty for a row added here, and is shown when the table has one.
    entorno.ejecutar(QStringLiteral("HISTORIAL"),
                     QStringLiteral("INSERT INTO RelacionMonedas (IDSIM, IDISO, Descripcion) VALUES ('DOL', 'USD', 'Dolar')"));
    // Repeats the pair inserted by SQL just above. The second entry is accepted, which leaves two
    // DOL rows, one with a description and one without.
    EXPECT_TRUE(AgregarRelacion(TipoRelacion::Moneda, QStringLiteral("DOL"), QStringLiteral("USD")));
    EXPECT_TRUE(AgregarRelacion(TipoRelacion::Moneda, QStringLiteral("060"), QStringLiteral("EUR")));
    ventana.CargarGrillaRelacionMoneda();
    auto *monedas = control<QTableWidget>(&ventana, "MsFgRelacionMoneda");
    // The rows come sorted by origin code, and digits sort before letters, so 060 precedes both
    // DOL rows.
    EXPECT_EQ(columna(monedas, 0), (QStringList{QStringLiteral("060"), QStringLiteral("DOL"), QStringLiteral("DOL")}));
    QStringList descripciones = columna(monedas, 2);
    // The two DOL rows tie on the origin code, so the order of their descriptions is not fixed.
    // Sorting puts the two empty texts first, and the join gives "||Dolar".
    descripciones.sort();
    EXPECT_EQ(descripciones.join(u'|'), QStringLiteral("||Dolar"));
    // Deleting the pair removes both of its rows.
    monedas->setCurrentCell(1, 0);
    entorno.dialogos.respuestas = {Respuesta::Si};
    EXPECT_TRUE(ventana.DeleteRelacionMoneda());
    ventana.CargarGrillaRelacionMoneda();
    EXPECT_EQ(columna(monedas, 0), QStringList{QStringLiteral("060")});
}

TEST_P(FrmConfigMotoresTest, DialogoDeAltaF11GuardaYEscNo)
{
    Frm_AgregarRelacion dialogo(TipoRelacion::Pais);
    dialogo.show();
    control<QLineEdit>(&dialogo, "txt_PaisOrigen")->setText(QStringLiteral("200"));
    control<QLineEdit>(&dialogo, "Txt_PaisDestino")->setText(QStringLiteral("AR"));
    // F11 is pressed in the destination field. It must both write the pair and close the dialog,
    // and the query below reads the table itself to prove the first part.
    QTest::keyClick(control<QLineEdit>(&dialogo, "Txt_PaisDestino"), Qt::Key_F11);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT IDISO FROM RelacionPaises WHERE IDSIM = '200'")).toString(),
              QStringLiteral("AR"));

    Frm_AgregarRelacion otro(TipoRelacion::Pais);
    otro.show();
    control<QLineEdit>(&otro, "txt_PaisOrigen")->setText(QStringLiteral("201"));
    QTest::keyClick(control<QLineEdit>(&otro, "txt_PaisOrigen"), Qt::Key_Escape);
    EXPECT_FALSE(otro.isVisible());
    // The one row is the pair 200 to AR saved by the first dialog. A count of 2 would mean that
    // Esc had stored the half-filled 201.
    EXPECT_EQ(valor(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT COUNT(*) FROM RelacionPaises")).toInt(), 1);
}

// One reply to the input box together with what must follow from it: whether a row is stored and
// which message appears.
struct CasoCuit
{
    const char *nombre;
    // nullptr stands for a cancelled box, while "" is a box accepted with nothing typed. Both must
    // end without a message.
    const char *entrada;
    bool guardado;
    const char *mensaje;   // nullptr: none
    MotorOficina motor = MotorOficina::Sqlite;
};

class CuitFiltroTest : public FrmConfigTest, public ::testing::WithParamInterface<CasoCuit>
{
protected:
    // Lets a single row of the table choose ODBC while the others keep the default engine.
    MotorOficina motor() const override { return GetParam().motor; }
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoCuit &c, std::ostream *os)
{
    *os << c.nombre;
}

TEST_P(CuitFiltroTest, SoloOnceDigitos)
{
    const CasoCuit &c = GetParam();
    Frm_Config ventana(VersionPrograma{1, 0, 0});
    // Keeps cancelled and empty apart: nullptr becomes an empty optional, "" an optional that
    // holds an empty text.
    entorno.dialogos.entradas = {c.entrada ? std::optional<QString>(QString::fromLatin1(c.entrada)) : std::nullopt};
    ventana.Cmd_InsCuitFiltro_Click();
    auto *lista = control<QTableWidget>(&ventana, "MsFgFiltroCUIT");
    EXPECT_EQ(lista->rowCount(), c.guardado ? 1 : 0);
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM B2V_CuitsFiltro")).toInt(), c.guardado ? 1 : 0);
    // Decoded as UTF-8 because the message has an accented letter. The digits and signs typed in
    // the cases are plain ASCII, so Latin-1 is enough for them.
    EXPECT_EQ(entorno.dialogos.textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    // The question appears exactly once, so a refused value must not make the window ask again.
    EXPECT_EQ(entorno.dialogos.preguntasEntrada, QStringList{QStringLiteral("Ingresar un CUIT a Filtrar")});
}

const char kSoloDigitos[] = "Debera ingresar únicamente los 11 digitos del CUIT";

// The cases with a dash, a blank or a plus sign are 11 characters long, like a valid entry. A test
// of the length alone would let them in, so they prove that each character has to be a digit. Ten
// and twelve digits cover both sides of the limit.
INSTANTIATE_TEST_SUITE_P(Entradas, CuitFiltroTest,
                         ::testing::Values(CasoCuit{"OnceDigitos", "30712345678", true, nullptr},
                                           CasoCuit{"OnceDigitosPorOdbc", "30712345678", true, nullptr, MotorOficina::Odbc},
                                           CasoCuit{"DiezDigitos", "3071234567", false, kSoloDigitos},
                                           CasoCuit{"DoceDigitos", "307123456789", false, kSoloDigitos},
                                           CasoCuit{"ConGuion", "30-71234567", false, kSoloDigitos},
                                           CasoCuit{"ConBlanco", "3071234567 ", false, kSoloDigitos},
                                           CasoCuit{"ConSigno", "+3071234567", false, kSoloDigitos},
                                           CasoCuit{"Vacio", "", false, nullptr},
                                           CasoCuit{"Cancelado", nullptr, false, nullptr}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_P(FrmConfigMotoresTest, QuitarUnCuitQuitaTodasSusFilas)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO B2V_CuitsFiltro (CUIT) VALUES ('30712345678'); INSERT INTO B2V_CuitsFiltro (CUIT) VALUES ('30712345678')"));
    // Built after the inserts, because the list is expected to show both rows without a separate
    // load.
    Frm_Config ventana(VersionPrograma{1, 0, 0});
    auto *lista = control<QTableWidget>(&ventana, "MsFgFiltroCUIT");
    EXPECT_EQ(lista->rowCount(), 2);
    entorno.dialogos.respuestas = {Respuesta::No};
    ventana.Cmd_DelCuitFiltro_Click();
    EXPECT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Quitar del filtro el CUIT 30712345678 ?")});
    // No reply is queued for this click. The scripted dialogs then give an answer that lets the
    // deletion go ahead, and one confirmation removes both rows with that CUIT.
    ventana.Cmd_DelCuitFiltro_Click();
    EXPECT_EQ(lista->rowCount(), 0);
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT COUNT(*) FROM B2V_CuitsFiltro")).toInt(), 0);
    // An empty list: nothing asked.
    entorno.dialogos.mensajes.clear();
    ventana.Cmd_DelCuitFiltro_Click();
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

} // namespace
