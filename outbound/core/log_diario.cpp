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

QString GetLogFileName()
{
    const QString ruta = Rutas::unir(GetLogFolder(), QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart());
    if (FileExists(ruta) || CreateLogFile(ruta))
        return ruta;
    return {};
}

void WriteLog(const QString &mensaje)
{
    // The file is found (or made) and opened anew for every line, so nothing stays open between
    // lines and a line after midnight goes to the next day's file. A line that cannot be written
    // is lost without a word: the log must never stop the work it records.
    if (!EnsureLogFolder())
        return;
    const QString ruta = GetLogFileName();
    if (ruta.isEmpty())
        return;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The log is read on the Windows workstations, in their ANSI code page. One call is one line: a
    // line break inside the message (a value read from the data, a driver's text) is written as " | ",
    // so that no message can pass for a dated line of its own.
    QString linea = mensaje;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    linea.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    const QDateTime t = ahora();
    f.write(aWindows1252(Formato::fechaCorta(t.date()) + QLatin1Char(' ') + Formato::hora(t.time()) + QStringLiteral(" - ")
                         + linea)
            + kFinLinea);
}

void LogDebug(const QString &mensaje, bool limpiar)
{
    WriteLog(mensaje);
    VentanaDebug &ventana = ventanaDebug();
    if (!ventana.visible() || limpiar)
        ventana.setTexto(QString());
    // The date and time run straight into the message, as the operators are used to reading it.
    ventana.setTexto(ventana.texto() + Formato::fechaGeneral(ahora()) + mensaje + QStringLiteral("\r\n"));
    ui().procesarEventos();
}
