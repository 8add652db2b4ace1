/*
 * Walks the descriptor's entries in order and adds each to the menu as a separator, action or
 * nested menu, calling itself on submenus so they can nest to any depth.
 */
#include "menu_emergente_qt.h"

#include <QMenu>

namespace {

void agregar(QMenu &menu, const EntradaMenu &e)
{
    switch (e.tipo) {
    case EntradaMenu::Tipo::Separador:
        menu.addSeparator();
        break;
    case EntradaMenu::Tipo::Submenu: {
        QMenu *sub = menu.addMenu(e.texto);
        sub->setEnabled(!e.gris);
        for (const EntradaMenu &s : e.entradas)
            agregar(*sub, s);
        break;
    }
    case EntradaMenu::Tipo::Comando: {
        QAction *a = menu.addAction(e.texto);
        a->setData(e.numero);
        // Qt ignores setChecked on an action that is not checkable, so this comes first.
        a->setCheckable(e.marcada);
        a->setChecked(e.marcada);
        a->setEnabled(!e.gris);
        break;
    }
    }
}

} // namespace

void LlenarMenuEmergente(QMenu &menu, const MenuDescriptor &descriptor)
{
    for (const EntradaMenu &e : descriptor.entradas)
        agregar(menu, e);
}
