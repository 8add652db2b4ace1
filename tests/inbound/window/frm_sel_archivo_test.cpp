/*
 * Runs the archive picker window against a seeded demo office, first alone and then inside
 * FrmMain's start-up. Rows in the Archivos table go through the window's Form_Load into its grid,
 * and a key or click writes the pick into the EstadoVandrel that the window was built with. The
 * stand-alone cases read that state directly; the start-up cases check what FrmMain then hands to
 * its reader, which is a recorder in one fixture and the real FrmInterno in the other. Database
 * rows, settings and files on disk have to be in place before Form_Load.
 */
#include "inbound/window/frm_sel_archivo.h"

#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/inbound/window/dialogos_con_vista.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The demo office, its registered files replaced by three waiting files of branch 1 (whose processed
// folder is a folder of the test), one of branch 2 that the settings table hides, and one read already.
class FrmSelArchivoDemo : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // Creates the office, then seeds both databases, then opens the two connections that the
    // window reads through. The office comes first because ejecutar and conexion both need it to
    // exist.
    void SetUp() override
    {
        configurarMotor(OficinaDemo::crear(entorno.carpeta()), motor());
        // The trailing slash matters: expected paths are built by plain concatenation, as in
        // procesados + nombre(3), and the same text is stored as rutaprocesados.
        procesados = entorno.ruta(QStringLiteral("procesados")) + QLatin1Char('/');
        // The waiting files go in as R1, R3, R2, dated the 10th, 16th and 12th, so a list left in
        // insertion order cannot pass for one sorted newest first. R9 and R8 carry the newest
        // dates of all, so either would top the list if the branch or state filter let it through.
        ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral(
            "DELETE FROM Archivos;"
            "INSERT INTO RelacionSucursales (sucursal, rutaprocesados) VALUES (1, '%1'), (2, '%1');"
            "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID, Sucursal, version, ReferenceCode, BrokerReference, FechaUltimaEscritura) VALUES "
            "('AR_DI_1.xml.proc', 'AR_DI_1_m.xml', 1, 1, '3', 'R1', 'B1', '2026-12-10 08:00:00'),"
            "('AR_DI_3.xml.proc', 'AR_DI_3_m.xml', 1, 1, '3', 'R3', 'B3', '2026-12-16 08:00:00'),"
            "('AR_DI_2.xml.proc', 'AR_DI_2_m.xml', 1, 1, '3', 'R2', 'B2', '2026-12-12 08:00:00'),"
            "('OCULTO.xml', 'OCULTO_m.xml', 1, 2, '3', 'R9', 'B9', '2026-12-17 08:00:00'),"
            "('LEIDO.xml', 'LEIDO_m.xml', 2, 1, '3', 'R8', 'B8', '2026-12-17 09:00:00')").arg(procesados));
        // The delete comes first so that the property ends with exactly one row, whose value 2 is
        // the branch of OCULTO.xml.
        ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "DELETE FROM TABLASISTEMA WHERE Propiedad = 'NOMOSTRARESTASUCURSAL';"
            "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('NOMOSTRARESTASUCURSAL', '2')"));
        // The stand-alone cases run no start-up, so the fixture opens the connections itself. The
        // start-up fixtures use a second state, arranque, which gets none of this.
        estado.cnINTERNOS = conexion(QStringLiteral("INTERNOS"));
        estado.cnREGOPERACIONES = conexion(QStringLiteral("REGOPERACIONES"));
    }

    // Builds a gateway from the default configuration path on each call, so it depends on the
    // set-up having run. The profile is chosen before the parameters are loaded, and the entity
    // name then selects the database.
    std::shared_ptr<Conexion> conexion(const QString &entidad)
    {
        DataGateway dg(DataGateway::rutaConfiguracionPredeterminada());
        dg.seleccionarPerfil(QStringLiteral("TESSORA3"));
        dg.LoadParameters();
        return dg.getDataConnectionByEntity(entidad);
    }
    // Runs the statements of a script one by one on a single connection. The split is at each
    // semicolon, quoted or not, so a literal such as 'a;b' would be cut in two; the empty piece
    // after a trailing semicolon is dropped.
    void ejecutar(const QString &entidad, const QString &script)
    {
        auto cn = conexion(entidad);
        for (const QString &s : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            cn->setSql(s);
            cn->ejecutar();
        }
    }
    // Reads one column from top to bottom. Each cell must hold an item, even a blank one, because
    // item() returns null for a cell without one.
    QStringList columna(const FrmSelArchivo &v, int c) const
    {
        QStringList r;
        for (int i = 0; i < v.MsFgInternos->rowCount(); ++i)
            r.append(v.MsFgInternos->item(i, c)->text());
        return r;
    }
    // Gives the moved name, not the registered one: 3 yields AR_DI_3_m.xml, while the same row's
    // Nombre is AR_DI_3.xml.proc.
    QString nombre(int i) const
    {
        return QStringLiteral("AR_DI_%1_m.xml").arg(i);
    }

    EntornoPrueba entorno;
    // Initialized from entorno, so it must stay declared after it.
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
    // Shared with the window under test, which leaves its pick here.
    EstadoVandrel estado;
    QString procesados;
};

