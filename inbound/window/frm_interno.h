#pragma once

#include "inbound/core/arranque_vandrel.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/window/una_lectura.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

class DialogoRelacion;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TamanoLineasEstado;

// The intake window's status list as the storing sees it: the lines go into Lst_Status. The storing
// only replaces the last line or adds lines below it, so the list takes the lines it lacks and the
// last one again, and every line has one size: writing a line costs the same however long the list
// already is, a document of tens of thousands of items included. The list is brought up to date,
// scrolled to its last line and repainted (and the window's pending events handled, user input left
// waiting) at the first refresh and then at most once every kIntervaloRepintadoMs, so a long document
// never looks frozen; what came after the last repaint shows when the window next handles its events
// (a relation dialog opened meanwhile, say), and all of it at the end of the run (mostrarTodo).
class ListaEstadoVentana : public ListaEstado
{
public:
    static constexpr int kIntervaloRepintadoMs = 40;

    explicit ListaEstadoVentana(QListWidget *lista);
    QStringList &lineas() override { return m_lineas; }
    void refrescar() override;
    // Every line in the list, the last one in view.
    void mostrarTodo();
    // No line left, in the list or on screen.
    void vaciar();

private:
    QListWidget *m_lista;
    TamanoLineasEstado *m_tamano;
    QStringList m_lineas;
    QElapsedTimer m_desdeRepintado;
    QTimer m_pendiente;
};

// The new-operation window frmInterno ("Nuevo Interno"): the document and ICR3 boxes with their file
// dialogs, the status list Lst_Status, "Procesar" and "Cancelar". Its reading run is the library's
// CorridaLectura; the window reads its boxes, runs it, and closes after a run that went to its end.
// F6 opens the document dialog whatever control has the focus.
class FrmInterno : public QDialog, public LectorNuevoDocumento
{
    Q_OBJECT
public:
    FrmInterno(EstadoVandrel &estado, DialogoRelacion &dialogo, SeleccionFacturas &facturas, QWidget *parent = nullptr);

    // The main window whose operation list a run reloads.
    void setVentanaPrincipal(VentanaPrincipalVandrel *ventana) { m_ventana = ventana; }

    // LectorNuevoDocumento: the run of a start-up pick, without showing the window.
    void sProcesar(QString &ruta) override;
    // One run: `ruta` given (a pick), or empty (the document box). A run that asks for the end of the
    // program ends it through the desktop seam; a run that went to its end closes the window. One
    // reading at a time: a call while a run is under way (a click let through by a window that closed
    // meanwhile, say) reads nothing and gives Error. The keys and clicks held back while the run let
    // the window repaint are dropped at its end, not delivered to the window afterwards.
    ResultadoCorrida procesar(const QString &ruta);

    void cmdExaminar_Click();
    void cmdAbrir_Click();
    void cmdProcesar_Click();
    void Command3_Click();
    // Closing the window without a run (Cancelar, Esc, the title bar) unloads it: the next showing
    // starts with empty boxes, not with the abandoned document.
    void reject() override;

    QLineEdit *txtICR3;
    QPushButton *cmdAbrir;
    QListWidget *Lst_Status;
    QPushButton *Command3;
    QPushButton *cmdProcesar;
    QPushButton *cmdExaminar;
    QLineEdit *txtArchivo;
    QLabel *LabelICR3;
    QLabel *Label1;
    QFrame *Shape1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // Each showing is a new window for the operator: its status list starts empty.
    void showEvent(QShowEvent *evento) override;

private:
    // The file dialog of either box: opens in the remembered folder, remembers the chosen file's.
    QString elegir(const QString &titulo, const QString &filtro);

    EstadoVandrel &m_estado;
    DialogoRelacion &m_dialogo;
    SeleccionFacturas &m_facturas;
    VentanaPrincipalVandrel *m_ventana = nullptr;
    UnaLecturaALaVez m_lecturas;
    ListaEstadoVentana m_lista;
    FuenteDescargasCarpeta m_descargas;
};
