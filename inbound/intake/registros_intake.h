#pragma once

#include <QString>
#include <QVector>

// The records into which one reading of a "Vandrel 2 Broker" document puts its elements. They live
// for one reading only; storing them as an operation is a second step. Every field starts empty
// (empty text, 0, empty list) and keeps that value when the document does not set it.

// One discharge line: of the additional discharge file of an invoice, or of an item's composition.
struct tDescargaAdicional
{
    QString DIT;
    QString Item;
    QString Subitem;
    QString NCM;
    double Cantidad = 0;
    QString ExpCtit;
    double FactorPonderacion = 0;
};

struct tFlexField
{
    QString flexFieldName;
    QString flexFieldValue;
};

struct tEntity
{
    QString entityType;
    QString entityReferenceCode;
    QString entityName;
    QString entityCountry;
    QString entityAddress;
    QString entityCity;
    QString entityState;
    QString entityPostalCode;
    QString entityPhone;
    qint32 RequestEntityID = 0;
    qint32 ItemArtID = 0;
    QString InvoiceNumber;
};

struct tItemComposition
{
    QVector<tDescargaAdicional> rows;
    QString itemDeclarationJurada;
};

struct tOrderItemRef
{
    qint32 orderItemItemNumber = 0;
    QString orderItemOrderNumber;
};

struct tInvoiceItem
{
    qint32 invoiceItemReferenceCode = 0;
    qint32 ItemArtID = 0;   // running number of the item over the whole document
    QString invoiceItemPartNumber;
    QString invoiceItemDescription;
    QString invoiceItemHTS;
    double invoiceItemQuantity = 0;
    double unitPrice = 0;
    double totalPrice = 0;
    double invoiceItemUnitNetWeight = 0;
    double invoiceItemTotalNetWeight = 0;
    double invoiceItemTotalGrossWeight = 0;
    QString invoiceItemMeasureUnity;
    QString invoiceItemCountryOfOrigin;
    QVector<tFlexField> flexFields;
    QVector<tEntity> itemEntities;
    tItemComposition composition;
    tOrderItemRef orderItem;
    double consumoCif = 0;
    double valorCif = 0;
    QString vin;
    QString invoiceItemDJAINumber;
    QString invoiceItemDJAIItemNumber;
    QString invoiceItemDJAISubitemNumber;
    QString invoiceItemRegime;
    QString invoiceItemAdmDeclNumber;
    QString invoiceItemAdmProcessRefCode;
    QString invoiceItemAdmDeclItemNumber;
    QString invoiceItemAdmDeclItemProdNumb;
};

struct tProcessInvoice
{
    QString invoiceNumber;
    QString invoiceReferenceCode;
    double invoiceNetWeight = 0;
    QString invoiceIncoterms;
    QString invoiceCurrency;
    QString paisProcedencia;
    QVector<tInvoiceItem> invoiceItems;
    QVector<tEntity> invoiceEntities;
    // The lines of the invoice's additional discharge file, in file order.
    QVector<tDescargaAdicional> descargasAdicionales;
    // The discharge file those lines come from as the file system opened it (its canonical path):
    // two names are one file only when they open the same file. Empty when the invoice names none.
    QString rutaArchivoDescargas;
    QString distributionChannel;
    double valorFleteInternacional = 0;
    QString invoiceType;
    QString invoiceExportType;
};

struct tVehicleItem
{
    QString vehicleItemOriginalDeclarationNumber;
    QString vehicleItemOriginalDeclarationItem;
    QString vehicleItemOriginalDeclarationSublItem;
    QString vehicleItemReferenceCode;
    QString vehicleItemLine;
    QString vehicleItemPartNumber;
    QString vehicleItemHTS;
    QString vehicleItemQuantity;
    QString vehicleItemDRIPANumber;
    QString vehicleItemDescription;
    double vehicleItemUnitFOBValue = 0;
    double vehicleItemUnitNetWeight = 0;
    QString vehicleItemMeasureUnity;
    QString vehicleItemCountryOfOrigin;
    QString vehicleItemIncoterms;
    QString certificado;
    QString sufijo;
    QString paisProcedRaf;
    QString vehicleItemImportType;
};

struct tProcessVehicle
{
    QString vehicleVINCode;
    QString vehicleTLR1Number;
    QString vehicleModel;
    QString vehicleHTS;
    double vehicleFOBValue = 0;
    QString vehicleManufactureYear;
    QString vehiclePartNumber;
    QVector<tVehicleItem> vehicleItems;
};

struct tProcess
{
    QString waybillReferenceCode;
    QString waybillBrokerReference;
    QVector<tProcessInvoice> invoices;
    QVector<tProcessVehicle> vehicles;
    QVector<tEntity> waybillEntities;
    qint16 vehiclePath = 0;
    // The operation's currency as the process reader took it (INTN.INTMFB); the vehicle items'
    // articles carry it too.
    QString moneda;
};

struct tLicenseOrderItem
{
    QString orderItemReference;
    qint32 orderItemItemNumber = 0;
    QString orderItemOrderNumber;
    QString orderItemPartNumber;
    QString partNumberFabr;
    double orderItemQuantity = 0;
    double orderItemUnitPrice = 0;
    double orderItemTotalPrice = 0;
    double orderItemUnitWeight = 0;
    double orderItemTotalWeight = 0;
    QString orderItemMeasureUnity;
    QString orderItemCurrency;
    QString orderItemDescription;
    QString orderItemHTS;
    QString orderItemIncoterms;
    QString orderItemItemState;
    QString orderItemDateShipmentForecast;
    QString orderItemDateArrivalForecast;
    double orderItemFreightValue = 0;
    double orderItemInsuranceValue = 0;
    double orderItemSurchargeValue = 0;
    double orderItemDeductionValue = 0;
    QString orderItemCountryOfOrigin;
    QString orderItemCountryofDeparture;
    QVector<tFlexField> orderItemFlexFields;
};

struct tImportLicenseRequest
{
    QString requestReference;
    QString requestType;
    QString requestRegime;
    QString requestCustomsHouse;
    QString requestCountryOfOrigin;
    QString requestCountryOfBuying;
    QString requestPortOfLoading;
    QString requestTransportationType;
    QString requestCurrency;
    double requestTotalPrice = 0;
    QString requestFreightCurrency;
    double requestFreightValue = 0;
    QString requestInsuranceCurrency;
    double requestInsuranceValue = 0;
    double requestSurchargeValue = 0;
    double requestDeductionValue = 0;
    QString requestAdditionalInfo;
    QVector<tEntity> requestEntities;
    QVector<tLicenseOrderItem> orderItems;
};
