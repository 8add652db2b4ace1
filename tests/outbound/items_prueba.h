#pragma once

#include "outbound/document/documento_despacho.h"

#include <functional>

// The item groups a document test hands to XMLDespacho: the declaration's own (ItemsDeclaracion)
// until the test installs a stand-in.
class ItemsPrueba : public ConstructorItems
{
public:
    using Funcion = std::function<QString(const PerfilCliente &perfil, const QString &sMonedaFOB, const QString &sMonedaFlete,
                                          const QString &sMonedaSeguro, const QString &sCondicionVenta,
                                          const QString &sInterno, const QString &sLetraOperacion,
                                          const QString &sProcessRC)>;

    // An empty function puts the declaration's item groups back.
    void instalar(Funcion f) { funcion = std::move(f); }

    QString construir(const PerfilCliente &perfil, const QString &sMonedaFOB, const QString &sMonedaFlete,
                      const QString &sMonedaSeguro, const QString &sCondicionVenta, const QString &sInterno,
                      const QString &sLetraOperacion, const QString &sProcessRC) const override
    {
        if (funcion)
            return funcion(perfil, sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sInterno, sLetraOperacion,
                           sProcessRC);
        return ItemsDeclaracion().construir(perfil, sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sInterno,
                                            sLetraOperacion, sProcessRC);
    }

private:
    Funcion funcion;
};
