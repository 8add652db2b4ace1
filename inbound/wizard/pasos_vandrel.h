#pragma once

#include "asistente.h"

#include <functional>

class DialogoRelacion;
class VistaAsistente;

// The wizard's two steps as the program runs them: the article cleansing and the transfer into the
// preparation tables, showing their progress in the main window and asking the operator for missing
// currency relations.
class PasosVandrel : public PasosAsistente
{
public:
    // `subregimen` gives the text of the main window's sub-regime list at the moment of a transfer.
    PasosVandrel(VistaAsistente &vista, DialogoRelacion &dialogo, std::function<QString()> subregimen)
        : m_vista(vista), m_dialogo(dialogo), m_subregimen(std::move(subregimen))
    {
    }
    bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado) override;
    void FRM3_Tranferir(EstadoVandrel &estado) override;

private:
    VistaAsistente &m_vista;
    DialogoRelacion &m_dialogo;
    std::function<QString()> m_subregimen;
};
