#pragma once

#include "lector_documento.h"

#include <QString>
#include <QStringList>

#include <optional>

class VentanaPrincipalVandrel;

// One reading run of the new-operation window (frmInterno.sProcesar): the document is read and each
// of its records stored as a new operation (LeerArchivoXML). Each operation this run creates, and
// only those, is stamped in its record's own transaction with the program's version, the workstation
// and user, the time and the file's name, so that no operation is ever left without its stamp,
// whatever happens while its closing message is up; a file picked at start-up is marked read in the
// registration database once the document's last record is stored, before that record's message.
// Then the broker reference may be taken from the file name, the pick is used up and the main
// window's list of pending operations is reloaded.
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

class CorridaLectura : public SelloLectura
{
public:
    // `ventana` (may be null) is the main window whose operation list the run reloads.
    CorridaLectura(ContextoLectura ctx, VentanaPrincipalVandrel *ventana) : m_ctx(ctx), m_ventana(ventana)
    {
        m_ctx.sello = this;
    }
    CorridaLectura(const CorridaLectura &) = delete;
    CorridaLectura &operator=(const CorridaLectura &) = delete;

    // The run. `ruta` given: that document (a start-up pick). `ruta` empty: the document named by
    // `textoArchivo` (the window's txtArchivo), whose file name is stored with the operations.
    // `textoICR3` is handed to the reader, which does not use it.
    ResultadoCorrida sProcesar(const QString &ruta, const QString &textoArchivo = {}, const QString &textoICR3 = {});

    // The stamp of one operation of the run (guardarEnINTNUsuarioyVersionProcesarV2B): version,
    // workstation and user, the database's time and the file name, and the broker reference the file
    // name carries when the settings take it from there, in the record's transaction. A failure
    // fails the record, which is then not stored.
    void sellar(const QString &interno) override;
    // After the commit of a record: when it is the document's last, the picked registered file is
    // marked read and stamped.
    void guardado() override;

    // The broker reference that a document's file name carries: with "di" in the lower-cased name
    // (".proc" removed, folder dropped), the text between its last "_" and its last ".";
    // none when the name has no "di". A name whose last "_" stands after its last "." (or without ".") raises an
    // invalid-argument error.
    static std::optional<QString> referenciaBrokerDeArchivo(const QString &nombreArchivo);

private:
    // The reading stopped on `err` (none: it asked for the end of the program after its own
    // message): the error is reported (a refused document also in the status list); the operations
    // stored before the record that stopped it carry their reading stamp, the operator hears which
    // were stored and which record was not, and the list is reloaded unless the program ends.
    ResultadoCorrida lecturaInterrumpida(const ErrorSistema *err, const ResultadoLectura &lectura, int paso);
    // What the stamps of this run store, read before the document: the user, and the file name
    // (the moved name of a file picked at start-up while the picker is on). Reports its own failure
    // ("Error Linea ... in procedure guardarEnINTNUsuarioyVersionProcesarV2B of Formulario
    // frmInterno") and goes on as without a pick.
    void prepararSello();
    // The name the broker reference is taken from: the file picked at start-up, else the document's path.
    QString nombreParaReferencia() const;
    // The picked registered file marked read (state 2) and stamped, once per run; reports its own
    // failure as prepararSello does.
    void marcarArchivoLeido();
    // The stamp's standard error message.
    static void informarErrorSello(const ErrorSistema &err, int paso, const QString &sentencia);
    // The run's standard error message, naming the step that failed.
    static void informarError(const ErrorSistema &err, int paso);
    // One line at the end of the status list.
    void agregarLineaEstado(const QString &linea);

    ContextoLectura m_ctx;
    VentanaPrincipalVandrel *m_ventana;
    // The reading of the run in progress (none between runs).
    const ResultadoLectura *m_lectura = nullptr;
    QString m_usuario;
    QString m_archivoUtilizado;
    // A file picked at start-up, with the picker on: to be marked read once the document is stored whole.
    bool m_registrarArchivo = false;
    bool m_archivoMarcado = false;
    std::optional<QString> m_referenciaBroker;   // for the stamps of this run, when the file name gives one
};
