/*
 * Exercises the database updater from its small text functions up to whole runs on a temporary
 * office. The first groups cut a script at its GO lines, pick the scripts newer than the database
 * and find the target version in the command line or a download. The office group chains those
 * steps: CargarRemozar fills an EstadoRemozar with the connection, the pending scripts and the
 * target, and Actualizar then runs the scripts and stamps the version in one transaction. Several
 * failing cases compare a dump of the database before and after, so the rollback is checked on the
 * whole content and not on one table.
 */
#include "dbupdate/portapapeles.h"
#include "dbupdate/remozar.h"

#include "base_remozar.h"
#include "common/ajustes_usuario.h"
#include "components/transacciones_abiertas.h"
#include "tests/common/servidor_http_prueba.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// ---------------------------------------------------------------------------------------------
// Batches

struct CasoLotes
{
    // Becomes the last part of the generated test name, so it has to be unique within the list and
    // made of letters and digits.
    const char *nombre;
    QString script;
    // Positions in the script counted from 0 with blank batches included, so the numbers can skip:
    // two blank batches before A leave A with index 2.
    QVector<int> indices;
    QStringList sentencias;
};

// googletest finds PrintTo through the namespace of the type; without it a failing case would be
// shown as raw bytes instead of by its name.
void PrintTo(const CasoLotes &c, std::ostream *os)
{
    *os << c.nombre;
}

class DividirLotesCasos : public ::testing::TestWithParam<CasoLotes>
{
};

TEST_P(DividirLotesCasos, SeparaEnLasLineasGO)
{
    const CasoLotes &c = GetParam();
    const QVector<Lote> lotes = DividirLotes(c.script);
    // Two parallel lists, so that a mistake in the numbering and one in the text are reported
    // apart.
    QVector<int> indices;
    QStringList sentencias;
    for (const Lote &l : lotes) {
        indices.append(l.indice);
        sentencias.append(l.sentencia);
    }
    EXPECT_EQ(indices, c.indices);
    EXPECT_EQ(sentencias, c.sentencias);
}

