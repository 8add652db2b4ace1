#include "outbound/window/frm_main.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "components/rutas.h"
#include "components/sentencias_en_partes.h"
#include "components/sistema_archivos.h"
#include "components/transacciones_abiertas.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/inicio.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/entidades.h"
#include "outbound/window/frm_view.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/herramienta_externa.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/otro_programa.h"
#include "tests/support/por_motor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

class RelojPrueba : public RelojEnvio
{
public:
    QDateTime ahora() const override { return momento; }
    void esperar(int milisegundos) override { momento = momento.addMSecs(milisegundos); }
    QDateTime momento{QDate(2026, 12, 17), QTime(9, 30, 0)};
};

namespace {

// The main window on the demo office, as the operator uses it: a row chosen in the list, Enter to
// generate its document, F12 to send it.
class GeneracionEnvioTest : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }
    // What a case changes in the office's data-access configuration before the program starts.
    virtual void prepararConfiguracion(const QString &) {}

    void SetUp() override
    {
        reiniciarEstado();
        const QString ini = OficinaDemo::crear(entorno.carpeta());
        configurarMotor(ini, motor());
        prepararConfiguracion(ini);
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
        ventana->setRelojEnvio(reloj);
        ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo);
        ventana->show();
        grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
        ASSERT_NE(grilla, nullptr);
        entorno.dialogos.mensajes.clear();
    }
    void TearDown() override
    {
        ventana.reset();
        reiniciarEstado();
    }

    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }

    QString carpeta(const char *nombre)
    {
        return QDir::cleanPath(entorno.ruta(QStringLiteral("Corvane/Vandrel/")) + QString::fromLatin1(nombre));
    }
    QStringList archivos(const char *nombre)
    {
        return QDir(carpeta(nombre)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QVariant columna(const QString &despacho, const char *columna)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = ?").arg(QString::fromLatin1(columna)),
                  {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0) : QVariant();
    }

    int fila(const QString &despacho)
    {
        for (int r = 0; r < grilla->rowCount(); ++r)
            if (grilla->item(r, 0)->text() == despacho)
                return r;
        return -1;
    }

    // After a generation the list was reloaded with the declaration's row where it was, selected,
    // showing `estado`, and the grid takes keys again.
    void listaRecargadaEnLaFila(const QString &despacho, const QString &estado)
    {
        const int r = fila(despacho);
        ASSERT_GE(r, 0);
        EXPECT_EQ(grilla->currentRow(), r);
        EXPECT_EQ(grilla->item(r, 10)->text(), estado);
        EXPECT_TRUE(grilla->isEnabled());
        EXPECT_FALSE(mod().bProcesando);
        EXPECT_FALSE(mod().bHayErrores);
    }

    // Selects the declaration's row and presses the key on the grid.
    void pulsar(const QString &despacho, Qt::Key tecla)
    {
        const int r = fila(despacho);
        ASSERT_GE(r, 0) << despacho.toStdString();
        grilla->setFocus();
        grilla->setCurrentCell(r, 0);
        QTest::keyClick(grilla, tecla);
    }

    // The answers the generation of the demo import asks for, as the operator gives them: Enter on
    // every box that offers a value (the broker and process references), and typed where a box
    // offers nothing: release and fulfilment dates, no payment date, the green channel.
    void responderPreguntasImportacion()
    {
        entorno.dialogos.aceptarOfrecidos = true;
        entorno.dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(),
                                     QStringLiteral("V")};
    }

    QString textos() const { return entorno.dialogos.textos().join(QStringLiteral("\n | ")); }

    const QString kImportacion = QStringLiteral("26001IC04012345A");
    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes{entorno.ruta(QStringLiteral("usuario.ini"))};
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};
    RelojPrueba reloj;
    std::unique_ptr<Frm_Main> ventana;
    QTableWidget *grilla = nullptr;
};

TEST_F(GeneracionEnvioTest, EnterGeneraYF12EnviaLaImportacion)
{
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    EXPECT_EQ(archivos("XML"), QStringList{nombre + QStringLiteral(".xml")});
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Ok"));
    // The broker reference offered is the one the declaration holds: accepting it leaves the row
    // bound to its operation.
    ASSERT_FALSE(entorno.dialogos.ofrecidos.isEmpty());
    EXPECT_EQ(entorno.dialogos.ofrecidos.first(), QStringLiteral("XYZAR40012"));
    EXPECT_EQ(columna(kImportacion, "IDENTIFICADOR_PROPIO").toString(), QStringLiteral("XYZAR40012"));
    // The list was reloaded with the row where it was, selected, and the grid takes keys again.
    listaRecargadaEnLaFila(kImportacion, QStringLiteral("PRC/Ok"));

    // F12 with Yes: the copy lands in the import pre-FTP folder (unzipped here).
    cfg().bCFG_ComprimirZIP = false;
    entorno.dialogos.mensajes.clear();
    pulsar(kImportacion, Qt::Key_F12);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << textos().toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("El archivo [") + nombre + QLatin1Char(']')));
    EXPECT_EQ(entorno.dialogos.mensajes.first().botones, Botones::SiNo);
    EXPECT_EQ(archivos("PreFTP"), QStringList{nombre + QStringLiteral(".XML")});
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(grilla->item(fila(kImportacion), 10)->text(), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(grilla->currentRow(), fila(kImportacion));
    // No profile but KD registers files.
    EXPECT_EQ(mod().cnREGOPERACIONES, nullptr);

    // No: not sent, its sending date cleared.
    entorno.dialogos.respuestas = {Respuesta::No};
    pulsar(kImportacion, Qt::Key_F12);
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Err"));
    EXPECT_TRUE(columna(kImportacion, "Xml_Enviado").isNull());
}

// With the ZIP setting on, both folders hold one archive whose single entry is the document, and a
// document folder typed without its closing separator still sends.
// The daily log's clock for the generation that runs across midnight: each reading one second after
// the one before, from half a minute before the midnight that ends a month (a day the office has
// logged nothing on).
QDateTime g_momentoMedianoche;
QDateTime relojQueCruzaLaMedianoche()
{
    g_momentoMedianoche = g_momentoMedianoche.addSecs(1);
    return g_momentoMedianoche;
}

// A generation that runs across midnight: each line goes into the file of the day it is dated, the
// lines of 23:59:59 and before into that day's file, from 00:00:00 on into the next day's, which
// starts with its line of dashes; no line is lost or written twice (one reading of the clock per
// line, so the seconds of both files follow one another).
TEST_F(GeneracionEnvioTest, LaGeneracionQueCruzaLaMedianocheEscribeCadaLineaEnElArchivoDeSuDia)
{
    responderPreguntasImportacion();
    g_momentoMedianoche = QDateTime(QDate(2027, 3, 31), QTime(23, 59, 29));
    setRelojLog(relojQueCruzaLaMedianoche);
    pulsar(kImportacion, Qt::Key_Return);
    setRelojLog(nullptr);
    ASSERT_FALSE(columna(kImportacion, "Xml_B2VFile").toString().isEmpty()) << textos().toStdString();

    QVector<QDateTime> momentos;
    for (const char *dia : {"20270331", "20270401"}) {
        SCOPED_TRACE(dia);
        QFile f(QDir(carpeta("Logs")).filePath(QStringLiteral("ProcesoVandrelB2V_%1.Log").arg(QString::fromLatin1(dia))));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QList<QByteArray> lineas = f.readAll().split('\n');
        ASSERT_EQ(lineas.takeLast(), QByteArray());
        ASSERT_EQ(lineas.takeFirst(), QByteArray(94, '-') + '\r');
        ASSERT_FALSE(lineas.isEmpty());
        for (const QByteArray &l : std::as_const(lineas)) {
            const QDateTime t = QDateTime::fromString(QString::fromLatin1(l.left(19)), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            ASSERT_TRUE(t.isValid()) << l.toStdString();
            EXPECT_EQ(t.date().toString(QStringLiteral("yyyyMMdd")), QString::fromLatin1(dia)) << l.toStdString();
            momentos << t;
        }
    }
    ASSERT_GT(momentos.size(), 31);
    EXPECT_EQ(momentos.first(), QDateTime(QDate(2027, 3, 31), QTime(23, 59, 30)));
    for (qsizetype i = 1; i < momentos.size(); ++i)
        ASSERT_EQ(momentos.at(i - 1).secsTo(momentos.at(i)), 1) << "line " << i;
    EXPECT_EQ(momentos.constLast(), g_momentoMedianoche);
}

TEST_F(GeneracionEnvioTest, ConZipAmbasCarpetasGuardanElArchivo)
{
    cfg().sCFG_RUTAXML = carpeta("XML");
    cfg().bCFG_ComprimirZIP = true;
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    pulsar(kImportacion, Qt::Key_F12);
    const QString zip = QStringLiteral("QMX.K3WD94.IMPO.ZIP261217093000");
    EXPECT_EQ(archivos("PreFTP"), QStringList{zip});
    EXPECT_EQ(archivos("XML"), (QStringList{zip, nombre + QStringLiteral(".xml")}));
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("ENV/Ok"));
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        for (const char *c : {"XML", "PreFTP"}) {
            const SalidaHerramienta unzip = ejecutarHerramienta(QStringLiteral("unzip"), {QStringLiteral("-l"), QDir(carpeta(c)).filePath(zip)});
            ASSERT_TRUE(unzip.terminada);
            const QString &lista = unzip.salida;
            EXPECT_TRUE(lista.contains(QLatin1Char(' ') + nombre + QStringLiteral(".xml\n"))) << lista.toStdString();
            EXPECT_TRUE(lista.contains(QLatin1String("1 file"))) << lista.toStdString();
        }
    }
    // A second send in the same second makes a new archive name.
    pulsar(kImportacion, Qt::Key_F12);
    EXPECT_EQ(archivos("PreFTP"), (QStringList{zip, QStringLiteral("QMX.K3WD94.IMPO.ZIP261217093001")}));
}

