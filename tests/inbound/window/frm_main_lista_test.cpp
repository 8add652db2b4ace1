/*
 * Exercises the main window's operation list, its deletion, the step-3 counters and the invoice
 * grid against a seeded office. SetUp creates the office, connects, inserts the rows and loads the
 * pending list, so each case starts with A-1 and B-2 showing. The cases then call the window's
 * procedures or send it key events, and compare the widgets with the tables. Dialogs are recorded
 * by the environment, which also supplies the answers to the window's questions.
 */
#include "inbound/window/frm_main.h"

#include "common/escritorio.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/lista_internos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/por_motor.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class SinSelectorLista : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

// The operation list and the step-3 panel on an office with two operations.
class ListaInternos : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // The order matters: the office has to exist before conectado(), and the rows have to be in
    // place before the list is loaded, because the list is a snapshot that later changes to the
    // tables do not reach.
    void SetUp() override
    {
        p.entorno.crearOficina(motor());
        p.conectado();
        // A-1 holds one article for each PRCCRC value the counters tell apart: OK, POS, SUF and
        // NULL. C-3 is the one marked 'S', so the pending queries must leave it out, and INTALTA
        // runs B-2, A-1, C-3 so that ordering by date shows.
        p.entorno.ejecutar(
            QStringLiteral("INTERNOS"),
            QStringLiteral(
                "INSERT INTO INTN (INTNRO, INTPROCESADO, INTALTA, INTTYPE) VALUES ('A-1', 'N', '2026-01-02', 'IP'), "
                "('B-2', 'N', '2026-01-01', 'EP'), ('C-3', 'S', '2026-01-03', 'IP');"
                "INSERT INTO ART (INTNRO, ARTORD, ARTFAC, ARTTOT, FACCDV, FACMON, PRCEST, PRCCRC) VALUES "
                "('A-1', 1, 'F1', 10.5, 'FOB', 'USD', 'A', 'OK'), ('A-1', 2, 'F1', 2, 'FOB', 'USD', '', 'POS'), "
                "('A-1', 3, 'F2', 7, 'CIF', 'EUR', NULL, 'SUF'), ('A-1', 4, 'F2', 1, 'CIF', 'EUR', 'A', NULL), "
                "('B-2', 1, 'G', 1, 'FOB', 'USD', 'A', 'OK');"
                "INSERT INTO DESCARGAS_ART (Interno, desord, artord, cantidad) VALUES ('A-1', 1, 1, 12.3), ('A-1', 2, 1, 0.0456);"
                "INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES ('A-1', 1, 'F1');"
                "INSERT INTO INTNFLags (INTNRO, FlagName, FlagValue) VALUES ('A-1', 'x', '1')"));
        ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosPendientes));
    }

    QStringList columna(QTableWidget *t, int c) const
    {
        QStringList r;
        for (int i = 0; i < t->rowCount(); ++i)
            r.append(t->item(i, c) ? t->item(i, c)->text() : QString());
        return r;
    }
    QString cuantos(const QString &tabla, const QString &columnaInterno)
    {
        return p.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'A-1'").arg(tabla, columnaInterno));
    }

public:
    EntornoVandrel p;
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado{escritorio};
    LectorGrabado lector;
    SinSelectorLista selector;
    // Declared last because members are built in order and destroyed in reverse: the window is
    // given the state, reader and picker above and must not outlive them.
    FrmMain ventana{p.estado, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("hoy")};
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ListaInternosMotores = PorMotor<ListaInternos>;
INSTANTIATE_TEST_SUITE_P(Motores, ListaInternosMotores, ambosMotores(), NombreMotor());

TEST_P(ListaInternosMotores, TheListShowsTheQuerysRowsUnderTheirCaptions)
{
    QStringList titulos;
    for (int c = 0; c < ventana.FRAM1LstInternos->columnCount(); ++c)
        titulos.append(ventana.FRAM1LstInternos->horizontalHeaderItem(c)->text());
    EXPECT_EQ(titulos, (QStringList{"Interno", "Alta", "Proc", "Tipo", "Usuario Lectura", "Usuario Transferido"}));
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"A-1", "B-2"}));

    // Each load replaces the rows. All three operations come with the newest INTALTA first: C-3 (3
    // January), A-1 (the 2nd), B-2 (the 1st).
    ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosTodos));
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"C-3", "A-1", "B-2"}));
    ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosPorNombre));
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"A-1", "B-2"}));
}

TEST_P(ListaInternosMotores, DeleteAsksAndRemovesTheOperationWithAllItsRows)
{
    ventana.FRAM1LstInternos->setCurrentCell(0, 0);
    // One answer is queued, so the first Delete is refused; the second finds the queue empty and
    // goes through.
    p.entorno.dialogos.respuestas = {Respuesta::No};
    QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(ventana.FRAM1LstInternos, &suprimir);
    EXPECT_EQ(p.entorno.dialogos.textos(), QStringList{"Desea eliminar el Interno A-1?"});
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"A-1", "B-2"}));
    EXPECT_EQ(cuantos(QStringLiteral("ART"), QStringLiteral("INTNRO")), QStringLiteral("4"));

    QCoreApplication::sendEvent(ventana.FRAM1LstInternos, &suprimir);
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), QStringList{"B-2"});
    // The rows must go from five tables, not from INTN alone; the streamed name tells which one
    // kept some.
    for (const auto &[tabla, col] : {std::pair{"INTN", "INTNRO"}, {"ART", "INTNRO"}, {"DESCARGAS_ART", "Interno"},
                                     {"FACTURAS", "interno"}, {"INTNFLags", "INTNRO"}})
        EXPECT_EQ(cuantos(QString::fromLatin1(tabla), QString::fromLatin1(col)), QStringLiteral("0")) << tabla;
}