// A separator is a line holding nothing but GO, in any case and with blanks around it; "GO 2" and
// "SELECT 1 GO" stay inside their batch. LF, CR and CRLF end a line alike. The statements come out
// closed with CRLF whatever the input had, so "A\nGO\nB\rgo\rC" gives A, B and C with CRLF after
// each, while the line breaks inside a batch are kept as they came. In the blank-batch case the
// pieces are nothing, an empty line, A and two blanks, so A alone is returned, with index 2.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DividirLotesCasos,
    ::testing::Values(
        CasoLotes{"TresLotesConGO", "A1\r\nA2\r\nGO\r\nB\r\nGO\r\nC\r\nGO\r\n", {0, 1, 2},
                  {"A1\r\nA2\r\n", "B\r\n", "C\r\n"}},
        CasoLotes{"CuartoLoteSinGOSeEjecuta", "A\r\nGO\r\nB\r\nGO\r\nC\r\nGO\r\nD\r\n", {0, 1, 2, 3},
                  {"A\r\n", "B\r\n", "C\r\n", "D\r\n"}},
        CasoLotes{"SinGOEsUnSoloLote", "A\r\nB", {0}, {"A\r\nB\r\n"}},
        CasoLotes{"GOEnCualquierCasoYConBlancos", "A\r\ngo\r\nB\r\n  Go \t\r\nC\r\ngO\r\n", {0, 1, 2},
                  {"A\r\n", "B\r\n", "C\r\n"}},
        CasoLotes{"GOTOYGoodNoSeparan", "A\r\nGOTO fin\r\ngood\r\nGO\r\n", {0},
                  {"A\r\nGOTO fin\r\ngood\r\n"}},
        CasoLotes{"GOConMasTextoNoSepara", "A\r\nGO 2\r\nSELECT 1 GO\r\n", {0}, {"A\r\nGO 2\r\nSELECT 1 GO\r\n"}},
        CasoLotes{"FinesDeLineaLFYCR", "A\nGO\nB\rgo\rC", {0, 1, 2}, {"A\r\n", "B\r\n", "C\r\n"}},
        CasoLotes{"ElTextoDelLoteQuedaComoEsta", "A\n'x\r\ny'\r\nGO", {0}, {"A\n'x\r\ny'\r\n"}},
        CasoLotes{"LotesEnBlancoCuentanPeroNoSeEjecutan", "GO\r\n\r\nGO\r\nA\r\nGO\r\n  \r\n", {2}, {"A\r\n"}},
        CasoLotes{"ScriptVacio", "", {}, {}}),
    [](const ::testing::TestParamInfo<CasoLotes> &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------------------
// Listing

TEST(ScriptsRemozar, NombreDelScriptDeLaVersion)
{
    // A version stored with a decimal comma has to be turned to the dot that the file names use.
    // No version gives no name, which ScriptsPendientes takes as nothing applied yet.
    EXPECT_EQ(NombreScriptVersion(QStringLiteral("2,35")), QStringLiteral("Ver_2.35.sql"));
    EXPECT_EQ(NombreScriptVersion(QStringLiteral("2.32")), QStringLiteral("Ver_2.32.sql"));
    EXPECT_EQ(NombreScriptVersion(QString()), QString());
}

TEST(ScriptsRemozar, ListaLosScriptsDeLaCarpetaPorCodigoDeCaracter)
{
    EntornoPrueba entorno;
    // The prefix is accepted with a small v too, while otro.sql fails on the prefix and
    // Ver_2.37.txt on the extension.
    for (const char *nombre : {"Ver_2.36.sql", "Ver_2.100.sql", "ver_2.1.sql", "Ver_2.35.sql", "otro.sql", "Ver_2.37.txt"})
        entorno.escribir(QStringLiteral("r/") + QLatin1String(nombre), "");
    // A folder whose name fits must be left out as well, or the run would later try to read it as
    // a script.
    QDir().mkpath(entorno.ruta(QStringLiteral("r/Ver_carpeta.sql")));

    // The order is by character code, not by number: '1' sorts before '3', so 2.100 precedes 2.35,
    // and 'V' (86) sorts before 'v' (118), so ver_2.1.sql comes last.
    EXPECT_EQ(ArchivosScripts(entorno.ruta(QStringLiteral("r"))),
              QStringList({"Ver_2.100.sql", "Ver_2.35.sql", "Ver_2.36.sql", "ver_2.1.sql"}));
}

TEST(ScriptsRemozar, PendientesSonLosMayoresComoTexto)
{
    const QStringList archivos{"Ver_2.100.sql", "Ver_2.35.sql", "Ver_2.36.sql", "ver_2.1.sql"};
    // The comparison is strict and textual. The current script is left out, 2.100 counts as older
    // than 2.35, and ver_2.1.sql is pending because its small v is above the capital one.
    EXPECT_EQ(ScriptsPendientes(archivos, QStringLiteral("Ver_2.35.sql")), QStringList({"Ver_2.36.sql", "ver_2.1.sql"}));
    EXPECT_EQ(ScriptsPendientes(archivos, QString()), archivos);
}

// ---------------------------------------------------------------------------------------------
// Target version

TEST(VersionObjetivoRemozar, ManualNoDescargaNada)
{
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    // The served version differs from the typed ones, so a download made by mistake would show in
    // the result as well as in the request count.
    servidor.cuerpo = "a</>b</>9.99";

    EXPECT_EQ(VersionObjetivo(QStringLiteral("manual:2.40"), servidor.direccion()), QStringLiteral("2.40"));
    EXPECT_EQ(VersionObjetivo(QStringLiteral("manual:"), servidor.direccion()), QString());
    // A second "manual:" further on disappears too, but the blank before it stays in the version:
    // this path does not trim.
    EXPECT_EQ(VersionObjetivo(QStringLiteral("manual:2.40 manual:"), servidor.direccion()), QStringLiteral("2.40 "));
    EXPECT_EQ(servidor.pedidos, 0);
}

// The command line is read as given: the program's name and the blanks after it go, quotes and runs
// of blanks stay, for the status line, the saved setting and the "manual:" form alike.
struct CasoLineaWindows
{
    const char *nombre;
    QString linea;
    QString argumentos;
};

void PrintTo(const CasoLineaWindows &c, std::ostream *os)
{
    *os << c.nombre;
}

class LineaComandosWindows : public ::testing::TestWithParam<CasoLineaWindows>
{
};

TEST_P(LineaComandosWindows, QuitaElProgramaYGuardaLoDemasComoVino)
{
    EXPECT_EQ(ArgumentosLineaWindows(GetParam().linea), GetParam().argumentos);
}

// A program name that opens with a quote ends at the closing one, otherwise at the first blank or
// tab; that is why "Remozar.exe"manual:2.40 splits correctly with no blank between. Blanks and
// tabs before the arguments go, those at the end stay, as in the case that keeps its final tab. A
// quoted argument keeps its quotes, so it does not begin with "manual:" and will not be taken for
// a manual version.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineaComandosWindows,
    ::testing::Values(
        CasoLineaWindows{"ProgramaEntreComillas", QStringLiteral("\"C:\\Program Files\\Corvane\\Remozar.exe\" manual:2.40"),
                         QStringLiteral("manual:2.40")},
        CasoLineaWindows{"ProgramaSinComillas", QStringLiteral("C:\\Corvane\\Remozar.exe  manual:2.40"), QStringLiteral("manual:2.40")},
        CasoLineaWindows{"BlancosSeguidosYComillasSeConservan",
                         QStringLiteral("Remozar.exe \"manual:2.40\"   x\t y "), QStringLiteral("\"manual:2.40\"   x\t y ")},
        CasoLineaWindows{"BlancoAntesDeManualEntreComillas", QStringLiteral("Remozar.exe \" manual:2.40\""),
                         QStringLiteral("\" manual:2.40\"")},
        CasoLineaWindows{"TabuladorTrasElPrograma", QStringLiteral("C:\\Corvane\\Remozar.exe\tmanual:2.40"),
                         QStringLiteral("manual:2.40")},
        CasoLineaWindows{"TabuladorTrasElProgramaEntreComillas",
                         QStringLiteral("\"C:\\Corvane\\Remozar.exe\"\t \tmanual:2.40\t"), QStringLiteral("manual:2.40\t")},
        CasoLineaWindows{"ComillasPegadasAlPrograma", QStringLiteral("\"Remozar.exe\"manual:2.40"), QStringLiteral("manual:2.40")},
        CasoLineaWindows{"SinArgumentos", QStringLiteral("\"C:\\Corvane\\Remozar.exe\"  "), QString()},
        CasoLineaWindows{"LineaVacia", QString(), QString()}),
    PorNombre());

