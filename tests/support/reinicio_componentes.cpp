/*
 * Resets the dialogs alone, for binaries that need nothing more.
 */
#include "reinicio_proceso.h"

#include "components/dialogos.h"

void reiniciarProceso()
{
    reiniciarDialogos();
}
