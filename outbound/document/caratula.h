#pragma once

#include <QDateTime>
#include <QString>

class PerfilCliente;

// The header of the declaration document: number, type, customs house, reference codes, events,
// channel, entities, values, expenses, duties and weights, in this fixed order. The operator's
// prompts for the declaration data that is missing run inside it.

// Error number with which the header and item builders pass an error on.
constexpr long kErrorDocumento = static_cast<long>(static_cast<qint32>(0x80040457u));

// The header text; hands back, in this order, the FOB, freight and insurance currencies (ISO codes),
// the sale condition, the broker reference code and the process reference code. Sets sDestinacion,
// lArticulosIndicados and dInicioGeneracion. Empty text when it stops: a declaration without header
// row (no message), or a condition shown in its message or a cancelled prompt (bHayErrores set).
// Errors are passed on as kErrorDocumento.
QString GetCaratulaInfo(const PerfilCliente &perfil, QString &sMonedaFOB, QString &sMonedaFlete, QString &sMonedaSeguro, QString &sCondicionVenta,
                        QString &sBrokerRC, QString &sProcessRC);

// The message that stops a document whose operation has subitems or grouped subitems without their
// numbers (ValidarSubitemsCompletos): the operator must finish the operation first.
QString MensajeSubitemsIncompletos(const QString &interno);

// The date form of the document's events: "yyyy-MM-ddThh:mm:ss", or the date followed by the time of
// B2V_PredeterminarHora when that setting is not empty.
QString FechaEvento(const QDateTime &momento);

// The items' net weight, "0.00".
QString GetKILOBRUTOCaratula();
// One declarationInvoices group per commercial invoice of the declaration.
QString GetFacturas();
