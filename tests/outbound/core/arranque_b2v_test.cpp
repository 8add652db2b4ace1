/*
 * Runs the whole start-up against an office laid out on disk, with a window and a desktop that
 * only record, and reads from those records how far it got. The order under test is connections,
 * version gates, list, release check, then services and the permission to process; a step that
 * stops the start-up leaves the later ones unrecorded. The state behind mod() is shared by the
 * tests, so the fixture resets it before and after each one. The last tests cover the button that
 * looks for a release, closing the window and the text of the title.
 */
#include "outbound/core/arranque_b2v.h"

#include "common/ejecutable_con_version.h"
#include "common/escritorio.h"
#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"

#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

// What the start-up set on the window.
class VentanaGrabada : public VentanaPrincipalB2V
{
public:
    QDateTime desde, hasta;
    QString titulo, version, prefijo, prefijoExpo, perfil;
    // A count and not a flag: 0 tells that the start-up ended before the list, 1 that it was
    // loaded just once.
    int listas = 0;
    bool servicios = false;
    bool proceso = false;
    bool sinBases = false;

    void setRangoFechas(const QDateTime &d, const QDateTime &h) override { desde = d; hasta = h; }
    void setTitulo(const QString &t) override { titulo = t; }
    void setVersion(const QString &t) override { version = t; }
    void setConfiguracion(const QString &p, const QString &pe, const QString &pf) override
    {
        prefijo = p;
        prefijoExpo = pe;
        perfil = pf;
    }
    void cargarLista() override { ++listas; }
    void iniciarEstadoServicios() override { servicios = true; }
    void setProcesoHabilitado(bool h) override { proceso = h; }
    void setSinBasesDeDatos() override { sinBases = true; }
};

// An office whose three versions pass the gates, with the management product's executable and a
// version file in a folder that publishes the release installed.
class Arranque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reiniciarEstado();
        entorno.crearOficina();
        tessora(QStringLiteral("3.4.0.120"));
        publicar("100", "https://www.corvane.com.ar/descargas/");
    }
    void TearDown() override { reiniciarEstado(); }

    // An ASSERT in a helper leaves only the helper: the calling test goes on, with the failure
    // noted.
    void tessora(const QString &version)
    {
        ASSERT_TRUE(escribirEjecutableConVersion(entorno.ruta(QStringLiteral("Tessora/tessora.exe")), version));
    }
    // The version file holds the release, a separator and the address to open. registro.ini gives
    // the installed release, fixed at 100, so publishing 100 means no news and 101 a newer one.
    // The server is given as a file address of the folder web, which keeps the check off the
    // network.
    void publicar(const QByteArray &release, const QByteArray &direccion)
    {
        const QString web = entorno.ruta(QStringLiteral("web"));
        entorno.escribir(QStringLiteral("web/sistemas/VANDREL/VersionApp.xml"), release + "</>" + direccion);
        entorno.escribir(QStringLiteral("Corvane/registro.ini"),
                         "[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=100\nServidorVersiones=\"" +
                             QUrl::fromLocalFile(web).toString().toUtf8() + "\"\n");
    }

    // Runs the start-up; gives whether the program ended through FinalizarPrograma: the end was asked
    // for and the components were released.
    bool iniciar(ResultadoArranque *resultado = nullptr)
    {
        const ResultadoArranque r = IniciarProgramaB2V(ventana, VersionPrograma{2, 6, 5});
        if (resultado)
            *resultado = r;
        // Both marks are needed. When the start-up finds a new release, the end is asked for while
        // oDataGateway is still set, and that gives false here. So false does not mean that the
        // start-up completed; tests that need to know pass resultado as well.
        const bool finalizado = !escritorioGrabado.terminaciones.isEmpty() && !mod().oDataGateway;
        if (finalizado) {
            EXPECT_EQ(r, ResultadoArranque::Interrumpido);
            EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
        }
        return finalizado;
    }

    EntornoPrueba entorno;
    EscritorioGrabado escritorioGrabado;
    // Built after escritorioGrabado, which it takes, and gone before it, since members are
    // destroyed in reverse order.
    EscritorioInstalado instalado{escritorioGrabado};
    VentanaGrabada ventana;
};

