#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_seleccionar_facturas.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "common/ui/dialogos_qt.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/frm_datos_xml.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/inbound/window/dialogos_con_vista.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/otro_programa.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QProcess>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QByteArray muestra(const char *nombre)
{
    QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + QString::fromLatin1(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

    QStringList lineasEstado() const
    {
        QStringList r;
        for (int i = 0; i < ventana.Lst_Status->count(); ++i)
            r.append(ventana.Lst_Status->item(i)->text());
        return r;
    }
    bool dijo(const QString &parte) const { return !dialogos.textos().filter(parte).isEmpty(); }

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
    SinSelectorDeArchivos selector;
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
    // The reading's own line while the document is parsed; the stored items' lines in its place.
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("Leyendo el archivo ")));
    for (const QString &v : vistas.mid(vistas.lastIndexOf(vistas.first()) + 1))
        EXPECT_FALSE(v.startsWith(QStringLiteral("Leyendo el archivo "))) << v.toStdString();
    EXPECT_TRUE(lineasEstado().value(0).startsWith(QStringLiteral("Leyendo item 001 de invoice FB-200")));
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_EQ(p.valor(QStringLiteral("SELECT BrokerReferenceCode FROM INTN")), QStringLiteral("q77"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN")), QStringLiteral("ar_di_Q77.xml"));
    EXPECT_TRUE(ventana.txtArchivo->text().isEmpty());
}

// Every kind of document read through the window: whenever a box shows while the reading runs
// ("Se generó el interno: ...", a vehicle operation's note), each operation already stored carries
// its whole reading stamp, so a kill or a power cut while the operator reads the box leaves none
// without who read it, with which version, when and from which file.
struct CasoSello
{
    const char *nombre;
    const char *muestra;
    QStringList internos;
};

void PrintTo(const CasoSello &c, std::ostream *os)
{
    *os << c.nombre;
}

class SelloAntesDelAviso : public FrmInternoTest, public ::testing::WithParamInterface<CasoSello>
{};

TEST_P(SelloAntesDelAviso, EveryStoredOperationIsStampedWhenABoxShows)
{
    const CasoSello &c = GetParam();
    p.estado.sINTCAT = QStringLiteral("C1");
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('UY', '225'), ('SE', '456')"));
    const QString archivo = QStringLiteral("ar_%1.xml").arg(QString::fromLatin1(c.nombre));
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/") + archivo, muestra(c.muestra)));
    int conInternos = 0;
    QStringList sinSello;
    dialogos.alMensaje = [&](const QString &texto) {
        if (p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")) == QLatin1String("0"))
            return;
        ++conInternos;
        const QString faltan = p.valor(QStringLiteral("SELECT group_concat(INTNRO, ',') FROM INTN WHERE versionV2BLecturaXml IS NOT ? "
                                                      "OR usuarioLecturaXml IS NOT ? OR fechaLecturaXml IS NULL "
                                                      "OR nombreArchivoV2BUtilizado IS NOT ?"),
                                       {QStringLiteral("1.0.7"), QStringLiteral("PC\\op"), archivo});
        if (!faltan.isEmpty())
            sinSello.append(faltan + QStringLiteral(" at \"") + texto + QLatin1Char('"'));
    };
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_FALSE(ventana.isVisible()) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(conInternos, 0);
    EXPECT_TRUE(sinSello.isEmpty()) << sinSello.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(p.valor(QStringLiteral("SELECT group_concat(INTNRO, ',') FROM (SELECT INTNRO FROM INTN WHERE fechaLecturaXml "
                                     "IS NOT NULL ORDER BY INTNRO)")),
              c.internos.join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, SelloAntesDelAviso,
    ::testing::Values(CasoSello{"Importacion", "importacion.xml", {"IMP-0001"}},
                      CasoSello{"Exportacion", "exportacion.xml", {"EXP-9"}},
                      CasoSello{"Licencia", "licencia.xml", {"DJAI-500"}},
                      CasoSello{"VehiculosIcr", "vehiculos_icr.xml", {"VEH-1"}},
                      CasoSello{"Tlr1", "tlr1.xml", {"IMP-0001", "TL-1"}}),
    PorNombre());


// Counts the repaints of the status list and the last line each one showed.
class PintadoDeLista : public QObject
{
public:
    explicit PintadoDeLista(QListWidget *lista) : m_lista(lista) { lista->viewport()->installEventFilter(this); }
    QStringList pintadas;   // the last line at each repaint
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            pintadas.append(m_lista->count() > 0 ? m_lista->item(m_lista->count() - 1)->text() : QString());
        return false;
    }

private:
    QListWidget *m_lista;
};

// A long document: from "Procesar" to its invoice window the operator reads that the file is being
// read, and the window keeps handling its events (its repaints among them) while the document is
// parsed, not only once it is stored.
TEST_F(FrmInternoTest, WhileALongDocumentIsParsedTheStatusListSaysSoAndTheWindowKeepsPainting)
{
    QByteArray doc = muestra("importacion.xml");
    QByteArray notas;
    for (int i = 0; i < 200000; ++i)
        notas += "    <processNote>nota " + QByteArray::number(i) + " que ninguna lectura toma</processNote>\n";
    doc.insert(doc.indexOf("<processInvoice>"), notas);
    const QString ruta = p.entorno.escribir(QStringLiteral("in/largo.xml"), doc);
    const QString linea = QStringLiteral("Leyendo el archivo ") + QDir::toNativeSeparators(ruta);
    PintadoDeLista pintado(ventana.Lst_Status);
    struct Vista
    {
        QString ultima;
        bool pintada;
    };
    QVector<Vista> antesDeFacturas;
    bool facturasMostradas = false;
    dialogos.alProcesar = [&] {
        if (facturasMostradas)
            return;
        const QString ultima = ventana.Lst_Status->count() > 0
                                   ? ventana.Lst_Status->item(ventana.Lst_Status->count() - 1)->text()
                                   : QString();
        antesDeFacturas.append({ultima, pintado.pintadas.contains(ultima)});
    };
    ventana.show();
    QCoreApplication::processEvents();   // shown on the screen, as the operator finds it
    QTimer::singleShot(0, &facturas, [&] {
        facturasMostradas = true;
        facturas.cmdProcesar->click();
    });
    ventana.txtArchivo->setText(ruta);
    ventana.cmdProcesar->click();

    // The line's own refresh, and at least once more while the parse of some 15 MB ran.
    ASSERT_GE(antesDeFacturas.size(), 2) << pintado.pintadas.join(QStringLiteral("|")).toStdString();
    for (const Vista &v : antesDeFacturas) {
        EXPECT_EQ(v.ultima, linea);
        EXPECT_TRUE(v.pintada) << pintado.pintadas.join(QStringLiteral("|")).toStdString();
    }
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_FALSE(lineasEstado().contains(linea));   // the stored items' lines took its place
}

// The sample import with some 7 MB of notes before its invoice: a document slow to parse.
QByteArray importacionLarga()
{
    QByteArray doc = muestra("importacion.xml");
    QByteArray notas;
    for (int i = 0; i < 100000; ++i)
        notas += "    <processNote>nota " + QByteArray::number(i) + " que ninguna lectura toma</processNote>\n";
    return doc.insert(doc.indexOf("<processInvoice>"), notas);
}

// The keys and clicks the operator gives while a long document is parsed are held back while the
// window repaints, and dropped once the document is parsed: after the window last let its events be
// handled and before the invoice window, which a held Enter or Esc would otherwise answer.
TEST_F(FrmInternoTest, TheInputHeldWhileALongDocumentIsParsedIsDroppedBeforeTheInvoiceWindow)
{
    const QByteArray doc = importacionLarga();
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/largo.xml"), doc));
    const QString eventos = QStringLiteral("eventos");
    const QString facturasVistas = QStringLiteral("facturas");
    QStringList orden;
    dialogos.alProcesar = [&] { orden.append(eventos); };
    dialogos.alDescartar = [&] { orden.append(QStringLiteral("descarte")); };
    dialogos.alMensaje = [&](const QString &texto) { orden.append(texto); };
    QTimer::singleShot(0, &facturas, [&] {
        orden.append(facturasVistas);
        facturas.cmdProcesar->click();
    });
    ventana.show();
    ventana.cmdProcesar->click();

    const QString todo = orden.join(u'\n');
    const qsizetype caja = orden.indexOf(facturasVistas);
    ASSERT_GE(caja, 0) << todo.toStdString();
    const QStringList antes = orden.mid(0, caja);
    // The line saying the document is being read shown, and at least once more while it was parsed.
    const int vistas = int(antes.count(eventos));
    ASSERT_GE(vistas, 2) << todo.toStdString();
    EXPECT_EQ(antes, QStringList(vistas, eventos) << QStringLiteral("descarte")) << todo.toStdString();
    EXPECT_EQ(dialogos.entradasDescartadas, 1) << todo.toStdString();
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
}

// The desktop's dialog seam, its boxes answered as the scripted one answers them: the window's
// events handled, and its held input dropped, as on the operator's screen.
class DialogosQtConGuion : public DialogosQt
{
public:
    std::function<void()> alProcesar;
    DialogosGuionados guion;
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        return guion.mensaje(texto, icono, botones, titulo);
    }
    void procesarEventos() override
    {
        DialogosQt::procesarEventos();
        if (alProcesar)
            alProcesar();
    }
};

// Counts the Esc keys that reach the invoice window while it is shown, and swallows those that reach
// it before (the desktop holds the operator's keys back while a document is parsed; a key posted
// here is not held, and is delivered to the window hidden at the parse's next repaint).
class EscapesEnFacturas : public QObject
{
public:
    explicit EscapesEnFacturas(QDialog *facturas) : m_facturas(facturas) { facturas->installEventFilter(this); }
    int mostrada = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Escape)
            return false;
        if (!m_facturas->isVisible())
            return true;
        ++mostrada;
        return false;
    }

