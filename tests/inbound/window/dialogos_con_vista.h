#pragma once

// What the tests of the new-operation window hand the main window: no start-up picker of registered
// files, and the scripted dialogs with a look at the window each time it lets its events be handled,
// drops the input held back meanwhile or shows a box.

#include "components/dialogos.h"
#include "inbound/core/arranque_vandrel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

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

// A click on the button that waits among the application's pending events, as a click the operator
// gave while a run held the keys and clicks back: it acts when the application next handles them.
inline void clicEnEspera(QPushButton *boton)
{
    const QPointF centro = QRectF(boton->rect()).center();
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(boton, new QMouseEvent(tipo, centro, boton->mapToGlobal(centro), Qt::LeftButton,
                                                           tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                           Qt::NoModifier));
}
