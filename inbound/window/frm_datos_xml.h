#pragma once

#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/datos_xml.h"
#include "inbound/window/una_lectura.h"

#include "common/ui/teclas_pulsadas.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class CorridaLectura;
class QLabel;
class QLineEdit;
class QPushButton;

// The document-data window frmDatosXml ("Datos"): nine captions with a text box each and "Salir".
// Loading it reads the last document again after the operator agrees (LeerDatosXml); the captions
// and boxes keep their design texts. "Salir", or Esc released, closes it (a release whose press the
// window saw).
class FrmDatosXml : public QWidget
{
    Q_OBJECT
public:
    FrmDatosXml(EstadoVandrel &estado, CorridaLectura &corrida, QWidget *parent = nullptr);

    ResultadoDatosXml Form_Load();

    QVector<QLabel *> etiquetas;    // Label1 to Label9
    QVector<QLineEdit *> textos;    // Text1 to Text9
    QPushButton *cmdSalir;

protected:
    // The window sees the keys before its controls: Esc released closes it whatever has the focus.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;

private:
    EstadoVandrel &m_estado;
    CorridaLectura &m_corrida;
    // The reading that loads the window asks and tells the operator in boxes of their own; the Esc
    // that dismisses one is pressed in the box, and its release alone must not close the window.
    TeclasPulsadas m_teclas{this};
};

// The main window's button "Ver Datos del Archivo" (cmdVerDatos): shows the window without waiting
// for it; while it is open another press only brings it forward, and each new window reads when it
// loads. One reading at a time: a window opened while the reading of one closed meanwhile is still
// under way reads nothing; the keys and clicks held back while a reading parsed its document are
// dropped at its end, not delivered to the windows afterwards.
class VerDatosArchivo
{
public:
    VerDatosArchivo(EstadoVandrel &estado, CorridaLectura &corrida) : m_estado(estado), m_corrida(corrida) {}

    void cmdVerDatos_Click(QWidget *principal = nullptr);
    // The open window, or null.
    FrmDatosXml *ventana() const { return m_ventana; }

private:
    EstadoVandrel &m_estado;
    CorridaLectura &m_corrida;
    QPointer<FrmDatosXml> m_ventana;
    UnaLecturaALaVez m_lecturas;
};

// The document-data window's reading as the program has it: a reading run of its own over the
// program's relation dialogs and invoice choice, reloading the main window's list. Its progress
// lines are its own: the window shows none, and the intake window's status list belongs to that
// window's own runs.
class LecturaDatosArchivo
{
public:
    LecturaDatosArchivo(EstadoVandrel &estado, DialogoRelacion &dialogo, SeleccionFacturas &facturas,
                        VentanaPrincipalVandrel *ventana);

    // The main window's button.
    VerDatosArchivo &verDatos() { return m_verDatos; }
    // The progress lines of its runs.
    const QStringList &lineas() const { return m_lista.lista; }

private:
    ListaEstadoEnMemoria m_lista;
    FuenteDescargasCarpeta m_descargas;
    CorridaLectura m_corrida;
    VerDatosArchivo m_verDatos;
};
