#pragma once

#include "common/escritorio.h"

// The desktop of the workstation: the desktop's URL opener, detached programs, an immediate end.
class EscritorioQt : public Escritorio
{
public:
    bool abrirDireccion(const QUrl &direccion) override;
    bool iniciarPrograma(const QString &programa, const QStringList &argumentos = {}) override;
    [[noreturn]] void terminarPrograma(int codigo = 0) override;
};
