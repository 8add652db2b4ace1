#include "outbound/window/frm_main.h"

#include "common/escritorio.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/traducciones_qt.h"
#include "db/oficina_demo.h"
#include "outbound/core/mod_main.h"
#include "outbound/window/frm_asignacion_manual.h"
#include "outbound/window/frm_view.h"
#include "tests/support/entorno_prueba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The pictures of the outbound windows in the documentation, drawn on the demo office at 1366 by 768
// with Qt's Spanish texts loaded, as the program runs: the main window with the service panel, the
// operation viewer, the manual assignment window and the question before a document is sent.
// Every run draws them; with VANDREL_CAPTURAS naming a folder they are written there as PNG files
//   VANDREL_CAPTURAS=$PWD/docs QT_QPA_PLATFORM=offscreen build/tests/outbound/window/outbound_window_test
//       --gtest_filter='Capturas*'   (one command line)

namespace {

class Capturas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reiniciarEstado();
        OficinaDemo::crear(entorno.carpeta());
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
        ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
    }
    void TearDown() override
    {
        ventana.reset();
        reiniciarEstado();
    }

    void ejecutar(const char *entidad, const QString &sql)
    {
        DataGateway gateway(DataGateway::rutaConfiguracionPredeterminada());
        gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
        auto cn = gateway.getDataConnectionByEntity(QString::fromLatin1(entidad));
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            cn->setSql(s);
            cn->ejecutar();
        }
    }

    void guardar(QWidget *w, const char *archivo)
    {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const QPixmap imagen = w->grab();
        EXPECT_FALSE(imagen.isNull());
        const QString carpeta = qEnvironmentVariable("VANDREL_CAPTURAS");
        if (!carpeta.isEmpty()) {
            QDir().mkpath(carpeta);
            EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(QString::fromLatin1(archivo)), "PNG"));
        }
    }

    EntornoPrueba entorno;
    TraduccionesQt traducciones;
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};
    std::unique_ptr<Frm_Main> ventana;
};

TEST_F(Capturas, VentanaPrincipalConElPanelDeServicios)
{
    // Profile KD shows the three services: OFTP answered a minute ago, mailing six hours ago, the
    // return service forty minutes ago.
    mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
    ventana->setConfiguracion(QStringLiteral("XYZ_AR"), QStringLiteral("XYZ_AR"), QStringLiteral("KD"));
    const QDateTime ahora = QDateTime::currentDateTime();
    const auto fecha = [&](qint64 segundos) { return ahora.addSecs(-segundos).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    ejecutar("REGOPERACIONES", QStringLiteral("DELETE FROM MonitorOFTP_Control; INSERT INTO MonitorOFTP_Control (Fecha) VALUES ('%1');"
                                              "DELETE FROM MonitorOFTP_ControlMails; INSERT INTO MonitorOFTP_ControlMails (Fecha) VALUES ('%2')")
                                   .arg(fecha(60), fecha(6 * 3600)));
    ejecutar("HISTORIAL", QStringLiteral("DELETE FROM ProcesoDevol_Control; INSERT INTO ProcesoDevol_Control (Fecha) VALUES ('%1')").arg(fecha(40 * 60)));
    QMetaObject::invokeMethod(ventana->findChild<QTimer *>(QStringLiteral("Tmr_EstadoServicios")), "timeout", Qt::DirectConnection);
    QTRY_VERIFY(!ventana->consultandoServicios());
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("Lbl_StatusOFTP"))->text(), QStringLiteral("En linea"));
    auto *grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
    grilla->selectRow(1);
    ventana->resize(1366, 768);
    guardar(ventana.get(), "outbound-main.png");
}

TEST_F(Capturas, VisorDeOperacion)
{
    Frm_View visor;
    visor.setInterno(QStringLiteral("XYZAR40019"));
    visor.Mostrar();
    visor.resize(1366, 768);
    EXPECT_EQ(visor.findChild<QTableWidget *>(QStringLiteral("MSFG_CRGS"))->rowCount(), 3);
    guardar(&visor, "outbound-viewer.png");
}

// The manual assignment as the operator opens it: F8 on the demo's import 26001IC04012346B, whose
// platform operation holds four articles of its DI (two cables on one licence subitem, an adapter on
// none).
TEST_F(Capturas, AsignacionManual)
{
    auto *grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
    const QList<QTableWidgetItem *> fila = grilla->findItems(QStringLiteral("26001IC04012346B"), Qt::MatchExactly);
    ASSERT_EQ(fila.size(), 1);
    grilla->setCurrentCell(fila.first()->row(), 0);
    ventana->resize(1366, 768);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    QVector<QStringList> articulos;
    QString di;
    QTimer::singleShot(0, ventana.get(), [&] {
        auto *asignacion = qobject_cast<Frm_AsignacionManual *>(QApplication::activeModalWidget());
        ASSERT_TRUE(asignacion);
        guardar(asignacion, "outbound-manual-assignment.png");
        articulos = asignacion->filasDI();
        di = asignacion->OperacionDI_();
        asignacion->close();
    });
    QTest::keyClick(grilla, Qt::Key_F8);
    QCoreApplication::processEvents();
    EXPECT_EQ(di, QStringLiteral("XYZAR40013"));
    EXPECT_EQ(articulos.size(), 4);
}

// F12 on a generated declaration asks before the copy to the pre-FTP folder, with the buttons in
// Spanish; the answer "No" leaves the document where it is.
TEST_F(Capturas, PreguntaAntesDeEnviar)
{
    DialogosQt dialogos(ventana.get());
    DialogosInstalados instalados(dialogos);
    ventana->resize(1366, 768);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    auto *grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
    const QList<QTableWidgetItem *> fila = grilla->findItems(QStringLiteral("26001IC04012346B"), Qt::MatchExactly);
    ASSERT_EQ(fila.size(), 1);
    grilla->setFocus();
    grilla->setCurrentCell(fila.first()->row(), 0);
    QStringList botones;
    QTimer::singleShot(0, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(caja);
        for (QAbstractButton *b : caja->buttons())
            botones.append(b->text().remove(QLatin1Char('&')));
        guardar(caja, "outbound-send-question.png");
        caja->button(QMessageBox::No)->click();
    });
    QTest::keyClick(grilla, Qt::Key_F12);
    EXPECT_EQ(botones, QStringList({QStringLiteral("Sí"), QStringLiteral("No")}));
}

} // namespace
