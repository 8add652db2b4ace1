/*
 * Builds the office databases for an import test, points the shared outbound state at them and
 * resets that state at the end. Tests fill the databases with internos() and historial() and read
 * the dialog texts through mensajes().
 */
#pragma once

#include "tests/outbound/bitacora_prueba.h"
#include "tests/support/entorno_prueba.h"

#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "tests/outbound/perfil_prueba.h"

#include <QStringList>

// A fresh office with the outbound state pointing at its databases, reached through `motor`.
class EntornoImpo
{
public:
    explicit EntornoImpo(MotorOficina motor = MotorOficina::Sqlite)
    {
        reiniciarEstado();
        entorno.crearOficina(motor);
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
    }
    ~EntornoImpo()
    {
        // This body runs before the members are destroyed, so the state is reset while entorno
        // still exists.
        reiniciarEstado();
    }

    void internos(const QString &script) { entorno.ejecutar(QStringLiteral("INTERNOS"), script); }
    void historial(const QString &script) { entorno.ejecutar(QStringLiteral("HISTORIAL"), script); }
    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
    BitacoraPrueba bitacora;
};
