#include "cajas_diferidas.h"

#include <utility>

CajasDiferidas::~CajasDiferidas()
{
    try {
        mostrar();
    } catch (...) {
        // A seam that fails while the boxes show leaves the rest unshown: no error leaves a destructor.
    }
}

void CajasDiferidas::mostrar()
{
    devolver();
    const QVector<Caja> cajas = std::exchange(m_cajas, {});
    for (const Caja &c : cajas)
        anterior().mensaje(c.texto, c.icono, Botones::Aceptar, c.titulo);
}

Respuesta CajasDiferidas::mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo)
{
    if (botones != Botones::Aceptar)
        return anterior().mensaje(texto, icono, botones, titulo);
    m_cajas.append({texto, icono, titulo});
    return Respuesta::Aceptar;
}
