#include "inbound/window/asistente_main.h"

#include "components/formato.h"
#include "inbound/wizard/constructor_sufijos.h"

#include "common/ajustes_usuario.h"
#include "common/ui/dialogos_qt.h"
#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/frm_articulo.h"
#include "inbound/window/frm_config.h"
#include "inbound/window/frm_datos_xml.h"
#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_posicion.h"
#include "inbound/window/frm_relacion.h"
#include "inbound/window/frm_resultados.h"
#include "inbound/window/frm_seleccionar_facturas.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/motor_oficina.h"
#include "tests/support/nombre_caso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SinSelector : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

class OpcionesFijas : public OpcionesSufijo
{
public:
    QStringList respuestas;
    QString elegir(const QStringList &, const QString &) override { return respuestas.isEmpty() ? QString() : respuestas.takeFirst(); }
};

// When VANDREL_CAPTURAS names a folder, the windows of the walk through the demo office are saved
// there as pictures (the README's); otherwise nothing is written.
void capturar(QWidget *w, const char *nombre)
{
    const QByteArray carpeta = qgetenv("VANDREL_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    w->grab().save(QDir(QString::fromLocal8Bit(carpeta)).filePath(QString::fromLatin1(nombre)));
}

// The wizard's window whose progress messages also record the step shown while the cleansing runs.
class AsistenteGrabado : public AsistenteMain
{
public:
    using AsistenteMain::AsistenteMain;
    QStringList pasosDuranteMensajes;
    void mensaje(const QString &texto, bool repintar) override
    {
        AsistenteMain::mensaje(texto, repintar);
        if (pasosDuranteMensajes.isEmpty() && lbPasoNro->text() == QLatin1String("Paso 2"))
            capturar(static_cast<QWidget *>(parent()), "asistente_paso2.png");
        pasosDuranteMensajes.append(lbPasoNro->text());
    }
};

class AsistenteDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString ini = OficinaDemo::crear(entorno.carpeta());
        configurarMotor(ini, motor());
        configurarOficina(ini);
        ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << entorno.dialogos.textos().join(u'|').toStdString();
        entorno.dialogos.mensajes.clear();
    }
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }
    // What an installation configures otherwise than the demo, before the program starts.
    virtual void configurarOficina(const QString &) {}
    QString valor(const QString &sentencia, const QVariantList &p = {})
    {
        Conexion &cn = *estado.cnINTERNOS;
        cn.setSql(sentencia, p);
        Recordset rs;
        return cn.crearrs(rs) ? Formato::texto(rs.campo(0)) : QString();
    }
    QString contador(const char *nombre) { return ventana.findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }

    // "Configuración": the operator chooses the demo's catalogue and lets import operations be
    // transferred, then saves with Esc.
    void configurar()
    {
        asistente->mostrarConfiguracion = [&] {
            FrmConfig config(estado, relaciones, &ventana);
            config.Form_Load();
            EXPECT_EQ(config.cboCatalogo->currentIndex(), -1);
            config.cboCatalogo->setCurrentIndex(0);
            config.findChild<QCheckBox *>(QStringLiteral("PermitirTransferirDI"))->setChecked(true);
            config.GrabarySalir();
        };
        asistente->cmdConfig->click();
    }
    void seleccionar(const QString &interno)
    {
        const QList<QTableWidgetItem *> fila = ventana.FRAM1LstInternos->findItems(interno, Qt::MatchExactly);
        ASSERT_EQ(fila.size(), 1);
        ventana.FRAM1LstInternos->setCurrentCell(fila.first()->row(), 0);
    }
    // "Datos sin Depurar", then the rejected line CU-320 fixed in the editor: its position typed, the
    // suffixes asked for (brand ACME, state BC01), F11.
    void corregirCU320()
    {
        asistente->FRAM3_cmdRegErr->click();
        ASSERT_TRUE(asistente->resultados);
        FrmResultados &resultados = *asistente->resultados;
        ASSERT_EQ(resultados.lstDEP->rowCount(), 1);
        EXPECT_EQ(resultados.lstDEP->item(0, 2)->text(), QStringLiteral("CU-320"));
        EXPECT_EQ(resultados.lstDEP->item(0, 11)->text(), QStringLiteral("POS"));
        editarCU320(resultados);
        resultados.abrirSeleccionado();
        EXPECT_EQ(resultados.lstDEP->rowCount(), 0);
    }
    // The results window's editor, as the operator fixes CU-320 in it: the position typed, the
    // suffixes asked for (brand ACME, state BC01), F11.
    void editarCU320(FrmResultados &resultados)
    {
        resultados.abrirEditor = [&](const QString &tag) {
            OpcionesFijas opciones;
            opciones.respuestas = {QStringLiteral("BC01 - NUEVO")};
            FrmArticulo editor(estado, opciones, nullptr, &resultados);
            editor.setTag(tag);
            editor.CargarDatos();
            // The declared quantity is the document's.
            EXPECT_EQ(editor.txtPRCCAN->text(), QStringLiteral("08,00"));
            editor.txtPRCNCM->setText(QStringLiteral("8208.90.00.100P"));
            entorno.dialogos.entradas = {QStringLiteral("Acme")};
            QTest::keyClick(editor.txtPRCNCM, Qt::Key_Return);
            EXPECT_EQ(editor.txtPRCSUF->toPlainText(), QStringLiteral("AA(ACME)-BC01-"));
            capturar(&editor, "editor_articulo.png");
            QTest::keyRelease(editor.txtPRCDUN, Qt::Key_F11);
            EXPECT_EQ(editor.result(), QDialog::Accepted) << entorno.dialogos.textos().join(u'|').toStdString();
        };
    }
    QStringList articulos(FrmResultados &resultados)
    {
        QStringList r;
        for (int i = 0; i < resultados.lstDEP->rowCount(); ++i)
            r.append(resultados.lstDEP->item(i, 2)->text());
        return r;
    }

    EntornoPrueba entorno;
    // The office's own stand-in of the user's settings, as the run commands name it.
    AjustesUsuarioEnArchivo ajustes{OficinaDemo::archivoAjustesUsuario(entorno.carpeta())};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    EstadoVandrel estado;
    SinSelector selector;
    LectorGrabado lector;
    DialogoRelacionGuionado relaciones;
    FrmMain ventana{estado, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
    AsistenteGrabado *asistente = new AsistenteGrabado(ventana, estado, relaciones);
};

// The walk on the embedded databases and through the SQLite ODBC driver.
class AsistenteDemoPorMotor : public AsistenteDemo, public ::testing::WithParamInterface<MotorOficina>
{
protected:
    MotorOficina motor() const override { return GetParam(); }
};

