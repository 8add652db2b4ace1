#include "outbound/core/log_diario.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QDateTime g_ahora;
QDateTime relojDePrueba()
{
    return g_ahora;
}

const QByteArray kSeparador = QByteArray(94, '-') + "\r\n";

// The debug window as the log sees it: shown or hidden, and its text.
class VentanaDePrueba : public VentanaDebug
{
public:
    bool mostrada = false;
    QString contenido;

    bool visible() const override { return mostrada; }
    QString texto() const override { return contenido; }
    void setTexto(const QString &texto) override { contenido = texto; }
};

class LogDiarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ahora = QDateTime(QDate(2015, 5, 28), QTime(14, 3, 9));
        setRelojLog(relojDePrueba);
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel")));
    }
    void TearDown() override
    {
        setRelojLog(nullptr);
        setVentanaDebug(nullptr);
    }

    QString logs() const { return entorno.ruta(QStringLiteral("Corvane/Vandrel/Logs")); }
    QByteArray leer(const QString &nombre) const
    {
        QFile f(QDir(logs()).filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EntornoPrueba entorno;
};

TEST_F(LogDiarioTest, PrimeraLineaDelDiaCreaCarpetaYArchivoConSeparador)
{
    ASSERT_FALSE(QFileInfo::exists(logs()));
    EXPECT_EQ(GetLogFolder(), logs());
    EXPECT_EQ(GetLogDatePart(), QStringLiteral("20150528.Log"));

    WriteLog(QStringLiteral("Iniciando conexion a INTERNOS"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")),
              kSeparador + "28/05/2015 14:03:09 - Iniciando conexion a INTERNOS\r\n");

    g_ahora = g_ahora.addSecs(1);
    WriteLog(QStringLiteral("Segunda"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")),
              kSeparador + "28/05/2015 14:03:09 - Iniciando conexion a INTERNOS\r\n28/05/2015 14:03:10 - Segunda\r\n");
    EXPECT_EQ(QDir(logs()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(LogDiarioTest, FormaDeLasLineas)
{
    struct Caso
    {
        const char *mensaje;   // UTF-8
        QByteArray linea;      // as written: Windows-1252, CR LF
    };
    const Caso casos[] = {
        {"", "28/05/2015 14:03:09 - \r\n"},
        {"Operación Ñandú 100 €", "28/05/2015 14:03:09 - Operaci\xF3n \xD1" "and\xFA" " 100 \x80\r\n"},
        // One call is one line: a line break in the message cannot start a forged dated line.
        {"dos\r\nrenglones", "28/05/2015 14:03:09 - dos | renglones\r\n"},
        {"x\r\n28/05/2015 14:03:10 - Finalizar Programa", "28/05/2015 14:03:09 - x | 28/05/2015 14:03:10 - Finalizar Programa\r\n"},
        {"a\nb\rc\n\rd\r\n", "28/05/2015 14:03:09 - a | b | c |  | d | \r\n"},
        {"tab\tqueda", "28/05/2015 14:03:09 - tab\tqueda\r\n"},
        {"fuera de página: 中", "28/05/2015 14:03:09 - fuera de p\xE1gina: ?\r\n"},
    };
    for (const Caso &c : casos) {
        QFile::remove(GetLogFileName());
        WriteLog(QString::fromUtf8(c.mensaje));
        EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), kSeparador + c.linea) << c.mensaje;
    }
}

TEST_F(LogDiarioTest, CadaLineaBuscaElArchivoDeSuDia)
{
    WriteLog(QStringLiteral("antes"));
    g_ahora = QDateTime(QDate(2015, 5, 29), QTime(0, 0, 1));
    WriteLog(QStringLiteral("despues"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), kSeparador + "28/05/2015 14:03:09 - antes\r\n");
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150529.Log")), kSeparador + "29/05/2015 00:00:01 - despues\r\n");

    // A day's file removed meanwhile starts again with its separator.
    QFile::remove(QDir(logs()).filePath(QStringLiteral("ProcesoVandrelB2V_20150529.Log")));
    WriteLog(QStringLiteral("otra vez"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150529.Log")), kSeparador + "29/05/2015 00:00:01 - otra vez\r\n");
}

// The log folder cannot take the line: the line goes to the same day's file under the user's local
// data folder, the debug window says so once, and no message box stops the work.
struct CasoSinCarpeta
{
    const char *nombre;
    void (*impedir)(const QString &logs);   // makes the log folder unwritable
    bool soloComoUsuarioComun;              // a read-only folder does not stop an administrator
};

void PrintTo(const CasoSinCarpeta &c, std::ostream *os)
{
    *os << c.nombre;
}

class LogSinCarpetaTest : public LogDiarioTest, public ::testing::WithParamInterface<CasoSinCarpeta>
{
};

TEST_P(LogSinCarpetaTest, LaLineaVaALaCarpetaLocalYSeAvisaUnaVez)
{
    const CasoSinCarpeta &c = GetParam();
    if (c.soloComoUsuarioComun) {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "Windows ignores the read-only attribute of a folder; its ACLs are what a standard user meets";
#else
        QDir().mkpath(logs());
        QFile::setPermissions(logs(), QFile::ReadOwner | QFile::ExeOwner);
        QFile prueba(QDir(logs()).filePath(QStringLiteral("prueba")));
        const bool escribe = prueba.open(QIODevice::WriteOnly);
        prueba.remove();
        QFile::setPermissions(logs(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (escribe)
            GTEST_SKIP() << "run as an administrator (root), who writes in a read-only folder";
#endif
    }
    c.impedir(logs());
    VentanaDePrueba ventana;
    ventana.mostrada = true;
    setVentanaDebug(&ventana);

    WriteLog(QStringLiteral("primera"));
    LogDebug(QStringLiteral("segunda"));
    QFile::setPermissions(logs(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(GetLogFolderLocal(), QDir(entorno.datosLocales()).filePath(QStringLiteral("Corvane/Vandrel/Logs")));
    QFile local(QDir(GetLogFolderLocal()).filePath(QStringLiteral("ProcesoVandrelB2V_20150528.Log")));
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    EXPECT_EQ(local.readAll(), kSeparador + "28/05/2015 14:03:09 - primera\r\n28/05/2015 14:03:09 - segunda\r\n");
    EXPECT_FALSE(QFileInfo(QDir(logs()).filePath(QStringLiteral("ProcesoVandrelB2V_20150528.Log"))).isFile());
    EXPECT_EQ(ventana.contenido.count(QStringLiteral("El registro diario no se puede escribir en ")), 1) << ventana.contenido.toStdString();
    EXPECT_TRUE(ventana.contenido.contains(QDir::toNativeSeparators(GetLogFolderLocal()))) << ventana.contenido.toStdString();
    EXPECT_TRUE(ventana.contenido.endsWith(QStringLiteral("28/05/2015 14:03:09segunda\r\n"))) << ventana.contenido.toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Carpetas, LogSinCarpetaTest,
    ::testing::Values(
        // The product folder is missing: the log never creates more than its own last level.
        CasoSinCarpeta{"SinLaCarpetaDelProducto",
                       [](const QString &logs) { QDir(QFileInfo(logs).absolutePath()).removeRecursively(); }, false},
        CasoSinCarpeta{"CarpetaDeSoloLectura",
                       [](const QString &logs) {
                           QDir().mkpath(logs);
                           QFile::setPermissions(logs, QFile::ReadOwner | QFile::ExeOwner);
                       },
                       true},
        // The day's file cannot be made: a folder holds its name.
        CasoSinCarpeta{"ElArchivoDelDiaNoSePuedeCrear",
                       [](const QString &logs) { QDir().mkpath(QDir(logs).filePath(QStringLiteral("ProcesoVandrelB2V_20150528.Log"))); },
                       false}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(LogDiarioTest, SinNingunaCarpetaSeAvisaUnaVezYLaSiguienteLineaSeEscribe)
{
    QDir(entorno.ruta(QStringLiteral("Corvane"))).removeRecursively();
    // A file where the user's data folder's "Corvane" should be.
    QFile bloqueo(QDir(entorno.datosLocales()).filePath(QStringLiteral("Corvane")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    VentanaDePrueba ventana;
    ventana.mostrada = true;
    setVentanaDebug(&ventana);
    WriteLog(QStringLiteral("perdida"));
    WriteLog(QStringLiteral("perdida"));
    EXPECT_FALSE(QFileInfo::exists(entorno.ruta(QStringLiteral("Corvane"))));
    EXPECT_EQ(GetLogFileName(), QString());
    EXPECT_EQ(ventana.contenido.count(QStringLiteral("El registro diario no se puede escribir ni en ")), 1) << ventana.contenido.toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());

    // Nothing is remembered between lines: once the way is clear the next line is written.
    QDir().mkpath(logs());
    WriteLog(QStringLiteral("escrita"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), kSeparador + "28/05/2015 14:03:09 - escrita\r\n");
}

TEST_F(LogDiarioTest, CopiaEnLaVentanaDeDepuracion)
{
    struct Llamada
    {
        const char *mensaje;
        bool limpiar;
    };
    struct Caso
    {
        const char *nombre;
        bool mostrada;
        QVector<Llamada> llamadas;
        const char *texto;
    };
    const Caso casos[] = {
        {"oculta guarda solo la ultima", false, {{"uno", false}, {"dos", false}}, "28/05/2015 14:03:09dos\r\n"},
        {"mostrada acumula", true, {{"uno", false}, {"dos", false}}, "de antes\r\n28/05/2015 14:03:09uno\r\n28/05/2015 14:03:09dos\r\n"},
        {"limpiar deja solo la propia", true, {{"uno", false}, {"=====", true}}, "28/05/2015 14:03:09=====\r\n"},
        {"limpiar y luego acumula", true, {{"=====", true}, {"dos", false}}, "28/05/2015 14:03:09=====\r\n28/05/2015 14:03:09dos\r\n"},
    };
    for (const Caso &c : casos) {
        VentanaDePrueba ventana;
        ventana.mostrada = c.mostrada;
        ventana.contenido = QStringLiteral("de antes\r\n");
        setVentanaDebug(&ventana);
        QFile::remove(GetLogFileName());
        const int eventos = entorno.dialogos.eventosProcesados;

        QByteArray archivo = kSeparador;
        for (const Llamada &l : c.llamadas) {
            LogDebug(QString::fromLatin1(l.mensaje), l.limpiar);
            archivo += "28/05/2015 14:03:09 - " + QByteArray(l.mensaje) + "\r\n";
        }
        EXPECT_EQ(ventana.contenido, QString::fromLatin1(c.texto)) << c.nombre;
        // Every line also reaches the file; a hidden window is never given a repaint.
        EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), archivo) << c.nombre;
        if (!c.mostrada) {
            EXPECT_EQ(entorno.dialogos.eventosProcesados, eventos) << c.nombre;
        }
        setVentanaDebug(nullptr);
    }
}

// A shown window repaints once for a batch of lines, not for every line.
TEST_F(LogDiarioTest, LaVentanaMostradaRepintaPorTandas)
{
    VentanaDePrueba ventana;
    ventana.mostrada = true;
    setVentanaDebug(&ventana);
    const int eventos = entorno.dialogos.eventosProcesados;
    for (int i = 0; i < 2 * kLineasPorRepintado; ++i)
        LogDebug(QStringLiteral("linea %1").arg(i));
    EXPECT_EQ(entorno.dialogos.eventosProcesados - eventos, 2);
    EXPECT_EQ(ventana.contenido.count(QStringLiteral("\r\n")), 2 * kLineasPorRepintado);
    setVentanaDebug(nullptr);
}

// Within a LogDiarioAbierto the day's file stays open; what it holds is what a line at a time writes,
// and a line of the next day still opens the next day's file.
TEST_F(LogDiarioTest, ArchivoAbiertoEscribeLoMismoQueLineaALinea)
{
    const QStringList mensajes = {QStringLiteral("uno"), QStringLiteral("Operación Ñandú"), QStringLiteral("dos\r\nrenglones"),
                                  QString()};
    for (const QString &m : mensajes)
        WriteLog(m);
    const QByteArray lineaALinea = leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log"));
    QFile::remove(GetLogFileName());
    {
        LogDiarioAbierto abierto;
        for (const QString &m : mensajes) {
            LogDiarioAbierto anidado;
            WriteLog(m);
        }
        EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), lineaALinea);
        g_ahora = QDateTime(QDate(2015, 5, 29), QTime(0, 0, 1));
        WriteLog(QStringLiteral("despues"));
        g_ahora = QDateTime(QDate(2015, 5, 28), QTime(23, 59, 59));
    }
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), lineaALinea);
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150529.Log")), kSeparador + "29/05/2015 00:00:01 - despues\r\n");
    // Once the scope ends the file is looked for anew: removed meanwhile, it starts with its separator.
    QFile::remove(QDir(logs()).filePath(QStringLiteral("ProcesoVandrelB2V_20150528.Log")));
    WriteLog(QStringLiteral("otra"));
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), kSeparador + "28/05/2015 23:59:59 - otra\r\n");
}

// Within an open day's file each line of a long run is in the file as soon as it is logged, with
// the same bytes as line by line: nothing is held back for a later write that a kill would lose.
TEST_F(LogDiarioTest, ArchivoAbiertoTieneCadaLineaEnCuantoSeRegistra)
{
    QStringList mensajes;
    for (int i = 0; i < 3000; ++i)
        mensajes << QStringLiteral("Articulo %1 procesado: código Ñ-%2").arg(i).arg(i * 7);
    for (const QString &m : mensajes)
        WriteLog(m);
    const QByteArray lineaALinea = leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log"));
    ASSERT_GT(lineaALinea.size(), 128 * 1024);
    QFile::remove(GetLogFileName());
    {
        LogDiarioAbierto abierto;
        qsizetype hasta = kSeparador.size();
        for (qsizetype i = 0; i < mensajes.size(); ++i) {
            if (i % 2)
                LogDebug(mensajes.at(i));
            else
                WriteLog(mensajes.at(i));
            hasta = lineaALinea.indexOf("\r\n", hasta) + 2;
            // Read back every so often (every line would take the test minutes): the file ends with
            // the line just logged.
            if (i < 10 || i % 97 == 0 || i == mensajes.size() - 1) {
                ASSERT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), lineaALinea.left(hasta)) << "linea " << i;
            }
        }
    }
    EXPECT_EQ(leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log")), lineaALinea);
}

// Two programs log into the same day's file at once (a second instance, another operator of the same
// terminal server), each keeping it open as a generation does: the file holds every line of both,
// whole, each program's in the order it logged them. Both hold the file open before either writes
// the bulk of its lines, so a program that wrote where the file ended when it opened it would write
// over the other's lines.
TEST_F(LogDiarioTest, DosProgramasEnElMismoArchivoDelDiaConservanCadaLinea)
{
    WriteLog(QStringLiteral("antes"));   // the day's file is there: neither child makes it
    constexpr int kLineas = 3000;
    const QStringList nombres = {QStringLiteral("primero"), QStringLiteral("segundo")};
    QProcess hijos[2];
    for (int h = 0; h < 2; ++h) {
        hijos[h].setProgram(QStringLiteral(LOG_DIARIO_CONCURRENTE_HIJO));
        hijos[h].setArguments({entorno.carpeta(), entorno.datosLocales(), g_ahora.toString(Qt::ISODate), nombres[h],
                               QString::number(kLineas)});
        hijos[h].start();
        ASSERT_TRUE(hijos[h].waitForStarted()) << hijos[h].errorString().toStdString();
    }
    for (QProcess &hijo : hijos) {
        for (int espera = 0; espera < 120 && !hijo.canReadLine() && hijo.state() == QProcess::Running; ++espera)
            hijo.waitForReadyRead(1000);
        // Trimmed: on Windows the child's standard output ends its lines with CR LF.
        ASSERT_EQ(hijo.readLine().trimmed(), QByteArray("listo")) << hijo.readAllStandardError().toStdString();
    }
    for (QProcess &hijo : hijos)
        hijo.write("sigue\n");
    for (QProcess &hijo : hijos) {
        hijo.closeWriteChannel();
        ASSERT_TRUE(hijo.waitForFinished(120000));
        EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
        EXPECT_EQ(hijo.readAll().trimmed(), QByteArray("terminado"));
    }

    const QByteArray archivo = leer(QStringLiteral("ProcesoVandrelB2V_20150528.Log"));
    ASSERT_TRUE(archivo.startsWith(kSeparador + "28/05/2015 14:03:09 - antes\r\n"));
    ASSERT_TRUE(archivo.endsWith("\r\n")) << "the file ends with a whole line";
    QList<QByteArray> lineas = archivo.split('\n');
    lineas.removeLast();
    lineas.remove(0, 2);
    int siguiente[2] = {0, 0};
    for (const QByteArray &linea : std::as_const(lineas)) {
        // "<date> <time> - <name> <n> <n % 37 times x>\r"
        const QList<QByteArray> partes = linea.mid(22).chopped(1).split(' ');
        const int h = partes.size() == 3 ? int(nombres.indexOf(QString::fromLatin1(partes[0]))) : -1;
        ASSERT_GE(h, 0) << "not a child's line: " << linea.toStdString();
        const int n = siguiente[h]++;
        ASSERT_EQ(linea, "28/05/2015 14:03:09 - " + nombres[h].toLatin1() + ' ' + QByteArray::number(n) + ' '
                             + QByteArray(n % 37, 'x') + '\r')
            << "line " << n << " of " << nombres[h].toStdString() << " is not the next one in the file";
    }
    EXPECT_EQ(siguiente[0], kLineas);
    EXPECT_EQ(siguiente[1], kLineas);
}

TEST_F(LogDiarioTest, SinVentanaLaCopiaQuedaOculta)
{
    LogDebug(QStringLiteral("uno"));
    LogDebug(QStringLiteral("dos"));
    EXPECT_FALSE(ventanaDebug().visible());
    EXPECT_EQ(ventanaDebug().texto(), QStringLiteral("28/05/2015 14:03:09dos\r\n"));
}

} // namespace
