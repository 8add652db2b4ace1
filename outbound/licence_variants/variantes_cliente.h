#pragma once

// Plugs the client modules' procedures into the hooks of the processed and sent marks
// (ganchosEstado(): KD file registration, RQ processed mark). Called once at the program's start,
// before the first declaration is generated or sent, and by tests; calling it again is harmless.
void instalarVariantesCliente();
