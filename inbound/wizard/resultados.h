#pragma once

#include <QStringList>
#include <QVector>

struct EstadoVandrel;

// The rows of the results window (frmDEP): the article rows of the operation selected in the wizard
// that still need fixing (mode 1) or that passed (any other mode), with the colour of each.

enum class ModoResultados : qint16 {
    Errores = 1,   // "Datos sin Depurar"
    Ok = 2,        // "Registros OK"
};

struct FilaResultado
{
    enum class Color { Predeterminado, RojoOscuro, AzulOscuro, VerdeAzulado };
    // "Orden" (ARTORD as "0000"), "Factura", "Articulo", "Descripción", "Org", "Prc", "Cantidad",
    // "Unitario", "Total", "Posicion", "Estado", "CRC", "item Regimen".
    QStringList columnas;
    Color color = Color::Predeterminado;
};

// The column headers and widths (twips) of the list.
struct ColumnaResultado
{
    const char *titulo;
    int ancho;
    int alineacion;   // 0 left, 1 right, 2 centre
};
const QVector<ColumnaResultado> &columnasResultados();

// Rows to fix: not yet found in the catalogue (PRCEST empty or null, dark red) or not accepted
// (PRCCRC other than 'OK', or null; dark blue). The settings table's DepurarDistintosNormal is read
// again first: when on, rows of the regime 'Normal - Integral' are left out. A failure raises
// ErrorSistema.
QVector<FilaResultado> CargarRegConErrores(EstadoVandrel &estado);
// Rows accepted (PRCCRC 'OK'); those edited by hand (PRCEST 'M') teal. A failure raises ErrorSistema.
QVector<FilaResultado> CargarRegOK(EstadoVandrel &estado);
