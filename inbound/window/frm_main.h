#pragma once

#include "inbound/core/arranque_vandrel.h"

#include <QIcon>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class VerDatosArchivo;

// The inbound program's main window: the version label, the catalogue notice, the step-1 panel FRAM1
// with the list of operations FRAM1LstInternos (Delete removes the selected operation), the step-3
// panel FRAM3 with the article counters, the discharge total, the sub-regimes Cmb_SubRegList (none
// chosen at start) and the invoice grid msGrid, and the button "Obtener última versión". Its load event (Form_Load)
// starts the whole program; the wizard's steps and buttons come with the wizard.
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

    // The document-data window that "Ver Datos del Archivo" (cmdVerDatos) opens.
    void setVerDatos(VerDatosArchivo *verDatos) { m_verDatos = verDatos; }

    // Asks, then deletes the selected operation with all its rows (one transaction) and takes it off
    // the list when its INTN row was deleted. Reports its own failure. Delete in the list and a click
    // on Label10 or Image4 run it.
    void FRAM1_EliminarInterno();
    // The step-3 counters, iDescargas and Lbl_Interno for sInternoSeleccionado; a failure raises
    // ErrorSistema (the wizard reports it).
    void FRAM3_CargarEstadisticas(const QString &sInternoSeleccionado);
    // The invoice grid for sInternoSeleccionado; a failure raises ErrorSistema.
    void CargarGrillaFactura(const QString &sInternoSeleccionado);

    QLabel *lbVersion;
    QLabel *Lbl_CatalogoValue;
    QStackedWidget *paneles;   // FRAM1 in front at load, FRAM3 behind
    QWidget *FRAM1;
    QTableWidget *FRAM1LstInternos;
    QLabel *Image3;    // the picture of the Insert hint Label9
    QLabel *Label9;
    QLabel *Image4;    // the picture of the Delete hint Label10
    QLabel *Label10;
    QWidget *FRAM3;
    QLabel *FRAM3_lbTotal;
    QLabel *FRAM3_lbErroneos;
    QLabel *FRAM3_lbErrPos;
    QLabel *FRAM3_lbErrSuf;
    QLabel *FRAM3_lbEnCatalogo;
    QLabel *FRAM3_lbNuevos;
    QLabel *FRAM3_lbTotalDescargas;
    QLabel *Lbl_Interno;
    QTableWidget *msGrid;
    QComboBox *Cmb_SubRegList;
    QPushButton *cmdUltimaVersion;
    QPushButton *cmdVerDatos;   // on FRAM3

    // The selected operation's total discharge quantity, rounded to three decimals; the transfer
    // records it.
    double iDescargas = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cmdUltimaVersion_Click();

    EstadoVandrel &m_estado;
    LectorNuevoDocumento &m_lector;
    SelectorArchivoRegistrado &m_selector;
    VerDatosArchivo *m_verDatos = nullptr;
    QIcon m_imagenInterno;   // the picture of every row of the operation list
    VersionPrograma m_version;
    QString m_descripcionVersion;
};