private:
    QDialog *m_facturas;
};

// On the desktop's own dialog seam: an Esc the operator presses while a long document is parsed, still
// waiting when the parse ends, does not answer the invoice window that follows ("Cancelar", so nothing
// would be stored); the operator's own "Procesar" on it stores the operation.
TEST_F(FrmInternoTest, AnEscHeldWhileALongDocumentIsParsedDoesNotCancelTheInvoiceWindow)
{
    DialogosQtConGuion escritorioReal;
    DialogosInstalados instaladoReal{escritorioReal};
    const QByteArray doc = importacionLarga();
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/largo.xml"), doc));
    EscapesEnFacturas escapes(&facturas);
    bool facturasMostradas = false;
    int pulsadas = 0;
    escritorioReal.alProcesar = [&] {
        if (facturasMostradas)
            return;
        ++pulsadas;
        QCoreApplication::postEvent(&facturas, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    struct AlMostrarse : QObject
    {
        std::function<void()> accion;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() == QEvent::Show)
                accion();
            return false;
        }
    } alMostrarse;
    alMostrarse.accion = [&] {
        facturasMostradas = true;
        QTimer::singleShot(0, &facturas, [&] {
            if (facturas.isVisible())
                facturas.cmdProcesar->click();
        });
    };
    facturas.installEventFilter(&alMostrarse);
    ventana.show();
    ventana.cmdProcesar->click();

    const QString todo = escritorioReal.guion.textos().join(u'\n');
    ASSERT_TRUE(facturasMostradas) << todo.toStdString();
    ASSERT_GE(pulsadas, 2) << "the long document was parsed without the window handling its events";
    EXPECT_EQ(escapes.mostrada, 0);
    EXPECT_TRUE(escritorioReal.guion.textos().filter(QStringLiteral("No se seleccionó ninguna factura")).isEmpty())
        << todo.toStdString();
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
}

