#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

#include <functional>

// The client modules' variants of the outbound document, as one table of hooks per point where a
// client profile changes the layout. The document's dispatch points pick a hook by the configured
// client code; the profiles' own modules fill this table.
// The hooks that the dispatch points call. The installed set starts as the hooks the client modules
// provide; a profile's variants are plugged in here, and tests replace single hooks to see which one a
// point chose. A hook that is not set answers as the default layout (false, or an empty text).
struct GanchosPerfil
{
    using Interruptor = std::function<bool(const QString &nivel)>;
    using FlexItem = std::function<QString(const QString &nroItem)>;
    using FlexDeclaracion = std::function<QString()>;
    using Fila = std::function<QString(const Recordset &fila)>;
    using FilaMoneda = std::function<QString(const Recordset &fila, const QString &moneda)>;
    using FilaSubitem = std::function<QString(const Recordset &item, const Recordset &subitem)>;
    using FilaMonedaMarca = std::function<QString(const Recordset &fila, const QString &moneda, bool marca)>;

    // Duty switches: are the duties (and the benefit and refund rows) of a level written?
    Interruptor RQ_DJAI_IncluirTipoObligacion, RQ_IMPO_IncluirTipoObligacion, RQ_EXPO_IncluirTipoObligacion,
        ZNR_EXPO_IncluirTipoObligacion, KD_DJAI_IncluirTipoObligacion, KD_IMPO_IncluirTipoObligacion,
        KD_EXPO_IncluirTipoObligacion;
    Interruptor RQ_DJAI_IncluirTipoObligacionConcepto, RQ_IMPO_IncluirTipoObligacionConcepto,
        RQ_EXPO_IncluirTipoObligacionConcepto, ZNR_EXPO_IncluirTipoObligacionConcepto,
        KD_DJAI_IncluirTipoObligacionConcepto, KD_IMPO_IncluirTipoObligacionConcepto,
        KD_EXPO_IncluirTipoObligacionConcepto;

    // Item and declaration flex fields.
    FlexItem KD_DJAI_GetItemFlexFieldBanco, KD_GetItemFlexFieldBanco, RQ_DJAI_GetItemFlexFieldBanco,
        ZNR_EXPO_GetItemFlexFieldBanco, RQ_IMPO_GetItemFlexFields, RQ_EXPO_GetItemFlexFields;
    FlexDeclaracion KD_GetDeclarationFlexFieldCUIT, RQ_IMPO_GetDeclarationFlexFields, RQ_EXPO_GetDeclarationFlexFields;

    // Header, event, expense, status and product-layout fragments.
    Fila RQ_declaration_Layout, LXP_declaration_Layout, RQ_GetDeclarationEvent, RQ_declarationExpense,
        RQ_declarationItemStatus;
    FilaMoneda RQ_declarationItemExpense;
    FilaSubitem RQ_declarationItemProduct_Layout, KD_declarationItemProduct_Layout;
    FilaMonedaMarca RQ_productExpense;

    // RQ: the declaration's document groups after the invoices, the header's notes, and the official
    // date that its export items repeat.
    FlexDeclaracion RQ_GetDeclarationDocuments, RQ_GetDeclarationNotes;
    std::function<void(const QString &fechaOficializacion)> RQ_EXPO_SetFechaEstado;

    // Import products. RQ: how many declarations the item cancels, with the first one's declaration,
    // item and subitem. QF: the bare product code element of an article (counts and checks it).
    // RQ: the product's value-suffix flex fields.
    std::function<int(const QString &item, QString &declaracion, QString &itemCancelado, QString &subitemCancelado)>
        RQ_GetCancelacionItem;
    std::function<QString(const Recordset &articulo, long &articulosProcesados)> QF_IMPO_GetProductReferenceCode;
    std::function<QString(const QString &item, const QString &subitem)> RQ_GetProductFlexFieldSufijo;

    // Whether the current declaration needs a product code on every import article (client KD).
    std::function<bool()> KD_DestinacionNoTLR1;
};

// The hooks the client modules provide.
GanchosPerfil ganchosPredeterminados();
// The installed hooks.
GanchosPerfil &ganchosPerfil();
// Puts the client modules' hooks back (tests).
void reiniciarGanchosPerfil();
