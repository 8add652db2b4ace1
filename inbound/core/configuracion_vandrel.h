#pragma once

#include "inbound/core/relaciones.h"

#include <QString>
#include <QVector>

#include <optional>

class Conexion;
struct EstadoVandrel;

// What the inbound settings window frmConfig reads and writes: the per-user settings of application
// "ProcesoVandrel" (sections "CONFIG" and "GENERAL"), seven switches of the settings table, and the
// country (ORG) and unit (UNIDADREL) relations. The window shows these values and hands them back.

// A switch of the settings table as the window shows it.
struct InterruptorConfiguracion
{
    QString propiedad;        // tablasistema.propiedad
    QString casilla;          // the check box's name
    QString etiqueta;         // the label beside it
    QString predeterminado;   // the row inserted when it is missing
    bool editable;            // false: shown disabled
    qint16 EstadoVandrel::*global;
};
// In the order in which the window reads them.
const QVector<InterruptorConfiguracion> &interruptoresConfiguracion();

// An id and the text the window shows for it.
struct EntradaLista
{
    QString id;
    QString texto;
};

// What the window shows when it opens.
struct DatosConfiguracion
{
    QString estadoMercaderia;   // CONFIG/PRCESM
    QString marca;              // CONFIG/AA_MARCA
    QString rutaV2B;            // CONFIG/FTPDOWN
    QVector<EntradaLista> unidades;     // "descripcion", by description
    int unidadElegida = -1;             // the stored INTDUN's entry, else the first one
    QVector<EntradaLista> catalogos;    // "[id] descripcion", by description
    int catalogoElegido = -1;           // the stored INTCAT's entry; none when it names none
    bool usoAutoABoAI = false;
    bool aboaiIdArt2 = false;
    QVector<bool> interruptores;        // one per interruptoresConfiguracion(), checked or not
};

// Reads what the window shows. A switch whose row is missing is inserted with its default, and the
// window shows that default (the global takes it as well); a present row sets its global to 1 when
// its valor is "1", else 0. A failure raises ErrorSistema.
DatosConfiguracion CargarConfiguracion(EstadoVandrel &estado);

// What the operator leaves in the window when saving.
struct ValoresConfiguracion
{
    QString estadoMercaderia;
    QString idCatalogo;   // empty when no catalogue is selected
    QString idUnidad;
    QString marca;
    QString rutaV2B;
    bool usoAutoABoAI = false;
    bool aboaiIdArt2 = false;
    QVector<bool> interruptores;   // one per interruptoresConfiguracion()
};

// Saves everything: the per-user settings (and sPRCESM, sINTCAT, sINTDUN, sAA_MARCA, bUSOAUTO_ABoAI,
// bABoAI_IDART2), then the switches' rows in one transaction ("1" or "0"; no row is inserted here).
// The switch globals keep what the opening loaded. A failure raises ErrorSistema; the switches' rows
// are then as they were.
void GrabarConfiguracion(EstadoVandrel &estado, const ValoresConfiguracion &valores);

// A relation row of the lists: the client's code and the customs code.
struct FilaRelacion
{
    QString codigo;
    QString origen;
};
// The country (ORG, by PAI) or unit (UNIDADREL, by UNIDAD) relations. A failure raises ErrorSistema.
QVector<FilaRelacion> leerRelaciones(Conexion &cnINTERNOS, TipoRelacion tipo);
// Deletes the rows of that relation; gives the rows deleted. A failure raises ErrorSistema.
long eliminarRelacion(Conexion &cnINTERNOS, TipoRelacion tipo, const FilaRelacion &fila);
