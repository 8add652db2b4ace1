#pragma once

#include "inbound/core/arranque_vandrel.h"
#include "inbound/core/sel_archivo.h"

#include <QDialog>
#include <QVector>

class QTableWidget;

// The picker of registered inbound files (frmSelArchivo, "Seleccionar Operación:"): the waiting files
// in the grid MsFgInternos, newest first. Enter in the grid takes the current row and closes; a double
// click on a row takes it and closes; Esc closes without a pick. The pick goes into the state's
// sRutaArchivoElegido, sNombreArchivoElegido and sNombreArchivoMovidoElegido.
class FrmSelArchivo : public QDialog, public VistaSelArchivo
{
    Q_OBJECT
public:
    explicit FrmSelArchivo(EstadoVandrel &estado, QWidget *parent = nullptr);

    // The tidy-up of the registered files' states and the list.
    void Form_Load();

    // VistaSelArchivo: resets the grid and lists the waiting files of the other branches.
    void CargarCarpetasQuery(qint32 sucursalNoMostrada) override;
    // Makes the first row current and selects it across every column.
    void AcomodarGrilla();

    QTableWidget *MsFgInternos;

protected:
    // Enter and Esc in the grid act on their press; Esc anywhere else when released.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;

private:
    void InicializarGrilla();
    void MsFgInternos_Enter();
    void MsFgInternos_DblClick();

    EstadoVandrel &m_estado;
    QVector<ArchivoEnEspera> m_archivos;
};

// The picker as the start-up shows it: modal, loaded afresh.
class SelectorArchivoQt : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &estado) override;
};
