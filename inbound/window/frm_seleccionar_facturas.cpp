/*
 * Asks which of a document's invoices to take and answers with one flag per invoice, in the order
 * given. elegir drives it all: it resets the flags, fills the list, blocks in exec and then reads
 * the flags back. The ticks count only once "Procesar" has copied them into m_flags, so leaving
 * the window in another way yields all false.
 */
#include "frm_seleccionar_facturas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

FrmSeleccionarFacturas::FrmSeleccionarFacturas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeleccionarFacturas"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    lstFacturas = new QTreeWidget(this);
    lstFacturas->setObjectName(QStringLiteral("lstFacturas"));
    lstFacturas->setColumnCount(1);
    lstFacturas->setHeaderLabels({QStringLiteral("Factura")});
    lstFacturas->setRootIsDecorated(false);
    cmdProcesar = new QPushButton(QStringLiteral("Procesar"), this);
    cmdProcesar->setObjectName(QStringLiteral("cmdProcesar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdProcesar);
    botones->addWidget(cmdCancelar);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(lstFacturas, 1);
    capas->addLayout(botones);

    connect(cmdProcesar, &QPushButton::clicked, this, &FrmSeleccionarFacturas::cmdProcesar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmSeleccionarFacturas::cmdCancelar_Click);
}

// A total of 3 makes four flags, 0 to 3; a negative total counts as 0 and leaves one.
void FrmSeleccionarFacturas::EstablecerTotal(qint16 total)
{
    m_total = total;
    m_flags = QVector<bool>(qMax<qint16>(total, 0) + 1, false);
}

// An index outside the flags gives false instead of reading past them.
bool FrmSeleccionarFacturas::InvoiceSelected(qint32 indice) const
{
    return indice >= 0 && indice < m_flags.size() && m_flags[indice];
}

void FrmSeleccionarFacturas::MachearInvoice()
{
    // Bounded by both the rows and the flags; flags beyond the last row keep their value.
    for (int i = 0; i < lstFacturas->topLevelItemCount() && i < m_flags.size(); ++i)
        m_flags[i] = lstFacturas->topLevelItem(i)->checkState(0) == Qt::Checked;
}

void FrmSeleccionarFacturas::cmdProcesar_Click()
{
    MachearInvoice();
    accept();
}

void FrmSeleccionarFacturas::cmdCancelar_Click()
{
    m_flags.fill(false);
    reject();
}

QVector<bool> FrmSeleccionarFacturas::elegir(const QStringList &facturas)
{
    // Must come before exec: closing the window without a button runs neither handler, and the
    // flags then stay as reset here.
    EstablecerTotal(static_cast<qint16>(facturas.size()));
    lstFacturas->clear();
    for (const QString &numero : facturas) {
        auto *item = new QTreeWidgetItem(lstFacturas, {numero});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Lines start ticked, so "Procesar" pressed at once takes every invoice.
        item->setCheckState(0, Qt::Checked);
    }
    if (lstFacturas->topLevelItemCount() > 0)
        lstFacturas->setCurrentItem(lstFacturas->topLevelItem(0));
    exec();
    // With three invoices and the second unticked, "Procesar" gives true, false, true.
    QVector<bool> r;
    for (qint32 i = 0; i < facturas.size(); ++i)
        r.append(InvoiceSelected(i));
    return r;
}