TEST_F(Arranque, CompletoMuestraTituloVersionYConfiguracionYHabilitaElProceso)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('B2V_PrefijoVandrel', 'XYZ_AR'), "
        "('B2V_PrefijoVandrelExpo', 'XYZ_EX'), ('B2V_ClienteRef', 'KD')"));
    // Begins as the other result, so a value that was not written cannot pass. The tests that
    // expect Interrumpido begin with Completo for the same reason.
    ResultadoArranque r = ResultadoArranque::Interrumpido;
    const QDateTime antes = QDateTime::currentDateTime();
    ASSERT_FALSE(iniciar(&r));
    EXPECT_EQ(r, ResultadoArranque::Completo);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(ventana.titulo, QStringLiteral("[TESSORA3] Proceso Vandrel B2V - v2.6.005"));
    EXPECT_EQ(ventana.version, QStringLiteral("v.2.6.5"));
    EXPECT_EQ(ventana.prefijo, QStringLiteral("XYZ_AR"));
    EXPECT_EQ(ventana.prefijoExpo, QStringLiteral("XYZ_EX"));
    EXPECT_EQ(ventana.perfil, QStringLiteral("KD"));
    EXPECT_EQ(ventana.listas, 1);
    EXPECT_TRUE(ventana.servicios);
    EXPECT_TRUE(ventana.proceso);
    EXPECT_EQ(ventana.desde.daysTo(ventana.hasta), 7);
    // The range ends at the moment of the start-up; five seconds allow for the time it takes.
    EXPECT_LE(antes.secsTo(ventana.hasta), 5);
    EXPECT_TRUE(mod().bLogDetallado);
    EXPECT_EQ(mod().sVersionMinTessora, QStringLiteral("3.4.0.120"));
}

TEST_F(Arranque, SinPerfilDeClienteMuestraPredeterminado)
{
    ASSERT_FALSE(iniciar());
    EXPECT_EQ(ventana.perfil, QStringLiteral("PREDETERMINADO"));
}

// The three gates, each as a table of versions.
struct CasoCompuerta
{
    const char *nombre;
    const char *tessoraBD;    // nullptr: no row in `version`
    const char *historial;    // nullptr: no row in Parametros
    const char *tessoraExe;   // nullptr: no executable
    bool termina;
    const char *mensaje;      // beginning of the message shown
    bool scripts;             // the schema-scripts program started
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoCompuerta; without it a failure prints the bytes of the struct.
void PrintTo(const CasoCompuerta &c, std::ostream *os)
{
    *os << c.nombre;
}

// Arranque already derives from Test. WithParamInterface adds the parameter alone, where
// TestWithParam would bring in a second Test base.
class Compuertas : public Arranque, public ::testing::WithParamInterface<CasoCompuerta>
{
};

TEST_P(Compuertas, PasaOTerminaAntesDeCargarLaLista)
{
    const CasoCompuerta &c = GetParam();
    // The office comes with rows that pass, so this table and Parametros are emptied first; a
    // nullptr then means no row at all, and an empty string a row without a version.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM version"));
    if (c.tessoraBD)
        entorno.ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("INSERT INTO version (propiedad, valor) VALUES ('version', '%1')").arg(QLatin1String(c.tessoraBD)));
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DELETE FROM Parametros"));
    if (c.historial)
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO Parametros (VersionAPP) VALUES ('%1')").arg(QLatin1String(c.historial)));
    if (c.tessoraExe)
        tessora(QString::fromLatin1(c.tessoraExe));
    else
        QFile::remove(entorno.ruta(QStringLiteral("Tessora/tessora.exe")));

