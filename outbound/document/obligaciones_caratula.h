#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class PerfilCliente;

// Duty groups: the duties and taxes that customs liquidated, written with one layout at the three
// levels of the document. The header's builders are here; the item and product builders use the
// same layout under their own element names.

enum class NivelObligacion
{
    Caratula,  // "declarationDuty", flex fields "declarationDutyFlexField"
    Item,      // "declarationItemDuty", "declarationItemDutyFlexField"
    Producto,  // "productDuty", "productDutyFlexField"
};

// One duty group, its texts already in the form they are written.
struct GrupoObligacion
{
    QString tipo;          // dutyType (TextoTipoObligacion)
    QString valor;         // dutyValue (ValorObligacion)
    QString moneda;        // dutyCurrency (MonedaObligacion)
    QString baseCalculo;   // dutyBasisOfCalculus, item and product levels only
    QString porcentaje;    // dutyPercentage, item and product levels only (PorcentajeObligacion)
    QList<QPair<QString, QString>> flex;  // flexFieldName, flexFieldValue; empty: none written
};

// The duty element with its children in the fixed order; every element is written, an empty one as
// its two tags. Values are escaped.
QString EscribirGrupoObligacion(NivelObligacion nivel, const GrupoObligacion &grupo);

// dutyType: the description, code and obligation-type parts that the settings select, joined without
// separator; the type "BR" is written as "C".
QString TextoTipoObligacion(const QString &descripcion, const QString &codigo, const QString &tipoObligacion);
// dutyValue and dutyBasisOfCalculus: the number through EsNumero, two decimals, trimmed (decimal
// comma until the document is written).
QString ValorObligacion(const QVariant &valor);
// dutyPercentage: two decimals with a decimal point; the platform takes "0.00" as no rate at all, so a
// zero percentage has always been written "0.01".
QString PorcentajeObligacion(const QVariant &valor);
// dutyCurrency: the amounts are dollars whatever the declaration's currency ("USD", or "DOL" when the
// currency relation is ignored).
QString MonedaObligacion();
// The MOTIVO_GARANTIA flex value: the word NULO (any case, blanks around) is written empty.
QString MotivoGarantia(const QVariant &valor);
// Whether duty groups carry flex fields: the setting, and never on an export declaration.
bool IncluirFlexObligacion();
// The four flex fields in their order.
QList<QPair<QString, QString>> FlexObligacion(const QString &concepto, const QString &tipoObligacion,
                                              const QString &descripcion, const QString &motivoGarantia);

// The header's duty groups ("declarationDuty"): the liquidated concepts (and, when the client profile
// allows, the benefit and refund concepts), the gross-income concept 900 by obligation type, and the
// gross income by jurisdiction. A database error shows its message, gives an empty text and sets
// bHayErrores: a document missing duties that customs liquidated is not sent.
QString GetCaratulaConceptos(const PerfilCliente &perfil);
QString GetCaratulaINGBRUTOS();
QString GetCaratulaINGBRUTOSDesglose();
