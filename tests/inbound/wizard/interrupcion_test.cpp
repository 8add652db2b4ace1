// Writes that are killed, not only failed: a child process runs one task on a copy of the
// office and kills itself (SIGKILL) just before one of its statements; the databases must then hold
// either the state before the work or the state after it, never a mix. POSIX signals: not on Windows.
#ifndef _WIN32

#include "entorno_asistente.h"

#include "components/data_gateway.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Copies a folder and everything below it.
void copiarCarpeta(const QString &origen, const QString &destino)
{
    QDirIterator it(origen, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        const QString copia = QDir(destino).filePath(QDir(origen).relativeFilePath(archivo));
        QDir().mkpath(QFileInfo(copia).absolutePath());
        ASSERT_TRUE(QFile::copy(archivo, copia)) << archivo.toStdString();
    }
}

// Every row of every table of the six databases, in a fixed order; times (which differ from run to
// run) shown only as present.
QStringList volcado(const QString &ini)
{
    DataGateway gateway(ini);
    gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway.LoadParameters();
    QStringList r;
    for (const char *entidad : {"INTERNOS", "CATALOGOS", "NCM", "HISTORIAL", "REGOPERACIONES", "SYSTABLAS"}) {
        Conexion &cn = *gateway.getDataConnectionByEntity(QString::fromLatin1(entidad));
        cn.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        Recordset tablas;
        QStringList nombres;
        if (cn.crearrs(tablas)) {
            for (; !tablas.Eof(); tablas.MoveNext())
                nombres.append(tablas.campo(0).toString());
        }
        for (const QString &t : nombres) {
            r.append(QStringLiteral("%1.%2").arg(QString::fromLatin1(entidad), t));
            cn.setSql(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            Recordset rs;
            if (!cn.crearrs(rs))
                continue;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList v;
                for (int i = 0; i < rs.cantidadCampos(); ++i) {
                    const QVariant c = rs.campo(i);
                    v.append(c.typeId() == QMetaType::QDateTime && !c.isNull() ? QStringLiteral("<momento>") : c.toString());
                }
                r.append(v.join(QLatin1Char('|')));
            }
        }
    }
    return r;
}

class Interrupcion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.conectado();
        operacionTransferible(p);
        // A large operation: 150 more articles, each with a discharge line and a certificate.
        QString script;
        for (int i = 3; i <= 152; ++i) {
            script += QStringLiteral(
                          "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTDSC, ItemReferenceCode, PRCNCM, PRCDUN, PRCCAN, "
                          "ARTTOT, ARTUNI, PRCORI, PRCEUN, PRCECA, PRCSUF, FECHA_ARRIBO, FECHA_EMBARQUE, PRCEST, PRCCRC) "
                          "VALUES ('OP1', %1, 'ART%1', 'Articulo %1', '%1', '8471.30.12.000C', '07', %1, %1, 1, 'CN', "
                          "'07', %1, 'SIN SUFIJOS', '2026-01-10', '2025-12-20', 'A', 'OK');"
                          "INSERT INTO DESCARGAS_ART (Interno, desord, artord, dit, cantidad) VALUES ('OP1', %1, %1, 'D%1', 1);"
                          "INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID) VALUES ('OP1', 'Certificado_origen', 'C%1', %1);")
                          .arg(i);
        }
        script += QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310 '), ('AR', '200');"
                                 "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')");
        p.entorno.ejecutar(QStringLiteral("INTERNOS"), script);
        p.entorno.escribir(QStringLiteral("ftp/descargas.txt"), [] {
            QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/descargas.txt"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
    }

    struct Corrida
    {
        bool matado = false;
        int codigo = 0;
        long sentencias = 0;
        QStringList volcado;
        QString consultado;   // the first value of `consulta` on the copy's INTERNOS afterwards
    };

    // The work on a fresh copy of the office, killed before statement `en` (0: not killed).
    Corrida correr(const QString &accion, long en, const QString &consulta = {})
    {
        QTemporaryDir copia;
        copiarCarpeta(p.entorno.ruta(QStringLiteral("Corvane")), copia.filePath(QStringLiteral("Corvane")));
        const QString ini = copia.filePath(QStringLiteral("Corvane/datagatewayconfig.ini"));
        QProcess hijo;
        hijo.start(QStringLiteral(VANDREL_INTERRUMPIDO),
                   {accion, ini, QString::number(en), p.entorno.ruta(QStringLiteral("ftp"))});
        EXPECT_TRUE(hijo.waitForFinished(120000));
        Corrida c;
        c.matado = hijo.exitStatus() == QProcess::CrashExit;
        c.codigo = hijo.exitCode();
        c.sentencias = QString::fromLatin1(hijo.readAllStandardOutput()).trimmed().toLong();
        c.volcado = volcado(ini);
        if (!consulta.isEmpty()) {
            DataGateway gateway(ini);
            gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
            gateway.LoadParameters();
            Conexion &cn = *gateway.getDataConnectionByEntity(QStringLiteral("INTERNOS"));
            cn.setSql(consulta);
            Recordset rs;
            if (cn.crearrs(rs))
                c.consultado = rs.campo(0).toString();
        }
        return c;
    }

    // Before, after, and 20 kills spread over the work's statements.
    void comprobar(const QString &accion)
    {
        const QStringList repetida = correr(accion, -1).volcado; // a statement never reached: not killed
        QTemporaryDir sinTrabajo;
        copiarCarpeta(p.entorno.ruta(QStringLiteral("Corvane")), sinTrabajo.filePath(QStringLiteral("Corvane")));
        const QStringList inicial = volcado(sinTrabajo.filePath(QStringLiteral("Corvane/datagatewayconfig.ini")));
        const Corrida completa = correr(accion, 0);
        ASSERT_FALSE(completa.matado);
        ASSERT_EQ(completa.codigo, 0) << accion.toStdString();
        ASSERT_GT(completa.sentencias, 1);
        ASSERT_NE(completa.volcado, inicial) << "the work changed nothing";
        EXPECT_EQ(repetida, completa.volcado) << "the work is not repeatable";
        int comoAntes = 0;
        for (int i = 0; i < 20; ++i) {
            const long en = 1 + (static_cast<long>(i) * (completa.sentencias - 1)) / 19;
            const Corrida c = correr(accion, en);
            EXPECT_TRUE(c.matado) << "statement " << en;
            const bool esAntes = c.volcado == inicial;
            const bool esDespues = c.volcado == completa.volcado;
            EXPECT_TRUE(esAntes || esDespues) << accion.toStdString() << " killed before statement " << en << " of "
                                              << completa.sentencias << " left a mix";
            comoAntes += esAntes ? 1 : 0;
        }
        EXPECT_GT(comoAntes, 0);
    }

    EntornoVandrel p;
};

