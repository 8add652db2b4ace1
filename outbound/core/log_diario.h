#pragma once

#include <QDateTime>
#include <QString>

// The daily log of the outbound program (the module Mod_MyLog): one file per day under
// "<ProgramFiles>/Corvane/Vandrel/Logs", named "ProcesoVandrelB2V_YYYYMMDD.Log", written in
// Windows-1252 with CR LF line ends, opened and closed for every line unless a LogDiarioAbierto keeps
// it open for a task of many lines (one document's run). Each line lands at the file's end as it is
// when the line is written, so that two programs logging into the same day's file keep every line of
// both, on Windows as well. A standard user cannot write under Program Files: when the log folder
// cannot take a line, the line goes to the same file under the user's local data folder
// ("Corvane/Vandrel/Logs" there), and the debug window says so once.

// What LogDebug copies its lines into: the debug window's text box. The window plugs itself in
// with setVentanaDebug; until then no window is needed and the copy is kept here.
class VentanaDebug
{
public:
    virtual ~VentanaDebug() = default;
    virtual bool visible() const = 0;
    virtual QString texto() const = 0;
    virtual void setTexto(const QString &texto) = 0;  // also puts the caret at the end
    // One line of LogDebug, its line end included: a hidden window (or `limpiar`) keeps only this
    // line, a shown one adds it to what it holds. A window may hold lines back and show them in a
    // batch, as long as texto() gives them all.
    virtual void agregarLinea(const QString &linea, bool limpiar)
    {
        setTexto((!visible() || limpiar) ? linea : texto() + linea);
    }
};

void setVentanaDebug(VentanaDebug *ventana);
VentanaDebug &ventanaDebug();

// Appends one line to the day's file, or to the one under the user's local data folder.
void WriteLog(const QString &mensaje);
// WriteLog, then the copy into the debug window (emptied first when the window is hidden or
// `limpiar` is set). A shown window gets its chance to repaint once every kLineasPorRepintado lines.
inline constexpr int kLineasPorRepintado = 50;
void LogDebug(const QString &mensaje, bool limpiar = false);

// For its life the day's file stays open between lines, so that a run of many lines (a document of
// hundreds of items) does not find, open and close the file for each one. Each line is still handed
// to the system as it is logged, so that a run killed half-way leaves every line it logged in the
// file. The lines written are the same, byte for byte, and a line of another day still goes to that
// day's file. Scopes may nest.
class LogDiarioAbierto
{
public:
    LogDiarioAbierto();
    ~LogDiarioAbierto();
    LogDiarioAbierto(const LogDiarioAbierto &) = delete;
    LogDiarioAbierto &operator=(const LogDiarioAbierto &) = delete;
};

// The stages of one line's road, for the tests.
QString GetLogFolder();
// The log folder under the user's local data folder, for the lines the log folder cannot take.
QString GetLogFolderLocal();
QString GetLogDatePart();
QString GetLogFileName();
// The clock that dates the lines and names the day's file (nullptr: the system clock); tests set it.
void setRelojLog(QDateTime (*reloj)());
// Back to the start: the system clock, no debug window plugged in, the hidden copy emptied.
void reiniciarLog();
