#pragma once

#include <QByteArray>
#include <QString>

// The maker's text-file reader (kfiles.clmanejo opened for reading): set the location, open it, read
// line by line until the end, close it. The operators' text files come from Windows workstations, so
// the bytes are read as Windows-1252, one character per byte (fixed-width fields keep their columns).
// A line ends at CR LF, LF or CR and is given without its line break; a line break at the very end
// of the file does not make one more, empty line.
class LectorArchivo
{
public:
    void setUbicacion_Archivo(const QString &ruta) { m_ubicacion = ruta; }
    const QString &ubicacion_Archivo() const { return m_ubicacion; }

    // Opens the file for reading (the only mode, 1, that the programs use). A missing or unreadable
    // file raises ErrorSistema.
    void Abrir_Archivo(int modo = kLectura);
    // True when no line is left (also before opening and after closing).
    bool FindeArchivo() const;
    // The next line; reading past the last line raises ErrorSistema ("Input past end of file").
    QString LeerLinea();
    void Cerrar_Archivo();

    static constexpr int kLectura = 1;
    static constexpr long kArchivoNoEncontrado = 53;  // "File not found"
    static constexpr long kFinDeArchivo = 62;         // "Input past end of file"
    static constexpr long kModoInvalido = 5;          // "Invalid procedure call or argument"

private:
    QString m_ubicacion;
    QByteArray m_contenido;
    qsizetype m_posicion = 0;
    bool m_abierto = false;
};
