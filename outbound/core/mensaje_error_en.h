#pragma once

#include "components/error_sistema.h"

#include <QString>

// The short form that some handlers of the outbound program show instead of the standard message:
//   "Error <n> (<description>) en <procedure> de Módulo <module> " CR LF "Linea:<line>"
QString mensajeErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea);
// Shows it in a plain box (no icon) titled with the program's title.
void mostrarErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea);
