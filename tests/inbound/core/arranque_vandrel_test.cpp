/*
 * Runs the whole start-up, Form_Load, against a temporary office and checks what it leaves in the
 * state, the window, the dialogs and the desktop. The fixture begins with an office where
 * everything passes, and a case changes what it needs before calling iniciar. The window puts the
 * scripted pick into the state it shares with Form_Load, the reader records the paths handed to
 * it, and the desktop records addresses and terminations, so a start-up that ends the program can
 * still be examined. The result tells a normal end, a deliberate stop and a reported error apart.
 */
#include "entorno_vandrel.h"
#include "inbound/core/arranque_vandrel.h"

#include "common/ejecutable_con_version.h"
#include "common/escritorio.h"
#include "tests/support/archivo_tomado.h"

#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// What the start-up set on the main window, and the picker's scripted choice.
class VentanaGrabada : public VentanaPrincipalVandrel
{
public:
    // Holds the state by reference, because the pick has to land in the very object that Form_Load
    // goes on reading.
    explicit VentanaGrabada(EstadoVandrel &estado) : m_estado(estado) {}

    QString titulo, version, catalogo;
    bool advertencia = false;
    // Keeps the statements themselves, so a case can check the query of the list; an empty vector
    // also shows that the start-up stopped before filling it.
    QVector<Sentencia> listas;
    int subregimenes = 0;
    int selectores = 0;
    QString eleccion;   // what the operator picks

    void setTitulo(const QString &t) override { titulo = t; }
    void setVersion(const QString &t) override { version = t; }
    void setCatalogo(const QString &t, bool a) override
    {
        catalogo = t;
        advertencia = a;
    }
    void FRAM1_CargarInternos(const Sentencia &s) override { listas.append(s); }
    void CargarCmbSubregimen() override { ++subregimenes; }
    // Answers at once in the operator's place. The choice goes back through sRutaArchivoElegido
    // and not as a return value, so an unset eleccion acts as a picker closed without choosing.
    void dispararNuevoFormularioKD() override
    {
        ++selectores;
        m_estado.sRutaArchivoElegido = eleccion;
    }

private:
    EstadoVandrel &m_estado;
};

// An office whose versions pass the gates, with the management product's executable and a version
// file that publishes the release installed.
class ArranqueVandrel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.entorno.crearOficina();
        tessora(QStringLiteral("3.4.0.120"));
        publicar("100");
    }

    // ASSERT_TRUE inside a helper leaves the helper and not the test, so after a failed write the
    // case goes on with the failure recorded.
    void tessora(const QString &version)
    {
        ASSERT_TRUE(escribirEjecutableConVersion(p.entorno.ruta(QStringLiteral("Tessora/tessora.exe")), version));
    }
    // Writes both sides of the comparison: the version file, with the release first and the
    // download address second, and the settings with the installed version, 100, and the place to
    // look. Cases that need a newer release call it again after SetUp.
    void publicar(const QByteArray &release)
    {
        const QString web = p.entorno.ruta(QStringLiteral("web"));
        p.entorno.escribir(QStringLiteral("web/sistemas/VANDREL/VersionApp.xml"), release + "</>https://www.corvane.com.ar/descargas/");
        p.entorno.escribir(QStringLiteral("Corvane/registro.ini"),
                           "[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=100\nServidorVersiones=\""
                               + QUrl::fromLocalFile(web).toString().toUtf8() + "\"\n");
    }
    void internos(const QString &script) { p.entorno.ejecutar(QStringLiteral("INTERNOS"), script); }

    // The date is passed in as text and goes straight into the version label, so the expected
    // strings do not depend on the day of the run.
    ResultadoInicio iniciar(VersionPrograma version = {1, 0, 5})
    {
        return Form_Load(p.estado, ventana, lector, version, QStringLiteral("17/12/2026"));
    }
    QStringList mensajes() const { return p.entorno.dialogos.textos(); }

    // Order matters: ventana refers to p.estado and escritorioInstalado to escritorio, so each has
    // to be declared after its target, and is then destroyed before it.
    EntornoVandrel p;
    VentanaGrabada ventana{p.estado};
    LectorGrabado lector;
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
};

