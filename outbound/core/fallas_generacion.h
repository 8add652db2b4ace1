#pragma once

#include "components/data_gateway.h"

#include <QString>

#include <optional>

// The database errors of one document's generation. Every step of a generation (a builder's read, a
// prompt's store, a lookup around it) handles its own error and goes on, so a document could be
// written with the values it failed to read: the generation watches its connections with this record
// (FallasObservadas), and one that met any error is a failed generation, whatever the steps did
// after it. Each error goes into the daily log as it happens.
class FallasGeneracion : public ObservadorFallas
{
public:
    void alFallar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) override;

    bool hayFallas() const { return m_primera.has_value(); }
    int cantidad() const { return m_cantidad; }
    // The first error and the database it came from.
    const std::optional<ErrorSistema> &primera() const { return m_primera; }
    const QString &entidadPrimera() const { return m_entidadPrimera; }

    // What the operator is told instead of "se ha generado": the document of `despacho` was not
    // generated, and the first error.
    QString mensajeNoGenerado(const QString &despacho) const;

private:
    std::optional<ErrorSistema> m_primera;
    QString m_entidadPrimera;
    int m_cantidad = 0;
};
