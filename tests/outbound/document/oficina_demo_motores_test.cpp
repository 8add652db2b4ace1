#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/arranque_b2v.h"
#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/outbound/ventana_principal_muda.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/motor_oficina.h"
#include "tests/support/nombre_caso.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// What the generation of one declaration of the demo office gave: the document's bytes (empty when
// none was written) and the messages shown.
struct Resultado
{
    QByteArray documento;
    QString mensajes;
};

// What the header offers as the process reference: the one recorded with the declaration, or the
// waybill of the broker's operation.
QString procesoOfrecido(const QString &despacho, const QString &broker)
{
    Recordset rs;
    mod().cnHISTORIAL->setSql(QStringLiteral("SELECT xml_ProcessRC FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
    if (mod().cnHISTORIAL->crearrs(rs) && !rs.campo(0).toString().trimmed().isEmpty())
        return rs.campo(0).toString();
    Conexion &cn = *mod().cnINTERNOS;
    cn.setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE BrokerReferenceCode = ? AND INTTYPE = ?"),
              {broker, QStringLiteral("IP")});
    if (cn.crearrs(rs))
        return rs.campo(0).toString();
    cn.setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE INTNRO = ?"), {broker});
    return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
}

// Every import and export declaration of a fresh demo office generated under a client profile, as the
// operator would from the main window, accepting the references the header offers. A start-up that
// fails (the driver missing, say) fails the test with what the program showed, and nothing is generated.
void generarOficinaDemo(MotorOficina motor, const QString &perfil, QMap<QString, Resultado> &r)
{
    reiniciarEstado();
    EntornoPrueba entorno;
    configurarMotor(OficinaDemo::crear(entorno.carpeta()), motor);
    BasesDeDatos::registrarRutinas();
    VentanaPrincipalMuda ventana;
    const ResultadoArranque arranque = IniciarProgramaB2V(ventana, VersionPrograma{1, 0, 0});
    EstadoB2V &m = mod();
    if (arranque != ResultadoArranque::Completo || !m.cnHISTORIAL || !m.cnINTERNOS) {
        const std::string mostrado = entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
        reiniciarEstado();
        FAIL() << "the program did not start on " << nombreMotor(motor) << ": " << mostrado;
    }
    EXPECT_EQ(m.cnHISTORIAL->motor(), QLatin1String(motor == MotorOficina::Odbc ? "ODBC" : "SQLITE"));
    m.ConfiguracionB2V.sCFG_ClienteRef = perfil;

    struct Declaracion
    {
        QString despacho, tipo, destinacion, identificador;
    };
    QVector<Declaracion> declaraciones;
    Recordset rs;
    m.cnHISTORIAL->setSql(QStringLiteral("SELECT DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO "
                                         "FROM CARATULA_CARATULA WHERE TIPO_IMPO_EXPO IN ('I', 'E') ORDER BY DESPACHO"));
    if (m.cnHISTORIAL->crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext())
            declaraciones.append({rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toString()});
    }
    const QDir carpeta(m.ConfiguracionB2V.sCFG_RUTAXML);
    for (const Declaracion &d : declaraciones) {
        m.bHayErrores = false;
        m.sDespachoActual = d.despacho;
        m.sTipoOperacion = d.tipo;
        m.sDestinacion = d.destinacion;
        m.dInicioGeneracion = QDateTime::currentDateTime();
        entorno.dialogos.mensajes.clear();
        entorno.dialogos.entradas = {d.identificador, procesoOfrecido(d.despacho, d.identificador), QStringLiteral("17/12/2026"),
                                     QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
        const QStringList antes = carpeta.entryList({QStringLiteral("*.xml")}, QDir::Files);
        XMLDespacho(*perfilConfigurado());
        Resultado &resultado = r[d.despacho];
        // The office's folder and the moment of generation in the file's name are each run's own.
        static const QRegularExpression momento(QStringLiteral(R"(_\d{14}\.|Tiempo empleado: \d+)"));
        resultado.mensajes = entorno.dialogos.textos()
                                 .join(QStringLiteral("\n | "))
                                 .replace(QDir::toNativeSeparators(entorno.carpeta()), QStringLiteral("<oficina>"))
                                 .replace(momento, QStringLiteral("<momento>"));
        for (const QString &a : carpeta.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile f(carpeta.filePath(a));
            if (!antes.contains(a) && f.open(QIODevice::ReadOnly))
                resultado.documento = f.readAll();
        }
    }
    reiniciarEstado();
}

struct PerfilDemo
{
    const char *nombre;
    const char *cliente;
    int documentos;   // how many of the demo's declarations give their document
};

class OficinaDemoPorOdbc : public ::testing::TestWithParam<PerfilDemo>
{
};

// The programs' own statements through an ODBC driver: the demo office reached through the SQLite ODBC
// driver gives, under each client profile, the very documents (byte for byte) and messages that the
// embedded databases give.
TEST_P(OficinaDemoPorOdbc, DaLosMismosDocumentosQueLaBaseIncorporada)
{
    const QString perfil = QString::fromLatin1(GetParam().cliente);
    QMap<QString, Resultado> incorporada, odbc;
    generarOficinaDemo(MotorOficina::Sqlite, perfil, incorporada);
    ASSERT_FALSE(HasFatalFailure());
    generarOficinaDemo(MotorOficina::Odbc, perfil, odbc);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(odbc.keys(), incorporada.keys());
    int documentos = 0;
    for (auto it = incorporada.cbegin(); it != incorporada.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const Resultado &o = odbc.value(it.key());
        EXPECT_EQ(o.mensajes, it->mensajes);
        EXPECT_EQ(o.documento, it->documento);
        documentos += it->documento.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(documentos, GetParam().documentos);
}

INSTANTIATE_TEST_SUITE_P(Perfiles, OficinaDemoPorOdbc,
                         // The demo office holds the RQ client's declaration data and its imports' invoices
                         // too: every profile gives the same eight documents.
                         ::testing::Values(PerfilDemo{"Predeterminado", "", 8}, PerfilDemo{"KD", "KD", 8},
                                           PerfilDemo{"RQ", "RQ", 8}),
                         PorNombre());

} // namespace
