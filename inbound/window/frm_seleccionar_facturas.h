#pragma once

#include "inbound/intake/lector_documento.h"

#include <QDialog>
#include <QVector>

class QPushButton;
class QTreeWidget;

// The invoice choice frmSeleccionarFacturas: one ticked line per invoice number in lstFacturas
// (column "Factura"); "Procesar" takes the ticked ones, "Cancelar" (or closing the window) none.
// One instance serves every process; its flags stay until the next choice.
class FrmSeleccionarFacturas : public QDialog, public SeleccionFacturas
{
    Q_OBJECT
public:
    explicit FrmSeleccionarFacturas(QWidget *parent = nullptr);

    // SeleccionFacturas: fills the list, shows the window modally and gives the flags.
    QVector<bool> elegir(const QStringList &facturas) override;

    // Keeps the total and makes the flags 0 to total, all false.
    void EstablecerTotal(qint16 total);
    bool InvoiceSelected(qint32 indice) const;
    // Copies the ticks of the list into the flags.
    void MachearInvoice();

    void cmdProcesar_Click();
    void cmdCancelar_Click();

    QTreeWidget *lstFacturas;
    QPushButton *cmdProcesar;
    QPushButton *cmdCancelar;

private:
    qint16 m_total = 0;
    QVector<bool> m_flags;
};
