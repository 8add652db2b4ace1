/*
 * Tests how a received file's ID is found and how the names and states of a declaration's progress
 * reach the registration database, or the operations table for RQ. The fixture builds an office,
 * resets the state behind mod(), gives it a gateway and connections, and inserts one declaration
 * that leads to file 2 in Archivos. Each test sets what it needs, usually the client code or
 * mod().lIdArchivo, calls the functions directly or through Set_Procesado and Set_Enviado, and
 * reads back tables, log and dialogs. The ID must be in mod().lIdArchivo before a name or state
 * can be registered. TEST_P cases run on both engines, TEST_F cases on the default one.
 */
#include "outbound/core/log_diario.h"
#include "outbound/core/marcas_estado.h"
#include "outbound/core/mod_main.h"
#include "outbound/licence_variants/interno_procesado_rq.h"
#include "outbound/licence_variants/registro_archivos.h"
#include "tests/outbound/bitacora_prueba.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>

#include <gtest/gtest.h>
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/por_motor.h"

namespace {

// Must equal the DESPACHO value written out in the SetUp insert, or the declaration will not be
// found.
const QString kDespacho = QStringLiteral("15001IC04000123X");

// A fresh office, the outbound state on it with its data-access component, the client variants
// installed, and every state the registration database receives kept in order by a trigger.
class RegistroArchivosTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        entorno.crearOficina(motor());
        // The state is reset before the gateway and connections are put on it, so nothing from an
        // earlier test remains.
        EstadoB2V &m = reiniciarEstado();
        m.oDataGateway = std::make_shared<DataGateway>(DataGateway::rutaConfiguracionPredeterminada());
        m.oDataGateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
        m.oDataGateway->LoadParameters();
        // Only these two connections are set. cnREGOPERACIONES stays unset on purpose: several
        // tests check it to learn whether the tested code opened the register.
        m.cnHISTORIAL = m.oDataGateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
        m.cnINTERNOS = m.oDataGateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
        m.sDespachoActual = kDespacho;

        // This row links the databases: I_0042 is the operation that names the received file, and
        // DI77 is the one RQ marks as processed.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO, TIPO_IMPO_EXPO, DESTINACION, xml_ProcessRC) "
            "VALUES ('15001IC04000123X', 'I_0042', 'I', 'IC04', 'DI77');"));
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0042', 'KD_0042.xml');"
            "INSERT INTO INTN (INTNRO, INTPROCESADO) VALUES ('DI77', 'N');"));
        // OTRO.xml goes in first and takes ID 1, so the file under test has ID 2 and cannot be
        // found by merely taking the first row. Both start in state 3.
        entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral(
            "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('OTRO.xml', 'OTRO_1.xml', 3);"
            "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('KD_0042.xml', 'KD_0042_m.xml', 3);"
            "CREATE TABLE EstadosRecibidos (Orden INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, EstadoID INTEGER);"));
        auto reg = entorno.conexion(QStringLiteral("REGOPERACIONES"));
        // The trigger fires when an UPDATE sets EstadoID, even to the value it already had, so
        // repeated states are recorded too. Inserts and updates of the name columns alone leave no
        // trace.
        reg->setSql(QStringLiteral("CREATE TRIGGER EstadoRecibido AFTER UPDATE OF EstadoID ON Archivos BEGIN "
                                   "INSERT INTO EstadosRecibidos (ID, EstadoID) VALUES (NEW.ID, NEW.EstadoID); END"));
        reg->ejecutar();
    }

    void TearDown() override
    {
        // Runs while entorno still exists, because fixture members are destroyed only after
        // TearDown.
        reiniciarEstado();
    }

    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }

    // Gives the first column of the first row. When crearrs answers false the result is an invalid
    // QVariant, which counts as null and converts to 0 or an empty text.
    QVariant valor(const QString &entidad, const QString &sql)
    {
        auto cn = entorno.conexion(entidad);
        cn->setSql(sql);
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0) : QVariant();
    }

    // Always reads file 2, the one SetUp ties to the declaration. The column name is pasted into
    // the SQL, so it must be a plain identifier.
    QVariant archivo(const QString &columna)
    {
        return valor(QStringLiteral("REGOPERACIONES"), QStringLiteral("SELECT %1 FROM Archivos WHERE ID = 2").arg(columna));
    }

    // The states that reached the registration database, in order.
    QList<int> estados()
    {
        auto cn = entorno.conexion(QStringLiteral("REGOPERACIONES"));
        cn->setSql(QStringLiteral("SELECT ID, EstadoID FROM EstadosRecibidos ORDER BY Orden"));
        Recordset rs;
        QList<int> r;
        if (cn->crearrs(rs)) {
            for (; !rs.Eof(); rs.MoveNext()) {
                // Checked on each row, so a state written to another file fails here although only
                // the states are returned.
                EXPECT_EQ(rs.campo(0).toInt(), 2);
                r.append(rs.campo(1).toInt());
            }
        }
        return r;
    }

    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
    BitacoraPrueba ventana;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using RegistroArchivosMotoresTest = PorMotor<RegistroArchivosTest>;
