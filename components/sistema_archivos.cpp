#include "sistema_archivos.h"

#include "error_sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <filesystem>
#include <system_error>

namespace {

const QString kOrigenSistemaArchivos = QStringLiteral("kfiles.clSistema");

} // namespace

void SistemaArchivos::copiarArchivo(const QString &origen, const QString &destino) const
{
    QFile fuente(origen);
    if (!existeArchivo(origen) || !fuente.open(QIODevice::ReadOnly))
        throw ErrorSistema(kArchivoNoEncontrado, QStringLiteral("No se encontró el archivo %1").arg(QDir::toNativeSeparators(origen)), kOrigenSistemaArchivos);
    const QFileInfo info(destino);
    if (!info.absoluteDir().exists())
        throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No existe la carpeta %1").arg(QDir::toNativeSeparators(info.absolutePath())), kOrigenSistemaArchivos);
    if (info.isDir())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("%1 es una carpeta.").arg(QDir::toNativeSeparators(destino)), kOrigenSistemaArchivos);
    if (QFileInfo(origen).canonicalFilePath() == info.canonicalFilePath())
        return;  // a file copied onto itself is already there

    // Written aside under a name of its own and renamed once complete and checked: the carrier that
    // takes files from the delivery folder never meets a partial file under the final name. The
    // temporary name starts with "~", so it matches no name the carrier looks for. It is created as
    // any file the user writes is (not as a private temporary file), so the copy takes the same
    // permissions as the documents beside it: the transfer service that picks it up may run under
    // another account.
    QFile copia;
    for (int intento = 0; intento < 16 && !copia.isOpen(); ++intento) {
        copia.setFileName(info.absoluteDir().filePath(QStringLiteral("~%1.%2.tmp")
                                                          .arg(info.fileName())
                                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly) && copia.exists())
            continue;
        break;
    }
    if (!copia.isOpen())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo crear %1: %2").arg(QDir::toNativeSeparators(destino), copia.errorString()), kOrigenSistemaArchivos);
    // Whatever way out the copy takes short of its rename, the part written goes.
    bool renombrada = false;
    const auto borrarAparte = qScopeGuard([&copia, &renombrada] {
        if (!renombrada)
            QFile::remove(copia.fileName());
    });
    bool bien = true;
    qint64 copiados = 0;
    while (bien && !fuente.atEnd()) {
        const QByteArray bloque = fuente.read(1 << 16);
        bien = fuente.error() == QFileDevice::NoError && copia.write(bloque) == bloque.size();
        copiados += bloque.size();
    }
    bien = copia.flush() && bien && copiados == fuente.size();
    copia.close();
    if (!bien || copia.error() != QFileDevice::NoError || QFileInfo(copia.fileName()).size() != fuente.size())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo copiar %1 a %2").arg(QDir::toNativeSeparators(origen), QDir::toNativeSeparators(destino)), kOrigenSistemaArchivos);
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(copia.fileName().toStdU16String()),
                            std::filesystem::path(destino.toStdU16String()), error);
    renombrada = !error;
    if (error)
        throw ErrorSistema(kErrorAcceso,
                           QStringLiteral("No se pudo copiar %1 a %2: %3").arg(QDir::toNativeSeparators(origen), QDir::toNativeSeparators(destino), QString::fromLocal8Bit(error.message())),
                           kOrigenSistemaArchivos);
}

void SistemaArchivos::borrarArchivo(const QString &ruta) const
{
    if (!QFileInfo(ruta).exists() && !QFileInfo(ruta).isSymLink())
        return;
    if (QFileInfo(ruta).isDir())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("%1 es una carpeta.").arg(QDir::toNativeSeparators(ruta)), kOrigenSistemaArchivos);
    QFile f(ruta);
    if (!f.remove())
        throw ErrorSistema(kErrorAcceso, QStringLiteral("No se pudo borrar %1: %2").arg(QDir::toNativeSeparators(ruta), f.errorString()), kOrigenSistemaArchivos);
}

bool SistemaArchivos::existeArchivo(const QString &ruta) const
{
    const QFileInfo info(ruta);
    return !ruta.isEmpty() && info.exists() && !info.isDir();
}