TEST_F(FrmSelArchivoDemo, ListaLosArchivosEnEsperaDelMasNuevoAlMasViejoConLaPrimeraFilaElegida)
{
    FrmSelArchivo ventana(estado);
    ventana.Form_Load();

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Seleccionar Operación:"));
    QStringList titulos;
    for (int c = 0; c < ventana.MsFgInternos->columnCount(); ++c)
        titulos.append(ventana.MsFgInternos->horizontalHeaderItem(c)->text());
    // The last two headings are blank: those columns carry the full path and the moved name,
    // checked below as columns 5 and 6.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("ReferenceCode"), QStringLiteral("BrokerReference"), QStringLiteral("Nombre"),
                                    QStringLiteral("v."), QStringLiteral("FechaEscritura"), QString(), QString()}));
    EXPECT_EQ(columna(ventana, 0), (QStringList{QStringLiteral("R3"), QStringLiteral("R2"), QStringLiteral("R1")}));
    EXPECT_EQ(columna(ventana, 5), (QStringList{procesados + nombre(3), procesados + nombre(2), procesados + nombre(1)}));
    EXPECT_EQ(columna(ventana, 6), (QStringList{nombre(3), nombre(2), nombre(1)}));
    EXPECT_EQ(ventana.MsFgInternos->currentRow(), 0);
    // Seven selected items is one whole row across the seven columns, so the selection covers the
    // row and not a single cell.
    EXPECT_EQ(ventana.MsFgInternos->selectedItems().size(), 7);
}

// What each of the window's keys and clicks leaves picked, and whether it closes the window.
struct CasoEleccion
{
    const char *nombre;
    std::function<void(FrmSelArchivo &)> accion;
    bool vacio;          // list emptied first
    const char *elegido; // moved name picked, nullptr none
    bool cierra;
};

class EleccionEnLaVentana : public FrmSelArchivoDemo, public ::testing::WithParamInterface<CasoEleccion>
{
};

TEST_P(EleccionEnLaVentana, DejaLaEleccionEnElEstado)
{
    const CasoEleccion &c = GetParam();
    // State 2 is that of the file already read, so moving all rows to it leaves nothing waiting.
    // It must happen before Form_Load fills the grid.
    if (c.vacio)
        ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("UPDATE Archivos SET EstadoID = 2"));
    FrmSelArchivo ventana(estado);
    ventana.Form_Load();
    ventana.show();
    // The mouse cases need the grid laid out on screen before they can aim at a cell.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    c.accion(ventana);

    EXPECT_EQ(ventana.isVisible(), !c.cierra);
    if (c.elegido) {
        EXPECT_EQ(estado.sNombreArchivoMovidoElegido, QString::fromUtf8(c.elegido));
        EXPECT_EQ(estado.sRutaArchivoElegido, procesados + QString::fromUtf8(c.elegido));
        // The registered name is derived from the moved one: AR_DI_3_m.xml becomes
        // AR_DI_3.xml.proc, which matches the seeded pairs.
        EXPECT_EQ(estado.sNombreArchivoElegido, QString::fromUtf8(c.elegido).replace(QStringLiteral("_m.xml"), QStringLiteral(".xml.proc")));
    } else {
        // Without a pick all three fields must stay empty, whether the window was cancelled, had
        // no files or was left alone.
        EXPECT_TRUE(estado.sRutaArchivoElegido.isEmpty());
        EXPECT_TRUE(estado.sNombreArchivoElegido.isEmpty());
        EXPECT_TRUE(estado.sNombreArchivoMovidoElegido.isEmpty());
    }
}

