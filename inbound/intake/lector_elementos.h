#pragma once

#include "documento_xml.h"
#include "registros_intake.h"

#include <QString>

struct EstadoVandrel;

// What the readers need beyond the document itself: the lines of an invoice's additional discharge
// file. The program reads them from the download folder (FuenteDescargasCarpeta); tests answer from
// memory, so the readers are tested on document text alone.
class FuenteDescargas
{
public:
    virtual ~FuenteDescargas() = default;
    // Gives `factura.descargasAdicionales` the named file's lines, in place of any it had. False when
    // the file cannot be used (it has said why) or a fatal reading error is pending.
    virtual bool LEER_ARCHIVO_DITS_ADICIONAL(tProcessInvoice &factura, const QString &nombreArchivo) = 0;
};

// The element readers of the inbound document. Each takes an element of the loaded document and gives
// a new record; none writes to the database. A required element that is missing, a whole or locale
// number that cannot be read, or a composition row of fewer than eight fields abandons the record: the
// error is raised as kErrorProcesoVandrel with "seccion <reader> de Módulo modEntidadesXML:: ... nro:
// <step>" put before its source, one prefix per reader it passes through.
//
// The readers keep their running state in the run's state: the running item number
// (iNumeroItemLectura), the FOB adjustment of the "ZPAG" items (dAjusteAFOB) and the two flags
// bNuevaLectura and bErrorFatalLectura.

// A required child element: a missing one fails as reading its text from no element does.
NodoXml elementoRequerido(const NodoXml &e, const QString &nombre);
QString textoRequerido(const NodoXml &e, const QString &nombre);

tProcessInvoice ProcesarProcessInvoice(EstadoVandrel &estado, FuenteDescargas &descargas, const NodoXml &factura);
tInvoiceItem procesarInvoiceItem(qint32 numeroItem, const NodoXml &item, const QString &numeroFactura,
                                 double cifAdicional, double &ajusteFob);
tEntity ProcesarRequestEntity(const NodoXml &entidad, qint32 requestEntityId, qint32 itemArtId,
                              const QString &numeroFactura);
tItemComposition ProcesarItemComposition(const NodoXml &composicion);
tOrderItemRef ProcesarDI_InvoiceItemOrderItem(const NodoXml &pedido);
tLicenseOrderItem ProcesarImportLicenseRequestInvoiceItemOrderItem(const NodoXml &pedido);
tFlexField ProcesarOrderItemFlexField(const NodoXml &flex);
tFlexField ProcesarInvoiceItemFlexField(const NodoXml &flex);
QString ProcesarInvoiceItemFlexField_GET_flexFieldValue(const NodoXml &item, const QString &nombre);
QString ProcesarvehicleItemFlexField_GET_flexFieldValue(const NodoXml &item, const QString &nombre);
// The order item's flex value by name: names compared upper-cased, name and value taken by position.
QString ProcesarOrderItemFlexField_GET_flexFieldValue(const NodoXml &pedido, const QString &nombre);
tProcessVehicle ProcesarprocessVehicle(const NodoXml &vehiculo);
tVehicleItem procesarvehicleItem(const NodoXml &item);

// A licence request record: its seventeen fields, its entities and its order items.
tImportLicenseRequest ProcesarImportLicenseRequestFROMListView(const NodoXml &solicitud);

// The conversions of the document's values.
// A whole number by the workstation's number rules, halves to the even neighbour; raises a type
// mismatch for a text that is no number, the empty text included, and an overflow beyond 32 bits.
qint32 enteroDocumento(const QString &texto);
// A number by the workstation's number rules; raises a type mismatch for a text that is no number.
double numeroLocalDocumento(const QString &texto);
// A number through getNumero rounded to a 32-bit whole number, halves to the even neighbour.
qint32 numeroRedondeado(QString texto);
