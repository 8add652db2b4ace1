// Every top-level window of the inbound program, opened on the demo office with its demo data (the
// wizard on step 1 and on step 3 after a cleansing), fits the operators' screen with nothing cut or
// covered (tests/support/disposicion.h says what is checked).

#include "inbound/window/asistente_main.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "common/ui/colocacion.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/traducciones_qt.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/filas_intake.h"
#include "inbound/intake/lector_documento.h"
#include "inbound/window/frm_articulo.h"
#include "inbound/window/frm_articulo_sufijos.h"
#include "inbound/window/frm_config.h"
#include "inbound/window/frm_datos_xml.h"
#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_posicion.h"
#include "inbound/window/frm_relacion.h"
#include "inbound/window/frm_resultados.h"
#include "inbound/window/frm_sel_archivo.h"
#include "inbound/window/frm_seleccionar_facturas.h"
#include "inbound/wizard/constructor_sufijos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/disposicion.h"
#include "tests/support/nombre_caso.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

class SinEleccion : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

class SinOpciones : public OpcionesSufijo
{
public:
    QString elegir(const QStringList &, const QString &) override { return {}; }
};

// The demo office after the program's start-up with the demo's catalogue chosen; the windows a case
// opens.
class OficinaVandrel
{
public:
    OficinaVandrel()
    {
        OficinaDemo::crear(p.entorno.carpeta());
        principal = abrir<FrmMain>(p.estado, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026"));
        asistente = new AsistenteMain(*principal, p.estado, relaciones);
        EXPECT_EQ(principal->Form_Load(), ResultadoInicio::Completo) << p.entorno.dialogos.textos().join(u'|').toStdString();
        p.entorno.dialogos.mensajes.clear();
        asistente->mostrarConfiguracion = [this] {
            FrmConfig config(p.estado, relaciones, principal);
            config.Form_Load();
            config.cboCatalogo->setCurrentIndex(0);
            config.GrabarySalir();
        };
        asistente->cmdConfig->click();
    }
    ~OficinaVandrel()
    {
        // The windows over the main window go first.
        while (!ventanas.empty())
            ventanas.pop_back();
    }

    template<typename T, typename... A>
    T *abrir(A &&...argumentos)
    {
        ventanas.push_back(std::make_unique<T>(std::forward<A>(argumentos)...));
        return static_cast<T *>(ventanas.back().get());
    }

    // The wizard on step 3 for the demo's XYZ_AR_40032, its line rejected.
    FrmMain *paso3()
    {
        const QList<QTableWidgetItem *> fila =
            principal->FRAM1LstInternos->findItems(QStringLiteral("XYZ_AR_40032"), Qt::MatchExactly);
        EXPECT_EQ(fila.size(), 1);
        if (!fila.isEmpty())
            principal->FRAM1LstInternos->setCurrentCell(fila.first()->row(), 0);
        asistente->cmdSiguiente->click();
        return principal;
    }

    // The main window shown on step 3 and its "Datos sin Depurar" clicked: the results window.
    FrmResultados *resultadosDelPaso3()
    {
        principal->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(principal));
        paso3();
        asistente->FRAM3_cmdRegErr->click();
        return asistente->resultados;
    }

    EntornoVandrel p;
    // Every window opens on the screen as the program's start has it open.
    ColocacionVentanas colocacion{areaDePantallaDelOperador()};
    // The office's own stand-in of the user's settings: its download folder.
    AjustesUsuarioEnArchivo ajustes{OficinaDemo::archivoAjustesUsuario(p.entorno.carpeta())};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    SinEleccion selector;
    LectorGrabado lector;
    DialogoRelacionGuionado relaciones;
    SinOpciones opciones;
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas{p.estado};
    SeleccionTodasLasFacturas todasLasFacturas;
    CorridaLectura corrida{ContextoLectura{p.estado, relaciones, lista, descargas, todasLasFacturas}, nullptr};
    std::vector<std::unique_ptr<QWidget>> ventanas;
    FrmMain *principal = nullptr;
    AsistenteMain *asistente = nullptr;
};

struct CasoVentana
{
    const char *nombre;
    std::function<QWidget *(OficinaVandrel &)> abrir;
};

