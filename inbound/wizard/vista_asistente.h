#pragma once

#include <QString>

// The main window as the cleansing and the transfer show their progress: the message label
// `Main_lbMensaje` and the progress bar `Main_PrB`. The window implements it; tests record it.
class VistaAsistente
{
public:
    virtual ~VistaAsistente() = default;
    // The label's text; `repintar` asks for it to be painted at once (the work holds the window's thread).
    virtual void mensaje(const QString &texto, bool repintar) = 0;
    virtual void barraVisible(bool visible) = 0;
    virtual void barraRango(int minimo, int maximo) = 0;
    virtual void barraValor(int valor) = 0;
};

// Shows nothing: for callers without a window.
class VistaAsistenteMuda : public VistaAsistente
{
public:
    void mensaje(const QString &, bool) override {}
    void barraVisible(bool) override {}
    void barraRango(int, int) override {}
    void barraValor(int) override {}
};
