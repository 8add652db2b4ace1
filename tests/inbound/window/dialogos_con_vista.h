#pragma once

// What the tests of the new-operation window hand the main window: no start-up picker of registered
// files, and the scripted dialogs with a look at the window each time it lets its events be handled.

#include "components/dialogos.h"
#include "inbound/core/arranque_vandrel.h"

#include <functional>

class SinSelectorDeArchivos : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

class DialogosConVista : public DialogosGuionados
{
public:
    std::function<void()> alProcesar;
    void procesarEventos() override
    {
        DialogosGuionados::procesarEventos();
        if (alProcesar)
            alProcesar();
    }
};
