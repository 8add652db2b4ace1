#pragma once

#include "components/error_sistema.h"
#include "inbound/core/utilidades.h"

#include <QString>

// Runs one procedure of the intake: an error on the way is passed on as kErrorProcesoVandrel with
// "seccion <procedure> de Módulo modEntidadesXML:: <former source> nro: <step>". `paso` is the step
// the procedure had reached when it failed. An abandoned record passes through unchanged.
inline constexpr long kErrorRegistroAbandonado = static_cast<long>(static_cast<qint32>(0x86A4A448u));

template<typename F>
auto seccionIntake(const QString &procedimiento, const int &paso, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErrorSistema &e) {
        if (e.numero() == kErrorRegistroAbandonado)
            throw;
        throw ErrorSistema(kErrorProcesoVandrel, e.descripcion(),
                           origenSeccion(procedimiento, QStringLiteral("modEntidadesXML"), e.origen(), paso));
    }
}

// The document reader's own form of the same: "seccion <procedure> de Módulo modEntidadesXML <step>::
// <former source>" (the step before "::", no " nro: "). An abandoned record passes through unchanged.
template<typename F>
auto seccionLectorDocumento(const QString &procedimiento, const int &paso, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErrorSistema &e) {
        if (e.numero() == kErrorRegistroAbandonado)
            throw;
        throw ErrorSistema(kErrorProcesoVandrel, e.descripcion(),
                           QStringLiteral("seccion %1 de Módulo modEntidadesXML %2::%3").arg(procedimiento).arg(paso).arg(e.origen()));
    }
}
