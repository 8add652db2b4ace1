/*
 * Exercises the window that exports a list to a file, in its two modes. With a grid it writes the
 * rows as tab-separated lines under a name made from the client code and two dates; with a null
 * grid it writes the text and the name handed over through its setters. Form_Load proposes the
 * name and folder, Cmd_Generar_Click writes the file and remembers the folder, and
 * Cmd_Cancelar_Click stops a running export or closes an idle window. The client code, the file
 * writer and the cancel flag are shared through mod(), so the fixture resets them around each
 * test.
 */
#include "outbound/window/frm_exportar_lista.h"

#include "common/ajustes_usuario.h"
#include "components/escritor_archivo.h"
#include "outbound/core/mod_main.h"
#include "tests/outbound/window/grilla_memoria.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The main window's list: its header row and two declarations.
class GrillaTexto : public GrillaMemoria
{
public:
    // The 3 agrees with the number of cells in each row below.
    GrillaTexto() : GrillaMemoria(3)
    {
        // Row 0 holds the captions and is exported like the others. The last cell is a null text,
        // so its line must still carry the tab before the empty field: "E\t\r\n".
        m_filas = {{QStringLiteral("NroDeclaracion"), QStringLiteral("Tipo"), QStringLiteral("Estado")},
                   {QStringLiteral("26001IC04012345A"), QStringLiteral("I"), QStringLiteral("PRC/Ok")},
                   {QStringLiteral("26001EC01003456C"), QStringLiteral("E"), QString()}};
    }
};

// The cancel button pressed while the rows are read: the window handles the click among its events.
class DialogosConCancelacion : public DialogosGuionados
{
public:
    void procesarEventosConEntrada() override
    {
        antesDePreguntar(Pregunta::Teclas);
        // Calls are counted only once a window is attached. The comparison with 2 makes the click
        // happen a single time, during the second row.
        if (ventana && ++filas == 2)
            ventana->Cmd_Cancelar_Click();
    }
    // Not owned. The test sets it after building the window, and while it is null no cancellation
    // takes place.
    Frm_ExportarLista *ventana = nullptr;
    int filas = 0;
};

class ExportarListaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, because it would wipe the writer and the client code set in the next two
        // lines.
        reiniciarEstado();
        mod().oManejo = std::make_shared<EscritorArchivo>();
        mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("KD");
        // The environment belongs to the whole process, so the old value is kept for TearDown to
        // put back.
        m_perfilAnterior = qgetenv("USERPROFILE");
        // "Mis Documentos" is resolved under this variable. Pointing it into the test folder keeps
        // the exported files out of the real profile.
        qputenv("USERPROFILE", QDir::toNativeSeparators(entorno.ruta(QStringLiteral("usuario"))).toLocal8Bit());
        // The folders have to exist beforehand, since an export to a missing folder ends in an
        // error.
        QDir().mkpath(entorno.ruta(QStringLiteral("usuario/Mis Documentos")));
        QDir().mkpath(entorno.ruta(QStringLiteral("listas")));
    }
    void TearDown() override
    {
        qputenv("USERPROFILE", m_perfilAnterior);
        reiniciarEstado();
    }

    // A null `g` selects the report mode. The fixed dates make the proposed file name predictable.
    std::unique_ptr<Frm_ExportarLista> ventana(const GrillaDespachos *g)
    {
        auto v = std::make_unique<Frm_ExportarLista>(g, QDate(2015, 5, 21), QDate(2015, 5, 28));
        return v;
    }
    template<typename T>
    T *control(QWidget *w, const char *nombre)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // Reads in binary, so tabs and CR LF are compared as they are on disk. A file that cannot be
    // opened gives an empty array, which fails against any expected content.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
    GrillaTexto grilla;
    QByteArray m_perfilAnterior;
};

TEST_F(ExportarListaTest, NombresYRutas)
{
    EXPECT_EQ(NombreListado(QStringLiteral("KD"), QDate(2015, 5, 21), QDate(2015, 5, 28)), QStringLiteral("B2V_KD_2015_05_21-2015_05_28"));
    // An empty client code keeps both of its separators, hence the two underscores in a row.
    EXPECT_EQ(NombreListado(QString(), QDate(2015, 5, 21), QDate(2015, 5, 28)), QStringLiteral("B2V__2015_05_21-2015_05_28"));
    // A folder typed with or without its final backslash must lead to the same path.
    EXPECT_EQ(RutaArchivoExportado(QStringLiteral("C:\\Listas"), QStringLiteral("a.xls")),
              RutaArchivoExportado(QStringLiteral("C:\\Listas\\"), QStringLiteral("a.xls")));
    // The special folder name is recognised whatever its case: capitals here, "Mis documentos"
    // where the window proposes it.
    EXPECT_EQ(RutaArchivoExportado(QStringLiteral("MIS DOCUMENTOS"), QStringLiteral("a.xls")),
              entorno.ruta(QStringLiteral("usuario/Mis Documentos/a.xls")));
}

