/*
 * Answers the document's client-specific questions for KD. The public overrides choose by
 * operation letter, document type or sending result, then pass the work to protected virtual
 * methods, most of which forward to free functions. A derived class can therefore replace one
 * builder without touching the choice that leads to it. An empty text stands for no fragment.
 */
#include "perfil_kd.h"

#include "flex_banco.h"
#include "registro_archivos.h"
#include "reglas_kd.h"

#include "outbound/core/mod_main.h"

namespace {

// States of the registered file (registration database).
constexpr long kEstadoEnviado = 7;
constexpr long kEstadoNoEnviado = 8;

} // namespace

bool PerfilKD::IncluirTipoObligacion(const QString &tipo, const QString &nivel) const
{
    if (tipo == QLatin1String("D") || tipo == QLatin1String("I"))
        return NivelesObligacion::caratulaEItem(nivel);
    if (tipo == QLatin1String("E"))
        return NivelesObligacion::todos(nivel);
    return false;
}

bool PerfilKD::IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const
{
    // Exports never join the refund rows.
    if (tipo == QLatin1String("D") || tipo == QLatin1String("I"))
        return NivelesObligacion::caratulaEItem(nivel);
    return false;
}

// Both branches end in the same GetItemFlexFieldBanco, so D, I, T and E give the same text for an
// item; the two methods exist apart so that the D case can be overridden alone.
QString PerfilKD::GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const
{
    if (letra == QLatin1String("D"))
        return KD_DJAI_GetItemFlexFieldBanco(nroItem);
    if (letra == QLatin1String("I") || letra == QLatin1String("T") || letra == QLatin1String("E"))
        return KD_GetItemFlexFieldBanco(nroItem);
    return {};
}

QString PerfilKD::GetDeclarationFlexFieldsPerfil(const QString &tipoDocumento) const
{
    if (tipoDocumento == QLatin1String("IMPORTDECLARATION") || tipoDocumento == QLatin1String("EXPORTDECLARATION"))
        return KD_GetDeclarationFlexFieldCUIT();
    return {};
}

QString PerfilKD::GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem) const
{
    return KD_declarationItemProduct_Layout(rsItem, rsSubitem);
}

bool PerfilKD::RequierePRCPorPerfil() const
{
    return KD_DestinacionNoTLR1();
}

void PerfilKD::MarcaProcesadoPorPerfil(const QString &sNombreArchivo) const
{
    KD_RegistrarOperacion_NombreArchivoXML(sNombreArchivo);
}

// The declaration number is left unnamed because the new state is set without it. True and true
// give 7; true and false, a sending whose row was not updated, give 8.
void PerfilKD::MarcaEnviadoPorPerfil(const QString &, bool enviado, bool actualizada) const
{
    // The registered file follows the declaration's own row: sent only when that row says so.
    ActualizarEstadoArchivo(enviado && actualizada ? kEstadoEnviado : kEstadoNoEnviado);
}

QString PerfilKD::RegistrarOperacionPorPerfil() const
{
    return {};
}

QString PerfilKD::KD_DJAI_GetItemFlexFieldBanco(const QString &nroItem) const
{
    return GetItemFlexFieldBanco(nroItem);
}

QString PerfilKD::KD_GetItemFlexFieldBanco(const QString &nroItem) const
{
    return GetItemFlexFieldBanco(nroItem);
}

// The leading :: selects the free function; without it the name would resolve to this method,
// which would call itself without end.
QString PerfilKD::KD_GetDeclarationFlexFieldCUIT() const
{
    return ::KD_GetDeclarationFlexFieldCUIT();
}

QString PerfilKD::KD_declarationItemProduct_Layout(const Recordset &rsItem, const Recordset &rsSubitem) const
{
    return ::KD_declarationItemProduct_Layout(rsItem, rsSubitem);
}

// Reads the destination from the shared module state, so the current declaration must already be
// set there.
bool PerfilKD::KD_DestinacionNoTLR1() const
{
    return mod().sDestinacion != QLatin1String("TLR1");
}

void PerfilKD::KD_RegistrarOperacion_NombreArchivoXML(const QString &sNombreArchivo) const
{
    ::KD_RegistrarOperacion_NombreArchivoXML(sNombreArchivo);
}

void PerfilKD::ActualizarEstadoArchivo(long estado) const
{
    ::ActualizarEstadoArchivo(estado);
}
