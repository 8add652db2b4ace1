#pragma once

#include "common/versiones.h"   // VersionPrograma

#include <QDateTime>
#include <QString>

// The start-up and the end of the outbound program as its main window runs them (Frm_Main's load
// and unload events): the date range, components and connections, caption, the three version
// gates, settings, list of declarations and the release check. The window supplies what it shows
// through VentanaPrincipalB2V; everything else lives here, so a test drives it without a window.

// What the start-up sets on the main window.
class VentanaPrincipalB2V
{
public:
    virtual ~VentanaPrincipalB2V() = default;
    virtual void setRangoFechas(const QDateTime &desde, const QDateTime &hasta) = 0;
    virtual void setTitulo(const QString &titulo) = 0;
    virtual void setVersion(const QString &texto) = 0;   // Lbl_Version
    virtual void setConfiguracion(const QString &prefijo, const QString &prefijoExpo, const QString &perfil) = 0;
    virtual void cargarLista() = 0;                       // the list with no row to reselect
    virtual void iniciarEstadoServicios() = 0;            // Tmr_EstadoServicios, first tick in 10 s
    // Generation (Enter) and sending (F12): only a complete start-up allows them.
    virtual void setProcesoHabilitado(bool habilitado) = 0;
    // The components or connections could not be opened: everything that needs a connection is
    // disabled, the status line says why, and Esc still ends the program.
    virtual void setSinBasesDeDatos() = 0;
};

inline const QString kVersionMinBDTessora = QStringLiteral("412");
inline const QString kVersionMinBDHistorial = QStringLiteral("2.32");
inline const QString kVersionMinTessora = QStringLiteral("3.4.0.120");

// "Proceso Vandrel B2V - v" with major.minor.revision, the revision with at least three digits,
// after the profile prefix.
QString TituloVentanaPrincipal(const QString &prefijoPerfil, const VersionPrograma &version);
// "v." with major.minor.revision as they are.
QString EtiquetaVersion(const VersionPrograma &version);

// The three gates. Each gives true when passed; a failed gate shows its message, ends the program
// (FinalizarPrograma), after starting the schema-scripts program for a too old declaration database,
// and gives false: the start-up stops there.
bool ControlVersionBDTessora();
bool ControlVersionBDHistorial();
bool ControlVersionTessoraExe();

// Where the schema-scripts program of the product folder lives.
QString RutaProgramaScripts();

enum class ResultadoArranque { Completo, Interrumpido };

// The load event of the main window, in its order. A failed gate or a newer release ends the program;
// any other failure shows one message and leaves the rest undone (Interrumpido), with generation and
// sending disabled.
ResultadoArranque IniciarProgramaB2V(VentanaPrincipalB2V &ventana, const VersionPrograma &version);

// The release button: a newer release opens its download page and ends the program; otherwise
// "Ya tiene la última versión".
void BuscarUltimaVersion();

// The close request of the main window. With no generation running the program ends here
// (FinalizarPrograma) and it gives true. While a document is generated it asks first: No keeps
// everything running; Yes cancels the generation (bHayErrores: it stops at its next step and writes
// no document) and marks the program to end as soon as the generation has recorded that
// (bSalirTrasGeneracion), since the components it works with must outlive it. Both give false: the
// window stays until then.
bool SalirDelPrograma();
