#pragma once

#include "components/data_gateway.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The operation viewer's data: for one operation (interno) of the management product, the three views
// of its declaration lines that the outbound document is built from, as rows of nine cells: the
// product's subitems (Subitems), its grouped subitems (GroupSubitems) and the officialised
// declaration's items and subitems (items_subitems). Items and subitems are ordered as numbers
// (subitem 10 after subitem 9) and shown with four digits.

// The three grids of the viewer.
enum class GrillaVisor { CargaSubitem, AgrupacionTessora, AgrupacionMaria };

struct ColumnaVisor
{
    QString encabezado;
    int anchoTwips;
};

// The nine columns of a grid (the declaration's grid has wider item and subitem columns).
QVector<ColumnaVisor> ColumnasVisor(GrillaVisor grilla);
// The column whose text decides a row's height.
int ColumnaAlturaVisor(GrillaVisor grilla);

// One row per line, in the grids' order. A query that cannot be run gives no row.
QVector<QStringList> CargarDatos_CargaSubItem(Conexion &internos, const QString &interno);
QVector<QStringList> CargarDatos_GroupSubItem(Conexion &internos, const QString &interno);
QVector<QStringList> CargarDatos_Maria(Conexion &historial, const QString &despacho);

// The declaration number of the operation (the last header read whose broker reference, without its
// underscores, is the interno without its underscores), or the empty text.
QString Get_NroOfic(Conexion &historial, const QString &interno);
