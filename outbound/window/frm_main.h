#pragma once

#include "outbound/core/arranque_b2v.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/window/proceso_declaracion.h"

#include <QElapsedTimer>
#include <QSet>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QThread;
class EtiquetaRecortada;
class Frm_DEBUG;
class Frm_AsignacionManual;
struct LecturaServicio;
struct PresentacionServicio;
class ConsultaEstadoServicios;

// The outbound program's main window: the list of declarations of a date range with its filters,
// sort options and direct search, the settings in use and the state of the outside services. Its
// load event (Form_Load) starts the whole program. The controls carry the names the rest of the
// program and the tests know them by.
class Frm_Main : public QWidget, public VentanaPrincipalB2V, public VentanaEstado, public VentanaDeclaraciones
{
    Q_OBJECT
public:
    explicit Frm_Main(const VersionPrograma &version, QWidget *parent = nullptr);
    ~Frm_Main() override;

    // The start-up; run before the window is shown.
    ResultadoArranque Form_Load();

    // The grid as the list procedures use it.
    GrillaDespachos &grilla();
    // The filters as the controls hold them now.
    FiltrosLista filtros() const;
    // Reloads the list, as the search button does (no row to reselect).
    void Cmd_Buscar_Click();

    Frm_DEBUG &debug() { return *m_debug; }

    // VentanaPrincipalB2V
    void setRangoFechas(const QDateTime &desde, const QDateTime &hasta) override;
    void setTitulo(const QString &titulo) override;
    void setVersion(const QString &texto) override;
    void setConfiguracion(const QString &prefijo, const QString &prefijoExpo, const QString &perfil) override;
    void cargarLista() override;
    void iniciarEstadoServicios() override;
    void setProcesoHabilitado(bool habilitado) override;
    bool procesoHabilitado() const { return m_procesoHabilitado; }
    void setSinBasesDeDatos() override;
    // False after a start-up that could not open the databases: nothing may reach a connection.
    bool basesDisponibles() const { return !m_sinBases; }

    // VentanaEstado. While a document is generated its builders write a status for every item and
    // subitem: the label then takes the first at once and afterwards is measured, cut and repainted
    // with the last status at most once every kIntervaloEstadoMs (when the window next handles its
    // events), and once more when the generation ends (the grid enabled again). Outside a
    // generation every status shows at once.
    static constexpr int kIntervaloEstadoMs = 40;
    QString nombre() const override { return objectName(); }
    void setEstado(const QString &texto) override;

    // VentanaDeclaraciones
    GrillaDespachos &grillaDespachos() override { return grilla(); }
    void setGrillaHabilitada(bool habilitada) override;
    void recargarLista(long fila) override;
    void mostrarReporte(const QString &texto, const QString &nombreArchivo) override;

    // F9: the settings window, modal.
    void abrirConfiguracion();
    // F10: the list export window, modal.
    void abrirExportarLista();
    // F8: the manual assignment of the current row's articles, modal; an import row only.
    void abrirAsignacionManual();
    // "Revisar Interno": a new viewer of the current row's operation.
    void Cmd_Check_Click();

    // The service-status timer's tick: the three labels, or "N/D" when the setting hides them. The
    // reads run on their own thread; their answers reach the labels as they come back.
    void Tmr_EstadoServicios_Timer();
    // Whether a read of the services is still under way.
    bool consultandoServicios() const { return m_consultandoServicios; }
    // The clock the ages of the heartbeats are counted against (the system's unless a test gives another).
    std::function<QDateTime()> relojServicios;

    // The popup menu of a descriptor text at the pointer (see menu_emergente.h): the chosen entry's text
    // (Numero 0) or number.
    QString ElegirMenu(QWidget *hwnd, const QString &MiMenu, int Numero);

    // The clock of the archive names of the sends (the system's unless a test gives another).
    void setRelojEnvio(RelojEnvio &reloj);

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void filtroCambiado();
    void mostrarLectura(const LecturaServicio &lectura);
    void aplicarServicio(QLabel *etiqueta, const PresentacionServicio &p);
    void detenerConsultaServicios();

    // The status label measured, cut and repainted with the last status written.
    void mostrarEstado();

    class GrillaQt;
    // The grid's current row as the list procedures number it (0: none, or the header).
    long filaActual() const;

    VersionPrograma m_version;
    bool m_procesoHabilitado = false;
    bool m_sinBases = false;
    QList<QWidget *> m_controlesConBases;   // what needs a connection: disabled without databases
    std::unique_ptr<GrillaQt> m_grilla;
    Frm_DEBUG *m_debug = nullptr;
    RelojSistema m_relojSistema;
    std::unique_ptr<ProcesoDeclaracion> m_proceso;

    QTableWidget *MsFgListaInternos = nullptr;
    QDateEdit *DTPDesde = nullptr;
    QDateEdit *DtpHasta = nullptr;
    QCheckBox *Chk_MostrarIMPO = nullptr;
    QCheckBox *Chk_MostrarEXPO = nullptr;
    QCheckBox *Chk_MostrarOTROS = nullptr;
    QCheckBox *Chk_MostrarOperacionesVDL = nullptr;
    QCheckBox *Chk_OcultarProcesados = nullptr;
    QCheckBox *Chk_OcultarEnviados = nullptr;
    QCheckBox *Chk_OcultarEstadoOK = nullptr;
    QCheckBox *Chk_OLDFILES = nullptr;
    QRadioButton *Opt_xFecha = nullptr;
    QRadioButton *Opt_xInterno = nullptr;
    QRadioButton *Opt_xInternoVdl = nullptr;
    QRadioButton *Opt_OrdenAsc = nullptr;
    QRadioButton *Opt_OrdenDesc = nullptr;
    QRadioButton *Opt_Despacho = nullptr;
    QRadioButton *Opt_Interno = nullptr;
    QRadioButton *Opt_Factura = nullptr;
    QRadioButton *Opt_BL = nullptr;
    QLineEdit *Txt_Valor = nullptr;
    QPushButton *Cmd_Buscar = nullptr;
    QPushButton *Cmd_Check = nullptr;
    QPushButton *cmdUltimaVersion = nullptr;
    EtiquetaRecortada *Lbl_Status = nullptr;
    QString m_estado;                      // the last status written, shown or waiting
    QElapsedTimer m_desdeEstado;           // since the label last showed a status
    QTimer *m_estadoPendiente = nullptr;   // shows a waiting status once the interval is over
    QLabel *Lbl_Version = nullptr;
    QLabel *Lbl_PerfilValue = nullptr;
    QLabel *Lbl_PrefijoVDLValue = nullptr;
    QLabel *Lbl_PrefijoVDLEXPOValue = nullptr;
    QLabel *Lbl_StatusOFTP = nullptr;
    QLabel *Lbl_StatusMailing = nullptr;
    QLabel *Lbl_StatusRET = nullptr;
    QTimer *Tmr_EstadoServicios = nullptr;
    QTimer *TmrFiltro = nullptr;
    bool m_filtrosCambiados = false;
    QThread *m_hiloServicios = nullptr;
    QObject *m_trabajadorServicios = nullptr;   // lives on m_hiloServicios
    std::shared_ptr<std::unique_ptr<ConsultaEstadoServicios>> m_consultaServicios;
    // Set when the window goes: a read under way is the last one, and nothing more comes back.
    std::shared_ptr<std::atomic<bool>> m_detenerServicios = std::make_shared<std::atomic<bool>>(false);
    bool m_consultandoServicios = false;
    QSet<int> m_teclasPresionadas;   // the keys that went down in this window and are not up yet
};
