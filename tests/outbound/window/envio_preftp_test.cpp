#include "outbound/window/envio_preftp.h"

#include "components/sistema_archivos.h"
#include "outbound/core/mod_main.h"
#include "tests/outbound/core/entorno_despacho.h"
#include "tests/support/archivo_tomado.h"
#include "tests/support/por_motor.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <zip.h>

#include <gtest/gtest.h>

// A clock that stands still until the sending step waits on it.
class RelojFijo : public RelojEnvio
{
public:
    explicit RelojFijo(const QDateTime &momento) : m_momento(momento) {}
    QDateTime ahora() const override { return m_momento; }
    void esperar(int milisegundos) override
    {
        esperas.append(milisegundos);
        m_momento = m_momento.addMSecs(milisegundos);
    }
    QDateTime m_momento;
    QList<int> esperas;
};

namespace {

const QString kDespachoEnvio = QStringLiteral("16001EC01000111A");
const QString kNombre = QStringLiteral("XYZ_AR_E_P1_20160301090500");

class EnvioPreFTPTest : public EntornoDespacho
{
protected:
    void SetUp() override
    {
        EntornoDespacho::SetUp();
        m().oSistema = std::make_shared<SistemaArchivos>();
        m().sDespachoActual = kDespachoEnvio;
        // Folders as operators type them: with and without the closing separator.
        cfg().sCFG_RUTAXML = entorno.ruta(QStringLiteral("XML")) + QLatin1Char('/');
        cfg().sCFG_RUTAB2V = entorno.ruta(QStringLiteral("preFTP"));
        cfg().sCFG_RUTAB2V_EXPO = entorno.ruta(QStringLiteral("preFTPExpo")) + QLatin1Char('\\');
        for (const char *c : {"XML", "preFTP", "preFTPExpo"})
            QDir().mkpath(entorno.ruta(QString::fromLatin1(c)));
        documento = entorno.escribir(QStringLiteral("XML/") + kNombre + QStringLiteral(".xml"), "<Broker2Vandrel/>");
        entorno.ejecutar(QStringLiteral("HISTORIAL"),
                         QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, Xml_B2VFile, Xml_Status) VALUES ('%1', '%2', 'PRC/Ok')")
                             .arg(kDespachoEnvio, kNombre));
    }
    QString estado()
    {
        auto cn = entorno.conexion(QStringLiteral("HISTORIAL"));
        cn->setSql(QStringLiteral("SELECT Xml_Status FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {kDespachoEnvio});
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0).toString() : QString();
    }
    QStringList archivos(const char *carpeta)
    {
        return QDir(entorno.ruta(QString::fromLatin1(carpeta))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString documento;
    RelojFijo reloj{QDateTime(QDate(2016, 3, 1), QTime(9, 5, 7))};
};

struct CasoLetra
{
    const char *nombre;
    const char *letra;
    bool expoEnBlanco;
    const char *carpeta;   // nullptr: not sent
};

void PrintTo(const CasoLetra &c, std::ostream *os)
{
    *os << c.nombre;
}

class LetraEnvioTest : public EnvioPreFTPTest, public ::testing::WithParamInterface<CasoLetra>
{
};

TEST_P(LetraEnvioTest, LaLetraEligeLaCarpetaPreFTP)
{
    const CasoLetra &c = GetParam();
    if (c.expoEnBlanco)
        cfg().sCFG_RUTAB2V_EXPO = QStringLiteral("   ");
    EnvioPreFTP envio(reloj);
    EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QString::fromLatin1(c.letra), false), QString());
    if (c.carpeta) {
        EXPECT_EQ(archivos(c.carpeta), QStringList{kNombre + QStringLiteral(".XML")});
        EXPECT_EQ(estado(), QStringLiteral("ENV/Ok"));
    } else {
        EXPECT_TRUE(archivos("preFTP").isEmpty());
        EXPECT_TRUE(archivos("preFTPExpo").isEmpty());
        EXPECT_EQ(estado(), QStringLiteral("ENV/Err"));
    }
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Letras, LetraEnvioTest,
                         ::testing::Values(CasoLetra{"O", "O", false, "preFTP"}, CasoLetra{"I", "I", false, "preFTP"},
                                           CasoLetra{"E", "E", false, "preFTPExpo"},
                                           CasoLetra{"EConExpoEnBlanco", "E", true, "preFTP"},
                                           CasoLetra{"T", "T", false, nullptr}, CasoLetra{"eMinuscula", "e", false, nullptr}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// These run on the embedded databases and through the SQLite ODBC driver.
using EnvioPreFTPMotoresTest = PorMotor<EnvioPreFTPTest>;
INSTANTIATE_TEST_SUITE_P(Motores, EnvioPreFTPMotoresTest, ambosMotores(), NombreMotor());

// The licence document is written with ".XML": the send finds it as written.
TEST_P(EnvioPreFTPMotoresTest, ElDocumentoDeLicenciaSeEncuentraComoSeEscribio)
{
    QFile::rename(documento, entorno.ruta(QStringLiteral("XML/") + kNombre + QStringLiteral(".XML")));
    EnvioPreFTP envio(reloj);
    envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("O"), false);
    EXPECT_EQ(estado(), QStringLiteral("ENV/Ok"));
    EXPECT_EQ(archivos("preFTP"), QStringList{kNombre + QStringLiteral(".XML")});
}

TEST_F(EnvioPreFTPTest, SinNombreGuardadoAvisaYNoCambiaElEstado)
{
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_B2VFile = NULL"));
    EnvioPreFTP envio(reloj);
    EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true), QString());
    EXPECT_EQ(entorno.dialogos.textos(),
              QStringList{QStringLiteral("No hay registro del archivo a transferir, volver a generar y reintentar envio")});
    EXPECT_EQ(estado(), QStringLiteral("PRC/Ok"));
    // A declaration the database does not hold: nothing at all.
    entorno.dialogos.mensajes.clear();
    EXPECT_EQ(envio.CopiarXMLa_preFTP(QStringLiteral("OTRO"), QStringLiteral("E"), true), QString());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

TEST_F(EnvioPreFTPTest, DocumentoFaltanteNoSeEnvia)
{
    QFile::remove(documento);
    for (bool zip : {false, true}) {
        EnvioPreFTP envio(reloj);
        EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), zip), QString());
        EXPECT_EQ(estado(), QStringLiteral("ENV/Err"));
        EXPECT_TRUE(archivos("preFTPExpo").isEmpty());
        EXPECT_TRUE(archivos("XML").isEmpty());
    }
}