    EXPECT_EQ(iniciar(), c.termina);
    if (c.termina) {
        EXPECT_EQ(ventana.listas, 0);
        EXPECT_FALSE(ventana.proceso);
        ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
        EXPECT_TRUE(entorno.dialogos.mensajes.last().texto.startsWith(QString::fromUtf8(c.mensaje)))
            << entorno.dialogos.mensajes.last().texto.toStdString();
        EXPECT_EQ(entorno.dialogos.mensajes.last().icono, Icono::Ninguno);
    } else {
        EXPECT_EQ(ventana.listas, 1);
        EXPECT_TRUE(ventana.proceso);
        EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    }
    if (c.scripts) {
        ASSERT_EQ(escritorioGrabado.programas.size(), 1);
        EXPECT_EQ(escritorioGrabado.programas.at(0).programa, entorno.ruta(QStringLiteral("Corvane/Vandrel/Scripts.exe")));
        EXPECT_EQ(escritorioGrabado.programas.at(0).ventana, VentanaPrograma::Maximizada);
    } else {
        EXPECT_TRUE(escritorioGrabado.programas.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Compuertas,
    ::testing::Values(
        CasoCompuerta{"bd_tessora_411", "411", "2.32", "3.4.0.120", true,
                      "Necesita tener la versión de base de datos del TESSORA actualizada a nro: 412\r\n"
                      "Descarguela de nuestra página web\r\n"
                      "Sección Software -> \"Actualización Tessora versión 3\" -> \"Tessora 3 - Actualización Base de datos\"",
                      false},
        CasoCompuerta{"bd_tessora_412", "412", "2.32", "3.4.0.120", false, "", false},
        CasoCompuerta{"bd_tessora_1000", "1000", "2.32", "3.4.0.120", false, "", false},
        CasoCompuerta{"bd_tessora_sin_fila", nullptr, "2.32", "3.4.0.120", false, "", false},
        CasoCompuerta{"bd_tessora_vacia", "", "2.32", "3.4.0.120", true, "Necesita tener la versión de base de datos del TESSORA", false},
        CasoCompuerta{"historial_2_31", "412", "2.31", "3.4.0.120", true,
                      "Necesita tener la versión de base de datos del PROCESOLEGAJO actualizada a nro: 2.32", true},
        CasoCompuerta{"historial_2_4", "412", "2.4", "3.4.0.120", true, "Necesita tener la versión de base de datos del PROCESOLEGAJO", true},
        CasoCompuerta{"historial_2_100", "412", "2.100", "3.4.0.120", false, "", false},
        CasoCompuerta{"historial_sin_fila", "412", nullptr, "3.4.0.120", false, "", false},
        CasoCompuerta{"exe_3_10_0_0", "412", "2.32", "3.10.0.0", false, "", false},
        CasoCompuerta{"exe_3_4_0_1200", "412", "2.32", "3.4.0.1200", false, "", false},
        CasoCompuerta{"exe_3_4_0_99", "412", "2.32", "3.4.0.99", true, "Necesita tener la versión del TESSORA actualizada a nro: 3.4.0.120", false},
        CasoCompuerta{"exe_ausente", "412", "2.32", nullptr, true, "Necesita tener la versión del TESSORA actualizada a nro: 3.4.0.120", false}),
                         PorNombre());

TEST_F(Arranque, SinConexionesSeDetieneConUnMensajeYSinProceso)
{
    // Without the file that describes the connections none can be made. The start-up stops after a
    // single message and tells the window that there are no databases, but it does not go through
    // FinalizarPrograma, so iniciar gives false.
    QFile::remove(entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini")));
    ResultadoArranque r = ResultadoArranque::Completo;
    EXPECT_FALSE(iniciar(&r));
    EXPECT_EQ(r, ResultadoArranque::Interrumpido);
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(ventana.listas, 0);
    EXPECT_FALSE(ventana.proceso);
    EXPECT_FALSE(ventana.servicios);
    EXPECT_TRUE(ventana.sinBases);
}

// A connection that cannot be opened stops the start-up: nothing later runs on the connections
// that are missing.
TEST_F(Arranque, ConNCMRotoSeDetieneConUnMensajeYDejaINTERNOSAbierta)
{
    QSettings ini(DataGateway::rutaConfiguracionPredeterminada(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("TESSORA3/NCM/base"), QStringLiteral("Bases/no_existe.db"));
    ini.sync();
    ResultadoArranque r = ResultadoArranque::Completo;
    EXPECT_FALSE(iniciar(&r));
    EXPECT_EQ(r, ResultadoArranque::Interrumpido);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QStringLiteral("in procedure ConectarDB of Módulo Mod_Main")));
    // INTERNOS, opened before the failure, stays open, while NCM and HISTORIAL are null; whatever
    // runs after such a stop has to test each connection on its own.
    ASSERT_TRUE(mod().cnINTERNOS);
    EXPECT_TRUE(mod().cnINTERNOS->conexion_Activa());
    EXPECT_FALSE(mod().cnNCM);
    EXPECT_FALSE(mod().cnHISTORIAL);
    EXPECT_TRUE(ventana.titulo.isEmpty());
    EXPECT_EQ(ventana.listas, 0);
    EXPECT_FALSE(ventana.proceso);
    EXPECT_TRUE(ventana.sinBases);
}

TEST_F(Arranque, UnErrorDeLaCargaSeInformaYDejaElProcesoDeshabilitado)
{
    // The connections open, but the settings kept in this table can no longer be read, so the
    // failure comes later than in the two tests above.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE TABLASISTEMA"));
    ResultadoArranque r = ResultadoArranque::Completo;
    EXPECT_FALSE(iniciar(&r));
    EXPECT_EQ(r, ResultadoArranque::Interrumpido);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.endsWith(QStringLiteral(" in procedure Form_Load of Formulario Frm_Main 9")))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
    EXPECT_EQ(ventana.listas, 0);
    EXPECT_FALSE(ventana.proceso);
    EXPECT_FALSE(ventana.sinBases);   // the connections are open: the list can still be searched
}

// The release check at start-up and from the button.
TEST_F(Arranque, UnaVersionNuevaSeAnunciaAbreSuPaginaYTerminaEnElActo)
{
    publicar("101", "https://www.corvane.com.ar/descargas/ProcesoVandrel_101.exe");
    ResultadoArranque r = ResultadoArranque::Completo;
    EXPECT_FALSE(iniciar(&r));   // at once, not through FinalizarPrograma
    EXPECT_EQ(r, ResultadoArranque::Interrumpido);
    EXPECT_EQ(entorno.dialogos.textos(),
              QStringList{QStringLiteral("Existe una nueva actualización disponible. Por favor ejecute la descarga.")});
    ASSERT_EQ(escritorioGrabado.direcciones.size(), 1);
    EXPECT_EQ(escritorioGrabado.direcciones.at(0).toString(), QStringLiteral("https://www.corvane.com.ar/descargas/ProcesoVandrel_101.exe"));
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    // The list is loaded before the release is checked, while the services and the permission to
    // process come after, so only the list is recorded.
    EXPECT_EQ(ventana.listas, 1);
    EXPECT_FALSE(ventana.servicios);
    EXPECT_FALSE(ventana.proceso);
}

TEST_F(Arranque, UnaDireccionQueNoEsWebNoSeAbre)
{
    // The newer release is still noticed and the program still ends, but the text in place of the
    // address is neither opened nor started as a program.
    publicar("101", "cmd.exe /c del C:\\");
    EXPECT_FALSE(iniciar());
    EXPECT_TRUE(escritorioGrabado.direcciones.isEmpty());
    EXPECT_TRUE(escritorioGrabado.programas.isEmpty());
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
}

TEST_F(Arranque, ElBotonSinVersionNuevaLoDice)
{
    ASSERT_FALSE(iniciar());
    BuscarUltimaVersion();
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Ya tiene la última versión")});
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
}

TEST_F(Arranque, ElBotonConVersionNuevaAbreLaPaginaYFinaliza)
{
    ASSERT_FALSE(iniciar());
    // Published after the start-up, which would otherwise have stopped on it. From the button
    // there is no announcement, and the end goes through FinalizarPrograma, so the components are
    // released, unlike at start-up.
    publicar("150", "http://www.corvane.com.ar/descargas/");
    BuscarUltimaVersion();
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    EXPECT_FALSE(mod().oDataGateway) << "through FinalizarPrograma";
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    ASSERT_EQ(escritorioGrabado.direcciones.size(), 1);
    EXPECT_EQ(escritorioGrabado.direcciones.at(0).toString(), QStringLiteral("http://www.corvane.com.ar/descargas/"));
}

// Closing the window.
TEST_F(Arranque, CerrarSinGeneracionTerminaSinPreguntar)
{
    // No generation is running, so there is nothing to ask about: the end is requested at once and
    // true reports it.
    EXPECT_TRUE(SalirDelPrograma());
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{0});
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(Arranque, CerrarDuranteUnaGeneracionPregunta)
{
    mod().bProcesando = true;
    entorno.dialogos.respuestas = {Respuesta::No};
    EXPECT_FALSE(SalirDelPrograma());
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto,
              QStringLiteral("Desea salir de la aplicación?\r\nEsto cancelará la generacion de la operacion en curso"));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).botones, Botones::SiNo);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);
    EXPECT_FALSE(mod().bHayErrores);
    // Yes cancels the generation and leaves the end to it: the components it works with stay until
    // it has stopped (the generation step ends the program then). A second request asks nothing.
    entorno.dialogos.respuestas = {Respuesta::Si};
    // False again, though the answer was Yes: the end has to wait for the generation, and the two
    // flags checked below carry the request to it.
    EXPECT_FALSE(SalirDelPrograma());
    EXPECT_TRUE(escritorioGrabado.terminaciones.isEmpty());
    EXPECT_TRUE(mod().bHayErrores);
    EXPECT_TRUE(mod().bSalirTrasGeneracion);
    EXPECT_FALSE(SalirDelPrograma());
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 2);
}

TEST(TituloVentanaPrincipal, LaRevisionLlevaTresCifrasSoloEnElTitulo)
{
    // Three digits are a minimum width: 5 becomes 005 and 1234 stays whole. The label takes the
    // number as it is.
    EXPECT_EQ(TituloVentanaPrincipal(QString(), VersionPrograma{2, 6, 5}), QStringLiteral("Proceso Vandrel B2V - v2.6.005"));
    EXPECT_EQ(TituloVentanaPrincipal(QStringLiteral("[X] "), VersionPrograma{1, 0, 1234}),
              QStringLiteral("[X] Proceso Vandrel B2V - v1.0.1234"));
    EXPECT_EQ(EtiquetaVersion(VersionPrograma{2, 6, 5}), QStringLiteral("v.2.6.5"));
}

} // namespace
