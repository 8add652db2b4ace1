/*
 * Opening copies the whole file into memory, and lines are then cut from that buffer by a byte
 * offset that only moves forward until the reader is closed or reopened.
 */
#include "lector_archivo.h"

#include "error_sistema.h"
#include "texto_ansi.h"

#include <QDir>
#include <QFile>

namespace {

const QString kOrigenLector = QStringLiteral("kfiles.clmanejo");

} // namespace

void LectorArchivo::Abrir_Archivo(int modo)
{
    // Closing first means that a failed opening leaves the reader at its end, not on the previous
    // file's lines.
    Cerrar_Archivo();
    if (modo != kLectura)
        throw ErrorSistema(kModoInvalido, QStringLiteral("Modo de apertura no admitido: %1").arg(modo), kOrigenLector);
    QFile f(m_ubicacion);
    if (m_ubicacion.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw ErrorSistema(kArchivoNoEncontrado, QStringLiteral("No se pudo abrir el archivo %1").arg(QDir::toNativeSeparators(m_ubicacion)), kOrigenLector);
    m_contenido = f.readAll();
    // readAll gives whatever it got before an error, so only error() tells a partial read;
    // m_abierto is still false then.
    if (f.error() != QFileDevice::NoError)
        throw ErrorSistema(kArchivoNoEncontrado,
                           QStringLiteral("No se pudo leer el archivo %1: %2").arg(QDir::toNativeSeparators(m_ubicacion), f.errorString()), kOrigenLector);
    m_posicion = 0;
    m_abierto = true;
}

bool LectorArchivo::FindeArchivo() const
{
    return !m_abierto || m_posicion >= m_contenido.size();
}

QString LectorArchivo::LeerLinea()
{
    if (FindeArchivo())
        throw ErrorSistema(kFinDeArchivo, QStringLiteral("No quedan líneas en el archivo %1").arg(QDir::toNativeSeparators(m_ubicacion)), kOrigenLector);
    qsizetype fin = m_posicion;
    while (fin < m_contenido.size() && m_contenido.at(fin) != '\r' && m_contenido.at(fin) != '\n')
        ++fin;
    const QString linea = desdeWindows1252(m_contenido.mid(m_posicion, fin - m_posicion));
    // CR LF, LF or CR ends the line.
    m_posicion = fin;
    // The two tests in this order take CR LF as one break: "A\r\n\r\nB" gives "A", "" and "B".
    if (m_posicion < m_contenido.size() && m_contenido.at(m_posicion) == '\r')
        ++m_posicion;
    if (m_posicion < m_contenido.size() && m_contenido.at(m_posicion) == '\n')
        ++m_posicion;
    return linea;
}

void LectorArchivo::Cerrar_Archivo()
{
    // The location stays, so the same file can be opened again from its first line.
    m_abierto = false;
    m_contenido.clear();
    m_posicion = 0;
}
