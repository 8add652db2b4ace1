/*
 * Turns a menu descriptor into a tree of entries plus a table from number to text, and turns a
 * chosen number back into the caller's answer. LeerMenu splits on "/" and then on ";", and passes
 * commands and separators through entrada. ResultadoMenu looks up the numbers LeerMenu assigned,
 * so the choice must come from the same descriptor.
 */
#include "menu_emergente.h"

#include <QStringList>

namespace {

constexpr int kSeparador = 999;
constexpr int kMaxSubmenus = 9;

// AgregarItemMenu: the entry as the menu shows it; the prefix character is removed from `texto`.
EntradaMenu entrada(QString &texto, int numero)
{
    EntradaMenu e;
    e.numero = numero;
    if (texto == QLatin1String("-")) {
        e.tipo = EntradaMenu::Tipo::Separador;
        e.numero = kSeparador;
        return e;
    }
    // Only one prefix is taken off: "'#Azul" is checked, not grey, and shows "#Azul".
    if (texto.startsWith(QLatin1Char('\''))) {
        texto.remove(0, 1);
        e.marcada = true;
    } else if (texto.startsWith(QLatin1Char('#'))) {
        texto.remove(0, 1);
        e.gris = true;
    }
    e.texto = texto;
    return e;
}

} // namespace

MenuDescriptor LeerMenu(const QString &MiMenu)
{
    MenuDescriptor menu;
    const QStringList partes = MiMenu.split(QLatin1Char('/'));
    int submenus = 0;
    for (int p = 1; p <= partes.size(); ++p) {
        QString parte = partes.at(p - 1);
        if (parte.contains(QLatin1Char(';'))) {
            if (submenus == kMaxSubmenus)
                continue;
            const int k = ++submenus;
            QStringList items = parte.split(QLatin1Char(';'));
            const QString titulo = items.takeFirst();
            EntradaMenu sub;
            sub.tipo = EntradaMenu::Tipo::Submenu;
            sub.numero = p;
            sub.gris = titulo.startsWith(QLatin1Char('#'));
            sub.texto = sub.gris ? titulo.mid(1) : titulo;
            for (int j = 1; j <= items.size(); ++j) {
                // In kMenuGrillaLista Color is the fifth part but the second submenu, so Rojo, its
                // second entry, gets 202 and the text "ColorRojo".
                const int numero = k * 100 + j;
                if (numero >= kSeparador)
                    break;
                QString texto = items.at(j - 1);
                const EntradaMenu e = entrada(texto, numero);
                // The separator itself carries 999, so its text is filed under the number of its
                // place.
                if (e.tipo == EntradaMenu::Tipo::Separador)
                    menu.textos.insert(numero, titulo + QLatin1Char('-'));
                else
                    menu.textos.insert(numero, titulo + texto);
                sub.entradas.append(e);
            }
            menu.entradas.append(sub);
        } else if (parte != QLatin1String("-")) {
            if (p >= kSeparador)
                break;
            const EntradaMenu e = entrada(parte, p);
            // Must follow entrada, which cuts the prefix from parte in place; inserting first
            // would store "'Leer" instead of "Leer".
            menu.textos.insert(p, parte);
            menu.entradas.append(e);
        } else {
            menu.entradas.append(entrada(parte, kSeparador));
        }
    }
    return menu;
}

QString ResultadoMenu(const MenuDescriptor &menu, int elegido, int Numero)
{
    if (Numero == 0)
        return elegido == 0 ? QString() : menu.textos.value(elegido);
    // 3 gives " 3", while -1 gives "-1".
    return elegido >= 0 ? QLatin1Char(' ') + QString::number(elegido) : QString::number(elegido);
}
