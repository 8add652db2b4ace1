#pragma once

#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A fresh office with the outbound state pointing at it: the declaration and management
// connections open, one current declaration, no client profile.
class EntornoDespacho : public ::testing::Test
{
protected:
    static constexpr const char *kDespacho = "15001IC04000123X";

    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        entorno.crearOficina(motor());
        QDir().mkpath(entorno.ruta(QStringLiteral("Corvane/Vandrel")));   // the installer's folder, where the log goes
        EstadoB2V &m = reiniciarEstado();
        m.cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        m.cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        m.sDespachoActual = QString::fromLatin1(kDespacho);
    }

    void TearDown() override
    {
        reiniciarEstado();
    }

    EstadoB2V &m() { return mod(); }
    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }

    // One value of a query on an entity's database (Null as an invalid QVariant); empty when no row.
    QVariant valor(const QString &entidad, const QString &sql, const QVariantList &parametros = {})
    {
        auto cn = entorno.conexion(entidad);
        cn->setSql(sql, parametros);
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0) : QVariant();
    }

    int cuenta(const QString &entidad, const QString &sql, const QVariantList &parametros = {})
    {
        return valor(entidad, sql, parametros).toInt();
    }

    // The day's log as written so far.
    static QString log()
    {
        QFile f(GetLogFileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }

    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
};
