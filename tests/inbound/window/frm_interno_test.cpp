#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_seleccionar_facturas.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "inbound/core/estado_vandrel.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray muestra(const char *nombre)
{
    QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + QString::fromLatin1(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SinSelectorInterno : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

// The scripted dialogs, with a look at the window each time it lets its events be handled.
class DialogosConVista : public DialogosGuionados
{
public:
    std::function<void()> alProcesar;
    void procesarEventos() override
    {
        DialogosGuionados::procesarEventos();
        if (alProcesar)
            alProcesar();
    }
};

class FrmInternoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.conectado();
        p.estado.sFTPDOWN = p.entorno.ruta(QStringLiteral("ftp")) + QLatin1Char('/');
        p.estado.sVersionPrograma = QStringLiteral("1.0.7");
        p.estado.sNombreEquipo = QStringLiteral("PC");
        p.estado.sNombreUsuario = QStringLiteral("op");
        p.entorno.escribir(QStringLiteral("ftp/descargas.txt"), muestra("descargas.txt"));
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310'), ('AR', '200');"
                                          "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')"));
        ventana.setVentanaPrincipal(&principal);
    }

    QStringList internosListados() const
    {
        QStringList r;
        for (int i = 0; i < principal.FRAM1LstInternos->rowCount(); ++i)
            r.append(principal.FRAM1LstInternos->item(i, 0)->text() + QLatin1Char('|')
                     + principal.FRAM1LstInternos->item(i, 4)->text());
        return r;
    }

public:
    EntornoVandrel p;
    DialogosConVista dialogos;
    DialogosInstalados instalados{dialogos};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    DialogoRelacionGuionado relaciones;
    FrmSeleccionarFacturas facturas;
    FrmInterno ventana{p.estado, relaciones, facturas};
    SinSelectorInterno selector;
    FrmMain principal{p.estado, ventana, selector, VersionPrograma{1, 0, 7}, QStringLiteral("hoy")};
};

// "Procesar" offscreen: the invoice window is answered with its own button, the progress lines show
// while the rows are stored, and the new operation appears in the main window's pending list with its
// stamp.
TEST_F(FrmInternoTest, ProcesarReadsTheDocumentAndTheNewOperationIsListedWithItsStamp)
{
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/ar_di_Q77.xml"), muestra("importacion.xml")));
    p.estado.iUsarLecturaBrokerDeDI = 1;
    QStringList vistas;
    dialogos.alProcesar = [&] {
        vistas.append(ventana.Lst_Status->count() > 0 ? ventana.Lst_Status->item(0)->text() : QString());
    };
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_FALSE(ventana.isVisible());
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("Leyendo item 001 de invoice FB-200")));
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_EQ(p.valor(QStringLiteral("SELECT BrokerReferenceCode FROM INTN")), QStringLiteral("q77"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN")), QStringLiteral("ar_di_Q77.xml"));
    EXPECT_TRUE(ventana.txtArchivo->text().isEmpty());
}

TEST_F(FrmInternoTest, CancelarInTheInvoiceWindowLeavesNoOperation)
{
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/a.xml"), muestra("importacion.xml")));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdCancelar->click(); });
    ventana.cmdProcesar->click();

    EXPECT_TRUE(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")) == QStringLiteral("0"));
    EXPECT_TRUE(internosListados().isEmpty());
    EXPECT_FALSE(facturas.InvoiceSelected(0));
}

TEST_F(FrmInternoTest, TheInvoiceWindowTicksEveryInvoiceAndTakesWhatStaysTicked)
{
    QStringList vistas;
    QTimer::singleShot(0, &facturas, [&] {
        for (int i = 0; i < facturas.lstFacturas->topLevelItemCount(); ++i)
            vistas.append(facturas.lstFacturas->topLevelItem(i)->text(0)
                          + (facturas.lstFacturas->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-"));
        facturas.lstFacturas->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        facturas.cmdProcesar->click();
    });
    EXPECT_EQ(facturas.elegir({QStringLiteral("A"), QStringLiteral("B")}), (QVector<bool>{false, true}));
    EXPECT_EQ(vistas, (QStringList{"A+", "B+"}));
    EXPECT_EQ(facturas.windowTitle(), QStringLiteral(" "));
}

TEST_F(FrmInternoTest, F6OnAnyControlOpensTheDocumentDialogThatRemembersItsFolder)
{
    dialogos.archivos = {p.entorno.ruta(QStringLiteral("in/doc.xml"))};
    ventana.show();
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QCoreApplication::sendEvent(ventana.txtICR3, &f6);
    EXPECT_EQ(ventana.txtArchivo->text(), p.entorno.ruta(QStringLiteral("in/doc.xml")));
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN")),
              p.entorno.ruta(QStringLiteral("in")) + QLatin1Char('/'));

    // Cancelled: neither the box nor the folder changes.
    ventana.cmdAbrir->click();
    EXPECT_TRUE(ventana.txtICR3->text().isEmpty());
    EXPECT_EQ(p.estado.sCarpetaDialogo, p.entorno.ruta(QStringLiteral("in")) + QLatin1Char('/'));
}

TEST_F(FrmInternoTest, AReadingThatAsksForTheEndOfTheProgramEndsItThroughTheDesktop)
{
    QFile::remove(p.entorno.ruta(QStringLiteral("ftp/descargas.txt")));
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/a.xml"), muestra("importacion.xml")));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.cmdProcesar->click();
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
    EXPECT_TRUE(internosListados().isEmpty());
}

} // namespace