TEST_F(GeneracionEnvioTest, F12SobreUnaGeneracionFallidaSeRechaza)
{
    const QString fallida = QStringLiteral("26001IC04012351F");
    const QString proceso = grilla->item(fila(fallida), 6)->text();
    pulsar(fallida, Qt::Key_F12);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().texto,
              QStringLiteral("El proceso [") + proceso +
                  QStringLiteral("] ,no se generó o contiene errores, no se podra transferir dicha operacion al FTP\r\n"
                                 "Verifique antes de transferir que la operacion se haya realizado correctamente."));
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Exclamacion);
    EXPECT_EQ(columna(fallida, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
    EXPECT_TRUE(archivos("PreFTP").isEmpty());
}

// A document that cannot be written (its folder is missing) shows why, records PRC/Err and leaves
// the list usable.
TEST_F(GeneracionEnvioTest, UnDocumentoQueNoSePuedeEscribirQuedaEnError)
{
    cfg().sCFG_RUTAXML = carpeta("NoExiste");
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
    EXPECT_TRUE(columna(kImportacion, "Xml_B2VFile").isNull());
    EXPECT_TRUE(textos().contains(QLatin1String("XMLDespacho"))) << textos().toStdString();
    EXPECT_TRUE(grilla->isEnabled());
    EXPECT_FALSE(mod().bProcesando);
    EXPECT_FALSE(mod().bHayErrores);
    EXPECT_EQ(grilla->item(fila(kImportacion), 10)->text(), QStringLiteral("PRC/Err"));
}

// A database that fails at one step of the generation: what the test does to it before Enter.
struct CasoBaseQueFalla
{
    const char *nombre;
    const char *perfil;         // the client profile
    bool licencia;              // the demo licence, else the demo import
    const char *sabotaje;       // run on the declaration database (HISTORIAL)
    const char *error;          // in the first error, which the failure message names
    const char *mensajePropio;  // the failing step's own message, shown as always
    int estadoKD;               // the registered file's state after it (KD), -1: not looked at
};

class BaseQueFallaDuranteLaGeneracion : public GeneracionEnvioTest, public ::testing::WithParamInterface<CasoBaseQueFalla>
{
protected:
    QString logDelDia()
    {
        QString texto;
        for (const QString &carpeta : {GetLogFolder(), GetLogFolderLocal()}) {
            QDir dir(carpeta);
            for (const QString &nombre : dir.entryList(QDir::Files)) {
                QFile f(dir.filePath(nombre));
                if (f.open(QIODevice::ReadOnly))
                    texto += QString::fromLatin1(f.readAll());
            }
        }
        return texto;
    }
};

// A read or a store that fails in any step (a relation read, a field's store, an item's read, a KD
// lookup without a handler of its own) makes the generation a failed one: PRC/Err (F12 refuses it),
// no "se ha generado" but a message that the document was not generated naming the first error, no
// document left in the folder, every error in the daily log, and the list reloaded on the same row,
// as after a good generation. The step's own message is still shown.
TEST_P(BaseQueFallaDuranteLaGeneracion, LaGeneracionFallaYLoDice)
{
    const CasoBaseQueFalla &c = GetParam();
    cfg().sCFG_ClienteRef = QString::fromLatin1(c.perfil);
    const QString despacho = c.licencia ? QStringLiteral("26001DJAI000795J") : kImportacion;
    // The row was sent before: a failed generation must not leave it looking sendable.
    mod().cnHISTORIAL->setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Status = 'ENV/Ok' WHERE DESPACHO = ?"),
                              {despacho});
    mod().cnHISTORIAL->ejecutar();
    ventana->recargarLista(fila(despacho));
    ASSERT_EQ(grilla->item(fila(despacho), 10)->text(), QStringLiteral("ENV/Ok"));
    mod().cnHISTORIAL->ejecutarLote(QString::fromLatin1(c.sabotaje));

    if (c.licencia)
        entorno.dialogos.aceptarOfrecidos = true;
    else
        responderPreguntasImportacion();
    pulsar(despacho, Qt::Key_Return);
    const QString dichos = textos();

    EXPECT_EQ(columna(despacho, "Xml_Status").toString(), QStringLiteral("PRC/Err")) << dichos.toStdString();
    EXPECT_FALSE(dichos.contains(QLatin1String("se ha generado"))) << dichos.toStdString();
    EXPECT_TRUE(dichos.contains(QString::fromUtf8(c.mensajePropio))) << dichos.toStdString();
    // The list was reloaded with the row where it was, and takes keys again.
    listaRecargadaEnLaFila(despacho, QStringLiteral("PRC/Err"));
    const DialogosGuionados::Mensaje *aviso = nullptr;
    for (const auto &m : std::as_const(entorno.dialogos.mensajes))
        if (m.texto.startsWith(QStringLiteral("No se generó el documento de la operacion [") + despacho + QLatin1Char(']')))
            aviso = &m;
    ASSERT_NE(aviso, nullptr) << dichos.toStdString();
    EXPECT_TRUE(aviso->texto.contains(QString::fromLatin1(c.error))) << aviso->texto.toStdString();
    EXPECT_EQ(aviso->icono, Icono::Critico);
    EXPECT_TRUE(archivos("XML").isEmpty()) << archivos("XML").join(QLatin1Char(' ')).toStdString();

    const QString log = logDelDia();
    EXPECT_TRUE(log.contains(QLatin1String("Error de base de datos en [HISTORIAL]: Error -2147217900 ("))) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromLatin1(c.error))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Fin de proceso: ") + despacho)) << log.toStdString();


    if (c.estadoKD >= 0) {
        Conexion &registro = *mod().oDataGateway->getDataConnectionByEntity(QStringLiteral("REGOPERACIONES"));
        registro.setSql(QStringLiteral("SELECT EstadoID FROM Archivos WHERE BrokerReference = ?"), {QStringLiteral("XYZAR40012")});
        Recordset rs;
        ASSERT_TRUE(registro.crearrs(rs));
        EXPECT_EQ(rs.campo(0).toInt(), c.estadoKD);
    }

    // F12 refuses it and sends nothing.
    entorno.dialogos.mensajes.clear();
    pulsar(despacho, Qt::Key_F12);
    EXPECT_TRUE(textos().contains(QStringLiteral("no se generó o contiene errores"))) << textos().toStdString();
    EXPECT_TRUE(archivos("PreFTP").isEmpty());
    EXPECT_EQ(columna(despacho, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, BaseQueFallaDuranteLaGeneracion,
    ::testing::Values(
        CasoBaseQueFalla{"DeclaracionLecturaDeUnaRelacion", "", false,
                         "ALTER TABLE RelacionVarios RENAME TO RelacionVarios_fuera", "no such table: RelacionVarios",
                         "in procedure GetVariosRelacion", -1},
        CasoBaseQueFalla{"DeclaracionGuardadoDeUnCampo", "", false,
                         "CREATE TRIGGER canal_bloqueado BEFORE UPDATE OF xml_Canal ON CARATULA_CARATULA "
                         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
                         "database is locked", "No se pudo guardar [VERDE] en [Canal]", -1},
        CasoBaseQueFalla{"DeclaracionLecturaDeUnItem", "", false,
                         "ALTER TABLE ITEMS_ARTICULOS RENAME TO ITEMS_ARTICULOS_fuera", "no such table: items_articulos",
                         "XMLDespacho", -1},
        // The document is already written when its processed mark fails: it is removed.
        CasoBaseQueFalla{"DeclaracionMarcaDeProcesado", "", false,
                         "CREATE TRIGGER marca_bloqueada BEFORE UPDATE OF Xml_B2VFile ON CARATULA_CARATULA "
                         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
                         "database is locked", "in procedure Set_Procesado", -1},
        CasoBaseQueFalla{"LicenciaMarcaDeProcesado", "", true,
                         "CREATE TRIGGER marca_bloqueada BEFORE UPDATE OF Xml_B2VFile ON CARATULA_CARATULA "
                         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
                         "database is locked", "in procedure Set_Procesado", -1},
        CasoBaseQueFalla{"LicenciaLecturaDeUnaRelacion", "", true,
                         "ALTER TABLE RelacionVarios RENAME TO RelacionVarios_fuera", "no such table: RelacionVarios",
                         "in procedure GetVariosRelacion", -1},
        CasoBaseQueFalla{"LicenciaLecturaDeUnItem", "", true,
                         "ALTER TABLE ITEMS_ARTICULOS RENAME TO ITEMS_ARTICULOS_fuera", "no such table: ITEMS_ARTICULOS",
                         "ITEMS_ARTICULOS", -1},
        CasoBaseQueFalla{"KDLecturaDeUnaRelacionRegistraElEstado6", "KD", false,
                         "ALTER TABLE RelacionVarios RENAME TO RelacionVarios_fuera", "no such table: RelacionVarios",
                         "in procedure GetVariosRelacion", 6},
        CasoBaseQueFalla{"KDConsultaSinManejoPropio", "KD", false,
                         "ALTER TABLE ITEMS_ARTICULOS RENAME TO ITEMS_ARTICULOS_fuera", "no such table: ITEMS_ARTICULOS",
                         "in procedure MsFgListaInternos_KeyDown", 3}),
    PorNombre());

// The daily log's lines (both folders), in order.
QStringList lineasDelLogDelDia()
{
    QStringList lineas;
    for (const QString &carpeta : {GetLogFolder(), GetLogFolderLocal()}) {
        QFile f(QDir(carpeta).filePath(QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart()));
        if (f.open(QIODevice::ReadOnly))
            lineas += QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    return lineas;
}

// The line that ends the last generation in the daily log (the one before its closing "=" line).
QString finDelUltimoProceso()
{
    const QStringList lineas = lineasDelLogDelDia();
    for (qsizetype i = lineas.size() - 1; i >= 0; --i)
        if (lineas.at(i).contains(QLatin1String(" - Fin de proceso: ")))
            return lineas.at(i);
    return {};
}

// What a case does to the office before Enter on the demo import.
enum class Averia
{
    SinEntidadDeRegistro,     // REGOPERACIONES is not in the data-access configuration
    SinBaseDeRegistro,        // the registration database's file is gone
    SinTablaDeRelaciones,     // RelacionVarios renamed away
    SinColumnaDeLaDI,         // the DI articles' column that a read of all columns names, dropped
};

struct CasoDetencion
{
    const char *nombre;
    MotorOficina motor;
    const char *perfil;
    Averia averia;
    const char *mensajePropio;   // in the failing step's own message
    const char *error;           // in the first error, which "No se generó" names
    int preguntas = 0;           // input boxes asked before it
};
void PrintTo(const CasoDetencion &c, std::ostream *os)
{
    *os << c.nombre;
}

class GeneracionQueSeDetiene : public GeneracionEnvioTest, public ::testing::WithParamInterface<CasoDetencion>
{
protected:
    MotorOficina motor() const override { return GetParam().motor; }
    void prepararConfiguracion(const QString &ini) override
    {
        if (GetParam().averia != Averia::SinEntidadDeRegistro)
            return;
        QSettings cfg(ini, QSettings::IniFormat);
        cfg.beginGroup(QStringLiteral("TESSORA3"));
        cfg.remove(QStringLiteral("REGOPERACIONES"));
        cfg.endGroup();
        cfg.sync();
    }
};

// The registration database out of reach (not configured, or its file gone) under client profile KD,
// a table of the declaration database gone, or a column missing from a result that the generation
// reads: the first database error fails the generation, and
// the generation stops there. The operator sees the failing step's own message and then the one
// "No se generó el documento ..." naming that error, and is asked nothing; no document, PRC/Err, the
// list reloaded on the same row, and the daily log ends the generation saying why.
TEST_P(GeneracionQueSeDetiene, LaPrimeraFallaDeBaseDeDatosDetieneLaGeneracion)
{
    const CasoDetencion &c = GetParam();
    cfg().sCFG_ClienteRef = QString::fromLatin1(c.perfil);
    if (c.averia == Averia::SinBaseDeRegistro) {
        const QString base = entorno.ruta(QStringLiteral("Corvane/Bases/regoperaciones.db"));
        ASSERT_TRUE(QFile::rename(base, base + QStringLiteral(".fuera"))) << base.toStdString();
    }
    if (c.averia == Averia::SinTablaDeRelaciones)
        mod().cnHISTORIAL->ejecutarLote(QStringLiteral("ALTER TABLE RelacionVarios RENAME TO RelacionVarios_fuera"));
    if (c.averia == Averia::SinColumnaDeLaDI)
        mod().cnINTERNOS->ejecutarLote(QStringLiteral("ALTER TABLE ART DROP COLUMN DECLARACION_CANCELA"));
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString dichos = textos();

    EXPECT_EQ(entorno.dialogos.preguntasEntrada.size(), c.preguntas) << entorno.dialogos.preguntasEntrada.join(u'|').toStdString();
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 2) << dichos.toStdString();
    EXPECT_TRUE(entorno.dialogos.mensajes.at(0).texto.contains(QString::fromUtf8(c.mensajePropio))) << dichos.toStdString();
    const QString &aviso = entorno.dialogos.mensajes.at(1).texto;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se generó el documento de la operacion [") + kImportacion + QLatin1Char(']')))
        << dichos.toStdString();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.error))) << aviso.toStdString();
    EXPECT_EQ(entorno.dialogos.mensajes.at(1).icono, Icono::Critico);

    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err"));
    EXPECT_TRUE(columna(kImportacion, "Xml_B2VFile").isNull());
    EXPECT_TRUE(archivos("XML").isEmpty()) << archivos("XML").join(QLatin1Char(' ')).toStdString();
    listaRecargadaEnLaFila(kImportacion, QStringLiteral("PRC/Err"));

    const QString fin = finDelUltimoProceso();
    EXPECT_TRUE(fin.contains(QStringLiteral("Fin de proceso: ") + kImportacion + QStringLiteral(" - No se generó el documento")))
        << fin.toStdString();
    EXPECT_TRUE(fin.contains(QString::fromUtf8(c.error))) << fin.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, GeneracionQueSeDetiene,
    ::testing::Values(
        CasoDetencion{"KDSinEntidadDeRegistro", MotorOficina::Sqlite, "KD", Averia::SinEntidadDeRegistro,
                      "in procedure Get_IDByIdentificador_Propio", "La entidad REGOPERACIONES no está definida"},
        CasoDetencion{"KDSinEntidadDeRegistroOdbc", MotorOficina::Odbc, "KD", Averia::SinEntidadDeRegistro,
                      "in procedure Get_IDByIdentificador_Propio", "La entidad REGOPERACIONES no está definida"},
        CasoDetencion{"KDSinBaseDeRegistro", MotorOficina::Sqlite, "KD", Averia::SinBaseDeRegistro,
                      "in procedure Get_IDByIdentificador_Propio", "No existe la base de datos de la entidad REGOPERACIONES"},
        CasoDetencion{"SinTablaDeRelaciones", MotorOficina::Sqlite, "", Averia::SinTablaDeRelaciones,
                      "in procedure GetVariosRelacion", "no such table: RelacionVarios"},
        CasoDetencion{"SinTablaDeRelacionesOdbc", MotorOficina::Odbc, "", Averia::SinTablaDeRelaciones,
                      "in procedure GetVariosRelacion", "RelacionVarios"},
        // The read of all the DI's columns runs; the column it then reads is not in the result.
        CasoDetencion{"SinColumnaDeLaDI", MotorOficina::Sqlite, "", Averia::SinColumnaDeLaDI, "in procedure ExisteDI",
                      "DECLARACION_CANCELA", 6},
        CasoDetencion{"SinColumnaDeLaDIOdbc", MotorOficina::Odbc, "", Averia::SinColumnaDeLaDI, "in procedure ExisteDI",
                      "DECLARACION_CANCELA", 6}),
    PorNombre());

