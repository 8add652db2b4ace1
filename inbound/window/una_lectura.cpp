/*
 * Runs a reading under a flag that is restored even when the reading throws, refusing nested
 * calls.
 */
#include "una_lectura.h"

#include "common/ui/dialogos_qt.h"

#include <QScopedValueRollback>

bool UnaLecturaALaVez::correr(const std::function<void()> &lectura)
{
    if (m_enCurso)
        return false;
    const QScopedValueRollback<bool> enCurso(m_enCurso, true);
    lectura();
    descartarEntradaPendiente();
    return true;
}
