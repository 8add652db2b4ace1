/*
 * Creates, updates and prunes ZIP archives with libzip, driven by a list of file specs and a block
 * of option fields. Zip and Delete share one routine, which turns specs into entries, gets the
 * password, opens the archive, queues the changes and lets zip_close write them. An archive that
 * received files is then reopened and checked for the names that were added. Problems end in an
 * ErrorSistema, and those met while changes are being queued discard them first. Base folder,
 * specs, options and callbacks have to be set before the call, since they are read while it runs.
 */
#include "czip.h"

#include "components/error_sistema.h"
#include "components/texto_ansi.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

const QString kOrigen = QStringLiteral("cZIP");
constexpr int kLargoClave = 254;

// Does not return, so code after a call to it can rely on the tested condition.
[[noreturn]] void fallar(const QString &descripcion)
{
    throw ErrorSistema(cZIP::kErrorArchivo, descripcion, kOrigen);
}

// libzip takes file names in UTF-8 on Windows and in the file system's encoding elsewhere.
QByteArray nombreArchivo(const QString &ruta)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(ruta).toUtf8();
#else
    return QFile::encodeName(ruta);
#endif
}

QString errorZip(zip_t *za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

// One file to put in the archive and the name it is stored under.
struct Entrada
{
    QString ruta;
    QString nombre;
    bool carpeta = false;
};

} // namespace

