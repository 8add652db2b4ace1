#pragma once

#include "inbound/core/relaciones.h"

#include "common/ui/teclas_pulsadas.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

// A relation dialog (frmRelPais, frmRelUnidad, frmRelDivisa): the client code in txtValor, the customs
// codes in cboPais with their ids in the hidden cboidPais; F11 stores the relation, Esc leaves (on a
// release whose press the dialog saw). It
// hands the stored customs code back in the state's sValorDialogo (empty when nothing was stored).
class FrmRelacion : public QDialog
{
    Q_OBJECT
public:
    FrmRelacion(TipoRelacion tipo, EstadoVandrel &estado, QWidget *parent = nullptr);

    // Takes the client code from sValorDialogo (which it empties) and lists the customs codes.
    void Form_Load();
    // Stores the relation; closes the dialog when it was stored.
    void f_Grabar();

    QLineEdit *txtValor;
    QComboBox *cboPais;
    QComboBox *cboidPais;

protected:
    // The dialog sees the keys before its controls: F11 and Esc act when released.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;

private:
    // A release of F11 or Esc: stores, or leaves when the dialog saw the Esc pressed too.
    void soltada(int tecla, bool trasPulsarla);

    TipoRelacion m_tipo;
    EstadoVandrel &m_estado;
    // The Esc that dismisses the dialog's message (an empty client code, a failed store) is pressed
    // in the message box; its release reaches the dialog once the box is gone and must not leave it.
    TeclasPulsadas m_teclas{this};
};

// The lookups' dialogs as the program shows them: modal, one loaded afresh each time.
class DialogoRelacionQt : public DialogoRelacion
{
public:
    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override;
};
