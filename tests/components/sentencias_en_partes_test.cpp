#include "components/sentencias_en_partes.h"

#include <gtest/gtest.h>

namespace {

using Tramos = QVector<QPair<int, int>>;

TEST(SentenciasEnPartesTest, TramosDeUnaLista)
{
    EXPECT_TRUE(SentenciasEnPartes::tramos(0, 200).isEmpty());
    EXPECT_EQ(SentenciasEnPartes::tramos(1, 200), (Tramos{{0, 1}}));
    EXPECT_EQ(SentenciasEnPartes::tramos(200, 200), (Tramos{{0, 200}}));
    EXPECT_EQ(SentenciasEnPartes::tramos(401, 200), (Tramos{{0, 200}, {200, 200}, {400, 1}}));
}

// The rows of two parts of a SELECT DISTINCT ... ORDER BY Orden, as the whole statement gives them: a
// row equal to an earlier one (texts without regard to letter case or trailing blanks, accents
// counted; 2 and 2.0 alike; nulls alike, but a null is no empty text) comes once, the first; the rows
// go in the order of the column, nulls first, and rows of one value in the order of their parts.
TEST(SentenciasEnPartesTest, FilasDistintasEnElOrdenDeSuColumna)
{
    const QStringList campos{QStringLiteral("Nombre"), QStringLiteral("Orden")};
    const QVariant nulo;
    const Recordset primera(campos, {{QStringLiteral("b"), 2},
                                     {QStringLiteral("Zeta"), 2},
                                     {nulo, 3},
                                     {QStringLiteral(""), 5}});
    const Recordset segunda(campos, {{QStringLiteral(""), nulo},
                                     {QStringLiteral("ZETA  "), 2},
                                     {QStringLiteral("B"), 2.0},
                                     {QStringLiteral("c"), 1},
                                     {nulo, 3},
                                     {QStringLiteral("é"), 4},
                                     {QStringLiteral("e"), 4},
                                     {QStringLiteral("É"), 4},
                                     {nulo, 5}});
    Recordset r = SentenciasEnPartes::unirDistintas({primera, segunda}, QStringLiteral("orden"));
    EXPECT_EQ(r.campos(), campos);
    QStringList filas;
    for (; !r.Eof(); r.MoveNext()) {
        const QVariant nombre = r.campo(0);
        const QVariant orden = r.campo(1);
        filas << (nombre.isValid() && !nombre.isNull() ? QLatin1Char('\'') + nombre.toString() + QLatin1Char('\'')
                                                       : QStringLiteral("NULL"))
                     + QLatin1Char(' ') + (orden.isValid() ? orden.toString() : QStringLiteral("NULL"));
    }
    EXPECT_EQ(filas, (QStringList{"'' NULL", "'c' 1", "'b' 2", "'Zeta' 2", "NULL 3", "'é' 4", "'e' 4", "'' 5", "NULL 5"}));
}

TEST(SentenciasEnPartesTest, SinFilas)
{
    const Recordset vacio;
    const Recordset r = SentenciasEnPartes::unirDistintas({vacio, vacio}, QStringLiteral("Orden"));
    EXPECT_EQ(r.RecordCount(), 0);
    EXPECT_TRUE(r.Eof());
}

} // namespace