TEST_P(EnvioPreFTPMotoresTest, ConZipElArchivoLlevaElNombreDelMomentoYUnaSolaEntrada)
{
    EnvioPreFTP envio(reloj);
    const QString zip = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    EXPECT_EQ(zip, QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090507"));
    EXPECT_EQ(archivos("preFTPExpo"), QStringList{zip});
    EXPECT_TRUE(archivos("XML").contains(zip));
    EXPECT_EQ(estado(), QStringLiteral("ENV/Ok"));
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(entorno.ruta(QStringLiteral("preFTPExpo/")) + zip).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(za, nullptr);
    EXPECT_EQ(zip_get_num_entries(za, 0), 1);
    EXPECT_STREQ(zip_get_name(za, 0, 0), (kNombre + QStringLiteral(".xml")).toUtf8().constData());
    zip_discard(za);
    EXPECT_TRUE(reloj.esperas.isEmpty());
}

// The transfer service may run under another account: what the send hands it, the copy and the
// archive, can be read as any document the user writes in the XML folder.
TEST_F(EnvioPreFTPTest, LaCopiaYElArchivoLlevanLosPermisosDeCualquierArchivoDelUsuario)
{
    const QFileDevice::Permissions delUsuario = QFileInfo(documento).permissions();
    EnvioPreFTP envio(reloj);
    ASSERT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("I"), false), QString());
    EXPECT_EQ(QFileInfo(entorno.ruta(QStringLiteral("preFTP/")) + kNombre + QStringLiteral(".XML")).permissions(), delUsuario);

    const QString zip = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    ASSERT_FALSE(zip.isEmpty());
    EXPECT_EQ(QFileInfo(entorno.ruta(QStringLiteral("XML/")) + zip).permissions(), delUsuario);
    EXPECT_EQ(QFileInfo(entorno.ruta(QStringLiteral("preFTPExpo/")) + zip).permissions(), delUsuario);
}