TEST_F(ExportarListaTest, ModoListaEscribeLaGrillaYGuardaLaCarpeta)
{
    auto v = ventana(&grilla);
    v->Form_Load();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Exportar listado."));
    EXPECT_EQ(control<QLineEdit>(v.get(), "txt_Archivo")->text(), QStringLiteral("B2V_KD_2015_05_21-2015_05_28.xls"));
    EXPECT_EQ(control<QLineEdit>(v.get(), "txt_Carpeta")->text(), QStringLiteral("Mis documentos"));

    const QString carpeta = entorno.ruta(QStringLiteral("listas"));
    control<QLineEdit>(v.get(), "txt_Carpeta")->setText(carpeta);
    v->Cmd_Generar_Click();
    EXPECT_EQ(leer(carpeta + QStringLiteral("/B2V_KD_2015_05_21-2015_05_28.xls")),
              QByteArray("NroDeclaracion\tTipo\tEstado\r\n26001IC04012345A\tI\tPRC/Ok\r\n26001EC01003456C\tE\t\r\n"));
    EXPECT_EQ(control<QLabel>(v.get(), "Lbl_Status")->text(), QStringLiteral("Archivo Generado."));
    EXPECT_EQ(control<QPushButton>(v.get(), "Cmd_Cancelar")->text(), QStringLiteral("Cerrar"));
    // The flag is shared through mod(), so it has to be down again when an export ends, whatever
    // its outcome. The failing cases below check the same.
    EXPECT_FALSE(mod().bCancelarExportacion);
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PB2V"), QStringLiteral("GENLISTA"), QStringLiteral("RUTA")), carpeta);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());

    // The next opening proposes the saved folder.
    auto otra = ventana(&grilla);
    otra->Form_Load();
    EXPECT_EQ(control<QLineEdit>(otra.get(), "txt_Carpeta")->text(), carpeta);
}

TEST_F(ExportarListaTest, ModoReporteEmpiezaEnMisDocumentos)
{
    // Stores a folder first, to show that the report mode does not propose it and starts from "Mis
    // documentos" instead.
    GuardarAjusteUsuario(QStringLiteral("PB2V"), QStringLiteral("GENLISTA"), QStringLiteral("RUTA"), QStringLiteral("/otra"));
    auto v = ventana(nullptr);
    // Both setters come before Form_Load, which puts the name into its field.
    v->setsDataToExport(QStringLiteral("INTERNO\tARTICULO\r\n55/15\tA\r\n"));
    v->setsNombreArchivoReporte(QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    v->Form_Load();
    EXPECT_EQ(control<QLineEdit>(v.get(), "txt_Archivo")->text(), QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    EXPECT_EQ(control<QLineEdit>(v.get(), "txt_Carpeta")->text(), QStringLiteral("Mis documentos"));
    control<QLineEdit>(v.get(), "txt_Carpeta")->setText(QStringLiteral("MIS DOCUMENTOS"));
    v->Cmd_Generar_Click();
    EXPECT_EQ(leer(entorno.ruta(QStringLiteral("usuario/Mis Documentos/REPORTE-55_15-20150528143005.XLS"))),
              QByteArray("INTERNO\tARTICULO\r\n55/15\tA\r\n"));
    // Saved as typed.
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PB2V"), QStringLiteral("GENLISTA"), QStringLiteral("RUTA")),
              QStringLiteral("MIS DOCUMENTOS"));
}

TEST_F(ExportarListaTest, CarpetaInexistenteONoCarpetaNoEscribe)
{
    auto v = ventana(&grilla);
    v->Form_Load();
    control<QLineEdit>(v.get(), "txt_Carpeta")->setText(entorno.ruta(QStringLiteral("no_existe")));
    v->Cmd_Generar_Click();
    EXPECT_EQ(entorno.dialogos.textos(),
              QStringList{QStringLiteral("Error generando el archivo:\r\nVerifique que la ruta y el nombre de archivo "
                                         "indicado sean validos o no se encuentre abierto.")});
    EXPECT_EQ(control<QLabel>(v.get(), "Lbl_Status")->text(), QStringLiteral("Operacion Cancelada."));
    // A failed export must not store its folder, or the next opening would propose a path that
    // does not work.
    EXPECT_TRUE(LeerAjusteUsuario(QStringLiteral("PB2V"), QStringLiteral("GENLISTA"), QStringLiteral("RUTA")).isEmpty());
    EXPECT_FALSE(mod().bCancelarExportacion);

    // Something that exists but is no folder: nothing written, nothing said.
    entorno.dialogos.mensajes.clear();
    const QString archivo = entorno.escribir(QStringLiteral("un_archivo"), "x");
    control<QLineEdit>(v.get(), "txt_Carpeta")->setText(archivo);
    v->Cmd_Generar_Click();
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    // This way out leaves the label as it was set when the save began.
    EXPECT_EQ(control<QLabel>(v.get(), "Lbl_Status")->text(), QStringLiteral("Guardando ..."));
    EXPECT_EQ(leer(archivo), QByteArray("x"));
    EXPECT_FALSE(mod().bCancelarExportacion);
}

TEST_F(ExportarListaTest, CancelarDuranteElRecorridoNoEscribe)
{
    // Locals are destroyed in reverse order: first the window, then the installation, then the
    // dialogs. The window therefore cannot outlive the dialogs it calls.
    DialogosConCancelacion dialogos;
    DialogosInstalados instalados(dialogos);
    auto v = ventana(&grilla);
    dialogos.ventana = v.get();
    v->Form_Load();
    control<QLineEdit>(v.get(), "txt_Carpeta")->setText(entorno.ruta(QStringLiteral("listas")));
    v->Cmd_Generar_Click();
    // The grid has three rows counting its captions, so a count of 2 means that the third was not
    // reached.
    EXPECT_EQ(dialogos.filas, 2);   // stopped after the row during which it was cancelled
    // No partly written file may remain either.
    EXPECT_TRUE(QDir(entorno.ruta(QStringLiteral("listas"))).isEmpty());
    EXPECT_EQ(control<QLabel>(v.get(), "Lbl_Status")->text(), QStringLiteral("Operacion Cancelada."));
    // Idle again: the button closes the window.
    v->show();
    v->Cmd_Cancelar_Click();
    EXPECT_FALSE(v->isVisible());
}

} // namespace
