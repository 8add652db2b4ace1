#pragma once

#include <QString>
#include <QStringList>

// The transactions that the program's connections hold open, kept as each one begins and ends. While
// one is open the rows it wrote (and, on the embedded engine, the whole database) stay locked to every
// other workstation and program, so nothing may wait on the operator then: no box, no input, no key
// handed to a window.

// The entity of each connection that holds one, in the order they began; empty when none is open.
QStringList transaccionesAbiertas();
bool hayTransaccionAbierta();

// Kept by the connections as their transactions begin and end (`conexion` names which one).
void anotarTransaccion(const void *conexion, const QString &entidad);
void quitarTransaccion(const void *conexion);

// Back to the start: none open (a test that left a connection in one is not held against the next).
void reiniciarTransaccionesAbiertas();