TEST_F(ListaInternos, AnOperationAlreadyGoneStaysListed)
{
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM INTN WHERE INTNRO = 'A-1'"));
    ventana.FRAM1LstInternos->setCurrentCell(0, 0);
    // The articles are deleted although INTN has no row left to remove, yet the list keeps its
    // line for A-1.
    ventana.FRAM1_EliminarInterno();
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"A-1", "B-2"}));
    EXPECT_EQ(cuantos(QStringLiteral("ART"), QStringLiteral("INTNRO")), QStringLiteral("0"));
}

TEST_F(ListaInternos, ADeletionThatFailsHalfwayLeavesTheOperationWhole)
{
    // Without FACTURAS the deletion fails on that table. The four articles and the INTN row must
    // still be there afterwards, so nothing deleted earlier in the run may stick.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE FACTURAS"));
    ventana.FRAM1LstInternos->setCurrentCell(0, 0);
    ventana.FRAM1_EliminarInterno();
    // The last text is the one to look at, because the confirmation question was recorded before
    // the error.
    EXPECT_TRUE(p.entorno.dialogos.textos().last().endsWith(QStringLiteral(" - seccion [ProcesoVandrel.frmInterno.EliminarInterno]")));
    EXPECT_EQ(cuantos(QStringLiteral("ART"), QStringLiteral("INTNRO")), QStringLiteral("4"));
    EXPECT_EQ(cuantos(QStringLiteral("INTN"), QStringLiteral("INTNRO")), QStringLiteral("1"));
    EXPECT_EQ(columna(ventana.FRAM1LstInternos, 0), (QStringList{"A-1", "B-2"}));
}

TEST_F(ListaInternos, TheCountersAndTheDischargeTotal)
{
    // Of the four articles two have PRCEST 'A' and two have it blank or NULL, which gives the 2
    // and 2; POS and SUF make the two errors.
    ventana.FRAM3_CargarEstadisticas(QStringLiteral("A-1"));
    EXPECT_EQ(ventana.FRAM3_lbTotal->text(), QStringLiteral("0004"));
    EXPECT_EQ(ventana.FRAM3_lbEnCatalogo->text(), QStringLiteral("0002"));
    EXPECT_EQ(ventana.FRAM3_lbNuevos->text(), QStringLiteral("0002"));
    EXPECT_EQ(ventana.FRAM3_lbErroneos->text(), QStringLiteral("0002"));   // NULL is not counted
    EXPECT_EQ(ventana.FRAM3_lbErrPos->text(), QStringLiteral("0001"));
    EXPECT_EQ(ventana.FRAM3_lbErrSuf->text(), QStringLiteral("0001"));
    // 12.3 + 0.0456 = 12.3456, rounded to three decimals; the label pads the whole part to four
    // digits and uses a decimal comma.
    EXPECT_DOUBLE_EQ(ventana.iDescargas, 12.346);
    EXPECT_EQ(ventana.FRAM3_lbTotalDescargas->text(), QStringLiteral("0012,346"));
    EXPECT_EQ(ventana.Lbl_Interno->text(), QStringLiteral("A-1"));

    // An unknown operation must reset what A-1 left on the labels and in iDescargas.
    ventana.FRAM3_CargarEstadisticas(QStringLiteral("NADA"));
    for (QLabel *l : {ventana.FRAM3_lbTotal, ventana.FRAM3_lbEnCatalogo, ventana.FRAM3_lbNuevos, ventana.FRAM3_lbErroneos,
                      ventana.FRAM3_lbErrPos, ventana.FRAM3_lbErrSuf})
        EXPECT_EQ(l->text(), QStringLiteral("0000"));
    EXPECT_EQ(ventana.FRAM3_lbTotalDescargas->text(), QStringLiteral("0000,000"));
    EXPECT_EQ(ventana.iDescargas, 0);
}

TEST_F(ListaInternos, TheInvoiceGridGroupsTheArticlesByInvoiceConditionAndCurrency)
{
    ventana.CargarGrillaFactura(QStringLiteral("A-1"));
    ASSERT_EQ(ventana.msGrid->columnCount(), 4);
    QStringList titulos;
    for (int c = 0; c < 4; ++c)
        titulos.append(ventana.msGrid->horizontalHeaderItem(c)->text());
    EXPECT_EQ(titulos, (QStringList{"FACTURA", "DIVISAS", "INCOTERM", "MONEDA"}));
    QStringList filas;
    for (int i = 0; i < ventana.msGrid->rowCount(); ++i)
        filas.append(columna(ventana.msGrid, 0)[i] + '|' + columna(ventana.msGrid, 1)[i] + '|' + columna(ventana.msGrid, 2)[i]
                     + '|' + columna(ventana.msGrid, 3)[i]);
    // Sorted because the grid's row order is not part of the check. F1 sums 10.5 + 2 = 12,5 and F2
    // sums 7 + 1 = 8, shown without decimals.
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"F1|12,5|FOB|USD", "F2|8|CIF|EUR"}));

    // With no articles even the columns go, so captions cannot be read from an empty grid.
    ventana.CargarGrillaFactura(QStringLiteral("NADA"));
    EXPECT_EQ(ventana.msGrid->columnCount(), 0);
    EXPECT_EQ(ventana.msGrid->rowCount(), 0);
}

} // namespace
