#include "outbound/window/frm_main.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class RelojPrueba : public RelojEnvio
{
public:
    QDateTime ahora() const override { return momento; }
    void esperar(int milisegundos) override { momento = momento.addMSecs(milisegundos); }
    QDateTime momento{QDate(2026, 12, 17), QTime(9, 30, 0)};
};

namespace {

// The main window on the demo office, as the operator uses it: a row chosen in the list, Enter to
// generate its document, F12 to send it.
class GeneracionEnvioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reiniciarEstado();
        OficinaDemo::crear(entorno.carpeta());
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
        ventana->setRelojEnvio(reloj);
        ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
        ventana->show();
        grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
        ASSERT_NE(grilla, nullptr);
        entorno.dialogos.mensajes.clear();
    }
    void TearDown() override
    {
        ventana.reset();
        reiniciarEstado();
    }

    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }

    QString carpeta(const char *nombre)
    {
        return QDir::cleanPath(entorno.ruta(QStringLiteral("Corvane/Vandrel/")) + QString::fromLatin1(nombre));
    }
    QStringList archivos(const char *nombre)
    {
        return QDir(carpeta(nombre)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QVariant columna(const QString &despacho, const char *columna)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = ?").arg(QString::fromLatin1(columna)),
                  {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0) : QVariant();
    }

    int fila(const QString &despacho)
    {
        for (int r = 0; r < grilla->rowCount(); ++r)
            if (grilla->item(r, 0)->text() == despacho)
                return r;
        return -1;
    }

    // Selects the declaration's row and presses the key on the grid.
    void pulsar(const QString &despacho, Qt::Key tecla)
    {
        const int r = fila(despacho);
        ASSERT_GE(r, 0) << despacho.toStdString();
        grilla->setFocus();
        grilla->setCurrentCell(r, 0);
        QTest::keyClick(grilla, tecla);
    }

    // The answers the generation of the demo import asks for: broker and process references as
    // offered, release and fulfilment dates, no payment date, the green channel.
    void responderPreguntasImportacion()
    {
        const QString broker = columna(kImportacion, "IDENTIFICADOR_PROPIO").toString();
        Conexion &cn = *mod().cnINTERNOS;
        cn.setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE BrokerReferenceCode = ? AND INTTYPE = ?"),
                  {broker, QStringLiteral("IP")});
        Recordset rs;
        const QString proceso = cn.crearrs(rs) ? rs.campo(0).toString() : QString();
        entorno.dialogos.entradas = {broker, proceso, QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"),
                                     QString(), QStringLiteral("V")};
    }

    QString textos() const { return entorno.dialogos.textos().join(QStringLiteral("\n | ")); }

    const QString kImportacion = QStringLiteral("26001IC04012345A");
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};
    RelojPrueba reloj;
    std::unique_ptr<Frm_Main> ventana;
    QTableWidget *grilla = nullptr;
};

TEST_F(GeneracionEnvioTest, EnterGeneraYF12EnviaLaImportacion)
{
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    EXPECT_EQ(archivos("XML"), QStringList{nombre + QStringLiteral(".xml")});
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Ok"));
    // The list was reloaded with the row where it was, selected, and the grid takes keys again.
    const int r = fila(kImportacion);
    EXPECT_EQ(grilla->currentRow(), r);
    EXPECT_EQ(grilla->item(r, 10)->text(), QStringLiteral("PRC/Ok"));
    EXPECT_TRUE(grilla->isEnabled());
    EXPECT_FALSE(mod().bProcesando);
    EXPECT_FALSE(mod().bHayErrores);

    // F12 with Yes: the copy lands in the import pre-FTP folder (unzipped here).
    cfg().bCFG_ComprimirZIP = false;
    entorno.dialogos.mensajes.clear();
    pulsar(kImportacion, Qt::Key_F12);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << textos().toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("El archivo [") + nombre + QLatin1Char(']')));
    EXPECT_EQ(entorno.dialogos.mensajes.first().botones, Botones::SiNo);
    EXPECT_EQ(archivos("PreFTP"), QStringList{nombre + QStringLiteral(".XML")});
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(grilla->item(fila(kImportacion), 10)->text(), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(grilla->currentRow(), fila(kImportacion));
    // No profile but KD registers files.
    EXPECT_EQ(mod().cnREGOPERACIONES, nullptr);

    // No: not sent, its sending date cleared.
    entorno.dialogos.respuestas = {Respuesta::No};
    pulsar(kImportacion, Qt::Key_F12);
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Err"));
    EXPECT_TRUE(columna(kImportacion, "Xml_Enviado").isNull());
}

