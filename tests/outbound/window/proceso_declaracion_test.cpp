/*
 * Runs the generation and the send of a declaration against a demo office on disk, with the
 * window, the clock and the dialogs replaced by doubles that the tests fill and inspect. The
 * fixture starts the program for real, then rewrites a few rows so that one declaration belongs to
 * a known registered file. A test adds a row to the in-memory grid, calls Generar or Enviar with
 * its number, and reads the results back from the databases and the window's recorded calls. The
 * program's state is global, so it is reset before and after each fixture test.
 */
#include "outbound/window/proceso_declaracion.h"

#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/arranque_b2v.h"
#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"
#include "tests/outbound/window/grilla_memoria.h"
#include "tests/outbound/ventana_principal_muda.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/por_motor.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Records what the procedure asks of the window and does none of it: a reload leaves the grid's
// cells as they were, and a report is kept as a pair, text first and name second.
class VentanaPrueba : public VentanaDeclaraciones
{
public:
    GrillaDespachos &grillaDespachos() override { return grilla; }
    void setGrillaHabilitada(bool habilitada) override { cambiosGrilla.append(habilitada); }
    void recargarLista(long fila) override { recargas.append(fila); }
    void mostrarReporte(const QString &texto, const QString &nombre) override { reportes.append({texto, nombre}); }

    GrillaMemoria grilla;
    QList<bool> cambiosGrilla;
    QList<long> recargas;
    QList<QPair<QString, QString>> reportes;
};

// Time stands at 17/12/2026 09:30:00 and moves only by the milliseconds that a wait asks for, so
// waits cost no real time and names built from the clock can be compared exactly.
class RelojQuieto : public RelojEnvio
{
public:
    QDateTime ahora() const override { return momento; }
    void esperar(int ms) override { momento = momento.addMSecs(ms); }
    QDateTime momento{QDate(2026, 12, 17), QTime(9, 30, 0)};
};

// Client profile KD on the demo office, its registered files replaced by two: the import
// 26001IC04012345A comes from the registered file "KD_40012.xml"; another file was registered and
// never moved.
class ProcesoKDTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        reiniciarEstado();
        configurarMotor(OficinaDemo::crear(entorno.carpeta()), motor());
        BasesDeDatos::registrarRutinas();
        VentanaPrincipalMuda principal;
        ASSERT_EQ(IniciarProgramaB2V(principal, VersionPrograma{1, 0, 0}), ResultadoArranque::Completo);
        // Set after the start-up, directly in the global state, so that these values hold whatever
        // the start-up put there.
        mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
        mod().ConfiguracionB2V.bCFG_ComprimirZIP = true;
        // This name is the link between the import's operation and its row in Archivos; it must
        // match the second row inserted below.
        ejecutar(QStringLiteral("INTERNOS"),
                         QStringLiteral("UPDATE INTN SET nombreArchivoV2BUtilizado = 'KD_40012.xml' WHERE INTNRO = 'XYZAR40012'"));
        // Clearing the sqlite_sequence entry restarts the numbering, so OTRO.xml gets ID 1 and
        // KD_40012.xml gets ID 2. The helpers and the expected states below count on those two
        // numbers.
        ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral(
            "DELETE FROM Archivos; DELETE FROM sqlite_sequence WHERE name = 'Archivos';"
            "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('OTRO.xml', '', 3);"
            "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('KD_40012.xml', 'KD_40012_m.xml', 3);"
            "CREATE TABLE EstadosRecibidos (Orden INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, EstadoID INTEGER)"));
        auto reg = conexion(QStringLiteral("REGOPERACIONES"));
        // The trigger keeps the history that the column itself loses: each update that sets
        // EstadoID adds a row, even when the value is unchanged. The two inserts above do not fire
        // it, so their initial 3 never shows up in estados().
        reg->setSql(QStringLiteral("CREATE TRIGGER EstadoRecibido AFTER UPDATE OF EstadoID ON Archivos BEGIN "
                                   "INSERT INTO EstadosRecibidos (ID, EstadoID) VALUES (NEW.ID, NEW.EstadoID); END"));
        reg->ejecutar();
        // Whatever the start-up showed is dropped, so the message counts in the tests cover the
        // procedure alone.
        entorno.dialogos.mensajes.clear();
    }
    void TearDown() override { reiniciarEstado(); }

    // Statements on the demo office's databases (the test environment's own office is not used).
    void ejecutar(const QString &entidad, const QString &script)
    {
        // The entity is matched by its exact name to find the database file; one that is not in
        // the list runs nothing.
        for (const auto &b : BasesDeDatos::bases())
            if (b.entidad == entidad)
                BasesDeDatos::ejecutarScript(QDir(entorno.ruta(QStringLiteral("Corvane/Bases"))).filePath(b.archivo), script);
    }
    std::shared_ptr<Conexion> conexion(const QString &entidad)
    {
        return mod().oDataGateway->getDataConnectionByEntity(entidad);
    }

    void agregarFila(const QString &despacho, const QString &tipo, const QString &estado = {})
    {
        QStringList celdas(11);
        // Eleven cells, as many as the grid's default columns. The grid already holds its header
        // as row 0, so the first declaration added is row 1.
        celdas[0] = despacho;
        celdas[3] = tipo;
        celdas[6] = QStringLiteral("proceso");
        celdas[10] = estado;
        ventana.grilla.m_filas.append(celdas);
    }

    QList<QPair<int, int>> estados()
    {
        auto cn = conexion(QStringLiteral("REGOPERACIONES"));
        cn->setSql(QStringLiteral("SELECT ID, EstadoID FROM EstadosRecibidos ORDER BY Orden"));
        Recordset rs;
        QList<QPair<int, int>> r;
        if (cn->crearrs(rs))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                r.append({rs.campo(0).toInt(), rs.campo(1).toInt()});
        return r;
    }
    // Reads one column of the KD_40012.xml row, ID 2. A column name cannot be a bound value, so it
    // goes into the statement's text.
    QVariant archivo(const char *columna)
    {
        auto cn = conexion(QStringLiteral("REGOPERACIONES"));
        cn->setSql(QStringLiteral("SELECT %1 FROM Archivos WHERE ID = 2").arg(QString::fromLatin1(columna)));
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0) : QVariant();
    }
    QString estado(const QString &despacho)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT Xml_Status FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    EntornoPrueba entorno;
    VentanaPrueba ventana;
    RelojQuieto reloj;
    // Declared after the window and the clock because it is built from both; members are
    // constructed in the order of their declaration.
    ProcesoDeclaracion proceso{ventana, reloj};
};

