#pragma once

#include <QString>
#include <QVector>

struct EstadoVandrel;
class Conexion;

// The picker of registered inbound files (frmSelArchivo), without its window. The registration
// database (REGOPERACIONES) lists in `Archivos` the files received from the platform, each with its
// state (1 waiting, 2 read, 3 closed), its branch and the name under which it was moved into the
// branch's processed folder (`RelacionSucursales.rutaprocesados`). A state changes only through the
// procedure sp_ActualizarEstadoArchivo, always for the one file id that was looked up.

inline constexpr int kArchivoEnEspera = 1;
inline constexpr int kArchivoLeido = 2;
inline constexpr int kArchivoCerrado = 3;

// One waiting file as the picker lists it (the grid's columns 0 to 6).
struct ArchivoEnEspera
{
    QString ReferenceCode;
    QString BrokerReference;
    QString Nombre;
    QString version;
    QString FechaUltimaEscritura;
    QString rutalista;            // the processed folder and the moved name; empty when the name is refused
    QString nombreArchivoMovido;
};

// The tidy-up of the picker's start-up: closes (state 3) the registered files whose operations were
// read and need no transfer (read, not transferred, mark not 0: a DI that cancels a DJAI) and those
// whose operations were transferred; the transferred operations of a closed file get the mark 1.
// Each file is looked up by its name or moved name among the files not yet closed. `linea` follows
// the step being run; a failure raises ErrorSistema and leaves what was written so far.
void CerrarArchivosProcesados(EstadoVandrel &estado, int &linea);

// The branch whose files are not listed (settings-table property NOMOSTRARESTASUCURSAL; a missing row
// is 0). A value that is empty or not a number raises ErrorSistema 13.
qint32 SucursalNoMostrada(EstadoVandrel &estado);

// The waiting files (state 1) of the branches other than `sucursalNoMostrada`, newest
// FechaUltimaEscritura first. A failure raises ErrorSistema.
QVector<ArchivoEnEspera> LeerArchivosEnEspera(EstadoVandrel &estado, qint32 sucursalNoMostrada);

// The full path of a registered file: the processed folder and the moved name joined by exactly one
// separator (the folder's own kind, "\" when it has none). The moved name must be a name inside the
// folder: an empty one, or one that holds "\", "/" or "..", gives the empty text.
QString RutaArchivoRegistrado(const QString &carpetaProcesados, const QString &nombreMovido);

// The list as the picker's grid shows it: fills `filas` and reports a failure with the grid's own
// message ("... seccion CargarCarpetas en Formulario frmListadoVentas :: <source>"); the rows read
// before a failure stay. Gives false after a failure.
bool CargarCarpetas(EstadoVandrel &estado, qint32 sucursalNoMostrada, QVector<ArchivoEnEspera> &filas);

// The window as the start-up of the picker fills it.
class VistaSelArchivo
{
public:
    virtual ~VistaSelArchivo() = default;
    // Shows the waiting files of the branches other than the one given (CargarCarpetasQuery).
    virtual void CargarCarpetasQuery(qint32 sucursalNoMostrada) = 0;
};

// The picker's start-up (Form_Load of frmSelArchivo): the tidy-up, the excluded branch and the list.
// A failure shows "Error, linea <line><number> (<description>) in procedure Form_Load of Formulario
// frmSelArchivo" and skips the remaining steps (the list may stay empty). Gives false after a failure.
bool IniciarSelArchivo(EstadoVandrel &estado, VistaSelArchivo &vista);

// The pick: the file's full path, name and moved name into the state's sRutaArchivoElegido,
// sNombreArchivoElegido and sNombreArchivoMovidoElegido. A moved name that is no name inside its
// folder is refused with a message and nothing is picked (false).
bool ElegirArchivo(EstadoVandrel &estado, const ArchivoEnEspera &archivo);