// The tree of a document is memory several times the document's size: it goes back once the
// document's last record is read, before that record is stored and before the box that announces
// the new operation, not when the operator closes that box.
TEST_F(FrmInternoTest, TheDocumentsTreeIsGoneWhileItsLastRecordIsStoredAndAnnounced)
{
    ASSERT_EQ(DocumentoXml::enMemoria(), 0);
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/a.xml"), muestra("importacion.xml")));
    QVector<int> alAnunciar;
    dialogos.alMensaje = [&](const QString &texto) {
        if (texto.startsWith(QStringLiteral("Se generó el interno")))
            alAnunciar.append(DocumentoXml::enMemoria());
    };
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_FALSE(ventana.isVisible()) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(alAnunciar, QVector<int>{0});
    EXPECT_EQ(DocumentoXml::enMemoria(), 0);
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

// The dialog gives a Windows path with its own separators: the box shows it and the folder is kept
// as the operator reads it, a share's folder included.
TEST_F(FrmInternoTest, AWindowsPathIsShownAndItsFolderKeptWithBackslashes)
{
    dialogos.archivos = {QStringLiteral("\\\\srv\\share\\V2B\\doc.xml")};
    ventana.cmdExaminar->click();
    EXPECT_EQ(ventana.txtArchivo->text(), QStringLiteral("\\\\srv\\share\\V2B\\doc.xml"));
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN")),
              QStringLiteral("\\\\srv\\share\\V2B\\"));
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

// A document the loader refuses: the operator reads the file, line, column and reason in the message
// and in the status list; nothing is stored or stamped, the list is not reloaded and the window stays
// open, so the run is not taken for done.
struct CasoRechazado
{
    const char *nombre;
    std::function<QByteArray()> contenido;
    int linea;
    const char *motivo;
};

void PrintTo(const CasoRechazado &c, std::ostream *os)
{
    *os << c.nombre;
}

class DocumentoRechazadoEnVentana : public FrmInternoTest, public ::testing::WithParamInterface<CasoRechazado>
{};

TEST_P(DocumentoRechazadoEnVentana, IsRefusedWithItsFileLineColumnAndReason)
{
    const CasoRechazado &c = GetParam();
    const QString ruta = p.entorno.escribir(QStringLiteral("in/roto.xml"), c.contenido());
    const QString nativa = QDir::toNativeSeparators(ruta);
    principal.FRAM1LstInternos->setRowCount(0);
    ventana.show();
    ventana.txtArchivo->setText(ruta);
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    const ResultadoCorrida r = ventana.procesar(QString());

    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(ventana.txtArchivo->text(), ruta);
    const QString donde = QStringLiteral("Línea %1, columna ").arg(c.linea);
    const QStringList avisos = dialogos.textos().filter(nativa).filter(donde);
    ASSERT_EQ(avisos.size(), 1) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(avisos.first().contains(QString::fromUtf8(c.motivo))) << avisos.first().toStdString();
    EXPECT_FALSE(dijo(QStringLiteral("No se generó ningún interno")));
    const QStringList lineas = lineasEstado();
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.last().startsWith(nativa + QStringLiteral(", línea %1, columna ").arg(c.linea))) << lineas.last().toStdString();
    EXPECT_TRUE(lineas.last().contains(QString::fromUtf8(c.motivo)));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("0"));
    EXPECT_EQ(principal.FRAM1LstInternos->rowCount(), 0);
    EXPECT_TRUE(p.estado.sUltimoArchivoXML.isEmpty());
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

