/*
 * Drives the manual assignment window with real key presses against small throwaway databases and
 * checks the result in three places: the grids, the recorded message boxes and the ART rows read
 * back. The fixture builds the data, opens the window and replaces the way it shows its assignment
 * dialog, so a case can act inside that dialog through alDialogo. Enter on the lower grid assigns
 * the selected subitem to the selected article after a question; entering the upper grid opens the
 * dialog for typed values. The connections live in the global mod(), so it is reset around each
 * case.
 */
#include "outbound/window/frm_asignacion_manual.h"

#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// The manual assignment window on an office of its own: a DI operation of three articles and a
// declaration of three subitems.
class AsignacionManualVentana : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // The order matters: the global state is reset first, the databases must exist before they are
    // connected to, and the rows must be in place before the window is shown, because cases check
    // the filled grids without calling LoadGrids themselves.
    void SetUp() override
    {
        reiniciarEstado();
        entorno.crearOficina(motor());
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        // The articles go in as 17, 5, 9, so a grid that merely kept insertion order would fail
        // the check that 9 is in the first row. Articles 17 and 5 share one licence subitem and
        // their quantities add up to its 10; 9 has no licence.
        entorno.ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, PRCNCM, ARTCAN, "
                                        "DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA) VALUES "
                                        "('DI-1', 17, 'N17', 'IRC17', '8471', 4, 'DJ1', '1', '1'),"
                                        "('DI-1', 5, 'N5', 'IRC5', '8471', 6, 'DJ1', '1', '1'),"
                                        "('DI-1', 9, 'N9', 'IRC9', '8504', 150.5, NULL, NULL, NULL)"));
        // The last subitem declares 0, which exercises the fallback to its item's quantity of 7.
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, "
                                        "CANTIDAD_DECLARADA, DECLARACION_A_CANCELAR, NRO_ITEM_A_CANCELAR) VALUES "
                                        "('D-1', '1', '8471', 10, 'DJ1', '1'), ('D-1', '2', '8504', 7, 'DJ1', '2');"
                                        "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, REFERENCIA) VALUES "
                                        "('D-1', 1, '0001', 10, '1'), ('D-1', 2, '0001', 7, '1'), ('D-1', 2, '0002', 0, '2')"));
        ventana = std::make_unique<Frm_AsignacionManual>();
        ventana->setOperacionDI_(QStringLiteral("DI-1"));
        ventana->setOperacionIMPOSIM_(QStringLiteral("D-1"));
        ventana->mostrarDialogo = [this](Frm_AsignarITEMSUBITEMDJ &d) {
            // Shown without its own event loop: the test's keys reach it while it is open.
            d.show();
            // A failed ASSERT returns only from this lambda, not from the test: the case goes on
            // with dialogoCaption empty and alDialogo not run.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            dialogoCaption = d.windowTitle();
            if (alDialogo)
                alDialogo(d);
            // Covers an action that left the dialog open, such as a refused value, so that it does
            // not stay over the window.
            d.hide();
        };
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    }
    void TearDown() override
    {
        // The window goes before the reset because it works on the connections that mod() holds.
        ventana.reset();
        reiniciarEstado();
    }

    QTableWidget *di() { return ventana->findChild<QTableWidget *>(QStringLiteral("MSFG_DI")); }
    QTableWidget *sim() { return ventana->findChild<QTableWidget *>(QStringLiteral("MSFG_IMPO_SIM")); }
    QString texto(const char *nombre) { return ventana->findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }
    // Needs a current row: with none, item() gives a null pointer. Column 0 is hidden from the
    // operator but still holds the ARTORD, which identifies an article when its row changes.
    QString artordActual() { return di()->item(di()->currentRow(), 0)->text(); }
    // Reads the table and not the grid, so it proves what was really written. A NULL column comes
    // back as an empty string, so a licence never set and one cleared look the same here.
    QStringList licencia(int artord)
    {
        Recordset rs;
        Conexion &cn = *mod().cnINTERNOS;
        cn.setSql(QStringLiteral("SELECT DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA FROM ART WHERE INTNRO = 'DI-1' AND ARTORD = ?"),
                  {artord});
        EXPECT_TRUE(cn.crearrs(rs));
        return {rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString()};
    }
    QColor fondo(int fila) { return sim()->item(fila, 0)->background().color(); }

    EntornoPrueba entorno;
    // Declared after entorno, so it is destroyed before it even if TearDown did not run.
    std::unique_ptr<Frm_AsignacionManual> ventana;
    // What a case does while the dialog is open; left empty, the dialog just opens and hides.
    std::function<void(Frm_AsignarITEMSUBITEMDJ &)> alDialogo;
    // Stays empty until a dialog is shown, which lets a case prove that none was.
    QString dialogoCaption;
};

