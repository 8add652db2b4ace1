/*
 * Three of the answers depend on the operation letter, and letters other than "E" get false or an
 * empty text; registration answers with a fixed refusal text instead of doing any work.
 */
#include "perfil_znr.h"

#include "flex_banco.h"

bool PerfilZNR::IncluirTipoObligacion(const QString &tipo, const QString &nivel) const
{
    return tipo == QLatin1String("E") && NivelesObligacion::caratulaEItem(nivel);
}

bool PerfilZNR::IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const
{
    return tipo == QLatin1String("E") && NivelesObligacion::caratulaEItem(nivel);
}

QString PerfilZNR::GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const
{
    return letra == QLatin1String("E") ? ZNR_EXPO_GetItemFlexFieldBanco(nroItem) : QString();
}

QString PerfilZNR::RegistrarOperacionPorPerfil() const
{
    return QStringLiteral("Funcionalidad no disponible para el perfil 'ZNR'");
}

// A virtual step of its own, so a derived profile can replace the export field without repeating
// the letter test.
QString PerfilZNR::ZNR_EXPO_GetItemFlexFieldBanco(const QString &nroItem) const
{
    return GetItemFlexFieldBanco(nroItem);
}
