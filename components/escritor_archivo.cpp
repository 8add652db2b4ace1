/*
 * Writes a text file through QSaveFile, which keeps the data aside until commit. crear_archivo()
 * opens it, escribir() may be called repeatedly, and cerrar_archivo() commits. A non-null
 * m_archivo means a file is open and uncommitted; a failure in any of the three leaves it null.
 */
#include "escritor_archivo.h"

#include "error_sistema.h"
#include "texto_ansi.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kOrigen = QStringLiteral("kfiles.clmanejo");

} // namespace

EscritorArchivo::EscritorArchivo() = default;

EscritorArchivo::~EscritorArchivo()
{
    if (m_archivo)
        m_archivo->cancelWriting();
}

void EscritorArchivo::crear_archivo()
{
    // Creating again discards an unfinished file, even if the checks below then fail.
    if (m_archivo) {
        m_archivo->cancelWriting();
        m_archivo.reset();
    }
    if (m_ubicacion.trimmed().isEmpty())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se indicó la ubicación del archivo."), kOrigen);
    const QFileInfo info(m_ubicacion);
    if (!info.absoluteDir().exists())
        throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No existe la carpeta %1").arg(QDir::toNativeSeparators(info.absolutePath())), kOrigen);
    if (info.isDir())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("%1 es una carpeta.").arg(QDir::toNativeSeparators(m_ubicacion)), kOrigen);
    // Held locally until open succeeds, so that a failed creation leaves no file that escribir
    // would accept.
    auto archivo = std::make_unique<QSaveFile>(m_ubicacion);
    if (!archivo->open(QIODevice::WriteOnly))
        throw ErrorSistema(kErrorAcceso,
                           QStringLiteral("No se pudo crear el archivo %1: %2").arg(QDir::toNativeSeparators(m_ubicacion), archivo->errorString()), kOrigen);
    m_archivo = std::move(archivo);
}

void EscritorArchivo::escribir(const QString &texto)
{
    if (!m_archivo)
        throw ErrorSistema(kArchivoNoAbierto, QStringLiteral("El archivo %1 no fue creado.").arg(QDir::toNativeSeparators(m_ubicacion)), kOrigen);
    const QByteArray bytes = aLatin1(texto);
    if (m_archivo->write(bytes) != bytes.size()) {
        // The reason is copied out before the reset destroys the object that holds it.
        const QString motivo = m_archivo->errorString();
        m_archivo->cancelWriting();
        m_archivo.reset();
        throw ErrorSistema(kErrorEscritura, QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(m_ubicacion), motivo),
                           kOrigen);
    }
}

void EscritorArchivo::cerrar_archivo()
{
    if (!m_archivo)
        return;
    // Moved out first, so the writer is closed even when the commit fails, and a repeated close
    // does nothing.
    std::unique_ptr<QSaveFile> archivo = std::move(m_archivo);
    if (!archivo->commit())
        throw ErrorSistema(kErrorEscritura,
                           QStringLiteral("No se pudo grabar el archivo %1: %2").arg(QDir::toNativeSeparators(m_ubicacion), archivo->errorString()), kOrigen);
}
