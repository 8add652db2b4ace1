#include "inbound/window/frm_config.h"

#include "common/ajustes_usuario.h"
#include "inbound/core/estado_vandrel.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/por_motor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FrmConfigTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        ev.entorno.crearOficina(motor());
        ev.conectado();
        ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "INSERT INTO catalogo (idcatalogo, descripcion) VALUES ('ZETA', 'Zeta S.A.'), ('AUSTRAL', 'Austral S.A.');"
            "INSERT INTO UNIDADES (id, descripcion) VALUES ('07', 'UNIDAD'), ('01', 'KILOGRAMO NETO');"
            "INSERT INTO ORG (PAI, ORI) VALUES ('US', '212'), ('BR', '203');"
            "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01');"
            "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PermitirTransferirDI', '1'), ('DepurarDistintosNormal', NULL)"));
    }
    QString ajuste(const char *seccion, const char *entrada)
    {
        return LeerAjusteUsuario(kAplicacionVandrel, QString::fromLatin1(seccion), QString::fromLatin1(entrada));
    }
    QString interruptor(const QString &propiedad)
    {
        return ev.valor(QStringLiteral("select coalesce(valor, 'NULL') from tablasistema where propiedad = ?"), {propiedad});
    }
    QCheckBox *casilla(FrmConfig &v, const char *nombre) { return v.findChild<QCheckBox *>(QString::fromLatin1(nombre)); }

    EntornoVandrel ev;
    DialogoRelacionGuionado relaciones;
};

// Opening: missing switch rows are inserted with their default and shown with it; a row "1" is
// checked and any other value (a null too) unchecked; the stored catalogue is selected.
TEST_F(FrmConfigTest, AlAbrirMuestraLosValoresYLosPredeterminadosQueInserta)
{
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("PRCESM"), QStringLiteral("N"));
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral("ZETA"));
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN"), QStringLiteral("C:\\V2B\\"));
    ev.estado.bABoAI_IDART2 = true;
    ev.estado.iDepurarDistintosNormal = 1;

    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();

    EXPECT_EQ(v.windowTitle(), QStringLiteral("Configuración"));
    EXPECT_EQ(v.txtEstadoMercaderia->text(), QStringLiteral("N"));
    EXPECT_EQ(v.txt_RUTAV2B->text(), QStringLiteral("C:\\V2B\\"));
    ASSERT_EQ(v.cboCatalogo->count(), 2);
    EXPECT_EQ(v.cboCatalogo->itemText(0), QStringLiteral("[AUSTRAL] Austral S.A."));
    EXPECT_EQ(v.cboCatalogo->currentText(), QStringLiteral("[ZETA] Zeta S.A."));
    EXPECT_TRUE(v.cboUnidad->isHidden());
    EXPECT_EQ(v.cboUnidad->currentIndex(), 0);   // no unit stored: the first one
    EXPECT_FALSE(v.CHK_UsoAuto_ABoAI->isChecked());
    EXPECT_TRUE(v.CHK_ABoAI_IDART2->isChecked());

    EXPECT_TRUE(casilla(v, "PermitirTransferirDI")->isChecked());
    EXPECT_FALSE(casilla(v, "chkDepurarDistintosNormal")->isChecked());   // a null
    EXPECT_EQ(ev.estado.iDepurarDistintosNormal, 0);
    EXPECT_TRUE(casilla(v, "UsarTablaRelacionPaises")->isChecked());       // inserted with '1'
    EXPECT_TRUE(casilla(v, "PermitirLeerBroker")->isChecked());
    EXPECT_FALSE(casilla(v, "PermitirLeerBroker")->isEnabled());
    EXPECT_FALSE(casilla(v, "chkQuiereSobreEscribir")->isChecked());
    EXPECT_EQ(interruptor(QStringLiteral("UsarRelacionPaises")), QStringLiteral("1"));
    EXPECT_EQ(interruptor(QStringLiteral("usarcodarticuloalternativo")), QStringLiteral("0"));
    EXPECT_EQ(ev.estado.iUsarRelacionPaises, 1);
    EXPECT_EQ(ev.estado.iUsarLecturaBrokerDeDI, 1);

    ASSERT_EQ(v.lstRELPAIS->rowCount(), 2);
    EXPECT_EQ(v.lstRELPAIS->item(0, 0)->text(), QStringLiteral("BR"));
    EXPECT_EQ(v.lstRELPAIS->item(0, 1)->text(), QStringLiteral("203"));
    EXPECT_EQ(v.lstRELUNIDAD->rowCount(), 1);
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.isEmpty());
}

