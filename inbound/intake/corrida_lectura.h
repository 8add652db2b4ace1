#pragma once

#include "lector_documento.h"

#include <QString>
#include <QStringList>

#include <optional>

class VentanaPrincipalVandrel;

// One reading run of the new-operation window (frmInterno.sProcesar): the document is read and each
// of its records stored as a new operation (LeerArchivoXML); then the operations this run created,
// and only those, are stamped with the program's version, the workstation and user and the time; a
// file picked at start-up is marked read in the registration database; the broker reference may be
// taken from the file name; the pick is used up; the main window's list of pending operations is
// reloaded.
//
// The run never ends the program itself: when the reading asks for the end (ResultadoCorrida::
// FinPrograma, its message already shown) the caller ends it through the desktop seam.
//
// Entry points: the intake window's "Procesar" (empty path: the window's document box), the main
// window's start-up with the file picked in the start-up picker, and the document-data window.
struct ResultadoCorrida
{
    enum class Estado {
        Hecho,         // the run went to its end: the window closes
        Error,         // a step failed: its message was shown, the window stays open
        FinPrograma,   // the reading asked for the end of the program
    };
    Estado estado = Estado::Hecho;
    QStringList internosCreados;
};

class CorridaLectura
{
public:
    // `ventana` (may be null) is the main window whose operation list the run reloads.
    CorridaLectura(ContextoLectura ctx, VentanaPrincipalVandrel *ventana) : m_ctx(ctx), m_ventana(ventana) {}

    // The run. `ruta` given: that document (a start-up pick). `ruta` empty: the document named by
    // `textoArchivo` (the window's txtArchivo), whose file name is stored with the operations.
    // `textoICR3` is handed to the reader, which does not use it.
    ResultadoCorrida sProcesar(const QString &ruta, const QString &textoArchivo = {}, const QString &textoICR3 = {});

    // The stamp of the created operations (and of the picked registered file). Reports its own
    // failure ("Error Linea ... in procedure guardarEnINTNUsuarioyVersionProcesarV2B of Formulario
    // frmInterno") and returns.
    void guardarEnINTNUsuarioyVersionProcesarV2B(const QStringList &internos);

    // The broker reference that a document's file name carries: with "di" in the lower-cased name
    // (".proc" removed, folder dropped), the text between its last "_" and its last ".";
    // none when the name has no "di". A name whose last "_" stands after its last "." (or without ".") raises an
    // invalid-argument error.
    static std::optional<QString> referenciaBrokerDeArchivo(const QString &nombreArchivo);

private:
    // The reading stopped on `err` (none: it asked for the end of the program after its own
    // message): the error is reported (a refused document also in the status list); the operations
    // stored before the record that stopped it get their reading stamp, the operator hears which
    // were stored and which record was not, and the list is reloaded unless the program ends.
    ResultadoCorrida lecturaInterrumpida(const ErrorSistema *err, const ResultadoLectura &lectura, int paso);
    // The stamp of the operations; `marcarArchivoLeido` false leaves a picked registered file as it is.
    void sellarInternos(const QStringList &internos, bool marcarArchivoLeido);
    // The run's standard error message, naming the step that failed.
    static void informarError(const ErrorSistema &err, int paso);
    // One line at the end of the status list.
    void agregarLineaEstado(const QString &linea);

    ContextoLectura m_ctx;
    VentanaPrincipalVandrel *m_ventana;
};