const CasoVentana kVentanas[] = {
    {"Paso 1", [](OficinaVandrel &o) -> QWidget * { return o.principal; }},
    {"Paso 3", [](OficinaVandrel &o) -> QWidget * { return o.paso3(); }},
    {"Configuracion",
     [](OficinaVandrel &o) -> QWidget * {
         auto *v = o.abrir<FrmConfig>(o.p.estado, o.relaciones);
         v->Form_Load();
         return v;
     }},
    // Opened from step 3 of the main window, as the operator opens it.
    {"Datos sin depurar", [](OficinaVandrel &o) -> QWidget * { return o.resultadosDelPaso3(); }},
    {"Editor de articulo",
     [](OficinaVandrel &o) -> QWidget * {
         o.paso3();
         auto *resultados = o.abrir<FrmResultados>(o.p.estado, ModoResultados::Errores);
         resultados->Form_Load();
         QWidget *editor = nullptr;
         resultados->abrirEditor = [&](const QString &tag) {
             auto *v = o.abrir<FrmArticulo>(o.p.estado, o.opciones);
             v->setTag(tag);
             v->CargarDatos();
             editor = v;
         };
         resultados->abrirSeleccionado();
         return editor;
     }},
    {"Opciones de sufijo",
     [](OficinaVandrel &o) -> QWidget * {
         auto *v = o.abrir<FrmCargaSufijos>();
         v->LstOpcion->addItems({QStringLiteral("BC01 - NUEVO"), QStringLiteral("BC02 - USADO"), QStringLiteral("BC03 - REACONDICIONADO")});
         return v;
     }},
    {"Buscar posicion",
     [](OficinaVandrel &o) -> QWidget * { return o.abrir<FrmPosicion>(o.p.estado, o.abrir<QLineEdit>()); }},
    {"Nuevo interno",
     [](OficinaVandrel &o) -> QWidget * {
         auto *facturas = o.abrir<FrmSeleccionarFacturas>();
         auto *v = o.abrir<FrmInterno>(o.p.estado, o.relaciones, *facturas);
         v->setVentanaPrincipal(o.principal);
         return v;
     }},
    {"Seleccion de facturas",
     [](OficinaVandrel &o) -> QWidget * {
         auto *v = o.abrir<FrmSeleccionarFacturas>();
         v->EstablecerTotal(2);
         for (const char *numero : {"RE-2026-00041", "RE-2026-00042"}) {
             auto *item = new QTreeWidgetItem(v->lstFacturas, {QString::fromLatin1(numero)});
             item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
             item->setCheckState(0, Qt::Checked);
         }
         return v;
     }},
    {"Relacion de paises",
     [](OficinaVandrel &o) -> QWidget * {
         o.p.estado.sValorDialogo = QStringLiteral("DE");
         auto *v = o.abrir<FrmRelacion>(TipoRelacion::Pais, o.p.estado);
         v->Form_Load();
         return v;
     }},
    {"Relacion de unidades",
     [](OficinaVandrel &o) -> QWidget * {
         o.p.estado.sValorDialogo = QStringLiteral("KGM");
         auto *v = o.abrir<FrmRelacion>(TipoRelacion::Unidad, o.p.estado);
         v->Form_Load();
         return v;
     }},
    {"Seleccionar archivo",
     [](OficinaVandrel &o) -> QWidget * {
         auto *v = o.abrir<FrmSelArchivo>(o.p.estado);
         v->Form_Load();
         return v;
     }},
    {"Datos del archivo", [](OficinaVandrel &o) -> QWidget * { return o.abrir<FrmDatosXml>(o.p.estado, o.corrida); }},
};

class DisposicionVandrel : public ::testing::TestWithParam<CasoVentana>
{
};