// A file system where the written document cannot be removed: on Windows, another program (an
// antivirus, a viewer) holds it open.
class SistemaQueNoBorra : public SistemaArchivos
{
public:
    void borrarArchivo(const QString &ruta) const override
    {
        intentos.append(ruta);
        throw ErrorSistema(kErrorAcceso, QStringLiteral("El archivo está abierto en otro programa."));
    }
    mutable QStringList intentos;
};

struct CasoMarcaFallida
{
    const char *nombre;
    MotorOficina motor;
    bool seBorra;   // the written document can be removed
};
void PrintTo(const CasoMarcaFallida &c, std::ostream *os)
{
    *os << c.nombre;
}

class MarcaDeProcesadoQueFalla : public GeneracionEnvioTest, public ::testing::WithParamInterface<CasoMarcaFallida>
{
protected:
    MotorOficina motor() const override { return GetParam().motor; }
};

// Client profile KD: the declaration's row is marked, then its registered file refuses the document's
// name. The generation fails, and the row keeps the document and the date it named before (it never
// names the removed document). When the written file cannot be removed, the operator is told its name
// and that it must not be sent, and the daily log says so.
TEST_P(MarcaDeProcesadoQueFalla, LaFilaNoNombraElDocumentoQuitado)
{
    const CasoMarcaFallida &c = GetParam();
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    const QDate antes(2026, 12, 1);
    mod().cnHISTORIAL->setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_B2VFile = ?, Xml_Procesado = ? WHERE DESPACHO = ?"),
                              {QStringLiteral("B2V_ANTERIOR"), antes, kImportacion});
    mod().cnHISTORIAL->ejecutar();
    auto registro = mod().oDataGateway->getDataConnectionByEntity(QStringLiteral("REGOPERACIONES"));
    registro->setSql(QStringLiteral("CREATE TRIGGER xml_bloqueado BEFORE UPDATE OF NombreArchivoXML ON Archivos "
                                    "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    registro->ejecutar();
    auto sistema = std::make_shared<SistemaQueNoBorra>();
    if (!c.seBorra)
        mod().oSistema = sistema;

    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString dichos = textos();

    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err")) << dichos.toStdString();
    EXPECT_EQ(columna(kImportacion, "Xml_B2VFile").toString(), QStringLiteral("B2V_ANTERIOR"));
    EXPECT_EQ(columna(kImportacion, "Xml_Procesado").toDate(), antes);
    EXPECT_EQ(grilla->item(fila(kImportacion), 7)->text(), QStringLiteral("B2V_ANTERIOR"));
    EXPECT_TRUE(dichos.contains(QLatin1String("in procedure KD_RegistrarOperacion_NombreArchivoXML"))) << dichos.toStdString();
    EXPECT_FALSE(dichos.contains(QLatin1String("se ha generado"))) << dichos.toStdString();
    ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
    const QString aviso = entorno.dialogos.mensajes.last().texto;
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se generó el documento de la operacion ["))) << dichos.toStdString();
    const QString fin = finDelUltimoProceso();
    if (c.seBorra) {
        EXPECT_TRUE(archivos("XML").isEmpty()) << archivos("XML").join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(aviso.contains(QLatin1String("NO DEBE ENVIARSE"))) << aviso.toStdString();
        EXPECT_FALSE(fin.contains(QLatin1String("no debe enviarse"))) << fin.toStdString();
        return;
    }
    ASSERT_EQ(sistema->intentos.size(), 1);
    const QString escrito = sistema->intentos.first();
    EXPECT_EQ(archivos("XML"), QStringList{QFileInfo(escrito).fileName()});
    EXPECT_TRUE(aviso.contains(QStringLiteral("El archivo ") + escrito + QStringLiteral(" ya escrito no se pudo borrar y NO DEBE ENVIARSE")))
        << aviso.toStdString();
    EXPECT_TRUE(fin.contains(escrito + QStringLiteral(" no se pudo borrar: no debe enviarse"))) << fin.toStdString();
    const QStringList log = lineasDelLogDelDia();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString &l) {
        return l.contains(QStringLiteral("El archivo ") + escrito + QStringLiteral(" del documento no generado no se pudo borrar (El archivo está abierto en otro programa.): no debe enviarse."));
    })) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabla, MarcaDeProcesadoQueFalla,
                         ::testing::Values(CasoMarcaFallida{"SeBorra", MotorOficina::Sqlite, true},
                                           CasoMarcaFallida{"SeBorraOdbc", MotorOficina::Odbc, true},
                                           CasoMarcaFallida{"NoSePuedeBorrar", MotorOficina::Sqlite, false}),
                         PorNombre());