void ReplaceInPlace(QString &texto)
{
    texto.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Starts with bare file names and no descent into subfolders; a caller that wants paths in the
// archive has to switch them on.
cZIP::cZIP()
{
    setStoreDirectories(false);
    setStoreFolderNames(false);
    setRecurseSubDirs(false);
}

// Fields are four bytes with the lowest first, whatever the machine's byte order: 258 is held as
// 2, 1, 0, 0. Reading starts at the highest byte, and the shift is done unsigned so that negative
// values do not disturb it.
std::int32_t cZIP::campo(int desplazamiento) const
{
    std::int32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = static_cast<std::int32_t>((static_cast<std::uint32_t>(v) << 8) | m_opciones[desplazamiento + i]);
    return v;
}

void cZIP::setCampo(int desplazamiento, std::int32_t valor)
{
    const auto u = static_cast<std::uint32_t>(valor);
    for (int i = 0; i < 4; ++i)
        m_opciones[desplazamiento + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

// The verbose field wins if both are set; with neither set the level is 2.
int cZIP::MessageLevel() const
{
    if (campo(kDetallado) != 0)
        return 0;
    return campo(kSilencioso) > 0 ? 1 : 2;
}

// The two fields are written together so that they never contradict each other after a valid
// level; an unknown level changes nothing.
void cZIP::setMessageLevel(int eLevel)
{
    switch (eLevel) {
    case 0:
        setCampo(kDetallado, 1);
        setCampo(kSilencioso, 0);
        break;
    case 1:
        setCampo(kSilencioso, 1);
        setCampo(kDetallado, 0);
        break;
    case 2:
        setCampo(kDetallado, 0);
        setCampo(kSilencioso, 0);
        break;
    default:
        break;
    }
}

// Positions count from 1: with three specs, 1 to 3 are valid, while 0 and 4 throw.
QString cZIP::FileSpec(long nIndex) const
{
    if (nIndex < 1 || nIndex > FileSpecCount())
        throw ErrorSistema(kFueraDeRango, QStringLiteral("Subscript out of range"), kOrigen);
    return m_specs.at(nIndex - 1);
}

void cZIP::setFileSpec(long nIndex, const QString &sSpec)
{
    if (nIndex < 1 || nIndex > FileSpecCount())
        throw ErrorSistema(kFueraDeRango, QStringLiteral("Subscript out of range"), kOrigen);
    m_specs[nIndex - 1] = sSpec;
}

void cZIP::Zip()
{
    ejecutar();
}

// Deletion is the ordinary run with the delete field raised. The field has to drop again on
// failure too, or the next Zip on this object would remove entries instead of adding them.
void cZIP::Delete()
{
    setCampo(kBorrar, 1);
    try {
        ejecutar();
    } catch (...) {
        setCampo(kBorrar, 0);
        throw;
    }
    setCampo(kBorrar, 0);
}

void cZIP::ejecutar()
{
    if (m_specs.size() > kMaximoEspecificaciones)
        throw ErrorSistema(kFueraDeRango, QStringLiteral("Subscript out of range"), kOrigen);
    m_nombres = m_specs;
    m_nombres.append(QString(QChar(0)));
    if (m_zipFile.trimmed().isEmpty())
        fallar(QStringLiteral("No se indicó el archivo ZIP."));

    const bool borrar = campo(kBorrar) != 0;
    // Only level 1 silences Progress; levels 0 and 2 both report. Cancel is asked at every level.
    const bool detallado = MessageLevel() != 1;
    const QString base = m_basePath.trimmed().isEmpty() ? QString() : m_basePath;
    // Relative specs are resolved against the base folder: with base "/docs", "in/a.xml" becomes
    // "/docs/in/a.xml". Absolute specs, or a blank base, leave the path as it is.
    auto absoluta = [&](const QString &spec) {
        const QString s = QDir::fromNativeSeparators(spec);
        return QDir::isRelativePath(s) && !base.isEmpty() ? QDir(QDir::fromNativeSeparators(base)).filePath(s) : s;
    };
    // The stored name: the file's own name, or its path below the base folder (or without its root).
    auto nombreGuardado = [&](const QString &ruta) {
        // With folder names off, "in/a.xml" is stored as "a.xml". With them on and no base,
        // "C:/docs/a.xml" loses its drive and leading slash and becomes "docs/a.xml".
        if (!StoreFolderNames())
            return QFileInfo(ruta).fileName();
        QString r = base.isEmpty() ? QDir::cleanPath(ruta) : QDir(QDir::fromNativeSeparators(base)).relativeFilePath(ruta);
        if (r.size() > 1 && r.at(1) == QLatin1Char(':'))
            r.remove(0, 2);
        while (r.startsWith(QLatin1Char('/')))
            r.remove(0, 1);
        return r;
    };

    // What the specs name.
    QVector<Entrada> entradas;
    // A deletion skips the disk search: its specs are turned into entry names later and looked up
    // in the archive, so the files need not exist any more.
    if (!borrar) {
        const QDir::Filters filtroArchivos =
            QDir::Files | QDir::NoDotAndDotDot | (IncludeSystemAndHiddenFiles() ? QDir::Hidden | QDir::System : QDir::Filters());
        for (const QString &spec : std::as_const(m_specs)) {
            const QString ruta = absoluta(spec);
            const QFileInfo info(ruta);
            if (info.isFile()) {
                entradas.append({ruta, nombreGuardado(ruta)});
                continue;
            }
            QString carpeta = info.path();
            QStringList patrones{info.fileName()};
            if (info.isDir()) {
                carpeta = ruta;
                patrones = QStringList{QStringLiteral("*")};
                // The closing slash is what marks a folder entry in a ZIP.
                if (StoreDirectories() && StoreFolderNames())
                    entradas.append({ruta, nombreGuardado(ruta) + QLatin1Char('/'), true});
                if (!RecurseSubDirs())
                    continue;
            }
            QDirIterator it(carpeta, patrones, filtroArchivos,
                            RecurseSubDirs() ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
            while (it.hasNext()) {
                const QString archivo = it.next();
                if (StoreDirectories() && StoreFolderNames()) {
                    const QString dir = QFileInfo(archivo).path();
                    // The search's own folder is left out here; for a folder spec it was added
                    // above. Subfolders get an entry when a file is found directly in them, and
                    // the name comparison keeps a folder with several files from being added
                    // repeatedly.
                    if (dir != carpeta) {
                        const QString nombreDir = nombreGuardado(dir) + QLatin1Char('/');
                        bool ya = false;
                        for (const Entrada &e : entradas)
                            ya = ya || e.nombre == nombreDir;
                        if (!ya)
                            entradas.append({dir, nombreDir, true});
                    }
                }
                entradas.append({archivo, nombreGuardado(archivo)});
            }
        }
        // Stops before the archive is opened, so a spec that matches nothing leaves an existing
        // archive as it was.
        if (entradas.isEmpty())
            fallar(QStringLiteral("Ningún archivo para comprimir en %1").arg(m_specs.join(QStringLiteral(", "))));
    }

    // The password of an encrypted archive: asked once per call.
    QByteArray clave;
    if (Encrypt() && !borrar) {
        QString texto;
        bool cancelar = false;
        // Without a callback the text stays empty and the call fails below, so encryption that was
        // asked for is never dropped silently.
        if (PasswordRequest)
            PasswordRequest(texto, cancelar);
        texto = texto.trimmed();
        if (texto.isEmpty() || cancelar)
            fallar(QStringLiteral("No se indicó la clave del archivo ZIP."));
        // Converted to Latin-1 and cut to 254 bytes, after the surrounding blanks have been
        // trimmed.
        clave = aLatin1(texto).left(kLargoClave);
    }

    const QByteArray rutaZip = nombreArchivo(QDir::fromNativeSeparators(m_zipFile));
    // These modes need the old contents. In the others ZIP_TRUNCATE starts from an empty archive,
    // and a deletion opens without ZIP_CREATE, so a missing archive is an error.
    const bool existente = AllowAppend() || UpdateOnlyIfNewer() || FreshenFiles() || borrar;
    int error = 0;
    zip_t *za = zip_open(rutaZip.constData(), borrar ? 0 : (ZIP_CREATE | (existente ? 0 : ZIP_TRUNCATE)), &error);
    if (!za) {
        // A failed zip_open leaves no archive to ask for the reason, so the text comes from the
        // error code through a temporary zip_error_t that has to be released.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString motivo = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        fallar(QStringLiteral("No se pudo abrir %1: %2").arg(m_zipFile, motivo));
    }
    // zip_discard drops the queued changes and leaves the file on disk untouched. Messages taken
    // from the archive are already copied into motivo by then, as za is invalid afterwards.
    auto descartar = [&](const QString &motivo) {
        zip_discard(za);
        fallar(motivo);
    };
    // Runs before the entry is changed. A cancellation throws from here, so neither the current
    // entry nor those queued earlier reach the disk.
    auto aviso = [&](const QString &mensaje) {
        bool cancelar = false;
        if (Cancel)
            Cancel(mensaje, cancelar);
        if (cancelar)
            descartar(QStringLiteral("Compresión cancelada: %1").arg(mensaje));
        if (detallado && Progress) {
            QString texto = mensaje;
            ReplaceInPlace(texto);
            Progress(1, texto);
        }
    };

    QStringList esperados;
    if (borrar) {
        for (const QString &spec : std::as_const(m_specs)) {
            const QString nombre = nombreGuardado(absoluta(spec));
            const zip_int64_t indice = zip_name_locate(za, nombre.toUtf8().constData(), 0);
            // A name that is not in the archive is passed over without an error.
            if (indice < 0)
                continue;
            aviso(QStringLiteral("deleting: ") + nombre);
            if (zip_delete(za, static_cast<zip_uint64_t>(indice)) != 0)
                descartar(errorZip(za));
        }
    } else {
        for (const Entrada &e : std::as_const(entradas)) {
            const QByteArray nombre = e.nombre.toUtf8();
            const zip_int64_t previo = zip_name_locate(za, nombre.constData(), 0);
            const QDateTime modificado = QFileInfo(e.ruta).lastModified();
            // An entry is replaced only by a later file: with a stored time of 1000 seconds, a
            // file of 1000 or less is skipped and one of 1001 goes on.
            if ((FreshenFiles() || UpdateOnlyIfNewer()) && previo >= 0 && !e.carpeta) {
                zip_stat_t st;
                if (zip_stat_index(za, static_cast<zip_uint64_t>(previo), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME) &&
                    modificado.toSecsSinceEpoch() <= static_cast<qint64>(st.mtime))
                    continue;
            }
            // Freshening never adds names, folders included; it only renews entries the archive
            // already has.
            if (FreshenFiles() && previo < 0)
                continue;
            if (e.carpeta) {
                if (previo < 0 && zip_dir_add(za, nombre.constData(), ZIP_FL_ENC_UTF_8) < 0)
                    descartar(errorZip(za));
                // A folder that was already stored is also expected when the archive is read back.
                esperados.append(e.nombre);
                continue;
            }
            aviso(QStringLiteral("  adding: ") + e.nombre);
            zip_source_t *fuente = nullptr;
            if (ConvertCRLFToLF() || ConvertLFToCRLF()) {
                QFile f(e.ruta);
                if (!f.open(QIODevice::ReadOnly))
                    descartar(QStringLiteral("No se pudo leer %1").arg(e.ruta));
                QByteArray datos = f.readAll();
                // Line ends are first reduced to LF in both modes. Otherwise an existing CR LF
                // would become CR CR LF when LF is expanded. If both options are set, LF stays.
                datos.replace("\r\n", "\n");
                if (ConvertLFToCRLF() && !ConvertCRLFToLF())
                    datos.replace("\n", "\r\n");
                // libzip reads the buffer as late as zip_close, after datos is gone, hence the
                // separate copy. At least one byte is requested because malloc(0) may return null
                // for an empty file.
                void *copia = std::malloc(static_cast<size_t>(qMax<qsizetype>(datos.size(), 1)));
                std::memcpy(copia, datos.constData(), static_cast<size_t>(datos.size()));
                // The final 1 hands the buffer to libzip, which frees it; it remains ours only if
                // no source was created.
                fuente = zip_source_buffer(za, copia, static_cast<zip_uint64_t>(datos.size()), 1);
                if (!fuente)
                    std::free(copia);
            } else {
                // From offset 0 to the end of the file. The contents are read during zip_close, so
                // the file must stay in place until then.
                fuente = zip_source_file(za, nombreArchivo(e.ruta).constData(), 0, -1);
            }
            if (!fuente)
                descartar(QStringLiteral("No se pudo leer %1: %2").arg(e.ruta, errorZip(za)));
            // An entry of the same name is replaced. With folder names off, "a/x.txt" and
            // "b/x.txt" share the name "x.txt" and the later one remains.
            const zip_int64_t indice = zip_file_add(za, nombre.constData(), fuente, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (indice < 0) {
                // The archive owns the source only after a successful add; after a failed one it
                // has to be freed here.
                zip_source_free(fuente);
                descartar(errorZip(za));
            }
            // Stores the file's own time, also for converted text that comes from memory; later
            // update and freshen runs compare against it.
            zip_file_set_mtime(za, static_cast<zip_uint64_t>(indice), static_cast<time_t>(modificado.toSecsSinceEpoch()), 0);
            if (!clave.isEmpty() &&
                zip_file_set_encryption(za, static_cast<zip_uint64_t>(indice), ZIP_EM_AES_256, clave.constData()) != 0)
                descartar(errorZip(za));
            esperados.append(e.nombre);
        }
    }
    // libzip writes the archive aside and gives it its name only when it is complete.
    if (zip_close(za) != 0)
        descartar(QStringLiteral("No se pudo grabar %1: %2").arg(m_zipFile, errorZip(za)));

    // The archive must read back whole, with every entry this call put in it.
    if (esperados.isEmpty() && borrar)
        return;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks to the opening. A deletion has
    // returned before this point, as libzip removes the file of an archive left without entries.
    zip_t *leido = zip_open(rutaZip.constData(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (!leido)
        fallar(QStringLiteral("El archivo %1 no quedó completo.").arg(m_zipFile));
    for (const QString &nombre : std::as_const(esperados)) {
        if (zip_name_locate(leido, nombre.toUtf8().constData(), 0) < 0) {
            zip_discard(leido);
            fallar(QStringLiteral("El archivo %1 no contiene %2.").arg(m_zipFile, nombre));
        }
    }
    zip_discard(leido);
}
