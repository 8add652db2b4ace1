#pragma once

#include "seccion.h"

#include <QString>

struct EstadoVandrel;

// An operation (interno) as a whole: the name a new one is stored under, its deletion, and its kind.

// A record whose name the operator refused (the program restarts), or for which no free name is left,
// is abandoned: kErrorRegistroAbandonado, so the record's transaction is rolled back on the way out.

// The name to store a new operation under. A free proposed name comes back as it is. A taken one is,
// when the setting QuiereSobreEscribirInternoEnVDL is "1", replaced after the operator agrees (the old
// operation is deleted); otherwise the first free numbered name "<name>@01".."<name>@20" is offered.
// The operator's refusal restarts the program; every name taken up to "@20" is refused with a
// message. Both abandon the record (kErrorRegistroAbandonado). Database failures raise ErrorSistema.
QString GETInternoTessora(EstadoVandrel &estado, const QString &nombrePropuesto);

// The name GETInternoTessora gives `propuesto`, decided (and asked for) before the record's transaction
// opens, so that the management database is not held while the operator answers. For the life of this
// object GETInternoTessora gives that name for that proposal without asking again, and deletes there,
// in the record's transaction, the operation the operator chose to replace. Raises what
// GETInternoTessora raises, before anything is written.
class InternoElegido
{
public:
    InternoElegido(EstadoVandrel &estado, const QString &propuesto);
    ~InternoElegido();
    InternoElegido(const InternoElegido &) = delete;
    InternoElegido &operator=(const InternoElegido &) = delete;

private:
    EstadoVandrel &m_estado;
};

// Deletes the operation and every row the intake wrote for it, all in one transaction (or in the
// caller's, when one is open). Gives the number of INTN rows deleted (0 when the operation's row was
// already gone). A failure raises ErrorSistema and leaves the operation whole.
long eliminarInterno(EstadoVandrel &estado, const QString &interno);

// The operation's kind as the wizard and the transfer name it: "DJAI", "Impo", "Expo" or empty. A
// request other than empty or "CORTO" comes back unchanged. A failure is announced and gives empty.
QString GetTipoOperacion(EstadoVandrel &estado, const QString &interno, const QString &pedido);
