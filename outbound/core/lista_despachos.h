#pragma once

#include "components/data_gateway.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The list of declarations of the main window (Mod_Main's grid services): the call of the management
// database's list procedure, the row layout, the colours by status and the grid as text. The grid and
// the window are reached through the two small interfaces below, so the list is filled and read the
// same way by the window and by the tests.

struct ColorRGB
{
    int rojo = 0;
    int verde = 0;
    int azul = 0;
    bool operator==(const ColorRGB &o) const = default;
};

enum class AlineacionColumna { Predeterminada, Centro, Izquierda };

struct ColumnaLista
{
    QString encabezado;
    int anchoTwips;
    AlineacionColumna alineacion;
};

// The grid `MsFgListaInternos` as the list procedures use it. Row 0 is the header row; declarations
// start at row 1, so the row numbers the window hands around are those of the grid as shown.
class GrillaDespachos
{
public:
    virtual ~GrillaDespachos() = default;

    virtual int filas() const = 0;   // header row included
    virtual int columnas() const = 0;
    virtual QString texto(int fila, int columna) const = 0;

    // Font, header texts, widths and alignments; every data row goes.
    virtual void prepararEncabezado(const QString &fuente, const QVector<ColumnaLista> &columnas) = 0;
    virtual void agregarFila(const QStringList &celdas) = 0;
    virtual void setFilaActual(int fila) = 0;
    virtual void colorearCelda(int fila, int columna, const ColorRGB &color) = 0;
    virtual void setRepintado(bool activo) = 0;
    // Current row, focus, the whole row selected and scrolled to the top of the view.
    virtual void seleccionarFila(int fila) = 0;
};

// A window that shows the progress of a list procedure in its label `Lbl_Status`.
class VentanaEstado
{
public:
    virtual ~VentanaEstado() = default;
    virtual QString nombre() const = 0;
    // Sets the caption and repaints the label at once.
    virtual void setEstado(const QString &texto) = 0;
};

// The main window's status label, for the procedures that report their progress there (the list, the
// document builders). The main window plugs itself in for its life; until then texts go nowhere.
void setVentanaPrincipal(VentanaEstado *ventana);
VentanaEstado *ventanaPrincipal();
// Sets the main window's status label (and repaints it).
void EstadoPrincipal(const QString &texto);

// What the list reads from the main window's controls. A check box holds its state (0 unticked,
// 1 ticked, 2 greyed); an option button whether it is chosen.
struct FiltrosLista
{
    QDate desde;
    QDate hasta;
    bool xFecha = true;       // Opt_xFecha
    bool xInterno = false;    // Opt_xInterno
    bool ordenAsc = false;    // Opt_OrdenAsc
    bool ordenDesc = true;    // Opt_OrdenDesc
    int mostrarOtros = 0;           // Chk_MostrarOTROS
    int mostrarImpo = 0;            // Chk_MostrarIMPO
    int mostrarExpo = 0;            // Chk_MostrarEXPO
    int mostrarOperacionesVdl = 1;  // Chk_MostrarOperacionesVDL
    int ocultarProcesados = 0;      // Chk_OcultarProcesados
    int ocultarEnviados = 0;        // Chk_OcultarEnviados
    int ocultarEstadoOK = 1;        // Chk_OcultarEstadoOK

    struct OpcionBusqueda
    {
        bool elegida = false;
        QString tag;
    };
    // Opt_Despacho, Opt_Interno, Opt_Factura, Opt_BL with their tags "1" to "4".
    QVector<OpcionBusqueda> busqueda{{false, QStringLiteral("1")}, {false, QStringLiteral("2")},
                                     {false, QStringLiteral("3")}, {false, QStringLiteral("4")}};
    QString valor;   // Txt_Valor as typed
};

// The eleven columns of the list.
const QVector<ColumnaLista> &ColumnasLista();

// The call of sp_Traer_Internos_ProcesoVandrelB2V with its fourteen bound arguments.
Sentencia SentenciaListaDespachos(const FiltrosLista &filtros, bool existenCuitsFiltro);

// True when the CUIT filter list of the settings has rows.
bool ExistenCuitsFiltro();

// The colour of a row by its stored status (compared in upper case); none for a status that is not
// coloured (such as "OK").
std::optional<ColorRGB> ColorPorEstado(const QString &estado);

// The eleven cells of the grid row for the current row of the list procedure's result; `prefijo` is
// the import file prefix, removed (with its "_") from the platform's operation reference.
QStringList CeldasFilaLista(const Recordset &rs, const QString &prefijo);

void SetGrillaHeader(GrillaDespachos &grilla);

// Fills the grid from the list procedure with the window's filters. A row number above 0 is selected
// again afterwards. Reports its own errors.
void CargarGrilla(GrillaDespachos &grilla, VentanaEstado &ventana, const FiltrosLista &filtros, long fila);

void ColorearFilaGrilla(GrillaDespachos &grilla, long fila, const ColorRGB &color);

// The operation shown for a row: column 5 for a licence or its cancelling import (sub-regime "DJAI"
// or "IDA4"), else the platform's operation of column 6.
QString GetProcesoFilaGrilla(const GrillaDespachos &grilla, long fila);

// The whole grid as tab-separated text, header row first, CR LF after each row. It stops after the
// row during which the export was cancelled (bCancelarExportacion cleared).
QString ExportarGrillaTexto(const GrillaDespachos &grilla, VentanaEstado *ventana);
