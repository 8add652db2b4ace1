#pragma once

// What the tests of the new-operation window hand the main window: no start-up picker of registered
// files, and the scripted dialogs with a look at the window each time it lets its events be handled,
// drops the input held back meanwhile or shows a box.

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
    // Each message box as it shows, before it is answered.
    std::function<void(const QString &)> alMensaje;
    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override
    {
        if (alMensaje)
            alMensaje(texto);
        return DialogosGuionados::mensaje(texto, icono, botones, titulo);
    }
    void procesarEventos() override
    {
        DialogosGuionados::procesarEventos();
        if (alProcesar)
            alProcesar();
    }
    std::function<void()> alDescartar;
    void descartarEntradaRetenida() override
    {
        DialogosGuionados::descartarEntradaRetenida();
        if (alDescartar)
            alDescartar();
    }
};