// The operator's walk through the demo office: choose the catalogue, select a pending operation,
// cleanse it, read the step-3 counters, fix the rejected line in the editor, transfer.
TEST_P(AsistenteDemoPorMotor, DeLaSeleccionALaTransferencia)
{
    EXPECT_EQ(estado.cnINTERNOS->motor(), QLatin1String(GetParam() == MotorOficina::Odbc ? "ODBC" : "SQLITE"));
    EXPECT_EQ(ventana.Lbl_CatalogoValue->text(), QStringLiteral("DEBERIA SELECCIONAR UN CATALOGO PARA OPERAR."));
    configurar();
    EXPECT_EQ(ventana.Lbl_CatalogoValue->text(), QStringLiteral("AUSTRAL"));

    // Step 1: the pending operation XYZ_AR_40032 (two articles: HS-250, in the catalogue as HS250, and
    // CU-320, not in it and without position).
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    capturar(&ventana, "asistente_paso1.png");
    asistente->cmdSiguiente->click();

    EXPECT_EQ(asistente->pasosDuranteMensajes.value(0), QStringLiteral("Paso 2"));
    EXPECT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    EXPECT_EQ(ventana.paneles->currentWidget(), ventana.FRAM3);
    EXPECT_EQ(asistente->cmdSiguiente->text(), QStringLiteral("Transferir"));
    EXPECT_TRUE(asistente->cmdSiguiente->isEnabled());
    EXPECT_EQ(contador("FRAM3_lbTotal"), QStringLiteral("0002"));
    EXPECT_EQ(contador("FRAM3_lbErroneos"), QStringLiteral("0001"));
    EXPECT_EQ(contador("FRAM3_lbErrPos"), QStringLiteral("0001"));
    EXPECT_EQ(contador("FRAM3_lbEnCatalogo"), QStringLiteral("0001"));
    EXPECT_EQ(contador("FRAM3_lbNuevos"), QStringLiteral("0000"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PRCEST || PRCCRC || PRCSUF FROM ART WHERE INTNRO = 'XYZ_AR_40032' AND ARTNRO = 'HS-250'")),
              QStringLiteral("AOKAA(ACME)-BC01-"));
    capturar(&ventana, "asistente_paso3.png");

    // A transfer with a rejected line is refused.
    entorno.dialogos.mensajes.clear();
    asistente->cmdSiguiente->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM caratula WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("0"));
    EXPECT_FALSE(entorno.dialogos.mensajes.isEmpty());

    // The rejected line, fixed in the editor from the results window.
    corregirCU320();
    EXPECT_EQ(valor(QStringLiteral("SELECT PRCEST || PRCCRC FROM ART WHERE INTNRO = 'XYZ_AR_40032' AND ARTNRO = 'CU-320'")),
              QStringLiteral("MOK"));

    // Step 3 again: the transfer writes the declaration's header and line and stamps the operation.
    entorno.dialogos.mensajes.clear();
    asistente->cmdSiguiente->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM caratula WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("1"))
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM subitems WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT sufijos FROM subitems WHERE interno = 'XYZ_AR_40032' AND idarticulo = 'CU-320'")),
              QStringLiteral("AA(ACME)-BC01-"));
    // Each line carries the quantity its document declares: 8 blades and 4 saw blades.
    EXPECT_EQ(valor(QStringLiteral("SELECT Cantidad FROM subitems WHERE interno = 'XYZ_AR_40032' AND idarticulo = 'CU-320'")),
              QStringLiteral("8"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Cantidad FROM subitems WHERE interno = 'XYZ_AR_40032' AND idarticulo = 'HS-250'")),
              QStringLiteral("4"));
    // Both lines carry their origin.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM subitems WHERE interno = 'XYZ_AR_40032' AND IdPais = '438'")),
              QStringLiteral("2"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT fechaTransferidoXml FROM INTN WHERE INTNRO = 'XYZ_AR_40032'")).isEmpty());
    // The operator never chose a sub-regime: the header carries the operation's kind.
    EXPECT_EQ(valor(QStringLiteral("SELECT idsubreg FROM caratula WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("Impo"));
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, AsistenteDemoPorMotor, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

// The sub-regime list on step 3 starts with nothing chosen; the operator's choice goes into the
// header. A further transfer asks before replacing the declaration, and Enter keeps it: the new one
// goes under the next numbered name.
TEST_F(AsistenteDemo, ElSubregimenElegidoYElReemplazoDeLaDeclaracion)
{
    QComboBox *subregimen = ventana.Cmb_SubRegList;
    EXPECT_EQ(subregimen->currentIndex(), -1);
    EXPECT_TRUE(subregimen->currentText().isEmpty());
    EXPECT_GT(subregimen->count(), 0);
    EXPECT_TRUE(ventana.FRAM3->isAncestorOf(subregimen));
    auto *etiqueta = ventana.FRAM3->findChild<QLabel *>(QStringLiteral("Lbl_Subregimen"));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Subregimen"));
    EXPECT_EQ(etiqueta->buddy(), subregimen);
    auto *piezas = ventana.FRAM3->findChild<QLabel *>(QStringLiteral("Lbl_CantidadPiezas"));
    ASSERT_NE(piezas, nullptr);
    EXPECT_EQ(piezas->text(), QStringLiteral("Cantidad Piezas"));

    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    corregirCU320();
    subregimen->setCurrentIndex(subregimen->findText(QStringLiteral("IDA4")));
    entorno.dialogos.mensajes.clear();
    asistente->cmdSiguiente->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT idsubreg FROM caratula WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("IDA4"))
        << entorno.dialogos.textos().join(u'|').toStdString();

    // Transferir again, Enter on the question.
    entorno.dialogos.mensajes.clear();
    asistente->cmdSiguiente->click();
    ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(entorno.dialogos.mensajes[0].texto, QStringLiteral("El interno [ XYZ_AR_40032 ] ya existe.\r\n\r\nDesea reemplazarlo?"));
    EXPECT_EQ(entorno.dialogos.mensajes[0].botones, Botones::SiNoPredeterminadoNo);
    EXPECT_EQ(valor(QStringLiteral("SELECT idsubreg FROM caratula WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("IDA4"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM subitems WHERE interno = 'XYZ_AR_40032'")),
              valor(QStringLiteral("SELECT count(*) FROM ART WHERE INTNRO = 'XYZ_AR_40032'")));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM subitems WHERE interno = 'XYZ_AR_40032#1'")),
              valor(QStringLiteral("SELECT count(*) FROM ART WHERE INTNRO = 'XYZ_AR_40032'")));
}

TEST_F(AsistenteDemo, TeclasYBotonesDeLaVentana)
{
    int terminado = 0;
    asistente->terminar = [&] { ++terminado; };
    int nuevos = 0;
    asistente->nuevoInterno = [&] { ++nuevos; };
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    EXPECT_EQ(nuevos, 1);
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Escape);
    asistente->Command4->click();
    EXPECT_EQ(terminado, 2);

    const int pendientes = ventana.FRAM1LstInternos->rowCount();
    asistente->cmdMostrarTodo->click();
    EXPECT_GT(ventana.FRAM1LstInternos->rowCount(), pendientes);
    asistente->cmdOrdenarporNombre->click();
    EXPECT_EQ(ventana.FRAM1LstInternos->rowCount(), pendientes);
    EXPECT_EQ(ventana.FRAM1LstInternos->item(0, 0)->text(), QStringLiteral("XYZ_AR_40031"));

    // Enter in the list is the wizard button: without a catalogue the cleansing stops at step 2.
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Return);
    EXPECT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 2"));
    EXPECT_FALSE(asistente->cmdSiguiente->isEnabled());
    EXPECT_FALSE(ventana.FRAM1->isEnabled());
    EXPECT_EQ(estado.iPasoWizard, 1);
}

// Reading a document on the demo office, as the README walks it: Insert, F6 opens the file dialog in
// the download folder, the import is picked and processed. Its discharge file is found beside it,
// the articles carry the origins of the office's country relations, the unit without relation opens
// its dialog; the export's country without relation opens the country dialog. Nothing ends the
// program.
TEST_F(AsistenteDemo, LosDocumentosDeLaCarpetaDeDescarga)
{
    const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo(estado, relaciones, facturas);
    nuevo.setVentanaPrincipal(&ventana);
    QString documento;
    QStringList carpetasDelDialogo;
    asistente->nuevoInterno = [&] {
        entorno.dialogos.archivos = {QDir(carpeta).filePath(documento)};
        QTest::keyClick(nuevo.txtArchivo, Qt::Key_F6);
        carpetasDelDialogo.append(estado.sCarpetaDialogo);
        QTimer::singleShot(0, &facturas, [&] { facturas.cmdProcesar->click(); });
        nuevo.cmdProcesar->click();
    };

    documento = QStringLiteral("importacion.xml");
    relaciones.respuestas = {QStringLiteral("07")};
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    EXPECT_EQ(carpetasDelDialogo, QStringList{QDir::toNativeSeparators(carpeta + QLatin1Char('/'))});
    EXPECT_FALSE(ventana.FRAM1LstInternos->findItems(QStringLiteral("IMP-0001"), Qt::MatchExactly).isEmpty())
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(ARTNRO || ':' || PRCORI, ' ') FROM (SELECT ARTNRO, PRCORI FROM ART "
                                   "WHERE INTNRO = 'IMP-0001' ORDER BY ARTORD)")),
              QStringLiteral("AB&amp;C-1:438 X-1:218"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM DESCARGAS_ART WHERE Interno = 'IMP-0001'")), QStringLiteral("4"));
    ASSERT_EQ(relaciones.llamadas.size(), 1);
    EXPECT_EQ(relaciones.llamadas[0].tipo, TipoRelacion::Unidad);
    EXPECT_EQ(relaciones.llamadas[0].valorRecibido, QStringLiteral("UNI"));

    documento = QStringLiteral("exportacion.xml");
    relaciones.respuestas = {QStringLiteral("200")};
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    ASSERT_EQ(relaciones.llamadas.size(), 2);
    EXPECT_EQ(relaciones.llamadas[1].tipo, TipoRelacion::Pais);
    EXPECT_EQ(relaciones.llamadas[1].valorRecibido, QStringLiteral("AR"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ORI FROM ORG WHERE PAI = 'AR'")), QStringLiteral("200"));
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

// The discharge file of an operation, read at the desk and transferred: the demo's import document
// with its first invoice (FB-200) naming a discharge file too, read in the new-operation window and
// transferred by the wizard. The file's lines are the operation's: named by both invoices (by the
// same name, or by a link to it), they are stored and discharged once, with the number of the last
// invoice that names the file (FA-100); two different files add up, a name with a blank before it
// being a file of its own. The items' composition rows (2.5 and 1) are discharged in every case, and
// the declaration's discharge rows keep each row's invoice.
struct CasoArchivosDeDescarga
{
    const char *nombre;
    const char *archivoDeLaPrimera;   // the file FB-200 names; empty: it names none
    QStringList descargas;            // the operation's DESCARGAS_ART rows: desord|dit|cantidad|factura_nro
    const char *total;                // CANTIDAD_DESCARGAR_TOTAL of the declaration
    bool enlace = false;              // the file FB-200 names is a symbolic link to the one FA-100 names
};

void PrintTo(const CasoArchivosDeDescarga &c, std::ostream *os)
{
    *os << c.nombre;
}

class ArchivosDeDescargaEnLaTransferencia : public AsistenteDemo, public ::testing::WithParamInterface<CasoArchivosDeDescarga>
{
};

TEST_P(ArchivosDeDescargaEnLaTransferencia, CadaArchivoSeDescargaUnaVez)
{
    const CasoArchivosDeDescarga &caso = GetParam();
    const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
    // A second discharge file of one line: 7 units of another declaration.
    const auto escribirEnDescarga = [&](const QString &nombre, const QByteArray &contenido) {
        QFile f(QDir(carpeta).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    const QByteArray otras = "000118001IC04000555C00050006848210100000  00000000007000000RELLENO   EXP3      \r\n";
    escribirEnDescarga(QStringLiteral("otras_descargas.txt"), otras);
    escribirEnDescarga(QStringLiteral(" descargas.txt"), otras);
    if (caso.enlace) {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "A symbolic link needs the right to make one on Windows.";
#endif
        ASSERT_TRUE(QFile::link(QDir(carpeta).filePath(QStringLiteral("descargas.txt")),
                                QDir(carpeta).filePath(QString::fromLatin1(caso.archivoDeLaPrimera))));
    }
    QFile muestra(QDir(carpeta).filePath(QStringLiteral("importacion.xml")));
    ASSERT_TRUE(muestra.open(QIODevice::ReadOnly));
    QByteArray doc = muestra.readAll();
    // An operation of its own, whatever the demo office already holds.
    doc.replace("IMP-0001", "IMP-DESC");
    if (*caso.archivoDeLaPrimera)
        doc.replace("<invoiceFlexField><flexFieldName>distributionChannel</flexFieldName>",
                    "<invoiceFlexField><flexFieldName>ARCHIVO_DITS_ADICIONAL</flexFieldName><flexFieldValue>"
                        + QByteArray(caso.archivoDeLaPrimera)
                        + "</flexFieldValue></invoiceFlexField>\n      "
                          "<invoiceFlexField><flexFieldName>distributionChannel</flexFieldName>");
    ASSERT_EQ(doc.count("ARCHIVO_DITS_ADICIONAL"), *caso.archivoDeLaPrimera ? 2 : 1);
    escribirEnDescarga(QStringLiteral("descargas_dobles.xml"), doc);

    configurar();
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo(estado, relaciones, facturas);
    nuevo.setVentanaPrincipal(&ventana);
    asistente->nuevoInterno = [&] {
        entorno.dialogos.archivos = {QDir(carpeta).filePath(QStringLiteral("descargas_dobles.xml"))};
        QTest::keyClick(nuevo.txtArchivo, Qt::Key_F6);
        QTimer::singleShot(0, &facturas, [&] { facturas.cmdProcesar->click(); });
        nuevo.cmdProcesar->click();
    };
    relaciones.respuestas = {QStringLiteral("07")};
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    ASSERT_FALSE(ventana.FRAM1LstInternos->findItems(QStringLiteral("IMP-DESC"), Qt::MatchExactly).isEmpty())
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(fila, ' ') FROM (SELECT desord || '|' || dit || '|' || cantidad || '|' "
                                   "|| COALESCE(factura_nro, '') AS fila FROM DESCARGAS_ART WHERE Interno = 'IMP-DESC' "
                                   "ORDER BY desord)")),
              caso.descargas.join(u' '));

    // Cleansed and transferred by the wizard. The lines the catalogue does not know yet are taken as
    // the operator would leave them after fixing them in the editor.
    seleccionar(QStringLiteral("IMP-DESC"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    estado.cnINTERNOS->setSql(QStringLiteral("UPDATE ART SET PRCCRC = 'OK' WHERE INTNRO = 'IMP-DESC'"));
    estado.cnINTERNOS->ejecutar();
    entorno.dialogos.mensajes.clear();
    entorno.dialogos.respuestas = {};
    asistente->cmdSiguiente->click();
    ASSERT_EQ(valor(QStringLiteral("SELECT count(*) FROM caratula WHERE interno = 'IMP-DESC'")), QStringLiteral("1"))
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM Descargas WHERE Interno = 'IMP-DESC'")),
              QString::number(caso.descargas.size()));
    QStringList numeros;
    for (const QString &fila : caso.descargas)
        numeros.append(fila.section(u'|', 3));
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(factura_nro, ' ') FROM (SELECT factura_nro FROM Descargas "
                                   "WHERE Interno = 'IMP-DESC' ORDER BY idreg)")),
              numeros.join(u' '));
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM DESPACHO_RESUMEN WHERE INTERNO = 'IMP-DESC' "
                                   "AND CAMPO = 'CANTIDAD_DESCARGAR_TOTAL'")),
              QString::fromLatin1(caso.total));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivosDeDescargaEnLaTransferencia,
    ::testing::Values(
        CasoArchivosDeDescarga{"UnaFacturaNombraElArchivo", "",
                               {"1|16001IC04000123A|12.5|FA-100", "2|17001IC04000999B|3|FA-100", "3|D1|2.5|FB-200",
                                "4|D2|1|FB-200"},
                               "19"},
        CasoArchivosDeDescarga{"DosFacturasNombranElMismoArchivo", "descargas.txt",
                               {"1|16001IC04000123A|12.5|FA-100", "2|17001IC04000999B|3|FA-100", "3|D1|2.5|FB-200",
                                "4|D2|1|FB-200"},
                               "19"},
        CasoArchivosDeDescarga{"DosFacturasNombranElMismoArchivoUnaPorUnEnlace", "enlace_descargas.txt",
                               {"1|16001IC04000123A|12.5|FA-100", "2|17001IC04000999B|3|FA-100", "3|D1|2.5|FB-200",
                                "4|D2|1|FB-200"},
                               "19", true},
        CasoArchivosDeDescarga{"DosFacturasNombranArchivosDistintos", "otras_descargas.txt",
                               {"1|18001IC04000555C|7|FB-200", "2|16001IC04000123A|12.5|FA-100",
                                "3|17001IC04000999B|3|FA-100", "4|D1|2.5|FB-200", "5|D2|1|FB-200"},
                               "26"},
        CasoArchivosDeDescarga{"UnBlancoDelanteDelNombreEsOtroArchivo", " descargas.txt",
                               {"1|18001IC04000555C|7|FB-200", "2|16001IC04000123A|12.5|FA-100",
                                "3|17001IC04000999B|3|FA-100", "4|D1|2.5|FB-200", "5|D2|1|FB-200"},
                               "26"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// An installation whose catalogue database has another name: the data-access configuration gives the
// CATALOGOS entity its database's name, and the transfer and the vehicle intake write the catalogue
// rows under it (the catalogue under its usual name is not there at all), on the embedded databases
// and through the ODBC driver.
class CatalogoConOtroNombre : public AsistenteDemoPorMotor
{
protected:
    void configurarOficina(const QString &ini) override
    {
        QSettings ajustesIni(ini, QSettings::IniFormat);
        ajustesIni.setValue(QStringLiteral("TESSORA3/CATALOGOS/nombre"), QStringLiteral("CATALOGO_SUR"));
        ajustesIni.sync();
    }
    QStringList catalogo(const QString &sentencia)
    {
        Conexion &cn = *estado.cnCATALOGOS;
        cn.setSql(sentencia);
        Recordset rs;
        QStringList r;
        if (cn.crearrs(rs))
            for (; !rs.Eof(); rs.MoveNext())
                r.append(Formato::texto(rs.campo(0)));
        return r;
    }
};

TEST_P(CatalogoConOtroNombre, LaTransferenciaActualizaElCatalogo)
{
    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    corregirCU320();
    entorno.dialogos.mensajes.clear();
    asistente->cmdSiguiente->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM subitems WHERE interno = 'XYZ_AR_40032'")), QStringLiteral("2"))
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(catalogo(QStringLiteral("SELECT idarticulo || '|' || ncm || '|' || sufijos FROM catarticulos "
                                      "WHERE idcatalogo = 'AUSTRAL' AND idarticulo IN ('CU-320', 'HS-250') ORDER BY idarticulo")),
              (QStringList{"CU-320|8208.90.00.100P|AA(ACME)-BC01-", "HS-250|8208.90.00.100P|AA(ACME)-BC01-"}));
}

TEST_P(CatalogoConOtroNombre, LaLecturaDeVehiculosCatalogaSusPartes)
{
    configurar();
    const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
    {
        QFile f(QDir(carpeta).filePath(QStringLiteral("vehiculos.xml")));
        QFile muestra(QStringLiteral(VANDREL_MUESTRAS_DIR "/tlr1.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && muestra.open(QIODevice::ReadOnly));
        f.write(muestra.readAll());
    }
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo(estado, relaciones, facturas);
    nuevo.setVentanaPrincipal(&ventana);
    asistente->nuevoInterno = [&] {
        entorno.dialogos.archivos = {QDir(carpeta).filePath(QStringLiteral("vehiculos.xml"))};
        QTest::keyClick(nuevo.txtArchivo, Qt::Key_F6);
        QTimer::singleShot(0, &facturas, [&] { facturas.cmdProcesar->click(); });
        nuevo.cmdProcesar->click();
    };
    relaciones.respuestas = {QStringLiteral("07"), QStringLiteral("07")};
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ART WHERE INTNRO = 'TL-1'")), QStringLiteral("3"))
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(catalogo(QStringLiteral("SELECT idarticulo || '|' || NCM FROM catarticulos WHERE idcatalogo = 'AUSTRAL' "
                                      "AND idarticulo IN ('AB12', 'ZZ9') ORDER BY idarticulo")),
              (QStringList{"AB12|99999999999X", "ZZ9|870323100000"}));
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, CatalogoConOtroNombre, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

// An installation whose declaration database has another name (HISTORIAL's "nombre"; under its usual
// name it is not there at all) and that does not take a DI's broker reference from its file's name: a
// DI document without a broker reference, whose articles cancel the demo's licence, is read through
// the new-operation window and stored with the licence operation's waybill as its broker reference,
// found in the declaration database under its configured name.
class HistorialConOtroNombre : public AsistenteDemoPorMotor
{
protected:
    // The name the configuration gives the declaration database; empty: the configuration has none.
    virtual QString nombreHistorial() const { return QStringLiteral("LEGAJOS_SUR"); }
    void configurarOficina(const QString &ini) override
    {
        {
            QSettings ajustesIni(ini, QSettings::IniFormat);
            if (nombreHistorial().isEmpty())
                ajustesIni.remove(QStringLiteral("TESSORA3/HISTORIAL/nombre"));
            else
                ajustesIni.setValue(QStringLiteral("TESSORA3/HISTORIAL/nombre"), nombreHistorial());
        }
        DataGateway gateway(ini);
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        const auto cn = gateway.getDataConnectionByEntity(QStringLiteral("INTERNOS"));
        cn->setSql(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('UsarLecturaBrokerDeDI', '0')"));
        ASSERT_EQ(cn->ejecutar(), 1);
    }

    void laLecturaDeUnDIGuardaLaReferenciaDeSuLicencia()
    {
        const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
        {
            QFile f(QDir(carpeta).filePath(QStringLiteral("di_licencia.xml")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Vandrel2Broker>
  <importProcess>
    <processWaybill>
      <waybillReferenceCode>DI-SUR-1</waybillReferenceCode>
      <waybillBrokerReference></waybillBrokerReference>
    </processWaybill>
    <processInvoice>
      <invoiceNumber>FD-1</invoiceNumber>
      <invoiceReferenceCode>REF-D1</invoiceReferenceCode>
      <invoiceNetWeight>2</invoiceNetWeight>
      <invoiceIncoterms>FOB</invoiceIncoterms>
      <invoiceCurrency>USD</invoiceCurrency>
      <invoiceType>Comercial</invoiceType>
      <invoiceExportType>Definitiva</invoiceExportType>
      <invoiceItem>
        <invoiceItemDJAINumber>26001DJAI000795J</invoiceItemDJAINumber>
        <invoiceItemDJAIItemNumber>1</invoiceItemDJAIItemNumber>
        <invoiceItemDJAISubitemNumber>1</invoiceItemDJAISubitemNumber>
        <invoiceItemReferenceCode>1</invoiceItemReferenceCode>
        <invoiceItemRegime>PYA DEFINITIVA-FTA</invoiceItemRegime>
        <invoiceItemPartNumber>HS-250</invoiceItemPartNumber>
        <invoiceItemDescription>Hoja de sierra</invoiceItemDescription>
        <invoiceItemHTS>820890001000</invoiceItemHTS>
        <invoiceItemQuantity>4</invoiceItemQuantity>
        <invoiceItemUnitPrice>2.5</invoiceItemUnitPrice>
        <invoiceItemTotalPrice>10</invoiceItemTotalPrice>
        <invoiceItemUnitNetWeight>0.5</invoiceItemUnitNetWeight>
        <invoiceItemTotalNetWeight>2</invoiceItemTotalNetWeight>
        <invoiceItemTotalGrossWeight>2.5</invoiceItemTotalGrossWeight>
        <invoiceItemMeasureUnity>KGM</invoiceItemMeasureUnity>
        <invoiceItemCountryOfOrigin>DE</invoiceItemCountryOfOrigin>
      </invoiceItem>
    </processInvoice>
  </importProcess>
</Vandrel2Broker>
)");
        }
        FrmSeleccionarFacturas facturas;
        FrmInterno nuevo(estado, relaciones, facturas);
        nuevo.setVentanaPrincipal(&ventana);
        asistente->nuevoInterno = [&] {
            entorno.dialogos.archivos = {QDir(carpeta).filePath(QStringLiteral("di_licencia.xml"))};
            QTest::keyClick(nuevo.txtArchivo, Qt::Key_F6);
            QTimer::singleShot(0, &facturas, [&] { facturas.cmdProcesar->click(); });
            nuevo.cmdProcesar->click();
        };
        relaciones.respuestas = {QStringLiteral("07")};
        QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
        EXPECT_EQ(valor(QStringLiteral("SELECT BrokerReferenceCode FROM INTN WHERE INTNRO = 'DI-SUR-1'")), QStringLiteral("REQ-60032"))
            << entorno.dialogos.textos().join(u'|').toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ART WHERE INTNRO = 'DI-SUR-1' AND DECLARACION_CANCELA = '26001DJAI000795J'")),
                  QStringLiteral("1"));
        EXPECT_TRUE(entorno.dialogos.textos().contains(QStringLiteral("Se generó el interno: DI-SUR-1")))
            << entorno.dialogos.textos().join(u'|').toStdString();
        EXPECT_TRUE(escritorio.terminaciones.isEmpty());
    }
};

TEST_P(HistorialConOtroNombre, LaLecturaDeUnDIGuardaLaReferenciaDeSuLicencia)
{
    laLecturaDeUnDIGuardaLaReferenciaDeSuLicencia();
}

INSTANTIATE_TEST_SUITE_P(Motores, HistorialConOtroNombre, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

// The same installation whose configuration gives the declaration database no name: the DI check
// reaches it by its usual name, PROCESOLEGAJO.
class HistorialSinNombre : public HistorialConOtroNombre
{
protected:
    QString nombreHistorial() const override { return {}; }
};

TEST_P(HistorialSinNombre, LaLecturaDeUnDIGuardaLaReferenciaDeSuLicencia)
{
    laLecturaDeUnDIGuardaLaReferenciaDeSuLicencia();
}

INSTANTIATE_TEST_SUITE_P(Motores, HistorialSinNombre, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

// The hints under the list run their commands on a click, on the text or on its picture.
TEST_F(AsistenteDemo, LasAyudasDeLaListaSeUsanConUnClic)
{
    int nuevos = 0;
    asistente->nuevoInterno = [&] { ++nuevos; };
    QTest::mouseClick(ventana.Label9, Qt::LeftButton);
    QTest::mouseClick(ventana.Image3, Qt::LeftButton);
    EXPECT_EQ(nuevos, 2);

    const int pendientes = ventana.FRAM1LstInternos->rowCount();
    seleccionar(QStringLiteral("XYZ_AR_40031"));
    entorno.dialogos.respuestas = {Respuesta::No};
    QTest::mouseClick(ventana.Image4, Qt::LeftButton);
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Desea eliminar el Interno XYZ_AR_40031?")});
    EXPECT_EQ(ventana.FRAM1LstInternos->rowCount(), pendientes);
    entorno.dialogos.respuestas = {Respuesta::Si};
    QTest::mouseClick(ventana.Label10, Qt::LeftButton);
    EXPECT_EQ(ventana.FRAM1LstInternos->rowCount(), pendientes - 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM INTN WHERE INTNRO = 'XYZ_AR_40031'")), QStringLiteral("0"));
}

// Step 3 of an operation that carries the notice of the SIM answer: the notice blinks twice a
// second, and the buttons under the counters stay where the operator aims at them.
TEST_F(AsistenteDemo, ElAvisoParpadeaSinMoverLosBotonesDelPaso3)
{
    Conexion &cn = *estado.cnINTERNOS;
    cn.setSql(QStringLiteral("INSERT INTO INTNFLags (INTNRO, FlagName, FlagValue) VALUES (?, ?, ?)"),
              {QStringLiteral("XYZ_AR_40032"), QStringLiteral("InvoicedistributionChannel"), QStringLiteral("38")});
    ASSERT_EQ(cn.ejecutar(), 1);
    configurar();
    ventana.resize(1000, 700);
    ventana.show();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(ventana.paneles->currentWidget(), ventana.FRAM3);
    ASSERT_EQ(asistente->Lbl_Informacion->text(), kAvisoSim);
    ASSERT_TRUE(asistente->Tmr_Advertencias->isActive());

    const QPushButton *botones[] = {asistente->FRAM3_cmdRegErr, asistente->FRAM3_cmdRegOk, ventana.cmdVerDatos};
    auto lugares = [&] {
        QStringList r;
        for (const QPushButton *b : botones)
            r.append(QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(b->text())
                         .arg(b->mapTo(&ventana, QPoint(0, 0)).x())
                         .arg(b->mapTo(&ventana, QPoint(0, 0)).y())
                         .arg(b->width())
                         .arg(b->height()));
        return r.join(QStringLiteral("; "));
    };
    int latidos = 0;
    QObject::connect(asistente->Tmr_Advertencias, &QTimer::timeout, asistente, [&] { ++latidos; });
    QApplication::processEvents();
    const QString antes = lugares();
    QSet<bool> mostrado;
    QStringList movidos;
    while (latidos < 4) {
        QTest::qWait(20);
        mostrado.insert(asistente->Lbl_Informacion->isVisible());
        if (lugares() != antes && !movidos.contains(lugares()))
            movidos.append(lugares());
    }
    EXPECT_EQ(mostrado.size(), 2) << "the notice blinks";
    EXPECT_TRUE(movidos.isEmpty()) << antes.toStdString() << " -> " << movidos.join(u'|').toStdString();
}

// Runs `accion` on the modal window of type T once it shows, as the operator answers it there.
template<typename T>
void cuandoSeMuestre(std::function<void(T *)> accion, int espera = 0)
{
    QTimer::singleShot(espera, [accion] {
        if (auto *caja = qobject_cast<T *>(QApplication::activeModalWidget()); caja && caja->isVisible()) {
            accion(caja);
            return;
        }
        cuandoSeMuestre<T>(accion, 10);
    });
}

// One of the editor's warnings, and what the operator does in the editor that brings it up; gives
// the control the operator was on.
struct CasoAvisoEditor
{
    const char *nombre;
    ModoResultados modo;
    const char *articulo;
    std::function<QWidget *(FrmArticulo &)> provocar;
    const char *aviso;
};

void PrintTo(const CasoAvisoEditor &c, std::ostream *os)
{
    *os << c.nombre;
}

class AvisoDelEditor : public AsistenteDemo, public ::testing::WithParamInterface<CasoAvisoEditor>
{
};

// The operator dismisses the editor's warning with Esc: the box takes the key press, the release
// reaches the editor, which stays open with everything typed. An Esc of its own still closes it
// without saving.
TEST_P(AvisoDelEditor, EscQueCierraElAvisoNoCierraElEditor)
{
    const CasoAvisoEditor &c = GetParam();
    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    (c.modo == ModoResultados::Errores ? asistente->FRAM3_cmdRegErr : asistente->FRAM3_cmdRegOk)->click();
    ASSERT_TRUE(asistente->resultados);
    FrmResultados &resultados = *asistente->resultados;
    const QList<QTableWidgetItem *> fila = resultados.lstDEP->findItems(QString::fromLatin1(c.articulo), Qt::MatchExactly);
    ASSERT_EQ(fila.size(), 1);
    resultados.lstDEP->setCurrentCell(fila.first()->row(), 0);

    DialogosQt cajas(&ventana);
    DialogosInstalados cajasInstaladas(cajas);
    QString aviso;
    bool abiertoTrasElAviso = false;
    bool cerradoConSuEsc = false;
    QString descripcion;
    cuandoSeMuestre<FrmArticulo>([&](FrmArticulo *editor) {
        editor->txtARTDSC->setText(QStringLiteral("Descripción corregida"));
        cuandoSeMuestre<QMessageBox>([&](QMessageBox *caja) {
            aviso = caja->text();
            QTest::keyPress(caja, Qt::Key_Escape);
        });
        QWidget *control = c.provocar(*editor);
        QTest::keyRelease(control, Qt::Key_Escape);
        QApplication::processEvents();
        abiertoTrasElAviso = editor->isVisible();
        descripcion = editor->txtARTDSC->text();
        if (abiertoTrasElAviso) {
            QTest::keyClick(control, Qt::Key_Escape);
            cerradoConSuEsc = !editor->isVisible();
            if (!cerradoConSuEsc)
                editor->reject();
        }
    });
    resultados.abrirSeleccionado();

    EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    EXPECT_TRUE(abiertoTrasElAviso);
    EXPECT_EQ(descripcion, QStringLiteral("Descripción corregida"));
    EXPECT_TRUE(cerradoConSuEsc);
    EXPECT_TRUE(estado.sValorDialogo.isEmpty());
}

const CasoAvisoEditor kAvisosDelEditor[] = {
    {"PosicionMalFormada", ModoResultados::Errores, "CU-320",
     [](FrmArticulo &e) {
         e.txtPRCNCM->setFocus();
         e.txtPRCNCM->setText(QStringLiteral("8208"));
         QTest::keyPress(e.txtPRCNCM, Qt::Key_Return);
         return static_cast<QWidget *>(e.txtPRCNCM);
     },
     "Error en la estructura de la posición"},
    {"PosicionSinBuscar", ModoResultados::Errores, "CU-320",
     [](FrmArticulo &e) {
         QTest::keyRelease(e.txtPRCDUN, Qt::Key_F11);
         return static_cast<QWidget *>(e.txtPRCDUN);
     },
     "Falta información sobre la posición arancelaria."},
    {"SinUnidadDeclarada", ModoResultados::Ok, "HS-250",
     [](FrmArticulo &e) {
         e.txtPRCDUN->clear();
         QTest::keyRelease(e.txtPRCDUN, Qt::Key_F11);
         return static_cast<QWidget *>(e.txtPRCDUN);
     },
     "Falta ingresar unidad declarada"},
    {"SinPais", ModoResultados::Ok, "HS-250",
     [](FrmArticulo &e) {
         e.txtPRCCAN->setText(e.txtPRCECA->text());
         e.cboPRCORI->setCurrentIndex(-1);
         QTest::keyRelease(e.cboPRCORI, Qt::Key_F11);
         return static_cast<QWidget *>(e.cboPRCORI);
     },
     "No ha seleccionado ningun pais, desea continuar?"},
};
INSTANTIATE_TEST_SUITE_P(Avisos, AvisoDelEditor, ::testing::ValuesIn(kAvisosDelEditor),
                         [](const auto &info) { return std::string(info.param.nombre); });

// A box of the results window, of the position search or of the document-data window's reading that
// the operator dismisses with Esc: the window it comes from, the statement that makes the database
// fail first (none: the office as it is), what the operator searches, and words of the box's text.
struct CasoAvisoDeVentana
{
    const char *nombre;
    enum { Resultados, Busqueda, DatosDelArchivo } ventana;
    const char *averia;
    const char *buscado;
    const char *aviso;
};

void PrintTo(const CasoAvisoDeVentana &c, std::ostream *os)
{
    *os << c.nombre;
}

// The demo office whose windows' boxes the operator dismisses with Esc.
class AvisoCerradoConEsc : public AsistenteDemo
{
protected:
    static void averiar(Conexion &cn, const char *averia)
    {
        if (!averia)
            return;
        cn.setSql(QString::fromLatin1(averia));
        cn.ejecutar();
    }
    // The box closed, the Esc key comes up on `control` of `ventana`, which must stay open; an Esc
    // of its own then closes it.
    void trasElAviso(QWidget *ventana, QWidget *control)
    {
        alAviso = true;
        QPointer<QWidget> v(ventana);
        QTest::keyRelease(control, Qt::Key_Escape);
        QApplication::processEvents();
        abiertaTrasElAviso = v && v->isVisible();
        if (!abiertaTrasElAviso)
            return;
        QTest::keyClick(control, Qt::Key_Escape);
        cerradaConSuEsc = !v || !v->isVisible();
        if (v && v->isVisible())
            v->close();
    }

    bool alAviso = false;
    bool abiertaTrasElAviso = false;
    bool cerradaConSuEsc = false;
};

class AvisoDeVentana : public AvisoCerradoConEsc, public ::testing::WithParamInterface<CasoAvisoDeVentana>
{
protected:
    void averiar(Conexion &cn) { AvisoCerradoConEsc::averiar(cn, GetParam().averia); }
};

// The box takes the Esc key press, its release reaches the window the box came from, which stays
// open: the results window whose list failed to load (it shows once the box is gone), the position
// search after "Posición no encontrada." or a failed search, and the document-data window after its
// question whether to read the last document again (answered "No").
TEST_P(AvisoDeVentana, EscQueCierraElAvisoNoCierraLaVentana)
{
    const CasoAvisoDeVentana &c = GetParam();
    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));

    DialogosQt cajas(&ventana);
    DialogosInstalados cajasInstaladas(cajas);
    QString aviso;
    cuandoSeMuestre<QMessageBox>([&](QMessageBox *caja) {
        aviso = caja->text();
        QTest::keyPress(caja, Qt::Key_Escape);
    });
    if (c.ventana == CasoAvisoDeVentana::Resultados) {
        averiar(*estado.cnINTERNOS);
        asistente->FRAM3_cmdRegErr->click();
        ASSERT_TRUE(asistente->resultados);
        trasElAviso(asistente->resultados, asistente->resultados->lstDEP);
    } else if (c.ventana == CasoAvisoDeVentana::DatosDelArchivo) {
        FrmSeleccionarFacturas facturas;
        LecturaDatosArchivo datos(estado, relaciones, facturas, &ventana);
        ventana.setVerDatos(&datos.verDatos());
        estado.sUltimoArchivoXML = QDir(entorno.carpeta()).filePath(QStringLiteral("ultimo.xml"));
        QFile ultimo(estado.sUltimoArchivoXML);
        ASSERT_TRUE(ultimo.open(QIODevice::WriteOnly));
        ultimo.write("<otro/>");
        ultimo.close();
        ventana.cmdVerDatos->click();
        FrmDatosXml *v = datos.verDatos().ventana();
        ASSERT_TRUE(v);
        trasElAviso(v, v->textos.first());
        ventana.setVerDatos(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        asistente->FRAM3_cmdRegErr->click();
        ASSERT_TRUE(asistente->resultados);
        bool editorAbierto = false;
        cuandoSeMuestre<FrmArticulo>([&](FrmArticulo *editor) {
            averiar(estado.ncm());
            cuandoSeMuestre<FrmPosicion>([&](FrmPosicion *busqueda) {
                busqueda->TxtNCMF->setText(QString::fromLatin1(c.buscado));
                QTest::keyPress(busqueda->TxtNCMF, Qt::Key_Return);
                trasElAviso(busqueda, busqueda->TxtNCMF);
            });
            QTest::keyClick(editor->txtPRCNCM, Qt::Key_F6);
            editorAbierto = editor->isVisible();
            editor->reject();
        });
        asistente->resultados->abrirSeleccionado();
        EXPECT_TRUE(editorAbierto);
    }

    EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.aviso))) << aviso.toStdString();
    EXPECT_TRUE(alAviso);
    EXPECT_TRUE(abiertaTrasElAviso);
    EXPECT_TRUE(cerradaConSuEsc);
}

const CasoAvisoDeVentana kAvisosDeVentana[] = {
    {"ResultadosSinLista", CasoAvisoDeVentana::Resultados, "DROP TABLE ART", nullptr, "seccion [ProcesoVandrel.frmDEP.]"},
    {"PosicionNoEncontrada", CasoAvisoDeVentana::Busqueda, nullptr, "0000", "Posición no encontrada."},
    {"BusquedaFallida", CasoAvisoDeVentana::Busqueda, "DROP TABLE ncm", "8208", "Sección []"},
    {"DatosDelArchivo", CasoAvisoDeVentana::DatosDelArchivo, nullptr, nullptr, "se leerá de nuevo"},
};
INSTANTIATE_TEST_SUITE_P(Avisos, AvisoDeVentana, ::testing::ValuesIn(kAvisosDeVentana), PorNombre());

// A box that comes up over the settings window, or over the relation dialog it opens, and that the
// operator dismisses with Esc: what the operator does on the relation list named, the statement that
// makes the database fail once the window is open (none: the office as it is), words of the box's text.
struct CasoAvisoDeConfiguracion
{
    const char *nombre;
    enum { Eliminar, AgregarYSalir, AgregarSinValor } accion;
    const char *lista;
    const char *averia;
    const char *aviso;
};

void PrintTo(const CasoAvisoDeConfiguracion &c, std::ostream *os)
{
    *os << c.nombre;
}

class AvisoDeConfiguracion : public AvisoCerradoConEsc, public ::testing::WithParamInterface<CasoAvisoDeConfiguracion>
{
};

// The box takes the Esc key press and its release reaches the window the box came from, which stays
// open: the settings window neither saves nor closes after the question before deleting a relation
// (answered "No") or a relation list that failed to load again; the relation dialog does not leave
// after its message for an empty client code. The window's own Esc then closes it.
TEST_P(AvisoDeConfiguracion, EscQueCierraElAvisoNoCierraLaVentana)
{
    const CasoAvisoDeConfiguracion &c = GetParam();
    DialogosQt cajas(&ventana);
    DialogosInstalados cajasInstaladas(cajas);
    DialogoRelacionQt dialogosRelacion;
    asistente->mostrarConfiguracion = [&] {
        FrmConfig config(estado, dialogosRelacion, &ventana);
        config.Form_Load();
        config.exec();
    };

    QString aviso;
    int filasTrasElAviso = -1;
    bool relacionAbierta = false;
    cuandoSeMuestre<FrmConfig>([&](FrmConfig *config) {
        averiar(*estado.cnINTERNOS, c.averia);
        cuandoSeMuestre<QMessageBox>([&](QMessageBox *caja) {
            aviso = caja->text();
            QTest::keyPress(caja, Qt::Key_Escape);
        });
        auto *lista = config->findChild<QTableWidget *>(QString::fromLatin1(c.lista));
        switch (c.accion) {
        case CasoAvisoDeConfiguracion::Eliminar:
            lista->setCurrentCell(0, 0);
            QTest::keyClick(lista, Qt::Key_Delete);
            filasTrasElAviso = lista->rowCount();
            trasElAviso(config, lista);
            break;
        case CasoAvisoDeConfiguracion::AgregarYSalir:
            cuandoSeMuestre<FrmRelacion>([&](FrmRelacion *relacion) {
                relacionAbierta = true;
                QTest::keyClick(relacion->txtValor, Qt::Key_Escape);
            });
            QTest::keyClick(lista, Qt::Key_Insert);
            trasElAviso(config, lista);
            break;
        case CasoAvisoDeConfiguracion::AgregarSinValor:
            cuandoSeMuestre<FrmRelacion>([&](FrmRelacion *relacion) {
                relacionAbierta = true;
                QTest::keyClick(relacion->txtValor, Qt::Key_F11);
                trasElAviso(relacion, relacion->txtValor);
            });
            QTest::keyClick(lista, Qt::Key_Insert);
            EXPECT_TRUE(config->isVisible());
            config->reject();
            break;
        }
    });
    asistente->cmdConfig->click();

    EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.aviso))) << aviso.toStdString();
    EXPECT_TRUE(alAviso);
    EXPECT_TRUE(abiertaTrasElAviso);
    EXPECT_TRUE(cerradaConSuEsc);
    if (c.accion == CasoAvisoDeConfiguracion::Eliminar)
        EXPECT_EQ(filasTrasElAviso, c.lista == std::string("lstRELPAIS") ? 4 : 3);
    else
        EXPECT_TRUE(relacionAbierta);
}

const CasoAvisoDeConfiguracion kAvisosDeConfiguracion[] = {
    {"PreguntaAlEliminarPais", CasoAvisoDeConfiguracion::Eliminar, "lstRELPAIS", nullptr, "Confirma eliminar la relación BR - 203"},
    {"PreguntaAlEliminarUnidad", CasoAvisoDeConfiguracion::Eliminar, "lstRELUNIDAD", nullptr, "Confirma eliminar la relación KGM - 01"},
    {"UnidadesSinLista", CasoAvisoDeConfiguracion::AgregarYSalir, "lstRELUNIDAD", "DROP TABLE UNIDADREL",
     "seccion [ProcesoVandrel.frmConfig.UNI_CargarListado]"},
    {"RelacionSinValorOrigen", CasoAvisoDeConfiguracion::AgregarSinValor, "lstRELPAIS", nullptr,
     "el campo 'Valor origen' no puede estar vacio"},
};
INSTANTIATE_TEST_SUITE_P(Avisos, AvisoDeConfiguracion, ::testing::ValuesIn(kAvisosDeConfiguracion), PorNombre());

// Opened with "Datos sin Depurar", then "Registros OK" pressed: the window only comes forward with
// its rows, and a save in the editor reloads it with the rows that passed, the mode chosen last.
TEST_F(AsistenteDemo, UnGuardadoRecargaLosResultadosEnElModoElegidoUltimo)
{
    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    ASSERT_EQ(asistente->lbPasoNro->text(), QStringLiteral("Paso 3"));
    asistente->FRAM3_cmdRegErr->click();
    ASSERT_TRUE(asistente->resultados);
    FrmResultados &resultados = *asistente->resultados;
    EXPECT_EQ(articulos(resultados), QStringList{QStringLiteral("CU-320")});
    asistente->FRAM3_cmdRegOk->click();
    EXPECT_EQ(asistente->resultados, &resultados);
    EXPECT_EQ(articulos(resultados), QStringList{QStringLiteral("CU-320")});

    editarCU320(resultados);
    resultados.abrirSeleccionado();
    EXPECT_EQ(articulos(resultados), (QStringList{QStringLiteral("CU-320"), QStringLiteral("HS-250")}));
    EXPECT_EQ(resultados.lstDEP->item(0, 2)->foreground().color(), QColor(0, 128, 128));
}

// "Cancelar", or Esc, unloads the new-operation window: shown again after a document was chosen and
// abandoned, its boxes are empty; nothing was read.
TEST_F(AsistenteDemo, CerrarLaVentanaDeNuevoInternoLaDescarga)
{
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo(estado, relaciones, facturas, &ventana);
    nuevo.setVentanaPrincipal(&ventana);
    asistente->nuevoInterno = [&] { nuevo.exec(); };
    const QDir carpeta(OficinaDemo::carpetaDescarga(entorno.carpeta()));
    const int pendientes = ventana.FRAM1LstInternos->rowCount();
    const std::function<void(FrmInterno *)> cierres[] = {
        [](FrmInterno *v) { v->Command3->click(); },
        [](FrmInterno *v) { QTest::keyClick(v->txtArchivo, Qt::Key_Escape); },
    };
    QStringList alMostrarse, elegidos;
    for (const auto &cerrar : cierres) {
        cuandoSeMuestre<FrmInterno>([&](FrmInterno *v) {
            alMostrarse.append(v->txtArchivo->text() + QLatin1Char('|') + v->txtICR3->text());
            entorno.dialogos.archivos = {carpeta.filePath(QStringLiteral("importacion.xml")),
                                         carpeta.filePath(QStringLiteral("icr3.txt"))};
            QTest::keyClick(v->txtArchivo, Qt::Key_F6);
            v->cmdAbrir->click();
            elegidos.append(v->txtArchivo->text() + QLatin1Char('|') + v->txtICR3->text());
            cerrar(v);
            if (v->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                v->done(QDialog::Rejected);
            }
        });
        QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
    }
    cuandoSeMuestre<FrmInterno>([&](FrmInterno *v) {
        alMostrarse.append(v->txtArchivo->text() + QLatin1Char('|') + v->txtICR3->text());
        v->Command3->click();
    });
    QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);

    EXPECT_EQ(alMostrarse, (QStringList{QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|")}));
    ASSERT_EQ(elegidos.size(), 2);
    EXPECT_TRUE(elegidos[0].contains(QStringLiteral("importacion.xml|")) && elegidos[0].endsWith(QStringLiteral("icr3.txt")))
        << elegidos[0].toStdString();
    EXPECT_EQ(ventana.FRAM1LstInternos->rowCount(), pendientes);
    EXPECT_TRUE(ventana.FRAM1LstInternos->findItems(QStringLiteral("IMP-0001"), Qt::MatchExactly).isEmpty());
}

// F6 in the editor's position box opens the search on that position, selected: what the operator
// types replaces it.
TEST_F(AsistenteDemo, LaBusquedaDePosicionAbreConLaPosicionSeleccionada)
{
    configurar();
    seleccionar(QStringLiteral("XYZ_AR_40032"));
    asistente->cmdSiguiente->click();
    asistente->FRAM3_cmdRegErr->click();
    ASSERT_TRUE(asistente->resultados);
    FrmResultados &resultados = *asistente->resultados;
    QString ofrecido, tecleado;
    resultados.abrirEditor = [&](const QString &tag) {
        OpcionesFijas opciones;
        FrmArticulo editor(estado, opciones, nullptr, &resultados);
        editor.setTag(tag);
        editor.show();
        editor.txtPRCNCM->setText(QStringLiteral("7318.15.00.900A"));
        cuandoSeMuestre<FrmPosicion>([&](FrmPosicion *busqueda) {
            ofrecido = busqueda->TxtNCMF->text();
            QWidget *foco = busqueda->focusWidget();
            EXPECT_EQ(foco, busqueda->TxtNCMF);
            QTest::keyClicks(foco ? foco : busqueda->TxtNCMF, QStringLiteral("8208"));
            tecleado = busqueda->TxtNCMF->text();
            QTest::keyClick(busqueda->TxtNCMF, Qt::Key_Escape);
            if (busqueda->isVisible())
                busqueda->reject();
        });
        QTest::keyClick(editor.txtPRCNCM, Qt::Key_F6);
        editor.reject();
    };
    resultados.abrirSeleccionado();
    EXPECT_EQ(ofrecido, QStringLiteral("7318.15.00"));
    EXPECT_EQ(tecleado, QStringLiteral("8208"));
}

// The results window keeps the mode it was opened with: shown again it only comes forward.
TEST_F(AsistenteDemo, LaVentanaDeResultadosConservaSuModo)
{
    estado.sInternoSeleccionado = QStringLiteral("XYZ_AR_40034");
    asistente->FRAM3_cmdRegOk->click();
    QPointer<FrmResultados> primera = asistente->resultados;
    ASSERT_TRUE(primera);
    asistente->FRAM3_cmdRegErr->click();
    EXPECT_EQ(asistente->resultados, primera);
    EXPECT_EQ(primera->modo(), ModoResultados::Ok);
}

// The tables that hold an operation's rows, each with the column that names the operation.
const struct
{
    const char *tabla;
    const char *columna;
} kTablasDelInternoDemo[] = {{"INTN", "INTNRO"},          {"ART", "INTNRO"},       {"RequestEntityVdl", "IntNro"},
                             {"DESCARGAS_ART", "Interno"}, {"descargas", "INTERNO"}, {"INTNFLags", "INTNRO"},
                             {"flexsV2B", "INTERNO"},      {"FACTURAS", "interno"}};

// What a reading does not decide: the day it ran, its stamp (workstation, user, version, time), the
// transfer's stamp and the operation's state, which the start-up and the transfer change; and the
// number the database gives a flex row.
const QStringList kColumnasDelMomentoDemo = {
    QStringLiteral("INTALTA"),          QStringLiteral("INTPROCESADO"),
    QStringLiteral("versionV2BLecturaXml"), QStringLiteral("usuarioLecturaXml"),
    QStringLiteral("fechaLecturaXml"),  QStringLiteral("versionV2BTransferidoXml"),
    QStringLiteral("usuarioTransferidoXml"), QStringLiteral("fechaTransferidoXml"),
    QStringLiteral("ID")};

// Every row of the operation in the office, one text per row ("table: column=value ..."; a Null
// written as such), sorted.
QStringList filasDelInternoDemo(Conexion &cn, const QString &interno)
{
    QStringList filas;
    for (const auto &t : kTablasDelInternoDemo) {
        cn.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(t.tabla), QLatin1String(t.columna)), {interno});
        Recordset rs;
        if (cn.crearrs(rs))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList valores;
                for (int i = 0; i < rs.cantidadCampos(); ++i) {
                    if (kColumnasDelMomentoDemo.contains(rs.nombreCampo(i), Qt::CaseInsensitive))
                        continue;
                    const QVariant v = rs.campo(i);
                    valores.append(rs.nombreCampo(i) + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<Null>") : Formato::texto(v)));
                }
                filas.append(QLatin1String(t.tabla) + QStringLiteral(": ") + valores.join(QLatin1Char(' ')));
            }
        rs.Close();
    }
    filas.sort();
    return filas;
}

// The demo office's operations of the inbound program are what the program's own reading of their
// documents stores: each document read through the new-operation window (F6, "Procesar", the
// invoice window's "Procesar") into the office gives the very rows the office was made with, the
// declared quantity of every article included.
TEST_F(AsistenteDemo, LasOperacionesDeLaOficinaSonLasQueGuardaLaLectura)
{
    const QDir documentos(QStringLiteral(VANDREL_DEMO_DOCUMENTOS_DIR));
    const QStringList archivos = documentos.entryList({QStringLiteral("V2B_*.xml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 5);
    Conexion &cn = *estado.cnINTERNOS;
    // Every operation of the office that carries a reading's stamp has its document.
    QStringList leidos;
    cn.setSql(QStringLiteral("SELECT INTNRO FROM INTN WHERE versionV2BLecturaXml <> 'SIN DATOS' ORDER BY INTNRO"));
    Recordset rsLeidos;
    if (cn.crearrs(rsLeidos))
        for (; !rsLeidos.Eof(); rsLeidos.MoveNext())
            leidos.append(QStringLiteral("V2B_") + Formato::texto(rsLeidos.campo(0)) + QStringLiteral(".xml"));
    rsLeidos.Close();
    EXPECT_EQ(leidos, archivos);
    QMap<QString, QStringList> demo;
    for (const QString &archivo : archivos) {
        const QString interno = QFileInfo(archivo).completeBaseName().mid(4);
        demo.insert(interno, filasDelInternoDemo(cn, interno));
        ASSERT_FALSE(demo.value(interno).isEmpty()) << interno.toStdString();
        for (const auto &t : kTablasDelInternoDemo) {
            cn.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.tabla), QLatin1String(t.columna)), {interno});
            cn.ejecutar();
        }
    }

    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo(estado, relaciones, facturas);
    nuevo.setVentanaPrincipal(&ventana);
    QString documento;
    asistente->nuevoInterno = [&] {
        entorno.dialogos.archivos = {documentos.filePath(documento)};
        QTest::keyClick(nuevo.txtArchivo, Qt::Key_F6);
        // The invoice window opens for a process; a licence request has no invoices to choose.
        QFile contenido(documentos.filePath(documento));
        if (contenido.open(QIODevice::ReadOnly) && !contenido.readAll().contains("<importLicenseRequest>"))
            QTimer::singleShot(0, &facturas, [&] { facturas.cmdProcesar->click(); });
        nuevo.cmdProcesar->click();
    };
    for (const QString &archivo : archivos) {
        documento = archivo;
        entorno.dialogos.mensajes.clear();
        QTest::keyClick(ventana.FRAM1LstInternos, Qt::Key_Insert);
        const QString interno = QFileInfo(archivo).completeBaseName().mid(4);
        EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Se generó el interno: ") + interno});
        const QStringList leidas = filasDelInternoDemo(cn, interno);
        EXPECT_EQ(leidas, demo.value(interno)) << "leidas:\n" << leidas.join(u'\n').toStdString() << "\ndemo:\n"
                                               << demo.value(interno).join(u'\n').toStdString();
    }
    // The documents use only the codes the office relates: no relation dialog opened.
    EXPECT_TRUE(relaciones.llamadas.isEmpty());
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

} // namespace