void dobleClic(FrmSelArchivo &v, int fila)
{
    v.MsFgInternos->setCurrentCell(fila, 0);
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the table itself.
    const QRect celda = v.MsFgInternos->visualItemRect(v.MsFgInternos->item(fila, 2));
    // The view takes a double click on the row that the first press of the pair chose.
    QTest::mousePress(v.MsFgInternos->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseRelease(v.MsFgInternos->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(v.MsFgInternos->viewport(), Qt::LeftButton, {}, celda.center());
}

// Return and the keypad's Enter are separate key codes in Qt, so each has its case. Escape is sent
// once to the grid and once to the window, since either may receive it. The last case does nothing
// at all: it shows that the row preselected by Form_Load does not count as a pick until the
// operator confirms it.
INSTANTIATE_TEST_SUITE_P(
    Casos, EleccionEnLaVentana,
    ::testing::Values(
        CasoEleccion{"EnterEnLaPrimera", [](FrmSelArchivo &v) { QTest::keyClick(v.MsFgInternos, Qt::Key_Return); }, false,
                     "AR_DI_3_m.xml", true},
        CasoEleccion{"EnterDelTecladoNumerico", [](FrmSelArchivo &v) { QTest::keyClick(v.MsFgInternos, Qt::Key_Enter); }, false,
                     "AR_DI_3_m.xml", true},
        CasoEleccion{"AbajoYEnter",
                     [](FrmSelArchivo &v) {
                         // Loading leaves row 0 (R3) current, so one step down reaches row 1,
                         // which is R2.
                         QTest::keyClick(v.MsFgInternos, Qt::Key_Down);
                         QTest::keyClick(v.MsFgInternos, Qt::Key_Return);
                     },
                     false, "AR_DI_2_m.xml", true},
        CasoEleccion{"DobleClicEnLaTercera", [](FrmSelArchivo &v) { dobleClic(v, 2); }, false, "AR_DI_1_m.xml", true},
        CasoEleccion{"EscEnLaGrilla", [](FrmSelArchivo &v) { QTest::keyClick(v.MsFgInternos, Qt::Key_Escape); }, false, nullptr, true},
        CasoEleccion{"EscEnLaVentana", [](FrmSelArchivo &v) { QTest::keyClick(&v, Qt::Key_Escape); }, false, nullptr, true},
        CasoEleccion{"EnterSinArchivos", [](FrmSelArchivo &v) { QTest::keyClick(v.MsFgInternos, Qt::Key_Return); }, true, nullptr, true},
        CasoEleccion{"NadaAun", [](FrmSelArchivo &) {}, false, nullptr, false}),
    PorNombre());

TEST_F(FrmSelArchivoDemo, UnNombreMovidoFueraDeLaCarpetaSeRechazaYLaVentanaSigueAbiertaAlDobleClic)
{
    // The stored name is ..\fuera.xml, which climbs out of the processed folder. The date is
    // untouched, so R3 stays at row 0.
    ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("UPDATE Archivos SET NombreArchivoMovido = '..\\fuera.xml' WHERE ReferenceCode = 'R3'"));
    FrmSelArchivo ventana(estado);
    ventana.Form_Load();
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // The row is still listed, but its path column is blank because no path inside the folder can
    // be given.
    EXPECT_TRUE(ventana.MsFgInternos->item(0, 5)->text().isEmpty());

    dobleClic(ventana, 0);
    EXPECT_TRUE(ventana.isVisible());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    // The message quotes the stored name as it is, so the operator can tell which registration was
    // refused.
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.contains(QStringLiteral("..\\fuera.xml")));
    EXPECT_TRUE(estado.sRutaArchivoElegido.isEmpty());
    EXPECT_TRUE(estado.sNombreArchivoMovidoElegido.isEmpty());
}