INSTANTIATE_TEST_SUITE_P(Motores, RegistroArchivosMotoresTest, ambosMotores(), NombreMotor());

TEST_P(RegistroArchivosMotoresTest, KDRegistraNombresYEstadosEnOrden)
{
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    // Generation: the ID of the received file, the XML's name, then the generation's state.
    mod().lIdArchivo = Get_IDByIdentificador_Propio(QStringLiteral("I_0042"));
    ASSERT_EQ(mod().lIdArchivo, 2);
    // KD's profile turns this mark into the registration of the XML name; it adds no state, as the
    // list checked below shows.
    Set_Procesado(*perfilConfigurado(), kDespacho, QStringLiteral("B2V_DJAI_0042"));
    ActualizarEstadoArchivo(5);
    EXPECT_EQ(archivo(QStringLiteral("NombreArchivoXML")).toString(), QStringLiteral("B2V_DJAI_0042"));
    EXPECT_TRUE(ventana.tiene(QStringLiteral("Registro OK")));

    // Sending: refused first, then sent, then the archive's name.
    Set_Enviado(*perfilConfigurado(), false, kDespacho);
    Set_Enviado(*perfilConfigurado(), true, kDespacho);
    KD_RegistrarOperacion_NombreArchivoZIPMail(QStringLiteral("QMX.K3WD94.IMPO.ZIP"));
    // A declaration that is not there is recorded as not sent, once.
    Set_Enviado(*perfilConfigurado(), true, QStringLiteral("NOEXISTE"));

    // 5 comes from the direct call, 8 from the refused sending, 7 from the successful one, and the
    // last 8 from the declaration that does not exist.
    EXPECT_EQ(estados(), (QList<int>{5, 8, 7, 8}));
    EXPECT_EQ(archivo(QStringLiteral("NombreArchivoZIP")).toString(), QStringLiteral("QMX.K3WD94.IMPO.ZIP"));
    EXPECT_TRUE(ventana.tiene(QStringLiteral("Actualizando IdArchivo [2] Estado [7]")));
    EXPECT_TRUE(ventana.tiene(QStringLiteral("Registrando: Archivo XML: IdArchivo [2] ArchivoXML [B2V_DJAI_0042]")));
    EXPECT_TRUE(ventana.tiene(QStringLiteral("Registrando: IdArchivo [2] ArchivoZIP [QMX.K3WD94.IMPO.ZIP]")));
    // The other registered file is untouched.
    EXPECT_EQ(valor(QStringLiteral("REGOPERACIONES"), QStringLiteral("SELECT EstadoID FROM Archivos WHERE ID = 1")).toInt(), 3);
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(RegistroArchivosTest, ZipSinCompresionRegistraNombreVacio)
{
    // Set by hand, because the registration needs an ID and this test does not look one up.
    mod().lIdArchivo = 2;
    KD_RegistrarOperacion_NombreArchivoZIPMail(QString());
    // NULL would also convert to an empty text, so the null check is what proves that an empty
    // name was really written.
    EXPECT_FALSE(archivo(QStringLiteral("NombreArchivoZIP")).isNull());
    EXPECT_EQ(archivo(QStringLiteral("NombreArchivoZIP")).toString(), QString());
}

TEST_F(RegistroArchivosTest, PerfilPredeterminadoNoAbreElRegistro)
{
    // RQ and ZNR have profiles of their own but do not use this register, and lower-case "kd" is
    // not KD.
    for (const char *cliente : {"", "RQ", "ZNR", "kd"}) {
        cfg().sCFG_ClienteRef = QString::fromLatin1(cliente);
        // With no ID, KD's registration would show a message, so the empty dialog list below also
        // shows that none was attempted.
        mod().lIdArchivo = 0;
        Set_Procesado(*perfilConfigurado(), kDespacho, QStringLiteral("B2V_0042"));
        Set_Enviado(*perfilConfigurado(), true, kDespacho);
        Set_Enviado(*perfilConfigurado(), false, kDespacho);
        Set_Enviado(*perfilConfigurado(), true, QStringLiteral("NOEXISTE"));
        // The connection would be set if any of the four calls had opened the register.
        EXPECT_FALSE(mod().cnREGOPERACIONES) << cliente;
    }
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_TRUE(estados().isEmpty());
}

TEST_P(RegistroArchivosMotoresTest, IdDelArchivoRecibido)
{
    // I_0043 and I_0044 name files by their moved names, I_0045 names one that is not registered,
    // I_0046 a duplicated one, and the last two hold an empty name and NULL.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0043', 'KD_0042_m.xml');"
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0044', 'OTRO_1.xml');"
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0045', 'NUEVO.xml');"
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0046', 'DOBLE.xml');"
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0047', '');"
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado) VALUES ('I_0048', NULL);"));
    // DOBLE.xml is the original name of one row and the moved name of another, so the clash
    // appears only when both columns are searched. The last row's empty moved name would match
    // I_0047 if an empty name were looked up.
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral(
        "INSERT INTO Archivos (Nombre, NombreArchivoMovido) VALUES ('DOBLE.xml', 'X');"
        "INSERT INTO Archivos (Nombre, NombreArchivoMovido) VALUES ('Y', 'DOBLE.xml');"
        "INSERT INTO Archivos (Nombre, NombreArchivoMovido) VALUES ('NUNCA_MOVIDO.xml', '');"));
    struct Caso
    {
        const char *interno;
        long id;
        bool errores;
    };
    // Not found and ambiguous both give 0; only the error flag tells them apart.
    const Caso casos[] = {
        {"I_0042", 2, false},
        {"I_0043", 2, false},   // found under the name it was moved to
        {"I_0044", 1, false},
        {"I_0045", 0, false},   // not registered
        {"I_0099", 0, false},   // no such operation
        {"I_0046", 0, true},    // one name, two registered files
        {"I_0047", 0, false},   // no received file: a file never moved is not its file
        {"I_0048", 0, false},
    };
    for (const Caso &c : casos) {
        // Cleared for each case, or the flag raised by I_0046 would still be set for the two cases
        // after it.
        mod().bHayErrores = false;
        EXPECT_EQ(Get_IDByIdentificador_Propio(QString::fromLatin1(c.interno)), c.id) << c.interno;
        EXPECT_EQ(mod().bHayErrores, c.errores) << c.interno;
    }
    // One dialog for all eight cases: the duplicate warns, while a file that is merely not found
    // stays silent.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(mensajes().at(0), QStringLiteral("Advertencia: Referencia de Archivo invalido [RC=2]"));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Critico);
}

