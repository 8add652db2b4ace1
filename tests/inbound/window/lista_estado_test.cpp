// The new-operation window's status list through long readings on the demo office: every line the
// storing writes is there, in order, each of one height; the window repaints it and handles its events
// at most once every ListaEstadoVentana::kIntervaloRepintadoMs, with the last line in view each time and
// at the end; a line wider than the list can be scrolled to.

#include "inbound/window/asistente_main.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_seleccionar_facturas.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/inbound/window/dialogos_con_vista.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {


// The operator at a relation dialog: the dialog stays open a while, its window handling events as a
// modal dialog's does, before the answer is given.
class DialogoRelacionQueEspera : public DialogoRelacionGuionado
{
public:
    std::function<void()> alAbrir;
    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override
    {
        QTest::qWait(3 * ListaEstadoVentana::kIntervaloRepintadoMs);
        if (alAbrir)
            alAbrir();
        DialogoRelacionGuionado::mostrar(tipo, estado);
    }
};

// The demo's import with its first article repeated: the first invoice holds it `primera` times and
// then the payment adjustment; the second invoice holds its own item, whose unit has no relation, and
// then the article `segunda` times.
QByteArray importacionLarga(const QString &programFiles, int primera, int segunda)
{
    QFile muestra(QDir(OficinaDemo::carpetaDescarga(programFiles)).filePath(QStringLiteral("importacion.xml")));
    if (!muestra.open(QIODevice::ReadOnly))
        return {};
    QByteArray doc = muestra.readAll();
    const QByteArray cierre = "</invoiceItem>\n";
    const qsizetype desde = doc.indexOf("      <invoiceItem>");
    const qsizetype hasta = doc.indexOf(cierre, desde) + cierre.size();
    const QByteArray articulo = doc.mid(desde, hasta - desde);
    doc.insert(doc.lastIndexOf(cierre) + cierre.size(), articulo.repeated(segunda));
    doc.insert(hasta, articulo.repeated(primera - 1));
    return doc;
}

class ListaEstadoEnDemo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OficinaDemo::crear(entorno.carpeta());
        ASSERT_EQ(principal.Form_Load(), ResultadoInicio::Completo) << dialogos.textos().join(u'|').toStdString();
        dialogos.mensajes.clear();
        nuevo.setVentanaPrincipal(&principal);
        // Insert in the operation list opens the window; the operator types the document's path and
        // presses "Procesar", the invoice window's own button taking every invoice.
        asistente->nuevoInterno = [this] {
            nuevo.show();
            nuevo.txtArchivo->setText(documento);
            QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
            nuevo.cmdProcesar->click();
        };
    }

    QStringList lineas() const
    {
        QStringList r;
        for (int i = 0; i < nuevo.Lst_Status->count(); ++i)
            r.append(nuevo.Lst_Status->item(i)->text());
        return r;
    }

    // Whether the list's last line is within its visible part.
    bool ultimaALaVista() const
    {
        const QListWidget &lista = *nuevo.Lst_Status;
        if (lista.count() == 0)
            return true;
        const QRect r = lista.visualItemRect(lista.item(lista.count() - 1));
        return r.top() >= 0 && r.bottom() <= lista.viewport()->height();
    }

    EntornoPrueba entorno;
    DialogosConVista dialogos;
    DialogosInstalados instalados{dialogos};
    AjustesUsuarioEnArchivo ajustes{OficinaDemo::archivoAjustesUsuario(entorno.carpeta())};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    EstadoVandrel estado;
    SinSelectorDeArchivos selector;
    DialogoRelacionQueEspera relaciones;
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo{estado, relaciones, facturas};
    FrmMain principal{estado, nuevo, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
    AsistenteMain *asistente = new AsistenteMain(principal, estado, relaciones);
    QString documento;
};

