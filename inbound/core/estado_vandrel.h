#pragma once

#include "common/version_archivo.h"
#include "components/data_gateway.h"

#include <QString>

#include <memory>
#include <optional>

// The inbound program's state for one run: its components, named connections, workstation identity,
// per-user settings, settings-table switches, the start-up pick and the dialogs' exchange value. The
// start-up creates the one instance and hands it to every procedure that needs it; nothing reaches
// it any other way, so each test makes its own.
//
// The formatting component and the utilities component's input box are no objects here: the
// formatting is the Formato namespace and the input box goes through the dialog seam.
struct EstadoVandrel
{
    // Components and connections: created once, kept for the whole run.
    std::shared_ptr<DataGateway> oDataGateway;
    std::shared_ptr<Conexion> cnINTERNOS;
    std::shared_ptr<Conexion> cnSYSTABLAS;
    std::shared_ptr<Conexion> cnCATALOGOS;
    std::shared_ptr<Conexion> cnHISTORIAL;
    std::shared_ptr<Conexion> cnNCM;
    std::shared_ptr<Conexion> cnREGOPERACIONES;   // only when the start-up picker is enabled

    // Workstation.
    QString sNombreEquipo;
    QString sNombreUsuario;
    QString sVersionPrograma;   // "Major.Minor.Revision"

    // Per-user settings (application "ProcesoVandrel").
    QString sFTPDOWN;
    QString sCarpetaDialogo;
    QString sINTCAT;
    QString sINTDUN;
    QString sPRCESM;
    QString sAA_MARCA;
    bool bUSOAUTO_ABoAI = false;
    bool bABoAI_IDART2 = false;

    // Step of the main window's wizard.
    qint16 iPasoWizard = 0;

    // Settings-table switches (1 on, 0 off).
    qint16 iUsarRelacionPaises = 0;
    qint16 iUsarLecturaBrokerDeDI = 0;
    qint16 iUsarCodArticuloAlternativo = 0;
    qint16 iUsarCodArticuloAlternativoByZnq = 0;
    qint16 iPermitirTransferirDI = 0;
    qint16 iDepurarDistintosNormal = 0;
    qint16 iQuiereSobreEscribirInterno = 0;

    // The registered file picked at start-up.
    QString sRutaArchivoElegido;
    QString sNombreArchivoElegido;
    QString sNombreArchivoMovidoElegido;

    // The download page of a newer release, between the release check and the desktop's opener.
    QString sDireccionDescarga;

    // Value handed to a modal dialog and back.
    QString sValorDialogo;

    // The reading of an inbound document: the operation being stored, the fatal reading flag, the
    // start of a new reading (restarts the running item number), the FOB adjustment of the items
    // described "ZPAG" and the running item number over the document's invoices.
    QString sInternoActual;
    // The name a record's operation takes, decided with the operator before the record's transaction
    // opened (InternoElegido, nombre_interno.h): for the proposal `propuesto`, `nombre`, and whether
    // the operation already stored under it is replaced.
    struct DecisionInterno
    {
        QString propuesto;
        QString nombre;
        bool sobreescribir = false;
    };
    std::optional<DecisionInterno> internoElegido;
    bool bErrorFatalLectura = false;
    bool bNuevaLectura = false;
    double dAjusteAFOB = 0;
    qint32 iNumeroItemLectura = 0;
    // The reading run: the document being read, the file name stored with the operation, the last
    // document read to its end, the proposal file beside an export, and "TL" once a TLR1 vehicle
    // import was read (kept for the rest of the run).
    QString sRutaArchivoXML;
    QString sNombreArchivoUtilizado;
    QString sUltimoArchivoXML;
    QString sRutaPropuesta;
    QString sTipoOperacionTL;

    // The wizard: the operation chosen in the operation list.
    QString sInternoSeleccionado;
    // The results window's mode chosen last on step 3: 1 the rows to fix ("Datos sin Depurar"), any
    // other value the rows that passed ("Registros OK"). A reload after an edit follows it.
    qint16 iModoResultados = 0;

    // The file-version reader's record (the management product's executable).
    FILEINFO fileInfo;

    // The connections through the "object not set" check: a connection that the start-up could not
    // open raises error 91 in the procedure that uses it.
    Conexion &internos() const { return requerido(cnINTERNOS, QStringLiteral("cnINTERNOS")); }
    Conexion &systablas() const { return requerido(cnSYSTABLAS, QStringLiteral("cnSYSTABLAS")); }
    Conexion &catalogos() const { return requerido(cnCATALOGOS, QStringLiteral("cnCATALOGOS")); }
    Conexion &historial() const { return requerido(cnHISTORIAL, QStringLiteral("cnHISTORIAL")); }
    Conexion &ncm() const { return requerido(cnNCM, QStringLiteral("cnNCM")); }
    DataGateway &gateway() const { return requerido(oDataGateway, QStringLiteral("oDataGateway")); }
};

// The per-user store's application name of the inbound program.
inline const QString kAplicacionVandrel = QStringLiteral("ProcesoVandrel");

// The start-up services of the module Mod_Main, called once per run in this order. Each reports its
// own failure (the standard message with the failing line, exclamation icon) and returns; what was
// set before the failing line stays, the rest stays empty.

// Creates the data-access component.
void InitObjects(EstadoVandrel &estado);
// Selects the profile "TESSORA3", loads its parameters and opens INTERNOS, SYSTABLAS, CATALOGOS,
// HISTORIAL and NCM in that order.
void ConectarDB(EstadoVandrel &estado);
// Reads the per-user settings and puts the wizard on its first step.
void LeerConfiguraciones(EstadoVandrel &estado);
