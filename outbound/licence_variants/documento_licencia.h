#pragma once

#include "components/data_gateway.h"

#include <QString>

class FallasGeneracion;
class PerfilCliente;

// The import-licence document ("Broker2Vandrel" with one "importLicense"), which the generation step
// builds instead of the declaration document when the declaration is an import licence (module
// MOD_DJAI). It carries the licence's header values, the operation's entities, and one licenseItem per
// declared item with its subitems and, below them, the article lines that the management product
// grouped under each subitem. Like the declaration document it is built in memory, written aside and
// renamed only when every part succeeded, and then marked processed; any stop (an error of a builder,
// a licence without its header row, an item without its forecast dates, a prompt the operator
// cancelled) leaves no file and no mark and leaves bHayErrores set, so the declaration gets PRC/Err.

// A declaration number that holds "DJAI" (upper case, anywhere) is an import licence.
bool EsLicenciaImportacion(const QString &sDespacho);

// Generates the licence document of the current declaration (sDespachoActual) in the document folder
// B2V_RUTAXML, named B2V_PrefijoVandrel + "_DJAI_" + the operation + "_" + yyyyMMddhhmmss + ".XML".
// The first form asks the variant of the configured client profile.
// With `fallas`, the record of the database errors of this generation: after one, the document is not
// written (or, when the error came while marking it processed, the written file is removed) and
// "se ha generado" is not shown; the generation tells the operator.
void XMLDJAI();
void XMLDJAI(const PerfilCliente &perfil, FallasGeneracion *fallas = nullptr);

// The builders of the document's parts. Each one shows the standard message of an error that stops it,
// sets bHayErrores and gives an empty text.
class DocumentoLicencia
{
public:
    explicit DocumentoLicencia(const PerfilCliente &perfil) : m_perfil(perfil) {}

    // The content of importLicense for every header row of the current declaration: the licence values,
    // its entities and its items. Asks the operator to confirm the operation (the broker reference,
    // given back in `sInterno`) and refuses an operation whose subitems are not all numbered. The
    // three currencies and the sale condition are given back as the header read them.
    QString DJAI_GetImportLicence(QString &sMonedaLicencia, QString &sMonedaFlete, QString &sMonedaSeguro,
                                  QString &sCondicionVenta, QString &sInterno) const;
    // licenseEntity groups of the operation's parties (RequestEntityVdl), in their order.
    QString DJAI_GetLicenseEntity(const QString &sInterno) const;
    // licenseItem groups of the current declaration's items.
    QString GetDJAITag_licenceItem(const QString &sMonedaLicencia, const QString &sInterno) const;
    // itemSubItem groups of the item on which `rsItem` stands: its declared subitems, or the single
    // line of an item declared without subitems.
    QString GetDJAITag_itemSubItemCONsubitems(const Recordset &rsItem, const QString &sInterno) const;
    QString GetDJAITag_itemSubItemSINsubitems(const Recordset &rsItem, const QString &sInterno) const;
    // The article lines of a subitem: one line gives subitemRequest, more give subItemDetail groups.
    QString GetDJAITag_subItemDetail(const Recordset &rsItem, const Recordset &rsSubitem, const QString &sInterno) const;

private:
    const PerfilCliente &m_perfil;
};