// The Esc that closes the catalogue's drop-down list is pressed in the list; its release reaches the
// window, which neither saves nor closes. The window's own Esc then saves and closes it.
TEST_F(FrmConfigTest, EscQueCierraLaListaDelCatalogoNoGuardaNiCierra)
{
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.show();
    v.cboCatalogo->setFocus();
    QTest::keyClick(v.cboCatalogo, Qt::Key_F4);
    QWidget *desplegada = QApplication::activePopupWidget();
    ASSERT_TRUE(desplegada);
    QTest::keyPress(desplegada->focusWidget() ? desplegada->focusWidget() : desplegada, Qt::Key_Escape);
    ASSERT_FALSE(QApplication::activePopupWidget());
    QTest::keyRelease(v.cboCatalogo, Qt::Key_Escape);

    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(ajuste("GENERAL", "USOAUTO_ABoAI"), QString());
    QTest::keyClick(v.cboCatalogo, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(ajuste("GENERAL", "USOAUTO_ABoAI"), QStringLiteral("0"));
}

// Esc saves every value, and the defaults inserted at opening are saved as shown.
TEST_F(FrmConfigTest, EscGuardaTodoYCierra)
{
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral("AUSTRAL"));
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.setResult(-1);
    v.txtEstadoMercaderia->setText(QStringLiteral("U"));
    v.txtMarca->setText(QStringLiteral("ZETA"));
    v.txt_RUTAV2B->setText(QStringLiteral("C:\\Bajadas\\"));
    v.cboCatalogo->setCurrentIndex(1);
    v.CHK_UsoAuto_ABoAI->setChecked(true);
    casilla(v, "PermitirTransferirDI")->setChecked(false);
    casilla(v, "chkQuiereSobreEscribir")->setChecked(true);

    QTest::keyClick(v.txtMarca, Qt::Key_Escape);

    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(ajuste("CONFIG", "PRCESM"), QStringLiteral("U"));
    EXPECT_EQ(ajuste("CONFIG", "INTCAT"), QStringLiteral("ZETA"));
    EXPECT_EQ(ajuste("CONFIG", "INTDUN"), QStringLiteral("01"));
    EXPECT_EQ(ajuste("CONFIG", "AA_MARCA"), QStringLiteral("ZETA"));
    EXPECT_EQ(ajuste("CONFIG", "FTPDOWN"), QStringLiteral("C:\\Bajadas\\"));
    EXPECT_EQ(ajuste("GENERAL", "RUTAV2B"), QStringLiteral("C:\\Bajadas\\"));
    EXPECT_EQ(ajuste("GENERAL", "USOAUTO_ABoAI"), QStringLiteral("1"));
    EXPECT_EQ(ajuste("GENERAL", "ABoAI_IDART2"), QStringLiteral("0"));
    EXPECT_EQ(ev.estado.sINTCAT, QStringLiteral("ZETA"));
    EXPECT_EQ(ev.estado.sPRCESM, QStringLiteral("U"));
    EXPECT_TRUE(ev.estado.bUSOAUTO_ABoAI);

    EXPECT_EQ(interruptor(QStringLiteral("PermitirTransferirDI")), QStringLiteral("0"));
    EXPECT_EQ(interruptor(QStringLiteral("QuiereSobreEscribirInternoEnVDL")), QStringLiteral("1"));
    EXPECT_EQ(interruptor(QStringLiteral("UsarRelacionPaises")), QStringLiteral("1"));
    EXPECT_EQ(interruptor(QStringLiteral("UsarLecturaBrokerDeDI")), QStringLiteral("1"));
    EXPECT_EQ(interruptor(QStringLiteral("DepurarDistintosNormal")), QStringLiteral("0"));
    // The switch globals keep what the opening loaded.
    EXPECT_EQ(ev.estado.iPermitirTransferirDI, 1);
    EXPECT_EQ(ev.valor(QStringLiteral("select count(*) from tablasistema")), QStringLiteral("7"));
}

