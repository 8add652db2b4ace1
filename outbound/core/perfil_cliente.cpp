/*
 * Gives the answers of the default layout, which a profile class inherits wherever it does not
 * override. Fragment methods return a null QString, so the document gains nothing at that place,
 * and the mark methods do nothing. No method here reads a recordset or keeps state.
 */
#include "perfil_cliente.h"

namespace {

bool tipoConObligaciones(const QString &tipo)
{
    return tipo == QLatin1String("D") || tipo == QLatin1String("I") || tipo == QLatin1String("E");
}

} // namespace

// An unknown or lower-case level gives false, whereas the default duty switches do not look at the
// level.
bool NivelesObligacion::todos(const QString &nivel)
{
    return nivel == QLatin1String("C") || nivel == QLatin1String("I") || nivel == QLatin1String("S");
}

bool NivelesObligacion::caratulaEItem(const QString &nivel)
{
    return nivel == QLatin1String("C") || nivel == QLatin1String("I");
}

// The level is unnamed because it plays no part: "I" gives true for "C" and "S" alike, "O" gives
// false for both.
bool PerfilCliente::IncluirTipoObligacion(const QString &tipo, const QString &) const
{
    return tipoConObligaciones(tipo);
}

bool PerfilCliente::IncluirTipoObligacionConcepto(const QString &tipo, const QString &) const
{
    return tipoConObligaciones(tipo);
}

QString PerfilCliente::GetItemFlexFieldPerfil(const QString &, const QString &) const { return {}; }
QString PerfilCliente::GetDeclarationFlexFieldsPerfil(const QString &) const { return {}; }
QString PerfilCliente::GetCaratulaHookPerfil(const Recordset &) const { return {}; }
QString PerfilCliente::GetEventoHookPerfil(const Recordset &) const { return {}; }
QString PerfilCliente::GetDeclarationExpensePerfil(const Recordset &) const { return {}; }
QString PerfilCliente::GetItemExpensePerfil(const Recordset &, const QString &) const { return {}; }
QString PerfilCliente::GetItemStatusPerfil(const Recordset &) const { return {}; }
QString PerfilCliente::GetItemProductLayoutPerfil(const Recordset &, const Recordset &) const { return {}; }
QString PerfilCliente::GetProductExpensePerfil(const Recordset &, const QString &, bool) const { return {}; }
QString PerfilCliente::GetIMPOTag_FlexFieldsPorPerfil(const QString &, const QString &) const { return {}; }
QString PerfilCliente::GetDeclarationDocumentsPorPerfil() const { return {}; }
bool PerfilCliente::IncluyeNotasDeclaracion() const { return false; }
QString PerfilCliente::GetDeclarationNotesPorPerfil() const { return {}; }
void PerfilCliente::SetFechaEstadoPorPerfil(const QString &) const {}
bool PerfilCliente::RequierePRCPorPerfil() const { return true; }
bool PerfilCliente::ProductReferenceCodePropio() const { return false; }
// Leaves lArticulosProcesados as it was, in step with ProductReferenceCodePropio answering false;
// a profile that changes one must change the other.
QString PerfilCliente::GetProductReferenceCodePorPerfil(const Recordset &, long &) const { return {}; }
bool PerfilCliente::BuscaCancelacionIG06() const { return false; }

long PerfilCliente::GetCancelacionItemPorPerfil(const QString &, QString &, QString &, QString &) const
{
    // The three output texts keep whatever the caller put in them, so only the count tells that
    // nothing was found.
    return 0;
}

QString PerfilCliente::GetDJAITag_licenceItemFlexPorPerfil(const Recordset &, const QString &) const { return {}; }
void PerfilCliente::MarcaProcesadoPorPerfil(const QString &) const {}
void PerfilCliente::MarcaEnviadoPorPerfil(const QString &, bool, bool) const {}

// Not empty, so RegistrarOperacion shows its box; a profile that wants silence returns an empty
// text.
QString PerfilCliente::RegistrarOperacionPorPerfil() const
{
    return QStringLiteral("Funcionalidad no disponible para el perfil Actual");
}