// Another program's write to the declaration database: the returns process's heartbeat.
QString escribirHistorialDesdeOtroPrograma(const QString &programFiles)
{
    QString archivo;
    for (const auto &b : BasesDeDatos::bases())
        if (b.entidad == QLatin1String("HISTORIAL"))
            archivo = QDir(programFiles).filePath(QStringLiteral("Corvane/Bases/") + b.archivo);
    return escribirDesdeOtroPrograma(archivo, QStringLiteral("UPDATE ProcesoDevol_Control SET Fecha = '2026-12-17 09:31:00'"), 1);
}

// The operator reading the box that says why the registered file refused the document: meanwhile
// another program writes the declaration database.
class DialogosConOtroPrograma : public DialogosGuionados
{
public:
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        if (texto.contains(QLatin1String("in procedure KD_RegistrarOperacion_NombreArchivoXML")))
            escrituras.append(escribirHistorialDesdeOtroPrograma(programFiles));
        return DialogosGuionados::mensaje(texto, icono, botones, titulo);
    }
    QString programFiles;
    QStringList escrituras;   // one per box: the other program's error, empty when it wrote
};

class MarcaKDRechazada : public GeneracionEnvioTest
{
};
using MarcaKDRechazadaMotores = PorMotor<MarcaKDRechazada>;