TEST_P(DisposicionVandrel, CabeEnLaPantallaSinControlesCortadosNiEncimados)
{
    OficinaVandrel oficina;
    // The program's name, as its start sets it: a window without a title shows it.
    NombreDeAplicacion nombre(QStringLiteral("ProcesoVandrel"));
    QWidget *ventana = GetParam().abrir(oficina);
    ASSERT_TRUE(ventana);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    QCoreApplication::processEvents();
    EXPECT_EQ(problemasEnPantalla(ventana), QStringList());
    EXPECT_EQ(botonesFueraEnPantallaChica(ventana), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ventanas, DisposicionVandrel, ::testing::ValuesIn(kVentanas), PorNombre());

// The results window is nearly as wide as the screen: it opens over the main window where the screen
// lets it, whole, wherever the operator has moved the main window.
TEST(DisposicionVandrelResultados, SeAbreSobreLaVentanaPrincipalDentroDeLaPantalla)
{
    OficinaVandrel oficina;
    const QRect area = areaDePantallaDelOperador();
    oficina.principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(oficina.principal));
    // The main window down at the screen's right edge.
    const QMargins marcoPrincipal = MarcoDeVentana(oficina.principal);
    oficina.principal->move(area.right() + 1 - oficina.principal->frameGeometry().width(),
                            area.bottom() + 1 - oficina.principal->height() - marcoPrincipal.top() - marcoPrincipal.bottom());
    const QPoint centroPrincipal = oficina.principal->frameGeometry().center();
    FrmResultados *resultados = oficina.resultadosDelPaso3();
    ASSERT_TRUE(resultados);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(resultados));
    const QRect marco = resultados->geometry().marginsAdded(MarcoDeVentana(resultados));
    EXPECT_TRUE(area.contains(marco)) << marco.x() << "," << marco.y() << " " << marco.width() << "x" << marco.height();
    // Centred over the main window in height, where it fits; pushed left from the screen's right
    // edge, where it does not.
    EXPECT_NEAR(marco.center().y(), centroPrincipal.y(), 1);
    EXPECT_EQ(marco.right(), area.right());
    EXPECT_TRUE(marco.contains(centroPrincipal));
    EXPECT_EQ(problemasEnPantalla(resultados), QStringList());
}

// The program's boxes as the operator meets them on the demo office, through the dialog seam of the
// desktop: each is as wide as its whole title and fits the screen; the file chooser shows its
// columns whole.
struct CasoCajas
{
    const char *nombre;
    std::function<void(OficinaVandrel &)> mostrar;
    QStringList titulos;   // the boxes the operator meets, in order
};

const CasoCajas kCajasVandrel[] = {
    {"Pregunta al eliminar un interno",
     [](OficinaVandrel &o) {
         o.principal->FRAM1LstInternos->setCurrentCell(0, 0);
         QTest::keyClick(o.principal->FRAM1LstInternos, Qt::Key_Delete);
     },
     {QStringLiteral("ProcesoVandrel - v.1.0.0")}},
    {"Aviso de la busqueda de posicion",
     [](OficinaVandrel &o) {
         auto *v = o.abrir<FrmPosicion>(o.p.estado, o.abrir<QLineEdit>());
         v->show();
         v->TxtNCMF->setText(QStringLiteral("0000"));
         QTest::keyClick(v->TxtNCMF, Qt::Key_Return);
     },
     {QStringLiteral("ProcesoVandrel - v.1.0.0")}},
    {"Documento del nuevo interno",
     [](OficinaVandrel &o) {
         auto *facturas = o.abrir<FrmSeleccionarFacturas>();
         auto *v = o.abrir<FrmInterno>(o.p.estado, o.relaciones, *facturas, o.principal);
         v->show();
         QTest::keyClick(v->txtArchivo, Qt::Key_F6);
     },
     {QStringLiteral("Seleccione un archivo Vandrel 2 Broker")}},
    // "Obtener última versión" on an office whose published version is the program's: a box titled
    // with the program's name alone.
    {"Ultima version", [](OficinaVandrel &o) { o.principal->cmdUltimaVersion->click(); },
     {QStringLiteral("ProcesoVandrel")}},
};

class CajasVandrel : public ::testing::TestWithParam<CasoCajas>
{
};

TEST_P(CajasVandrel, CadaCajaMuestraSuTituloEntero)
{
    OficinaVandrel oficina;
    oficina.principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(oficina.principal));
    // The program's name and title and Qt's Spanish texts, as its start sets them.
    NombreDeAplicacion nombre(QStringLiteral("ProcesoVandrel"));
    setTituloPrograma(QStringLiteral("ProcesoVandrel - v.1.0.0"));
    TraduccionesQt traducciones;
    DialogosQt cajas(oficina.principal);
    DialogosInstalados instaladas(cajas);
    QStringList titulos;
    EXPECT_EQ(problemasEnLasCajas([&] { GetParam().mostrar(oficina); }, &titulos), QStringList());
    EXPECT_EQ(titulos, GetParam().titulos);
}

INSTANTIATE_TEST_SUITE_P(Cajas, CajasVandrel, ::testing::ValuesIn(kCajasVandrel), PorNombre());

} // namespace