QByteArray truncado()
{
    const QByteArray doc = muestra("importacion.xml");
    return doc.left(doc.indexOf("      <invoiceNumber>FA-100"));
}

INSTANTIATE_TEST_SUITE_P(
    Lectura, DocumentoRechazadoEnVentana,
    ::testing::Values(
        CasoRechazado{"NotWellFormed",
                      [] { return muestra("importacion.xml").replace("FB-200</invoiceNumber>", "FB-200</invoiceNum>"); }, 10,
                      "la etiqueta de cierre no corresponde a la de apertura"},
        CasoRechazado{"DeclaresAnEntity",
                      [] {
                          return QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Vandrel2Broker [<!ENTITY x SYSTEM "
                                            "\"file:///etc/passwd\">]>\n<Vandrel2Broker>&x;</Vandrel2Broker>");
                      },
                      2, "entidades"},
        CasoRechazado{"NamesAnOutsideDtd",
                      [] {
                          return QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Vandrel2Broker SYSTEM \"http://x/v.dtd\">\n"
                                            "<Vandrel2Broker/>");
                      },
                      2, "DTD externa"},
        CasoRechazado{"DeclaresADtd",
                      [] {
                          return QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Vandrel2Broker [<!ELEMENT Vandrel2Broker ANY>]>\n"
                                            "<Vandrel2Broker/>");
                      },
                      2, "declara una DTD"},
        CasoRechazado{"Truncated", truncado, int(truncado().count('\n')) + 1, ""}),
    PorNombre());

