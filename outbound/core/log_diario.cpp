#include "log_diario.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "components/transacciones_abiertas.h"
#include "components/texto_ansi.h"

#include "common/archivo_abierto.h"
#include "outbound/core/mod_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Until the debug window plugs itself in, the copy goes to a box that nobody shows: hidden, so it
// keeps only the last line, as the window does while it is hidden.
class VentanaDebugOculta : public VentanaDebug
{
public:
    bool visible() const override { return false; }
    QString texto() const override { return m_texto; }
    void setTexto(const QString &texto) override { m_texto = texto; }

private:
    QString m_texto;
};

VentanaDebugOculta &ventanaOculta()
{
    static VentanaDebugOculta v;
    return v;
}

VentanaDebug *g_ventana = nullptr;
// When the log last let the window's events run during a generation.
QElapsedTimer g_eventosGeneracion;
// Milliseconds between two such moments: often enough for a key to seem answered at once, seldom
// enough to cost nothing next to the work the lines record.
constexpr qint64 kIntervaloEventosGeneracion = 50;
QDateTime (*g_reloj)() = nullptr;

QDateTime ahoraLog()
{
    if (g_reloj)
        return g_reloj();
    // The local time asks the system for its time zone at every reading; the lines of one second,
    // which are dated to the second, share one reading. The second is told by the plain clock.
    static qint64 segundo = -1;
    static QDateTime local;
    if (QDateTime::currentMSecsSinceEpoch() / 1000 != segundo) {
        local = QDateTime::currentDateTime();
        segundo = local.toMSecsSinceEpoch() / 1000;
    }
    return local;
}

const QByteArray kFinLinea = QByteArrayLiteral("\r\n");

// A log file opened for appending: every write lands at the file's end as it is at that moment, so
// that two programs writing the same day's file (a second instance, another operator of the same
// terminal server) keep every line of each other, also while one of them keeps the file open for a
// generation. A line is handed to the system whole, in one call. Elsewhere that is QFile's append
// mode (O_APPEND); on Windows QFile's append mode moves to the end only once, when the file opens, and
// a line another program appended since would be written over, so the file is opened there with the
// append-only right, with which the system writes at the end every time. Others may read, write,
// rename and delete the file meanwhile (a viewer of the log, the other program, a clean-up of old logs).
class ArchivoLogAlFinal
{
public:
    explicit ArchivoLogAlFinal(const QString &ruta);
    ~ArchivoLogAlFinal();
    ArchivoLogAlFinal(const ArchivoLogAlFinal &) = delete;
    ArchivoLogAlFinal &operator=(const ArchivoLogAlFinal &) = delete;

    bool abierto() const;
    // True when every byte was written.
    bool escribir(const QByteArray &datos);

private:
#ifdef Q_OS_WIN
    HANDLE m_archivo = INVALID_HANDLE_VALUE;
#else
    QFile m_archivo;
#endif
};

