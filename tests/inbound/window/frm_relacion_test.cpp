/*
 * Checks the dialog that ties a client's code to a country or unit. estado.sValorDialogo carries
 * data both ways: the caller puts the client code there, Form_Load() moves it to txtValor and
 * empties it, and F11 saves the relation and leaves the chosen id. Leaving with Esc keeps it
 * empty, so no id reaches the caller.
 */
#include "inbound/window/frm_relacion.h"

#include "inbound/core/estado_vandrel.h"
#include "tests/support/entorno_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FrmRelacionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        estado.cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        entorno.ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("INSERT INTO PAIS (id, descripcion) VALUES ('200', 'ARGENTINA'), ('438', 'ALEMANIA')"));
    }
    // Reads ORG directly, past the dialog; an empty string means no relation is stored.
    QString relacion(const QString &pai)
    {
        Conexion &cn = *estado.cnINTERNOS;
        cn.setSql(QStringLiteral("SELECT ORI FROM ORG WHERE PAI = ?"), {pai});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    EntornoPrueba entorno;
    EstadoVandrel estado;
};

TEST_F(FrmRelacionTest, F11GuardaLaRelacionElegidaYDevuelveElCodigo)
{
    estado.sValorDialogo = QStringLiteral("DE");
    FrmRelacion dialogo(TipoRelacion::Pais, estado);
    dialogo.Form_Load();

    EXPECT_EQ(dialogo.objectName(), QStringLiteral("frmRelPais"));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Establecer Pais"));
    EXPECT_EQ(dialogo.txtValor->text(), QStringLiteral("DE"));
    EXPECT_TRUE(estado.sValorDialogo.isEmpty());
    ASSERT_EQ(dialogo.cboPais->count(), 2);
    // Inserted second but listed first: the entries are ordered by description.
    EXPECT_EQ(dialogo.cboPais->itemText(0), QStringLiteral("ALEMANIA (438)"));
    EXPECT_EQ(dialogo.cboPais->currentIndex(), 0);
    // isHidden() rather than isVisible(), which is false for children of a dialog never shown.
    EXPECT_TRUE(dialogo.cboidPais->isHidden());

    dialogo.cboPais->setCurrentIndex(1);
    dialogo.txtValor->setText(QStringLiteral("ALE"));   // the operator may change the client code
    QTest::keyRelease(dialogo.txtValor, Qt::Key_F11);

    // Index 1 is ARGENTINA, so its id 200 is returned and stored under ALE, the code as edited,
    // not DE.
    EXPECT_EQ(estado.sValorDialogo, QStringLiteral("200"));
    EXPECT_EQ(relacion(QStringLiteral("ALE")), QStringLiteral("200"));
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(FrmRelacionTest, EscSaleSinGuardar)
{
    estado.sValorDialogo = QStringLiteral("DE");
    FrmRelacion dialogo(TipoRelacion::Pais, estado);
    dialogo.Form_Load();
    // The default result equals Rejected, so it is changed first to prove that Esc closed the
    // dialog.
    dialogo.setResult(-1);
    QTest::keyClick(dialogo.txtValor, Qt::Key_Escape);
    EXPECT_TRUE(estado.sValorDialogo.isEmpty());
    EXPECT_EQ(relacion(QStringLiteral("DE")), QString());
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
}

TEST_F(FrmRelacionTest, UnFalloAlListarSeInformaYElDialogoAbreVacio)
{
    // With no connection the list query fails, but Form_Load() reports it under the name of the
    // unit variant and returns.
    estado.cnINTERNOS.reset();
    FrmRelacion dialogo(TipoRelacion::Unidad, estado);
    dialogo.Form_Load();
    EXPECT_EQ(dialogo.cboPais->count(), 0);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("\r\n\r\n91 - seccion [ProcesoVandrel.frmRelUnidad.Form_Load]")));
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Critico);
}

} // namespace