TEST_F(AsignacionManualVentana, CargaColoreaYSeleccionaElPrimerArticulo)
{
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Asignacion Manual"));
    EXPECT_EQ(texto("Lbl_DI"), QStringLiteral("DI-1"));
    EXPECT_EQ(texto("Lbl_Impo"), QStringLiteral("D-1"));
    // 4 + 6 + 150.5 = 160.5, shown with a decimal comma.
    EXPECT_EQ(texto("Lbl_DI_CantArts"), QStringLiteral("Cant. Arts. :0003 [Sum Arts:160,5]"));
    // 10 + 7 + 7 = 24: the subitem of 0 counts with its item's 7.
    EXPECT_EQ(texto("Lbl_IMPOCantSubitems"), QStringLiteral("Cant. Subs. :0003 [Sum Arts:24]"));
    EXPECT_EQ(di()->currentRow(), 0);
    EXPECT_EQ(artordActual(), QStringLiteral("9"));   // without a licence item first
    EXPECT_TRUE(di()->isColumnHidden(0));
    // No subitem is preselected, so Enter cannot assign one the operator did not choose.
    EXPECT_EQ(sim()->currentRow(), -1);
    // 4 and 6 reach the subitem's 10; no article on the other two subitems.
    EXPECT_EQ(fondo(0), QColor(0, 255, 255));
    EXPECT_EQ(fondo(1), QColor(255, 0, 0));
    EXPECT_EQ(fondo(2), QColor(255, 0, 0));
    EXPECT_EQ(sim()->item(2, 4)->text(), QStringLiteral("7"));   // the item's quantity for a subitem of 0
}

// These run on the embedded databases and through the SQLite ODBC driver.
using AsignacionManualVentanaMotores = PorMotor<AsignacionManualVentana>;
INSTANTIATE_TEST_SUITE_P(Motores, AsignacionManualVentanaMotores, ambosMotores(), NombreMotor());

TEST_P(AsignacionManualVentanaMotores, EnterEnUnSubitemPreguntaAsignaYMantieneElArticulo)
{
    // Nothing selected below: Enter asks nothing.
    sim()->setFocus();
    // Clearing the selection alone would leave a current cell, so both are cleared.
    sim()->setCurrentCell(-1, -1);
    sim()->clearSelection();
    QTest::keyClick(sim(), Qt::Key_Return);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());

    // Answered No: nothing written.
    sim()->setCurrentCell(1, 0);
    // Answers are queued for the boxes to come; nobody is there to press a button.
    entorno.dialogos.respuestas = {Respuesta::No};
    QTest::keyClick(sim(), Qt::Key_Return);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes[0].texto.startsWith(QStringLiteral("Asignar al ITRC:[IRC9] (CodArt:[N9])")));
    EXPECT_EQ(licencia(9), (QStringList{QString(), QString(), QString()}));

    // Yes: written, reloaded, the same article selected again although its row moved.
    entorno.dialogos.respuestas = {Respuesta::Si};
    // Row 1 is still current because a No reloads nothing, so the same subitem is asked about
    // again.
    QTest::keyClick(sim(), Qt::Key_Return);
    // Item and subitem are written with four digits, although the seeded articles hold a plain 1.
    // The colours checked before and after show that both forms find their subitem.
    EXPECT_EQ(licencia(9), (QStringList{QStringLiteral("DJ1"), QStringLiteral("0002"), QStringLiteral("0001")}));
    EXPECT_EQ(artordActual(), QStringLiteral("9"));
    // Article 9 now has a licence item, so it loses its place at the top and moves from row 0 to
    // row 2.
    EXPECT_EQ(di()->currentRow(), 2);
    EXPECT_EQ(sim()->currentRow(), 1);
    // 150.5 differs from the subitem's 7.
    EXPECT_EQ(fondo(1), QColor(255, 255, 0));
}

// With no articles the lower grid still has its subitems, so a current subitem alone must not be
// enough to ask or write. Its first row turns red, as no article reaches it any more.
TEST_F(AsignacionManualVentana, EnterSinArticuloNoHaceNada)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ART"));
    ventana->LoadGrids();
    ASSERT_EQ(di()->rowCount(), 0);
    sim()->setCurrentCell(0, 0);
    ventana->EnterGrillaIMPOSIM();
    ventana->EnterGrillaDI();
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(dialogoCaption.isEmpty());
    EXPECT_EQ(fondo(0), QColor(255, 0, 0));
}

// F9 in the assignment dialog: one to four digits or an explicit clear; a refused value and a failed
// write are told and nothing is reloaded; Esc leaves without writing.
struct CasoF9
{
    const char *nombre;
    const char *item;
    const char *subitem;
    // True expects no message box; false expects exactly one and the licence as seeded.
    bool grabado;
    QStringList esperado;   // the article's licence columns afterwards
};

