#pragma once

namespace BasesDeDatos {

// The routines written in C++ (those that SQL alone cannot express); each file rutinas_*.cpp adds
// its own and this function, in rutinas.cpp, calls them all.
void registrarRutinasCpp();

} // namespace BasesDeDatos
