// Every top-level window of the outbound program, opened on the demo office with its demo data (the
// main window with the longest message of its status line), fits the operators' screen with nothing
// cut or covered (tests/support/disposicion.h says what is checked).

#include "outbound/window/frm_main.h"

#include "common/escritorio.h"
#include "common/ui/colocacion.h"
#include "common/ui/dialogos_qt.h"
#include "common/ui/traducciones_qt.h"
#include "outbound/core/campos_despacho.h"
#include "db/oficina_demo.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/window/frm_asignacion_manual.h"
#include "outbound/window/frm_config.h"
#include "outbound/window/frm_debug.h"
#include "outbound/window/frm_exportar_lista.h"
#include "outbound/window/frm_view.h"
#include "tests/support/disposicion.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/nombre_caso.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The demo office after the program's start-up, its list loaded; the windows a case opens.
class OficinaB2V
{
public:
    OficinaB2V()
    {
        reiniciarEstado();
        OficinaDemo::crear(entorno.carpeta());
        principal = abrir<Frm_Main>(VersionPrograma{1, 2, 3});
        EXPECT_EQ(principal->Form_Load(), ResultadoArranque::Completo) << entorno.dialogos.textos().join(u'|').toStdString();
    }
    ~OficinaB2V()
    {
        // The windows over the main window go first.
        while (!ventanas.empty())
            ventanas.pop_back();
        reiniciarEstado();
    }

    template<typename T, typename... A>
    T *abrir(A &&...argumentos)
    {
        ventanas.push_back(std::make_unique<T>(std::forward<A>(argumentos)...));
        return static_cast<T *>(ventanas.back().get());
    }

    EntornoPrueba entorno;
    // Every window opens on the screen as the program's start has it open.
    ColocacionVentanas colocacion{areaDePantallaDelOperador()};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    std::vector<std::unique_ptr<QWidget>> ventanas;
    Frm_Main *principal = nullptr;
};

// The longest message of the status line: a document written into an office's XML folder on its
// shared drive, some folders down.
QString estadoTrasGenerar(OficinaB2V &o)
{
    mod().ConfiguracionB2V.sCFG_RUTAXML =
        o.entorno.ruta(QStringLiteral("Documentos compartidos/Despachos de importacion y exportacion/Vandrel/XML"));
    const QString nombre = NombreArchivoDespacho(QStringLiteral("XYZ_AR_"), QStringLiteral("I"), QStringLiteral("40012"),
                                                 QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30)));
    return QStringLiteral("Operacion 26001IC04012345A Completada. Se ha generado el archivo ") + RutaArchivoDespacho(nombre);
}

struct CasoVentana
{
    const char *nombre;
    std::function<QWidget *(OficinaB2V &)> abrir;
};

const CasoVentana kVentanas[] = {
    {"Principal tras generar un documento",
     [](OficinaB2V &o) -> QWidget * {
         o.principal->setEstado(estadoTrasGenerar(o));
         return o.principal;
     }},
    {"Configuracion",
     [](OficinaB2V &o) -> QWidget * {
         auto *v = o.abrir<Frm_Config>(VersionPrograma{1, 2, 3});
         v->Form_Load();
         return v;
     }},
    // The three add dialogs have no title of their own: their title bars show the program's name.
    {"Agregar relacion de concepto",
     [](OficinaB2V &o) -> QWidget * { return o.abrir<Frm_AgregarRelacion>(TipoRelacion::Concepto); }},
    {"Agregar relacion de moneda",
     [](OficinaB2V &o) -> QWidget * { return o.abrir<Frm_AgregarRelacion>(TipoRelacion::Moneda); }},
    {"Agregar relacion de pais",
     [](OficinaB2V &o) -> QWidget * { return o.abrir<Frm_AgregarRelacion>(TipoRelacion::Pais); }},
    {"Depuracion", [](OficinaB2V &o) -> QWidget * { return &o.principal->debug(); }},
    {"Exportar lista",
     [](OficinaB2V &o) -> QWidget * {
         auto *v = o.abrir<Frm_ExportarLista>(&o.principal->grilla(), QDate(2026, 12, 10), QDate(2026, 12, 17));
         v->Form_Load();
         return v;
     }},
    {"Visor de operacion",
     [](OficinaB2V &o) -> QWidget * {
         auto *v = o.abrir<Frm_View>();
         v->setInterno(QStringLiteral("XYZ_AR_40019"));
         v->Mostrar();
         return v;
     }},
    {"Asignacion manual",
     [](OficinaB2V &o) -> QWidget * {
         auto *v = o.abrir<Frm_AsignacionManual>(o.principal);
         v->setOperacionDI_(QStringLiteral("HAWB-40013"));
         v->setOperacionIMPOSIM_(QStringLiteral("26001IC04012346B"));
         return v;
     }},
    {"Asignar item DJAI",
     [](OficinaB2V &o) -> QWidget * {
         auto *v = o.abrir<Frm_AsignarITEMSUBITEMDJ>();
         v->setOperacionDI(QStringLiteral("HAWB-40013"));
         v->setDIArtOrd(1);
         v->setsNroDJAI(QStringLiteral("26001DJAI000789E"));
         v->setDJ_Item(QStringLiteral("0001"));
         v->setDJ_Subitem(QStringLiteral("0000"));
         return v;
     }},
};

