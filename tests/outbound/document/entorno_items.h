#pragma once

#include "oficina_documento.h"

#include "outbound/document/grupo_item.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

// The document's small world for the item, duty and product builders: an export declaration of the
// default profile, its interno X100, and the import products the test hands to the item group
// (`productos`: the import product detail's until a test replaces a builder).
class EntornoItems : public OficinaDocumento
{
protected:
    static constexpr const char *kDespacho = "23001EC01000123X";

    void SetUp() override
    {
        OficinaDocumento::SetUp();
        m().sDespachoActual = QString::fromLatin1(kDespacho);
        m().sTipoOperacion = QStringLiteral("E");
        m().sLetraOperacion = QStringLiteral("E");
    }
    // The import products handed to the item group: each builder is the import product detail's
    // unless the test sets its function.
    struct ProductosPrueba : ProductosImportacion
    {
        std::function<QString(const PerfilCliente &, const QString &, const QString &, const QString &, const QString &,
                              const QString &, const Recordset &, const QString &, const QString &, const QString &,
                              QStringList &)>
            conSubitems;
        std::function<QString(const PerfilCliente &, const QString &, const QString &, const QString &, const Recordset &,
                              double, const QString &, const QString &, const QString &, QStringList &, double)>
            sinSubitems;

        QString GetIMPOTag_SubItemInfo_EX(const PerfilCliente &perfil, const QString &item, const QString &fobItem,
                                          const QString &pesoNetoItem, const QString &interno,
                                          const QString &processReferenceCode, const Recordset &rsItem,
                                          const QString &monedaFlete, const QString &monedaSeguro,
                                          const QString &monedaFOB, QStringList &articulosFacturas) const override
        {
            if (conSubitems)
                return conSubitems(perfil, item, fobItem, pesoNetoItem, interno, processReferenceCode, rsItem, monedaFlete,
                                   monedaSeguro, monedaFOB, articulosFacturas);
            return ProductosImportacionDetalle().GetIMPOTag_SubItemInfo_EX(perfil, item, fobItem, pesoNetoItem, interno,
                                                                           processReferenceCode, rsItem, monedaFlete,
                                                                           monedaSeguro, monedaFOB, articulosFacturas);
        }
        QString GetIMPOTag_SubItemInfo_SinSubitem_EX(const PerfilCliente &perfil, const QString &item, const QString &interno,
                                                     const QString &processReferenceCode, const Recordset &rsItem,
                                                     double cifItem, const QString &monedaFlete, const QString &monedaSeguro,
                                                     const QString &monedaFOB, QStringList &articulosFacturas,
                                                     double tipoCambio) const override
        {
            if (sinSubitems)
                return sinSubitems(perfil, item, interno, processReferenceCode, rsItem, cifItem, monedaFlete, monedaSeguro,
                                   monedaFOB, articulosFacturas, tipoCambio);
            return ProductosImportacionDetalle().GetIMPOTag_SubItemInfo_SinSubitem_EX(
                perfil, item, interno, processReferenceCode, rsItem, cifItem, monedaFlete, monedaSeguro, monedaFOB,
                articulosFacturas, tipoCambio);
        }
    };
    ProductosPrueba productos;

    using OficinaDocumento::historial;
    using OficinaDocumento::internos;
    void historial(const QString &sql) { entorno.ejecutar(QStringLiteral("HISTORIAL"), sql); }
    void internos(const QString &sql) { entorno.ejecutar(QStringLiteral("INTERNOS"), sql); }

    // The item row as the item group hands it to the product builders.
    Recordset filaItem(const QString &item)
    {
        Recordset rs;
        mod().cnHISTORIAL->setSql(QStringLiteral("SELECT * FROM ITEMS_ARTICULOS WHERE IDN_DESPACHO = ? AND NRO_ITEM = ?"),
                                  {mod().sDespachoActual, item});
        EXPECT_TRUE(mod().cnHISTORIAL->crearrs(rs));
        return rs;
    }

    // The texts of every element of that name, in document order.
    static QStringList valores(const QString &texto, const QString &elemento)
    {
        QStringList r;
        const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(elemento));
        for (auto it = re.globalMatch(texto); it.hasNext();)
            r << it.next().captured(1);
        return r;
    }
};