TEST_F(ArranqueVandrel, CompletoEnUnaOficinaAlDia)
{
    // The blanks around the name are expected in the window too: the value is shown as stored, not
    // trimmed.
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral(" CAT1 "));

    ASSERT_EQ(iniciar(), ResultadoInicio::Completo) << mensajes().join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
    // The revision is padded to three digits in the title, 005, and left plain in the label and in
    // sVersionPrograma.
    EXPECT_EQ(ventana.titulo, QStringLiteral("[TESSORA3] Proceso Vandrel V2B - v1.0.005"));
    EXPECT_EQ(ventana.version, QStringLiteral("Versión: 1.0.5 - 17/12/2026"));
    EXPECT_EQ(ventana.catalogo, QStringLiteral(" CAT1 "));
    EXPECT_FALSE(ventana.advertencia);
    EXPECT_EQ(p.estado.sVersionPrograma, QStringLiteral("1.0.5"));
    EXPECT_FALSE(p.estado.sNombreEquipo.isEmpty());
    EXPECT_EQ(p.estado.iPasoWizard, 1);
    EXPECT_EQ(p.estado.fileInfo.ProductVersion, QStringLiteral("3.4.0.120"));
    ASSERT_EQ(ventana.listas.size(), 1);
    EXPECT_EQ(ventana.listas.first().texto, QStringLiteral("select * from INTN WHERE intprocesado = 'N' order by intalta desc"));
    EXPECT_EQ(ventana.subregimenes, 1);
    EXPECT_EQ(ventana.selectores, 0);
    // This connection is opened along with the picker, which the settings of this office do not
    // ask for.
    EXPECT_FALSE(p.estado.cnREGOPERACIONES);
}

TEST_F(ArranqueVandrel, RevisionDeDosCifras)
{
    // 24 becomes 024 in the title, so the padding is to a width and not a fixed "00" in front,
    // which a revision of one digit could not tell.
    ASSERT_EQ(iniciar({2, 6, 24}), ResultadoInicio::Completo);
    EXPECT_EQ(ventana.version, QStringLiteral("Versión: 2.6.24 - 17/12/2026"));
    EXPECT_EQ(ventana.titulo, QStringLiteral("[TESSORA3] Proceso Vandrel V2B - v2.6.024"));
}

TEST_F(ArranqueVandrel, SinCatalogoAdvierteEnRojo)
{
    // A setting that exists but holds only blanks counts as no catalogue.
    GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral("   "));
    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);
    EXPECT_EQ(ventana.catalogo, QStringLiteral("DEBERIA SELECCIONAR UN CATALOGO PARA OPERAR."));
    EXPECT_TRUE(ventana.advertencia);
}

// A settings table without the two switch rows gets them with '1', and they hold in this same run.
TEST_F(ArranqueVandrel, LosInterruptoresFaltantesSeInsertanYValenEnEstaEjecucion)
{
    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);
    EXPECT_EQ(p.estado.iUsarRelacionPaises, 1);
    EXPECT_EQ(p.estado.iUsarLecturaBrokerDeDI, 1);
    // Read back from the table, which shows that the defaults were stored and not just assumed in
    // memory.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT group_concat(Propiedad || '=' || Valor, ',') FROM TABLASISTEMA WHERE Propiedad LIKE 'Usar%'")),
              QStringLiteral("UsarRelacionPaises=1,UsarLecturaBrokerDeDI=1"));
}

TEST_F(ArranqueVandrel, LosInterruptoresExistentesSeLeen)
{
    // Here '0' is off, and so is ' 1': the value is compared as text, without trimming or
    // conversion to a number.
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('UsarRelacionPaises', '0'), "
                            "('UsarLecturaBrokerDeDI', ' 1')"));
    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);
    EXPECT_EQ(p.estado.iUsarRelacionPaises, 0);
    EXPECT_EQ(p.estado.iUsarLecturaBrokerDeDI, 0) << "only the text \"1\" is on";
    // Still two rows: a switch that is present is read and not inserted a second time.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT count(*) FROM TABLASISTEMA WHERE Propiedad LIKE 'Usar%'")), QStringLiteral("2"));
}

