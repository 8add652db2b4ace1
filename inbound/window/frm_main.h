#pragma once

#include "inbound/core/arranque_vandrel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The inbound program's main window, as far as its start-up goes: the version label, the catalogue
// notice, the list of operations FRAM1LstInternos, the sub-regimes Cmb_SubRegList and the button
// "Obtener última versión". Its load event (Form_Load) starts the whole program; the wizard's steps
// come with the wizard.
class FrmMain : public QWidget, public VentanaPrincipalVandrel
{
    Q_OBJECT
public:
    // The intake (to read a picked file) and the picker are handed in: they live with the intake
    // and the wizard.
    FrmMain(EstadoVandrel &estado, LectorNuevoDocumento &lector, SelectorArchivoRegistrado &selector,
            const VersionPrograma &version, const QString &descripcionVersion, QWidget *parent = nullptr);

    ResultadoInicio Form_Load();

    // VentanaPrincipalVandrel
    void setTitulo(const QString &titulo) override;
    void setVersion(const QString &texto) override;
    void setCatalogo(const QString &texto, bool advertencia) override;
    void FRAM1_CargarInternos(const Sentencia &sentencia) override;
    void CargarCmbSubregimen() override;
    void dispararNuevoFormularioKD() override;

    QLabel *lbVersion;
    QLabel *Lbl_CatalogoValue;
    QTableWidget *FRAM1LstInternos;
    QComboBox *Cmb_SubRegList;
    QPushButton *cmdUltimaVersion;

private:
    void cmdUltimaVersion_Click();

    EstadoVandrel &m_estado;
    LectorNuevoDocumento &m_lector;
    SelectorArchivoRegistrado &m_selector;
    VersionPrograma m_version;
    QString m_descripcionVersion;
};
