#pragma once

#include <functional>

// One reading of a document at a time from a window, and the operator's keys and clicks held back
// while it ran dropped at its end. A reading lets its window repaint while it works (the document's
// parse, the status list) and keeps the operator's input waiting meanwhile; that input was meant for
// windows the reading has changed since ("Procesar" or "Ver Datos del Archivo" clicked then would
// start the same reading again), so once the reading returns it is handed to the application and
// swallowed. A reading asked for while one is under way (a click let through by a box of the reading,
// say) is not run.
class UnaLecturaALaVez
{
public:
    // Runs `lectura` unless one is under way; false when it was not run.
    bool correr(const std::function<void()> &lectura);

private:
    bool m_enCurso = false;
};