// A stored catalogue that names none, or none stored, selects no catalogue; Esc then stores none,
// and a typed text that is no entry stores none either.
TEST_F(FrmConfigTest, NoEligeUnCatalogoQueElOperadorNoEligio)
{
    for (const QString &guardado : {QString(), QStringLiteral("VIEJO")}) {
        GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), guardado);
        ev.estado.sINTCAT = QStringLiteral("x");
        FrmConfig v(ev.estado, relaciones);
        v.Form_Load();
        EXPECT_EQ(v.cboCatalogo->currentIndex(), -1) << guardado.toStdString();
        EXPECT_TRUE(v.cboCatalogo->currentText().isEmpty());
        v.GrabarySalir();
        EXPECT_EQ(ajuste("CONFIG", "INTCAT"), QString());
        EXPECT_EQ(ev.estado.sINTCAT, QString());
    }
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.cboCatalogo->setCurrentIndex(0);
    v.cboCatalogo->setEditText(QStringLiteral("[OTRO] Otro"));
    v.GrabarySalir();
    EXPECT_EQ(ajuste("CONFIG", "INTCAT"), QString());
}

// Closing the window without Esc changes nothing of what it shows.
TEST_F(FrmConfigTest, CerrarSinEscNoGuardaNada)
{
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("PRCESM"), QStringLiteral("N"));
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.txtEstadoMercaderia->setText(QStringLiteral("U"));
    v.cboCatalogo->setCurrentIndex(0);
    casilla(v, "PermitirTransferirDI")->setChecked(false);
    v.show();
    v.close();
    EXPECT_EQ(v.result(), QDialog::Rejected);
    EXPECT_EQ(ajuste("CONFIG", "PRCESM"), QStringLiteral("N"));
    EXPECT_EQ(ajuste("CONFIG", "INTCAT"), QString());
    EXPECT_EQ(ajuste("GENERAL", "RUTAV2B"), QString());
    EXPECT_EQ(interruptor(QStringLiteral("PermitirTransferirDI")), QStringLiteral("1"));
    EXPECT_EQ(ev.estado.sINTCAT, QString());
}

// These run on the embedded databases and through the SQLite ODBC driver.
using FrmConfigMotoresTest = PorMotor<FrmConfigTest>;
INSTANTIATE_TEST_SUITE_P(Motores, FrmConfigMotoresTest, ambosMotores(), NombreMotor());

// Delete asks and deletes the selected relation; No keeps it; Insert shows the relation dialog and
// lists again; Delete in an empty list does nothing.
TEST_P(FrmConfigMotoresTest, AgregaYEliminaRelaciones)
{
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.lstRELPAIS->selectRow(1);   // US - 212
    ev.entorno.dialogos.respuestas = {Respuesta::No, Respuesta::Si};
    QTest::keyClick(v.lstRELPAIS, Qt::Key_Delete);
    EXPECT_EQ(v.lstRELPAIS->rowCount(), 2);
    QTest::keyClick(v.lstRELPAIS, Qt::Key_Delete);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 2);
    EXPECT_EQ(ev.entorno.dialogos.mensajes.at(1).texto, QStringLiteral("Confirma eliminar la relación US - 212"));
    EXPECT_EQ(v.lstRELPAIS->rowCount(), 1);
    EXPECT_EQ(ev.valor(QStringLiteral("select count(*) from ORG")), QStringLiteral("1"));

    relaciones.respuestas = {QStringLiteral("07")};
    ev.estado.sValorDialogo = QStringLiteral("NAR");
    QTest::keyClick(v.lstRELUNIDAD, Qt::Key_Insert);
    ASSERT_EQ(relaciones.llamadas.size(), 1);
    EXPECT_EQ(relaciones.llamadas.first().tipo, TipoRelacion::Unidad);
    EXPECT_EQ(v.lstRELUNIDAD->rowCount(), 2);

    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ORG"));
    v.ORI_CargarListado();
    v.ORI_Eliminar();
    EXPECT_EQ(ev.entorno.dialogos.mensajes.size(), 2);
}

// A relation already removed by someone else stays listed, without a message.
TEST_P(FrmConfigMotoresTest, UnaRelacionYaBorradaQuedaEnLaLista)
{
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.lstRELUNIDAD->selectRow(0);
    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM UNIDADREL"));
    v.Cmd_EliminarRelacionUnidad->click();
    EXPECT_EQ(v.lstRELUNIDAD->rowCount(), 1);
    EXPECT_EQ(ev.entorno.dialogos.mensajes.size(), 1);   // only the question
}

// A failure while saving is reported and the window stays open.
TEST_F(FrmConfigTest, UnFalloAlGuardarSeInformaYLaVentanaSigueAbierta)
{
    FrmConfig v(ev.estado, relaciones);
    v.Form_Load();
    v.setResult(-1);
    ev.estado.cnINTERNOS.reset();
    v.GrabarySalir();
    EXPECT_EQ(v.result(), -1);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(ev.entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("91 - seccion [ProcesoVandrel.frmConfig.GrabarySalir]")));
}

} // namespace