#ifndef Q_OS_WIN
// Here the words arrive already split, so the line is rebuilt by dropping the program name and
// joining the rest with one blank. Blanks inside a word survive, as in "a  b", but the number of
// blanks that separated two words cannot be recovered.
TEST(LineaComandosRemozarTest, FueraDeWindowsSonLasPalabrasUnidasPorUnBlanco)
{
    EXPECT_EQ(LineaComandosRemozar({QStringLiteral("Remozar"), QStringLiteral("manual:2.40"), QStringLiteral("a  b")}),
              QStringLiteral("manual:2.40 a  b"));
    EXPECT_EQ(LineaComandosRemozar({QStringLiteral("Remozar")}), QString());
}
#endif

struct CasoDescarga
{
    const char *nombre;
    QString lineaComandos;
    QByteArray cuerpo;
    QString version;  // empty: an error
    // Compared only when version is empty; the successful cases leave it at 0.
    long error;
};

void PrintTo(const CasoDescarga &c, std::ostream *os)
{
    *os << c.nombre;
}

class VersionDescargada : public ::testing::TestWithParam<CasoDescarga>
{
};

TEST_P(VersionDescargada, TomaElTercerCampo)
{
    const CasoDescarga &c = GetParam();
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    servidor.cuerpo = c.cuerpo;

    if (c.version.isEmpty()) {
        // The error number has to be checked and not just the type, so the exception is caught by
        // hand. FAIL leaves the test at once, which skips the request checks below.
        try {
            VersionObjetivo(c.lineaComandos, servidor.direccion(kRutaVersionRemozar));
            FAIL() << "sin error";
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), c.error);
        }
    } else {
        EXPECT_EQ(VersionObjetivo(c.lineaComandos, servidor.direccion(kRutaVersionRemozar)), c.version);
    }
    // One request is expected in the failing cases too: there the download works and it is the
    // reading of its text that fails.
    EXPECT_EQ(servidor.pedidos, 1);
    EXPECT_TRUE(servidor.ultimoPedido.startsWith(
        "GET /sistemas/clientes/CORVANEVISTALEGAJOS/Actualizacion/VersionApp.xml HTTP/1.1\r\n"));
}

// Fields are parted by </> and the third is the version; a fourth is ignored and a final line
// break dropped. "Manual:2.40" and " manual:2.40" still download, giving 2.41 and 2.42, because
// the prefix must match in case and stand at the very start. With two fields the error is 9; with
// a third that is not a number, "dos", it is 13.
INSTANTIATE_TEST_SUITE_P(
    Archivo, VersionDescargada,
    ::testing::Values(CasoDescarga{"TercerCampo", "", "a</>b</>2.40", "2.40", 0},
                      CasoDescarga{"ConSaltoDeLineaFinal", "", "a</>b</>2.40\r\n", "2.40", 0},
                      CasoDescarga{"ManualEnMayusculas", "Manual:2.40", "a</>b</>2.41</>x", "2.41", 0},
                      CasoDescarga{"BlancoAntesDeManual", " manual:2.40", "a</>b</>2.42", "2.42", 0},
                      CasoDescarga{"SinTercerCampo", "", "a</>b", "", 9},
                      CasoDescarga{"ArchivoVacio", "", "", "", 9},
                      CasoDescarga{"TercerCampoNoEsVersion", "", "a</>b</>dos", "", 13}),
    [](const ::testing::TestParamInfo<CasoDescarga> &info) { return std::string(info.param.nombre); });

