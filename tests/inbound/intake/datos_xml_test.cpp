/*
 * Checks LeerDatosXml, which offers to read again the document whose path the office state keeps
 * in sUltimoArchivoXML. The fixture writes an import sample; most tests first read it through the
 * same CorridaLectura object, then queue an answer and call LeerDatosXml. The outcome is judged by
 * the returned ResultadoDatosXml, by the recorded dialogs and by snapshots of the INTERNOS tables
 * taken before and after the call. Answers must be queued before the call, and the comparison
 * snapshot taken after the first reading, or that reading's own rows would count as changes.
 */
#include "muestras.h"

#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/datos_xml.h"
#include "inbound/intake/lector_documento.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include "common/escritorio.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// An office with the relations the import sample needs, its discharge file in the download folder,
// and a first reading of the sample as the intake window makes it.
class DatosXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepararOficinaDeLectura(p);
        ruta = p.entorno.escribir(QStringLiteral("in/ar_imp_1.xml"), muestra(QStringLiteral("importacion.xml")));
    }

    // An ASSERT here leaves this helper, not the calling test, so a failed first reading is
    // reported and the test still goes on.
    void primeraLectura()
    {
        ASSERT_EQ(corrida.sProcesar(QString(), ruta).estado, ResultadoCorrida::Estado::Hecho)
            << p.entorno.dialogos.textos().join(u'|').toStdString();
        ASSERT_EQ(p.estado.sUltimoArchivoXML, ruta);
        // Drops the dialogs of the first reading, so that a later count, such as the single
        // question in NoNoGuardaNada, covers LeerDatosXml alone.
        p.entorno.dialogos.mensajes.clear();
    }

    // Every row of every table of the management database, by table.
    QMap<QString, QStringList> tablas()
    {
        Conexion &cn = *p.entorno.conexion(QStringLiteral("INTERNOS"));
        cn.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        Recordset nombres;
        QStringList lista;
        if (cn.crearrs(nombres))
            for (; !nombres.Eof(); nombres.MoveNext())
                lista.append(nombres.campo(0).toString());
        // The table names are all collected before this point, because filas() sets another
        // statement on the INTERNOS connection that listed them.
        QMap<QString, QStringList> r;
        for (const QString &tabla : lista)
            r.insert(tabla, filas(QStringLiteral("SELECT * FROM ") + tabla));
        return r;
    }
    QStringList filas(const QString &sql)
    {
        Conexion &cn = *p.entorno.conexion(QStringLiteral("INTERNOS"));
        cn.setSql(sql);
        Recordset rs;
        QStringList r;
        if (cn.crearrs(rs))
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList valores;
                for (int i = 0; i < rs.cantidadCampos(); ++i)
                    valores.append(rs.campo(i).toString());
                r.append(valores.join(QLatin1Char('|')));
            }
        // The statements carry no ORDER BY, so the rows are sorted as text to make two snapshots
        // comparable. Expected lists must follow that text order too.
        r.sort();
        return r;
    }

    EntornoVandrel p;
    DialogoRelacionGuionado dialogo;
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas{p.estado};
    SeleccionTodasLasFacturas facturas;
    // Holds references to the members above, so it must stay declared after them; corrida in turn
    // needs ctx.
    ContextoLectura ctx{p.estado, dialogo, lista, descargas, facturas};
    // No main window is given, so list reloads cannot be observed in these tests.
    CorridaLectura corrida{ctx, nullptr};
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado{escritorio};
    QString ruta;
};

TEST_F(DatosXml, SinDocumentoLeidoNoPreguntaNiGuarda)
{
    const auto antes = tablas();
    EXPECT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::SinDocumento);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(tablas(), antes);
}

// The path is still remembered but its file is gone: the result is the same as with no document at
// all, and no question is asked.
TEST_F(DatosXml, UnDocumentoQueYaNoEstaNoPreguntaNiGuarda)
{
    primeraLectura();
    ASSERT_TRUE(QFile::remove(ruta));
    const auto antes = tablas();
    EXPECT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::SinDocumento);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(tablas(), antes);
}

TEST_F(DatosXml, NoNoGuardaNada)
{
    primeraLectura();
    const auto antes = tablas();
    p.entorno.dialogos.respuestas = {Respuesta::No};

    EXPECT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::Rechazado);

    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(p.entorno.dialogos.mensajes.first().texto, PreguntaDatosXml(ruta));
    EXPECT_TRUE(p.entorno.dialogos.mensajes.first().texto.contains(ruta));
    EXPECT_EQ(p.entorno.dialogos.mensajes.first().botones, Botones::SiNo);
    EXPECT_EQ(tablas(), antes);
    // Refusing does not forget the document, so it can be offered again.
    EXPECT_EQ(p.estado.sUltimoArchivoXML, ruta);
}

// "Sí" adds, under the operation's next free name, exactly the rows that the first reading added,
// stamped as a first reading is; the first operation's rows stay as they were.
TEST_F(DatosXml, SiAgregaLasFilasDeUnaPrimeraLectura)
{
    // Three snapshots: empty, after one reading, after two. Each table must grow by the same
    // amount both times, so INTN with one operation per reading goes 0, 1, 2.
    const auto vacias = tablas();
    primeraLectura();
    const auto leidas = tablas();
    const QStringList primera = filas(QStringLiteral("SELECT * FROM ART WHERE INTNRO = 'IMP-0001'"));
    const QStringList cabecera = filas(QStringLiteral("SELECT * FROM INTN WHERE INTNRO = 'IMP-0001'"));
    ASSERT_FALSE(primera.isEmpty());
    p.entorno.dialogos.respuestas = {Respuesta::Si};

    EXPECT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::Leido) << p.entorno.dialogos.textos().join(u'|').toStdString();

    const auto repetidas = tablas();
    for (auto it = repetidas.cbegin(); it != repetidas.cend(); ++it) {
        EXPECT_EQ(it.value().size() - leidas.value(it.key()).size(), leidas.value(it.key()).size() - vacias.value(it.key()).size())
            << it.key().toStdString();
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ART WHERE INTNRO = 'IMP-0001'")), primera);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM INTN WHERE INTNRO = 'IMP-0001'")), cabecera);
    // "IMP-0001@01" comes first because filas() sorts whole rows as text and "@" sorts before the
    // "|" that follows the shorter name.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, versionV2BLecturaXml, usuarioLecturaXml, fechaLecturaXml IS NOT NULL, "
                                   "nombreArchivoV2BUtilizado FROM INTN")),
              (QStringList{QStringLiteral("IMP-0001@01|1.2.3|PC1\\ana|1|ar_imp_1.xml"),
                           QStringLiteral("IMP-0001|1.2.3|PC1\\ana|1|ar_imp_1.xml")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM ART WHERE INTNRO = 'IMP-0001@01'")),
              QStringList{QString::number(primera.size())});
    EXPECT_EQ(p.estado.sUltimoArchivoXML, ruta);
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

TEST_F(DatosXml, UnErrorFatalDeLaLecturaTerminaElPrograma)
{
    primeraLectura();
    // The sample names this discharge file. Without it the repeated reading fails fatally,
    // although the first one went through.
    ASSERT_TRUE(QFile::remove(p.entorno.ruta(QStringLiteral("ftp/descargas.txt"))));
    p.entorno.dialogos.respuestas = {Respuesta::Si};

    EXPECT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::FinPrograma);
    // The recorded desktop notes the request to end the program, with exit code 0, so the test
    // process itself keeps running.
    EXPECT_EQ(escritorio.terminaciones, QVector<int>{0});
}

} // namespace