// Transferred operations, and those whose articles with a regime all go under 'Normal - Integral',
// are done; a mix of regimes stays pending.
TEST_F(ArranqueVandrel, CierraLasOperacionesTerminadas)
{
    // TRANSFERIDA closes through its transfer date. INTEGRAL closes because its article without a
    // regime is ignored and the other is 'Normal - Integral'. MEZCLA stays open through its
    // 'Temporal' article. SINREGIMEN and SINARTICULOS stay open as well: with no regime to look
    // at, "all of them match" must not count as true.
    internos(QStringLiteral(
        "INSERT INTO INTN (INTNRO, INTPROCESADO, fechaTransferidoXml) VALUES ('TRANSFERIDA', 'N', '2026-12-01 10:00:00'), "
        "('INTEGRAL', 'N', NULL), ('MEZCLA', 'N', NULL), ('SINREGIMEN', 'N', NULL), ('SINARTICULOS', 'N', NULL);"
        "INSERT INTO ART (INTNRO, ARTORD, invoiceItemRegime) VALUES ('INTEGRAL', 1, 'Normal - Integral'), "
        "('INTEGRAL', 2, NULL), ('MEZCLA', 1, 'Normal - Integral'), ('MEZCLA', 2, 'Temporal'), ('SINREGIMEN', 1, NULL)"));

    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);

    // The inner SELECT sorts the rows before they are joined, and numbers beginning with XYZ are
    // filtered out, so the expected text holds just the five operations inserted above.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT group_concat(INTNRO || '=' || INTPROCESADO, ',') FROM "
                                     "(SELECT * FROM INTN WHERE INTNRO NOT LIKE 'XYZ%' ORDER BY INTNRO)")),
              QStringLiteral("INTEGRAL=S,MEZCLA=N,SINARTICULOS=N,SINREGIMEN=N,TRANSFERIDA=S"));
}

struct CasoCompuerta
{
    const char *nombre;
    const char *versionTessora;     // management database
    const char *versionHistorial;   // declaration database
    const char *ejecutable;         // nullptr: no executable
    const char *mensaje;            // nullptr: the gates pass
};

// ArranqueVandrel is already a googletest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Compuertas : public ArranqueVandrel, public ::testing::WithParamInterface<CasoCompuerta>
{
};

// The gates compare versions as numbers.
TEST_P(Compuertas, CompuertasDeVersion)
{
    const CasoCompuerta &c = GetParam();
    internos(QStringLiteral("UPDATE version SET valor = '%1'").arg(QString::fromLatin1(c.versionTessora)));
    p.entorno.ejecutar(QStringLiteral("HISTORIAL"),
                       QStringLiteral("UPDATE Parametros SET VersionAPP = '%1'").arg(QString::fromLatin1(c.versionHistorial)));
    // SetUp has already installed an executable that passes, so a case without one has to remove
    // it.
    if (c.ejecutable)
        tessora(QString::fromLatin1(c.ejecutable));
    else
        QFile::remove(p.entorno.ruta(QStringLiteral("Tessora/tessora.exe")));

    const ResultadoInicio r = iniciar();

    if (!c.mensaje) {
        EXPECT_EQ(r, ResultadoInicio::Completo);
        EXPECT_TRUE(escritorio.terminaciones.isEmpty());
        return;
    }
    // A refusal is a deliberate end and not an error: the program is asked to terminate once, with
    // exit code 0.
    EXPECT_EQ(r, ResultadoInicio::Finalizado);
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
    ASSERT_FALSE(mensajes().isEmpty());
    // The last message is the one compared, so a box shown before the refusal would not upset the
    // case.
    EXPECT_EQ(mensajes().last(), QString::fromUtf8(c.mensaje));
    EXPECT_EQ(p.entorno.dialogos.mensajes.last().icono, Icono::Ninguno);
    EXPECT_TRUE(ventana.listas.isEmpty()) << "nothing after the gate runs";
}

const char kMensajeTessora[] = "Necesita tener la versión de base de datos del TESSORA actualizada a nro: 406\r\n"
                               "Descarguela de nuestra página web\r\n"
                               "Sección Software -> \"Actualización Tessora versión 3\" -> \"Tessora 3 - Actualización Base de datos\"";

