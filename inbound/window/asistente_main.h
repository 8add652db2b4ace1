#pragma once

#include "inbound/wizard/asistente.h"
#include "inbound/wizard/pasos_vandrel.h"
#include "inbound/wizard/resultados.h"
#include "inbound/wizard/vista_asistente.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DialogoRelacion;
class FrmMain;
class FrmResultados;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The wizard in the inbound main window: the step labels, the wizard button cmdSiguiente and the
// window's other commands ("Configuración", "Salir", "Mostrar Todo", "Ordenar por Nombre", the two
// results buttons of step 3), the notice label and its blinking, and the message label and progress
// bar through which the cleansing and the transfer show their progress. It adds its controls to the
// main window it is given and lives as long as that window.
class AsistenteMain : public QObject, public VentanaAsistente, public VistaAsistente
{
    Q_OBJECT
public:
    AsistenteMain(FrmMain &ventana, EstadoVandrel &estado, DialogoRelacion &relaciones);

    // The wizard button and Enter in the list.
    void cmdSiguiente_Click();
    // "Configuración": the settings window, modal; then the catalogue notice.
    void cmdConfig_Click();
    // The step-3 buttons: the mode chosen (iModoResultados), then the results window (one window;
    // shown again it comes forward with the rows it has).
    void mostrarResultados(ModoResultados modo);

    // How the program shows the new-operation window, the settings window and ends itself (tests
    // replace them).
    std::function<void()> nuevoInterno;
    std::function<void()> mostrarConfiguracion;
    std::function<void()> terminar;

    AsistenteVandrel asistente;
    QLabel *lbPasoNro;
    QLabel *lbPasoDesc;
    QLabel *Main_lbMensaje;
    QLabel *Lbl_Informacion;
    QPushButton *cmdSiguiente;
    QPushButton *cmdConfig;
    QPushButton *Command4;
    QPushButton *cmdMostrarTodo;
    QPushButton *cmdOrdenarporNombre;
    QPushButton *FRAM3_cmdRegOk;
    QPushButton *FRAM3_cmdRegErr;
    QProgressBar *Main_PrB;
    QTimer *Tmr_Advertencias;
    QPointer<FrmResultados> resultados;

    // VentanaAsistente
    int cantidadInternos() const override;
    QString internoSeleccionado() const override;
    void setPaso1Habilitado(bool habilitado) override;
    void mostrarPaso3() override;
    void setPaso(const QString &numero, const QString &descripcion) override;
    void setSiguienteHabilitado(bool habilitado) override;
    void setSiguienteTransferir() override;
    void setInformacion(const QString &texto) override;
    void FRAM3_CargarEstadisticas() override;
    void CargarGrillaFactura() override;
    void mostrarNuevoInterno() override;

    // VistaAsistente
    void mensaje(const QString &texto, bool repintar) override;
    void barraVisible(bool visible) override;
    void barraRango(int minimo, int maximo) override;
    void barraValor(int valor) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void parpadear();

    FrmMain &m_ventana;
    EstadoVandrel &m_estado;
    PasosVandrel m_pasos;
};