// With the ZIP setting on, both folders hold one archive whose single entry is the document, and a
// document folder typed without its closing separator still sends.
TEST_F(GeneracionEnvioTest, ConZipAmbasCarpetasGuardanElArchivo)
{
    cfg().sCFG_RUTAXML = carpeta("XML");
    cfg().bCFG_ComprimirZIP = true;
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    pulsar(kImportacion, Qt::Key_F12);
    const QString zip = QStringLiteral("QMX.K3WD94.IMPO.ZIP261217093000");
    EXPECT_EQ(archivos("PreFTP"), QStringList{zip});
    EXPECT_EQ(archivos("XML"), (QStringList{zip, nombre + QStringLiteral(".xml")}));
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Ok"));
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        for (const char *c : {"XML", "PreFTP"}) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), QDir(carpeta(c)).filePath(zip)});
            ASSERT_TRUE(unzip.waitForFinished());
            const QString lista = QString::fromLocal8Bit(unzip.readAllStandardOutput());
            EXPECT_TRUE(lista.contains(QLatin1Char(' ') + nombre + QStringLiteral(".xml\n"))) << lista.toStdString();
            EXPECT_TRUE(lista.contains(QLatin1String("1 file"))) << lista.toStdString();
        }
    }
    // A second send in the same second makes a new archive name.
    pulsar(kImportacion, Qt::Key_F12);
    EXPECT_EQ(archivos("PreFTP"), (QStringList{zip, QStringLiteral("QMX.K3WD94.IMPO.ZIP261217093001")}));
}

TEST_F(GeneracionEnvioTest, F12SobreUnaGeneracionFallidaSeRechaza)
{
    const QString fallida = QStringLiteral("26001IC04012351F");
    const QString proceso = grilla->item(fila(fallida), 6)->text();
    pulsar(fallida, Qt::Key_F12);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto,
              QStringLiteral("El proceso [") + proceso +
                  QStringLiteral("] ,no se generó o contiene errores, no se podra transferir dicha operacion al FTP\r\n"
                                 "Verifique antes de transferir que la operacion se haya realizado correctamente."));
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Exclamacion);
    EXPECT_EQ(columna(fallida, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
    EXPECT_TRUE(archivos("PreFTP").isEmpty());
}

// A document that cannot be written (its folder is missing) shows why, records PRC/Err and leaves
// the list usable.
TEST_F(GeneracionEnvioTest, UnDocumentoQueNoSePuedeEscribirQuedaEnError)
{
    cfg().sCFG_RUTAXML = carpeta("NoExiste");
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
    EXPECT_TRUE(columna(kImportacion, "Xml_B2VFile").isNull());
    EXPECT_TRUE(textos().contains(QLatin1String("XMLDespacho"))) << textos().toStdString();
    EXPECT_TRUE(grilla->isEnabled());
    EXPECT_FALSE(mod().bProcesando);
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_EQ(grilla->item(fila(kImportacion), 10)->text(), QStringLiteral("PRC/Err"));
}

// A licence goes to the licence document's writer (the declaration number decides). Sending goes by
// the list's type letter: the demo lists its licences as "D", which has no pre-FTP folder.
TEST_F(GeneracionEnvioTest, UnaLicenciaDaSuDocumentoYSeEnvia)
{
    const QString licencia = QStringLiteral("26001DJAI000795J");
    entorno.dialogos.entradas = {columna(licencia, "IDENTIFICADOR_PROPIO").toString()};
    pulsar(licencia, Qt::Key_Return);
    ASSERT_EQ(columna(licencia, "Xml_Status").toString(), QStringLiteral("PRC/Ok")) << textos().toStdString();
    const QString nombre = columna(licencia, "Xml_B2VFile").toString();
    EXPECT_TRUE(nombre.contains(QLatin1String("_DJAI_"))) << nombre.toStdString();
    EXPECT_EQ(archivos("XML"), QStringList{nombre + QStringLiteral(".XML")});

    cfg().bCFG_ComprimirZIP = false;
    entorno.dialogos.mensajes.clear();
    pulsar(licencia, Qt::Key_F12);
    EXPECT_EQ(columna(licencia, "Xml_Status").toString(), QStringLiteral("ENV/Err")) << textos().toStdString();
    EXPECT_TRUE(archivos("PreFTP").isEmpty());
}

// While a document is generated the window takes no key but Esc, which asks before it ends anything.
TEST_F(GeneracionEnvioTest, DuranteLaGeneracionSoloEscCuentaYPregunta)
{
    mod().bProcesando = true;
    pulsar(kImportacion, Qt::Key_F12);
    pulsar(kImportacion, Qt::Key_Return);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << textos().toStdString();
    EXPECT_TRUE(columna(kImportacion, "Xml_Status").isNull());

    entorno.dialogos.respuestas = {Respuesta::No};
    QTest::keyClick(grilla, Qt::Key_Escape);
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("Desea salir de la aplicación?")));
    entorno.dialogos.respuestas = {Respuesta::Si};
    QTest::keyClick(grilla, Qt::Key_Escape);
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    mod().bProcesando = false;
}

