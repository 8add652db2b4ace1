/*
 * Decides which fragments an RQ declaration receives and leaves the building to other methods. The
 * public overrides choose by the letter or document type passed in, or by the operation type held
 * in mod(); an empty text means that the fragment does not apply. The flex field builders and the
 * processed mark forward to free functions. The object also keeps one value between calls, the
 * date given to SetFechaEstadoPorPerfil.
 */
#include "perfil_rq.h"

#include "flex_banco.h"
#include "flex_rq.h"
#include "interno_procesado_rq.h"

#include "outbound/core/mod_main.h"

namespace {

// Read from the module state on each call, so the profile follows the current declaration and
// keeps no copy of its type.
const QString &tipoOperacion()
{
    return mod().sTipoOperacion;
}

bool importacion()
{
    return tipoOperacion() == QLatin1String("I");
}

bool exportacion()
{
    return tipoOperacion() == QLatin1String("E");
}

} // namespace

bool PerfilRQ::IncluirTipoObligacion(const QString &tipo, const QString &nivel) const
{
    if (tipo == QLatin1String("D") || tipo == QLatin1String("I"))
        return NivelesObligacion::todos(nivel);
    if (tipo == QLatin1String("E"))
        return NivelesObligacion::caratulaEItem(nivel);
    return false;
}

// Refund rows follow the duty levels exactly, so exports have them too, unlike KD's. A change to
// the duty levels changes both.
bool PerfilRQ::IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const
{
    return IncluirTipoObligacion(tipo, nivel);
}

QString PerfilRQ::GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const
{
    if (letra == QLatin1String("D"))
        return RQ_DJAI_GetItemFlexFieldBanco(nroItem);
    if (letra == QLatin1String("I") || letra == QLatin1String("T"))
        return RQ_IMPO_GetItemFlexFields(nroItem);
    if (letra == QLatin1String("E"))
        return RQ_EXPO_GetItemFlexFields(nroItem);
    return {};
}

QString PerfilRQ::GetDeclarationFlexFieldsPerfil(const QString &tipoDocumento) const
{
    if (tipoDocumento == QLatin1String("IMPORTDECLARATION"))
        return RQ_IMPO_GetDeclarationFlexFields();
    if (tipoDocumento == QLatin1String("EXPORTDECLARATION"))
        return RQ_EXPO_GetDeclarationFlexFields();
    return {};
}

// The operation type comes from mod(), not from the row passed in, so both must belong to the same
// declaration.
QString PerfilRQ::GetCaratulaHookPerfil(const Recordset &rsCaratula) const
{
    return exportacion() ? RQ_EXPO_declaration_Layout(rsCaratula) : QString();
}

// No operation type is tested here, unlike in the header block above: the event is built for
// whatever declaration the caller passes.
QString PerfilRQ::GetEventoHookPerfil(const Recordset &rsCaratula) const
{
    return RQ_GetDeclarationEvent(rsCaratula);
}

QString PerfilRQ::GetDeclarationExpensePerfil(const Recordset &rsCaratula) const
{
    return importacion() ? RQ_GetDeclarationExpense(rsCaratula) : QString();
}

QString PerfilRQ::GetItemExpensePerfil(const Recordset &rsItem, const QString &sMonedaFOB) const
{
    return importacion() ? RQ_GetDeclarationItemExpense(rsItem, sMonedaFOB) : QString();
}

QString PerfilRQ::GetItemStatusPerfil(const Recordset &rsItem) const
{
    return exportacion() ? RQ_EXPO_declarationItemStatus(rsItem) : QString();
}

QString PerfilRQ::GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem) const
{
    return exportacion() ? RQ_EXPO_declarationItemProduct_Layout(rsItem, rsSubitem) : QString();
}

QString PerfilRQ::GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca) const
{
    return importacion() ? RQ_GetProductExpense(rs, sMoneda, bMarca) : QString();
}

