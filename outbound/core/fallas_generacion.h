#pragma once

#include "components/data_gateway.h"
#include "components/dialogos.h"

#include <QString>

#include <optional>

// Raised at the next statement or input box of a generation that has met a database error, so that it
// asks and builds nothing more. It is no std::exception: the steps' handlers, which catch the errors
// they report, let it pass on to the generation, which records the failed outcome.
struct GeneracionDetenida
{
};

// The database errors of one document's generation. Every step of a generation (a builder's read, a
// prompt's store, a lookup around it) handles its own error and goes on, so a document could be
// written with the values it failed to read: the generation watches its connections with this record
// (FallasObservadas), and one that met any error is a failed generation, whatever the steps did
// after it. Each error goes into the daily log as it happens. While a DetencionTrasFalla lives, the
// first error also stops the generation at its next statement or input box.
class FallasGeneracion : public ObservadorFallas
{
public:
    void alFallar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) override;
    void antesDeSentencia(const QString &entidad, const Sentencia &sentencia) override;

    bool hayFallas() const { return m_primera.has_value(); }
    int cantidad() const { return m_cantidad; }
    // The first error and the database it came from.
    const std::optional<ErrorSistema> &primera() const { return m_primera; }
    const QString &entidadPrimera() const { return m_entidadPrimera; }
    // Whether the generation stops at its next statement or input box (an error was met while a
    // DetencionTrasFalla lives).
    bool detenida() const { return m_detener && hayFallas(); }

    // The document written before the error that could not be removed afterwards (another program
    // holds it open): it stays in the document folder and must not be sent.
    void setArchivoNoBorrado(const QString &ruta) { m_archivoNoBorrado = ruta; }
    const QString &archivoNoBorrado() const { return m_archivoNoBorrado; }

    // What the operator is told instead of "se ha generado": the document of `despacho` was not
    // generated, the first error, and the file left behind that must not be sent.
    QString mensajeNoGenerado(const QString &despacho) const;
    // The same in one line, for the daily log's line that ends the generation.
    QString motivoNoGenerado() const;

private:
    friend class DetencionTrasFalla;

    std::optional<ErrorSistema> m_primera;
    QString m_entidadPrimera;
    int m_cantidad = 0;
    bool m_detener = false;
    QString m_archivoNoBorrado;
};

// For its life a generation stops at its first database error: once `fallas` holds one, every
// statement on the observed connections and every input box raises GeneracionDetenida. The failing
// step's own handler has shown its message by then; no later step asks the operator anything or shows
// the same error again. Input boxes go through this object (installed as the dialog seam, handing
// everything else to the seam it replaced); the closing steps of the generation run after it ends.
class DetencionTrasFalla : private DialogosInterpuestos
{
public:
    explicit DetencionTrasFalla(FallasGeneracion &fallas);
    ~DetencionTrasFalla() override;
    DetencionTrasFalla(const DetencionTrasFalla &) = delete;
    DetencionTrasFalla &operator=(const DetencionTrasFalla &) = delete;

private:
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override;

    FallasGeneracion &m_fallas;
};
