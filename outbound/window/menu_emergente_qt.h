#pragma once

#include "outbound/core/menu_emergente.h"

class QMenu;

// Fills a popup menu from a read descriptor: every command carries its number as its action's data;
// check marks, greyed entries, separators and submenus as the descriptor says.
void LlenarMenuEmergente(QMenu &menu, const MenuDescriptor &descriptor);
