#pragma once

#include <QString>

struct EstadoVandrel;

// The wizard of the inbound main window: step 1 picks an operation from the list, the same press
// cleanses its articles (step 2) and shows the results (step 3); every later press of "Transferir"
// transfers the operation. The window and the two steps are reached through the interfaces below,
// so a test drives the wizard without them.

// The main window as the wizard sees it.
class VentanaAsistente
{
public:
    virtual ~VentanaAsistente() = default;
    virtual int cantidadInternos() const = 0;                   // rows of FRAM1LstInternos
    virtual QString internoSeleccionado() const = 0;            // the selected row's number; empty when none
    virtual void setPaso1Habilitado(bool habilitado) = 0;       // FRAM1
    virtual void mostrarPaso3() = 0;                            // FRAM3 to the front
    virtual void setPaso(const QString &numero, const QString &descripcion) = 0;   // lbPasoNro, lbPasoDesc
    virtual void setSiguienteHabilitado(bool habilitado) = 0;   // cmdSiguiente
    virtual void setSiguienteTransferir() = 0;                  // cmdSiguiente: "Transferir", bold
    virtual void setInformacion(const QString &texto) = 0;      // Lbl_Informacion
    // The step-3 counters and the invoice grid of sInternoSeleccionado; a failure raises ErrorSistema.
    virtual void FRAM3_CargarEstadisticas() = 0;
    virtual void CargarGrillaFactura() = 0;
    // The new-operation window, modal.
    virtual void mostrarNuevoInterno() = 0;
};

// The two steps' work on sInternoSeleccionado.
class PasosAsistente
{
public:
    virtual ~PasosAsistente() = default;
    // The cleansing: true when it ran through (it reports its own failures).
    virtual bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado) = 0;
    // The transfer (it reports its own failures).
    virtual void FRM3_Tranferir(EstadoVandrel &estado) = 0;
};

inline const QString kAvisoSim = QStringLiteral(
    "Importante: Recuerde establecer manualmente en el SIM , SI como respuesta a la pregunta relativa a 'exportacion "
    "entre empresas vinculadas [...](Resolucion Nº142/12(ME) y el Anexo III de la RG 1122 (AFIP)");

class AsistenteVandrel
{
public:
    AsistenteVandrel(EstadoVandrel &estado, VentanaAsistente &ventana, PasosAsistente &pasos)
        : m_estado(estado), m_ventana(ventana), m_pasos(pasos)
    {
    }

    // The wizard button (cmdSiguiente, or Enter in the list). On the selection step: an operation must
    // be selected; a pending one is cleansed; the results are shown and "Transferir" offered. The
    // wizard moves on to the transfer only when the results were reached, so a failure before that
    // leaves nothing to transfer. On the transfer step: the transfer, again at every press. Errors are
    // caught and shown (description, two line breaks, number).
    void MAIN_CambiarPaso();
    // The new-operation command (Insert in the list).
    void FRAM1_NuevoInterno();

    bool internoPendiente() const { return m_bInternoPendiente; }

private:
    void paso1();
    void mostrarResultados(const QString &tipo);

    EstadoVandrel &m_estado;
    VentanaAsistente &m_ventana;
    PasosAsistente &m_pasos;
    bool m_bInternoPendiente = false;
};
