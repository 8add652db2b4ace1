#pragma once

#include "oficina_documento.h"

#include "outbound/document/grupo_item.h"

#include <QRegularExpression>
#include <QStringList>

// The document's small world for the item, duty and product builders: an export declaration of the
// default profile, its interno X100, the import product builders back to their defaults.
class EntornoItems : public OficinaDocumento
{
protected:
    static constexpr const char *kDespacho = "23001EC01000123X";

    void SetUp() override
    {
        OficinaDocumento::SetUp();
        reiniciarProductosImportacion();
        m().sDespachoActual = QString::fromLatin1(kDespacho);
        m().sTipoOperacion = QStringLiteral("E");
        m().sLetraOperacion = QStringLiteral("E");
    }
    void TearDown() override
    {
        reiniciarProductosImportacion();
        OficinaDocumento::TearDown();
    }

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
