#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>

#include <functional>

class PerfilCliente;

// What the import products ask of the document builder that calls them: the frame's checks and code
// list, the client-profile dispatch points, the product duties and the status label. The client modules' import
// variants are hooks of the client profiles (GanchosPerfil). The document builder sits above this library (its item group calls the
// import products), so it plugs its procedures in here when it installs the import products; a hook
// that is not set answers as the default layout (false, nothing, an empty text; a product code is
// required). Tests replace single hooks.
struct GanchosDocumentoImpo
{
    // The frame: whether the operation has subitems without numbers, and its list of product codes.
    std::function<bool(const QString &interno)> ValidarSubitemsCompletos;
    std::function<void(const QString &codigo, bool reset)> ControlPRC;
    // Product duties: the item's own ("productDuty" groups), or apportioned by parte ÷ total.
    std::function<QString(const PerfilCliente &perfil, const QString &item, bool nivelProducto)> GetItemConceptos;
    std::function<QString(const PerfilCliente &perfil, const QString &item, double total, double parte)> GetItemConceptosIIBB;
    // The item's customs value in dollars, "0.00".
    std::function<QString(const QString &item)> GetVALORENADUANAItem;
    // The item's article-invoice list: one more entry, reference + "|||" + invoice.
    std::function<void(QStringList &lista, const QString &referencia, const QString &factura)> AgregarElementoLista;
    // The main window's status label.
    std::function<void(const QString &texto)> setEstadoPrincipal;

};

// The installed hooks.
GanchosDocumentoImpo &ganchosDocumentoImpo();
// Empties them (tests).
void reiniciarGanchosDocumentoImpo();
