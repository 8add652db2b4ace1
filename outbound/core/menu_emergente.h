#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// A popup menu written as one descriptor text: top-level entries separated by "/"; an entry with ";"
// is a submenu (its title, then its entries); "-" is a separator; a leading "'" shows a check mark and
// a leading "#" greys the entry (or a whole submenu, on its title). Top-level entries are numbered by
// their position from 1, the j-th entry of the k-th submenu k × 100 + j, every separator 999.

struct EntradaMenu
{
    enum class Tipo { Comando, Separador, Submenu };
    Tipo tipo = Tipo::Comando;
    QString texto;        // as shown, its prefix removed
    int numero = 0;
    bool marcada = false;
    bool gris = false;
    QVector<EntradaMenu> entradas;   // a submenu's entries
};

struct MenuDescriptor
{
    QVector<EntradaMenu> entradas;
    // The text each number stands for: a top-level entry's shown text; a submenu entry's shown text
    // after the submenu's title as written.
    QHash<int, QString> textos;
};

// Reads a descriptor. Submenus past the ninth and entries whose number would reach the separators'
// (999) are left out, so every number names one entry.
MenuDescriptor LeerMenu(const QString &MiMenu);

// What ElegirMenu gives for the chosen number (0: dismissed): with `Numero` 0 the entry's text
// (empty when dismissed), otherwise the number as text, a blank before a number that is not negative.
QString ResultadoMenu(const MenuDescriptor &menu, int elegido, int Numero);

// The sample menu of the list's right button.
inline const QString kMenuGrillaLista = QStringLiteral("'Leer/-/#Editar;Copiar;'Pegar;Cortar/Grabar/Color;Verde;Rojo;#Azul/'Salir");
