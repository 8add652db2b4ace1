#pragma once

#include "outbound/core/arranque_b2v.h"

// The main window as the start-up sees it, for tests that start the program without a window: it
// shows nothing and remembers only whether generation and sending were enabled.
struct VentanaPrincipalMuda : VentanaPrincipalB2V
{
    void setRangoFechas(const QDateTime &, const QDateTime &) override {}
    void setTitulo(const QString &) override {}
    void setVersion(const QString &) override {}
    void setConfiguracion(const QString &, const QString &, const QString &) override {}
    void cargarLista() override {}
    void iniciarEstadoServicios() override {}
    void setProcesoHabilitado(bool h) override { habilitado = h; }
    void setSinBasesDeDatos() override {}
    bool habilitado = false;
};