// The generation records 5 and the XML name for the declaration's file; the send looks the file up
// again, so a stale id from another declaration is never used, and records 7 and the archive name.
TEST_F(ProcesoKDTest, EstadosDelArchivoDeLaDeclaracionGeneradaYEnviada)
{
    agregarFila(QStringLiteral("26001IC04012345A"), QStringLiteral("I"));
    // The references as offered; the dates and the channel typed, since nothing is offered for them.
    entorno.dialogos.aceptarOfrecidos = true;
    entorno.dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
    proceso.Generar(1);
    ASSERT_EQ(estado(QStringLiteral("26001IC04012345A")), QStringLiteral("PRC/Ok"))
        << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(estados(), (QList<QPair<int, int>>{{2, 5}}));
    EXPECT_FALSE(archivo("NombreArchivoXML").toString().isEmpty());
    EXPECT_EQ(ventana.cambiosGrilla, (QList<bool>{false, true}));
    EXPECT_EQ(ventana.recargas, QList<long>{1});

    // The recorded reload did not refresh the row, so the state that the generation saved is
    // copied into the grid by hand before the send.
    ventana.grilla.m_filas[1][10] = QStringLiteral("PRC/Ok");
    // ID 1 is OTRO.xml: if the send relied on this value, the 7 would be recorded as {1, 7}
    // instead of {2, 7}.
    mod().lIdArchivo = 1;   // left by another declaration's generation
    proceso.Enviar(1);
    EXPECT_EQ(estado(QStringLiteral("26001IC04012345A")), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(estados(), (QList<QPair<int, int>>{{2, 5}, {2, 7}}));
    // The digits at the end are the still clock's time: 26-12-17 09:30:00 gives 261217093000.
    EXPECT_EQ(archivo("NombreArchivoZIP").toString(), QStringLiteral("QMX.K3WD94.IMPO.ZIP261217093000"));
}

// These run on the embedded databases and through the SQLite ODBC driver.
using ProcesoKDMotoresTest = PorMotor<ProcesoKDTest>;
INSTANTIATE_TEST_SUITE_P(Motores, ProcesoKDMotoresTest, ambosMotores(), NombreMotor());

// A declaration that cancels a licence whose operation repeats article lines: the message, the report
// on Yes, PRC/Err, no document and no state recorded (its file was never looked up).
TEST_P(ProcesoKDMotoresTest, LineasDesglosadasDetienenLaGeneracion)
{
    // The two rows differ only in ARTORD, 91 and 92. The report joins them in one line: article
    // DUP, quantity 3, found 2 times, order PO-9, item 1.
    ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTCAN, vdl_orderItemOrderNumber, vdl_orderItemItemNumber) VALUES "
        "('XYZAR40013', 91, 'DUP', 3, 'PO-9', 1), ('XYZAR40013', 92, 'DUP', 3, 'PO-9', 1)"));
    agregarFila(QStringLiteral("26001IC04012346B"), QStringLiteral("I"));
    // The folder is compared with its own earlier listing, so documents already there do not
    // matter.
    const QStringList antes = QDir(mod().ConfiguracionB2V.sCFG_RUTAXML).entryList(QDir::Files);
    proceso.Generar(1);
    EXPECT_EQ(estado(QStringLiteral("26001IC04012346B")), QStringLiteral("PRC/Err"));
    ASSERT_EQ(ventana.reportes.size(), 1);
    EXPECT_TRUE(ventana.reportes.first().first.contains(QLatin1String("XYZAR40013\tDUP\t3\t2\tPO-9\t1")));
    EXPECT_TRUE(ventana.reportes.first().second.startsWith(QLatin1String("REPORTE-XYZAR40013-")));
    EXPECT_TRUE(estados().isEmpty());
    EXPECT_EQ(ventana.cambiosGrilla, QList<bool>{true});   // never disabled
    EXPECT_EQ(ventana.recargas, QList<long>{1});
    EXPECT_EQ(QDir(mod().ConfiguracionB2V.sCFG_RUTAXML).entryList(QDir::Files), antes);
    // This stop is told by the saved status and the report; the global error flag stays down.
    EXPECT_FALSE(mod().bHayErrores);
}

