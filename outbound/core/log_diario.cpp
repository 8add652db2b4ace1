#include "log_diario.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "components/texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString archivoDelDia(const QString &carpeta)
{
    const QString ruta = Rutas::unir(carpeta, QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart());
    if (FileExists(ruta) || CreateLogFile(ruta))
        return ruta;
    return {};
}

bool agregarLinea(const QString &ruta, const QByteArray &linea)
{
    if (ruta.isEmpty())
        return false;
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(linea) == linea.size();
}

// The last notice given about the log's folder, so that each is given once.
QString &ultimoAviso()
{
    static QString aviso;
    return aviso;
}

// Writes the line to the day's file; when the log folder cannot take it, to the same file under the
// user's local data folder. Gives the notice for the debug window when the line went elsewhere, or
// could not be written at all, the first time that happens; else an empty text.
QString escribirLinea(const QByteArray &linea)
{
    if (EnsureLogFolder() && agregarLinea(GetLogFileName(), linea))
        return {};
    const QString local = GetLogFolderLocal();
    const bool escrita = QDir().mkpath(local) && agregarLinea(archivoDelDia(local), linea);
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

QByteArray lineaDelLog(const QString &mensaje)
{
    // The log is read on the Windows workstations, in their ANSI code page. One call is one line: a
    // line break inside the message (a value read from the data, a driver's text) is written as " | ",
    // so that no message can pass for a dated line of its own.
    QString linea = mensaje;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    const QDateTime t = ahora();
    return aWindows1252(Formato::fechaCorta(t.date()) + QLatin1Char(' ') + Formato::hora(t.time()) + QStringLiteral(" - ")
                        + linea)
           + kFinLinea;
}

void agregarEnVentana(VentanaDebug &ventana, const QString &mensaje)
{
    // The date and time run straight into the message, as the operators are used to reading it.
    ventana.setTexto(ventana.texto() + Formato::fechaGeneral(ahora()) + mensaje + QStringLiteral("\r\n"));
}

// A notice about the log's folder: added to what the debug window shows, as a line of its own.
void avisar(const QString &aviso)
{
    if (aviso.isEmpty())
        return;
    VentanaDebug &ventana = ventanaDebug();
    if (!ventana.visible())
        ventana.setTexto(QString());
    agregarEnVentana(ventana, aviso);
}

} // namespace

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

QString GetLogDatePart()
{
    return Formato::fecha(ahora().date(), QStringLiteral("yyyyMMdd")) + QStringLiteral(".Log");
}

QString GetLogFolderLocal()
{
    return Rutas::unir(Rutas::datosLocales(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Logs"));
}

QString GetLogFileName()
{
    return archivoDelDia(GetLogFolder());
}

void WriteLog(const QString &mensaje)
{
    // The file is found (or made) and opened anew for every line, so nothing stays open between
    // lines and a line after midnight goes to the next day's file. A line that cannot be written
    // never stops the work it records; where it went instead is said once in the debug window.
    avisar(escribirLinea(lineaDelLog(mensaje)));
}

void LogDebug(const QString &mensaje, bool limpiar)
{
    const QString aviso = escribirLinea(lineaDelLog(mensaje));
    VentanaDebug &ventana = ventanaDebug();
    if (!ventana.visible() || limpiar)
        ventana.setTexto(QString());
    agregarEnVentana(ventana, mensaje);
    if (!aviso.isEmpty())
        agregarEnVentana(ventana, aviso);
    ui().procesarEventos();
}