// Client profile KD, its registered file refusing the document's name: the declaration's row was
// marked in the same transaction, which has ended by the time the operator is told, so another
// program writes the declaration database at once while the box is up. The outcome is the failed
// generation's, and the row names no removed document.
TEST_P(MarcaKDRechazadaMotores, OtroProgramaEscribeMientrasSeAvisa)
{
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    auto registro = mod().oDataGateway->getDataConnectionByEntity(QStringLiteral("REGOPERACIONES"));
    registro->setSql(QStringLiteral("CREATE TRIGGER xml_bloqueado BEFORE UPDATE OF NombreArchivoXML ON Archivos "
                                    "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    registro->ejecutar();
    const QVariant antes = columna(kImportacion, "Xml_B2VFile");
    DialogosConOtroPrograma dialogos;
    DialogosInstalados instalados(dialogos);
    dialogos.programFiles = entorno.carpeta();
    dialogos.aceptarOfrecidos = true;
    dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};

    pulsar(kImportacion, Qt::Key_Return);
    const QString dichos = dialogos.textos().join(QStringLiteral("\n | "));

    EXPECT_EQ(dialogos.escrituras, QStringList{QString()}) << dichos.toStdString();
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err")) << dichos.toStdString();
    EXPECT_EQ(columna(kImportacion, "Xml_B2VFile"), antes);
    EXPECT_TRUE(archivos("XML").isEmpty()) << archivos("XML").join(QLatin1Char(' ')).toStdString();
    ASSERT_FALSE(dialogos.mensajes.isEmpty());
    EXPECT_TRUE(dialogos.mensajes.last().texto.startsWith(QStringLiteral("No se generó el documento de la operacion [")))
        << dichos.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, MarcaKDRechazadaMotores, ambosMotores(), NombreMotor());

// A slow registration database: as the registered file takes the document's name, the operator
// presses Esc, and the statement takes longer than the daily log waits between two looks at the
// window's events.
class RegistroLentoConEsc : public ObservadorSentencias
{
public:
    explicit RegistroLentoConEsc(QWidget *ventana)
        : m_ventana(ventana)
        , m_anterior(observarSentencias(this))
    {
    }
    ~RegistroLentoConEsc() override { observarSentencias(m_anterior); }
    void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) override
    {
        if (m_anterior)
            m_anterior->alEjecutar(entidad, motor, sentencia, llamador);
        if (!sentencia.texto.contains(QLatin1String("ActualizarNombreArchivo(")))
            return;
        QWidget *destino = m_ventana->focusWidget() ? m_ventana->focusWidget() : m_ventana;
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        QThread::msleep(120);
    }

private:
    QWidget *m_ventana;
    ObservadorSentencias *m_anterior;
};

// The closing question, and whether a transaction was open as it showed.
class DialogosQueAnotanLaPregunta : public DialogosGuionados
{
public:
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        if (!texto.startsWith(QStringLiteral("Desea salir de la aplicación?")))
            return DialogosGuionados::mensaje(texto, icono, botones, titulo);
        preguntasConTransaccion.append(hayTransaccionAbierta());
        DialogosGuionados::mensaje(texto, icono, botones, titulo);
        return Respuesta::No;
    }
    void procesarEventosConEntrada() override
    {
        DialogosGuionados::procesarEventosConEntrada();
        QCoreApplication::processEvents();
    }
    QVector<bool> preguntasConTransaccion;
};

// Esc pressed while the declaration's row is marked and the registered file renamed (KD): the
// question waits until the mark's transaction has ended; No lets the generation end as it would.
TEST_F(GeneracionEnvioTest, EscDuranteLaMarcaPreguntaTrasLaTransaccion)
{
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    DialogosQueAnotanLaPregunta dialogos;
    DialogosInstalados instalados(dialogos);
    dialogos.aceptarOfrecidos = true;
    dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
    RegistroLentoConEsc lento(ventana.get());

    pulsar(kImportacion, Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString dichos = dialogos.textos().join(QStringLiteral("\n | "));

    EXPECT_EQ(dialogos.preguntasConTransaccion, QVector<bool>{false}) << dichos.toStdString();
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Ok")) << dichos.toStdString();
    EXPECT_EQ(archivos("XML").size(), 1);
    EXPECT_EQ(escritorioGrabado.terminaciones, QList<int>{});
}

// The generation's own outcome cannot be stored (a trigger refuses the status): the operator is told,
// and the list is still reloaded with the row where it was, showing what the database holds (the
// document the generation wrote and marked).
TEST_F(GeneracionEnvioTest, SiNoSePuedeGuardarElEstadoLaListaSeRecargaIgual)
{
    mod().cnHISTORIAL->ejecutarLote(QStringLiteral("CREATE TRIGGER estado_bloqueado BEFORE UPDATE OF Xml_Status ON CARATULA_CARATULA "
                                                   "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    responderPreguntasImportacion();
    const int r = fila(kImportacion);
    ASSERT_TRUE(grilla->item(r, 7)->text().isEmpty());
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    EXPECT_TRUE(textos().contains(QLatin1String("in procedure MsFgListaInternos_KeyDown"))) << textos().toStdString();
    EXPECT_EQ(grilla->currentRow(), fila(kImportacion));
    EXPECT_EQ(grilla->item(fila(kImportacion), 7)->text(), nombre);
    EXPECT_TRUE(grilla->isEnabled());
    EXPECT_FALSE(mod().bProcesando);
}

// An input box that fails with something other than a database error (memory exhausted): no step
// handles it on the way, and the generation still ends failed, not PRC/Ok.
class DialogosSinMemoria : public DialogosGuionados
{
public:
    std::optional<QString> entrada(const QString &, const QString &, const QString &) override { throw std::bad_alloc(); }
};

TEST_F(GeneracionEnvioTest, UnPasoQueFallaSinErrorDeBaseDeDatosQuedaEnError)
{
    DialogosSinMemoria dialogos;
    DialogosInstalados instalados(dialogos);
    pulsar(kImportacion, Qt::Key_Return);
    const QString dichos = dialogos.textos().join(QStringLiteral("\n | "));
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QStringLiteral("PRC/Err")) << dichos.toStdString();
    EXPECT_TRUE(dichos.contains(QLatin1String("in procedure MsFgListaInternos_KeyDown"))) << dichos.toStdString();
    EXPECT_TRUE(archivos("XML").isEmpty());
    EXPECT_EQ(grilla->item(fila(kImportacion), 10)->text(), QStringLiteral("PRC/Err"));
}

// A licence goes to the licence document's writer (the declaration number decides). Sending goes by
// the list's type letter: the demo lists its licences as "D", which has no pre-FTP folder.
TEST_F(GeneracionEnvioTest, UnaLicenciaDaSuDocumentoYSeEnvia)
{
    const QString licencia = QStringLiteral("26001DJAI000795J");
    entorno.dialogos.aceptarOfrecidos = true;
    pulsar(licencia, Qt::Key_Return);
    ASSERT_EQ(columna(licencia, "Xml_Status").toString(), QStringLiteral("PRC/Ok")) << textos().toStdString();
    const QString nombre = columna(licencia, "Xml_B2VFile").toString();
    EXPECT_TRUE(nombre.contains(QLatin1String("_DJAI_"))) << nombre.toStdString();
    EXPECT_EQ(archivos("XML"), QStringList{nombre + QStringLiteral(".XML")});

    // F12 says in one message why a licence cannot be sent, asks nothing, and marks it not sent.
    cfg().bCFG_ComprimirZIP = false;
    entorno.dialogos.mensajes.clear();
    pulsar(licencia, Qt::Key_F12);
    EXPECT_EQ(columna(licencia, "Xml_Status").toString(), QStringLiteral("ENV/Err")) << textos().toStdString();
    EXPECT_TRUE(archivos("PreFTP").isEmpty());
    EXPECT_TRUE(archivos("PreFTP_Expo").isEmpty());
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << textos().toStdString();
    const auto &aviso = entorno.dialogos.mensajes.first();
    EXPECT_EQ(aviso.botones, Botones::Aceptar);
    EXPECT_EQ(aviso.icono, Icono::Exclamacion);
    EXPECT_TRUE(aviso.texto.startsWith(QStringLiteral("El archivo [") + nombre + QStringLiteral("] del proceso ["))) << aviso.texto.toStdString();
    EXPECT_TRUE(aviso.texto.contains(QLatin1String("las operaciones de tipo [D] no tienen carpeta de envio"))) << aviso.texto.toStdString();
    EXPECT_EQ(grilla->item(fila(licencia), 10)->text(), QStringLiteral("ENV/Err"));
}

// The operator at the keyboard during a long generation: once the generation's first input box is
// answered, keys are posted to the window as if typed, and time passes (a slow database). The window's
// events run only where the program lets them run with the operator's input, as on the workstation.
class DialogosConTeclas : public DialogosGuionados
{
public:
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override
    {
        const auto respuesta = DialogosGuionados::entrada(texto, titulo, predeterminado);
        if (ventana && clicDerecho) {
            // The right button on the list, pressed and let go over its first row.
            clicDerecho = false;
            auto *lista = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
            QWidget *area = lista->viewport();
            const QPointF punto(10, 5);
            const QPointF global = area->mapToGlobal(punto);
            for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(area, new QMouseEvent(tipo, punto, global, Qt::RightButton,
                                                                  tipo == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                                                                  Qt::NoModifier));
        }
        if (ventana && (!teclas.isEmpty() || !clic.isEmpty())) {
            QWidget *destino = ventana->focusWidget() ? ventana->focusWidget() : ventana;
            for (const Qt::Key tecla : std::as_const(teclas)) {
                QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
                QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier));
            }
            teclas.clear();
            if (QWidget *boton = clic.isEmpty() ? nullptr : ventana->findChild<QWidget *>(clic)) {
                const QPointF centro = QRectF(boton->rect()).center();
                const QPointF global = boton->mapToGlobal(centro);
                for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(boton, new QMouseEvent(tipo, centro, global, Qt::LeftButton,
                                                                       tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                       Qt::NoModifier));
            }
            clic.clear();
            QThread::msleep(150);
        }
        return respuesta;
    }
    // The keys typed at the very end are typed as the generation's last box shows: after it the
    // generation lets no event run before it ends.
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        const Respuesta respuesta = DialogosGuionados::mensaje(texto, icono, botones, titulo);
        if (ventana && !teclasAlFinal.isEmpty() && titulo == QLatin1String("Registrar Operacion")) {
            for (const Qt::Key tecla : std::as_const(teclasAlFinal))
                QCoreApplication::postEvent(&teclado, new TeclaEnColaGeneracion(tecla));
            teclasAlFinal.clear();
        }
        return respuesta;
    }
    void procesarEventosConEntrada() override
    {
        DialogosGuionados::procesarEventosConEntrada();
        QCoreApplication::processEvents();
    }

    QWidget *ventana = nullptr;
    QList<Qt::Key> teclas;
    QString clic;   // the control clicked meanwhile, by name
    bool clicDerecho = false;      // the right button on the list meanwhile
    QList<Qt::Key> teclasAlFinal;  // typed as the generation's last box shows

