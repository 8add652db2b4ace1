#include "ganchos_perfil.h"

#include "flex_rq.h"
#include "reglas_kd.h"

#include "outbound/core/mod_main.h"

#include <memory>

namespace {

// The switch hooks answer by the level alone.
GanchosPerfil::Interruptor niveles(QStringList niveles)
{
    return [niveles](const QString &nivel) { return niveles.contains(nivel); };
}

std::unique_ptr<GanchosPerfil> &instalados()
{
    static std::unique_ptr<GanchosPerfil> g = std::make_unique<GanchosPerfil>(ganchosPredeterminados());
    return g;
}

} // namespace

GanchosPerfil ganchosPredeterminados()
{
    const QStringList cis{QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("S")};
    const QStringList ci{QStringLiteral("C"), QStringLiteral("I")};

    GanchosPerfil g;
    g.RQ_DJAI_IncluirTipoObligacion = niveles(cis);
    g.RQ_IMPO_IncluirTipoObligacion = niveles(cis);
    g.KD_EXPO_IncluirTipoObligacion = niveles(cis);
    g.RQ_EXPO_IncluirTipoObligacion = niveles(ci);
    g.ZNR_EXPO_IncluirTipoObligacion = niveles(ci);
    g.KD_DJAI_IncluirTipoObligacion = niveles(ci);
    g.KD_IMPO_IncluirTipoObligacion = niveles(ci);

    g.RQ_DJAI_IncluirTipoObligacionConcepto = niveles(cis);
    g.RQ_IMPO_IncluirTipoObligacionConcepto = niveles(cis);
    g.RQ_EXPO_IncluirTipoObligacionConcepto = niveles(ci);
    g.ZNR_EXPO_IncluirTipoObligacionConcepto = niveles(ci);
    g.KD_DJAI_IncluirTipoObligacionConcepto = niveles(ci);
    g.KD_IMPO_IncluirTipoObligacionConcepto = niveles(ci);
    g.KD_EXPO_IncluirTipoObligacionConcepto = niveles({});

    // RQ's flex fields of the declaration, its items and its import products.
    g.RQ_IMPO_GetDeclarationFlexFields = RQ_IMPO_GetDeclarationFlexFields;
    g.RQ_EXPO_GetDeclarationFlexFields = RQ_EXPO_GetDeclarationFlexFields;
    g.RQ_IMPO_GetItemFlexFields = RQ_IMPO_GetItemFlexFields;
    g.RQ_EXPO_GetItemFlexFields = RQ_EXPO_GetItemFlexFields;
    g.RQ_GetProductFlexFieldSufijo = RQ_GetProductFlexFieldSufijo;

    // KD's CUIT flex field and the customs value of its export products.
    g.KD_GetDeclarationFlexFieldCUIT = KD_GetDeclarationFlexFieldCUIT;
    g.KD_declarationItemProduct_Layout = KD_declarationItemProduct_Layout;

    // KD needs no product code on the articles of a TLR1 declaration.
    g.KD_DestinacionNoTLR1 = [] { return mod().sDestinacion != QLatin1String("TLR1"); };
    return g;
}

GanchosPerfil &ganchosPerfil()
{
    return *instalados();
}

void reiniciarGanchosPerfil()
{
    instalados() = std::make_unique<GanchosPerfil>(ganchosPredeterminados());
}
