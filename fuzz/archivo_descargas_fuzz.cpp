// Any bytes as an additional discharge file, and as the file name an invoice gives: the parser gives
// its lines or raises the system's error, and a name is never taken outside the download folder.
#include "inbound/intake/archivo_descargas.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes(reinterpret_cast<const char *>(datos), static_cast<qsizetype>(tamano));
    try {
        const QVector<tDescargaAdicional> lineas = parsearArchivoDescargas(bytes);
        for (const tDescargaAdicional &l : lineas)
            if (l.FactorPonderacion != 100 || !(l.Cantidad >= 0))
                __builtin_trap();
    } catch (const ErrorSistema &) {
    }
    const QString carpeta = QStringLiteral("/descargas/");
    const QString ruta = rutaArchivoDescargas(carpeta, QString::fromUtf8(bytes.left(256)));
    if (!ruta.isEmpty()) {
        const QString nombre = ruta.mid(carpeta.size());
        if (!ruta.startsWith(carpeta) || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))
            || nombre.trimmed() == QLatin1String("..") || nombre.trimmed() == QLatin1String("."))
            __builtin_trap();
    }
    return 0;
}
