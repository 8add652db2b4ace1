#include "una_lectura.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>

namespace {

// Swallows every key, click and other input event delivered while it is installed.
class EntradaDescartada : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *evento) override { return evento->isInputEvent(); }
};

} // namespace

bool UnaLecturaALaVez::correr(const std::function<void()> &lectura)
{
    if (m_enCurso)
        return false;
    const QScopedValueRollback<bool> enCurso(m_enCurso, true);
    lectura();
    EntradaDescartada descarte;
    QCoreApplication::instance()->installEventFilter(&descarte);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&descarte);
    return true;
}
