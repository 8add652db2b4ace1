/*
 * Drives the article editor, the suffix option window and the results window through their
 * widgets, keys and methods, and checks what reaches the ART table. A case starts from rows
 * written with SQL, builds a window on the shared state, loads it, and then reads back the
 * widgets, the recorded message texts and the saved columns. The editor and the results window are
 * joined by two things: the tag that names the row to open, and sValorDialogo, where a save leaves
 * OK so that the list is loaded again. Suffix options, suffix validation and dialog answers are
 * scripted, so no case waits for a person.
 */
#include "inbound/window/frm_articulo.h"
#include "inbound/window/frm_articulo_sufijos.h"
#include "inbound/window/frm_resultados.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/wizard/constructor_sufijos.h"
#include "inbound/wizard/validador_sufijos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/por_motor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the suffix option window: each request takes the next scripted line, whatever
// options it is offered.
class OpcionesFijasArticulo : public OpcionesSufijo
{
public:
    QStringList respuestas;
    QString elegir(const QStringList &, const QString &) override
    {
        // The empty check comes first because takeFirst() must not be called on an empty list;
        // with nothing scripted the answer is a null string, as when no option is taken.
        return respuestas.isEmpty() ? QString() : respuestas.takeFirst();
    }
};

// Replaces the suffix check by a fixed verdict and keeps what it was asked, so a case can see the
// exact position and suffixes the editor sends.
class ValidacionFija : public ValidacionSufijos
{
public:
    // 0 lets the save go on, and is the default so that cases about other rules are not stopped
    // here; 1, 2 and 3 make the editor refuse.
    int resultado = 0;
    // One entry per call, as position|suffixes, for example 8252.00.00.000B|AA(ZETA)-.
    QStringList llamadas;
    int ValidarSufijos(const QString &posicion, const QString &sufijos) override
    {
        llamadas.append(posicion + QLatin1Char('|') + sufijos);
        return resultado;
    }
};

// An operation with three articles: 1 rejected without position (NADI 8252.00.00.000B), 2 rejected
// with a position and a specific-duty unit, 3 accepted.
class EditorArticulo : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // The backend comes from the virtual motor(), so a derived fixture that overrides it runs the
    // same rows on another engine. The office has to exist before the connection is made and the
    // rows are inserted.
    void SetUp() override
    {
        ev.entorno.crearOficina(motor());
        ev.conectado();
        // The editor's tag carries an order number and an invoice but no operation, so the
        // operation must be chosen here before a window loads.
        ev.estado.sInternoSeleccionado = QStringLiteral("X-1");
        // The details matter to the cases: article 7 has blanks around its NADI and a NULL PRCSCA,
        // article 8 has no country, and article 9 is complete and can be saved as it stands.
        // Changing one of them changes what several cases prove.
        ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "INSERT INTO PAIS (id, descripcion) VALUES ('438', 'ALEMANIA'), ('200', 'ARGENTINA');"
            "INSERT INTO ART (INTNRO, ARTORD, ARTFAC, ARTNRO, ARTDSC, ARTNAD, ARTCAN, ARTUNI, ARTTOT, ARTTKG, PRCNCM, PRCEUN, "
            "PRCSUN, PRCSCA, PRCCAN, PRCECA, PRCDUN, PRCORI, PRCEST, PRCCRC, PRCSUF, sufMarca) VALUES "
            "('X-1', 7, 'F-1', 'CU-320', 'Cuchilla', ' 8252.00.00.000B ', 8, 12.5, 100, 3.25, '', '', '', NULL, 0, 0, '07', '438', NULL, 'ERR', '', 'ZETA'),"
            "('X-1', 8, 'F-1', 'ET-A5', 'Estuche', '', 2, 1, 2, 0, '4202.92.00.900D', '07', '01', 4, 2, 2, '07', '', 'E', 'POS', 'SIN SUFIJOS', ''),"
            "('X-1', 9, 'F-2', 'NB-14', 'Notebook', '', 1, 500, 500, 2, '8471.30.12.000U', '07', '', NULL, 1, 1, '07', '200', 'A', 'OK', 'SIN SUFIJOS', '')"));
        // A position is [001], a point, [002] and [003] together: 8252.00.00, 000 and B give
        // 8252.00.00.000B. The suffix table is keyed without the final letter. [012] gives the
        // statistical unit, [020] the specific-duty unit, and the * in [059] makes the editor show
        // the LAPI label and save PRCLAP as S.
        ev.entorno.ejecutar(QStringLiteral("NCM"), QStringLiteral(
            "INSERT INTO ncm ([001], [002], [003], [012], [020], [059]) VALUES "
            "('8252.00.00', '000', 'B', '7', '', '*'), ('4202.92.00', '900', 'D', '07', '01', ''), ('8471.30.12', '000', 'U', '07', '', '');"
            "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8252.00.00.000', 'AA', 'MARCA')"));
    }
    // Reads one ART column of operation X-1 from the database, not from the window. A NULL comes
    // back as the text NULL, which keeps it apart from an empty string. The column name is pasted
    // into the SQL because a placeholder can only stand for a value; the order number is bound.
    QString campo(const QString &c, int orden)
    {
        return ev.valor(QStringLiteral("SELECT coalesce(%1, 'NULL') FROM ART WHERE INTNRO = 'X-1' AND ARTORD = ?").arg(c), {orden});
    }

    // The editors are locals of each case and take references to these members, which therefore
    // outlive them. GoogleTest builds a new fixture for each case, so rows, messages and scripted
    // answers do not carry over.
    EntornoVandrel ev;
    OpcionesFijasArticulo opciones;
    ValidacionFija validacion;
};