// The picker as the start-up shows it, with the operator's keys played on the loaded window instead
// of its modal loop.
class SelectorConTeclas : public SelectorArchivoRegistrado
{
public:
    // May be left empty, in which case the window is loaded and listed but no key is played.
    std::function<void(FrmSelArchivo &)> accion;
    // Counts the calls to mostrar, so a case can tell a skipped picker (0) from one that was
    // cancelled (1).
    int veces = 0;
    QStringList listados;
    // Notes the moved names before playing the keys, so listados holds what the operator was
    // offered. The window lives only for this call; the pick outlasts it because it is written
    // into estado.
    void mostrar(EstadoVandrel &estado) override
    {
        ++veces;
        FrmSelArchivo ventana(estado);
        ventana.Form_Load();
        for (int i = 0; i < ventana.MsFgInternos->rowCount(); ++i)
            listados.append(ventana.MsFgInternos->item(i, 6)->text());
        if (accion)
            accion(ventana);
    }
};

// The start-up with the picker on: the tidy-up closes the transferred operation's file, the list
// shows the waiting files newest first, and the pick is handed at once to the reading run.
class ArranqueConSelector : public FrmSelArchivoDemo
{
protected:
    // Updates the setting and inserts nothing, so it relies on the demo office already having that
    // row. Call it before Form_Load, which decides whether to show the picker.
    void pantallaEleccion(const QString &valor)
    {
        ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE TABLASISTEMA SET Valor = '%1' WHERE Propiedad = 'PANTALLAELECCIONKD'").arg(valor));
    }
    // Returns the first field of the result, or a null string when crearrs reports failure, so a
    // missing row shows up as a failed comparison.
    QString valorRegistro(const QString &sentencia)
    {
        auto cn = conexion(QStringLiteral("REGOPERACIONES"));
        cn->setSql(sentencia);
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    SelectorConTeclas selector;
    LectorGrabado lector;
    // Starts without connections, unlike estado, so a case can check whether the start-up opened
    // the register.
    EstadoVandrel arranque;
    // Built from the members above it, so it has to be declared after them.
    FrmMain ventana{arranque, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
};

TEST_F(ArranqueConSelector, LaEleccionSeLeeEnSeguida)
{
    pantallaEleccion(QStringLiteral("1"));
    // AR_DI_1's operation was transferred: its file is closed and leaves the list.
    ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "UPDATE INTN SET nombreArchivoV2BUtilizado = 'AR_DI_1_m.xml', versionV2BLecturaXml = '1.0.0', "
        "versionV2BTransferidoXml = '1.0.0', marcaEstadoTransferidoTessora = 0 WHERE INTNRO = 'XYZ_AR_40031'"));
    // The picked file must really exist in the processed folder: a pick whose file is missing is
    // announced and not read, as the next case shows.
    entorno.escribir(QStringLiteral("procesados/AR_DI_2_m.xml"), "<Vandrel2Broker/>");
    // With AR_DI_1 gone the list is R3, R2, so one step down lands on the last row.
    selector.accion = [](FrmSelArchivo &v) {
        QTest::keyClick(v.MsFgInternos, Qt::Key_Down);
        QTest::keyClick(v.MsFgInternos, Qt::Key_Return);
    };

    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << entorno.dialogos.textos().join(u'|').toStdString();

    EXPECT_TRUE(arranque.cnREGOPERACIONES);
    EXPECT_EQ(selector.veces, 1);
    EXPECT_EQ(selector.listados, (QStringList{nombre(3), nombre(2)}));
    // Closing gives state 3, distinct from 1 for a waiting file and 2 for one that was read.
    EXPECT_EQ(valorRegistro(QStringLiteral("SELECT EstadoID FROM Archivos WHERE NombreArchivoMovido = 'AR_DI_1_m.xml'")), QStringLiteral("3"));
    EXPECT_EQ(lector.rutas, (QStringList{procesados + nombre(2)}));
    // The names are still in the state here because the reader only records the path; with the
    // real intake window the pick is used up.
    EXPECT_EQ(arranque.sNombreArchivoElegido, QStringLiteral("AR_DI_2.xml.proc"));
    EXPECT_EQ(arranque.sNombreArchivoMovidoElegido, nombre(2));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(ArranqueConSelector, UnaEleccionQueYaNoEstaSeAnunciaYNoSeLee)
{
    pantallaEleccion(QStringLiteral("1"));
    // Picks R3, for which no file was written to the processed folder.
    selector.accion = [](FrmSelArchivo &v) { QTest::keyClick(v.MsFgInternos, Qt::Key_Return); };

    // A vanished file does not fail the start-up: it still completes, with the path cleared and
    // one message shown.
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo);