TEST_F(RegistroArchivosTest, SinIdNoSeRegistraNada)
{
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    // Zero is what the lookup gives when it finds no file.
    mod().lIdArchivo = 0;
    Set_Procesado(*perfilConfigurado(), kDespacho, QStringLiteral("B2V_0042"));
    Set_Enviado(*perfilConfigurado(), true, kDespacho);
    KD_RegistrarOperacion_NombreArchivoZIPMail(QStringLiteral("A.ZIP"));
    // One message for each of the three calls, in call order, each naming what could not be
    // registered.
    EXPECT_EQ(mensajes(), (QStringList{QStringLiteral("No existe ID del archivo para registrar el XML."),
                                       QStringLiteral("No existe ID del archivo para actualizar los estados."),
                                       QStringLiteral("No existe ID del archivo para registrar el ZIP.")}));
    for (const auto &m : entorno.dialogos.mensajes)
        EXPECT_EQ(m.icono, Icono::Exclamacion);
    EXPECT_TRUE(estados().isEmpty());
    EXPECT_TRUE(archivo(QStringLiteral("NombreArchivoXML")).isNull());
    // The ID is checked before the register is opened, so the connection stays unset.
    EXPECT_FALSE(mod().cnREGOPERACIONES);
}

// A registration that changes no row goes to the daily log only: a server whose procedures run with
// SET NOCOUNT ON reports no rows on every generation.
TEST_F(RegistroArchivosTest, RegistroFallidoSoloVaAlLog)
{
    // The update runs without error but matches no row, unlike the dropped table in the next test.
    mod().lIdArchivo = 99;   // no registered file of that ID
    KD_RegistrarOperacion_NombreArchivoXML(QStringLiteral("B2V_0042"));
    EXPECT_TRUE(ventana.tiene(QStringLiteral("Registro Error")));
    EXPECT_FALSE(ventana.tiene(QStringLiteral("Registro OK")));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
}

