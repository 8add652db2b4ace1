/*
 * Drives the updater's window from load to the end of a run, on a temporary office with fakes
 * around it. The fixture supplies a scripts folder, a local server for the published version, and
 * a clipboard and desktop that only record what they are asked. A case prepares the office,
 * scripts and server first, then builds the window, calls Form_Load and, where it tests the run,
 * clicks cmd_Actualizar. Results are read from the controls, the window's state, the recorded exit
 * codes and messages, and the database itself. Two parameterised fixtures at the end repeat this
 * over command line forms and over script comments.
 */
#include "dbupdate/form1.h"
#include "dbupdate/portapapeles.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "common/linea_comandos.h"
#include "db/oficina_demo.h"
#include "tests/common/servidor_http_prueba.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/motor_oficina.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The updater's window on an office, with its scripts folder, a local versions server, recorded
// clipboard and desktop.
class VentanaRemozar : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // The settings file lives inside the temporary office, so what a run stores there stays within
    // the case. The scripts folder is made here, empty, before a case writes its scripts or builds
    // the window on it.
    VentanaRemozar()
        : ajustes(entorno.ruta(QStringLiteral("ajustes.ini")))
    {
        carpeta = entorno.ruta(QStringLiteral("Remozar"));
        QDir().mkpath(carpeta);
    }

    // Built on request, not in the constructor, so that a case can first create the office, write
    // scripts, and set the server's answer or stop it. The caller owns the window and must call
    // Form_Load itself.
    std::unique_ptr<Form1> ventana(const QString &lineaComandos)
    {
        return std::make_unique<Form1>(carpeta, lineaComandos, portapapeles, servidor.direccion(kRutaVersionRemozar),
                                       entorno.ruta(QStringLiteral("fallos")));
    }
    // Looks a control up by its object name. findChild gives null when no child has that name and
    // type, and the cases dereference the result directly, so renaming a control in the form
    // crashes them instead of failing an expectation.
    template<typename T>
    T *control(Form1 &f, const char *nombre)
    {
        return f.findChild<T *>(QLatin1String(nombre));
    }

    // Declaration order matters: ajustes takes its path from entorno, and instalado is built on
    // grabado. Members are destroyed in reverse, so each one goes before what it was built on.
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes;
    EscritorioGrabado grabado;
    EscritorioInstalado instalado{grabado};
    ServidorHttpPrueba servidor;
    PortapapelesGrabado portapapeles;
    QString carpeta;
};

TEST_F(VentanaRemozar, LaCargaMuestraBaseScriptsYLineaDeComandos)
{
    entorno.crearOficina();
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "SELECT 1\r\nGO\r\n");
    // The base is at 2.32, so this older script shows in File1, which counts both files, but not
    // in List1, which holds only the pending 2.33.
    entorno.escribir(QStringLiteral("Remozar/Ver_2.31.sql"), "");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();

    EXPECT_EQ(f->windowTitle(), QStringLiteral("Base de Datos: PROCESOLEGAJO - Ver_2.32.sql"));
    ASSERT_EQ(control<QListWidget>(*f, "List1")->count(), 1);
    EXPECT_EQ(control<QListWidget>(*f, "List1")->item(0)->text(), QStringLiteral("Ver_2.33.sql"));
    EXPECT_EQ(control<QListWidget>(*f, "File1")->count(), 2);
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), QStringLiteral("manual:2.40"));
    EXPECT_EQ(control<QLabel>(*f, "Label1")->text(), QStringLiteral("Existen nuevas actualizaciones para la base de datos actual"));
    EXPECT_TRUE(control<QLabel>(*f, "Label1")->font().bold());
    EXPECT_TRUE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(control<QPushButton>(*f, "cmd_Actualizar")->text(), QStringLiteral("Actualizar"));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(237, 237, 237));
    // The version came with "manual:2.40", so the versions server must not have been asked at all.
    EXPECT_EQ(servidor.pedidos, 0);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(VentanaRemozar, SinLineaDeComandosTomaLaVersionPublicadaYBaseSinVersion)
{
    entorno.crearOficina();
    // With no row in Parametros the base has no version to show, and the title stays at "Form1".
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DELETE FROM Parametros"));
    // The answer's fields are separated by "</>"; the third one, 2.45, becomes the target version.
    servidor.cuerpo = "5</>http://x.example/</>2.45";
    auto f = ventana(QString());
    f->Form_Load();

    EXPECT_EQ(f->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(f->estado().VersionAPP, QStringLiteral("2.45"));
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), QString());
    EXPECT_TRUE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
}

