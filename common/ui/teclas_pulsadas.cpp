/*
 * Decides whether a key's release belongs to a press made in the watched window, by keeping the
 * set of keys held down there.
 */
#include "teclas_pulsadas.h"

#include <QKeyEvent>
#include <QWidget>

bool TeclasPulsadas::anotar(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
        return false;
    const auto *w = qobject_cast<const QWidget *>(objeto);
    const auto *tecla = static_cast<const QKeyEvent *>(evento);
    if (!w || tecla->isAutoRepeat())
        return false;
    const bool aqui = w->window() == m_ventana;
    if (evento->type() == QEvent::KeyPress) {
        if (aqui)
            m_pulsadas.insert(tecla->key());
        else
            m_pulsadas.remove(tecla->key());
        return false;
    }
    // `remove` is true only for a key still held, so a second release gives false.
    return aqui && m_pulsadas.remove(tecla->key());
}
