#pragma once

#include "dialogos.h"

#include <QVector>

// For its life the message boxes that only inform (an OK button alone, nothing to decide) wait instead
// of showing, each answered with OK: a unit of work that holds a transaction open collects what it
// would tell the operator, and shows it once the transaction has ended, in the same order and words.
// Anything that waits for a decision (a question, an input box, a chooser) goes to the seam it
// replaced at once. Installed as the dialog seam; the one it replaced comes back when it ends.
class CajasDiferidas : private DialogosInterpuestos
{
public:
    CajasDiferidas() = default;
    // Shows the boxes still waiting: declared before the transaction, it ends after it, on every way
    // out of the block.
    ~CajasDiferidas() override;
    CajasDiferidas(const CajasDiferidas &) = delete;
    CajasDiferidas &operator=(const CajasDiferidas &) = delete;

    // Gives the seam back and shows the boxes that waited, in order. Call it once the transaction has
    // been committed or rolled back.
    void mostrar();

private:
    struct Caja
    {
        QString texto;
        Icono icono;
        QString titulo;
    };

    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override;

    QVector<Caja> m_cajas;
};
