#pragma once

#include "outbound/core/visor_operacion.h"

#include <QWidget>

class QTableWidget;

// The operation viewer ("Revisar Interno"): for one interno, side by side, the management product's
// subitems, its grouped subitems and the officialised declaration's items and subitems. Read-only,
// filled once when shown; each press of the main window's button opens a viewer of its own.
class Frm_View : public QWidget
{
    Q_OBJECT
public:
    explicit Frm_View(QWidget *parent = nullptr);

    void setInterno(const QString &sInternos) { m_interno = sInternos; }
    // Fills the three grids and shows the window (not modal); nothing without an interno.
    void Mostrar();

    // Empties one of the three grids to its header and lays out its columns.
    void PrepareGrid(QTableWidget *Grilla);
    void CargarDatos_CargaSubItem();
    void CargarDatos_GroupSubItem();
    void CargarDatos_Maria();
    QString Get_NroOfic();
    // Makes the row tall enough for the text of that cell at its column's width.
    void ReSizeCellHeight(QTableWidget *Grilla, int MyRow, int MyCol);

private:
    void agregar(QTableWidget *grilla, GrillaVisor tipo, const QVector<QStringList> &filas);
    GrillaVisor tipo(const QTableWidget *grilla) const;

    QString m_interno;
    QTableWidget *MSFG_CRGS = nullptr;
    QTableWidget *MSFG_GRP_TESSORA = nullptr;
    QTableWidget *MSFG_MARIA = nullptr;
};
