#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The data-access configuration file as the operators keep it, written by hand in Notepad: sections
// in brackets, "clave=valor" lines, lines that begin with ";" or "#" are comments. A value is taken
// exactly as it stands on its line, blanks around it aside, and a value wrapped in double quotes is
// what lies between them: a "\" is an ordinary character (drive letters, UNC paths,
// "Server=OFICINA\SQLEXPRESS"), never an escape. Section and key names compare without regard to
// case, "\" and "/" alike, as Windows' own profile reader does; when a key is repeated, its first line
// counts.
//
// The file may be UTF-8 with or without its byte order mark, UTF-16 with its mark (older Notepad's
// "Unicode"), or, when its bytes are not valid UTF-8, Windows-1252 (older Notepad's "ANSI").
class ArchivoIni
{
public:
    struct Entrada
    {
        QString clave;          // as written, "INTERNOS\base"
        QString valor;          // as written, without the quotes that wrapped it
        bool entreComillas = false;
    };

    ArchivoIni() = default;
    // Reads the file; a file that cannot be opened reads as an empty one.
    static ArchivoIni leer(const QString &ruta);
    static ArchivoIni desdeBytes(const QByteArray &bytes);

    // The encoding the bytes were read in: "UTF-8", "UTF-16LE", "UTF-16BE" or "Windows-1252".
    const QString &codificacion() const { return m_codificacion; }

    // The section's name as written, or an empty text when there is no such section.
    QString seccion(const QString &nombre) const;
    // The section's entries in the order of the file, each key once.
    QList<Entrada> entradas(const QString &seccion) const;
    // The value of a key of a section; a null text when the key is missing.
    QString valor(const QString &seccion, const QString &clave) const;

    // Whether two section or key names are the same to the file.
    static bool mismoNombre(const QString &a, const QString &b);

private:
    struct Seccion
    {
        QString nombre;
        QList<Entrada> entradas;
    };
    qsizetype indice(const QString &nombre) const;
    const Seccion *buscar(const QString &nombre) const;

    QString m_codificacion;
    QList<Seccion> m_secciones;
};
