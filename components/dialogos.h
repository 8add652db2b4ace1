#pragma once

#include "error_sistema.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

// Every message box, input box, file or folder chooser and "let the window handle its pending
// events" goes through this one seam, so that the logic runs in tests with scripted answers and
// without a modal loop. The programs install the Qt implementation at start-up.
enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
// SiNoPredeterminadoNo: Yes and No with No the default button (a question that writes on Yes).
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar, AbortarReintentarIgnorar, SiNoPredeterminadoNo };
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar, Abortar, Ignorar };

class Dialogos
{
public:
    virtual ~Dialogos() = default;

    virtual Respuesta mensaje(const QString &texto, Icono icono = Icono::Ninguno, Botones botones = Botones::Aceptar,
                              const QString &titulo = {}) = 0;
    // The text typed, or nothing when the operator cancelled.
    virtual std::optional<QString> entrada(const QString &texto, const QString &titulo = {},
                                           const QString &predeterminado = {}) = 0;
    // Full path chosen, with the platform's separators (C:\XML\a.xml), empty when cancelled.
    virtual QString elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                                  bool guardar = false) = 0;
    virtual QString elegirCarpeta(const QString &titulo, const QString &carpeta) = 0;
    // Lets the window repaint while long work runs on its thread. Keys and clicks wait, so the
    // operator cannot start a second task on the same state meanwhile.
    virtual void procesarEventos() = 0;
    // Lets the window handle everything pending, the operator's keys and clicks included: for long
    // work that the operator may stop from the modal window it runs in (the list export's cancel).
    virtual void procesarEventosConEntrada() { procesarEventos(); }
    // Drops the keys and clicks that procesarEventos held back, handling whatever else is pending:
    // once long work is done, so that what the operator typed meanwhile answers no box that follows.
    virtual void descartarEntradaRetenida() {}
};

// The installed seam; until one is installed, a silent one that takes every default answer.
Dialogos &ui();
void instalarDialogos(Dialogos *dialogos);
// Back to the start: no seam installed, the silent one emptied, no program title.
void reiniciarDialogos();

// Told just before the operator is asked anything that waits for an answer: a message box, an input
// box, a chooser, a dialog of the program's own (`texto` is its text or title), or the window let to
// handle the operator's keys and clicks. The programs install no watcher; the tests install one that
// fails a test in which the operator is asked while a database is held by an open transaction. The
// seams, and the tests' stand-ins for the program's own dialogs, tell it before they answer.
enum class Pregunta { Caja, Entrada, Archivo, Carpeta, Dialogo, Teclas };
// Installs `vigia` (empty: none) and gives the former one.
std::function<void(const QString &)> vigilarDialogos(std::function<void(const QString &descripcion)> vigia);
void antesDePreguntar(Pregunta pregunta, const QString &texto = {});

// Title of the program's message boxes: the program's title, " - v." and its version.
void setTituloPrograma(const QString &titulo);
QString tituloPrograma();

// The standard message of an error handler (the programs' conventions):
//   "Error <n> (<description>)" <CR LF> "in procedure <proc> of Módulo <object> - <line>"
// classes say "of Módulo de clase", forms "of Formulario"; without a line number the " - <line>"
// part is left out.
enum class TipoObjeto { Modulo, Clase, Formulario };
QString mensajeError(long numero, const QString &descripcion, const QString &procedimiento, const QString &objeto,
                     TipoObjeto tipo = TipoObjeto::Modulo, std::optional<int> linea = std::nullopt);
QString mensajeError(const ErrorSistema &e, const QString &procedimiento, const QString &objeto,
                     TipoObjeto tipo = TipoObjeto::Modulo, std::optional<int> linea = std::nullopt);
// Shows it through the seam, titled with the program's title.
void mostrarError(const ErrorSistema &e, const QString &procedimiento, const QString &objeto,
                  TipoObjeto tipo = TipoObjeto::Modulo, Icono icono = Icono::Critico,
                  std::optional<int> linea = std::nullopt);

// Scripted answers for tests: every call is recorded; answers are taken in order, and when none is
// queued the default button (Aceptar, Si, Reintentar, Abortar; No where No is the default) answers, an input box is cancelled and a
// chooser gives an empty path.
class DialogosGuionados : public Dialogos
{
public:
    struct Mensaje
    {
        QString texto;
        Icono icono;
        Botones botones;
        QString titulo;
    };

    QVector<Respuesta> respuestas;
    QVector<std::optional<QString>> entradas;
    // As an operator who presses Enter on every input box that offers a value: a box whose offered
    // value is not empty is answered with it, and only a box that offers nothing takes the next entry.
    bool aceptarOfrecidos = false;
    QStringList archivos;
    QStringList carpetas;

    QVector<Mensaje> mensajes;
    QStringList preguntasEntrada;
    QStringList ofrecidos;   // the value each input box offered, in order
    int eventosProcesados = 0;

    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override;
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override;
    QString elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro, bool guardar) override;
    QString elegirCarpeta(const QString &titulo, const QString &carpeta) override;
    void procesarEventos() override { ++eventosProcesados; }
    void procesarEventosConEntrada() override;
    int eventosConEntrada = 0;
    void descartarEntradaRetenida() override { ++entradasDescartadas; }
    int entradasDescartadas = 0;

    QStringList textos() const;
};

// Installs a seam for the life of a scope (tests), restoring the former one after.
class DialogosInstalados
{
public:
    explicit DialogosInstalados(Dialogos &d);
    ~DialogosInstalados();

private:
    Dialogos *m_anterior;
};

// A seam put in front of the installed one for a unit of work: installed when made, it hands every call
// to the seam it replaced unless a variant answers it itself, and gives that seam back when it ends (or
// at devolver(), for what it still has to say once the work is over).
class DialogosInterpuestos : public Dialogos
{
public:
    ~DialogosInterpuestos() override;
    DialogosInterpuestos(const DialogosInterpuestos &) = delete;
    DialogosInterpuestos &operator=(const DialogosInterpuestos &) = delete;

    Respuesta mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo) override;
    std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override;
    QString elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro, bool guardar) override;
    QString elegirCarpeta(const QString &titulo, const QString &carpeta) override;
    void procesarEventos() override;
    void procesarEventosConEntrada() override;
    void descartarEntradaRetenida() override;

protected:
    DialogosInterpuestos();
    Dialogos &anterior() const { return m_anterior; }
    // The seam it replaced is the installed one again.
    void devolver();

private:
    Dialogos &m_anterior;
    std::optional<DialogosInstalados> m_instalados;
};