TEST_F(GeneracionEnvioTest, SinArranqueCompletoEnterYF12NoHacenNada)
{
    ventana->setProcesoHabilitado(false);
    pulsar(kImportacion, Qt::Key_Return);
    pulsar(QStringLiteral("26001IC04012351F"), Qt::Key_F12);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(columna(kImportacion, "Xml_Status").isNull());
}

// F10 opens the list export, modal, naming the list after the profile and the date range.
TEST_F(GeneracionEnvioTest, F10AbreLaExportacionDeLaLista)
{
    QString titulo;
    QString archivo;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        titulo = modal->windowTitle();
        archivo = modal->findChild<QLineEdit *>(QStringLiteral("txt_Archivo"))->text();
        modal->close();
    });
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_F10);
    EXPECT_EQ(titulo, QStringLiteral("Exportar listado."));
    EXPECT_EQ(archivo, QStringLiteral("B2V__%1-%2.xls")
                           .arg(QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy_MM_dd")),
                                QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
}

// F9 opens the settings; a saved prefix shows at once in the main window.
TEST_F(GeneracionEnvioTest, F9AbreLaConfiguracionYElPrefijoGuardadoSeVe)
{
    QString titulo;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        titulo = modal->windowTitle();
        auto *prefijo = modal->findChild<QLineEdit *>(QStringLiteral("txt_PrefijoVandrel"));
        prefijo->setText(QStringLiteral("NUEVO"));
        QTest::keyClick(prefijo, Qt::Key_F11);
        QTest::keyClick(prefijo, Qt::Key_Escape);
    });
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_F9);
    EXPECT_EQ(titulo, QStringLiteral("Proceso Vandrel B2V  -  (Configuracion)"));
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("Lbl_PrefijoVDLValue"))->text(), QStringLiteral("NUEVO"));
    EXPECT_EQ(cfg().sCFG_PrefijoVandrel, QStringLiteral("NUEVO"));
}

// After a start-up without databases neither F9 nor F10 opens a window.
TEST_F(GeneracionEnvioTest, SinBasesDeDatosF9YF10NoAbrenNada)
{
    ventana->setSinBasesDeDatos();
    for (Qt::Key tecla : {Qt::Key_F9, Qt::Key_F10}) {
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                abierta = true;
                modal->close();
            }
        });
        QTest::keyClick(ventana.get(), tecla);
        QCoreApplication::processEvents();
        EXPECT_FALSE(abierta) << tecla;
    }
}

// The KD duplicated-lines report opens the list export in report mode, with its own name.
TEST_F(GeneracionEnvioTest, ElReporteDeLineasDesglosadasAbreLaExportacionEnModoReporte)
{
    QString archivo;
    QString carpeta;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        archivo = modal->findChild<QLineEdit *>(QStringLiteral("txt_Archivo"))->text();
        carpeta = modal->findChild<QLineEdit *>(QStringLiteral("txt_Carpeta"))->text();
        modal->close();
    });
    ventana->mostrarReporte(QStringLiteral("INTERNO\r\n"), QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    EXPECT_EQ(archivo, QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    EXPECT_EQ(carpeta, QStringLiteral("Mis documentos"));
}

} // namespace
