#include "common/archivo_abierto.h"
#include "tests/support/archivo_tomado.h"
#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

namespace {

// Only a missing file in a folder that exists counts as free; everything that keeps the file from
// being opened counts as in use.
TEST(ArchivoAbierto, SoloElArchivoFaltanteDeUnaCarpetaExistenteNoCuentaComoAbierto)
{
    EntornoPrueba entorno;
    const QString libre = entorno.escribir(QStringLiteral("libre.xml"), "12345");
    const QString tomado = entorno.escribir(QStringLiteral("tomado.xml"), "abc");

    EXPECT_FALSE(ArchivoAbierto(libre));
    EXPECT_FALSE(ArchivoAbierto(entorno.ruta(QStringLiteral("no_existe.xml"))));
    EXPECT_TRUE(ArchivoAbierto(entorno.ruta(QStringLiteral("sin_carpeta/no_existe.xml"))));

    ArchivoTomado otroPrograma(tomado);
    ASSERT_TRUE(otroPrograma.tomado());
    EXPECT_TRUE(ArchivoAbierto(tomado));
    otroPrograma.soltar();
    EXPECT_FALSE(ArchivoAbierto(tomado));

    EXPECT_TRUE(ArchivoAbierto(entorno.carpeta()));
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

} // namespace