TEST_F(RegistroArchivosTest, RegistroInaccesibleMuestraElError)
{
    mod().lIdArchivo = 2;
    // The database can still be reached, but each statement on the table now fails, so these calls
    // take the error path and not the no-row path.
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("DROP TABLE Archivos;"));
    ActualizarEstadoArchivo(7);
    KD_RegistrarOperacion_NombreArchivoXML(QStringLiteral("B2V_0042"));
    KD_RegistrarOperacion_NombreArchivoZIPMail(QStringLiteral("A.ZIP"));
    // The lookup reports the error in a dialog and still returns, with the same 0 as for a file
    // not found.
    EXPECT_EQ(Get_IDByIdentificador_Propio(QStringLiteral("I_0042")), 0);
    // Must list the procedures in the order they were called above, because messages are matched
    // by position.
    const QStringList procedimientos{QStringLiteral("ActualizarEstadoArchivo"),
                                     QStringLiteral("KD_RegistrarOperacion_NombreArchivoXML"),
                                     QStringLiteral("KD_RegistrarOperacion_NombreArchivoZIPMail"),
                                     QStringLiteral("Get_IDByIdentificador_Propio")};
    // Stops the test on a different count, so the loop cannot index past the end of the messages.
    ASSERT_EQ(mensajes().size(), procedimientos.size());
    for (int i = 0; i < procedimientos.size(); ++i)
        EXPECT_TRUE(mensajes().at(i).contains(QStringLiteral("in procedure %1 of Módulo MOD_MAIN_KD - ").arg(procedimientos.at(i))))
            << mensajes().at(i).toStdString();
}

TEST_P(RegistroArchivosMotoresTest, RQMarcaProcesadaLaOperacionDeLaDeclaracionEnviada)
{
    struct Caso
    {
        const char *descripcion;
        // The text goes after SET, so it must be a valid assignment; an empty one keeps the base
        // import row.
        const char *actualizacion;   // applied to the declaration before sending
        bool enviado;
        const char *despacho;
        const char *esperado;
    };
    // The first case is the only one that ends in "S". Each of the others changes one condition
    // from it, which shows that this condition alone is enough to leave DI77 unmarked.
    const Caso casos[] = {
        {"import sent", "", true, "15001IC04000123X", "S"},
        {"not sent", "", false, "15001IC04000123X", "N"},
        {"no declaration row", "", true, "NOEXISTE", "N"},
        {"export", "TIPO_IMPO_EXPO = 'E'", true, "15001IC04000123X", "N"},
        {"IDA4", "DESTINACION = 'IDA4'", true, "15001IC04000123X", "N"},
        {"TLR1", "DESTINACION = 'TLR1'", true, "15001IC04000123X", "N"},
        {"reference is its own", "xml_ProcessRC = IDENTIFICADOR_PROPIO", true, "15001IC04000123X", "N"},
        {"no reference", "xml_ProcessRC = NULL", true, "15001IC04000123X", "N"},
    };
    cfg().sCFG_ClienteRef = QStringLiteral("RQ");
    for (const Caso &c : casos) {
        // The first case leaves DI77 at "S", which would make the later "N" cases fail without
        // this reset.
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("UPDATE INTN SET INTPROCESADO = 'N';"));
        // Restores the three columns that cases may change. No WHERE is needed, since SetUp
        // inserts a single declaration.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "UPDATE CARATULA_CARATULA SET TIPO_IMPO_EXPO = 'I', DESTINACION = 'IC04', xml_ProcessRC = 'DI77';"));
        if (*c.actualizacion)
            entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET %1;").arg(c.actualizacion));
        // Goes through the configured profile, so the RQ code set above is what leads to the
        // marking.
        Set_Enviado(*perfilConfigurado(), c.enviado, QString::fromLatin1(c.despacho));
        EXPECT_EQ(valor(QStringLiteral("INTERNOS"), QStringLiteral("SELECT INTPROCESADO FROM INTN WHERE INTNRO = 'DI77'")).toString(),
                  QString::fromLatin1(c.esperado))
            << c.descripcion;
    }
    // An empty declaration number must be accepted quietly; the dialog check that follows covers
    // it.
    MarcarInternoProcesadoV2B(QString());
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_FALSE(mod().cnREGOPERACIONES);
}

TEST_F(RegistroArchivosTest, RQConBaseRotaMuestraElErrorYSigue)
{
    // The declaration can still be read from HISTORIAL, but the operation to be marked can no
    // longer be updated.
    entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DROP TABLE INTN;"));
    MarcarInternoProcesadoV2B(kDespacho);
    // Reaching this line shows that the failure did not leave the function as an exception; it
    // ends in exactly one dialog.
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral("in procedure MarcarInternoProcesadoV2B of Módulo MOD_MAIN_RQ - 2")));
}

} // namespace