private:
    // A key typed on the keyboard waits in the queue and goes, once the window lets events run, to
    // whichever control has the focus then, as the window system delivers it.
    class TeclaEnColaGeneracion : public QEvent
    {
    public:
        explicit TeclaEnColaGeneracion(Qt::Key t) : QEvent(QEvent::User), tecla(t) {}
        Qt::Key tecla;
    };
    class TecladoGeneracion : public QObject
    {
    public:
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            if (QWidget *foco = QApplication::focusWidget()) {
                const Qt::Key tecla = static_cast<TeclaEnColaGeneracion *>(e)->tecla;
                QKeyEvent baja(QEvent::KeyPress, tecla, Qt::NoModifier);
                QCoreApplication::sendEvent(foco, &baja);
                QKeyEvent sube(QEvent::KeyRelease, tecla, Qt::NoModifier);
                QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : foco, &sube);
            }
            return true;
        }
    };
    TecladoGeneracion teclado;
};

struct CasoTeclasGeneracion
{
    const char *nombre;
    QList<Qt::Key> teclas;
    QVector<Respuesta> respuestas;   // to the closing question
    const char *estado;              // the declaration's status after the generation
    bool documento;                  // a document was written
    bool termina;                    // the program ends
    const char *clic = nullptr;      // a button clicked meanwhile
    bool clicDerecho = false;        // the right button on the list meanwhile
    QList<Qt::Key> teclasAlFinal{};  // typed at the very end (with the register-operation box on)
};

class TeclasDuranteLaGeneracion : public GeneracionEnvioTest, public ::testing::WithParamInterface<CasoTeclasGeneracion>
{
};

// Esc reaches the closing question while the generation runs (No: it goes on; Yes: it stops without
// a document and the program ends); Enter, F12 or the arrows typed meanwhile or as the generation's
// last box shows, a click on "Revisar Interno" or the right button on the list start, open or rename
// nothing, then or once it ends.
TEST_P(TeclasDuranteLaGeneracion, SoloEscLlegaYPregunta)
{
    const CasoTeclasGeneracion &c = GetParam();
    DialogosConTeclas dialogos;
    DialogosInstalados instalados(dialogos);
    dialogos.ventana = ventana.get();
    dialogos.teclas = c.teclas;
    dialogos.clic = QString::fromLatin1(c.clic);
    dialogos.clicDerecho = c.clicDerecho;
    dialogos.teclasAlFinal = c.teclasAlFinal;
    if (!c.teclasAlFinal.isEmpty())
        cfg().bCFG_RegistrarOperacion = true;
    dialogos.respuestas = c.respuestas;
    // A popup menu that opens is noted and closed, so that the test goes on either way.
    int menus = 0;
    QTimer cierraMenus;
    QObject::connect(&cierraMenus, &QTimer::timeout, [&menus] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            ++menus;
            menu->close();
        }
    });
    cierraMenus.start(10);
    const QString titulo = ventana->windowTitle();
    dialogos.aceptarOfrecidos = true;
    dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
    const QString otra = QStringLiteral("26001EC01003460D");
    const QVariant estadoOtra = columna(otra, "Xml_Status");

    pulsar(kImportacion, Qt::Key_Return);
    // Whatever is still pending reaches the window now, after the generation.
    QCoreApplication::processEvents();
    const QString textos = dialogos.textos().join(QStringLiteral("\n | "));

    EXPECT_GT(dialogos.eventosConEntrada, 0);
    int preguntas = 0;
    for (const auto &m : dialogos.mensajes)
        if (m.texto.startsWith(QStringLiteral("Desea salir de la aplicación?")))
            ++preguntas;
    EXPECT_EQ(preguntas, c.respuestas.size()) << textos.toStdString();
    EXPECT_EQ(columna(kImportacion, "Xml_Status").toString(), QString::fromLatin1(c.estado)) << textos.toStdString();
    EXPECT_EQ(archivos("XML").size(), c.documento ? 1 : 0) << textos.toStdString();
    EXPECT_EQ(escritorioGrabado.terminaciones, c.termina ? QList<int>{0} : QList<int>{});
    // No second generation or send of this or another row, no send question.
    EXPECT_EQ(columna(otra, "Xml_Status"), estadoOtra);
    EXPECT_FALSE(textos.contains(QLatin1String("se copiará a la carpeta"))) << textos.toStdString();
    EXPECT_FALSE(mod().bProcesando);
    EXPECT_TRUE(grilla->isEnabled());
    // A click meanwhile opened no viewer of the operation, the right button no menu, and the
    // window keeps its caption.
    EXPECT_TRUE(ventana->findChildren<Frm_View *>().isEmpty());
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(ventana->windowTitle(), titulo);
    // One generation: its boxes were asked once.
    EXPECT_EQ(textos.count(QLatin1String("se ha generado")), c.documento ? 1 : 0) << textos.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TeclasDuranteLaGeneracion,
    ::testing::Values(
        CasoTeclasGeneracion{"EscYNoSigue", {Qt::Key_Escape}, {Respuesta::No}, "PRC/Ok", true, false},
        CasoTeclasGeneracion{"EscYSiCancelaYTermina", {Qt::Key_Escape}, {Respuesta::Si}, "PRC/Err", false, true},
        CasoTeclasGeneracion{"EnterF12YFlechasNoHacenNada", {Qt::Key_Down, Qt::Key_Return, Qt::Key_F12, Qt::Key_Enter}, {},
                             "PRC/Ok", true, false},
        CasoTeclasGeneracion{"ClicEnRevisarInternoNoAbreNada", {}, {}, "PRC/Ok", true, false, "Cmd_Check"},
        CasoTeclasGeneracion{"ClicDerechoEnLaListaNoAbreNiRenombra", {}, {}, "PRC/Ok", true, false, nullptr, true},
        CasoTeclasGeneracion{"EnterAlFinalNoGeneraOtraVez", {}, {}, "PRC/Ok", true, false, nullptr, false,
                             {Qt::Key_Return, Qt::Key_Return}}),
    PorNombre());

