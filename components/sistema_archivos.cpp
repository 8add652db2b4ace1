#include "sistema_archivos.h"

#include "error_sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kOrigen = QStringLiteral("kfiles.clSistema");

} // namespace

void SistemaArchivos::copiarArchivo(const QString &origen, const QString &destino) const
{
    QFile fuente(origen);
    if (!existeArchivo(origen) || !fuente.open(QIODevice::ReadOnly))
        throw ErrorSistema(kArchivoNoEncontrado, QStringLiteral("No se encontró el archivo %1").arg(origen), kOrigen);
    const QFileInfo info(destino);
    if (!info.absoluteDir().exists())
        throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No existe la carpeta %1").arg(info.absolutePath()), kOrigen);
    if (info.isDir())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("%1 es una carpeta.").arg(destino), kOrigen);
    if (QFileInfo(origen).canonicalFilePath() == info.canonicalFilePath())
        return;  // a file copied onto itself is already there

    // Written straight under the target's name, as the platform's own copy does: the carrier that takes
    // files from the delivery folder must never meet a temporary file of ours there. A failed copy
    // takes its partial target away, so what is left is either the whole file or nothing.
    QFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo crear %1: %2").arg(destino, copia.errorString()), kOrigen);
    bool bien = true;
    while (bien && !fuente.atEnd()) {
        const QByteArray bloque = fuente.read(1 << 16);
        bien = fuente.error() == QFileDevice::NoError && copia.write(bloque) == bloque.size();
    }
    bien = copia.flush() && bien;
    copia.close();
    if (!bien || copia.error() != QFileDevice::NoError) {
        copia.remove();
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo copiar %1 a %2").arg(origen, destino), kOrigen);
    }
}

void SistemaArchivos::borrarArchivo(const QString &ruta) const
{
    if (!QFileInfo(ruta).exists() && !QFileInfo(ruta).isSymLink())
        return;
    if (QFileInfo(ruta).isDir())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("%1 es una carpeta.").arg(ruta), kOrigen);
    QFile f(ruta);
    if (!f.remove())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo borrar %1: %2").arg(ruta, f.errorString()), kOrigen);
}

bool SistemaArchivos::existeArchivo(const QString &ruta) const
{
    const QFileInfo info(ruta);
    return !ruta.isEmpty() && info.exists() && !info.isDir();
}
