#include "components/escritor_archivo.h"
#include "db/bases_de_datos.h"
#include "db/oficina_demo.h"
#include "outbound/core/arranque_b2v.h"
#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/outbound/ventana_principal_muda.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <cstdio>

#include <gtest/gtest.h>
#include "tests/outbound/perfil_prueba.h"

namespace {

// The demo office end to end: every import and export declaration of its list is generated as the
// operator would from the main window, accepting the references the header offers. Each one either
// writes a document that parses and is marked processed, or stops with its message and no file.
class OficinaDemoDocumentoTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        reiniciarEstado();
        OficinaDemo::crear(entorno.carpeta());
        // What the program's main wires, then the main window's start-up: components, connections,
        // version gates, settings.
        BasesDeDatos::registrarRutinas();
        ASSERT_EQ(IniciarProgramaB2V(ventana, VersionPrograma{1, 0, 0}), ResultadoArranque::Completo)
            << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(ventana.habilitado);
    }
    void TearDown() override
    {
        reiniciarEstado();
    }

    struct Declaracion
    {
        QString despacho;
        QString tipo;
        QString destinacion;
        QString identificador;
    };

    QVector<Declaracion> declaraciones()
    {
        QVector<Declaracion> r;
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO "
                                 "FROM CARATULA_CARATULA ORDER BY DESPACHO"), {});
        Recordset rs;
        if (cn.crearrs(rs)) {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                r.append({rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toString()});
        }
        return r;
    }

    QString identificadorGuardado(const QString &despacho)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT IDENTIFICADOR_PROPIO FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    QString procesado(const QString &despacho)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT Xml_B2VFile FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    QStringList archivos() const
    {
        return QDir(mod().ConfiguracionB2V.sCFG_RUTAXML).entryList({QStringLiteral("*.xml")}, QDir::Files);
    }

    EntornoPrueba entorno;
    VentanaPrincipalMuda ventana;
};

// What the operator gets for each import and export declaration of the demo list. The declarations
// whose operation the demo keeps give their document; the others stop with the message that names
// what is missing, and write nothing.
struct Esperado
{
    const char *despacho;
    const char *mensaje;   // nullptr: the document is written
};

const Esperado kEsperados[] = {
    {"26001EC01003456C", nullptr},
    {"26001EC01003460D", nullptr},
    {"26001EC01003466H", nullptr},
    {"26001IC04012290L", nullptr},
    {"26001IC04012345A", nullptr},
    {"26001IC04012346B", nullptr},
    {"26001IC04012351F", nullptr},
    // An operation the management product does not hold: nothing to offer as its process reference.
    {"26001IC04012360K", "No ingreso 'ProcessReferenceCode'"},
    {"26001IDA4001122G", nullptr},
};

