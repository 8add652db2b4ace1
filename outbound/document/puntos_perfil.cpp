/*
 * Chooses, by the configured client code, which hook supplies a yes-or-no answer or an XML
 * fragment for the outbound document. Each public function reads the client code and the hook
 * table afresh, calls the matching hook if it is set and otherwise returns a default. The two duty
 * switches share one decision routine, and the fragment functions share a helper that turns an
 * unset hook into empty text. Defaults differ by purpose, so an unset hook and an unlisted client
 * do not always give the same answer.
 */
#include "puntos_perfil.h"

#include "outbound/core/mod_main.h"

namespace {

const QString kKD = QStringLiteral("KD");
const QString kRQ = QStringLiteral("RQ");
const QString kZNR = QStringLiteral("ZNR");
const QString kLXP = QStringLiteral("LXP");

// Returns a reference to the live setting, not a copy; interruptor and the flex field functions
// take their own copy before comparing it several times.
const QString &cliente()
{
    return mod().ConfiguracionB2V.sCFG_ClienteRef;
}

// An unset hook counts as no. A listed client without its hook therefore gets no duties, while an
// unlisted client gets them by default.
bool preguntar(const GanchosPerfil::Interruptor &gancho, const QString &nivel)
{
    return gancho ? gancho(nivel) : false;
}

// Accepts hooks of differing signatures and forwards the arguments unchanged. Testing the hook
// first matters because calling an empty std::function would throw.
template<typename F, typename... A>
QString fragmento(const F &gancho, const A &...args)
{
    return gancho ? gancho(args...) : QString();
}

// The per-type choice shared by both switches.
bool interruptor(const QString &tipo, const QString &nivel, const GanchosPerfil::Interruptor &rqD,
                 const GanchosPerfil::Interruptor &rqI, const GanchosPerfil::Interruptor &rqE,
                 const GanchosPerfil::Interruptor &znrE, const GanchosPerfil::Interruptor &kdD,
                 const GanchosPerfil::Interruptor &kdI, const GanchosPerfil::Interruptor &kdE)
{
    const bool d = tipo == QLatin1String("D");
    const bool i = tipo == QLatin1String("I");
    const bool e = tipo == QLatin1String("E");
    // The type is checked before the client, so an unknown or lower-case type gives false even for
    // clients that otherwise default to true. It also lets the last branch of the choices below
    // stand for "E".
    if (!d && !i && !e)
        return false;
    const QString c = cliente();
    if (c == kRQ)
        return preguntar(d ? rqD : i ? rqI : rqE, nivel);
    // This client has a hook for exports alone; its "D" and "I" operations get false without any
    // hook being asked.
    if (c == kZNR)
        return e ? preguntar(znrE, nivel) : false;
    if (c == kKD)
        return preguntar(d ? kdD : i ? kdI : kdE, nivel);
    return true;
}

} // namespace

bool IncluirTipoObligacion(const QString &sTipoOperacion, const QString &sNivel)
{
    const GanchosPerfil &g = ganchosPerfil();
    return interruptor(sTipoOperacion, sNivel, g.RQ_DJAI_IncluirTipoObligacion, g.RQ_IMPO_IncluirTipoObligacion,
                       g.RQ_EXPO_IncluirTipoObligacion, g.ZNR_EXPO_IncluirTipoObligacion,
                       g.KD_DJAI_IncluirTipoObligacion, g.KD_IMPO_IncluirTipoObligacion,
                       g.KD_EXPO_IncluirTipoObligacion);
}

bool IncluirTipoObligacionConcepto(const QString &sTipoOperacion, const QString &sNivel)
{
    const GanchosPerfil &g = ganchosPerfil();
    return interruptor(sTipoOperacion, sNivel, g.RQ_DJAI_IncluirTipoObligacionConcepto,
                       g.RQ_IMPO_IncluirTipoObligacionConcepto, g.RQ_EXPO_IncluirTipoObligacionConcepto,
                       g.ZNR_EXPO_IncluirTipoObligacionConcepto, g.KD_DJAI_IncluirTipoObligacionConcepto,
                       g.KD_IMPO_IncluirTipoObligacionConcepto, g.KD_EXPO_IncluirTipoObligacionConcepto);
}