TEST_F(VentanaRemozar, DescargaFallidaDejaActualizarDeshabilitado)
{
    entorno.crearOficina();
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "SELECT 1\r\nGO\r\n");
    // The server is stopped before the load, so the request for the version fails. The pending
    // script and the readable base are not enough to enable the button: without a target version
    // it stays off.
    servidor.detener();
    auto f = ventana(QString());
    f->Form_Load();

    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Base de Datos: PROCESOLEGAJO - Ver_2.32.sql"));
    // One failure gives two messages in a fixed order: first the download's own, then the one
    // naming Form_Load.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 2);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto, QStringLiteral("Error opening Web page"));
    EXPECT_TRUE(entorno.dialogos.mensajes.at(1).texto.contains(QStringLiteral("in procedure Form_Load of Formulario Form1")));
}

TEST_F(VentanaRemozar, SinVersionDeDestinoDejaActualizarDeshabilitado)
{
    entorno.crearOficina();
    // The prefix is there but nothing follows it, so the target version is empty. Label2 still
    // shows the text as given, and one message asks for the version.
    auto f = ventana(QStringLiteral("manual:"));
    f->Form_Load();

    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(f->estado().VersionAPP, QString());
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), QStringLiteral("manual:"));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QStringLiteral("versión de destino")));
}

TEST_F(VentanaRemozar, SinConexionDejaActualizarDeshabilitado)
{
    // No office is created in this case, so there is no configuration to connect with; the single
    // message names the missing ini file.
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();

    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Form1"));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QStringLiteral("datagatewayconfig.ini")));
}

// These run on the embedded databases and through the SQLite ODBC driver.
using VentanaRemozarMotores = PorMotor<VentanaRemozar>;
INSTANTIATE_TEST_SUITE_P(Motores, VentanaRemozarMotores, ambosMotores(), NombreMotor());

TEST_P(VentanaRemozarMotores, ActualizarTerminaElProgramaSinMensaje)
{
    entorno.crearOficina(motor());
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "CREATE TABLE Notas (Id INT)\r\nGO\r\n");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    // The desktop only records the request to end the program, with exit code 0, so the case goes
    // on and can inspect the window afterwards.
    EXPECT_EQ(grabado.terminaciones, QList<int>({0}));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(control<QListWidget>(*f, "List1")->currentRow(), 0);
    // Label2 keeps the last batch run: the text up to the GO line, which is left out, with its
    // line break kept.
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), QStringLiteral("CREATE TABLE Notas (Id INT)\r\n"));
    // Events are handled once per batch, and this script has a single one.
    EXPECT_EQ(entorno.dialogos.eventosProcesados, 1);
    // The whole command line is stored, prefix included, not just the 2.40.
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionRemozar, QStringLiteral("Actualizacion"), QStringLiteral("Hash")),
              QStringLiteral("manual:2.40"));
}

TEST_P(VentanaRemozarMotores, ActualizarFallidoTerminaTrasElMensaje)
{
    entorno.crearOficina(motor());
    // The table does not exist, so the batch fails when it runs, not when the script is read.
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "SELECT * FROM NoExiste\r\nGO\r\n");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    // A failed run also ends the program, but with code 1. The failing batch, without its GO, is
    // left on the clipboard and one message is shown.
    EXPECT_EQ(grabado.terminaciones, QList<int>({1}));
    EXPECT_EQ(portapapeles.textos, QStringList({"SELECT * FROM NoExiste\r\n"}));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
}

