/*
 * Starts the main window on a generated demo office and checks what Form_Load() leaves behind:
 * dialogs, title, labels, switches, lists and connections. The fixture only creates the office; a
 * case prepares its settings first and then calls Form_Load() itself, because the start acts on
 * them. State, picker and reader are handed to the window and inspected afterwards. The last case
 * skips Form_Load() to load a list without a connection.
 */
#include "inbound/window/frm_main.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/lista_internos.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Counts how often the window offers the picker and chooses nothing, so the start continues
// without a file.
class SelectorGrabado : public SelectorArchivoRegistrado
{
public:
    int veces = 0;
    void mostrar(EstadoVandrel &) override { ++veces; }
};

class FrmMainDemo : public ::testing::Test
{
protected:
    void SetUp() override { OficinaDemo::crear(entorno.carpeta()); }

    // Usable only after Form_Load(), which sets cnINTERNOS; before that the pointer is empty. A
    // query without rows gives an empty string.
    QString valor(const QString &sentencia)
    {
        Conexion &cn = *estado.cnINTERNOS;
        cn.setSql(sentencia);
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    QStringList columna(int c) const
    {
        QStringList r;
        for (int i = 0; i < ventana.FRAM1LstInternos->rowCount(); ++i)
            r.append(ventana.FRAM1LstInternos->item(i, c)->text());
        return r;
    }

    // The order is binding: the settings file lies in the environment's folder, and the window
    // comes last because it uses the objects above it.
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    EstadoVandrel estado;
    SelectorGrabado selector;
    LectorGrabado lector;
    FrmMain ventana{estado, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
};

// Started offscreen on the demo office: the gates pass, the switches are read, finished operations
// are closed, the pending operations and the sub-regimes are listed, and no picker is offered.
TEST_F(FrmMainDemo, ArrancaEnLaOficinaDeDemostracion)
{
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << entorno.dialogos.textos().join(u'|').toStdString();

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
    // The title pads the last version number to three digits, 1.0.0 becoming v1.0.000; the label
    // does not.
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("[TESSORA3] Proceso Vandrel V2B - v1.0.000"));
    EXPECT_EQ(ventana.lbVersion->text(), QStringLiteral("Versión: 1.0.0 - 17/12/2026"));
    EXPECT_EQ(ventana.Lbl_CatalogoValue->text(), QStringLiteral("DEBERIA SELECCIONAR UN CATALOGO PARA OPERAR."));
    EXPECT_EQ(ventana.Lbl_CatalogoValue->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The office relates countries through its own relations (its switch is '0'); the first start
    // inserts the other switch with '1', which holds at once.
    EXPECT_EQ(estado.iUsarRelacionPaises, 0);
    EXPECT_EQ(estado.iUsarLecturaBrokerDeDI, 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT group_concat(Propiedad || '=' || Valor, ',') FROM TABLASISTEMA WHERE Propiedad LIKE 'Usar%'")),
              QStringLiteral("UsarRelacionPaises=0,UsarLecturaBrokerDeDI=1"));
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("XYZ_AR_40032"), QStringLiteral("XYZ_AR_40031"), QStringLiteral("XYZ_AR_60041")}));
    // The processed column shows N throughout, as the pending list leaves out operations already
    // closed.
    EXPECT_EQ(columna(2), (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(columna(4).first(), QStringLiteral("operador"));
    QStringList subregimenes;
    for (int i = 0; i < ventana.Cmb_SubRegList->count(); ++i)
        subregimenes.append(ventana.Cmb_SubRegList->itemText(i));
    EXPECT_EQ(subregimenes, (QStringList{QStringLiteral("EC01"), QStringLiteral("IC04"), QStringLiteral("IC05"), QStringLiteral("IDA4"),
                                         QStringLiteral("IG04"), QStringLiteral("IG06"), QStringLiteral("TLR1")}));
    EXPECT_EQ(selector.veces, 0);
    // No picker also means no REGOPERACIONES connection; the case where the picker is offered
    // finds it set.
    EXPECT_FALSE(estado.cnREGOPERACIONES);
}

// Every row of the operation list carries the list's picture, at start-up and after every refill
// (here "Mostrar Todo"'s), and the catalogue's caption reads as the operators know it.
TEST_F(FrmMainDemo, CadaInternoConLaImagenDeLaListaYElRotuloDelCatalogo)
{
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << entorno.dialogos.textos().join(u'|').toStdString();
    auto *rotulo = ventana.findChild<QLabel *>(QStringLiteral("Lbl_Catalogo"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Catalogo:"));

    // Returns the names of the rows without a picture, so a failed comparison says which they are.
    auto sinImagen = [&] {
        QStringList r;
        for (int i = 0; i < ventana.FRAM1LstInternos->rowCount(); ++i)
            if (ventana.FRAM1LstInternos->item(i, 0)->icon().isNull())
                r.append(ventana.FRAM1LstInternos->item(i, 0)->text());
        return r;
    };
    // An empty list would satisfy the picture check without testing anything.
    ASSERT_GT(ventana.FRAM1LstInternos->rowCount(), 0);
    EXPECT_EQ(sinImagen(), QStringList{});
    const int pendientes = ventana.FRAM1LstInternos->rowCount();
    ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosTodos));
    // More rows than before prove that the refill brought in operations that were not listed at
    // the start.
    ASSERT_GT(ventana.FRAM1LstInternos->rowCount(), pendientes);
    EXPECT_EQ(sinImagen(), QStringList{});
}

TEST_F(FrmMainDemo, ElCatalogoElegidoSeMuestraEnNegro)
{
    // Stored before Form_Load(), which fills the caption from it; with a stored name the text is
    // black instead of the red warning.
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral("AUSTRAL"));
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo);
    EXPECT_EQ(ventana.Lbl_CatalogoValue->text(), QStringLiteral("AUSTRAL"));
    EXPECT_EQ(ventana.Lbl_CatalogoValue->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// The picker is offered when the settings table asks for it, through the window's own procedure.
TEST_F(FrmMainDemo, ElSelectorSeOfreceCuandoLaTablaLoPide)
{
    // Opens its own connection since the state has none before Form_Load(). The count it returns
    // is asserted to be 1: an UPDATE matching no row would leave the setting as it was and mislead
    // the case.
    auto internos = [&] {
        DataGateway dg(DataGateway::rutaConfiguracionPredeterminada());
        dg.seleccionarPerfil(QStringLiteral("TESSORA3"));
        dg.LoadParameters();
        auto cn = dg.getDataConnectionByEntity(QStringLiteral("INTERNOS"));
        cn->setSql(QStringLiteral("UPDATE TABLASISTEMA SET Valor = '1' WHERE Propiedad = 'PANTALLAELECCIONKD'"));
        return cn->ejecutar();
    };
    ASSERT_EQ(internos(), 1);
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo);
    EXPECT_EQ(selector.veces, 1);
    EXPECT_TRUE(estado.cnREGOPERACIONES);
    EXPECT_TRUE(lector.rutas.isEmpty());
}

TEST_F(FrmMainDemo, UnaListaQueNoSePuedeLeerSeInforma)
{
    // Form_Load() has not run, so there is no connection and the query fails before reaching a
    // database. The failure ends in one dialog naming the procedure, and the list stays empty.
    ventana.FRAM1_CargarInternos(Sentencia(QStringLiteral("select * from INTN")));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral("91 - seccion [ProcesoVandrel.frmMain.FRAM1_CargarInternos]2")));
    EXPECT_EQ(ventana.FRAM1LstInternos->rowCount(), 0);
}

} // namespace
