#pragma once

#include "common/ui/teclas_pulsadas.h"

#include <QDialog>
#include <QPointer>

class ClCntrl;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
struct EstadoVandrel;

// The NCM nomenclator search (FrmPosicion, "Buscar Posición"), modal: Enter in the search box lists
// the positions whose [001] starts with the typed text (its points as wildcards); the arrow keys in
// the list show the position's descriptions and value suffixes; Enter in the list writes the entry
// into the caller's position box and closes; Esc or Ctrl+C closes without writing, on a release
// whose press the window saw.
class FrmPosicion : public QDialog
{
    Q_OBJECT
public:
    // `destino`: the article editor's position box txtPRCNCM.
    FrmPosicion(EstadoVandrel &estado, QLineEdit *destino, QWidget *parent = nullptr);
    ~FrmPosicion() override;

    // The search box's key handler: Enter with a text not blank runs the search.
    void TxtNCMF_KeyPress(int &KeyAscii);
    // The search on the search box's text.
    void BuscarNCM();
    // The descriptions and suffixes of a position.
    void MostrarDatos(const QString &posicion);

    QLineEdit *TxtNCMF;
    QListWidget *LstNCM;
    QPlainTextEdit *LbDescripcion;
    QListWidget *LstSufijos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void elegir();

    EstadoVandrel &m_estado;
    QPointer<QLineEdit> m_destino;
    ClCntrl *m_control;
    // The Esc that dismisses "Posición no encontrada." is pressed in the box; its release reaches the
    // search once the box is gone and must not close it.
    TeclasPulsadas m_teclas{this};
};