// While the run goes on, the window's pending events are handled; a close asked for then is refused.
class DialogosQueCierran : public DialogosGuionados
{
public:
    // Must be set before the run starts, since procesarEventos uses it unchecked. It is not owned.
    QWidget *ventana = nullptr;
    QVector<bool> visibleTrasCerrar;
    // Asks for the close at the very point where a user's click would be handled. close() hides a
    // window that accepts it, so still being visible afterwards means the close was refused.
    void procesarEventos() override
    {
        DialogosGuionados::procesarEventos();
        ventana->close();
        visibleTrasCerrar.append(ventana->isVisible());
    }
};

TEST_P(VentanaRemozarMotores, NoSeCierraDuranteLaActualizacion)
{
    entorno.crearOficina(motor());
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "CREATE TABLE Notas (Id INT)\r\nGO\r\nINSERT INTO Notas VALUES (1)\r\nGO\r\n");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();
    f->show();
    // Installed after the load, so these dialogs serve the run alone. Both objects are declared
    // after the window and go before it, which keeps the raw pointer valid.
    DialogosQueCierran cierran;
    cierran.ventana = f.get();
    DialogosInstalados instalados(cierran);

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    // Two batches, so two attempts to close, both refused. Once the run is over the same close is
    // accepted, as the last lines check.
    EXPECT_EQ(cierran.visibleTrasCerrar, QVector<bool>({true, true}));
    EXPECT_EQ(grabado.terminaciones, QList<int>({0}));
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// The command line as Windows hands it to the updater, read as given: the program's name ends at the
// first blank or tab (or at its closing quote), so "manual:2.40" after a tab is still the target
// version, shown as it came and offered for the update without asking the versions server.
struct CasoLineaVentana
{
    const char *nombre;
    QString linea;
    // What Label2 must show: the arguments alone, with the program's name and the blanks or tabs
    // after it removed.
    QString mostrada;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CasoLineaVentana &c, std::ostream *os)
{
    *os << c.nombre;
}

class LineaComandosVentanaRemozar : public VentanaRemozar, public ::testing::WithParamInterface<CasoLineaVentana>
{
};

TEST_P(LineaComandosVentanaRemozar, LaVersionManualSeEncuentra)
{
    entorno.crearOficina();
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "CREATE TABLE Notas (Id INT)\r\nGO\r\n");
    auto f = ventana(ArgumentosLineaWindows(GetParam().linea));
    f->Form_Load();

    EXPECT_EQ(f->estado().VersionAPP, QStringLiteral("2.40"));
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), GetParam().mostrada);
    EXPECT_TRUE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(servidor.pedidos, 0);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
}

// In the second case the blank inside "Program Files" is within the quotes and does not end the
// name; both tabs after the closing quote are skipped. In the third, the blank ends the name and
// the tab after it is skipped too.
INSTANTIATE_TEST_SUITE_P(
    ComoLaDaWindows, LineaComandosVentanaRemozar,
    ::testing::Values(
        CasoLineaVentana{"TabuladorTrasElPrograma", QStringLiteral("C:\\Corvane\\Remozar.exe\tmanual:2.40"), QStringLiteral("manual:2.40")},
        CasoLineaVentana{"TabuladoresTrasElProgramaEntreComillas", QStringLiteral("\"C:\\Program Files\\Corvane\\Remozar.exe\"\t\tmanual:2.40"),
                         QStringLiteral("manual:2.40")},
        CasoLineaVentana{"BlancoYTabulador", QStringLiteral("Remozar.exe \tmanual:2.40"), QStringLiteral("manual:2.40")}),
    PorNombre());

