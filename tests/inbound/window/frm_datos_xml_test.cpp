#include "inbound/window/frm_datos_xml.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_seleccionar_facturas.h"

#include "common/escritorio.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/lector_documento.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/inbound/window/dialogos_con_vista.h"
#include "tests/support/nombre_caso.h"

#include <QFile>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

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

QByteArray documentoDeMuestra(const char *nombre)
{
    QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + QString::fromLatin1(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Ver Datos del Archivo" as the program has it: the main window's button, the document-data window's
// own reading run, the invoice window answered with its own button; the office relates the sample
// import's codes, so no relation dialog opens.
class DatosXmlDesdeLaPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.conectado();
        p.estado.sFTPDOWN = p.entorno.ruta(QStringLiteral("ftp")) + QLatin1Char('/');
        p.entorno.escribir(QStringLiteral("ftp/descargas.txt"), documentoDeMuestra("descargas.txt"));
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310'), ('AR', '200');"
                                          "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')"));
        principal.setVerDatos(&datos.verDatos());
    }

    int preguntas() const { return int(dialogos.textos().filter(QStringLiteral("se leerá de nuevo")).size()); }
    FrmDatosXml *ventana() { return datos.verDatos().ventana(); }

    EntornoVandrel p;
    DialogosConVista dialogos;
    DialogosInstalados instalados{dialogos};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    DialogoRelacionGuionado relaciones;
    FrmSeleccionarFacturas facturas;
    SinSelectorDeArchivos selector;
    LectorGrabado lector;
    FrmMain principal{p.estado, lector, selector, VersionPrograma{1, 0, 7}, QStringLiteral("hoy")};
    LecturaDatosArchivo datos{p.estado, relaciones, facturas, &principal};
};

// While the reading waits on the invoice window, "Salir" and then "Ver Datos del Archivo" reach their
// windows (clicks let through by the invoice window's own loop): the new window opens but reads
// nothing and asks nothing, the reading under way goes on, and the document is stored once.
TEST_F(DatosXmlDesdeLaPrincipal, AWindowOpenedWhileTheReadingOfAClosedOneRunsReadsNothing)
{
    p.estado.sUltimoArchivoXML = p.entorno.escribir(QStringLiteral("in/ultimo.xml"), documentoDeMuestra("importacion.xml"));
    // A second question, should one come, is answered "No": nothing is read a second time.
    dialogos.alMensaje = [&](const QString &texto) {
        if (texto.contains(QStringLiteral("se leerá de nuevo")) && preguntas() > 0)
            dialogos.respuestas.prepend(Respuesta::No);
    };
    QPointer<FrmDatosXml> primera;
    QPointer<FrmDatosXml> segunda;
    QTimer::singleShot(0, &facturas, [&] {
        primera = ventana();
        primera->cmdSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.cmdVerDatos->click();
        segunda = ventana();
        facturas.cmdProcesar->click();
    });
    principal.cmdVerDatos->click();

    EXPECT_FALSE(primera);
    ASSERT_TRUE(segunda);
    EXPECT_TRUE(segunda->isVisible());
    EXPECT_EQ(preguntas(), 1) << dialogos.textos().join(u'\n').toStdString();
    EXPECT_EQ(dialogos.textos().filter(QStringLiteral("Se generó el interno")).size(), 1);
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("1"));
    EXPECT_EQ(principal.FRAM1LstInternos->rowCount(), 1);
    segunda->close();
}

// While a long document is parsed, the operator clicks "Salir" and then "Ver Datos del Archivo" again;
// the document is refused at its end. The clicks, held back while the parse let the windows repaint,
// are dropped with the reading's end: the window stays open and the document is not asked for again.
TEST_F(DatosXmlDesdeLaPrincipal, TheClicksHeldBackWhileTheDocumentIsParsedAreDroppedAtTheReadingsEnd)
{
    QByteArray doc = documentoDeMuestra("importacion.xml");
    QByteArray notas;
    for (int i = 0; i < 100000; ++i)
        notas += "    <processNote>nota " + QByteArray::number(i) + " que ninguna lectura toma</processNote>\n";
    doc.insert(doc.indexOf("<processInvoice>"), notas);
    doc.truncate(doc.lastIndexOf("</Vandrel2Broker>"));
    p.estado.sUltimoArchivoXML = p.entorno.escribir(QStringLiteral("in/ultimo.xml"), doc);
    int esperas = 0;
    dialogos.alProcesar = [&] {
        if (esperas++ > 0 || !ventana())
            return;
        clicEnEspera(ventana()->cmdSalir);
        clicEnEspera(principal.cmdVerDatos);
    };
    principal.show();
    principal.cmdVerDatos->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_GT(esperas, 0);
    ASSERT_TRUE(ventana());
    EXPECT_TRUE(ventana()->isVisible());
    EXPECT_EQ(preguntas(), 1);
    EXPECT_EQ(dialogos.textos().filter(QStringLiteral("no es un documento XML válido")).size(), 1)
        << dialogos.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("0"));
    ventana()->close();
}

