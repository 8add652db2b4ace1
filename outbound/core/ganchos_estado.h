#pragma once

#include <QString>

#include <functional>

// The client modules' procedures that the processed and sent marks call for client profiles KD
// (registration of the generated file) and RQ (processed mark of the operation). The client
// modules sit above this library, so they plug their procedures in here at start-up
// (instalarVariantesCliente); a hook that is not set does nothing. Tests replace single hooks to
// see when a mark calls them.
struct GanchosEstado
{
    // KD: records the generated document's name (no folder, no extension) for the registered file.
    std::function<void(const QString &nombreArchivo)> KD_RegistrarOperacion_NombreArchivoXML;
    // KD: records a state code (7 sent, 8 not sent) for the registered file.
    std::function<void(long estado)> ActualizarEstadoArchivo;
    // RQ: marks processed the operation named by the declaration's process reference code.
    std::function<void(const QString &despacho)> MarcarInternoProcesadoV2B;
};

// The installed hooks.
GanchosEstado &ganchosEstado();
// Empties them (tests).
void reiniciarGanchosEstado();
