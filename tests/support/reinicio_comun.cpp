#include "reinicio_proceso.h"

#include "common/escritorio.h"
#include "components/dialogos.h"

void reiniciarProceso()
{
    reiniciarDialogos();
    reiniciarEscritorio();
}
