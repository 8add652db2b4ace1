/*
 * Exercises the path from a menu written as text to the answer for a chosen entry. LeerMenu splits
 * the descriptor into a tree, with "/" between main entries and ";" between a submenu's title and
 * its entries, and gives the entries their numbers. ResultadoMenu then takes that tree and a
 * number and builds the answer, so the tests check the numbering before the answers.
 */
#include "outbound/core/menu_emergente.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuEmergente, ElMenuDeEjemploDeLaLista)
{
    const MenuDescriptor m = LeerMenu(kMenuGrillaLista);
    ASSERT_EQ(m.entradas.size(), 6);
    using T = EntradaMenu::Tipo;
    EXPECT_EQ(m.entradas[0].tipo, T::Comando);
    EXPECT_EQ(m.entradas[0].texto, QStringLiteral("Leer"));
    EXPECT_EQ(m.entradas[0].numero, 1);
    EXPECT_TRUE(m.entradas[0].marcada);
    EXPECT_EQ(m.entradas[1].tipo, T::Separador);
    EXPECT_EQ(m.entradas[1].numero, 999);

    // Entries inside a submenu take 100 times the submenu's rank among the submenus, plus their
    // position. Editar is the third main entry but the first submenu, so its entries run from 101;
    // Color is the second, so Azul, its third entry, is 203.
    const EntradaMenu &editar = m.entradas[2];
    EXPECT_EQ(editar.tipo, T::Submenu);
    EXPECT_EQ(editar.texto, QStringLiteral("Editar"));
    EXPECT_TRUE(editar.gris);
    ASSERT_EQ(editar.entradas.size(), 3);
    EXPECT_EQ(editar.entradas[0].numero, 101);
    EXPECT_EQ(editar.entradas[1].texto, QStringLiteral("Pegar"));
    EXPECT_TRUE(editar.entradas[1].marcada);
    EXPECT_EQ(editar.entradas[2].numero, 103);

    EXPECT_EQ(m.entradas[3].texto, QStringLiteral("Grabar"));
    EXPECT_EQ(m.entradas[3].numero, 4);
    const EntradaMenu &color = m.entradas[4];
    EXPECT_FALSE(color.gris);
    ASSERT_EQ(color.entradas.size(), 3);
    EXPECT_EQ(color.entradas[2].texto, QStringLiteral("Azul"));
    EXPECT_TRUE(color.entradas[2].gris);
    EXPECT_EQ(color.entradas[2].numero, 203);
    EXPECT_EQ(m.entradas[5].numero, 6);
    EXPECT_TRUE(m.entradas[5].marcada);

    // The texts the choices give.
    EXPECT_EQ(ResultadoMenu(m, 4, 0), QStringLiteral("Grabar"));
    // A submenu choice answers with title and entry joined. The greyed title Editar brings its "#"
    // into the answer, and number 0 gives an empty text.
    EXPECT_EQ(ResultadoMenu(m, 202, 0), QStringLiteral("ColorRojo"));
    EXPECT_EQ(ResultadoMenu(m, 201, 0), QStringLiteral("ColorVerde"));
    EXPECT_EQ(ResultadoMenu(m, 102, 0), QStringLiteral("#EditarPegar"));
    EXPECT_EQ(ResultadoMenu(m, 6, 0), QStringLiteral("Salir"));
    EXPECT_EQ(ResultadoMenu(m, 0, 0), QString());
    // With 1 as the last argument the answer is the number itself, after a blank.
    EXPECT_EQ(ResultadoMenu(m, 4, 1), QStringLiteral(" 4"));
}

TEST(MenuEmergente, DescriptoresSimples)
{
    const MenuDescriptor uno = LeerMenu(QStringLiteral("Solo"));
    ASSERT_EQ(uno.entradas.size(), 1);
    EXPECT_EQ(uno.entradas[0].numero, 1);

    // The separator takes up a position although its own number is 999, so "b" is 3 and not 2.
    const MenuDescriptor tres = LeerMenu(QStringLiteral("a/-/b"));
    ASSERT_EQ(tres.entradas.size(), 3);
    EXPECT_EQ(tres.entradas[0].numero, 1);
    EXPECT_EQ(tres.entradas[1].tipo, EntradaMenu::Tipo::Separador);
    EXPECT_EQ(tres.entradas[2].numero, 3);
    EXPECT_EQ(ResultadoMenu(tres, 3, 0), QStringLiteral("b"));

    // An apostrophe on a submenu title is shown; only the first character is examined.
    const MenuDescriptor sub = LeerMenu(QStringLiteral("'T;#'x;y"));
    ASSERT_EQ(sub.entradas.size(), 1);
    EXPECT_EQ(sub.entradas[0].texto, QStringLiteral("'T"));
    EXPECT_EQ(sub.entradas[0].entradas[0].texto, QStringLiteral("'x"));
    EXPECT_TRUE(sub.entradas[0].entradas[0].gris);
}

// Past the ninth submenu, or at the separators' number, nothing more is added: every number names one
// entry.
TEST(MenuEmergente, FueraDeLosLimitesNoSeRepitenNumeros)
{
    QStringList partes;
    for (int k = 0; k < 11; ++k)
        partes << QStringLiteral("S%1;a;b").arg(k);
    const MenuDescriptor m = LeerMenu(partes.join(QLatin1Char('/')));
    EXPECT_EQ(m.entradas.size(), 9);

    // The eight short submenus put T in ninth place, so its entries start at 901. Of the 120
    // offered, 98 fit before 999, the separators' number.
    QStringList largo{QStringLiteral("T")};
    for (int j = 0; j < 120; ++j)
        largo << QStringLiteral("e%1").arg(j);
    QString descriptor;
    for (int k = 0; k < 8; ++k)
        descriptor += QStringLiteral("S%1;x/").arg(k);
    descriptor += largo.join(QLatin1Char(';'));
    const MenuDescriptor n = LeerMenu(descriptor);
    ASSERT_EQ(n.entradas.size(), 9);
    EXPECT_EQ(n.entradas[8].entradas.size(), 98);
    EXPECT_EQ(n.entradas[8].entradas.last().numero, 998);
}

} // namespace