TEST_F(Interrupcion, AKilledTransferLeavesTheDatabasesBeforeOrAfter)
{
    comprobar(QStringLiteral("transferir"));
}

TEST_F(Interrupcion, AKilledDeletionLeavesTheOperationWholeOrGone)
{
    comprobar(QStringLiteral("eliminar"));
}

TEST_F(Interrupcion, AKilledIntakeRecordLeavesItWholeOrAbsent)
{
    comprobar(QStringLiteral("registro"));
}

// The reading run killed while the operator reads that the operation was stored: the operation is
// there whole, with its reading stamp (version, workstation and user, time, file name).
TEST_F(Interrupcion, AReadingKilledWhileItsClosingMessageIsUpLeavesTheOperationStamped)
{
    const Corrida c = correr(QStringLiteral("lectura"), 0,
                             QStringLiteral("SELECT INTNRO || '|' || coalesce(versionV2BLecturaXml, '') || '|' || "
                                            "coalesce(usuarioLecturaXml, '') || '|' || (fechaLecturaXml IS NOT NULL) || '|' || "
                                            "coalesce(nombreArchivoV2BUtilizado, '') || '|' || (SELECT COUNT(*) FROM ART "
                                            "WHERE ART.INTNRO = INTN.INTNRO) FROM INTN WHERE INTNRO = 'IMP-0001'"));
    EXPECT_TRUE(c.matado);
    EXPECT_EQ(c.consultado, QStringLiteral("IMP-0001|1.2.3|PC\\op|1|importacion.xml|2"));
}

// The same with the broker reference taken from the file name: the operation stored carries it too.
TEST_F(Interrupcion, AReadingKilledWhileItsClosingMessageIsUpLeavesTheFileNamesBrokerReference)
{
    const Corrida c = correr(QStringLiteral("lecturaDI"), 0,
                             QStringLiteral("SELECT INTNRO || '|' || coalesce(BrokerReferenceCode, '') || '|' || "
                                            "coalesce(nombreArchivoV2BUtilizado, '') FROM INTN WHERE INTNRO = 'IMP-0001'"));
    EXPECT_TRUE(c.matado);
    EXPECT_EQ(c.consultado, QStringLiteral("IMP-0001|ab12|AR_DI_Ab12.xml"));
}

} // namespace

#endif
