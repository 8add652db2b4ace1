#pragma once

#include <QString>

#include <functional>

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

// Logs "Finalizar Programa", releases the outside components and ends the process at once: no
// window closing handler runs. Never returns.
[[noreturn]] void FinalizarPrograma();

// How the process ends. By default through the desktop seam, at once, without running exit
// handlers. A replacement must not return (tests install one that throws); an empty function
// restores the default. Gives the former one.
using Terminacion = std::function<void(int codigo)>;
Terminacion setTerminacion(Terminacion terminacion);

// Thrown by the replacement that FinalizacionSimulada installs.
struct ProgramaFinalizado
{
    int codigo = 0;
};

// For the life of a scope, ending the program throws ProgramaFinalizado instead of ending the
// process, so that a test can watch FinalizarPrograma being reached.
class FinalizacionSimulada
{
public:
    FinalizacionSimulada();
    ~FinalizacionSimulada();
    FinalizacionSimulada(const FinalizacionSimulada &) = delete;
    FinalizacionSimulada &operator=(const FinalizacionSimulada &) = delete;

private:
    Terminacion m_anterior;
};
