#pragma once

#include <QSaveFile>
#include <QString>

#include <memory>

// The maker's text-file writer (kfiles.clmanejo): set the location, create the file, write the text,
// close it. The text goes out in ISO-8859-1, one byte per character, exactly as given (no line end is
// added): the documents declare that encoding and the platform reads them by it. A character
// ISO-8859-1 cannot hold is written as "?".
//
// The file appears complete or not at all: it is written aside and takes its name when it is closed,
// replacing a file of the same name. Any failure (a missing folder, a file that cannot be created,
// written or renamed) raises ErrorSistema, so no caller marks as done a document that was not written.
class EscritorArchivo
{
public:
    EscritorArchivo();
    ~EscritorArchivo();
    EscritorArchivo(const EscritorArchivo &) = delete;
    EscritorArchivo &operator=(const EscritorArchivo &) = delete;

    // Full path of the file to write.
    void setUbicacion_archivo(const QString &ruta) { m_ubicacion = ruta; }
    const QString &ubicacion_archivo() const { return m_ubicacion; }

    void crear_archivo();
    void escribir(const QString &texto);
    // Gives the file its name; a file created and never closed is discarded.
    void cerrar_archivo();

    // Error numbers, those of the platform's own file statements.
    static constexpr long kArchivoNoAbierto = 52;   // "Bad file name or number"
    static constexpr long kErrorEscritura = 57;     // "Device I/O error"
    static constexpr long kErrorAcceso = 75;        // "Path/File access error"
    static constexpr long kRutaNoEncontrada = 76;   // "Path not found"

private:
    QString m_ubicacion;
    std::unique_ptr<QSaveFile> m_archivo;
};
