#include "log_diario.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "components/texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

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
QDateTime (*g_reloj)() = nullptr;

QDateTime ahora()
{
    return g_reloj ? g_reloj() : QDateTime::currentDateTime();
}

const QByteArray kFinLinea = QByteArrayLiteral("\r\n");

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
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return f.write(QByteArray(94, '-') + kFinLinea) >= 0;
}

// The day's file that a LogDiarioAbierto keeps open: the file and the day part of its name.
struct ArchivoAbierto
{
    int scopes = 0;
    QDate dia;
    std::unique_ptr<QFile> archivo;
};

ArchivoAbierto &abierto()
{
    static ArchivoAbierto a;
    return a;
}

// The day's file, opened for appending; nullptr when it cannot be (the line is then lost). Within a
// LogDiarioAbierto the file opened for the first line serves every later line of the same day.
QFile *archivoDelDia(const QDate &dia, std::unique_ptr<QFile> &propio)
{
    ArchivoAbierto &a = abierto();
    if (a.scopes > 0 && a.archivo && a.dia == dia)
        return a.archivo.get();
    if (!EnsureLogFolder())
        return nullptr;
    const QString ruta = GetLogFileName();
    if (ruta.isEmpty())
        return nullptr;
    auto f = std::make_unique<QFile>(ruta);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return nullptr;
    if (a.scopes > 0) {
        a.dia = dia;
        a.archivo = std::move(f);
        return a.archivo.get();
    }
    propio = std::move(f);
    return propio.get();
}

} // namespace

LogDiarioAbierto::LogDiarioAbierto()
{
    ++abierto().scopes;
}

LogDiarioAbierto::~LogDiarioAbierto()
{
    ArchivoAbierto &a = abierto();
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

// One line written at `t`: the clock is read once per line (reading it asks the system for the
// time zone each time).
void escribirLinea(const QString &mensaje, const QDateTime &t)
{
    std::unique_ptr<QFile> propio;
    QFile *f = archivoDelDia(t.date(), propio);
    if (!f)
        return;
    // The log is read on the Windows workstations, in their ANSI code page. One call is one line: a
    // line break inside the message (a value read from the data, a driver's text) is written as " | ",
    // so that no message can pass for a dated line of its own.
    QString linea = mensaje;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    f->write(aWindows1252(Formato::fechaCorta(t.date()) + QLatin1Char(' ') + Formato::hora(t.time()) + QStringLiteral(" - ")
                          + linea)
             + kFinLinea);
}

} // namespace

QString GetLogDatePart()
{
    return parteFechaDe(ahora().date());
}

QString GetLogFileName()
{
    const QString ruta = Rutas::unir(GetLogFolder(), QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart());
    if (FileExists(ruta) || CreateLogFile(ruta))
        return ruta;
    return {};
}

void WriteLog(const QString &mensaje)
{
    // The file is found (or made) and opened anew for every line unless a LogDiarioAbierto keeps it
    // open; either way a line after midnight goes to the next day's file. A line that cannot be
    // written is lost without a word: the log must never stop the work it records.
    escribirLinea(mensaje, ahora());
}

void LogDebug(const QString &mensaje, bool limpiar)
{
    const QDateTime t = ahora();
    escribirLinea(mensaje, t);
    VentanaDebug &ventana = ventanaDebug();
    // The date and time run straight into the message, as the operators are used to reading it.
    ventana.agregarLinea(Formato::fechaGeneral(t) + mensaje + QStringLiteral("\r\n"), limpiar);
    // A shown window repaints with what it gathered once every kLineasPorRepintado lines: repainting
    // for every line cost more than the work the lines record. A hidden one has nothing to repaint.
    static int desdeRepintado = 0;
    if (ventana.visible() && ++desdeRepintado >= kLineasPorRepintado) {
        desdeRepintado = 0;
        ui().procesarEventos();
    }
}