TEST(VersionObjetivoRemozar, DescargaFallidaDetieneConMensaje)
{
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    // Stopping the server makes the request fail without leaving the machine.
    servidor.detener();

    // Both effects are needed: the exception stops the caller, and the message, already shown by
    // then, tells the operator what happened.
    EXPECT_THROW(VersionObjetivo(QString(), servidor.direccion(kRutaVersionRemozar)), ErrorSistema);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).texto, QStringLiteral("Error opening Web page"));
}

TEST(VersionObjetivoRemozar, ArchivoLocalDelServidorDeVersiones)
{
    EntornoPrueba entorno;
    const QString web = entorno.ruta(QStringLiteral("web"));
    // kRutaVersionRemozar begins with a slash, as the request line checked above shows, so it can
    // be joined to the folder name as it is.
    entorno.escribir(QStringLiteral("web") + kRutaVersionRemozar, "3</>http://x.example/</>2.51");

    // The setting ends in a slash and the path begins with one, yet the address expected below has
    // a single slash between them, so the join must drop the extra. A file address in the setting
    // lets the version be read with no server at all.
    entorno.escribir(QStringLiteral("Corvane/registro.ini"),
                     "[SOFTWARE\\Corvane\\ProcesoVandrel]\nServidorVersiones=" + QUrl::fromLocalFile(web).toEncoded() + "/\n");

    EXPECT_EQ(direccionVersionRemozar(), QUrl::fromLocalFile(web).toString() + kRutaVersionRemozar);
    EXPECT_EQ(VersionObjetivo(QString(), direccionVersionRemozar()), QStringLiteral("2.51"));
}

// ---------------------------------------------------------------------------------------------
// The run on an office

class ProgresoGrabado : public ProgresoRemozar
{
public:
    // Row and name go into one string, such as "1 Ver_2.34.sql", so a wrong position and a wrong
    // order both fail the same comparison. The row counts from 0 within the pending list.
    QStringList scripts;
    QStringList lotes;
    void script(int fila, const QString &nombre) override { scripts.append(QString::number(fila) + QLatin1Char(' ') + nombre); }
    void lote(const QString &sentencia) override { lotes.append(sentencia); }
};

// The clipboard, noting how many messages had been shown when the text was put on it.
class PortapapelesConOrden : public Portapapeles
{
public:
    // Keeps a reference, so the dialogs must outlive this object.
    explicit PortapapelesConOrden(const DialogosGuionados &d) : m_dialogos(d) {}
    QStringList textos;
    // -1 tells a clipboard that was not used from one filled before the first message, which gives
    // 0.
    int mensajesAntes = -1;
    void ponerTexto(const QString &texto) override
    {
        textos.append(texto);
        mensajesAntes = static_cast<int>(m_dialogos.mensajes.size());
    }

private:
    const DialogosGuionados &m_dialogos;
};

// The three scripts depend on one another: this one creates Notas, the next adds rows and changes
// the row inserted here, and the last alters the table. They hold 2, 3 and 2 batches, the final
// one without a closing GO.
const QByteArray kScript233 = "CREATE TABLE Notas (Id INT, Texto VARCHAR(50))\r\nGO\r\n"
                              "INSERT INTO Notas (Id, Texto) VALUES (1, 'uno')\r\nGO\r\n";
// The middle batch has two INSERTs parted by a semicolon and ends in a small "go", yet counts as
// one. The UPDATE is therefore batch 2, counted from 0; the failure cases rewrite that statement.
const QByteArray kScript234 = "INSERT INTO Notas (Id, Texto) VALUES (2, 'dos')\r\nGO\r\n"
                              "INSERT INTO Notas (Id, Texto) VALUES (3, 'tres');\r\n"
                              "INSERT INTO Notas (Id, Texto) VALUES (4, 'cuatro')\r\ngo\r\n"
                              "UPDATE Notas SET Texto = 'primera' WHERE Id = 1\r\nGO\r\n";
