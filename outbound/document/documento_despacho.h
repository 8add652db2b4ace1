#pragma once

#include "outbound/core/control_articulos.h"

#include <QDateTime>
#include <QString>

class FallasGeneracion;
class PerfilCliente;

// The outbound "Broker2Vandrel" document of one import or export declaration: the envelope, the
// header, the items, the closing groups, the checks, the file and the processed mark. The document is
// built in memory and written only when every part of it succeeded; a stop at any point leaves no
// file and no processed mark, and leaves bHayErrores set.

// Generates the document of the current declaration (sDespachoActual, sTipoOperacion). The main window
// records "PRC/Err" when bHayErrores is set afterwards, "PRC/Ok" otherwise.
void XMLDespacho(const PerfilCliente &perfil);

// How many articles (or subitems) the document must carry; 0 when the count cannot be read.
long ContarArticulosAProcesar(const QString &sBrokerRC, const QString &sProcessRC);
// ValidarSubitemsCompletos and ControlPRC, which the import products share, are in control_articulos.h.

// The head of every outbound document: the XML declaration and the comment naming the workstation,
// its user and the program's version (CR LF after each of its lines).
QString CabeceraDocumento();

// Writes a finished document to its file through the file writer (oManejo), every "," of it turned
// into "." first: the numbers were formatted with the workstation's decimal comma and the platform
// reads the point. The file appears whole or not at all; a failure raises ErrorSistema.
void EscribirDocumento(const QString &ruta, QString texto);

// ---- Naming of the document's file (also read back by the sending side) ----------------------

// The end of a message that stops one declaration's document: the program itself goes on.
inline const QString kDocumentoNoGenerado = QStringLiteral("No se genero el archivo de esta declaracion.");

// The reference as it stands in a file name: every character a file name cannot hold (path
// separators, control characters and : * ? " < > |) becomes "_".
QString ReferenciaParaArchivo(const QString &sReferencia);
// The head comment of a document, "<!--" to "-->" and its line end: the workstation, the user and the
// program's version, written so that the comment stays well-formed whatever the names hold.
QString ComentarioCabecera(const QString &equipo, const QString &usuario, const QString &version);
// prefix + "_" + letter + "_" + reference + "_" + yyyyMMddhhmmss, without folder or extension; the
// prefix cleaned as the reference is. Every place that names or finds a declaration's file builds
// the name here.
QString NombreArchivoDespacho(const QString &sPrefijo, const QString &sLetra, const QString &sReferencia,
                              const QDateTime &momento);
// The full path of a document name in the document folder B2V_RUTAXML, joined with one separator.
QString RutaArchivoDespacho(const QString &sNombre);

// ---- The item groups -------------------------------------------------------------------------

// The item groups of the declaration, built after the header with the six values it handed back, the
// operation letter and the process reference code.
class ConstructorItems
{
public:
    virtual ~ConstructorItems() = default;
    virtual QString construir(const PerfilCliente &perfil, const QString &sMonedaFOB, const QString &sMonedaFlete,
                              const QString &sMonedaSeguro, const QString &sCondicionVenta, const QString &sInterno,
                              const QString &sLetraOperacion, const QString &sProcessRC) const = 0;
};

// The item group of the declaration document (GetItemInfo, grupo_item.h): what XMLDespacho(perfil) uses.
class ItemsDeclaracion : public ConstructorItems
{
public:
    QString construir(const PerfilCliente &perfil, const QString &sMonedaFOB, const QString &sMonedaFlete,
                      const QString &sMonedaSeguro, const QString &sCondicionVenta, const QString &sInterno,
                      const QString &sLetraOperacion, const QString &sProcessRC) const override;
};

// XMLDespacho with the item groups built by `items` (tests hand a stand-in). With `fallas`, the
// record of the database errors of this generation: after one, the document is not written (or, when
// the error came while marking it processed, the written file is removed and the declaration's row
// keeps what it held) and "se ha generado" is not shown; the generation tells the operator.
void XMLDespacho(const PerfilCliente &perfil, const ConstructorItems &items, FallasGeneracion *fallas = nullptr);

// ---- The written document and its processed mark (shared with the licence document) ------------

// A document just written, removed when the generation leaves without keeping it (an error or a stop
// after the writing). The removal goes through the file-system component (oSistema) and is checked:
// a file that cannot be removed (another program holds it open) is named in the daily log and, with
// `fallas`, in what the operator is told, so that nobody sends it.
class DocumentoEscrito
{
public:
    DocumentoEscrito(QString ruta, FallasGeneracion *fallas) : m_ruta(std::move(ruta)), m_fallas(fallas) {}
    ~DocumentoEscrito();
    DocumentoEscrito(const DocumentoEscrito &) = delete;
    DocumentoEscrito &operator=(const DocumentoEscrito &) = delete;
    // The document is generated: it stays.
    void conservar() { m_conservar = true; }

private:
    QString m_ruta;
    FallasGeneracion *m_fallas;
    bool m_conservar = false;
};

// Marks the declaration processed with its document `nombre` (Set_Procesado). With `fallas`, the
// declaration's row and the client profile's mark name the document together or not at all: after an
// error in either the row keeps what it held, and the result is false.
bool MarcarProcesado(const PerfilCliente &perfil, const QString &despacho, const QString &nombre, FallasGeneracion *fallas);
