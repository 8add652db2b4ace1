/*
 * Hands each wizard step to the global function of the same name; the leading :: avoids calling
 * the method itself.
 */
#include "pasos_vandrel.h"

#include "depuracion.h"
#include "transferencia.h"

bool PasosVandrel::FRAM2_GuardarDatosToBase(EstadoVandrel &estado)
{
    return ::FRAM2_GuardarDatosToBase(estado, m_vista);
}

void PasosVandrel::FRM3_Tranferir(EstadoVandrel &estado)
{
    ::FRM3_Tranferir(estado, m_vista, m_dialogo, m_subregimen ? m_subregimen() : QString());
}
