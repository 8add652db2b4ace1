#pragma once

#include <QString>


// Start-up and shutdown services of the outbound program (the module Mod_Main). The main window's
// load event calls them in this order: InitObjects, ConectarDB, ObtenerNombrePerfil for the
// caption, then the version gates (one of them with obtenerVersionDeTessoraExe).

// Creates the outside components into mod(): the data-access component, the file writer and the
// file-system component. A failure shows the standard message (procedure InitObjects, module
// Mod_Main) and gives False: the components after the failing one stay unset and start-up must stop.
bool InitObjects();

// Selects the data-access profile "TESSORA3", loads its parameters and opens INTERNOS, NCM and
// HISTORIAL in that order, logging "Iniciando conexion a <entidad> [yyyy/MM/dd HH:mm:ss]" before each.
// A failure shows the standard message (procedure ConectarDB, module Mod_Main) and gives False;
// the connections already opened stay open, the others stay unset, and start-up must stop.
bool ConectarDB();

// The prefix of the main window's caption: "[" + profile name + "] ", or empty text when the
// selected profile has no name. Raises ErrorSistema when the data-access component is unset.
QString ObtenerNombrePerfil();

// The product version of the management product's executable "<ProgramFiles>/Tessora/tessora.exe",
// such as "3.4.0.120"; empty text when it cannot be read (the file-version reader or this procedure
// has shown why).
QString obtenerVersionDeTessoraExe();

// Logs "Finalizar Programa", releases the outside components and asks the application to end
// (through the desktop seam): no window closing handler runs. The caller returns at once and does
// nothing more.
void FinalizarPrograma();