QString PerfilRQ::GetIMPOTag_FlexFieldsPorPerfil(const QString &sNroItem, const QString &sNroSubitem) const
{
    return RQ_GetProductFlexFieldSufijo(sNroItem, sNroSubitem);
}

QString PerfilRQ::GetDeclarationDocumentsPorPerfil() const
{
    return exportacion() ? QString() : RQ_GetDeclarationDocuments();
}

// The import test for the notes sits here alone; GetDeclarationNotesPorPerfil builds them without
// checking the type.
bool PerfilRQ::IncluyeNotasDeclaracion() const
{
    return importacion();
}

QString PerfilRQ::GetDeclarationNotesPorPerfil() const
{
    return RQ_GetDeclarationNotes();
}

// Keeps the official date that the export items repeat, so it has to be called before those items
// are built. Although const, it changes the object: a later call replaces the date for everything
// built afterwards.
void PerfilRQ::SetFechaEstadoPorPerfil(const QString &sFechaOficializacion) const
{
    m_sFechaEstado = sFechaOficializacion;
}

bool PerfilRQ::BuscaCancelacionIG06() const
{
    return true;
}

// The three references are outputs: the result says how many declarations the item cancels, and
// they receive the first one's number, item and subitem.
long PerfilRQ::GetCancelacionItemPorPerfil(const QString &sNroItem, QString &sDespacho, QString &sItem,
                                           QString &sSubitem) const
{
    return RQ_GetCancelacionItem(sNroItem, sDespacho, sItem, sSubitem);
}

QString PerfilRQ::GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const
{
    return RQ_DJAI_GetItemFlexFields(rsItem, sInterno);
}

void PerfilRQ::MarcaEnviadoPorPerfil(const QString &sDespacho, bool enviado, bool actualizada) const
{
    // Only a declaration whose own row now says sent marks its operation processed.
    if (enviado && actualizada)
        MarcarInternoProcesadoV2B(sDespacho);
}

// The text returned is a message for the user, saying that the function is not available; KD
// returns an empty text at this point.
QString PerfilRQ::RegistrarOperacionPorPerfil() const
{
    return QStringLiteral("Funcionalidad no disponible para el perfil 'RQ'");
}

QString PerfilRQ::RQ_DJAI_GetItemFlexFieldBanco(const QString &nroItem) const
{
    return GetItemFlexFieldBanco(nroItem);
}

QString PerfilRQ::RQ_IMPO_GetItemFlexFields(const QString &nroItem) const
{
    return ::RQ_IMPO_GetItemFlexFields(nroItem);
}

QString PerfilRQ::RQ_EXPO_GetItemFlexFields(const QString &nroItem) const
{
    return ::RQ_EXPO_GetItemFlexFields(nroItem);
}

QString PerfilRQ::RQ_IMPO_GetDeclarationFlexFields() const
{
    return ::RQ_IMPO_GetDeclarationFlexFields();
}

QString PerfilRQ::RQ_EXPO_GetDeclarationFlexFields() const
{
    return ::RQ_EXPO_GetDeclarationFlexFields();
}

QString PerfilRQ::RQ_GetProductFlexFieldSufijo(const QString &sNroItem, const QString &sNroSubitem) const
{
    return ::RQ_GetProductFlexFieldSufijo(sNroItem, sNroSubitem);
}

QString PerfilRQ::RQ_DJAI_GetItemFlexFields(const Recordset &rsItem, const QString &sInterno) const
{
    return ::RQ_DJAI_GetItemFlexFields(rsItem, sInterno);
}

// The :: is needed because the free function has this method's name and parameter; an unqualified
// call would recurse. MarcaEnviadoPorPerfil does call it unqualified, and so reaches this
// overridable method first.
void PerfilRQ::MarcarInternoProcesadoV2B(const QString &sDespacho) const
{
    ::MarcarInternoProcesadoV2B(sDespacho);
}