class DialogoF9 : public AsignacionManualVentana, public ::testing::WithParamInterface<CasoF9>
{
};

// One bad field refuses the whole entry: with item 7a and subitem 3, not even the new number DJ7
// is written. The article is checked by ARTORD and not by row, since a reload may reorder the
// grid.
TEST_P(DialogoF9, GuardaORechaza)
{
    const CasoF9 &c = GetParam();
    di()->setCurrentCell(1, 0);   // ARTORD 17 or 5, by their NCM: 5 comes first... read it
    const int artord = di()->item(1, 0)->text().toInt();
    alDialogo = [&](Frm_AsignarITEMSUBITEMDJ &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txt_DJNRO"))->setText(QStringLiteral("DJ7"));
        d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM"))->setText(QString::fromLatin1(c.item));
        d.findChild<QLineEdit *>(QStringLiteral("txt_DJSUBITEM"))->setText(QString::fromLatin1(c.subitem));
        // The key goes to a text field, where the operator's focus would be, so it also proves
        // that F9 works from there.
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM")), Qt::Key_F9);
    };
    // Returns after the dialog is done, so the locals that alDialogo captures by reference are
    // still alive when it runs.
    ventana->EnterGrillaDI();
    EXPECT_EQ(dialogoCaption, QStringLiteral("Asignar ITEM/SUBITEM DJAI ARTORD [%1]").arg(artord));
    EXPECT_EQ(licencia(artord), c.esperado);
    EXPECT_EQ(entorno.dialogos.mensajes.size(), c.grabado ? 0 : 1);
    EXPECT_EQ(artordActual(), QString::number(artord));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, DialogoF9,
    ::testing::Values(CasoF9{"UnDigito", "7", "3", true, {"DJ7", "0007", "0003"}},
                      CasoF9{"Vacios", "", "", true, {"DJ7", "", ""}},
                      CasoF9{"Letras", "7a", "3", false, {"DJ1", "1", "1"}},
                      CasoF9{"SubitemNegativo", "7", "-3", false, {"DJ1", "1", "1"}}),
    PorNombre());

TEST_F(AsignacionManualVentana, EscEnElDialogoNoGrabaNiRecarga)
{
    // Rows 1 and 2 hold articles 5 and 17, both seeded with DJ1, 1, 1, so the expected licence
    // does not depend on their order.
    di()->setCurrentCell(2, 0);
    const int artord = di()->item(2, 0)->text().toInt();
    alDialogo = [&](Frm_AsignarITEMSUBITEMDJ &d) {
        // The stored 1 is offered as 0001; after Esc the table still holds 1, so the padding is
        // not written back either.
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM"))->text(), QStringLiteral("0001"));
        d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM"))->setText(QStringLiteral("9"));
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM")), Qt::Key_Escape);
        EXPECT_TRUE(d.bCancel());
    };
    ventana->EnterGrillaDI();
    EXPECT_EQ(licencia(artord), (QStringList{QStringLiteral("DJ1"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(di()->currentRow(), 2);
}

// An update that finds no row counts as a failed write, not as a silent success. The grid still
// lists article 9, which is how the dialog can open for it.
TEST_F(AsignacionManualVentana, UnaEscrituraFallidaSeInforma)
{
    // The article went away while the window was open.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ART WHERE ARTORD = 9"));
    alDialogo = [&](Frm_AsignarITEMSUBITEMDJ &d) {
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("txt_DJITEM")), Qt::Key_F9);
        EXPECT_TRUE(d.isVisible() || d.result() != QDialog::Accepted);
    };
    ventana->EnterGrillaDI();
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes[0].texto, QStringLiteral("No se pudo grabar la asignacion del articulo ARTORD [9]."));
}

// An error in an event is shown with the window's name; the window stays.
TEST_F(AsignacionManualVentana, UnErrorDeUnEventoSeMuestra)
{
    // The subitems are already in the grid, so the question still appears; the missing table is
    // only met after the Yes. That gives two boxes: the question, then the error.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DROP TABLE ITEMS_SUBITEMS"));
    sim()->setCurrentCell(0, 0);
    entorno.dialogos.respuestas = {Respuesta::Si};
    QTest::keyClick(sim(), Qt::Key_Return);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 2);
    EXPECT_TRUE(entorno.dialogos.mensajes[1].texto.contains(QStringLiteral("in procedure MSFG_IMPO_SIM_KeyDown of Formulario Frm_AsignacionManual")))
        << entorno.dialogos.mensajes[1].texto.toStdString();
    EXPECT_TRUE(ventana->isVisible());
}

} // namespace
