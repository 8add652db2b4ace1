#pragma once

#include "components/sistema_archivos.h"

#include <QStringList>

// Records each removal asked of it, and removes.
class SistemaQueAnotaBorrados : public SistemaArchivos
{
public:
    void borrarArchivo(const QString &ruta) const override
    {
        borrados.append(ruta);
        SistemaArchivos::borrarArchivo(ruta);
    }
    mutable QStringList borrados;
};