#ifdef Q_OS_WIN
ArchivoLogAlFinal::ArchivoLogAlFinal(const QString &ruta)
{
    // The long form needs an absolute path without "." or ".." and with "\" only.
    const std::wstring nombre =
        rutaLargaWindows(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(ruta).absoluteFilePath()))).toStdWString();
    m_archivo = CreateFileW(nombre.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ArchivoLogAlFinal::~ArchivoLogAlFinal()
{
    if (m_archivo != INVALID_HANDLE_VALUE)
        CloseHandle(m_archivo);
}

bool ArchivoLogAlFinal::abierto() const
{
    return m_archivo != INVALID_HANDLE_VALUE;
}

bool ArchivoLogAlFinal::escribir(const QByteArray &datos)
{
    if (m_archivo == INVALID_HANDLE_VALUE || datos.size() > qsizetype(MAXDWORD))
        return false;
    DWORD escritos = 0;
    return WriteFile(m_archivo, datos.constData(), DWORD(datos.size()), &escritos, nullptr)
           && escritos == DWORD(datos.size());
}
#else
ArchivoLogAlFinal::ArchivoLogAlFinal(const QString &ruta) : m_archivo(ruta)
{
    // Unbuffered: each write goes to the system as it is made, not when a buffer fills.
    (void)m_archivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

ArchivoLogAlFinal::~ArchivoLogAlFinal() = default;

bool ArchivoLogAlFinal::abierto() const
{
    return m_archivo.isOpen();
}

bool ArchivoLogAlFinal::escribir(const QByteArray &datos)
{
    return m_archivo.isOpen() && m_archivo.write(datos) == datos.size();
}
#endif

// A listing that finds the name, a file of that name included.
bool FolderExists(const QString &ruta)
{
    return QFileInfo::exists(ruta);
}

// Creates only the last level: the product folder is the installer's, never the log's.
bool EnsureLogFolder()
{
    const QString carpeta = GetLogFolder();
    if (FolderExists(carpeta))
        return true;
    return QDir().mkdir(carpeta);
}

bool FileExists(const QString &ruta)
{
    return QFileInfo(ruta).isFile();
}

bool CreateLogFile(const QString &ruta)
{
    ArchivoLogAlFinal f(ruta);
    return f.abierto() && f.escribir(QByteArray(94, '-') + kFinLinea);
}

// The day's file that a LogDiarioAbierto keeps open, and the day it is for.
struct ArchivoAbiertoLog
{
    int scopes = 0;
    QDate dia;
    std::unique_ptr<ArchivoLogAlFinal> archivo;
};

ArchivoAbiertoLog &abierto()
{
    static ArchivoAbiertoLog a;
    return a;
}

QString archivoDelDiaEn(const QString &carpeta, const QDate &dia);

// The day's file, opened for appending at its end without a buffer of its own (each line written goes
// to the system at once); nullptr when it cannot be. Within a LogDiarioAbierto the file opened for the
// first line serves every later line of the same day; a line of the next day opens the next day's file.
ArchivoLogAlFinal *archivoDelDia(const QDate &dia, std::unique_ptr<ArchivoLogAlFinal> &propio)
{
    ArchivoAbiertoLog &a = abierto();
    if (a.scopes > 0 && a.archivo && a.dia == dia)
        return a.archivo.get();
    if (!EnsureLogFolder())
        return nullptr;
    // Named after the line's own day, not a second reading of the clock: a line dated a moment
    // before midnight goes into that day's file even when the clock has passed midnight since.
    const QString ruta = archivoDelDiaEn(GetLogFolder(), dia);
    if (ruta.isEmpty())
        return nullptr;
    auto f = std::make_unique<ArchivoLogAlFinal>(ruta);
    if (!f->abierto())
        return nullptr;
    if (a.scopes > 0) {
        a.dia = dia;
        a.archivo = std::move(f);
        return a.archivo.get();
    }
    propio = std::move(f);
    return propio.get();
}

QString parteFechaDe(const QDate &dia);

// The file of `dia` in `carpeta`, made with its first line of dashes when it is new; empty when it
// cannot be.
QString archivoDelDiaEn(const QString &carpeta, const QDate &dia)
{
    const QString ruta = Rutas::unir(carpeta, QStringLiteral("ProcesoVandrelB2V_") + parteFechaDe(dia));
    if (FileExists(ruta) || CreateLogFile(ruta))
        return ruta;
    return {};
}

bool agregarLinea(const QString &ruta, const QByteArray &linea)
{
    if (ruta.isEmpty())
        return false;
    ArchivoLogAlFinal f(ruta);
    return f.escribir(linea);
}

// The last notice given about the log's folder, so that each is given once.
QString &ultimoAviso()
{
    static QString aviso;
    return aviso;
}

} // namespace

LogDiarioAbierto::LogDiarioAbierto()
{
    ++abierto().scopes;
}

LogDiarioAbierto::~LogDiarioAbierto()
{
    ArchivoAbiertoLog &a = abierto();
    if (--a.scopes == 0)
        a.archivo.reset();
}

void setVentanaDebug(VentanaDebug *ventana)
{
    g_ventana = ventana;
}

VentanaDebug &ventanaDebug()
{
    return g_ventana ? *g_ventana : ventanaOculta();
}

void setRelojLog(QDateTime (*reloj)())
{
    g_reloj = reloj;
}

void reiniciarLog()
{
    g_reloj = nullptr;
    g_ventana = nullptr;
    g_eventosGeneracion.invalidate();
    ventanaOculta().setTexto({});
}

QString GetLogFolder()
{
    return Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Logs"));
}

namespace {

QString parteFechaDe(const QDate &dia)
{
    return Formato::fecha(dia, QStringLiteral("yyyyMMdd")) + QStringLiteral(".Log");
}

// How a moment starts a line of the file and of the debug window. A document logs hundreds of lines
// within one second: each second's texts are written once.
struct Prefijos
{
    QDate dia;
    QTime hora;
    QString log;
    QString ventana;
};

const Prefijos &prefijosDe(const QDateTime &t)
{
    static Prefijos p;
    const QDate dia = t.date();
    const QTime hora = t.time();
    if (p.log.isEmpty() || dia != p.dia || hora != p.hora) {
        p.dia = dia;
        p.hora = hora;
        p.log = Formato::fechaCorta(dia) + QLatin1Char(' ') + Formato::hora(hora) + QStringLiteral(" - ");
        p.ventana = Formato::fechaGeneral(t);
    }
    return p;
}

QByteArray lineaDelLog(const QString &mensaje, const QDateTime &t)
{
    // The log is read on the Windows workstations, in their ANSI code page. One call is one line: a
    // line break inside the message (a value read from the data, a driver's text) is written as " | ",
    // so that no message can pass for a dated line of its own.
    QString linea = mensaje;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return aWindows1252(prefijosDe(t).log + linea) + kFinLinea;
}

// Lines the log folder did not take, written to the day's file under the user's local data folder.
// Gives the notice for the debug window the first time that happens; else an empty text.
QString lineaAOtraParte(const QByteArray &linea, const QDate &dia)
{
    const QString local = GetLogFolderLocal();
    const bool escrita = QDir().mkpath(local) && agregarLinea(archivoDelDiaEn(local, dia), linea);
    const QString aviso = escrita
                              ? QStringLiteral("El registro diario no se puede escribir en %1; se escribe en %2")
                                    .arg(QDir::toNativeSeparators(GetLogFolder()), QDir::toNativeSeparators(local))
                              : QStringLiteral("El registro diario no se puede escribir ni en %1 ni en %2")
                                    .arg(QDir::toNativeSeparators(GetLogFolder()), QDir::toNativeSeparators(local));
    if (aviso == ultimoAviso())
        return {};
    ultimoAviso() = aviso;
    return aviso;
}

// A line of the debug window: the date and time run straight into the message, as the operators are
// used to reading it.
QString lineaDeVentana(const QString &mensaje, const QDateTime &t)
{
    return prefijosDe(t).ventana + mensaje + QStringLiteral("\r\n");
}

// One line written at `t` (the clock is read once per line, the local time once per second: see
// ahoraLog) to the day's file; when the log folder cannot take it, to the same file under the
// user's local data folder. The line is handed to the system as it is logged, never held back: a
// generation killed or crashed half-way leaves in the file every line it logged, the last ones,
// which say where it stopped, included. Gives the notice for the debug window when the line went
// elsewhere, or could not be written at all, the first time that happens; else an empty text.
QString escribirLinea(const QString &mensaje, const QDateTime &t)
{
    const QByteArray linea = lineaDelLog(mensaje, t);
    std::unique_ptr<ArchivoLogAlFinal> propio;
    ArchivoLogAlFinal *f = archivoDelDia(t.date(), propio);
    if (f && f->escribir(linea))
        return {};
    return lineaAOtraParte(linea, t.date());
}

} // namespace

QString GetLogDatePart()
{
    return parteFechaDe(ahoraLog().date());
}

QString GetLogFolderLocal()
{
    return Rutas::unir(Rutas::datosLocales(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Logs"));
}

QString GetLogFileName()
{
    return archivoDelDiaEn(GetLogFolder(), ahoraLog().date());
}

void WriteLog(const QString &mensaje)
{
    // The file is found (or made) and opened anew for every line unless a LogDiarioAbierto keeps it
    // open; either way a line after midnight goes to the next day's file. A line that cannot be
    // written never stops the work it records; where it went instead is said once in the debug window.
    const QDateTime t = ahoraLog();
    const QString aviso = escribirLinea(mensaje, t);
    if (!aviso.isEmpty())
        ventanaDebug().agregarLinea(lineaDeVentana(aviso, t), false);
}

void LogDebug(const QString &mensaje, bool limpiar)
{
    const QDateTime t = ahoraLog();
    const QString aviso = escribirLinea(mensaje, t);
    VentanaDebug &ventana = ventanaDebug();
    ventana.agregarLinea(lineaDeVentana(mensaje, t), limpiar);
    if (!aviso.isEmpty())
        ventana.agregarLinea(lineaDeVentana(aviso, t), false);
    // A shown window repaints with what it gathered once every kLineasPorRepintado lines: repainting
    // for every line cost more than the work the lines record. A hidden one has nothing to repaint.
    static int desdeRepintado = 0;
    if (mod().bProcesando) {
        // While a document is generated the window's events run now and then, the operator's keys
        // and clicks included: Esc and closing the window reach their question during a long
        // generation (the window itself lets nothing else through), and what was typed meanwhile is
        // not left waiting to act once the generation ends.
        // Not while a transaction is open, though: Esc would show its question with the database held,
        // and every other workstation would wait on it for as long as the box stayed up. The window
        // repaints meanwhile, and the key waits for the first moment after the transaction.
        if (!g_eventosGeneracion.isValid() || g_eventosGeneracion.hasExpired(kIntervaloEventosGeneracion)) {
            g_eventosGeneracion.start();
            desdeRepintado = 0;
            if (hayTransaccionAbierta())
                ui().procesarEventos();
            else
                ui().procesarEventosConEntrada();
        }
    } else if (ventana.visible() && ++desdeRepintado >= kLineasPorRepintado) {
        desdeRepintado = 0;
        ui().procesarEventos();
    }
}