TEST_F(EditorArticulo, CargaLaFilaYSinPosicionMuestraElNadi)
{
    FrmArticulo v(ev.estado, opciones, &validacion);
    // The tag names the row and must be set before CargarDatos(): 0007 is ARTORD 7 padded to four
    // digits, and F-1 after the bars is its invoice.
    v.setTag(QStringLiteral("0007||||F-1"));
    v.CargarDatos();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Modificar"));
    EXPECT_EQ(v.txtARTNRO->text(), QStringLiteral("CU-320"));
    EXPECT_EQ(v.txtARTUNI->text(), QStringLiteral("12,50000"));
    EXPECT_EQ(v.txtARTTOT->text(), QStringLiteral("100,00"));
    // PRCNCM is empty in this row, so the box falls back to ARTNAD, with the blanks around it
    // trimmed.
    EXPECT_EQ(v.txtPRCNCM->text(), QStringLiteral("8252.00.00.000B"));
    EXPECT_EQ(v.txtKgNeto->text(), QStringLiteral("03,25"));
    EXPECT_TRUE(v.txtKgNeto->isReadOnly());   // the net weight is not saved, so it cannot be edited
    EXPECT_EQ(v.cboPRCORI->currentText(), QStringLiteral("ALEMANIA"));
    EXPECT_TRUE(v.txtPRCSCA->isHidden());
    // The stored value is NULL; the hidden box still gets a number in place of an empty text.
    EXPECT_EQ(v.txtPRCSCA->text(), QStringLiteral("0"));
    EXPECT_TRUE(v.lbPRCLAP->isHidden());

    // A NADI shown in the box is not yet a position that was looked up. Without Enter in that box
    // the save stops at this message, and PRCEST stays NULL.
    QTest::keyRelease(v.txtPRCDUN, Qt::Key_F11);
    EXPECT_EQ(ev.entorno.dialogos.textos(), QStringList{QStringLiteral("Falta información sobre la posición arancelaria.")});
    EXPECT_EQ(campo(QStringLiteral("PRCEST"), 7), QStringLiteral("NULL"));
}

