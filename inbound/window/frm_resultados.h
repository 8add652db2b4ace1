#pragma once

#include "inbound/wizard/resultados.h"

#include "common/ui/teclas_pulsadas.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTableWidget;
struct EstadoVandrel;

// The results window (frmDEP, "Resultados"), modeless: the article rows of the selected operation
// that still need fixing (mode Errores) or that passed (mode Ok). Double click or Enter opens the row
// in the article editor; when the editor saved, the list is loaded again in the mode the operator
// chose last on step 3 (iModoResultados), which may differ from the one the window was opened with.
// Esc closes it, on a release whose press the window saw. The discharge grid under "Descargas" is laid out but not filled.
class FrmResultados : public QWidget
{
    Q_OBJECT
public:
    FrmResultados(EstadoVandrel &estado, ModoResultados modo, QWidget *parent = nullptr);
    ~FrmResultados() override;

    // The mode the window was opened (and its list first loaded) with.
    ModoResultados modo() const { return m_modo; }

    // The window's load: the list in its mode and the discharge grid's columns.
    void Form_Load();
    void CargarRegConErrores();
    void CargarRegOK();
    // Opens the selected row in the editor (nothing when the list is empty).
    void abrirSeleccionado();

    // Shows the editor modally with a row key; the program's shows frmModificar (tests replace it).
    std::function<void(const QString &tag)> abrirEditor;

    QTableWidget *lstDEP;
    QTableWidget *MsFGDescargas;
    QLabel *Lbl_Descargas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void llenar(const QVector<FilaResultado> &filas);
    void cargar();

    EstadoVandrel &m_estado;
    ModoResultados m_modo;
    // The Esc that dismisses one of the window's boxes (a list that failed to load) is pressed in the
    // box; its release reaches the window once the box is gone and must not close it.
    TeclasPulsadas m_teclas{this};
};