INSTANTIATE_TEST_SUITE_P(
    Casos, Compuertas,
    ::testing::Values(
        CasoCompuerta{"Minimas", "406", "2.08", "3.4.0.120", nullptr},
        CasoCompuerta{"TessoraMilPasa", "1000", "2.32", "3.4.0.120", nullptr},
        CasoCompuerta{"TessoraCuarentaYUnoNoPasa", "41", "2.32", "3.4.0.120", kMensajeTessora},
        CasoCompuerta{"HistorialAnterior", "412", "2.07", "3.4.0.120",
                      "Necesita tener la versión de base de datos del PROCESOLEGAJO actualizada a nro: 2.08"},
        CasoCompuerta{"HistorialDiezPasa", "412", "2.10", "3.4.0.120", nullptr},
        CasoCompuerta{"EjecutableTresDiezPasa", "412", "2.32", "3.10.0.0", nullptr},
        CasoCompuerta{"EjecutableAnterior", "412", "2.32", "3.4.0.119",
                      "Necesita tener la versión del TESSORA actualizada a nro: 3.4.0.120"},
        CasoCompuerta{"SinEjecutable", "412", "2.32", nullptr, "Necesita tener la versión del TESSORA actualizada a nro: 3.4.0.120"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(ArranqueVandrel, SinFilaDeVersionLaCompuertaPasa)
{
    // The gate stops a version that is too low; with no row there is nothing to compare, and the
    // start-up goes on.
    internos(QStringLiteral("DELETE FROM version"));
    EXPECT_EQ(iniciar(), ResultadoInicio::Completo);
}

TEST_F(ArranqueVandrel, UnaVersionNuevaAbreLaDescargaYTermina)
{
    publicar("101");
    EXPECT_EQ(iniciar(), ResultadoInicio::Finalizado);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Existe una nueva actualización. Por favor ejecute la descarga.")});
    // The address opened is the second field of the version file written by publicar.
    EXPECT_EQ(escritorio.direcciones, QList<QUrl>{QUrl(QStringLiteral("https://www.corvane.com.ar/descargas/"))});
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
    EXPECT_EQ(ventana.selectores, 0);
}

TEST_F(ArranqueVandrel, ElBotonDeUltimaVersion)
{
    // With release 100 published the button returns false and says that nothing newer exists; with
    // 101 it returns true and ends the program. The list of terminations has one entry, so the
    // first click did not end it.
    EXPECT_FALSE(cmdUltimaVersion_Click(p.estado));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Ya tiene la última versión")});
    publicar("101");
    EXPECT_TRUE(cmdUltimaVersion_Click(p.estado));
    EXPECT_EQ(escritorio.terminaciones, QList<int>{0});
}

// The picker runs only when the settings table asks for it.
TEST_F(ArranqueVandrel, SinPantallaDeEleccionNoHaySelectorNiRegistroDeOperaciones)
{
    for (const char *valor : {"0", "-1"}) {
        // The database lasts through the whole loop, so the row of the previous turn is deleted
        // first; otherwise the setting would end up with two values.
        internos(QStringLiteral("DELETE FROM TABLASISTEMA WHERE Propiedad = 'PANTALLAELECCIONKD';"
                                "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '%1')")
                     .arg(QString::fromLatin1(valor)));
        // Both values are valid numbers, so the start-up completes, but neither opens the picker.
        // In the cases below 1 and 2 do.
        EXPECT_EQ(iniciar(), ResultadoInicio::Completo);
        EXPECT_EQ(ventana.selectores, 0);
        EXPECT_FALSE(p.estado.cnREGOPERACIONES);
    }
}

TEST_F(ArranqueVandrel, ElArchivoElegidoSeLeeComoDocumentoNuevo)
{
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '1')"));
    // The pick has to be a real file, because the start-up refuses one that it cannot find or open
    // before the reader gets it.
    ventana.eleccion = p.entorno.escribir(QStringLiteral("ftp/V2B_1.xml"), "<Vandrel2Broker/>");

    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);

    EXPECT_EQ(ventana.selectores, 1);
    ASSERT_TRUE(p.estado.cnREGOPERACIONES);
    EXPECT_EQ(lector.rutas, QStringList{ventana.eleccion});
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(ArranqueVandrel, SinEleccionNoSeLeeNada)
{
    // 2 opens the picker just as 1 does. The operator picks nothing here, which is a normal
    // outcome and brings no message.
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '2')"));
    ASSERT_EQ(iniciar(), ResultadoInicio::Completo);
    EXPECT_EQ(ventana.selectores, 1);
    EXPECT_TRUE(lector.rutas.isEmpty());
    EXPECT_TRUE(mensajes().isEmpty());
}

// A picked file that another program holds, or that is missing, is not read; the start-up ends normally.
TEST_F(ArranqueVandrel, UnArchivoElegidoAbiertoOFaltanteNoSeLee)
{
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '1')"));
    const QString tomado = p.entorno.escribir(QStringLiteral("ftp/V2B_2.xml"), "<Vandrel2Broker/>");
    // Holds the file until the test ends; released sooner, the first turn would find it readable.
    // The assertion below makes sure that the hold works before anything is concluded from it.
    ArchivoTomado otroPrograma(tomado);
    ASSERT_TRUE(otroPrograma.tomado());

    // The message goes on to say which of the two it is.
    const QList<QPair<QString, QString>> casos = {
        {tomado, QStringLiteral("El archivo está abierto en otro programa, o no hay permiso para leerlo.")},
        {p.entorno.ruta(QStringLiteral("ftp/no_existe.xml")), QStringLiteral("El archivo no existe.")},
        {p.entorno.ruta(QStringLiteral("otra/no_existe.xml")), QStringLiteral("No existe la carpeta del archivo.")}};
    for (const auto &[ruta, motivo] : casos) {
        // Messages are cleared on each turn but the reader's list is not, so by the last turn it
        // shows that none of the three paths was read.
        p.entorno.dialogos.mensajes.clear();
        ventana.eleccion = ruta;
        ASSERT_EQ(iniciar(), ResultadoInicio::Completo);
        EXPECT_TRUE(lector.rutas.isEmpty());
        EXPECT_EQ(mensajes(),
                  QStringList{QStringLiteral("El archivo seleccionado no se encuentra o está abierto\r\n") + ruta + QStringLiteral("\r\n") + motivo});
        // The refused path is wiped from the state, so later steps cannot take it for a chosen
        // document.
        EXPECT_TRUE(p.estado.sRutaArchivoElegido.isEmpty());
    }
}