// A document of 401 items read as the operator reads it: the list holds one "Leyendo item" line per
// item, in order, and the last discharge row's line; every line has one height. Each time the window handles its
// events, at least kIntervaloRepintadoMs after the last time, the list shows the lines written so far
// with the last in view; while the unit's relation dialog is open it shows the item being read.
TEST_F(ListaEstadoEnDemo, ALongDocumentKeepsEveryLineInOrderAndRepaintsNowAndThen)
{
    constexpr int kPrimera = 300;
    constexpr int kSegunda = 99;
    documento = entorno.escribir(QStringLiteral("in/larga.xml"), importacionLarga(entorno.carpeta(), kPrimera, kSegunda));
    QStringList esperadas;
    for (int i = 1; i <= kPrimera + 1; ++i)
        esperadas.append(QStringLiteral("Leyendo item %1 de invoice FB-200").arg(i, 3, 10, QLatin1Char('0')));
    const qsizetype hastaLaRelacion = esperadas.size() + 1;
    for (int i = 1; i <= kSegunda + 1; ++i)
        esperadas.append(QStringLiteral("Leyendo item %1 de invoice FA-100").arg(i, 3, 10, QLatin1Char('0')));
    // The last article's two discharge rows: the second one's line stays last.
    esperadas.append(QStringLiteral("Leyendo descarga 00001 de invoice FA-100"));

    QElapsedTimer reloj;
    QList<qint64> momentos;
    QStringList problemas;
    dialogos.alProcesar = [&] {
        momentos.append(reloj.nsecsElapsed());
        const QStringList vistas = lineas();
        // The last line may still become another progress line; those above it are final.
        if (vistas.isEmpty() || vistas.mid(0, vistas.size() - 1) != esperadas.mid(0, vistas.size() - 1))
            problemas.append(QStringLiteral("lines shown: %1").arg(vistas.size()));
        if (!ultimaALaVista())
            problemas.append(QStringLiteral("last line out of view at %1 lines").arg(vistas.size()));
    };
    QStringList alPreguntar;
    relaciones.respuestas = {QStringLiteral("07")};
    relaciones.alAbrir = [&] { alPreguntar = lineas(); };
    reloj.start();
    QTest::keyClick(principal.FRAM1LstInternos, Qt::Key_Insert);

    EXPECT_FALSE(nuevo.isVisible()) << dialogos.textos().join(u'|').toStdString();
    EXPECT_FALSE(principal.FRAM1LstInternos->findItems(QStringLiteral("IMP-0001"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(lineas(), esperadas);
    EXPECT_TRUE(nuevo.Lst_Status->uniformItemSizes());
    const int alto = nuevo.Lst_Status->visualItemRect(nuevo.Lst_Status->item(0)).height();
    EXPECT_GT(alto, 0);
    for (int i = 0; i < nuevo.Lst_Status->count(); ++i)
        ASSERT_EQ(nuevo.Lst_Status->visualItemRect(nuevo.Lst_Status->item(i)).height(), alto) << i;
    EXPECT_EQ(nuevo.Lst_Status->verticalScrollBar()->value(), nuevo.Lst_Status->verticalScrollBar()->maximum());

    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'|').toStdString();
    ASSERT_FALSE(momentos.isEmpty());
    qint64 menor = std::numeric_limits<qint64>::max();
    for (qsizetype i = 1; i < momentos.size(); ++i)
        menor = std::min(menor, momentos[i] - momentos[i - 1]);
    EXPECT_GE(menor, qint64(ListaEstadoVentana::kIntervaloRepintadoMs) * 1000000) << momentos.size() << " handlings";
    EXPECT_EQ(alPreguntar, esperadas.mid(0, hastaLaRelacion) << QString());
}

// A refused document at a deep path writes a line wider than the list, then a short one comes below
// it: the long line can be scrolled to whole.
TEST_F(ListaEstadoEnDemo, ALineWiderThanTheListCanBeScrolledToWhole)
{
    const QString larga = entorno.escribir(QStringLiteral("in/%1/roto.xml").arg(QStringLiteral("subcarpeta").repeated(12)), "<Vandrel2Broker>");
    const QString corta = entorno.escribir(QStringLiteral("in/r.xml"), "<Vandrel2Broker>");
    nuevo.show();
    for (const QString &ruta : {larga, corta}) {
        nuevo.txtArchivo->setText(ruta);
        nuevo.cmdProcesar->click();
    }

    ASSERT_TRUE(nuevo.isVisible());
    const QStringList vistas = lineas();
    ASSERT_EQ(vistas.size(), 2) << vistas.join(u'|').toStdString();
    EXPECT_TRUE(vistas[0].startsWith(QDir::toNativeSeparators(larga)));
    QListWidget &lista = *nuevo.Lst_Status;
    const int ancho = QFontMetrics(lista.font()).horizontalAdvance(vistas[0]);
    EXPECT_GT(ancho, lista.viewport()->width());
    EXPECT_GE(lista.visualItemRect(lista.item(0)).width(), ancho);
    EXPECT_GE(lista.horizontalScrollBar()->maximum() + lista.viewport()->width(), ancho);
    EXPECT_EQ(lista.visualItemRect(lista.item(0)).height(), lista.visualItemRect(lista.item(1)).height());
}

// The demo's document copied into a folder so deep that the line saying it is being read is wider
// than the list: once the document is read, that line has given way to the items' short lines, and
// the list, measured again, leaves no horizontal scroll bar behind, neither while the new operation's
// box is up over the window nor once the window has closed.
TEST_F(ListaEstadoEnDemo, ADocumentFromALongFolderPathLeavesNoHorizontalScrollBar)
{
    QFile muestra(QDir(OficinaDemo::carpetaDescarga(entorno.carpeta())).filePath(QStringLiteral("importacion.xml")));
    ASSERT_TRUE(muestra.open(QIODevice::ReadOnly));
    documento = entorno.escribir(QStringLiteral("in/%1/importacion.xml").arg(QStringLiteral("subcarpeta").repeated(20)),
                                 muestra.readAll());
    relaciones.respuestas = {QStringLiteral("07")};
    QListWidget &lista = *nuevo.Lst_Status;
    const QString leyendo = QStringLiteral("Leyendo el archivo ") + QDir::toNativeSeparators(documento);
    bool leyendoVista = false;
    dialogos.alProcesar = [&] { leyendoVista = leyendoVista || lineas().contains(leyendo); };
    struct Vista
    {
        QStringList lineas;
        int barra;
        int anchoItem;
        int anchoVista;
    };
    const auto vista = [&] {
        return Vista{lineas(), lista.horizontalScrollBar()->maximum(),
                     lista.count() > 0 ? lista.visualItemRect(lista.item(0)).width() : 0, lista.viewport()->width()};
    };
    std::optional<Vista> alAnunciar;
    dialogos.alMensaje = [&](const QString &texto) {
        if (!texto.startsWith(QStringLiteral("Se generó el interno")))
            return;
        // The box's own loop: the window handles its events while the operator reads it.
        QTest::qWait(3 * ListaEstadoVentana::kIntervaloRepintadoMs);
        alAnunciar = vista();
    };
    QTest::keyClick(principal.FRAM1LstInternos, Qt::Key_Insert);
    QCoreApplication::processEvents();

    ASSERT_FALSE(nuevo.isVisible()) << dialogos.textos().join(u'|').toStdString();
    ASSERT_TRUE(leyendoVista);
    const QFontMetrics metricas(lista.font());
    ASSERT_GT(metricas.horizontalAdvance(leyendo), lista.viewport()->width());
    ASSERT_TRUE(alAnunciar);
    const Vista alFinal = vista();
    for (const Vista &v : {*alAnunciar, alFinal}) {
        ASSERT_FALSE(v.lineas.isEmpty());
        for (const QString &l : v.lineas)
            ASSERT_LT(metricas.horizontalAdvance(l), v.anchoVista) << l.toStdString();
        EXPECT_EQ(v.barra, 0) << v.lineas.join(u'|').toStdString();
        EXPECT_LE(v.anchoItem, v.anchoVista);
    }
}

// Lines written within kIntervaloRepintadoMs of a repaint wait for the next one, or for the window's
// next handling of its events (a dialog opened meanwhile); the end of a run shows them all, the
// progress line that took the last line's place included, with room for its width.
TEST(ListaEstadoVentanaSola, LinesBetweenRepaintsShowAtTheNextHandlingOfEventsAndAtTheEnd)
{
    DialogosGuionados dialogos;
    DialogosInstalados instalados(dialogos);
    QListWidget lista;
    lista.resize(300, 200);
    lista.show();
    ListaEstadoVentana estado(&lista);
    const auto textos = [&] {
        QStringList r;
        for (int i = 0; i < lista.count(); ++i)
            r.append(lista.item(i)->text());
        return r;
    };

    QElapsedTimer entre;
    estado.lineas() << QStringLiteral("uno");
    estado.refrescar();
    entre.start();
    estado.lineas() << QStringLiteral("dos");
    estado.refrescar();
    const QStringList trasDos = textos();
    const int eventosTrasDos = dialogos.eventosProcesados;
    if (entre.elapsed() < ListaEstadoVentana::kIntervaloRepintadoMs) {
        EXPECT_EQ(trasDos, QStringList{QStringLiteral("uno")});
        EXPECT_EQ(eventosTrasDos, 1);
    }
    QTest::qWait(3 * ListaEstadoVentana::kIntervaloRepintadoMs);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));

    estado.lineas().last() = QStringLiteral("dos bis");
    estado.lineas() << QStringLiteral("tres");
    estado.refrescar();
    estado.lineas().last() = QStringLiteral("tres bis");
    estado.mostrarTodo();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos bis"), QStringLiteral("tres bis")}));

    // A progress line that takes the last line's place may be wider than every line before it.
    const QString ancha = QStringLiteral("Leyendo descarga 00001 de invoice ") + QStringLiteral("FACTURA-").repeated(8);
    estado.lineas().last() = ancha;
    estado.mostrarTodo();
    EXPECT_GE(lista.visualItemRect(lista.item(2)).width(), QFontMetrics(lista.font()).horizontalAdvance(ancha));

    estado.vaciar();
    EXPECT_EQ(lista.count(), 0);
    estado.lineas() << QStringLiteral("cuatro");
    estado.refrescar();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("cuatro")});
}

} // namespace
