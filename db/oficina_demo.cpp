#include "oficina_demo.h"

#include "bases_de_datos.h"

#include "common/ajustes_usuario.h"
#include "common/ejecutable_con_version.h"
#include "components/data_gateway.h"
#include "components/error_sistema.h"
#include "components/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace OficinaDemo {

namespace {

// Written both as the installed release and as the published one; the two must stay equal for the
// release check to find nothing newer.
constexpr char kReleaseDemo[] = "100";

void escribir(const QString &ruta, const QByteArray &contenido)
{
    // Creates the missing parent folders, so callers can name a file in a folder that does not
    // exist yet. A short write counts as a failure, just like a file that cannot be opened.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
        throw ErrorSistema(ErrorSistema::kConfiguracion, QStringLiteral("No se pudo escribir %1").arg(ruta));
}

// The document folders of the outbound settings lie inside the office; the settings keep the
// trailing separator, since the program appends file names to them without one.
void guardarCarpetas(const QString &programFiles, const QString &ini)
{
    const QString vandrel = Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Vandrel"));
    const struct
    {
        const char *clave;
        const char *carpeta;
    } carpetas[] = {
        {"B2V_RUTAXML", "XML"},
        {"B2V_RUTAB2V", "PreFTP"},
        {"B2V_RUTAB2V_EXPO", "PreFTP_Expo"},
    };
    // Goes through the gateway with the configuration just written, so the profile must be the one
    // escribirConfiguracion uses by default.
    DataGateway gateway(ini);
    gateway.seleccionarPerfil(QStringLiteral("TESSORA3"));
    gateway.LoadParameters();
    auto cn = gateway.getDataConnectionByEntity(QStringLiteral("INTERNOS"));
    for (const auto &c : carpetas) {
        const QString ruta = Rutas::unir(vandrel, QString::fromLatin1(c.carpeta));
        QDir().mkpath(ruta);
        // Plain inserts, which suit the newly created database of crear; a second run on the same
        // database would try to add the three properties again.
        cn->setSql(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES (?, ?)"),
                   {QString::fromLatin1(c.clave), QDir::toNativeSeparators(ruta + QLatin1Char('/'))});
        cn->ejecutar();
    }
}

// The release check of the demo office reads its version file from a folder of the office, which
// publishes the release installed, so the programs start without announcing one.
void publicarVersion(const QString &programFiles)
{
    const QString web = Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Web"));
    // Fields are separated by "</>": the release first, then the download address.
    escribir(Rutas::unir(web, QStringLiteral("sistemas"), QStringLiteral("VANDREL"), QStringLiteral("VersionApp.xml")),
             QByteArray(kReleaseDemo) + "</>https://www.corvane.com.ar/descargas/");
    // The server address is the file URL of the Web folder, without the
    // "sistemas/VANDREL/VersionApp.xml" part written above.
    escribir(Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("registro.ini")),
             QByteArray("[SOFTWARE\\Corvane\\ProcesoVandrel]\nversion=") + kReleaseDemo + "\nServidorVersiones=\""
                 + QUrl::fromLocalFile(web).toString().toUtf8() + "\"\n");
}

// The updater runs the scripts of its own folder: the demo's few harmless ones wait in the folder
// the updater is started from, and the version file of the office names the last of them as the target.
void prepararRemozar(const QString &programFiles)
{
    const QString carpeta = Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Remozar"));
    const QDir scripts(QStringLiteral(":/db/demo/remozar"));
    for (const QString &nombre : scripts.entryList(QDir::Files))
        escribir(Rutas::unir(carpeta, nombre), BasesDeDatos::leerRecurso(scripts.filePath(nombre)).toUtf8());
    // Same layout as the programs' version file with a third field, the target version of the
    // database, here "2.35".
    escribir(Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Web"), QStringLiteral("sistemas"),
                         QStringLiteral("clientes"), QStringLiteral("CORVANEVISTALEGAJOS"), QStringLiteral("Actualizacion"),
                         QStringLiteral("VersionApp.xml")),
             QByteArray(kReleaseDemo) + "</>https://www.corvane.com.ar/descargas/</>" + kVersionRemozarDemo);
}

