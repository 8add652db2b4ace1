#pragma once

#include "envio_preftp.h"

#include "outbound/core/lista_despachos.h"
#include "outbound/licence_variants/reglas_kd.h"

#include <QString>

class FallasGeneracion;

// Generation (Enter) and sending (F12) of the declaration on one row of the main window's list: the
// document writer that fits the declaration, the KD checks and file registration around it, the
// status kept in Xml_Status, the copy to the pre-FTP folder and the reload of the list.

// What generation and sending need of the main window.
class VentanaDeclaraciones : public PresentadorReporte
{
public:
    virtual GrillaDespachos &grillaDespachos() = 0;
    // The grid takes no key or click while a document is generated.
    virtual void setGrillaHabilitada(bool habilitada) = 0;
    // Reloads the list with the window's filters and selects the row position again.
    virtual void recargarLista(long fila) = 0;
};

// The document of the current declaration (sDespachoActual): a number that holds "DJAI" (upper case)
// is an import licence and gets the licence document, any other the declaration document. Failure
// shows through bHayErrores, and through `fallas` (the database errors of this generation) when given.
void GenerarDocumento(const QString &despacho, FallasGeneracion *fallas = nullptr);

// Writes a declaration's status (Xml_Status): "PRC/Ok", "PRC/Err".
void GrabarEstadoDespacho(const QString &despacho, const QString &estado);

// The stored statuses that sending accepts, compared exactly.
bool EstadoPermiteEnvio(const QString &estado);

class ProcesoDeclaracion
{
public:
    ProcesoDeclaracion(VentanaDeclaraciones &ventana, RelojEnvio &reloj) : m_ventana(ventana), m_envio(reloj) {}

    // Enter on grid row `fila` (the header row is 0): generates that declaration's document and
    // records PRC/Ok or PRC/Err. Reports its own failures; nothing escapes.
    void Generar(long fila);
    // F12 on grid row `fila`: asks and sends the generated document (ENV/Ok, ENV/Err), or refuses a
    // declaration whose status does not allow it. Reports its own failures; nothing escapes.
    void Enviar(long fila);

private:
    void generar(long fila, FallasGeneracion &fallas);
    void enviar(long fila);
    // Ends the program when the operator asked for it during the generation; gives whether it did.
    bool terminarSiSePidio();
    // Client KD: the registered file of the current declaration, looked up now.
    void buscarArchivoRegistrado();

    VentanaDeclaraciones &m_ventana;
    EnvioPreFTP m_envio;
};
