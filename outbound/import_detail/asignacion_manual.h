#pragma once

#include "components/data_gateway.h"
#include "outbound/core/lista_despachos.h"   // ColorRGB, ColumnaLista

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Manual assignment of articles (Mod_AsignacionManual): the articles of a management-product
// operation (the DI operation) and the subitems of the officialised import declaration, each with the
// licence (DJAI) item and subitem it cancels; the colouring that shows which subitems are covered;
// and the writing of an article's licence number, item and subitem into ART. The windows read their
// grids into these rows and show what comes back.

// A grid's rows below its header: nine cells each, as shown.
struct FilasAsignacion
{
    QVector<QStringList> filas;
    double suma = 0;   // the quantities added up
};

// Upper grid (MSFG_DI) and lower grid (MSFG_IMPO_SIM): headers and widths.
const QVector<ColumnaLista> &ColumnasGrillaDI();
const QVector<ColumnaLista> &ColumnasGrillaIMPOSIM();

// The articles of the DI operation: ARTORD (col 0), reference code, article code (ARTNRO2, else
// ART_ITS, else ARTNRO), NCM, quantity, suffixes, licence number, licence item and subitem with four
// digits; articles without a licence item first, those of one licence subitem together. A query that
// cannot be opened gives no row.
FilasAsignacion CargarGrillaDI(Conexion &internos, const QString &operacionDI);

// The subitems of the declaration: the subitem's declared quantity, or the item's when that is 0; the
// licence subitem "0000" when the subitem names none.
FilasAsignacion CargarGrillaIMPOSIM(Conexion &historial, const QString &despacho);

// Colours of the lower grid's rows.
enum class ColorAsignacion { Blanco, Celeste, Verde, Amarillo, Rojo };
ColorRGB rgb(ColorAsignacion color);

// The colour of every lower row (ColorearGrillasAsignacion): red when no article refers to the
// subitem; green when an article cancels its whole licence item (subitem "0000"); yellow when an
// article's quantity differs from the subitem's and the quantities added up do not reach it; cyan when
// they do, or when an article lies next to another of the same licence subitem; white otherwise. The
// running sum starts again for every subitem, and a single article has no neighbour.
QVector<ColorAsignacion> ColorearGrillasAsignacion(const QVector<QStringList> &di, const QVector<QStringList> &sim);

// The question before an assignment from a subitem (title "Asignacion manual de articulos").
QString PreguntaAsignacion(const QStringList &filaDI, const QStringList &filaSIM);
inline const QString kTituloAsignacion = QStringLiteral("Asignacion manual de articulos");

// Writes the licence number (as given) and the item and subitem (four digits; an empty text stays
// empty) of the article with order number `artord` of the DI operation. True when a row was written.
bool GrabarAsignacionArticulo(Conexion &internos, const QString &operacionDI, long artord, const QString &item,
                              const QString &subitem, const QString &nroDJAI);

// Asks (No by default) and writes the assignment of the article `filaDI` to the subitem `filaSIM`.
// True when it was written.
bool AsignarArticuloManual(Conexion &internos, const QString &operacionDI, const QStringList &filaDI,
                           const QStringList &filaSIM);

// A licence item or subitem as typed in the assignment dialog: one to four digits, or empty to clear
// it; anything else is refused (nothing).
std::optional<QString> LeerItemLicencia(const QString &texto);
