#pragma once

#include <QString>

// A process-wide setting replaced for the life of a scope and restored on leaving it: what the tests
// and the demo office put in place of the user's and the machine's own stores.
class Sustitucion
{
public:
    Sustitucion(QString &lugar, const QString &valor)
        : m_lugar(lugar)
        , m_anterior(lugar)
    {
        m_lugar = valor;
    }
    ~Sustitucion() { m_lugar = m_anterior; }
    Sustitucion(const Sustitucion &) = delete;
    Sustitucion &operator=(const Sustitucion &) = delete;

private:
    QString &m_lugar;
    QString m_anterior;
};