QString GetItemFlexFieldPerfil(const QString &sLetraOperacion, const QString &sNroItem)
{
    const GanchosPerfil &g = ganchosPerfil();
    // Upper-casing makes "i" and "I" equal here, whereas the duty switches compare the type as it
    // stands.
    const QString letra = sLetraOperacion.toUpper();
    const bool d = letra == QLatin1String("D");
    // "T" follows the import path here, although the duty switches answer false for it.
    const bool it = letra == QLatin1String("I") || letra == QLatin1String("T");
    const bool e = letra == QLatin1String("E");
    const QString c = cliente();
    if (c == kKD) {
        if (d)
            return fragmento(g.KD_DJAI_GetItemFlexFieldBanco, sNroItem);
        // Imports and exports share one hook for this client, while RQ below has a separate hook
        // for each.
        if (it || e)
            return fragmento(g.KD_GetItemFlexFieldBanco, sNroItem);
    } else if (c == kRQ) {
        if (d)
            return fragmento(g.RQ_DJAI_GetItemFlexFieldBanco, sNroItem);
        if (it)
            return fragmento(g.RQ_IMPO_GetItemFlexFields, sNroItem);
        if (e)
            return fragmento(g.RQ_EXPO_GetItemFlexFields, sNroItem);
    } else if (c == kZNR) {
        if (e)
            return fragmento(g.ZNR_EXPO_GetItemFlexFieldBanco, sNroItem);
    }
    return {};
}

QString GetDeclarationFlexFieldsPerfil(const QString &sTipoDocumento)
{
    const GanchosPerfil &g = ganchosPerfil();
    const QString tipo = sTipoDocumento.toUpper();
    const bool impo = tipo == QLatin1String("IMPORTDECLARATION");
    const bool expo = tipo == QLatin1String("EXPORTDECLARATION");
    if (!impo && !expo)
        return {};
    const QString c = cliente();
    // One hook serves both kinds of declaration, so it receives no hint of which one is being
    // built.
    if (c == kKD)
        return fragmento(g.KD_GetDeclarationFlexFieldCUIT);
    if (c == kRQ)
        return impo ? fragmento(g.RQ_IMPO_GetDeclarationFlexFields) : fragmento(g.RQ_EXPO_GetDeclarationFlexFields);
    return {};
}

QString GetCaratulaHookPerfil(const Recordset &rsCaratula)
{
    const GanchosPerfil &g = ganchosPerfil();
    // The row is handed on as it stands, so the caller must already be on the header record.
    if (cliente() == kRQ)
        return fragmento(g.RQ_declaration_Layout, rsCaratula);
    if (cliente() == kLXP)
        return fragmento(g.LXP_declaration_Layout, rsCaratula);
    return {};
}

QString GetEventoHookPerfil(const Recordset &rsCaratula)
{
    return cliente() == kRQ ? fragmento(ganchosPerfil().RQ_GetDeclarationEvent, rsCaratula) : QString();
}

QString GetDeclarationExpensePerfil(const Recordset &rsCaratula)
{
    return cliente() == kRQ ? fragmento(ganchosPerfil().RQ_declarationExpense, rsCaratula) : QString();
}

QString GetItemExpensePerfil(const Recordset &rsItem, const QString &sMonedaFOB)
{
    return cliente() == kRQ ? fragmento(ganchosPerfil().RQ_declarationItemExpense, rsItem, sMonedaFOB) : QString();
}

QString GetItemStatusPerfil(const Recordset &rsItem)
{
    return cliente() == kRQ ? fragmento(ganchosPerfil().RQ_declarationItemStatus, rsItem) : QString();
}

QString GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem)
{
    const GanchosPerfil &g = ganchosPerfil();
    if (cliente() == kRQ)
        return fragmento(g.RQ_declarationItemProduct_Layout, rsItem, rsSubitem);
    if (cliente() == kKD)
        return fragmento(g.KD_declarationItemProduct_Layout, rsItem, rsSubitem);
    return {};
}

QString GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca)
{
    return cliente() == kRQ ? fragmento(ganchosPerfil().RQ_productExpense, rs, sMoneda, bMarca) : QString();
}

bool RequierePRCPorPerfil()
{
    if (cliente() == kKD) {
        // An unset hook means the code is required, the opposite of the default in preguntar. The
        // check can thus be relaxed only by a hook that returns false.
        const auto &gancho = ganchosPerfil().KD_DestinacionNoTLR1;
        return gancho ? gancho() : true;
    }
    return true;
}
