#include "remozar.h"

#include "portapapeles.h"

#include "common/actualizacion.h"
#include "common/ajustes_usuario.h"
#include "common/leer_html.h"
#include "common/linea_comandos.h"
#include "common/versiones.h"
#include "components/dialogos.h"
#include "components/rutas.h"
#include "components/texto_ansi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringConverter>

#include <algorithm>

namespace {

// The error numbers the updater has always shown for a version text without its third field, for a
// field that is not a version, and for a script that cannot be read.
constexpr long kIndiceFueraDeRango = 9;
constexpr long kTiposNoCoinciden = 13;
constexpr long kArchivoNoEncontrado = 53;

const QString kSelloVersion = QStringLiteral("UPDATE Parametros SET VersionAPP = ?");

bool esSeparador(QStringView linea)
{
    return linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
}

// The batch as it is run: its text without the line break that ends it, followed by CR LF.
QString cerrarLote(QString texto)
{
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    else if (texto.endsWith(QLatin1Char('\r')) || texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto + QStringLiteral("\r\n");
}

} // namespace

QString direccionVersionRemozar()
{
    return direccionEnServidorVersiones(kRutaVersionRemozar);
}

QString NombreScriptVersion(const QString &versionBase)
{
    if (versionBase.isEmpty())
        return {};
    return QStringLiteral("Ver_") + QString(versionBase).replace(QLatin1Char(','), QLatin1Char('.')) + QStringLiteral(".sql");
}

QStringList ArchivosScripts(const QString &carpeta)
{
    QDir dir(carpeta);
    dir.setNameFilters({QStringLiteral("Ver_*.sql")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    QStringList nombres = dir.entryList();
    // By character code, as the names are compared.
    std::sort(nombres.begin(), nombres.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return nombres;
}

QStringList ScriptsPendientes(const QStringList &archivos, const QString &versionBD)
{
    QStringList pendientes;
    for (const QString &nombre : archivos) {
        if (nombre.compare(versionBD, Qt::CaseSensitive) > 0)
            pendientes.append(nombre);
    }
    return pendientes;
}

QString LineaComandosRemozar(const QStringList &argumentos)
{
    return lineaComandosDelProceso(argumentos);
}

QString VersionObjetivo(const QString &lineaComandos, const QString &direccion)
{
    const QString manual = QStringLiteral("manual:");
    if (lineaComandos.startsWith(manual, Qt::CaseSensitive))
        return QString(lineaComandos).remove(manual, Qt::CaseSensitive);
    const QStringList campos = LeerHTML(direccion, MensajeHTML::SinDireccion).split(QStringLiteral("</>"));
    if (campos.size() < 3)
        throw ErrorSistema(kIndiceFueraDeRango, QStringLiteral("Subscript out of range"), QStringLiteral("Form_Load"));
    // A version file saved with a line break after the version would otherwise stamp the break too.
    const QString version = campos.at(2).trimmed();
    if (!EsVersionValida(version))
        throw ErrorSistema(kTiposNoCoinciden,
                           QStringLiteral("La versión publicada no es un número de versión: \"%1\"").arg(version),
                           QStringLiteral("Form_Load"));
    return version;
}

QVector<Lote> DividirLotes(const QString &script)
{
    QVector<Lote> lotes;
    int indice = 0;
    qsizetype inicioLote = 0;
    auto agregar = [&](const QString &texto) {
        if (!texto.trimmed().isEmpty())
            lotes.append(Lote{indice, cerrarLote(texto)});
        ++indice;
    };
    qsizetype inicioLinea = 0;
    const qsizetype largo = script.size();
    while (inicioLinea < largo) {
        qsizetype fin = inicioLinea;
        while (fin < largo && script.at(fin) != QLatin1Char('\r') && script.at(fin) != QLatin1Char('\n'))
            ++fin;
        // The line's break: CR LF, CR or LF.
        qsizetype siguiente = fin;
        if (siguiente < largo && script.at(siguiente) == QLatin1Char('\r'))
            ++siguiente;
        if (siguiente < largo && script.at(siguiente) == QLatin1Char('\n'))
            ++siguiente;
        if (esSeparador(QStringView(script).mid(inicioLinea, fin - inicioLinea))) {
            agregar(script.mid(inicioLote, inicioLinea - inicioLote));
            inicioLote = siguiente;
        }
        inicioLinea = siguiente;
    }
    // Text after the last separator is a batch as well: leaving it out would report a run that
    // skipped it as a success.
    agregar(script.mid(inicioLote));
    return lotes;
}

QString LeerScript(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorSistema(kArchivoNoEncontrado,
                           QStringLiteral("No se pudo abrir el script %1: %2").arg(QDir::toNativeSeparators(ruta), f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErrorSistema(kArchivoNoEncontrado,
                           QStringLiteral("No se pudo leer el script %1: %2").arg(QDir::toNativeSeparators(ruta), f.errorString()));
    const auto marcada = QStringConverter::encodingForData(bytes);
    if (marcada && *marcada != QStringConverter::Utf8) {
        QStringDecoder decodificar(*marcada);
        return decodificar(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    return desdeWindows1252(bytes);
}

void CargarRemozar(EstadoRemozar &e, DataGateway &gateway, const QString &carpeta, const QString &lineaComandos,
                   const QString &direccionVersion)
{
    e.carpeta = carpeta;
    e.lineaComandos = lineaComandos;
    e.cnBaseDatos = gateway.getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
    Conexion &cn = e.cnBaseDatos->GetAssemblyConnection();

    Recordset rs;
    cn.setSql(QStringLiteral("SELECT DB_NAME()"));
    if (cn.crearrs(rs))
        e.nombreBase = rs.campo(0).toString();
    rs.Close();

    cn.setSql(QStringLiteral("{call VersionBD}"));
    if (cn.crearrs(rs))
        e.VersionBD = NombreScriptVersion(rs.campo(0).toString());
    rs.Close();

    e.archivos = ArchivosScripts(carpeta);
    e.scripts = ScriptsPendientes(e.archivos, e.VersionBD);
    e.VersionAPP = VersionObjetivo(lineaComandos, direccionVersion);
    // An empty stamp would leave the database without a version, and the next run would apply every
    // script of the folder again.
    if (e.VersionAPP.trimmed().isEmpty())
        throw ErrorSistema(kTiposNoCoinciden, QStringLiteral("No se indicó la versión de destino."), QStringLiteral("Form_Load"));
}

std::optional<FalloRemozar> EjecutarScripts(Conexion &cn, const QString &carpeta, const QStringList &scripts,
                                            const QString &versionApp, ProgresoRemozar &progreso)
{
    FalloRemozar momento;
    {
        Transaccion transaccion(cn);
        try {
            for (int fila = 0; fila < scripts.size(); ++fila) {
                momento.script = scripts.at(fila);
                momento.indice = 0;
                progreso.script(fila, momento.script);
                const QVector<Lote> lotes = DividirLotes(LeerScript(QDir(carpeta).filePath(momento.script)));
                for (const Lote &lote : lotes) {
                    momento.indice = lote.indice;
                    momento.sentencia = lote.sentencia;
                    progreso.lote(lote.sentencia);
                    cn.ejecutarLote(lote.sentencia);
                }
                momento.indice = 0;
            }
            momento.sentencia = kSelloVersion;
            cn.setSql(kSelloVersion, {versionApp});
            cn.ejecutar();
            transaccion.commit();
            return std::nullopt;
        } catch (const ErrorSistema &e) {
            momento.numero = e.numero();
            momento.descripcion = e.descripcion();
        } catch (const std::exception &e) {
            momento.numero = ErrorSistema::kErrorBaseDatos;
            momento.descripcion = QString::fromLocal8Bit(e.what());
        }
    }
    // The transaction's guard has rolled everything back by here.
    return momento;
}

QString MensajeFalloRemozar(const FalloRemozar &fallo, const QString &archivoSentencia)
{
    QString texto = fallo.descripcion + QStringLiteral(" Actualización Cancelada. Script: ") + fallo.script
                    + QStringLiteral(" - Linea: ") + QString::number(fallo.indice) + fallo.sentencia;
    texto += archivoSentencia.isEmpty()
                 ? QStringLiteral("\r\nLa sentencia quedó en el portapapeles.")
                 : QStringLiteral("\r\nLa sentencia quedó en el portapapeles y en el archivo ")
                       + QDir::toNativeSeparators(archivoSentencia);
    return texto;
}

QString CarpetaFallosRemozar()
{
    return Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Logs"));
}

QString CarpetaFallosRemozarLocal()
{
    return Rutas::unir(Rutas::datosLocales(), QStringLiteral("Corvane"), QStringLiteral("Vandrel"), QStringLiteral("Logs"));
}

namespace {

// The failed statement in a file of its own, since the clipboard holds it only while the updater runs
// on some desktops. Gives the file's path, or empty when it could not be written.
QString guardarSentenciaEn(const QString &carpeta, const QString &nombre, const QString &sentencia)
{
    if (!QDir().mkpath(carpeta))
        return {};
    const QString ruta = QDir(carpeta).filePath(nombre);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(sentencia.toUtf8());
    return f.commit() ? ruta : QString();
}

// In the log folder, or, as the daily log does when a standard user may not write under the program
// folder, in the same folder under the user's local data folder.
QString guardarSentencia(const QString &carpeta, const QString &sentencia)
{
    const QString nombre =
        QStringLiteral("Remozar_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".sql");
    const QString ruta = guardarSentenciaEn(carpeta, nombre, sentencia);
    if (!ruta.isEmpty())
        return ruta;
    return guardarSentenciaEn(CarpetaFallosRemozarLocal(), nombre, sentencia);
}

} // namespace

bool Actualizar(const EstadoRemozar &estado, ProgresoRemozar &progreso, Portapapeles &portapapeles,
                const QString &carpetaFallos)
{
    std::optional<FalloRemozar> fallo;
    try {
        fallo = EjecutarScripts(estado.cnBaseDatos->GetAssemblyConnection(), estado.carpeta, estado.scripts,
                                estado.VersionAPP, progreso);
    } catch (const ErrorSistema &e) {
        // The transaction could not begin: nothing was run.
        mostrarError(e, QStringLiteral("cmd_Actualizar_Click"), QStringLiteral("Form1"), TipoObjeto::Formulario);
        return false;
    }
    if (!fallo) {
        GuardarAjusteUsuario(kAplicacionRemozar, QStringLiteral("Actualizacion"), QStringLiteral("Hash"), estado.lineaComandos);
        GuardarAjusteUsuario(kAplicacionRemozar, QStringLiteral("Configuracion"), QStringLiteral("VersionAPP"), estado.VersionAPP);
        return true;
    }
    // On the clipboard before the message: the operator pastes it while the message is shown.
    portapapeles.ponerTexto(fallo->sentencia);
    const QString archivo = guardarSentencia(carpetaFallos, fallo->sentencia);
    ui().mensaje(MensajeFalloRemozar(*fallo, archivo), Icono::Critico, Botones::Aceptar, QStringLiteral("¡Atencion!"));
    return false;
}
