/*
 * Turns an item's bank information into one name and value group through a local writer; the value
 * is tested first, so an empty one gives no group.
 */
#include "flex_banco.h"

#include "outbound/core/escritor_xml.h"
#include "outbound/document/grupo_item.h"

QString GetItemFlexFieldBanco(const QString &nroItem)
{
    const QString banco = GetInfoComplementariaItem(nroItem, QStringLiteral("BANCOSARGENTINA"));
    if (banco.isEmpty())
        return {};
    EscritorXml x;
    x.abrir(QStringLiteral("declarationItemFlexField"))
        .elemento(QStringLiteral("flexFieldName"), QStringLiteral("BANCO"))
        .elemento(QStringLiteral("flexFieldValue"), banco)
        .cerrar(QStringLiteral("declarationItemFlexField"));
    return x.texto();
}