    EXPECT_TRUE(lector.rutas.isEmpty());
    EXPECT_TRUE(arranque.sRutaArchivoElegido.isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("El archivo seleccionado no se encuentra o está abierto")));
}

TEST_F(ArranqueConSelector, EscNoLeeNada)
{
    pantallaEleccion(QStringLiteral("1"));
    selector.accion = [](FrmSelArchivo &v) { QTest::keyClick(&v, Qt::Key_Escape); };
    // Cancelling is an ordinary way through the start-up, so it completes and raises no message.
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo);
    EXPECT_EQ(selector.veces, 1);
    EXPECT_TRUE(lector.rutas.isEmpty());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(ArranqueConSelector, ConCeroNoHaySelectorNiRegistro)
{
    pantallaEleccion(QStringLiteral("0"));
    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo);
    EXPECT_EQ(selector.veces, 0);
    // With the picker off, the start-up does not even open the register's connection.
    EXPECT_FALSE(arranque.cnREGOPERACIONES);
    EXPECT_TRUE(lector.rutas.isEmpty());
}

// The whole start-up on the demo office with the picker on and the intake window reading the pick: the
// picked import document is read at once, its operation stores the moved name, and the file's
// registration is marked read (state 2) with the reading's stamp.
class ArranqueConLectura : public FrmSelArchivoDemo
{
protected:
    // Gives empty bytes when the sample cannot be opened, so the failure surfaces later, in the
    // reading.
    static QByteArray muestra(const char *nombre)
    {
        QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + QString::fromLatin1(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Takes the database's entity as well, because these cases compare values from both INTERNOS
    // and REGOPERACIONES.
    QString valor(const QString &entidad, const QString &sentencia)
    {
        auto cn = conexion(entidad);
        cn->setSql(sentencia);
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0).toString() : QString();
    }
    // The picker on, the office's relations for the sample, the download folder with its discharge
    // file, and the sample import as the registered file R2 (AR_DI_2_m.xml), which the operator picks.
    void prepararEleccionDeR2()
    {
        // The two reading settings are deleted before being inserted, so each ends with a single
        // row of value 0.
        ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "UPDATE TABLASISTEMA SET Valor = '1' WHERE Propiedad = 'PANTALLAELECCIONKD';"
            "DELETE FROM TABLASISTEMA WHERE Propiedad IN ('UsarRelacionPaises', 'UsarLecturaBrokerDeDI');"
            "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('UsarRelacionPaises', '0'), ('UsarLecturaBrokerDeDI', '0');"
            "INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310'), ('AR', '200');"
            "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')"));
        // Points the user's download folder at the test's own ftp folder, the one that receives
        // descargas.txt just below.
        GuardarAjusteUsuario(kAplicacionVandrel, QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN"),
                             entorno.ruta(QStringLiteral("ftp")) + QLatin1Char('/'));
        entorno.escribir(QStringLiteral("ftp/descargas.txt"), muestra("descargas.txt"));
        // The name and folder must match R2's registration, since the path is made from
        // rutaprocesados and the moved name.
        entorno.escribir(QStringLiteral("procesados/AR_DI_2_m.xml"), muestra("importacion.xml"));
        // All three files are waiting here, listed as R3, R2, R1, so one step down reaches R2.
        selector.accion = [](FrmSelArchivo &v) {
            QTest::keyClick(v.MsFgInternos, Qt::Key_Down);
            QTest::keyClick(v.MsFgInternos, Qt::Key_Return);
        };
    }

    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    SelectorConTeclas selector;
    DialogoRelacionGuionado relaciones;
    SeleccionTodasLasFacturas facturas;
    EstadoVandrel arranque;
    // Takes the place that the recording reader has in the other start-up fixture, so the pick is
    // really read and stored. It must be declared before the main window that receives it.
    FrmInterno nuevoInterno{arranque, relaciones, facturas};
    FrmMain ventana{arranque, nuevoInterno, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
};

