/*
 * Builds an error with its what() text ready as UTF-8, and copies it with a caller's place put
 * before the origin, as in "b|a".
 */
#include "error_sistema.h"

ErrorSistema::ErrorSistema(long numero, QString descripcion, QString origen)
    : m_numero(numero)
    , m_descripcion(std::move(descripcion))
    , m_origen(std::move(origen))
    , m_texto(QStringLiteral("Error %1 (%2)").arg(m_numero).arg(m_descripcion).toUtf8())
{
}

ErrorSistema ErrorSistema::conOrigen(const QString &lugar) const
{
    const QString origen = m_origen.isEmpty() ? lugar : lugar + QLatin1Char('|') + m_origen;
    return ErrorSistema(m_numero, m_descripcion, origen);
}
