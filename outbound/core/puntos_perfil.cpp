/*
 * Hands each profile-dependent question to the PerfilCliente the caller passes and returns its
 * answer as it comes. There is no default and no catch here, so an error raised inside a profile
 * travels up to the builder that asked. GetCaratulaInfo inserts the texts straight into the
 * header, which means the place of the call decides where a fragment lands in the document.
 */
#include "puntos_perfil.h"

bool IncluirTipoObligacion(const PerfilCliente &perfil, const QString &sTipoOperacion, const QString &sNivel)
{
    return perfil.IncluirTipoObligacion(sTipoOperacion, sNivel);
}

bool IncluirTipoObligacionConcepto(const PerfilCliente &perfil, const QString &sTipoOperacion, const QString &sNivel)
{
    return perfil.IncluirTipoObligacionConcepto(sTipoOperacion, sNivel);
}

// The letter is folded before the profile sees it, so "e" and "E" select the same fields; the item
// number passes unchanged.
QString GetItemFlexFieldPerfil(const PerfilCliente &perfil, const QString &sLetraOperacion, const QString &sNroItem)
{
    return perfil.GetItemFlexFieldPerfil(sLetraOperacion.toUpper(), sNroItem);
}

QString GetDeclarationFlexFieldsPerfil(const PerfilCliente &perfil, const QString &sTipoDocumento)
{
    return perfil.GetDeclarationFlexFieldsPerfil(sTipoDocumento.toUpper());
}

// GetCaratulaInfo asks this after the broker reference and before the first event, so the fragment
// sits between them.
QString GetCaratulaHookPerfil(const PerfilCliente &perfil, const Recordset &rsCaratula)
{
    return perfil.GetCaratulaHookPerfil(rsCaratula);
}

QString GetEventoHookPerfil(const PerfilCliente &perfil, const Recordset &rsCaratula)
{
    return perfil.GetEventoHookPerfil(rsCaratula);
}

// Asked before the freight expense, and not at all for operation letters "E" and "R".
QString GetDeclarationExpensePerfil(const PerfilCliente &perfil, const Recordset &rsCaratula)
{
    return perfil.GetDeclarationExpensePerfil(rsCaratula);
}

QString GetItemExpensePerfil(const PerfilCliente &perfil, const Recordset &rsItem, const QString &sMonedaFOB)
{
    return perfil.GetItemExpensePerfil(rsItem, sMonedaFOB);
}

QString GetItemStatusPerfil(const PerfilCliente &perfil, const Recordset &rsItem)
{
    return perfil.GetItemStatusPerfil(rsItem);
}

QString GetItemProductLayoutPerfil(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsSubitem)
{
    return perfil.GetItemProductLayoutPerfil(rsItem, rsSubitem);
}

QString GetProductExpensePerfil(const PerfilCliente &perfil, const Recordset &rs, const QString &sMoneda, bool bMarca)
{
    return perfil.GetProductExpensePerfil(rs, sMoneda, bMarca);
}

QString GetIMPOTag_FlexFieldsPorPerfil(const PerfilCliente &perfil, const QString &sNroItem, const QString &sNroSubitem)
{
    return perfil.GetIMPOTag_FlexFieldsPorPerfil(sNroItem, sNroSubitem);
}

QString GetDJAITag_licenceItemFlexPorPerfil(const PerfilCliente &perfil, const Recordset &rsItem,
                                            const QString &sInterno)
{
    return perfil.GetDJAITag_licenceItemFlexPorPerfil(rsItem, sInterno);
}

bool RequierePRCPorPerfil(const PerfilCliente &perfil)
{
    return perfil.RequierePRCPorPerfil();
}
