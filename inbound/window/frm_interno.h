#pragma once

#include "inbound/core/arranque_vandrel.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"

#include <QDialog>
#include <QStringList>

class DialogoRelacion;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The intake window's status list as the storing sees it: the lines go into Lst_Status, which is
// repainted (and the window's pending events handled, user input left waiting) at every refresh, so
// a long document never looks frozen.
class ListaEstadoVentana : public ListaEstado
{
public:
    explicit ListaEstadoVentana(QListWidget *lista) : m_lista(lista) {}
    QStringList &lineas() override { return m_lineas; }
    void refrescar() override;
    // No line left, in the list or on screen.
    void vaciar();

private:
    QListWidget *m_lista;
    QStringList m_lineas;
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
    // program ends it through the desktop seam; a run that went to its end closes the window.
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
    ListaEstadoVentana m_lista;
    FuenteDescargasCarpeta m_descargas;
};
