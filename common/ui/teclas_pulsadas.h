#pragma once

#include <QSet>

class QEvent;
class QObject;
class QWidget;

// The keys that went down in one window and are not up yet, for a window that acts on a key's
// release (Esc closing it). A message box takes the key press that dismisses it, and the release
// then reaches the window underneath: that release must not act there, since the operator meant
// only the box. The window's key filter hands every key event it sees, of any window, to `anotar`.
class TeclasPulsadas
{
public:
    explicit TeclasPulsadas(const QWidget *ventana) : m_ventana(ventana) {}

    // Notes a key press or release sent to `objeto`; true for the release, in the window, of a key
    // whose press the window saw itself (auto-repeats count neither as press nor as release). A
    // press in another window forgets the key: its release belongs to that press.
    bool anotar(QObject *objeto, QEvent *evento);
    // Forgets every key: the window is shown anew.
    void olvidar() { m_pulsadas.clear(); }

private:
    const QWidget *m_ventana;
    QSet<int> m_pulsadas;
};