// The operator of the README's walk: Enter on every input box that offers a value; where a box offers
// nothing, the release and fulfilment dates of today, no payment date and the green channel.
class DialogosDelOperador : public DialogosGuionados
{
public:
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override
    {
        antesDePreguntar(Pregunta::Entrada, texto);
        preguntasEntrada.append(texto);
        ofrecidos.append(predeterminado);
        if (!predeterminado.isEmpty())
            return predeterminado;
        if (titulo == QLatin1String("LIBERACION") || titulo == QLatin1String("CUMPLIDO"))
            return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (titulo == QLatin1String("CANAL Despacho"))
            return QStringLiteral("V");
        return QString();
    }
};

struct CasoPerfilDemo
{
    const char *nombre;
    const char *perfil;   // typed into the settings window's client profile
};

class RecorridoDeLaOficinaDemo : public GeneracionEnvioTest, public ::testing::WithParamInterface<CasoPerfilDemo>
{
};

// On a fresh demo office, with the client profile as it comes or switched to KD or RQ in the settings
// (F9, F11, Esc): Enter on every row of the list generates its document, answering only what the
// boxes offer nothing for; F12 sends the imports and exports into their pre-FTP folders and explains
// why a licence cannot be sent. No error is shown on the way.
TEST_P(RecorridoDeLaOficinaDemo, CadaFilaSeGeneraYSeEnviaLoQueTieneCarpeta)
{
    const QString perfil = QString::fromLatin1(GetParam().perfil);
    if (!perfil.isEmpty()) {
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            auto *cliente = modal->findChild<QLineEdit *>(QStringLiteral("Txt_ClienteRef"));
            ASSERT_NE(cliente, nullptr);
            cliente->setText(perfil);
            QTest::keyClick(cliente, Qt::Key_F11);
            QTest::keyClick(cliente, Qt::Key_Escape);
        });
        grilla->setFocus();
        QTest::keyClick(grilla, Qt::Key_F9);
    }
    ASSERT_EQ(cfg().sCFG_ClienteRef, perfil);
    DialogosDelOperador operador;
    DialogosInstalados instalados(operador);

    QList<QPair<QString, QString>> filas;
    for (int r = 0; r < grilla->rowCount(); ++r)
        filas.append({grilla->item(r, 0)->text(), grilla->item(r, 3)->text()});
    QSet<QString> tipos;
    for (const auto &[despacho, tipo] : std::as_const(filas))
        tipos.insert(tipo);
    EXPECT_EQ(tipos, (QSet<QString>{QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("D")}));

    for (const auto &[despacho, tipo] : std::as_const(filas)) {
        SCOPED_TRACE(despacho.toStdString());
        operador.mensajes.clear();
        pulsar(despacho, Qt::Key_Return);
        QString textos = operador.textos().join(QStringLiteral("\n | "));
        EXPECT_EQ(columna(despacho, "Xml_Status").toString(), QStringLiteral("PRC/Ok")) << textos.toStdString();
        for (const auto &m : std::as_const(operador.mensajes))
            EXPECT_EQ(m.icono, Icono::Informacion) << m.texto.toStdString();

        operador.mensajes.clear();
        pulsar(despacho, Qt::Key_F12);
        textos = operador.textos().join(QStringLiteral("\n | "));
        if (tipo == QLatin1String("D")) {
            EXPECT_EQ(columna(despacho, "Xml_Status").toString(), QStringLiteral("ENV/Err")) << textos.toStdString();
            EXPECT_TRUE(textos.contains(QLatin1String("no tienen carpeta de envio"))) << textos.toStdString();
        } else {
            EXPECT_EQ(columna(despacho, "Xml_Status").toString(), QStringLiteral("ENV/Ok")) << textos.toStdString();
            ASSERT_EQ(operador.mensajes.size(), 1) << textos.toStdString();
            EXPECT_EQ(operador.mensajes.first().icono, Icono::Pregunta);
        }
    }
    // The demo zips its sends: the imports' archives in one folder, the exports' in the other.
    EXPECT_FALSE(archivos("PreFTP").isEmpty());
    EXPECT_FALSE(archivos("PreFTP_Expo").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Perfiles, RecorridoDeLaOficinaDemo,
                         ::testing::Values(CasoPerfilDemo{"Predeterminado", ""}, CasoPerfilDemo{"KD", "KD"},
                                           CasoPerfilDemo{"RQ", "RQ"}),
                         PorNombre());

TEST_F(GeneracionEnvioTest, SinArranqueCompletoEnterYF12NoHacenNada)
{
    ventana->setProcesoHabilitado(false);
    pulsar(kImportacion, Qt::Key_Return);
    pulsar(QStringLiteral("26001IC04012351F"), Qt::Key_F12);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(columna(kImportacion, "Xml_Status").isNull());
}

// F10 opens the list export, modal, naming the list after the profile and the date range.
TEST_F(GeneracionEnvioTest, F10AbreLaExportacionDeLaLista)
{
    QString titulo;
    QString archivo;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        titulo = modal->windowTitle();
        archivo = modal->findChild<QLineEdit *>(QStringLiteral("txt_Archivo"))->text();
        modal->close();
    });
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_F10);
    EXPECT_EQ(titulo, QStringLiteral("Exportar listado."));
    EXPECT_EQ(archivo, QStringLiteral("B2V__%1-%2.xls")
                           .arg(QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy_MM_dd")),
                                QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
}

// On a fresh account "Mis documentos" has no "Mis Documentos" folder under the profile: F10 and
// "Generar" write the list into the user's documents folder, made if missing, and say where.
TEST_F(GeneracionEnvioTest, F10EnUnaCuentaNuevaGuardaEnLosDocumentosDelUsuario)
{
    const QByteArray perfilAnterior = qgetenv("USERPROFILE");
    const bool habiaPerfil = qEnvironmentVariableIsSet("USERPROFILE");
    qputenv("USERPROFILE", QFile::encodeName(entorno.ruta(QStringLiteral("perfil"))));
    QDir().mkpath(entorno.ruta(QStringLiteral("perfil")));
    QString carpeta;
    QString estado;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        carpeta = modal->findChild<QLineEdit *>(QStringLiteral("txt_Carpeta"))->text();
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Cmd_Generar")), Qt::LeftButton);
        estado = modal->findChild<QLabel *>(QStringLiteral("Lbl_Status"))->text();
        modal->close();
    });
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_F10);
    if (habiaPerfil)
        qputenv("USERPROFILE", perfilAnterior);
    else
        qunsetenv("USERPROFILE");
    EXPECT_EQ(carpeta, QStringLiteral("Mis documentos"));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << textos().toStdString();
    const QString documentos = Rutas::documentosUsuario();
    const QStringList escritos = QDir(documentos).entryList(QDir::Files);
    ASSERT_EQ(escritos.size(), 1) << estado.toStdString();
    EXPECT_TRUE(escritos.first().startsWith(QLatin1String("B2V_"))) << escritos.first().toStdString();
    EXPECT_EQ(estado, QStringLiteral("Archivo Generado.\n") + QDir::toNativeSeparators(QDir(documentos).filePath(escritos.first())));
}

// F9 opens the settings; a saved prefix shows at once in the main window.
TEST_F(GeneracionEnvioTest, F9AbreLaConfiguracionYElPrefijoGuardadoSeVe)
{
    QString titulo;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        titulo = modal->windowTitle();
        auto *prefijo = modal->findChild<QLineEdit *>(QStringLiteral("txt_PrefijoVandrel"));
        prefijo->setText(QStringLiteral("NUEVO"));
        QTest::keyClick(prefijo, Qt::Key_F11);
        QTest::keyClick(prefijo, Qt::Key_Escape);
    });
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_F9);
    EXPECT_EQ(titulo, QStringLiteral("Proceso Vandrel B2V  -  (Configuracion)"));
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("Lbl_PrefijoVDLValue"))->text(), QStringLiteral("NUEVO"));
    EXPECT_EQ(cfg().sCFG_PrefijoVandrel, QStringLiteral("NUEVO"));
}

// After a start-up without databases neither F9 nor F10 opens a window.
TEST_F(GeneracionEnvioTest, SinBasesDeDatosF9YF10NoAbrenNada)
{
    ventana->setSinBasesDeDatos();
    for (Qt::Key tecla : {Qt::Key_F9, Qt::Key_F10}) {
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                abierta = true;
                modal->close();
            }
        });
        QTest::keyClick(ventana.get(), tecla);
        QCoreApplication::processEvents();
        EXPECT_FALSE(abierta) << tecla;
    }
}

