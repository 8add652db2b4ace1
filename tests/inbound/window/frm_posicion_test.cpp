/*
 * Drives the position dialog with synthetic keys, from the search box through the list to the
 * editor that receives the choice. Enter in the search box fills the list, a released arrow key
 * shows the current row's texts and suffixes, and Enter in the list writes the position to destino
 * and closes. SetUp seeds the NCM database with positions and suffix masks that make order,
 * matching and padding show. The failure cases break a table or the connection and expect one
 * message and no leftover cursor.
 */
#include "inbound/window/frm_posicion.h"

#include "inbound/core/estado_vandrel.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/por_motor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FrmPosicionTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        ev.entorno.crearOficina(motor());
        ev.conectado();
        // Rows go in out of order and two share 8252.00.00, told apart by [002]. A list entry
        // joins the first three columns: 8252.00.00, 000 and B give 8252.00.00.000B. In sufidos,
        // blanks in sim leave the rest of the position open, so '82' covers everything below it.
        ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral(
            "INSERT INTO ncm ([001], [002], [003], [004], [010]) VALUES "
            "('8252.10.00', '000', 'C', 'SEGUNDA', 'PRIMERA'), ('8252.00.00', '100', 'K', NULL, 'CUCHILLAS'), "
            "('8252.00.00', '000', 'B', 'LAS DEMAS', 'CUCHILLAS'), ('9504.50.00', '000', 'X', '', 'CONSOLAS');"
            "INSERT INTO sufidos (sim, sufijo, detalle) VALUES "
            "('82  .  .  .   ', 'AA', ' MARCA '), ('8252.  .  .   ', 'BC01', 'NUEVO'), ('8252.00.  .   ', 'ZZZZZ', 'LARGO'), "
            "('8252.00.00.000', 'AB', 'MODELO'), ('8252.00.00.100', 'XX', 'OTRA POSICION')"));
    }
    QStringList lista(QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r.append(l->item(i)->text());
        return r;
    }

    EntornoVandrel ev;
    QLineEdit destino;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using FrmPosicionMotoresTest = PorMotor<FrmPosicionTest>;
INSTANTIATE_TEST_SUITE_P(Motores, FrmPosicionMotoresTest, ambosMotores(), NombreMotor());