// A value that is no whole number, the empty one included, is the load event's error; no picker.
TEST_F(ArranqueVandrel, UnValorDePantallaQueNoEsNumeroEsUnErrorDelArranque)
{
    for (const char *valor : {"", "SI"}) {
        p.entorno.dialogos.mensajes.clear();
        internos(QStringLiteral("DELETE FROM TABLASISTEMA WHERE Propiedad = 'PANTALLAELECCIONKD';"
                                "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '%1')")
                     .arg(QString::fromLatin1(valor)));
        // Unlike 0 and -1, which leave the picker closed, text that does not convert raises error
        // 13. Form_Load reports it and returns Interrumpido, so the caller gets a result and not
        // an exception.
        EXPECT_EQ(iniciar(), ResultadoInicio::Interrumpido);
        EXPECT_EQ(ventana.selectores, 0);
        ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().texto,
                  QStringLiteral("Error 13 (Type mismatch)\r\nin procedure Form_Load of Formulario frmMain - 700"));
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().icono, Icono::Exclamacion);
    }
}

// Without the configuration file every connection stays unset: ConectarDB reports it, and the load
// event's message then names the first step that needed one.
TEST_F(ArranqueVandrel, SinConexionesSeInformaYSeSaltaElResto)
{
    // Removed once SetUp has built the office, so the databases exist and it is the way to reach
    // them that is missing.
    QFile::remove(p.entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini")));
    EXPECT_EQ(iniciar(), ResultadoInicio::Interrumpido);
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_TRUE(mensajes().at(0).endsWith(QStringLiteral("in procedure ConectarDB of Módulo Mod_Main - 20")));
    // Only the start and the end are compared, which leaves the description inside the parentheses
    // free.
    EXPECT_TRUE(mensajes().at(1).startsWith(QStringLiteral("Error 91 (")));
    EXPECT_TRUE(mensajes().at(1).endsWith(QStringLiteral("in procedure Form_Load of Formulario frmMain - 140")));
    EXPECT_TRUE(ventana.listas.isEmpty());
}

// The reading and the transfer name the declaration database and the catalogue from the management
// database by the names the data-access configuration gives them. Without a name the declaration
// database goes by its usual one, PROCESOLEGAJO; the catalogue has none, so a configuration without
// its name, or with a name that cannot be used, stops the start-up before any connection is opened,
// with a message that names the setting; the load event then stops at its first step.
struct CasoNombreDeBase
{
    const char *nombre;
    // Written as profile, entity and setting, parted by slashes.
    const char *clave;     // the setting of the office's configuration
    const char *valor;     // nullptr: the setting is removed
    const char *mensaje;   // what the refusal says; nullptr: the start-up completes
};

class NombresDeBases : public ArranqueVandrel, public ::testing::WithParamInterface<CasoNombreDeBase>
{
};

TEST_P(NombresDeBases, SinNombreUsableElArranqueSeDetiene)
{
    const CasoNombreDeBase &c = GetParam();
    {
        // The inner block matters: QSettings writes its pending changes when it is destroyed, so
        // the file is up to date before the start-up reads it.
        QSettings ini(p.entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini")), QSettings::IniFormat);
        if (c.valor)
            ini.setValue(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
        else
            ini.remove(QString::fromLatin1(c.clave));
    }
    if (!c.mensaje) {
        EXPECT_EQ(iniciar(), ResultadoInicio::Completo) << mensajes().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();
        return;
    }
    EXPECT_EQ(iniciar(), ResultadoInicio::Interrumpido);
    ASSERT_EQ(mensajes().size(), 2) << mensajes().join(QLatin1Char('|')).toStdString();
    // A search and not an equality, because the missing-setting text goes on after "en " and the
    // error and procedure surround it.
    EXPECT_TRUE(mensajes().at(0).contains(QString::fromUtf8(c.mensaje))) << mensajes().at(0).toStdString();
    EXPECT_TRUE(mensajes().at(0).endsWith(QStringLiteral("in procedure ConectarDB of Módulo Mod_Main - 20")))
        << mensajes().at(0).toStdString();
    // The management connection stays unset although its own name is not at fault, so the names
    // are checked before the first connection is opened.
    EXPECT_FALSE(p.estado.cnINTERNOS);
    EXPECT_TRUE(ventana.listas.isEmpty());
}

// QSettings takes the part before the first slash as the section and stores later slashes as
// backslashes, which is why the messages speak of CATALOGOS\nombre in the profile TESSORA3. The
// fallback for HISTORIAL covers a name that is missing or empty, not one that is unusable:
// "LEGAJOS SUR", with its blank, is refused instead of being replaced by the usual name.
INSTANTIATE_TEST_SUITE_P(
    Configuraciones, NombresDeBases,
    ::testing::Values(
        CasoNombreDeBase{"HistorialSinNombre", "TESSORA3/HISTORIAL/nombre", nullptr, nullptr},
        CasoNombreDeBase{"HistorialConNombreVacio", "TESSORA3/HISTORIAL/nombre", "", nullptr},
        CasoNombreDeBase{"CatalogoSinNombre", "TESSORA3/CATALOGOS/nombre", nullptr,
                         "falta el ajuste CATALOGOS\\nombre del perfil TESSORA3 en "},
        CasoNombreDeBase{"CatalogoConNombreVacio", "TESSORA3/CATALOGOS/nombre", "",
                         "falta el ajuste CATALOGOS\\nombre del perfil TESSORA3 en "},
        CasoNombreDeBase{"HistorialConNombreQueNoSirve", "TESSORA3/HISTORIAL/nombre", "LEGAJOS SUR",
                         "El nombre de base de datos \"LEGAJOS SUR\" de la entidad HISTORIAL no es válido"}),
    [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
