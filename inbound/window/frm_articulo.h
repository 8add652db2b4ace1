#pragma once

#include "common/ui/teclas_pulsadas.h"

#include <QDialog>
#include <QVector>

class ClCntrl;
class OpcionesSufijo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ValidacionSufijos;
struct EstadoVandrel;

// The article editor (frmModificar, "Modificar"): one ART row of the selected operation, named by the
// window's tag ("0007||||invoice"). Enter in the position box looks the position up in the nomenclator
// and builds the row's value suffixes anew; F6 there opens the position search; F11 checks and saves
// the row as edited by hand and accepted, hands back "OK" in sValorDialogo and closes; Esc closes
// without saving. The net weight is shown read-only: the row keeps the weight of the document.
class FrmArticulo : public QDialog
{
    Q_OBJECT
public:
    // `validador`: the value-suffix check of the saves (nullptr: the nomenclator's, on cnNCM).
    FrmArticulo(EstadoVandrel &estado, OpcionesSufijo &opciones, ValidacionSufijos *validador = nullptr,
                QWidget *parent = nullptr);
    ~FrmArticulo() override;

    void setTag(const QString &tag) { m_tag = tag; }
    const QString &tag() const { return m_tag; }
    bool cargado() const { return m_cargado; }

    // Loads the row into the controls; reports its own failure.
    void CargarDatos();
    // The position lookup: `NCM` is normalised in place; gives the position as the nomenclator writes
    // it, or the empty text.
    QString ProcesarNCM(QString &NCM);
    // The checks before a save; each failing check shows its message.
    bool VerificarDatos();
    // F11: checks and saves.
    void GrabarDatos();
    // F6: the position search, modal.
    void BuscarPosicion();

    QLineEdit *txtARTNRO, *txtARTNRO2, *txtARTDSC, *txtARTORG, *txtARTCAN, *txtARTUNI, *txtARTTOT, *txtARTNAD;
    QLineEdit *txtKgNeto, *txtPaisProc, *txtPRCNCM, *txtPRCDUN, *txtPRCESM, *txtPRCCAN, *txtPRCECA, *txtPRCSCA;
    QPlainTextEdit *txtPRCSUF;
    QComboBox *cboPRCORI, *cboidPRCORI;
    QLabel *lbPRCEUN, *lbPRCSUN, *lbPRCLAP, *lbEstado;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void errorCritico(const QString &texto);

    EstadoVandrel &m_estado;
    OpcionesSufijo &m_opciones;
    ValidacionSufijos *m_validador;
    QString m_tag;
    QString m_orden, m_factura;
    QString m_sufMarca, m_sufModelo, m_sufAnio;
    bool m_cargado = false;
    // Esc closes the editor on its release, and only when the editor saw its press too: the Esc that
    // dismisses one of its warnings is pressed in the warning, and its release alone must not throw
    // away what the operator typed.
    TeclasPulsadas m_teclas{this};
    QVector<ClCntrl *> m_controles;
};