const QByteArray kScript235 = "ALTER TABLE Notas ADD Extra INT\r\nGO\r\nCREATE INDEX IX_Notas ON Notas (Id)\r\n";

// A case writes its scripts, calls cargar to read the folder and the database, and hands the
// resulting state to Actualizar. A script added after cargar is not in that state's list. The
// office starts at version 2.32, the mark against which scripts are pending or not.
class OficinaRemozar : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    OficinaRemozar()
        : ajustes(entorno.ruta(QStringLiteral("ajustes.ini")))
        , portapapeles(entorno.dialogos)
    {
    }
    void SetUp() override
    {
        // motor() is called here and not in the constructor, where a virtual call would still
        // reach this class's version and an override in a derived suite would be ignored.
        entorno.crearOficina(motor());
        carpeta = entorno.ruta(QStringLiteral("Remozar"));
        QDir().mkpath(carpeta);
    }

    QString historial() const { return entorno.ruta(QStringLiteral("Corvane/Bases/historial.db")); }
    QString fallos() const { return entorno.ruta(QStringLiteral("fallos")); }
    void script(const QString &nombre, const QByteArray &texto) { entorno.escribir(QStringLiteral("Remozar/") + nombre, texto); }
    // Writes five files, of which three are pending. 2.32 is the office's own version and 2.100
    // sorts below it as text, so neither may run; both drop Parametros, so running one by mistake
    // would make the version stamp fail.
    void tresScripts()
    {
        script(QStringLiteral("Ver_2.32.sql"), "DROP TABLE Parametros\r\nGO\r\n");
        script(QStringLiteral("Ver_2.100.sql"), "DROP TABLE Parametros\r\nGO\r\n");
        script(QStringLiteral("Ver_2.33.sql"), kScript233);
        script(QStringLiteral("Ver_2.34.sql"), kScript234);
        script(QStringLiteral("Ver_2.35.sql"), kScript235);
    }
    // The address passed for the version file is not expected to answer, so the target has to come
    // from the "manual:" text. Version and file list are read at this moment; a case that changes
    // them has to load again.
    EstadoRemozar cargar(const QString &lineaComandos = QStringLiteral("manual:2.40"))
    {
        EstadoRemozar e;
        CargarRemozar(e, entorno.gateway(), carpeta, lineaComandos, QStringLiteral("http://127.0.0.1:1/no"));
        return e;
    }
    // Joins the first column with commas, so one expected string covers the number of rows, their
    // order and their content. The marker returned without rows cannot be confused with an empty
    // value.
    QString consulta(const QString &sql)
    {
        Recordset rs;
        auto cn = entorno.conexion(QStringLiteral("HISTORIAL"));
        cn->setSql(sql);
        if (!cn->crearrs(rs))
            return QStringLiteral("<sin filas>");
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext())
            filas.append(rs.campo(0).toString());
        return filas.join(QLatin1Char(','));
    }

    // Members are built in the order of declaration: ajustes takes its path and portapapeles its
    // dialogs from entorno, so entorno must stay first.
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes;
    PortapapelesConOrden portapapeles;
    ProgresoGrabado progreso;
    QString carpeta;
};

TEST_F(OficinaRemozar, CargaNombreVersionScriptsYObjetivo)
{
    tresScripts();
    const EstadoRemozar e = cargar();

    EXPECT_EQ(e.nombreBase, QStringLiteral("PROCESOLEGAJO"));
    EXPECT_EQ(e.VersionBD, QStringLiteral("Ver_2.32.sql"));
    EXPECT_EQ(e.scripts, QStringList({"Ver_2.33.sql", "Ver_2.34.sql", "Ver_2.35.sql"}));
    // archivos keeps the whole listing, five names, while scripts holds the three that sort above
    // Ver_2.32.sql.
    EXPECT_EQ(e.archivos.size(), 5);
    EXPECT_EQ(e.VersionAPP, QStringLiteral("2.40"));
    EXPECT_TRUE(e.cnBaseDatos);
}

TEST_F(OficinaRemozar, VersionConComaYBaseSinVersion)
{
    for (const char *n : {"Ver_2.35.sql", "Ver_2.36.sql", "Ver_2.100.sql"})
        script(QLatin1String(n), "");
    // The comma has to be replaced before the comparison. Left as Ver_2,35.sql, the name would
    // sort below all three files, since ',' comes before '.', and all of them would be pending.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE Parametros SET VersionAPP = '2,35'"));
    EstadoRemozar e = cargar();
    EXPECT_EQ(e.VersionBD, QStringLiteral("Ver_2.35.sql"));
    EXPECT_EQ(e.scripts, QStringList({"Ver_2.36.sql"}));

    // Without a row there is no version to start from, so the whole folder is pending, in text
    // order.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DELETE FROM Parametros"));
    e = cargar();
    EXPECT_EQ(e.VersionBD, QString());
    EXPECT_EQ(e.scripts, QStringList({"Ver_2.100.sql", "Ver_2.35.sql", "Ver_2.36.sql"}));
}