TEST_F(OficinaDemoDocumentoTest, CadaDeclaracionDeImportacionYExportacionDaSuDocumentoOSuMensaje)
{
    QStringList generadas;
    QStringList esperadas;
    for (const Esperado &e : kEsperados)
        esperadas << QString::fromLatin1(e.despacho);
    for (const Declaracion &d : declaraciones()) {
        if (d.tipo != QLatin1String("I") && d.tipo != QLatin1String("E"))
            continue;   // licences have their own document
        SCOPED_TRACE(d.despacho.toStdString());
        generadas << d.despacho;
        const Esperado *esperado = nullptr;
        for (const Esperado &e : kEsperados) {
            if (d.despacho == QLatin1String(e.despacho))
                esperado = &e;
        }
        ASSERT_NE(esperado, nullptr);

        EstadoB2V &m = mod();
        m.bHayErrores = false;
        m.sDespachoActual = d.despacho;
        m.sTipoOperacion = d.tipo;
        m.sDestinacion = d.destinacion;
        m.dInicioGeneracion = QDateTime::currentDateTime();
        entorno.dialogos.mensajes.clear();
        // Enter on every box that offers a value (the broker and process references); typed where a
        // box offers nothing: release and fulfilment dates, no payment date, the green channel. A
        // process reference that nothing offers is left blank, and the question that follows cancels.
        entorno.dialogos.aceptarOfrecidos = true;
        entorno.dialogos.ofrecidos.clear();
        if (esperado->mensaje)
            entorno.dialogos.entradas = {QString()};
        else
            entorno.dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(),
                                         QStringLiteral("V")};
        const QString marcaAntes = procesado(d.despacho);
        const QStringList antes = archivos();
        XMLDespacho(*perfilConfigurado());
        QStringList nuevos = archivos();
        for (const QString &a : antes)
            nuevos.removeAll(a);
        const QString textos = entorno.dialogos.textos().join(QStringLiteral("\n | "));

        if (esperado->mensaje) {
            EXPECT_TRUE(m.bHayErrores);
            EXPECT_TRUE(nuevos.isEmpty());
            EXPECT_EQ(procesado(d.despacho), marcaAntes);
            EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado->mensaje))) << textos.toStdString();
            continue;
        }
        ASSERT_FALSE(m.bHayErrores) << textos.toStdString();
        // The broker reference offered is the declaration's own, so accepting it changes nothing.
        ASSERT_FALSE(entorno.dialogos.ofrecidos.isEmpty());
        EXPECT_EQ(entorno.dialogos.ofrecidos.first(), d.identificador);
        EXPECT_EQ(identificadorGuardado(d.despacho), d.identificador);
        ASSERT_EQ(nuevos.size(), 1) << textos.toStdString();
        QFile f(QDir(m.ConfiguracionB2V.sCFG_RUTAXML).filePath(nuevos.first()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QDomDocument doc;
        QString error;
        ASSERT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();
        const QDomElement raiz = doc.documentElement();
        EXPECT_EQ(raiz.tagName(), QStringLiteral("Broker2Vandrel"));
        const QDomElement declaracion = raiz.firstChildElement();
        EXPECT_EQ(declaracion.tagName(),
                  d.tipo == QLatin1String("I") ? QStringLiteral("importDeclaration") : QStringLiteral("exportDeclaration"));
        EXPECT_EQ(declaracion.firstChildElement(QStringLiteral("declarationNumber")).text(), d.despacho);
        EXPECT_FALSE(declaracion.elementsByTagName(QStringLiteral("declarationItemProduct")).isEmpty());
        // Every value the office holds reaches the document: none of these is left empty.
        for (const char *elemento : {"declarationCustomsHouse", "declarationChannel", "declarationItemHTSDescription",
                                     "declarationItemCurrency", "expenseCurrency", "productPartNumber",
                                     "productReferenceCode"}) {
            const QDomNodeList nodos = declaracion.elementsByTagName(QString::fromLatin1(elemento));
            if (QByteArray(elemento) != "expenseCurrency") {   // exports carry no expenses
                EXPECT_FALSE(nodos.isEmpty()) << elemento;
            }
            for (int i = 0; i < nodos.size(); ++i)
                EXPECT_FALSE(nodos.at(i).toElement().text().trimmed().isEmpty()) << elemento;
        }
        // The customs house goes out under the platform's location code.
        EXPECT_TRUE(declaracion.firstChildElement(QStringLiteral("declarationCustomsHouse")).text().startsWith(
            QStringLiteral("AR")));
        for (const char *elemento : {"declarationUSDRate", "declarationCustomsValue", "declarationGrossWeight"}) {
            const QString valor = declaracion.firstChildElement(QString::fromLatin1(elemento)).text();
            EXPECT_GT(valor.toDouble(), 0.0) << elemento << " " << valor.toStdString();
        }
        // The parties the platform sent reach the header, a name with "&" or "<" as text.
        EXPECT_FALSE(declaracion.elementsByTagName(QStringLiteral("declarationEntity")).isEmpty());
        // An import that cancels a licence names it on each product.
        if (d.despacho == QLatin1String("26001IC04012346B")) {
            const QDomNodeList licencias = declaracion.elementsByTagName(QStringLiteral("productDJAINumber"));
            ASSERT_EQ(licencias.size(), 2);
            for (int i = 0; i < licencias.size(); ++i)
                EXPECT_EQ(licencias.at(i).toElement().text(), QStringLiteral("26001DJAI000789E"));
        }
        EXPECT_EQ(procesado(d.despacho) + QStringLiteral(".xml"), nuevos.first());
        if (qEnvironmentVariableIsSet("VANDREL_VER_DOCUMENTO"))
            std::printf("%s\n", bytes.constData());
    }
    EXPECT_EQ(generadas, esperadas);
}

} // namespace
