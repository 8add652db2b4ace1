#pragma once

#include "common/versiones.h"
#include "components/data_gateway.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct EstadoVandrel;

// The start-up of the inbound program as its main window frmMain runs it in its load event: the
// workstation, the components and connections, the caption, three version gates, the per-user
// settings, the catalogue notice, two settings-table switches, the closing of finished operations,
// the pending operations and the sub-regimes, the release check and, when the settings table asks
// for it, the picker of registered inbound files whose choice is read at once as a new document.
// The window and the intake are reached through the small interfaces below, so a test drives the
// whole start-up without them.

// The main window as the start-up sees it.
class VentanaPrincipalVandrel
{
public:
    virtual ~VentanaPrincipalVandrel() = default;
    virtual void setTitulo(const QString &titulo) = 0;
    virtual void setVersion(const QString &texto) = 0;                       // lbVersion
    virtual void setCatalogo(const QString &texto, bool advertencia) = 0;    // Lbl_CatalogoValue, red when warning
    // Fills the operation list FRAM1LstInternos with the rows of a statement on INTN; reports its
    // own failure.
    virtual void FRAM1_CargarInternos(const Sentencia &sentencia) = 0;
    // Fills the sub-regime combo box Cmb_SubRegList; a failure raises ErrorSistema.
    virtual void CargarCmbSubregimen() = 0;
    // Shows the picker of registered inbound files modally; it leaves the choice in the state's
    // sRutaArchivoElegido, sNombreArchivoElegido and sNombreArchivoMovidoElegido.
    virtual void dispararNuevoFormularioKD() = 0;
};

// The new-operation window of the intake, used without showing it: reads the inbound document at
// `ruta` as a new document, stores its operations and reloads the list; reports its own failures.
class LectorNuevoDocumento
{
public:
    virtual ~LectorNuevoDocumento() = default;
    virtual void sProcesar(QString &ruta) = 0;
};

// The picker of registered inbound files (frmSelArchivo) on REGOPERACIONES: shown modally, it leaves
// the chosen file's full path, name and moved name in the state, or leaves them as they were when the
// operator closes it without choosing.
class SelectorArchivoRegistrado
{
public:
    virtual ~SelectorArchivoRegistrado() = default;
    virtual void mostrar(EstadoVandrel &estado) = 0;
};

inline const QString kVersionMinBDTessoraVandrel = QStringLiteral("406");
inline const QString kVersionMinBDHistorialVandrel = QStringLiteral("2.08");
inline const QString kVersionMinTessoraVandrel = QStringLiteral("3.4.0.120");

// The pending operations, newest first, as the start-up and the intake list them.
inline const QString kSentenciaInternosPendientes =
    QStringLiteral("select * from INTN WHERE intprocesado = 'N' order by intalta desc");

// "[profile] Proceso Vandrel V2B - v1.0.005": the revision with at least three digits.
QString TituloVentanaVandrel(const QString &prefijoPerfil, const VersionPrograma &version);
// "Versión: 1.0.5 - " and the description of the program's build.
QString EtiquetaVersionVandrel(const VersionPrograma &version, const QString &descripcion);

enum class ResultadoInicio {
    Completo,       // every step ran
    Interrumpido,   // a step failed: its message was shown and the later steps skipped
    Finalizado,     // a gate failed or a newer release was found: the program was ended
};

// The load event of frmMain, in its order.
ResultadoInicio Form_Load(EstadoVandrel &estado, VentanaPrincipalVandrel &ventana, LectorNuevoDocumento &lector,
                          const VersionPrograma &version, const QString &descripcionVersion);

// The button "Obtener última versión": a newer release opens its download page and ends the program
// (true); otherwise "Ya tiene la última versión" (false).
bool cmdUltimaVersion_Click(EstadoVandrel &estado);

// One row of the operation list FRAM1LstInternos.
struct FilaInterno
{
    QString IntNro;
    QString INTALTA;
    QString INTPROCESADO;
    QString INTTYPE;
    QString usuarioLecturaXml;
    QString usuarioTransferidoXml;
};
// The rows of a statement on INTN for the operation list. A failure raises ErrorSistema.
QVector<FilaInterno> LeerInternos(Conexion &cnINTERNOS, const Sentencia &sentencia);
// The sub-regimes of the customs tables, for Cmb_SubRegList. A failure raises ErrorSistema.
QStringList LeerSubregimenes(Conexion &cnSYSTABLAS);