// Record 2 of a document fails after record 1 was stored whole: record 1 gets its reading stamp and
// shows in the main window's list, the operator hears which operation was stored and which record
// was not, and the window stays open.
TEST_F(FrmInternoTest, WhenALaterRecordFailsTheOperationsStoredBeforeItAreStampedAndListed)
{
    QByteArray doc = muestra("importacion.xml");
    const qsizetype desde = doc.indexOf("  <importProcess>");
    const qsizetype hasta = doc.indexOf("</Vandrel2Broker>");
    QByteArray segundo = doc.mid(desde, hasta - desde);
    segundo.replace("IMP-0001", "IMP-0002").replace("<waybillBrokerReference>BRK-77</waybillBrokerReference>", "");
    doc.insert(hasta, segundo);
    const QString ruta = p.entorno.escribir(QStringLiteral("in/ar_imp_dos.xml"), doc);
    ventana.show();
    ventana.txtArchivo->setText(ruta);
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.cmdProcesar->click();

    EXPECT_TRUE(ventana.isVisible());
    EXPECT_TRUE(dijo(QStringLiteral("seccion cmdProcesar_Click de Formulario frmInterno - nro 20")));
    const QStringList aviso = dialogos.textos().filter(QStringLiteral("generó los internos: IMP-0001."));
    ASSERT_EQ(aviso.size(), 1) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(aviso.first().contains(QStringLiteral("El registro 2 del archivo no se guardó")));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT usuarioLecturaXml FROM INTN")), QStringLiteral("PC\\op"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN")), QStringLiteral("ar_imp_dos.xml"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT versionV2BLecturaXml FROM INTN")), QStringLiteral("1.0.7"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN WHERE fechaLecturaXml IS NOT NULL")), QStringLiteral("1"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("1"));
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

// "Procesar" clicked again while a reading runs, which then fails: the click, held back while the
// run let the window repaint, is dropped at the run's end, so the window, open on the error, does not
// start the same reading a second time.
TEST_F(FrmInternoTest, AProcesarClickedWhileAReadingRunsIsDroppedWhenTheRunFails)
{
    ventana.show();
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/roto.xml"), "<Vandrel2Broker>"));
    int esperas = 0;
    dialogos.alProcesar = [&] {
        if (esperas++ == 0)
            clicEnEspera(ventana.cmdProcesar);
    };
    ventana.cmdProcesar->click();
    QCoreApplication::processEvents();

    ASSERT_GT(esperas, 0);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(dialogos.textos().filter(QStringLiteral("no es un documento XML válido")).size(), 1)
        << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(lineasEstado().size(), 1);
}

// A "Procesar" that reaches the window while its reading waits on the invoice window (a held click
// let through when a timer closed a window, say) reads nothing: the reading goes on, the document is
// stored once and the window closes.
TEST_F(FrmInternoTest, AProcesarThatReachesTheWindowWhileItReadsReadsNothing)
{
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/a.xml"), muestra("importacion.xml")));
    int facturasMostradas = 0;
    QTimer::singleShot(0, &facturas, [&] {
        ++facturasMostradas;
        ventana.cmdProcesar->click();
        facturas.cmdProcesar->click();
    });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_EQ(facturasMostradas, 1);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Se generó el interno: IMP-0001")});
}

// Each showing measures its lines afresh: after a run that showed a line wider than the list, the next
// showing's short line leaves the list without a horizontal scroll bar.
TEST_F(FrmInternoTest, AfterTheListIsEmptiedAShortLineNeedsNoHorizontalScrollBar)
{
    const QString larga =
        p.entorno.escribir(QStringLiteral("in/%1/roto.xml").arg(QStringLiteral("subcarpeta").repeated(20)), "<Vandrel2Broker>");
    const QString corta = p.entorno.escribir(QStringLiteral("r.xml"), "<Vandrel2Broker>");
    QListWidget &lista = *ventana.Lst_Status;
    QScrollBar &barra = *lista.horizontalScrollBar();
    ventana.resize(1300, 420);
    ventana.show();
    ventana.txtArchivo->setText(larga);
    ventana.cmdProcesar->click();
    ASSERT_EQ(lineasEstado().size(), 1);
    ASSERT_GT(barra.maximum(), 0);

    ventana.Command3->click();
    ventana.show();
    ventana.txtArchivo->setText(corta);
    ventana.cmdProcesar->click();

    const QStringList lineas = lineasEstado();
    ASSERT_EQ(lineas.size(), 1);
    ASSERT_LT(QFontMetrics(lista.font()).horizontalAdvance(lineas.first()), lista.viewport()->width()) << lineas.first().toStdString();
    EXPECT_EQ(barra.maximum(), 0);
    EXPECT_LE(lista.visualItemRect(lista.item(0)).width(), lista.viewport()->width());
}