class DisposicionB2V : public ::testing::TestWithParam<CasoVentana>
{
};

TEST_P(DisposicionB2V, CabeEnLaPantallaSinControlesCortadosNiEncimados)
{
    OficinaB2V oficina;
    // The program's name, as its start sets it: a window without a title shows it.
    NombreDeAplicacion nombre(QStringLiteral("ProcesoVandrelB2V"));
    QWidget *ventana = GetParam().abrir(oficina);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    QCoreApplication::processEvents();
    EXPECT_EQ(problemasEnPantalla(ventana), QStringList());
    EXPECT_EQ(botonesFueraEnPantallaChica(ventana), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ventanas, DisposicionB2V, ::testing::ValuesIn(kVentanas), PorNombre());

// The program's boxes as the operator meets them on the demo office, through the dialog seam of the
// desktop: each is as wide as its whole title and fits the screen.
struct CasoCajasB2V
{
    const char *nombre;
    std::function<void(OficinaB2V &)> mostrar;
    QStringList titulos;   // the boxes the operator meets, in order
};

const CasoCajasB2V kCajasB2V[] = {
    // The broker reference asked during a generation, cancelled: Esc, then Enter on "desea cancelar?".
    {"Referencia del despachante", [](OficinaB2V &) { ObtenerBrokerReferenceCode(QString()); },
     {QStringLiteral("BrokerReferenceCode(waybillReferenceCode)"), QStringLiteral("ProcesoVandrelB2V - v.1.2.3")}},
    // The process reference, cancelled the same way: the generation's error box follows.
    {"Referencia del proceso", [](OficinaB2V &) { ObtenerProcessReferenceCode(QStringLiteral("XYZAR40012")); },
     {QStringLiteral("ProcessReferenceCode(waybillReferenceCode)"), QStringLiteral("ProcesoVandrelB2V - v.1.2.3"),
      QStringLiteral("ProcesoVandrelB2V - v.1.2.3")}},
    // F8 on an export: the manual assignment is only for imports.
    {"Asignacion manual de una exportacion",
     [](OficinaB2V &o) {
         auto *grilla = o.principal->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
         for (int r = 0; r < grilla->rowCount(); ++r)
             if (grilla->item(r, 3) && grilla->item(r, 3)->text() == QLatin1String("E")) {
                 grilla->setCurrentCell(r, 0);
                 break;
             }
         QTest::keyClick(grilla, Qt::Key_F8);
     },
     {QStringLiteral("Asignacion Manual")}},
    // "Obtener última versión" on an office whose published version is the program's: a box titled
    // with the program's name alone.
    {"Ultima version",
     [](OficinaB2V &o) { o.principal->findChild<QPushButton *>(QStringLiteral("cmdUltimaVersion"))->click(); },
     {QStringLiteral("ProcesoVandrelB2V")}},
};

class CajasB2V : public ::testing::TestWithParam<CasoCajasB2V>
{
};

TEST_P(CajasB2V, CadaCajaMuestraSuTituloEntero)
{
    OficinaB2V oficina;
    oficina.principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(oficina.principal));
    // The program's name and title and Qt's Spanish texts, as its start sets them.
    NombreDeAplicacion nombre(QStringLiteral("ProcesoVandrelB2V"));
    setTituloPrograma(QStringLiteral("ProcesoVandrelB2V - v.1.2.3"));
    TraduccionesQt traducciones;
    DialogosQt cajas(oficina.principal);
    DialogosInstalados instaladas(cajas);
    QStringList titulos;
    EXPECT_EQ(problemasEnLasCajas([&] { GetParam().mostrar(oficina); }, &titulos), QStringList());
    EXPECT_EQ(titulos, GetParam().titulos);
}

INSTANTIATE_TEST_SUITE_P(Cajas, CajasB2V, ::testing::ValuesIn(kCajasB2V), PorNombre());

} // namespace
