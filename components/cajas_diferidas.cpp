#include "cajas_diferidas.h"

#include <utility>

CajasDiferidas::CajasDiferidas()
    : m_anterior(ui())
{
    m_instalada.emplace(static_cast<Dialogos &>(*this));
}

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
    m_instalada.reset();
    const QVector<Caja> cajas = std::exchange(m_cajas, {});
    for (const Caja &c : cajas)
        m_anterior.mensaje(c.texto, c.icono, Botones::Aceptar, c.titulo);
}

Respuesta CajasDiferidas::mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo)
{
    if (botones != Botones::Aceptar)
        return m_anterior.mensaje(texto, icono, botones, titulo);
    m_cajas.append({texto, icono, titulo});
    return Respuesta::Aceptar;
}

std::optional<QString> CajasDiferidas::entrada(const QString &texto, const QString &titulo, const QString &predeterminado)
{
    return m_anterior.entrada(texto, titulo, predeterminado);
}

QString CajasDiferidas::elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro, bool guardar)
{
    return m_anterior.elegirArchivo(titulo, carpeta, filtro, guardar);
}

QString CajasDiferidas::elegirCarpeta(const QString &titulo, const QString &carpeta)
{
    return m_anterior.elegirCarpeta(titulo, carpeta);
}

void CajasDiferidas::procesarEventos()
{
    m_anterior.procesarEventos();
}

void CajasDiferidas::procesarEventosConEntrada()
{
    m_anterior.procesarEventosConEntrada();
}