// The typed dots are wildcards; the positions come in the nomenclator's order, the first selected.
TEST_P(FrmPosicionMotoresTest, EnterEnLaBusquedaListaLasPosiciones)
{
    FrmPosicion v(ev.estado, &destino);
    // A dot matches a run of characters, not just one: 8252.10.00 is listed too, because its 8252
    // is followed further on by 00.
    v.TxtNCMF->setText(QStringLiteral("8252.00"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    EXPECT_EQ(lista(v.LstNCM), (QStringList{QStringLiteral("8252.00.00.000B"), QStringLiteral("8252.00.00.100K"),
                                            QStringLiteral("8252.10.00.000C")}));
    EXPECT_EQ(v.LstNCM->currentRow(), 0);
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.isEmpty());

    v.TxtNCMF->setText(QStringLiteral("9504"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    EXPECT_EQ(lista(v.LstNCM), QStringList{QStringLiteral("9504.50.00.000X")});
}

TEST_F(FrmPosicionTest, SinCoincidenciasAvisaYEnBlancoNoBusca)
{
    FrmPosicion v(ev.estado, &destino);
    // Blanks alone start no search, so not even the notice appears.
    v.TxtNCMF->setText(QStringLiteral("   "));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.isEmpty());

    v.TxtNCMF->setText(QStringLiteral(" 8252"));   // searched with its blank
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(ev.entorno.dialogos.mensajes.first().texto, QStringLiteral("Posición no encontrada."));
    EXPECT_EQ(ev.entorno.dialogos.mensajes.first().icono, Icono::Exclamacion);
    EXPECT_EQ(v.LstNCM->count(), 0);
}

// An arrow key released in the list shows the current position's descriptions and suffixes; an
// arrow in an empty list empties both panes.
TEST_P(FrmPosicionMotoresTest, LasFlechasMuestranDescripcionYSufijos)
{
    FrmPosicion v(ev.estado, &destino);
    v.TxtNCMF->setText(QStringLiteral("8252.00"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    // A lone release does not move the selection, so row 0 is what is shown: [010], a blank line,
    // then [004].
    QTest::keyRelease(v.LstNCM, Qt::Key_Down);
    EXPECT_EQ(v.LbDescripcion->toPlainText(), QStringLiteral("CUCHILLAS\n\nLAS DEMAS"));
    QStringList sufijos = lista(v.LstSufijos);
    // Sorted, as the order is not checked. The code is padded to five characters and the detail
    // trimmed: AA plus three blanks plus MARCA, while ZZZZZ fills the width and runs into LARGO.
    // XX is absent because its mask names 8252.00.00.100.
    sufijos.sort();
    EXPECT_EQ(sufijos, (QStringList{QStringLiteral("AA   MARCA"), QStringLiteral("AB   MODELO"), QStringLiteral("BC01 NUEVO"),
                                    QStringLiteral("ZZZZZLARGO")}));

    v.LstNCM->setCurrentRow(2);
    QTest::keyRelease(v.LstNCM, Qt::Key_Up);
    EXPECT_EQ(v.LbDescripcion->toPlainText(), QStringLiteral("PRIMERA\n\nSEGUNDA"));

    v.LstNCM->clear();
    QTest::keyRelease(v.LstNCM, Qt::Key_Up);
    EXPECT_TRUE(v.LbDescripcion->toPlainText().isEmpty());
    EXPECT_EQ(v.LstSufijos->count(), 0);
}

// The window shows a failure's description alone: for the database's own words, that is a sentence
// saying what was being read and from which database, the database's text after it.
TEST_F(FrmPosicionTest, UnFalloDeLaBaseAlMostrarLosDatosDiceQueBase)
{
    FrmPosicion v(ev.estado, &destino);
    v.TxtNCMF->setText(QStringLiteral("8252.00"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    // Dropped only after the search has filled the list, so it is the suffix query that fails.
    ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral("DROP TABLE sufidos"));
    QTest::keyRelease(v.LstNCM, Qt::Key_Down);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    const QString texto = ev.entorno.dialogos.mensajes.first().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se pudo ")) && texto.contains(QStringLiteral(" en la base de datos ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NCM"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("no such table: sufidos"))) << texto.toStdString();
    // No override cursor may survive a failed read, or the whole application would keep showing
    // it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FrmPosicionTest, EnterEnLaListaEscribeLaPosicionEnElEditor)
{
    destino.setText(QStringLiteral("8252.00.00.000B"));
    FrmPosicion v(ev.estado, &destino);
    v.TxtNCMF->setText(destino.text());
    // The search box keeps ten characters, which cuts the .000B off a position taken from the
    // editor.
    EXPECT_EQ(v.TxtNCMF->text(), QStringLiteral("8252.00.00"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    v.LstNCM->setCurrentRow(1);
    QTest::keyClick(v.LstNCM, Qt::Key_Return);
    EXPECT_EQ(destino.text(), QStringLiteral("8252.00.00.100K"));
    EXPECT_EQ(v.result(), QDialog::Accepted);

    FrmPosicion vacia(ev.estado, &destino);
    // Enter with an empty list still writes: the editor loses the earlier 8252.00.00.100K.
    QTest::keyClick(vacia.LstNCM, Qt::Key_Return);
    EXPECT_EQ(destino.text(), QString());
}

TEST_F(FrmPosicionTest, EscOCtrlCCierranSinEscribir)
{
    destino.setText(QStringLiteral("previa"));
    // Ctrl+C closes only with exactly that modifier; with Shift added the dialog stays open.
    for (const auto &[tecla, mods, cierra] :
         {std::tuple{Qt::Key_Escape, Qt::KeyboardModifiers(), true}, std::tuple{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier), true},
          std::tuple{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), false}}) {
        FrmPosicion v(ev.estado, &destino);
        v.TxtNCMF->setText(QStringLiteral("8252"));
        QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
        // A new QDialog already has result 0, which equals Rejected; -1 makes a real close
        // distinguishable from none.
        v.setResult(-1);
        QTest::keyClick(v.LstNCM, tecla, mods);
        EXPECT_EQ(v.result(), cierra ? int(QDialog::Rejected) : -1);
        EXPECT_EQ(destino.text(), QStringLiteral("previa"));
    }
}

TEST_F(FrmPosicionTest, UnFalloEnLaBusquedaSeInforma)
{
    FrmPosicion v(ev.estado, &destino);
    // Reset after the dialog is built: it looks the connection up in the state when searching, so
    // the failure shows at Enter.
    ev.estado.cnNCM.reset();
    v.TxtNCMF->setText(QStringLiteral("8252"));
    QTest::keyClick(v.TxtNCMF, Qt::Key_Return);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("91 - ")));
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("Sección []")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
