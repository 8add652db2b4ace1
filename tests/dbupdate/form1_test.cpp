#include "dbupdate/form1.h"
#include "dbupdate/portapapeles.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "tests/common/servidor_http_prueba.h"
#include "tests/support/entorno_prueba.h"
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

    VentanaRemozar()
        : ajustes(entorno.ruta(QStringLiteral("ajustes.ini")))
    {
        carpeta = entorno.ruta(QStringLiteral("Remozar"));
        QDir().mkpath(carpeta);
    }

    std::unique_ptr<Form1> ventana(const QString &lineaComandos)
    {
        return std::make_unique<Form1>(carpeta, lineaComandos, portapapeles, servidor.direccion(kRutaVersionRemozar),
                                       entorno.ruta(QStringLiteral("fallos")));
    }
    template<typename T>
    T *control(Form1 &f, const char *nombre)
    {
        return f.findChild<T *>(QLatin1String(nombre));
    }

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
    EXPECT_EQ(servidor.pedidos, 0);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(VentanaRemozar, SinLineaDeComandosTomaLaVersionPublicadaYBaseSinVersion)
{
    entorno.crearOficina();
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DELETE FROM Parametros"));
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
    servidor.detener();
    auto f = ventana(QString());
    f->Form_Load();

    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Base de Datos: PROCESOLEGAJO - Ver_2.32.sql"));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 2);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto, QStringLiteral("Error opening Web page"));
    EXPECT_TRUE(entorno.dialogos.mensajes.at(1).texto.contains(QStringLiteral("in procedure Form_Load of Formulario Form1")));
}

TEST_F(VentanaRemozar, SinVersionDeDestinoDejaActualizarDeshabilitado)
{
    entorno.crearOficina();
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

    EXPECT_EQ(grabado.terminaciones, QList<int>({0}));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_FALSE(control<QPushButton>(*f, "cmd_Actualizar")->isEnabled());
    EXPECT_EQ(control<QListWidget>(*f, "List1")->currentRow(), 0);
    EXPECT_EQ(control<QLabel>(*f, "Label2")->text(), QStringLiteral("CREATE TABLE Notas (Id INT)\r\n"));
    EXPECT_EQ(entorno.dialogos.eventosProcesados, 1);
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionRemozar, QStringLiteral("Actualizacion"), QStringLiteral("Hash")),
              QStringLiteral("manual:2.40"));
}

TEST_P(VentanaRemozarMotores, ActualizarFallidoTerminaTrasElMensaje)
{
    entorno.crearOficina(motor());
    entorno.escribir(QStringLiteral("Remozar/Ver_2.33.sql"), "SELECT * FROM NoExiste\r\nGO\r\n");
    auto f = ventana(QStringLiteral("manual:2.40"));
    f->Form_Load();

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    EXPECT_EQ(grabado.terminaciones, QList<int>({1}));
    EXPECT_EQ(portapapeles.textos, QStringList({"SELECT * FROM NoExiste\r\n"}));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
}

// While the run goes on, the window's pending events are handled; a close asked for then is refused.
class DialogosQueCierran : public DialogosGuionados
{
public:
    QWidget *ventana = nullptr;
    QVector<bool> visibleTrasCerrar;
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
    DialogosQueCierran cierran;
    cierran.ventana = f.get();
    DialogosInstalados instalados(cierran);

    control<QPushButton>(*f, "cmd_Actualizar")->click();

    EXPECT_EQ(cierran.visibleTrasCerrar, QVector<bool>({true, true}));
    EXPECT_EQ(grabado.terminaciones, QList<int>({0}));
    f->close();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