// A maker's update script explains itself in "--" comments, which may mention IF or DECLARE or hold an
// apostrophe or a semicolon. A comment runs to the end of its line, whatever it holds: the script runs
// on the demo office as written, its bracketed "dbo." names and N'...' texts as well, and ends the
// program as a clean update does.
struct CasoComentarioLote
{
    const char *nombre;
    // Held without the leading "-- ", which the test adds.
    const char *comentario;
};

void PrintTo(const CasoComentarioLote &c, std::ostream *os)
{
    *os << c.nombre;
}

class ComentarioEnLoteRemozar : public VentanaRemozar, public ::testing::WithParamInterface<std::tuple<CasoComentarioLote, MotorOficina>>
{
};

TEST_P(ComentarioEnLoteRemozar, ElScriptCorreComoEstaEscrito)
{
    // The engine comes from the parameter here; this local name hides the fixture's motor().
    const auto [caso, motor] = GetParam();
    const QByteArray comentario = QByteArray("-- ") + caso.comentario;
    configurarMotor(OficinaDemo::crear(entorno.carpeta()), motor);
    // The comment stands in each position that could upset the splitting: before a statement,
    // after one on its line, first in a batch, after a semicolon, between two statements, and last
    // before GO. The demo office keeps its own scripts in another folder, so this is the only one
    // pending.
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"),
                     comentario + "\r\n"
                     "CREATE TABLE [dbo].[Notas] ([Id] INT NOT NULL, [Texto] NVARCHAR(50) NULL) " + comentario + "\r\n"
                     "GO\r\n" + comentario + "\r\n"
                     "INSERT INTO [dbo].[Notas] ([Id], [Texto]) VALUES (1, N'uno'); " + comentario + "\r\n"
                     "INSERT INTO [dbo].[Notas] ([Id], [Texto]) VALUES (2, N'dos')\r\n" + comentario + "\r\n"
                     "GO\r\n");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();
    ASSERT_TRUE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled()) << entorno.dialogos.textos().join(u'|').toStdString();

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_EQ(grabado.terminaciones, QList<int>({0}));
    EXPECT_TRUE(portapapeles.textos.isEmpty());
    // The window's own connection is used to read the result, so the rows are checked through the
    // engine that ran the script.
    auto cn = f->estado().cnBaseDatos;
    ASSERT_TRUE(cn);
    Recordset rs;
    cn->setSql(QStringLiteral("SELECT Texto FROM Notas ORDER BY Id"));
    ASSERT_TRUE(cn->crearrs(rs));
    QStringList textos;
    for (; !rs.Eof(); rs.MoveNext())
        textos.append(rs.campo(0).toString());
    EXPECT_EQ(textos, QStringList({"uno", "dos"}));
    // A finished run leaves the target version in the base.
    cn->setSql(QStringLiteral("SELECT VersionAPP FROM Parametros"));
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("2.40"));
}

// Five comments by two engines give ten cases. The name joins both parts because GoogleTest needs
// each one to be unique.
INSTANTIATE_TEST_SUITE_P(
    Comentarios, ComentarioEnLoteRemozar,
    ::testing::Combine(
        ::testing::Values(CasoComentarioLote{"MencionaIf", "IF la tabla ya existe, el script no se corre"},
                          CasoComentarioLote{"MencionaDeclare", "DECLARE @n no hace falta en esta version"},
                          CasoComentarioLote{"ConApostrofo", "la sucursal de O'Higgins carga sus notas"},
                          CasoComentarioLote{"ConPuntoYComa", "una nota por fila; la tabla es nueva"},
                          CasoComentarioLote{"ConPuntoYComaYDeclare", "sin variables; DECLARE e IF se prueban en SQL Server"}),
        ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc)),
    [](const auto &info) {
        return nombreCaso(std::get<0>(info.param).nombre) + nombreMotor(std::get<1>(info.param));
    });

} // namespace