// The KD duplicated-lines report opens the list export in report mode, with its own name.
TEST_F(GeneracionEnvioTest, ElReporteDeLineasDesglosadasAbreLaExportacionEnModoReporte)
{
    QString archivo;
    QString carpeta;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        archivo = modal->findChild<QLineEdit *>(QStringLiteral("txt_Archivo"))->text();
        carpeta = modal->findChild<QLineEdit *>(QStringLiteral("txt_Carpeta"))->text();
        modal->close();
    });
    ventana->mostrarReporte(QStringLiteral("INTERNO\r\n"), QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    EXPECT_EQ(archivo, QStringLiteral("REPORTE-55_15-20150528143005.XLS"));
    EXPECT_EQ(carpeta, QStringLiteral("Mis documentos"));
}

// Every statement the programs send, passed on to the observer installed before: the most values one
// of them bound, and how many looked up the entities of an item's articles.
class ValoresPorSentencia : public ObservadorSentencias
{
public:
    ValoresPorSentencia() : m_anterior(observarSentencias(this)) {}
    ~ValoresPorSentencia() override { observarSentencias(m_anterior); }
    void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) override
    {
        const int valores = static_cast<int>(sentencia.parametros.size());
        for (int antes = mayor.load(); valores > antes && !mayor.compare_exchange_weak(antes, valores);) {
        }
        if (sentencia.texto.contains(QLatin1String("(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?)")))
            ++entidadesDeArticulos;
        if (m_anterior)
            m_anterior->alEjecutar(entidad, motor, sentencia, llamador);
    }
    std::atomic<int> mayor{0};
    std::atomic<int> entidadesDeArticulos{0};

private:
    ObservadorSentencias *m_anterior;
};

// The demo import's second item, declared without subitems, holds 2,500 articles of one unit each
// (its DI too), and each article has its manufacturer (one of three, which the later articles write in capitals or
// with trailing blanks, the same to the management database) and its own supplier among the
// operation's entities. Enter on its row generates it, embedded and over ODBC: the item carries each
// manufacturer once, where its first article names it, then every supplier in the order of the article
// lines, as one lookup of every article gives them; the lookup went in parts, and no statement of the
// generation bound more values than SQL Server takes.
class ItemDeMuchosArticulos : public GeneracionEnvioTest, public ::testing::WithParamInterface<MotorOficina>
{
protected:
    static constexpr int kArticulos = 2500;
    MotorOficina motor() const override { return GetParam(); }
    void prepararConfiguracion(const QString &) override
    {
        QStringList subitems;
        QStringList articulosDI;
        QStringList entidades;
        for (int k = 1; k <= kArticulos; ++k) {
            const int linea = k + 1;   // line 1 is the first item's article
            subitems << QStringLiteral("('XYZAR40012', '0002', '0000', 'AR-%1', NULL, 'PRC-AR%1', 1, '%2', "
                                       "'A-0003-00012877', 'Articulo %1')")
                            .arg(k)
                            .arg(linea);
            articulosDI << QStringLiteral("('HAWB-40012', %1, 'AR-%2', NULL, 'PRC-AR%2', 1, 'Articulo %2', 'A-0003-00012877')")
                               .arg(linea)
                               .arg(k);
            QString fabrica = QStringLiteral("Fabrica %1").arg(k % 3);
            if (k > kArticulosPorConsultaEntidades)
                fabrica = fabrica.toUpper();
            if (k > 2 * kArticulosPorConsultaEntidades)
                fabrica += QStringLiteral("   ");
            entidades << QStringLiteral("('XYZAR40012', 1, 'Manufacturer', 'F-%1', '%2', %3, 'A-0003-00012877')")
                             .arg(k % 3)
                             .arg(fabrica)
                             .arg(linea)
                      << QStringLiteral("('XYZAR40012', 2, 'Supplier', 'P-%1', 'Proveedor %1', %2, 'A-0003-00012877')")
                             .arg(k)
                             .arg(linea);
        }
        const QString bases = entorno.ruta(QStringLiteral("Corvane/Bases"));
        for (const auto &b : BasesDeDatos::bases()) {
            if (b.entidad == QLatin1String("INTERNOS")) {
                BasesDeDatos::ejecutarScript(
                    QDir(bases).filePath(b.archivo),
                    QStringLiteral("DELETE FROM SUBITEMS WHERE interno = 'XYZAR40012' AND NROITEM = '0002';"
                                   "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, "
                                   "otros, Cantidad, idext, factura_nro, descripcion) VALUES %1;"
                                   "DELETE FROM ART WHERE INTNRO = 'HAWB-40012' AND ARTORD = 2;"
                                   "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, "
                                   "ARTFAC) VALUES %2;"
                                   "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, "
                                   "EntityName, ItemArtID, InvoiceNumber) VALUES %3")
                        .arg(subitems.join(QStringLiteral(", ")), articulosDI.join(QStringLiteral(", ")),
                             entidades.join(QStringLiteral(", "))));
            } else if (b.entidad == QLatin1String("HISTORIAL")) {
                BasesDeDatos::ejecutarScript(
                    QDir(bases).filePath(b.archivo),
                    QStringLiteral("UPDATE ITEMS_ARTICULOS SET CANTIDAD_DECLARADA = %1 "
                                   "WHERE IDN_DESPACHO = '26001IC04012345A' AND NRO_ITEM = '0002';"
                                   "UPDATE ITEMS_SUBITEMS SET CANTIDAD_DECLARADA = %1 "
                                   "WHERE IDN_DESPACHO = '26001IC04012345A' AND IDN_ITEM = 2")
                        .arg(kArticulos));
            }
        }
    }
};

TEST_P(ItemDeMuchosArticulos, GeneraConLasEntidadesDeTodosSusArticulos)
{
    ValoresPorSentencia valores;
    responderPreguntasImportacion();
    pulsar(kImportacion, Qt::Key_Return);
    const QString nombre = columna(kImportacion, "Xml_B2VFile").toString();
    ASSERT_FALSE(nombre.isEmpty()) << textos().toStdString();
    listaRecargadaEnLaFila(kImportacion, QStringLiteral("PRC/Ok"));
    QFile archivo(QDir(carpeta("XML")).filePath(nombre + QStringLiteral(".xml")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString documento = QString::fromLatin1(archivo.readAll());

    const QString inicioItem = QStringLiteral("<declarationItemSequenceNumber>0002</declarationItemSequenceNumber>");
    const qsizetype desde = documento.indexOf(inicioItem);
    ASSERT_GE(desde, 0);
    const QString item = documento.mid(desde, documento.indexOf(QStringLiteral("</declarationItem>"), desde) - desde);
    EXPECT_EQ(item.count(QStringLiteral("<declarationItemProduct>")), 1);
    EXPECT_EQ(item.count(QStringLiteral("<productReferenceCodeDetail>")), kArticulos);
    QStringList esperadas;
    for (int k = 1; k <= 3; ++k)
        esperadas << QStringLiteral("Manufacturer F-%1 Fabrica %1").arg(k % 3);
    for (int k = 1; k <= kArticulos; ++k)
        esperadas << QStringLiteral("Supplier P-%1 Proveedor %1").arg(k);
    QStringList escritas;
    static const QRegularExpression entidad(QStringLiteral(
        "<declarationEntity><entityType>([^<]*)</entityType><entityReferenceCode>([^<]*)</entityReferenceCode>"
        "<entityName>([^<]*)</entityName>"));
    for (auto it = entidad.globalMatch(item); it.hasNext();) {
        const QRegularExpressionMatch hallada = it.next();
        escritas << QStringList{hallada.captured(1), hallada.captured(2), hallada.captured(3)}.join(QLatin1Char(' '));
    }
    EXPECT_EQ(escritas, esperadas);

    const int partes = (kArticulos + kArticulosPorConsultaEntidades - 1) / kArticulosPorConsultaEntidades;
    EXPECT_EQ(valores.entidadesDeArticulos.load(), partes);
    EXPECT_LE(valores.mayor.load(), SentenciasEnPartes::kMaximoParametros);
}

INSTANTIATE_TEST_SUITE_P(Motores, ItemDeMuchosArticulos, ambosMotores(), NombreMotor());

} // namespace
