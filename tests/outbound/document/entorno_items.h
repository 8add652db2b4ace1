#pragma once

#include "outbound/core/mod_main.h"
#include "outbound/document/grupo_item.h"
#include "outbound/document/puntos_perfil.h"
#include "tests/support/entorno_prueba.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// A fresh office with the outbound state on it, for the item, duty and product builders: an export
// declaration of the default profile, its interno X100.
class EntornoItems : public ::testing::Test
{
protected:
    static constexpr const char *kDespacho = "23001EC01000123X";

    void SetUp() override
    {
        entorno.crearOficina();
        reiniciarEstado();
        reiniciarGanchosPerfil();
        reiniciarProductosImportacion();
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnNCM = entorno.conexion(QStringLiteral("NCM"));
        mod().sDespachoActual = QString::fromLatin1(kDespacho);
        mod().sTipoOperacion = QStringLiteral("E");
        mod().sLetraOperacion = QStringLiteral("E");
    }
    void TearDown() override
    {
        reiniciarProductosImportacion();
        reiniciarGanchosPerfil();
        reiniciarEstado();
    }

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

    EntornoPrueba entorno;
};
