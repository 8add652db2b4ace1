#include "outbound/core/mensaje_error_en.h"

#include <gtest/gtest.h>

namespace {

// The short form shows the description, the procedure and the line exactly as they came, also when
// the description carries a "%" followed by a digit (a database message quoting a LIKE pattern).
TEST(MensajeErrorEn, FormaCortaTalCual)
{
    const struct
    {
        long numero;
        const char *descripcion;
        int linea;
        const char *esperado;
    } casos[] = {
        {-2147220393, "Proceso Cancelado por usuario", 4,
         "Error -2147220393 (Proceso Cancelado por usuario) en Prueba de Módulo Mod_Main \r\nLinea:4"},
        {3021, "no such column: a%1", 2, "Error 3021 (no such column: a%1) en Prueba de Módulo Mod_Main \r\nLinea:2"},
        {13, "LIKE '%2%'", 0, "Error 13 (LIKE '%2%') en Prueba de Módulo Mod_Main \r\nLinea:0"},
    };
    for (const auto &c : casos) {
        const ErrorSistema e(c.numero, QString::fromUtf8(c.descripcion), QStringLiteral("Proceso"));
        EXPECT_EQ(mensajeErrorEn(e, QStringLiteral("Prueba"), QStringLiteral("Mod_Main"), c.linea), QString::fromUtf8(c.esperado))
            << c.descripcion;
    }
}

} // namespace
