#pragma once

#include "inbound/core/configuracion_vandrel.h"

#include "common/ui/teclas_pulsadas.h"
#include "components/error_sistema.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The inbound settings window (frmConfig, "Configuración"): the per-user settings, the settings-table
// switches and the country and unit relation lists. Esc saves everything and closes, on a release
// whose press the window saw; closing it any other way saves nothing. Insert and Delete in a relation list add (through its relation dialog) and
// delete a relation.
class FrmConfig : public QDialog
{
    Q_OBJECT
public:
    FrmConfig(EstadoVandrel &estado, DialogoRelacion &dialogos, QWidget *parent = nullptr);
    ~FrmConfig() override;

    // The window's load: the stores into the controls. Reports its own failure.
    void Form_Load();

    void UNI_CargarListado();
    void ORI_CargarListado();
    void UNI_Eliminar();
    void ORI_Eliminar();
    // Esc: stores every value and closes; a failure is reported and the window stays open.
    void GrabarySalir();
    void Ori_Nuevo();
    void UNI_Nuevo();

    QLineEdit *txtEstadoMercaderia;
    QLineEdit *txtMarca;
    QComboBox *cboCatalogo;
    QComboBox *cboIdCatalogo;
    QLabel *lblUnidad;
    QComboBox *cboUnidad;
    QComboBox *cboIdUnidad;
    QLineEdit *txt_RUTAV2B;
    QCheckBox *CHK_UsoAuto_ABoAI;
    QCheckBox *CHK_ABoAI_IDART2;
    QVector<QCheckBox *> casillas;   // the switches, in the order of interruptoresConfiguracion()
    QTableWidget *lstRELPAIS;
    QTableWidget *lstRELUNIDAD;
    QPushButton *Cmd_AgregarRelacionPais;
    QPushButton *Cmd_EliminarRelacionPais;
    QPushButton *Cmd_AgregarRelacionUnidad;
    QPushButton *Cmd_EliminarRelacionUnidad;

protected:
    // The window sees the keys before its controls.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargarLista(QTableWidget *lista, TipoRelacion tipo);
    void eliminar(QTableWidget *lista, TipoRelacion tipo);
    void informar(const ErrorSistema &e, const QString &seccion);

    EstadoVandrel &m_estado;
    DialogoRelacion &m_dialogos;
    // The Esc that answers one of the window's boxes (the question before deleting a relation, a
    // failure) is pressed in the box; its release reaches the window once the box is gone and must
    // neither save nor close it.
    TeclasPulsadas m_teclas{this};
};
