#include "rutinas.h"

#include "components/rutinas_sqlite.h"

namespace BasesDeDatos {

void registrarRutinasCpp()
{
}

} // namespace BasesDeDatos
