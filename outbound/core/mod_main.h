#pragma once

#include "common/version_archivo.h"
#include "components/data_gateway.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class EscritorArchivo;      // the file writer (kfiles.clmanejo)
class SistemaArchivos;      // the file-system component (kfiles.clSistema)
class SufijosValor;         // the value-suffix component (kValSuf.clmain)

// The 28 outbound settings, in load order (see CargarConfiguracionB2V).
struct TipoConfiguracionB2V
{
    QString sCFG_PrefijoVandrel;                 // 1  B2V_PrefijoVandrel
    QString sCFG_PrefijoVandrelExpo;             // 2  B2V_PrefijoVandrelExpo
    bool bCFG_PaisesSIM = false;                 // 3  B2V_PaisesSIM
    bool bCFG_PaisesDescripcion = false;         // 4  B2V_PaisesDescripcion
    bool bCFG_ConceptosSIM = false;              // 5  B2V_ConceptosSIM
    bool bCFG_ConceptosDescripcion = false;      // 6  B2V_ConceptosDescripcion
    bool bCFG_ConceptosTipoObligacion = false;   // 7  B2V_ConceptosTipoObligacion
    bool bCFG_IncluirDetalleJuris = false;       // 8  B2V_IncluirDetalleJuris
    bool bCFG_IgnorarRelacionConcepto = false;   // 9  B2V_IgnorarRelacionConcepto
    bool bCFG_IgnorarRelacionPais = false;       // 10 B2V_IgnorarRelacionPais
    bool bCFG_IgnorarRelacionMoneda = false;     // 11 B2V_IgnorarRelacionMoneda
    bool bCFG_HabilitarExcepcionesRelacionMoneda = false; // 12 B2V_HabilitarExcepcionesRelacionMoneda
    QString sCFG_PredeterminarHora;              // 13 B2V_PredeterminarHora
    bool bCFG_Incluir900PenCaratula = false;     // 14 B2V_Incluir900PenCaratula
    bool bCFG_ConceptosIncluirFlex = false;      // 15 B2V_ConceptosIncluirFlex
    bool bCFG_FixProcessReferenceCode = false;   // 16 B2V_FixProcessReferenceCode
    bool bCFG_ReqDI_Impo = false;                // 17 B2V_ReqDI_Impo
    bool bCFG_ReqCanalyFechas = false;           // 18 B2V_ReqCanalyFechas
    bool bCFG_PermitirFechasVacias = false;      // 19 B2V_PermitirFechasVacias
    bool bCFG_OmitirCodigoAlternativo = false;   // 20 B2V_OmitirCodigoAlternativo
    bool bCFG_OmitirRelacionDJDI = false;        // 21 B2V_OmitirRelacionDJDI
    bool bCFG_ComprimirZIP = false;              // 22 B2V_ComprimirZIP
    bool bCFG_RegistrarOperacion = false;        // 23 B2V_RegistrarOperacion
    bool bCFG_OcultarEstadoServExt = false;      // 24 B2V_OcultarEstadoServExt (per-user store)
    QString sCFG_RUTAB2V;                        // 25 B2V_RUTAB2V
    QString sCFG_RUTAB2V_EXPO;                   // 26 B2V_RUTAB2V_EXPO
    QString sCFG_RUTAXML;                        // 27 B2V_RUTAXML
    QString sCFG_ClienteRef;                     // 28 B2V_ClienteRef
};

// The outbound program's working state (the module Mod_Main): the outside components, the named
// connections, the settings, the declaration being processed and the counters and flags of the
// document being generated. Every outbound procedure reaches the one instance through mod();
// tests replace it with a fresh one.
struct EstadoB2V
{
    // Outside components and connections.
    std::shared_ptr<DataGateway> oDataGateway;
    std::shared_ptr<Conexion> cnHISTORIAL;
    std::shared_ptr<Conexion> cnINTERNOS;
    std::shared_ptr<Conexion> cnNCM;
    std::shared_ptr<Conexion> cnREGOPERACIONES;   // opened on first use
    std::shared_ptr<EscritorArchivo> oManejo;
    std::shared_ptr<SistemaArchivos> oSistema;
    std::shared_ptr<SufijosValor> oSufijosValor;

    TipoConfiguracionB2V ConfiguracionB2V;
    bool bLogDetallado = false;

    // The current declaration.
    QString sDespachoActual;   // official number; its sixth character is the operation letter
    QString sTipoOperacion;    // the list's type column: "I", "E", "O" (switches also know "D", "T")
    QString sLetraOperacion;   // upper-cased sixth character of sDespachoActual
    QString sDestinacion;      // the declaration's subregime (IDA4, IG04, TLR1, ...)
    // The main window's check box "Generar Version Previa" (Chk_OLDFILES), kept current by the
    // window: ticked, the broker reference is taken as stored, with its underscores.
    bool Chk_OLDFILES = false;

    // The document being generated.
    long lArticulosIndicados = 0;
    long lArticulosProcesados = 0;
    // The product codes of the document so far, in the order its articles wrote them (a new
    // document's list holds one empty code until its first), and the same codes as a set beside it,
    // so that each new code is looked up at once however many articles came before.
    QStringList aCodigosPRC;
    QSet<QString> aCodigosPRCVistos;
    QDateTime dInicioGeneracion;
    QDateTime dFinGeneracion;
    bool bHayErrores = false;
    bool bProcesando = false;
    // The operator chose to end the program during a generation: it ends once the generation has
    // recorded its (cancelled) outcome.
    bool bSalirTrasGeneracion = false;
    bool bCancelarExportacion = false;
    long lIdArchivo = 0;
    // While a document is generated, the exchange-rate rows it has already written (currency code →
    // rate): its items write each currency's rate once, not once per item. Outside a document there
    // is none, and every rate is written as asked.
    std::optional<QHash<QString, QString>> tiposCambioRegistrados;

    // Minimum versions of the gates.
    QString sVersionMinBDTessora;
    QString sVersionMinBDHistorial;
    QString sVersionMinTessora;

    FILEINFO fileInfo;

    // The download address of a newer release, as the last release check found it.
    QString sDireccionDescarga;
};

// The single instance of the outbound state.
EstadoB2V &mod();
// Replaces it with a fresh one (tests, and the program's start).
EstadoB2V &reiniciarEstado();

// The shared connections through that check: every procedure that reads or writes a database
// reaches its connection this way.
Conexion &conexionHISTORIAL();
Conexion &conexionINTERNOS();
Conexion &conexionNCM();