// These run on the embedded databases and through the SQLite ODBC driver.
using OficinaRemozarMotores = PorMotor<OficinaRemozar>;
INSTANTIATE_TEST_SUITE_P(Motores, OficinaRemozarMotores, ambosMotores(), NombreMotor());

TEST_P(OficinaRemozarMotores, TresScriptsEnUnaTransaccionYSello)
{
    tresScripts();
    const EstadoRemozar e = cargar();

    EXPECT_TRUE(Actualizar(e, progreso, portapapeles, fallos()));

    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(progreso.scripts, QStringList({"0 Ver_2.33.sql", "1 Ver_2.34.sql", "2 Ver_2.35.sql"}));
    // 2 + 3 + 2 batches: the version stamp is not announced as one.
    EXPECT_EQ(progreso.lotes.size(), 7);
    // Row 1 reads "primera", so the UPDATE in 2.34 saw the row that 2.33 inserted earlier in the
    // same uncommitted transaction. Rows 3 and 4 show that both statements of a single batch ran.
    EXPECT_EQ(consulta(QStringLiteral("SELECT Id || Texto FROM Notas ORDER BY Id")),
              QStringLiteral("1primera,2dos,3tres,4cuatro"));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_Notas'")), QStringLiteral("1"));
    EXPECT_EQ(consulta(QStringLiteral("SELECT VersionAPP FROM Parametros")), QStringLiteral("2.40"));
    // A successful run saves two settings: Hash keeps the command line as typed, VersionAPP the
    // target taken from it.
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionRemozar, QStringLiteral("Actualizacion"), QStringLiteral("Hash")),
              QStringLiteral("manual:2.40"));
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionRemozar, QStringLiteral("Configuracion"), QStringLiteral("VersionAPP")),
              QStringLiteral("2.40"));
    EXPECT_TRUE(portapapeles.textos.isEmpty());
}

TEST_P(OficinaRemozarMotores, FalloEnElTercerLoteDelSegundoScriptDejaLaBaseComoEstaba)
{
    tresScripts();
    // replace changes the array in place, so it works on a copy and the shared constant stays as
    // the other cases need it.
    script(QStringLiteral("Ver_2.34.sql"), QByteArray(kScript234).replace("UPDATE Notas SET", "UPDATE TablaQueNoExiste SET"));
    const EstadoRemozar e = cargar();
    // Taken after the load, so that the comparison covers the run alone.
    const QString antes = volcadoBase(historial());

    EXPECT_FALSE(Actualizar(e, progreso, portapapeles, fallos()));

    // By the time of the failure Notas had been created and four rows inserted, part of it by a
    // script that had already finished. Equal dumps show that the rollback reaches that earlier
    // script too.
    EXPECT_EQ(volcadoBase(historial()), antes);
    const QString sentencia = QStringLiteral("UPDATE TablaQueNoExiste SET Texto = 'primera' WHERE Id = 1\r\n");
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    const auto &m = entorno.dialogos.mensajes.at(0);
    EXPECT_EQ(m.titulo, QStringLiteral("¡Atencion!"));
    EXPECT_EQ(m.icono, Icono::Critico);
    // "Linea" is the index of the batch in its script, counted from 0, and not a line of text: the
    // UPDATE is the third batch, hence 2. The statement follows the number with nothing in
    // between.
    EXPECT_TRUE(m.texto.contains(QStringLiteral(" Actualización Cancelada. Script: Ver_2.34.sql - Linea: 2") + sentencia))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("TablaQueNoExiste"))) << m.texto.toStdString();
    EXPECT_EQ(portapapeles.textos, QStringList({sentencia}));
    // 0 means that the statement was on the clipboard before the box appeared, so it can be pasted
    // while the message is still on screen.
    EXPECT_EQ(portapapeles.mensajesAntes, 0);
    const QStringList archivos = QDir(fallos()).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    QFile f(QDir(fallos()).filePath(archivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), sentencia);
    EXPECT_TRUE(m.texto.endsWith(QDir::toNativeSeparators(f.fileName()))) << m.texto.toStdString();
    // A cancelled run must not record its target as installed, so the setting stays unset.
    EXPECT_EQ(LeerAjusteUsuario(kAplicacionRemozar, QStringLiteral("Configuracion"), QStringLiteral("VersionAPP")), QString());
}

