#pragma once

#include "common/escritorio.h"

// The desktop of the workstation: the desktop's URL opener, detached programs, the application's end.
class EscritorioQt : public Escritorio
{
public:
    bool abrirDireccion(const QUrl &direccion) override;
    bool iniciarPrograma(const QString &programa, const QStringList &argumentos, VentanaPrograma ventana) override;
    void terminarPrograma(int codigo = 0) override;

    // Whether the program was asked to end (the main does not show its window after a start-up
    // that ended it).
    bool terminacionPedida() const { return m_terminacionPedida; }

private:
    bool m_terminacionPedida = false;
};