// The inbound program's download folder with its documents, named in the office's per-user settings
// (with its trailing separator, as the settings window keeps it).
void prepararDescarga(const QString &programFiles)
{
    const QString carpeta = carpetaDescarga(programFiles);
    const QDir documentos(QStringLiteral(":/db/demo/descarga"));
    for (const QString &nombre : documentos.entryList(QDir::Files)) {
        // Read as raw bytes instead of through leerRecurso, whose decoding as UTF-8 would alter a
        // document in another encoding.
        QFile f(documentos.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorSistema(ErrorSistema::kConfiguracion, QStringLiteral("No se pudo leer %1").arg(nombre));
        escribir(Rutas::unir(carpeta, nombre), f.readAll());
    }
    // This object is not passed to the call below; its being alive is what directs the setting to
    // the office's file, so it must be created first and outlive the call.
    const AjustesUsuarioEnArchivo ajustes(archivoAjustesUsuario(programFiles));
    GuardarAjusteUsuario(QStringLiteral("PROCESOVANDREL"), QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN"),
                         QDir::toNativeSeparators(carpeta + QLatin1Char('/')));
}

} // namespace

void escribirLatidos(const QString &programFiles, const QDateTime &ahora)
{
    const QString bases = Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Bases"));
    // Gives the time that many seconds before ahora. With ahora at 12:00:00, 60 gives 11:59:00, 10
    // * 60 gives 11:50:00 and 20 * 3600 gives 16:00:00 of the previous day.
    const auto marca = [&ahora](qint64 segundos) {
        return ahora.addSecs(-segundos).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    for (const auto &b : BasesDeDatos::bases()) {
        QString script;
        // Each table is emptied before its insert, so it ends with a single heartbeat. The marks
        // hold only digits, dashes, colons and a space, so they can stand inside the quotes
        // unescaped.
        if (b.entidad == QLatin1String("REGOPERACIONES"))
            script = QStringLiteral("DELETE FROM MonitorOFTP_Control; INSERT INTO MonitorOFTP_Control (Fecha) VALUES ('%1');"
                                    "DELETE FROM MonitorOFTP_ControlMails; INSERT INTO MonitorOFTP_ControlMails (Fecha) VALUES ('%2')")
                         .arg(marca(10 * 60), marca(20 * 3600));
        else if (b.entidad == QLatin1String("HISTORIAL"))
            script = QStringLiteral("DELETE FROM ProcesoDevol_Control; INSERT INTO ProcesoDevol_Control (Fecha) VALUES ('%1')")
                         .arg(marca(60));
        // Databases without heartbeats leave the script empty and are not opened. Each file has
        // its own transaction: a failure keeps that file's previous heartbeats, but does not undo
        // a database already written.
        if (!script.isEmpty())
            BasesDeDatos::ejecutarScript(QDir(bases).filePath(b.archivo), script);
    }
}

QString carpetaDescarga(const QString &programFiles)
{
    return Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Download"));
}

QString archivoAjustesUsuario(const QString &programFiles)
{
    return Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("ajustes_usuario.ini"));
}

bool existe(const QString &programFiles)
{
    // The configuration file alone decides; the databases are not opened or looked for.
    return QFileInfo::exists(Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("datagatewayconfig.ini")));
}

QString crear(const QString &programFiles)
{
    const QString ini = BasesDeDatos::crearOficina(programFiles);
    const QString carpetaBases = Rutas::unir(programFiles, QStringLiteral("Corvane"), QStringLiteral("Bases"));
    for (const auto &b : BasesDeDatos::bases()) {
        // The demo rows are matched by file name: "internos.db" takes ":/db/demo/internos.sql". A
        // database with no such resource keeps only what its schema gave it.
        const QString demo = QStringLiteral(":/db/demo/%1.sql").arg(QFileInfo(b.archivo).completeBaseName());
        if (QFileInfo::exists(demo))
            BasesDeDatos::ejecutarScript(QDir(carpetaBases).filePath(b.archivo), BasesDeDatos::leerRecurso(demo));
    }
    // Needs both the configuration file and the INTERNOS tables, so it cannot move ahead of
    // crearOficina.
    guardarCarpetas(programFiles, ini);
    escribirLatidos(programFiles, QDateTime::currentDateTime());
    publicarVersion(programFiles);
    prepararRemozar(programFiles);
    prepararDescarga(programFiles);

    // Lies beside the Corvane folder, not inside it. The writer reports failure by its result,
    // turned here into the same exception as the other steps.
    const QString tessora = Rutas::unir(programFiles, QStringLiteral("Tessora"), QStringLiteral("tessora.exe"));
    if (!escribirEjecutableConVersion(tessora, kVersionTessora))
        throw ErrorSistema(ErrorSistema::kConfiguracion, QStringLiteral("No se pudo escribir %1").arg(tessora));
    return ini;
}

} // namespace OficinaDemo