// A standard user may not write under the program folder: the statement goes, as the daily log does,
// to the same folder under the user's local data folder, and the message says where.
TEST_P(OficinaRemozarMotores, SinPermisoEnLaCarpetaDeRegistrosLaSentenciaVaALaCarpetaDelUsuario)
{
    tresScripts();
    script(QStringLiteral("Ver_2.34.sql"), QByteArray(kScript234).replace("UPDATE Notas SET", "UPDATE TablaQueNoExiste SET"));
    const EstadoRemozar e = cargar();
    // A file where the log folder's parent should be: no folder can be made there.
    const QString cerrada = entorno.escribir(QStringLiteral("cerrada"), "x") + QStringLiteral("/Logs");

    // The folder cannot be made, yet the outcome is still a cancelled update with one message:
    // trouble in saving the statement must neither add a second box nor hide the first error.
    EXPECT_FALSE(Actualizar(e, progreso, portapapeles, cerrada));

    const QString local = QDir(entorno.datosLocales()).filePath(QStringLiteral("Corvane/Vandrel/Logs"));
    EXPECT_EQ(CarpetaFallosRemozarLocal(), local);
    const QStringList archivos = QDir(local).entryList(QDir::Files);
    ASSERT_EQ(archivos.size(), 1);
    // The middle of the name is left open, so the file is found by listing the folder.
    EXPECT_TRUE(archivos.first().startsWith(QStringLiteral("Remozar_")) && archivos.first().endsWith(QStringLiteral(".sql")));
    QFile f(QDir(local).filePath(archivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("UPDATE TablaQueNoExiste SET Texto = 'primera' WHERE Id = 1\r\n"));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.endsWith(
        QStringLiteral("\r\nLa sentencia quedó en el portapapeles y en el archivo ") + QDir::toNativeSeparators(f.fileName())))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
}

// A maker's script tried on the embedded database: its SET lines and bracketed names run; a batch
// with a form the embedded database does not run cancels the update like any failure, naming it.
TEST_F(OficinaRemozar, ScriptDelFabricanteEnLaBaseIncorporada)
{
    script(QStringLiteral("Ver_2.33.sql"), "SET ANSI_NULLS ON\r\nGO\r\nSET QUOTED_IDENTIFIER ON\r\nGO\r\n"
                                           "CREATE TABLE [dbo].[Notas] ([Id] INT NOT NULL, [Texto] NVARCHAR(50) NULL)\r\nGO\r\n"
                                           "INSERT INTO [dbo].[Notas] ([Id], [Texto]) VALUES (1, N'uno')\r\nGO\r\n");
    // The stamp of 2.33 prepares the second half: the next load starts from that version and lists
    // Ver_2.34.sql alone.
    EXPECT_TRUE(Actualizar(cargar(QStringLiteral("manual:2.33")), progreso, portapapeles, fallos()));
    EXPECT_EQ(consulta(QStringLiteral("SELECT Texto FROM Notas")), QStringLiteral("uno"));

    script(QStringLiteral("Ver_2.34.sql"), "INSERT INTO [dbo].[Notas] ([Id], [Texto]) VALUES (2, N'dos')\r\nGO\r\n"
                                           "DECLARE @n INT\r\nSELECT @n = COUNT(*) FROM [dbo].[Notas]\r\nGO\r\n");
    // Taken after the first run, so the state to return to has Notas with its one row. The first
    // batch of 2.34 inserts a second row before DECLARE is met, and that insert has to be undone.
    const QString antes = volcadoBase(historial());
    EXPECT_FALSE(Actualizar(cargar(QStringLiteral("manual:2.34")), progreso, portapapeles, fallos()));

    EXPECT_EQ(volcadoBase(historial()), antes);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.startsWith(
        QStringLiteral("El lote \"DECLARE @n INT\" usa DECLARE, que la base de datos incorporada no ejecuta; se prueba en SQL Server. "
                       "Actualización Cancelada. Script: Ver_2.34.sql - Linea: 1DECLARE @n INT\r\n")))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
}