// The document read again, short or long, read whole or refused at its end: the keys and clicks held
// back while a long document is parsed are dropped once it is parsed, after the window last let its
// events be handled and before the reading's first box (the invoice window, the refusal); a document
// parsed without the window handling its events meanwhile holds nothing back and drops nothing.
struct CasoDescarte
{
    const char *nombre;
    int notas;           // lines of note before the invoice: a long document, slow to parse
    bool completo;       // false: cut before its end, so refused once parsed
    const char *caja;    // the reading's first box after its question
};

void PrintTo(const CasoDescarte &c, std::ostream *os)
{
    *os << c.nombre;
}

class DescarteTrasElAnalisis : public DatosXmlDesdeLaPrincipal, public ::testing::WithParamInterface<CasoDescarte>
{};

TEST_P(DescarteTrasElAnalisis, TheInputHeldWhileTheDocumentIsParsedIsDroppedBeforeTheReadingsFirstBox)
{
    const CasoDescarte &c = GetParam();
    QByteArray doc = documentoDeMuestra("importacion.xml");
    QByteArray notas;
    for (int i = 0; i < c.notas; ++i)
        notas += "    <processNote>nota " + QByteArray::number(i) + " que ninguna lectura toma</processNote>\n";
    doc.insert(doc.indexOf("<processInvoice>"), notas);
    if (!c.completo)
        doc.truncate(doc.lastIndexOf("</Vandrel2Broker>"));
    p.estado.sUltimoArchivoXML = p.entorno.escribir(QStringLiteral("in/ultimo.xml"), doc);
    const QString eventos = QStringLiteral("eventos");
    const QString descarte = QStringLiteral("descarte");
    QStringList orden;
    dialogos.alProcesar = [&] { orden.append(eventos); };
    dialogos.alDescartar = [&] { orden.append(descarte); };
    dialogos.alMensaje = [&](const QString &texto) { orden.append(texto); };
    QTimer::singleShot(0, &facturas, [&] {
        if (!facturas.isVisible())
            return;
        orden.append(QStringLiteral("facturas"));
        facturas.cmdProcesar->click();
    });
    principal.cmdVerDatos->click();
    ASSERT_TRUE(ventana());
    ventana()->close();

    const QString todo = orden.join(u'\n');
    const auto pregunta = std::find_if(orden.cbegin(), orden.cend(),
                                       [](const QString &t) { return t.contains(QStringLiteral("se leerá de nuevo")); });
    const auto caja = std::find_if(pregunta, orden.cend(),
                                   [&](const QString &t) { return t.contains(QString::fromUtf8(c.caja)); });
    ASSERT_NE(caja, orden.cend()) << todo.toStdString();
    const QStringList antes(pregunta + 1, caja);
    const int analisis = int(antes.count(eventos));
    if (c.notas > 0) {
        ASSERT_GT(analisis, 0) << "the long document was parsed without the window handling its events";
    }
    QStringList esperado(analisis, eventos);
    if (analisis > 0)
        esperado.append(descarte);
    EXPECT_EQ(antes, esperado) << todo.toStdString();
    EXPECT_EQ(dialogos.entradasDescartadas, analisis > 0 ? 1 : 0) << todo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, DescarteTrasElAnalisis,
    ::testing::Values(CasoDescarte{"Corto", 0, true, "facturas"}, CasoDescarte{"Largo", 100000, true, "facturas"},
                      CasoDescarte{"LargoRechazado", 100000, false, "no es un documento XML válido"}),
    PorNombre());

} // namespace