// These run on the embedded databases and through the SQLite ODBC driver.
using ArranqueConLecturaMotores = PorMotor<ArranqueConLectura>;
INSTANTIATE_TEST_SUITE_P(Motores, ArranqueConLecturaMotores, ambosMotores(), NombreMotor());

TEST_P(ArranqueConLecturaMotores, LaEleccionSeLeeYQuedaRegistrada)
{
    prepararEleccionDeR2();

    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << entorno.dialogos.textos().join(u'|').toStdString();

    EXPECT_EQ(selector.veces, 1);
    // In SQL a null operand makes the whole concatenation null, so the match proves that both
    // columns were filled. The 1.0.0 comes from VersionPrograma{1, 0, 0}.
    EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral(
                  "SELECT nombreArchivoV2BUtilizado || '|' || versionV2BLecturaXml FROM INTN WHERE INTNRO = 'IMP-0001'")),
              QStringLiteral("AR_DI_2_m.xml|1.0.0"));
    // The inner query fixes the row order, and coalesce keeps rows without a stamp from dropping
    // out of the list. R2 alone goes from 1 to 2 and gains a stamp; R8 was seeded in state 2 and
    // stays unstamped, which shows that the other rows were left alone.
    EXPECT_EQ(valor(QStringLiteral("REGOPERACIONES"), QStringLiteral(
                  "SELECT group_concat(ReferenceCode || '=' || EstadoID || ':' || coalesce(versionV2BLecturaXml, ''), ',') "
                  "FROM (SELECT * FROM Archivos ORDER BY ReferenceCode)")),
              QStringLiteral("R1=1:,R2=2:1.0.0,R3=1:,R8=2:,R9=1:"));
    EXPECT_TRUE(arranque.sNombreArchivoElegido.isEmpty()) << "the pick is used up";
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

// When the operator reads "Se generó el interno", the picked file is already marked read with the
// reading's stamp, and the operation carries the file's moved name: a program killed while the box is
// up leaves the registration as the reading left it, not waiting to be read a second time.
TEST_F(ArranqueConLectura, ElArchivoElegidoQuedaLeidoAntesDelAvisoDelInterno)
{
    prepararEleccionDeR2();
    DialogosConVista dialogos;
    // Takes over from the fixture's own dialogs and must be in place before Form_Load. That is why
    // the failure texts below come from dialogos and not from entorno.
    DialogosInstalados instalados{dialogos};
    QStringList alAvisar;
    // Queries both databases at the moment the message is raised. Checking after Form_Load could
    // not tell whether the file was marked before or after the notice.
    dialogos.alMensaje = [&](const QString &texto) {
        if (texto.startsWith(QStringLiteral("Se generó el interno: ")))
            alAvisar.append(valor(QStringLiteral("REGOPERACIONES"),
                                  QStringLiteral("SELECT EstadoID || ':' || coalesce(versionV2BLecturaXml, '') || ':' || "
                                                 "(usuarioLecturaXml IS NOT NULL) || ':' || (fechaLecturaXml IS NOT NULL) "
                                                 "FROM Archivos WHERE ReferenceCode = 'R2'"))
                            + QLatin1Char('|')
                            + valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN "
                                                                               "WHERE INTNRO = 'IMP-0001'")));
    };

    ASSERT_EQ(ventana.Form_Load(), ResultadoInicio::Completo) << dialogos.textos().join(u'|').toStdString();

    // Reads as state 2, stamp 1.0.0, reading user set (1), reading date set (1), then the moved
    // name stored in the operation. Comparing the whole list also requires that the notice came
    // exactly once.
    EXPECT_EQ(alAvisar, QStringList{QStringLiteral("2:1.0.0:1:1|AR_DI_2_m.xml")}) << dialogos.textos().join(u'|').toStdString();
}

} // namespace