// The process's working folder for one test.
class CarpetaDeTrabajo
{
public:
    explicit CarpetaDeTrabajo(const QString &carpeta) : m_anterior(QDir::currentPath()) { QDir::setCurrent(carpeta); }
    ~CarpetaDeTrabajo() { QDir::setCurrent(m_anterior); }

private:
    QString m_anterior;
};

// Without a download folder at start-up the discharge file is looked for nowhere, not in the working
// folder that holds one by that name: the operator is told the folder is not set, then hears the
// reading's own fatal message, and the program ends. Choosing the document in the dialog moves the
// dialogs' folder, not the download folder of this run.
TEST_F(FrmInternoTest, WithoutADownloadFolderTheDischargeFileIsNotLookedForInTheWorkingFolder)
{
    p.estado.sFTPDOWN.clear();
    p.entorno.escribir(QStringLiteral("trabajo/descargas.txt"), muestra("descargas.txt"));
    CarpetaDeTrabajo trabajo(p.entorno.ruta(QStringLiteral("trabajo")));
    const QString ruta = p.entorno.escribir(QStringLiteral("in/a.xml"), muestra("importacion.xml"));
    dialogos.archivos = {ruta};
    ventana.show();
    ventana.cmdExaminar->click();
    ASSERT_EQ(ventana.txtArchivo->text(), ruta);
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN")),
              p.entorno.ruta(QStringLiteral("in")) + QLatin1Char('/'));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.cmdProcesar->click();

    EXPECT_TRUE(p.estado.sFTPDOWN.isEmpty());
    const QStringList textos = dialogos.textos();
    const auto aviso = std::find_if(textos.begin(), textos.end(), [](const QString &t) {
        return t.contains(QStringLiteral("descargas.txt")) && t.contains(QStringLiteral("\"Carpeta V2B (Download)\""));
    });
    const auto cierre = std::find_if(textos.begin(), textos.end(), [](const QString &t) {
        return t.contains(QStringLiteral("Se han producido errores vinculados al archivo de descargas."));
    });
    ASSERT_NE(aviso, textos.end()) << textos.join(QStringLiteral("\n")).toStdString();
    ASSERT_NE(cierre, textos.end());
    EXPECT_LT(aviso - textos.begin(), cierre - textos.begin());
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM DESCARGAS_ART")), QStringLiteral("0"));
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("0"));
}

// Each showing of the window starts with an empty status list; the document-data window's reading
// writes its own lines, not into this window's list.
TEST_F(FrmInternoTest, TheStatusListStartsEmptyAtEachShowingAndTheDataWindowKeepsItsOwnLines)
{
    ventana.show();
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/roto.xml"), "<Vandrel2Broker>"));
    ventana.cmdProcesar->click();
    ASSERT_EQ(lineasEstado().size(), 1);
    const QStringList antes = lineasEstado();

    // "Ver Datos del Archivo" on the last document read to its end.
    LecturaDatosArchivo datos(p.estado, relaciones, facturas, &principal);
    principal.setVerDatos(&datos.verDatos());
    p.estado.sUltimoArchivoXML = p.entorno.escribir(QStringLiteral("in/ultimo.xml"), muestra("importacion.xml"));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    principal.cmdVerDatos->click();
    ASSERT_TRUE(datos.verDatos().ventana());
    EXPECT_EQ(internosListados().size(), 1);
    EXPECT_FALSE(datos.lineas().filter(QStringLiteral("Leyendo item")).isEmpty());
    EXPECT_EQ(lineasEstado(), antes);
    datos.verDatos().ventana()->close();

    ventana.Command3->click();
    EXPECT_FALSE(ventana.isVisible());
    ventana.show();
    EXPECT_TRUE(lineasEstado().isEmpty());
}