TEST_F(ProcesoKDTest, SinLicenciaEncontradaSeAvisaYQuedaEnError)
{
    // The licence operation's broker reference is its own waybill: not a licence of this declaration.
    ejecutar(QStringLiteral("INTERNOS"),
                     QStringLiteral("UPDATE INTN SET WaybillReferenceCode = BrokerReferenceCode WHERE INTNRO = 'XYZAR40013'"));
    agregarFila(QStringLiteral("26001IC04012346B"), QStringLiteral("I"));
    proceso.Generar(1);
    EXPECT_EQ(estado(QStringLiteral("26001IC04012346B")), QStringLiteral("PRC/Err"));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto,
              QStringLiteral("Advertencia: No se encontro informacion del archivo DI \r\npara generar la devolucion de la "
                             "operacion [26001IC04012346B]\r\nSe finalizará la operacion"));
    EXPECT_TRUE(estados().isEmpty());
}

TEST_F(ProcesoKDTest, FilaDeEncabezadoOFueraDeLaListaNoHaceNada)
{
    // The one real row has a state that allows sending, so only the row number can be what holds
    // the calls back.
    agregarFila(QStringLiteral("26001IC04012345A"), QStringLiteral("I"), QStringLiteral("PRC/Ok"));
    // The header, the row just past the last one, and a negative number.
    for (long fila : {0L, 2L, -1L}) {
        proceso.Generar(fila);
        proceso.Enviar(fila);
    }
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(ventana.recargas.isEmpty());
}

TEST(EstadoEnvioTest, SoloLosEstadosExactosPermitenEnviar)
{
    // The match is exact in case and spaces: "OK" passes while "ok" does not, and "PRC/Ok" passes
    // while "PRC/OK" does not.
    for (const char *s : {"ENV/Err", "OK", "ENV/Ok", "PRC/Ok"})
        EXPECT_TRUE(EstadoPermiteEnvio(QString::fromLatin1(s))) << s;
    for (const char *s : {"PRC/OK", "PRC/Err", "", "ok", "ENV/OK "})
        EXPECT_FALSE(EstadoPermiteEnvio(QString::fromLatin1(s))) << s;
}

} // namespace