// Enter in the position box looks it up (commas as points), builds the suffixes, and F11 saves the
// row with points, its units, LAPI flag and suffixes, as edited by hand and accepted.
TEST_F(EditorArticulo, LaPosicionConComasSeBuscaYSeGuardaConPuntos)
{
    ev.entorno.dialogos.entradas = {QStringLiteral("zeta")};
    FrmArticulo v(ev.estado, opciones, &validacion);
    v.setTag(QStringLiteral("0007||||F-1"));
    v.CargarDatos();
    // QDialog starts with result 0, which is also Rejected. Setting -1, which is neither outcome,
    // makes any later value proof that the dialog was really finished.
    v.setResult(-1);
    v.txtPRCNCM->setText(QStringLiteral("8252,00,00,000B"));
    QTest::keyClick(v.txtPRCNCM, Qt::Key_Return);
    // The nomenclature row holds 7 and the label shows 07: the unit is padded to two digits.
    EXPECT_EQ(v.lbPRCEUN->text(), QStringLiteral("Unidad Estadistica [07]"));
    EXPECT_EQ(v.txtPRCSUF->toPlainText(), QStringLiteral("AA(ZETA)-"));
    EXPECT_FALSE(v.lbPRCLAP->isHidden());
    EXPECT_EQ(v.txtPRCNCM->text(), QStringLiteral("8252,00,00,000B"));   // the box keeps what was typed

    v.txtPRCCAN->setText(QStringLiteral("12,5"));
    v.txtARTDSC->setText(QStringLiteral("Cuchilla circular"));
    QTest::keyRelease(v.txtPRCDUN, Qt::Key_F11);

    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(ev.estado.sValorDialogo, QStringLiteral("OK"));
    // The box still has commas at this moment, so this shows that they become points before the
    // validation and not just in the SQL.
    EXPECT_EQ(validacion.llamadas, QStringList{QStringLiteral("8252.00.00.000B|AA(ZETA)-")});
    EXPECT_EQ(campo(QStringLiteral("PRCNCM"), 7), QStringLiteral("8252.00.00.000B"));
    EXPECT_EQ(campo(QStringLiteral("PRCEUN"), 7), QStringLiteral("07"));
    EXPECT_EQ(campo(QStringLiteral("PRCLAP"), 7), QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("PRCSUF"), 7), QStringLiteral("AA(ZETA)-"));
    EXPECT_EQ(campo(QStringLiteral("PRCCAN"), 7), QStringLiteral("12.5"));
    EXPECT_EQ(campo(QStringLiteral("PRCECA"), 7), QStringLiteral("12.5"));   // copied from the declared quantity
    EXPECT_EQ(campo(QStringLiteral("PRCEST"), 7), QStringLiteral("M"));
    EXPECT_EQ(campo(QStringLiteral("PRCCRC"), 7), QStringLiteral("OK"));
    EXPECT_EQ(campo(QStringLiteral("PRCORI"), 7), QStringLiteral("438"));
    EXPECT_EQ(campo(QStringLiteral("ARTDSC"), 7), QStringLiteral("Cuchilla circular"));
    EXPECT_EQ(campo(QStringLiteral("ARTTKG"), 7), QStringLiteral("3.25"));
}

// A year suffix typed with the workstation's thousands point is stored as the year typed, as the
// operator meets it: Enter in the position box asks for it, F11 saves the row.
TEST_F(EditorArticulo, UnAnioConPuntoDeMilesSeGuardaComoElAnioTipeado)
{
    // This gives 8471.30.12.000 a suffix, which SetUp leaves it without; article 9 already has
    // that position, so the case can press Enter without typing one.
    ev.entorno.ejecutar(QStringLiteral("NCM"),
                        QStringLiteral("INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8471.30.12.000', 'ZA', 'AÑO DE FABRICACION')"));
    // Read as a decimal, 2.015 would be about 2. Both spellings must give 2015, which is then
    // padded with zeros to six digits: 002015.
    for (const char *anio : {"2.015", "2015"}) {
        ev.entorno.dialogos.entradas = {QString::fromLatin1(anio)};
        FrmArticulo v(ev.estado, opciones, &validacion);
        v.setTag(QStringLiteral("0009||||F-2"));
        v.CargarDatos();
        v.setResult(-1);
        QTest::keyClick(v.txtPRCNCM, Qt::Key_Return);
        EXPECT_EQ(v.txtPRCSUF->toPlainText(), QStringLiteral("ZA(002015)-")) << anio;
        QTest::keyRelease(v.txtPRCDUN, Qt::Key_F11);
        EXPECT_EQ(v.result(), QDialog::Accepted) << anio;
        EXPECT_EQ(campo(QStringLiteral("PRCSUF"), 9), QStringLiteral("ZA(002015)-")) << anio;
    }
}

