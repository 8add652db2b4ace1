#pragma once

#include "components/data_gateway.h"

#include <QDateTime>
#include <QString>

// Client profile KD's rules around its documents (modules MOD_IMPO_KD, MOD_EXPO_KD, MOD_MAIN_KD):
// the broker's CUIT as a declaration flex field, the customs value apportioned to each export
// product, the licence operation that an import declaration cancels and the check that the
// licence's article lines are not repeated.

// "<declarationFlexField>" with the name "CUIT" and the broker's CUIT (GetCuitDespachante), also
// when it is empty. Database failures reach the caller.
QString KD_GetDeclarationFlexFieldCUIT();

// "<productCustomsValue>" with the item's customs value (BASE_IMPONIBLE_DIV) apportioned to the
// product by FOB value (the product's Monto_Fob over the item's MONTO_FOB_DIV; a product without FOB
// value takes the whole), two decimals. A failure shows its message and gives the empty text.
// The item's customs value apportioned to one export product by FOB value (profiles KD and RQ).
double ValorAduanaProducto(const Recordset &item, const Recordset &producto);
QString KD_EXPO_declarationItemProduct_Layout(const Recordset &item, const Recordset &producto);
// The export product dispatcher: KD_EXPO_declarationItemProduct_Layout for operation letter "E".
QString KD_declarationItemProduct_Layout(const Recordset &item, const Recordset &producto);

// The interno of the import licence that the declaration cancels: the INTN row whose broker
// reference is the declaration's IDENTIFICADOR_PROPIO and differs from its own waybill reference.
// Empty when there is none; two or more are reported ("mas de 1 DJ"), set bHayErrores and give the
// empty text. Database failures reach the caller.
QString KD_GetInternoDJdeDI(const QString &despacho);

// Who shows the duplicated-lines report: the list export window in report mode.
class PresentadorReporte
{
public:
    virtual ~PresentadorReporte() = default;
    // Offers to save `texto` (tab-separated, CR LF) under the proposed file name; returns when closed.
    virtual void mostrarReporte(const QString &texto, const QString &nombreArchivo) = 0;
};

// "REPORTE-" + the interno with "/" as "_" + "-" + yyyyMMddHHmmss + ".XLS".
QString NombreReporteLineasDesglosadas(const QString &interno, const QDateTime &momento);

// True when the licence operation holds repeated article lines (the same article and quantity on one
// purchase-order line more than once): the operator is told and, on Yes, gets the report. False when
// there are none (nothing shown). Database failures reach the caller.
bool KD_VerificarLineasDesglosadasDJAI(const QString &interno, PresentadorReporte &presentador);