TEST_F(OficinaRemozar, ListaVaciaSoloSella)
{
    // No script is in the folder, so the run only moves the version from 2.32 to the target.
    const EstadoRemozar e = cargar(QStringLiteral("manual:2.33"));
    ASSERT_TRUE(e.scripts.isEmpty());

    EXPECT_TRUE(Actualizar(e, progreso, portapapeles, fallos()));
    EXPECT_EQ(consulta(QStringLiteral("SELECT VersionAPP FROM Parametros")), QStringLiteral("2.33"));
    EXPECT_TRUE(progreso.lotes.isEmpty());
}

TEST_P(OficinaRemozarMotores, ScriptQueNoSePuedeLeerNombraElScriptYLaUltimaSentencia)
{
    tresScripts();
    const EstadoRemozar e = cargar();
    // Removed after the load: the state holds names, and a script's text is read when its turn
    // comes, so the run meets the gap with 2.33 already applied.
    QFile::remove(QDir(carpeta).filePath(QStringLiteral("Ver_2.34.sql")));
    const QString antes = volcadoBase(historial());

    EXPECT_FALSE(Actualizar(e, progreso, portapapeles, fallos()));

    EXPECT_EQ(volcadoBase(historial()), antes);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    // No batch of 2.34 had begun, so the index is 0 and the statement shown is the last one that
    // ran, the INSERT of 2.33.
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(
        QStringLiteral(" Actualización Cancelada. Script: Ver_2.34.sql - Linea: 0INSERT INTO Notas (Id, Texto) VALUES (1, 'uno')\r\n")))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
}

TEST_P(OficinaRemozarMotores, FalloDelSelloNombraElUltimoScript)
{
    // The script itself succeeds but takes away the table that the closing stamp updates, so the
    // failure comes after the last batch.
    script(QStringLiteral("Ver_2.33.sql"), "DROP TABLE Parametros\r\nGO\r\n");
    const EstadoRemozar e = cargar();
    const QString antes = volcadoBase(historial());

    EXPECT_FALSE(Actualizar(e, progreso, portapapeles, fallos()));

    EXPECT_EQ(volcadoBase(historial()), antes);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    // The stamp belongs to no script, so the message carries the name of the last one run. Its
    // statement is shown with the ? of the parameter, not with the version.
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(
        QStringLiteral(" Actualización Cancelada. Script: Ver_2.33.sql - Linea: 0UPDATE Parametros SET VersionAPP = ?")))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
}

TEST_F(OficinaRemozar, SinTransaccionNoSeEjecutaNada)
{
    tresScripts();
    const EstadoRemozar e = cargar();
    // The run works on this same connection, so a transaction already open here makes its own
    // start fail before any script is announced.
    Conexion &cn = e.cnBaseDatos->GetAssemblyConnection();
    cn.BeginTrans();
    // The transaction is the test's, held only so that the run's own cannot begin: the box that says
    // so is shown with none of the program's transactions open.
    reiniciarTransaccionesAbiertas();

    EXPECT_FALSE(Actualizar(e, progreso, portapapeles, fallos()));

    cn.RollbackTrans();
    EXPECT_TRUE(progreso.scripts.isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QStringLiteral("in procedure cmd_Actualizar_Click of Formulario Form1")))
        << entorno.dialogos.mensajes.at(0).texto.toStdString();
    // No batch had begun, so there is no statement to keep and the clipboard is left untouched.
    EXPECT_TRUE(portapapeles.textos.isEmpty());
    EXPECT_EQ(consulta(QStringLiteral("SELECT VersionAPP FROM Parametros")), QStringLiteral("2.32"));
}

TEST_P(OficinaRemozarMotores, ScriptEnCodigoDeWindowsYEnUtf8)
{
    // Without a byte order mark the single byte F1 must be read as ñ in the Windows code page. The
    // escape ends there because the letter after it, o, is not a hexadecimal digit; a following a
    // to f would be swallowed by it.
    script(QStringLiteral("Ver_2.33.sql"), "CREATE TABLE Notas (Texto VARCHAR(20))\r\nGO\r\nINSERT INTO Notas VALUES ('Se\xf1or')\r\nGO\r\n");
    // This one opens with the UTF-8 mark and writes ñ as two bytes, C3 B1. The encoding is thus
    // settled for each script and not once per run, and the mark must not reach the database as
    // part of the first statement.
    script(QStringLiteral("Ver_2.34.sql"), "\xef\xbb\xbfINSERT INTO Notas VALUES ('Ni\xc3\xb1o')\r\nGO\r\n");

    EXPECT_TRUE(Actualizar(cargar(), progreso, portapapeles, fallos()));
    EXPECT_EQ(consulta(QStringLiteral("SELECT Texto FROM Notas ORDER BY Texto")), QStringLiteral("Niño,Señor"));
}

} // namespace