TEST_F(EditorArticulo, UnaPosicionDeLargoErroneoOInexistenteSoloAvisa)
{
    FrmArticulo v(ev.estado, opciones, &validacion);
    v.setTag(QStringLiteral("0008||||F-1"));
    v.CargarDatos();
    // A whole position has 15 characters. These have 13 and 16, one on each side of the limit, and
    // are refused for their structure before the nomenclature matters.
    for (const QString &p : {QStringLiteral("8252.00.00.00"), QStringLiteral("8252.00.00.000B.")}) {
        v.txtPRCNCM->setText(p);
        QTest::keyClick(v.txtPRCNCM, Qt::Key_Return);
    }
    // Right length but in no nomenclature row, so it gets past the structure check and fails at
    // the lookup.
    v.txtPRCNCM->setText(QStringLiteral("9999.00.00.000Z"));
    QTest::keyClick(v.txtPRCNCM, Qt::Key_Return);
    EXPECT_EQ(ev.entorno.dialogos.textos(), (QStringList{QStringLiteral("Error en la estructura de la posición"),
                                                         QStringLiteral("Error en la estructura de la posición"),
                                                         QStringLiteral("Posición no encontrada en Nomenclador")}));
    // From here on, what was loaded for article 8 must still be there: a failed lookup may not
    // clear the suffixes, the unit label or the specific-duty box.
    EXPECT_EQ(v.txtPRCSUF->toPlainText(), QStringLiteral("SIN SUFIJOS"));
    EXPECT_EQ(v.lbPRCSUN->text(), QStringLiteral("Derecho Especifico [01]"));
    EXPECT_FALSE(v.txtPRCSCA->isHidden());
    // A null override cursor means that none is left set, so the failed lookups do not leave a
    // wait cursor on the application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The declared and statistical quantities must agree when the units are the same.
TEST_F(EditorArticulo, CantidadDeclaradaYEstadistica)
{
    struct
    {
        const char *unidad;
        const char *estadistica;
        // Article 9 has statistical unit 07 and the declared quantity is 12.5 in each case. Unit
        // 07 with 10 is refused, since the units match and the quantities differ; unit 01 with 10
        // is saved, since the units differ; unit 07 with 12,5 is saved, since comma and point give
        // the same number.
        bool guarda;
    } casos[] = {{"07", "10", false}, {"01", "10", true}, {"07", "12,5", true}};
    for (const auto &c : casos) {
        FrmArticulo v(ev.estado, opciones, &validacion);
        v.setTag(QStringLiteral("0009||||F-2"));
        v.CargarDatos();
        v.setResult(-1);
        v.txtPRCDUN->setText(QString::fromLatin1(c.unidad));
        v.txtPRCCAN->setText(QStringLiteral("12.5"));
        v.txtPRCECA->setText(QString::fromLatin1(c.estadistica));
        // The fixture lives through the whole loop, so the messages of the previous case have to
        // go before this one's are compared.
        ev.entorno.dialogos.mensajes.clear();
        v.GrabarDatos();
        EXPECT_EQ(v.result(), c.guarda ? int(QDialog::Accepted) : -1) << c.unidad << c.estadistica;
        EXPECT_EQ(ev.entorno.dialogos.textos().join(u'|'),
                  c.guarda ? QString() : QStringLiteral("La Cantidad Declarada debe ser igual a la Cantidad Especifica"));
    }
}

// These run on the embedded databases and through the SQLite ODBC driver.
using EditorArticuloMotores = PorMotor<EditorArticulo>;
// Cases written with TEST_P on this alias run once for each engine; those written with TEST_F on
// EditorArticulo keep the default of motor().
INSTANTIATE_TEST_SUITE_P(Motores, EditorArticuloMotores, ambosMotores(), NombreMotor());

// The specific-duty quantity is saved only while its box is shown; a position without a
// specific-duty unit leaves the row's PRCSUN and PRCSCA as they were.
TEST_P(EditorArticuloMotores, DerechoEspecificoSoloMientrasSeMuestra)
{
    FrmArticulo v(ev.estado, opciones, &validacion);
    v.setTag(QStringLiteral("0008||||F-1"));
    v.CargarDatos();
    EXPECT_EQ(v.txtPRCSCA->text(), QStringLiteral("4"));
    v.txtPRCSCA->setText(QStringLiteral("abc"));
    v.GrabarDatos();
    // Article 8 has no country either, yet this is the one message recorded: the number is checked
    // before the country question is asked.
    EXPECT_EQ(ev.entorno.dialogos.textos(), QStringList{QStringLiteral("Debe ingresar un valor númerico en el campo Der Especifico")});
    v.txtPRCSCA->setText(QStringLiteral("5,5"));
    ev.entorno.dialogos.respuestas = {Respuesta::Si};   // no country: go on
    // The same editor saves after the refusal, so a refused save must leave it usable.
    v.GrabarDatos();
    EXPECT_EQ(campo(QStringLiteral("PRCSCA"), 8), QStringLiteral("5.5"));
    EXPECT_EQ(campo(QStringLiteral("PRCSUN"), 8), QStringLiteral("01"));
    EXPECT_EQ(campo(QStringLiteral("PRCORI"), 8), QString());
    EXPECT_EQ(ev.entorno.dialogos.textos().last(), QStringLiteral("No ha seleccionado ningun pais, desea continuar?"));

    FrmArticulo w(ev.estado, opciones, &validacion);
    w.setTag(QStringLiteral("0008||||F-1"));
    w.CargarDatos();
    // This position has an empty [020], so looking it up hides the specific-duty box. The save
    // then changes PRCNCM but keeps the 5.5 and the 01 written by the first editor.
    w.txtPRCNCM->setText(QStringLiteral("8471.30.12.000U"));
    QTest::keyClick(w.txtPRCNCM, Qt::Key_Return);
    EXPECT_TRUE(w.txtPRCSCA->isHidden());
    // The first save left the country empty, so the question comes up again and needs its own
    // answer.
    ev.entorno.dialogos.respuestas = {Respuesta::Si};
    w.GrabarDatos();
    EXPECT_EQ(campo(QStringLiteral("PRCNCM"), 8), QStringLiteral("8471.30.12.000U"));
    EXPECT_EQ(campo(QStringLiteral("PRCSCA"), 8), QStringLiteral("5.5"));
    EXPECT_EQ(campo(QStringLiteral("PRCSUN"), 8), QStringLiteral("01"));
}

// Only a valid suffix check lets the row be saved; No to the country question refuses.
TEST_F(EditorArticulo, SoloUnaValidacionCeroGuarda)
{
    const struct
    {
        int resultado;
        const char *mensaje;
    } casos[] = {{1, "La posición es Inexistente!"}, {2, "Sufijos inválidos"}, {3, "Sufijos inválidos"}};
    for (const auto &c : casos) {
        validacion.resultado = c.resultado;
        FrmArticulo v(ev.estado, opciones, &validacion);
        v.setTag(QStringLiteral("0009||||F-2"));
        v.CargarDatos();
        // Each verdict must give exactly one message, so the list starts empty in each pass.
        ev.entorno.dialogos.mensajes.clear();
        v.GrabarDatos();
        EXPECT_EQ(ev.entorno.dialogos.textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    validacion.resultado = 0;
    FrmArticulo v(ev.estado, opciones, &validacion);
    v.setTag(QStringLiteral("0009||||F-2"));
    v.CargarDatos();
    // Index -1 clears the country that article 9 was loaded with, which is what brings up the
    // question in an otherwise valid row.
    v.cboPRCORI->setCurrentIndex(-1);
    ev.entorno.dialogos.respuestas = {Respuesta::No};
    v.GrabarDatos();
    EXPECT_EQ(campo(QStringLiteral("PRCEST"), 9), QStringLiteral("A"));
    EXPECT_NE(ev.estado.sValorDialogo, QStringLiteral("OK"));
}

TEST_F(EditorArticulo, EscCierraSinGuardarYUnGuardadoFallidoNoCambiaNada)
{
    FrmArticulo v(ev.estado, opciones, &validacion);
    v.setTag(QStringLiteral("0009||||F-2"));
    v.CargarDatos();
    v.setResult(-1);
    v.txtPRCCAN->setText(QStringLiteral("1x"));
    // Unit 01 differs from the statistical unit 07, so the rule of equal quantities does not apply
    // and the save gets as far as the unreadable 1x. It also serves as a marker: PRCDUN must still
    // be 07 in the table afterwards.
    v.txtPRCDUN->setText(QStringLiteral("01"));
    v.GrabarDatos();
    // Still -1: the failed save neither accepts nor rejects the dialog, so the operator can
    // correct the value or leave with Esc.
    EXPECT_EQ(v.result(), -1);
    ASSERT_EQ(ev.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(ev.entorno.dialogos.textos().first().endsWith(QStringLiteral("seccion [ProcesoVandrel.frmModificar_GrabarDatos]")));
    EXPECT_EQ(campo(QStringLiteral("PRCDUN"), 9), QStringLiteral("07"));

    QTest::keyClick(v.txtPRCDUN, Qt::Key_Escape);
    EXPECT_EQ(v.result(), QDialog::Rejected);
    EXPECT_TRUE(ev.estado.sValorDialogo.isEmpty());
    EXPECT_EQ(campo(QStringLiteral("PRCEST"), 9), QStringLiteral("A"));
}

// The option window: Enter (or a double click) takes the current line; closed otherwise, no line.
TEST(VentanaOpcionesSufijo, EnterTomaLaLineaActual)
{
    FrmCargaSufijos v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Carga de Sufijos"));
    v.LstOpcion->addItems({QStringLiteral("BC00 - Ninguna opción"), QStringLiteral("BC01 - NUEVO")});
    v.LstOpcion->setCurrentRow(1);
    QTest::keyClick(v.LstOpcion, Qt::Key_Return);
    EXPECT_EQ(v.sOpcionSufijo, QStringLiteral("BC01 - NUEVO"));
    EXPECT_EQ(v.result(), QDialog::Accepted);

    FrmCargaSufijos cerrada;
    cerrada.LstOpcion->addItem(QStringLiteral("BC00 - Ninguna opción"));
    cerrada.show();
    // The list does hold a line, but closing the window is not choosing it, so the option stays
    // empty.
    cerrada.close();
    EXPECT_TRUE(cerrada.sOpcionSufijo.isEmpty());
}

// ---- Results window ------------------------------------------------------------------------------

class VentanaResultados : public EditorArticulo
{
protected:
    // Gives the texts of one column from top to bottom, to compare content and order at once.
    // QTableWidget::item() is null for a cell that was never set, so the column asked for must be
    // filled in each row.
    QStringList columna(FrmResultados &v, int c)
    {
        QStringList r;
        for (int i = 0; i < v.lstDEP->rowCount(); ++i)
            r.append(v.lstDEP->item(i, c)->text());
        return r;
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using VentanaResultadosMotores = PorMotor<VentanaResultados>;
INSTANTIATE_TEST_SUITE_P(Motores, VentanaResultadosMotores, ambosMotores(), NombreMotor());

TEST_P(VentanaResultadosMotores, ListasDeErroresYDeAceptadosConSusColores)
{
    // Article 10 has an empty PRCEST with PRCCRC OK and is expected in both lists. Article 11 is
    // an error line with a normal regime, for the setting below. The row of operation Y must
    // appear in neither list.
    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTFAC, PRCEST, PRCCRC, invoiceItemRegime) VALUES "
        "('X-1', 10, 'F-2', '', 'OK', NULL), ('X-1', 11, 'F-2', NULL, 'ERR', 'Normal - Integral'), ('Y', 1, 'F-1', NULL, NULL, NULL)"));
    FrmResultados errores(ev.estado, ModoResultados::Errores);
    errores.Form_Load();
    EXPECT_EQ(errores.windowTitle(), QStringLiteral("Resultados"));
    EXPECT_EQ(columna(errores, 0), (QStringList{QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0010"), QStringLiteral("0011")}));
    EXPECT_EQ(errores.lstDEP->item(0, 1)->foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(errores.lstDEP->item(1, 9)->foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(errores.lstDEP->item(1, 10)->foreground().style(), Qt::NoBrush);   // "Estado" keeps the default

    // With this property at 1, article 11 leaves the error list because of its regime, while the
    // rows without a regime stay. It is inserted after the window opened, so the reload has to
    // read the setting again.
    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('DepurarDistintosNormal', '1')"));
    errores.CargarRegConErrores();
    EXPECT_EQ(columna(errores, 0), (QStringList{QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0010")}));
    EXPECT_EQ(ev.estado.iDepurarDistintosNormal, 1);

    FrmResultados aceptados(ev.estado, ModoResultados::Ok);
    aceptados.Form_Load();
    EXPECT_EQ(columna(aceptados, 0), (QStringList{QStringLiteral("0009"), QStringLiteral("0010")}));
    EXPECT_EQ(aceptados.lstDEP->item(0, 1)->foreground().style(), Qt::NoBrush);
}

// Enter opens the selected row in the editor; a save reloads the list in the mode chosen (here the
// one the window was opened with); no save, no reload; an empty list opens nothing.
TEST_F(VentanaResultados, ElEditorAbreLaFilaYUnGuardadoRecargaEnElModoDeLaVentana)
{
    FrmResultados v(ev.estado, ModoResultados::Errores);
    v.Form_Load();
    QStringList abiertas;
    bool guardar = true;
    v.abrirEditor = [&](const QString &tag) {
        abiertas.append(tag);
        if (guardar) {
            // Takes article 8 out of the error list in the table itself, so the shorter list seen
            // afterwards can only come from a reload.
            ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE ART SET PRCEST = 'M', PRCCRC = 'OK' WHERE ARTORD = 8"));
            ev.estado.sValorDialogo = QStringLiteral("OK");
        }
    };
    v.lstDEP->selectRow(1);
    QTest::keyClick(v.lstDEP, Qt::Key_Return);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("0008||||F-1")});
    EXPECT_EQ(columna(v, 0), QStringList{QStringLiteral("0007")});

    guardar = false;
    // Article 7 no longer counts as an error in the table, so if it is still listed after the
    // editor closes, the list was not read again.
    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE ART SET PRCCRC = 'OK', PRCEST = 'A' WHERE ARTORD = 7"));
    v.abrirSeleccionado();
    EXPECT_EQ(columna(v, 0), QStringList{QStringLiteral("0007")});   // not reloaded
    // The first save left OK here. The window has to clear it, or that old value would pass for a
    // new save and cause a reload.
    EXPECT_TRUE(ev.estado.sValorDialogo.isEmpty());

    ev.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ART"));
    v.CargarRegConErrores();
    v.abrirSeleccionado();
    // Two openings in all: the reload left a row selected for the second call, and the third call
    // found an empty list and opened nothing.
    EXPECT_EQ(abiertas.size(), 2);
}

// The editor shown by the results window, end to end: the rejected line is fixed and leaves the
// error list.
TEST_F(VentanaResultados, ConElEditorDelPrograma)
{
    FrmResultados v(ev.estado, ModoResultados::Errores);
    v.Form_Load();
    v.abrirEditor = [&](const QString &tag) {
        // The editor lives just for this call; what it leaves behind is the saved row and
        // sValorDialogo, and these are what the results window goes by when the call returns.
        FrmArticulo editor(ev.estado, opciones, &validacion, &v);
        editor.setTag(tag);
        editor.CargarDatos();
        editor.txtPRCNCM->setText(QStringLiteral("4202.92.00.900D"));
        QTest::keyClick(editor.txtPRCNCM, Qt::Key_Return);
        ev.entorno.dialogos.respuestas = {Respuesta::Si};
        QTest::keyRelease(editor.txtPRCDUN, Qt::Key_F11);
    };
    // No row is chosen beforehand: loading the list leaves the first one, article 7, selected.
    v.abrirSeleccionado();
    EXPECT_EQ(columna(v, 0), QStringList{QStringLiteral("0008")});
    EXPECT_EQ(campo(QStringLiteral("PRCNCM"), 7), QStringLiteral("4202.92.00.900D"));
}

} // namespace
