#include "perfil_rq.h"

// Client profile RQ's own elements of the import and export declarations.

QString PerfilRQ::RQ_EXPO_declaration_Layout(const Recordset &) const
{
    return {};
}

QString PerfilRQ::RQ_GetDeclarationEvent(const Recordset &) const
{
    return {};
}

QString PerfilRQ::RQ_GetDeclarationExpense(const Recordset &) const
{
    return {};
}

QString PerfilRQ::RQ_GetDeclarationItemExpense(const Recordset &, const QString &) const
{
    return {};
}

QString PerfilRQ::RQ_GetProductExpense(const Recordset &, const QString &, bool) const
{
    return {};
}

QString PerfilRQ::RQ_EXPO_declarationItemStatus(const Recordset &) const
{
    return {};
}

QString PerfilRQ::RQ_EXPO_declarationItemProduct_Layout(const Recordset &, const Recordset &) const
{
    return {};
}

QString PerfilRQ::RQ_GetDeclarationDocuments() const
{
    return {};
}

QString PerfilRQ::RQ_GetDeclarationNotes() const
{
    return {};
}

long PerfilRQ::RQ_GetCancelacionItem(const QString &, QString &, QString &, QString &) const
{
    return 0;
}