// The document's operation name is taken and the setting asks to replace it: the question comes
// before the record's transaction, so while it is up another program writes the management database
// at once. Yes replaces the former operation with the document's.
TEST_F(FrmInternoTest, WhileTheTakenNameIsAskedAnotherProgramWritesTheDatabase)
{
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('QuiereSobreEscribirInternoEnVDL', '1');"
                                      "INSERT INTO INTN (INTNRO, INTTYPE, BrokerReferenceCode) VALUES ('IMP-0001', 'IP', 'antes')"));
    Conexion &cn = *p.entorno.conexion(QStringLiteral("INTERNOS"));
    cn.setSql(QStringLiteral("PRAGMA database_list"));
    Recordset rs;
    ASSERT_TRUE(cn.crearrs(rs));
    const QString archivo = rs.campo(QStringLiteral("file")).toString();
    QStringList escrituras;
    dialogos.alMensaje = [&](const QString &texto) {
        if (texto.contains(QStringLiteral("¿Desea sobreescribirlo?")))
            escrituras.append(escribirDesdeOtroPrograma(archivo, QStringLiteral("CREATE TABLE IF NOT EXISTS OTRO_PROGRAMA (X INTEGER)")));
    };
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/ar_di_Q77.xml"), muestra("importacion.xml")));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_EQ(escrituras, QStringList{QString()}) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(internosListados(), QStringList{QStringLiteral("IMP-0001|PC\\op")});
    EXPECT_EQ(p.valor(QStringLiteral("SELECT BrokerReferenceCode FROM INTN")), QStringLiteral("BRK-77"));
}

// The operator's "No" to the new operation's name starts the program again with its own command line.
// Here the program is this test binary: it starts itself again with arguments of its own (a blank
// inside one, a "|" and a Windows path, as the management product passes them) and runs only this
// test, which there reads the document through the window and answers "No".
const QStringList kArgumentosReinicio{QStringLiteral("interno|C:\\Mis documentos\\ar_di_Q77.xml"), QStringLiteral("PERFIL=KD"),
                                      QStringLiteral("dos  blancos")};
const char *const kMarcaReinicioConArgumentos = "VANDREL_PRUEBA_REINICIO_CON_ARGUMENTOS";

TEST_F(FrmInternoTest, NoToTheNewNameRestartsTheProgramWithItsOwnArguments)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "On Windows the program passes its command line as the system gave it, which this binary's holds its test filter.";
#endif
    const ::testing::TestInfo *prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    if (qEnvironmentVariableIsEmpty(kMarcaReinicioConArgumentos)) {
        QProcess programa;
        QProcessEnvironment entornoPrograma = QProcessEnvironment::systemEnvironment();
        entornoPrograma.insert(QString::fromLatin1(kMarcaReinicioConArgumentos), QStringLiteral("1"));
        programa.setProcessEnvironment(entornoPrograma);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(prueba->test_suite_name()),
                                                                              QString::fromUtf8(prueba->name()))}
                           + kArgumentosReinicio);
        ASSERT_TRUE(programa.waitForFinished(120000));
        const QString salida = QString::fromLocal8Bit(programa.readAll());
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test."))) << salida.toStdString();
        return;
    }

    ASSERT_EQ(QCoreApplication::arguments().mid(1), kArgumentosReinicio);
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('QuiereSobreEscribirInternoEnVDL', '0');"
                                      "INSERT INTO INTN (INTNRO, INTTYPE) VALUES ('IMP-0001', 'IP')"));
    ventana.txtArchivo->setText(p.entorno.escribir(QStringLiteral("in/ar_di_Q77.xml"), muestra("importacion.xml")));
    dialogos.respuestas = {Respuesta::No};
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    ventana.show();
    ventana.cmdProcesar->click();

    EXPECT_TRUE(dijo(QStringLiteral("¿Desea crear otro con nombre: IMP-0001@01 ?")));
    ASSERT_EQ(escritorio.programas.size(), 1) << dialogos.textos().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(escritorio.programas[0].programa, QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(escritorio.programas[0].argumentos, kArgumentosReinicio);
    EXPECT_EQ(escritorio.programas[0].ventana, VentanaPrograma::Normal);
    // This one ends (the abandoned reading asks the same again), and nothing of the document is stored.
    EXPECT_FALSE(escritorio.terminaciones.isEmpty());
    EXPECT_EQ(escritorio.terminaciones.count(0), escritorio.terminaciones.size());
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringLiteral("1"));
}

} // namespace
