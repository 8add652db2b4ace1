#include "inbound/window/frm_datos_xml.h"
#include "inbound/window/frm_main.h"

#include "common/escritorio.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/lector_documento.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A last document that is no inbound document: answering "Sí" reads it and stores nothing, so the
// window's opening and closing are seen through its question alone.
class FrmDatosXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.conectado();
        p.estado.sUltimoArchivoXML = p.entorno.escribir(QStringLiteral("in/ultimo.xml"), "<otro/>");
    }
    int preguntas() const
    {
        return int(p.entorno.dialogos.textos().filter(QStringLiteral("ultimo.xml")).size());
    }

    EntornoVandrel p;
    DialogoRelacionGuionado dialogo;
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas{p.estado};
    SeleccionTodasLasFacturas facturas;
    ContextoLectura ctx{p.estado, dialogo, lista, descargas, facturas};
    CorridaLectura corrida{ctx, nullptr};
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado{escritorio};
    VerDatosArchivo boton{p.estado, corrida};
};

TEST_F(FrmDatosXmlTest, MuestraSusTextosDeDisenoYSeAbreSinEsperar)
{
    p.entorno.dialogos.respuestas = {Respuesta::No};
    boton.cmdVerDatos_Click();
    FrmDatosXml *v = boton.ventana();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Datos"));
    ASSERT_EQ(v->etiquetas.size(), 9);
    EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Nombre1"));
    EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("Label9"))->text(), QStringLiteral("Nombre2"));
    EXPECT_EQ(v->findChild<QLineEdit *>(QStringLiteral("Text5"))->text(), QStringLiteral("Text1"));
    EXPECT_EQ(v->cmdSalir->text(), QStringLiteral("Salir"));
    EXPECT_EQ(preguntas(), 1);
    v->close();
}

// Pressing the button again while the window is open only brings it forward; every new opening asks
// (and, on "Sí", reads) again.
TEST_F(FrmDatosXmlTest, CadaAperturaNuevaPreguntaUnaVez)
{
    p.entorno.dialogos.respuestas = {Respuesta::No, Respuesta::No, Respuesta::No};
    boton.cmdVerDatos_Click();
    QPointer<FrmDatosXml> primera = boton.ventana();
    ASSERT_TRUE(primera);
    boton.cmdVerDatos_Click();
    EXPECT_EQ(boton.ventana(), primera.data());
    EXPECT_EQ(preguntas(), 1);

    QTest::mouseClick(primera->cmdSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primera);
    EXPECT_FALSE(boton.ventana());

    boton.cmdVerDatos_Click();
    QPointer<FrmDatosXml> segunda = boton.ventana();
    ASSERT_TRUE(segunda);
    EXPECT_EQ(preguntas(), 2);
    QTest::keyClick(segunda->textos.first(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(segunda);

    boton.cmdVerDatos_Click();
    EXPECT_EQ(preguntas(), 3);
    boton.ventana()->close();
}

TEST_F(FrmDatosXmlTest, SinDocumentoSeAbreSinPreguntar)
{
    p.estado.sUltimoArchivoXML.clear();
    boton.cmdVerDatos_Click();
    ASSERT_TRUE(boton.ventana());
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
    boton.ventana()->close();
}

class SinSelectorDatosXml : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

// The main window's step-3 button opens the window, over the main window, once.
TEST_F(FrmDatosXmlTest, ElBotonDeLaVentanaPrincipalLaAbre)
{
    SinSelectorDatosXml selector;
    LectorGrabado lector;
    FrmMain principal(p.estado, lector, selector, VersionPrograma{1, 0, 0}, QString());
    principal.setVerDatos(&boton);
    p.entorno.dialogos.respuestas = {Respuesta::No};

    QTest::mouseClick(principal.cmdVerDatos, Qt::LeftButton);
    QTest::mouseClick(principal.cmdVerDatos, Qt::LeftButton);

    EXPECT_EQ(principal.cmdVerDatos->text(), QStringLiteral("Ver Datos del Archivo"));
    ASSERT_TRUE(boton.ventana());
    EXPECT_EQ(boton.ventana()->parentWidget(), &principal);
    EXPECT_TRUE(boton.ventana()->isWindow());
    EXPECT_EQ(preguntas(), 1);
}

} // namespace
