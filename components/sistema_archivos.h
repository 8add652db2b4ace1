#pragma once

#include <QString>

// The maker's file-system component (kfiles.clSistema) and the existence test the programs ask the
// system for: copy a file over an existing one, delete a file, tell whether a file exists. A copy or
// delete that does not happen raises ErrorSistema; it never reports success for a file left unchanged.
// A copy is written aside in the target's folder and takes the target's name only once it is complete:
// a copy that fails or is stopped part way never leaves a partial file under the target's name.
class SistemaArchivos
{
public:
    virtual ~SistemaArchivos() = default;

    // Copies `origen` to `destino`, replacing a file of that name once the copy is whole. Virtual so
    // that a test can stand in for what happens to a delivered file afterwards (a carrier that takes
    // it away at once, or holds it open).
    virtual void copiarArchivo(const QString &origen, const QString &destino) const;
    // Deletes a file; a file that does not exist is already gone and is no error. Virtual so that a
    // test can stand in for a file that another program holds open, which Windows does not delete.
    virtual void borrarArchivo(const QString &ruta) const;
    // True for an existing file (a folder of that name is not a file).
    bool existeArchivo(const QString &ruta) const;

    static constexpr long kArchivoNoEncontrado = 53;  // "File not found"
    static constexpr long kErrorAcceso = 75;          // "Path/File access error"
    static constexpr long kRutaNoEncontrada = 76;     // "Path not found"
};
