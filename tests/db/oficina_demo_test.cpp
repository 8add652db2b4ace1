#include "db/oficina_demo.h"

#include "common/actualizacion.h"
#include "common/ajustes_usuario.h"
#include "common/version_archivo.h"
#include "components/data_gateway.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(OficinaDemo, TieneDeclaracionesDeLaSemanaVersionesAlDiaYCarpetasPropias)
{
    EntornoPrueba entorno;
    EXPECT_FALSE(OficinaDemo::existe(entorno.carpeta()));
    const QString ini = OficinaDemo::crear(entorno.carpeta());
    EXPECT_TRUE(OficinaDemo::existe(entorno.carpeta()));

    DataGateway gateway(ini);
    gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway.LoadParameters();
    auto historial = gateway.getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
    Recordset rs;
    // Dated relative to the day the office is made: most within the last week, one before it.
    historial->setSql(QStringLiteral("SELECT COUNT(*) FROM CARATULA_CARATULA WHERE FECHA_OFICIALIZACION >= ?"),
                      {QDate::currentDate().addDays(-7)});
    ASSERT_TRUE(historial->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toInt(), 10);
    historial->setSql(QStringLiteral("SELECT DISTINCT TIPO_IMPO_EXPO FROM CARATULA_CARATULA ORDER BY 1"));
    ASSERT_TRUE(historial->crearrs(rs));
    EXPECT_EQ(rs.RecordCount(), 3);   // imports, exports and licences

    auto internos = gateway.getDataConnectionByEntity(QStringLiteral("INTERNOS"));
    internos->setSql(QStringLiteral("SELECT Valor FROM TABLASISTEMA WHERE Propiedad = ?"), {QStringLiteral("B2V_RUTAXML")});
    ASSERT_TRUE(internos->crearrs(rs));
    EXPECT_TRUE(rs.campo(0).toString().startsWith(entorno.carpeta()));
    EXPECT_TRUE(QFileInfo(rs.campo(0).toString()).isDir());

    FILEINFO info;
    info.FullPath = entorno.ruta(QStringLiteral("Tessora/tessora.exe"));
    ASSERT_TRUE(LeerVersionArchivo(info));
    EXPECT_EQ(info.ProductVersion, OficinaDemo::kVersionTessora);

    // It publishes the release installed: the release check stays quiet.
    QString direccion;
    EXPECT_FALSE(Actualizacion(direccion));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << entorno.dialogos.textos().join(u'|').toStdString();
    EXPECT_TRUE(direccion.startsWith(QLatin1String("https://")));
}

// The inbound program's download folder is set in the office's own per-user settings and holds the
// sample documents and the discharge file the import names.
TEST(OficinaDemo, LaCarpetaDeDescargaEstaElegidaYTieneSusDocumentos)
{
    EntornoPrueba entorno;
    OficinaDemo::crear(entorno.carpeta());
    const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
    EXPECT_TRUE(carpeta.startsWith(entorno.carpeta()));
    for (const char *nombre : {"importacion.xml", "exportacion.xml", "descargas.txt"})
        EXPECT_GT(QFileInfo(QDir(carpeta).filePath(QString::fromLatin1(nombre))).size(), 0) << nombre;
    const AjustesUsuarioEnArchivo ajustes(OficinaDemo::archivoAjustesUsuario(entorno.carpeta()));
    EXPECT_EQ(LeerAjusteUsuario(QStringLiteral("PROCESOVANDREL"), QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN")),
              QDir::toNativeSeparators(carpeta + QLatin1Char('/')));
}

} // namespace