// The carrier takes archives by name: a second send of the same kind in the same second waits for
// the next second instead of replacing the first archive.
TEST_F(EnvioPreFTPTest, DosEnviosEnElMismoSegundoNoRepitenElNombre)
{
    reloj.m_momento = reloj.m_momento.addMSecs(400);
    EnvioPreFTP envio(reloj);
    const QString primero = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    const QString segundo = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    EXPECT_EQ(primero, QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090507"));
    EXPECT_EQ(segundo, QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090508"));
    EXPECT_EQ(reloj.esperas, QList<int>{600});
    EXPECT_EQ(archivos("preFTPExpo"), (QStringList{primero, segundo}));

    // Another sender (an earlier run) left an archive of this second in the pre-FTP folder.
    EnvioPreFTP otro(reloj);
    entorno.escribir(QStringLiteral("preFTPExpo/QMX.K3WD94.EXPO.ZIP160301090509"), "ajeno");
    reloj.m_momento = QDateTime(QDate(2016, 3, 1), QTime(9, 5, 9));
    EXPECT_EQ(otro.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true), QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090510"));
    // An import of the same second is another name.
    EXPECT_EQ(NombreArchivoZIP(QStringLiteral("impo"), reloj.ahora()), QStringLiteral("QMX.K3WD94.IMPO.ZIP160301090510"));
}

// The archive name of a kind is not made twice by the same sender, even when the first archive has
// already left both folders (the carrier took it): the platform would take the second for a repeat.
TEST_F(EnvioPreFTPTest, UnNombreYaUsadoEsperaAunqueElArchivoYaNoEste)
{
    EnvioPreFTP envio(reloj);
    const QString primero = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    ASSERT_EQ(primero, QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090507"));
    QFile::remove(entorno.ruta(QStringLiteral("XML/")) + primero);
    QFile::remove(entorno.ruta(QStringLiteral("preFTPExpo/")) + primero);
    ASSERT_TRUE(archivos("preFTPExpo").isEmpty());

    const QString segundo = envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true);
    EXPECT_EQ(segundo, QStringLiteral("QMX.K3WD94.EXPO.ZIP160301090508"));
    EXPECT_EQ(reloj.esperas, QList<int>{1000});
    EXPECT_EQ(archivos("preFTPExpo"), QStringList{segundo});
    EXPECT_EQ(estado(), QStringLiteral("ENV/Ok"));
}

// The file system as the carrier leaves it right after the copy: it may take the delivered file
// away at once, or hold it open while it reads it. Either way the send is not done.
class SistemaConTransportista : public SistemaArchivos
{
public:
    enum class Accion { Llevarse, Tomar };
    explicit SistemaConTransportista(Accion accion) : m_accion(accion) {}
    void copiarArchivo(const QString &origen, const QString &destino) const override
    {
        SistemaArchivos::copiarArchivo(origen, destino);
        if (m_accion == Accion::Llevarse)
            QFile::remove(destino);
        else
            m_tomado = std::make_unique<ArchivoTomado>(destino);
    }
    bool tomado() const { return m_tomado && m_tomado->tomado(); }

private:
    Accion m_accion;
    mutable std::unique_ptr<ArchivoTomado> m_tomado;
};

struct CasoCopiaFallida
{
    const char *nombre;
    SistemaConTransportista::Accion accion;
    bool zip;
};

void PrintTo(const CasoCopiaFallida &c, std::ostream *os)
{
    *os << c.nombre;
}

class CopiaFallidaTest : public EnvioPreFTPTest, public ::testing::WithParamInterface<CasoCopiaFallida>
{
};

TEST_P(CopiaFallidaTest, SinCopiaLibreEnElDestinoElEnvioNoSeHace)
{
    const CasoCopiaFallida &c = GetParam();
    auto sistema = std::make_shared<SistemaConTransportista>(c.accion);
    m().oSistema = sistema;
    EnvioPreFTP envio(reloj);
    EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), c.zip), QString());
    EXPECT_EQ(estado(), QStringLiteral("ENV/Err"));
    if (c.accion == SistemaConTransportista::Accion::Tomar) {
        EXPECT_TRUE(sistema->tomado());
    } else {
        EXPECT_TRUE(archivos("preFTPExpo").isEmpty());
    }
    // The outcome shows in the list's status column, not in a message box.
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Transportista, CopiaFallidaTest,
    ::testing::Values(CasoCopiaFallida{"SeLlevaElDocumento", SistemaConTransportista::Accion::Llevarse, false},
                      CasoCopiaFallida{"SeLlevaElArchivoZip", SistemaConTransportista::Accion::Llevarse, true},
                      CasoCopiaFallida{"TomaElDocumento", SistemaConTransportista::Accion::Tomar, false},
                      CasoCopiaFallida{"TomaElArchivoZip", SistemaConTransportista::Accion::Tomar, true}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A document that another program holds open is not copied at all.
TEST_F(EnvioPreFTPTest, UnDocumentoTomadoNoSeCopia)
{
    ArchivoTomado tomado(documento);
    ASSERT_TRUE(tomado.tomado());
    EnvioPreFTP envio(reloj);
    EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("O"), false), QString());
    EXPECT_EQ(estado(), QStringLiteral("ENV/Err"));
    EXPECT_TRUE(archivos("preFTP").isEmpty());
}

#ifdef Q_OS_LINUX
// An archive that cannot be written is never copied nor marked sent.
TEST_F(EnvioPreFTPTest, UnZipFallidoQuedaNoEnviado)
{
    QFile::remove(documento);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), documento));
    EnvioPreFTP envio(reloj);
    EXPECT_EQ(envio.CopiarXMLa_preFTP(kDespachoEnvio, QStringLiteral("E"), true), QString());
    EXPECT_EQ(estado(), QStringLiteral("ENV/Err"));
    EXPECT_TRUE(archivos("preFTPExpo").isEmpty());
    EXPECT_EQ(archivos("XML"), QStringList{kNombre + QStringLiteral(".xml")});
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.contains(
        QLatin1String("in procedure CopiarXMLa_preFTP of Formulario Frm_Main")));
}
#endif

} // namespace
