#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// The ZIP archive writer of the sending step: an archive path, a list of file specs (paths, or
// patterns in their last part) and the switches of the archive library's 128-byte option record.
// The archive is written with libzip; its defaults (folder names not stored, no directory entries,
// no recursion, no password, no comment) give a standard archive with one entry per file, named as
// the file itself.
//
// Zip and Delete check the archive call: an archive that cannot be written, or that does not read
// back whole afterwards, raises ErrorSistema and leaves no archive under ZipFile that was not there
// before (libzip writes aside and renames when the archive is complete).
class cZIP
{
public:
    cZIP();

    const QString &ZipFile() const { return m_zipFile; }
    void setZipFile(const QString &sFileName) { m_zipFile = sFileName; }

    // Relative specs are taken from this folder, and stored relative to it (the process's current
    // folder is left alone).
    const QString &BasePath() const { return m_basePath; }
    void setBasePath(const QString &sBasePath) { m_basePath = sBasePath; }

    bool Encrypt() const { return campo(kEncriptar) != 0; }
    void setEncrypt(bool bState) { setCampo(kEncriptar, bState ? 1 : 0); }
    bool IncludeSystemAndHiddenFiles() const { return campo(kOcultos) != 0; }
    void setIncludeSystemAndHiddenFiles(bool bState) { setCampo(kOcultos, bState ? 1 : 0); }
    bool StoreVolumeLabel() const { return campo(kEtiquetaVolumen) != 0; }
    void setStoreVolumeLabel(bool bState) { setCampo(kEtiquetaVolumen, bState ? 1 : 0); }
    // The record holds the inverted switches "no directory entries" and "drop folder names".
    bool StoreDirectories() const { return campo(kSinDirectorios) == 0; }
    void setStoreDirectories(bool bState) { setCampo(kSinDirectorios, bState ? 0 : 1); }
    bool StoreFolderNames() const { return campo(kSinCarpetas) == 0; }
    void setStoreFolderNames(bool bState) { setCampo(kSinCarpetas, bState ? 0 : 1); }
    bool RecurseSubDirs() const { return campo(kRecursion) != 0; }
    void setRecurseSubDirs(bool bState) { setCampo(kRecursion, bState ? 2 : 0); }
    bool UpdateOnlyIfNewer() const { return campo(kActualizar) != 0; }
    void setUpdateOnlyIfNewer(bool bState) { setCampo(kActualizar, bState ? 1 : 0); }
    bool FreshenFiles() const { return campo(kRefrescar) != 0; }
    void setFreshenFiles(bool bState) { setCampo(kRefrescar, bState ? 1 : 0); }
    // 0 verbose, 1 quiet, 2 normal; any other value changes nothing.
    int MessageLevel() const;
    void setMessageLevel(int eLevel);
    bool ConvertCRLFToLF() const { return campo(kCrLfALf) != 0; }
    void setConvertCRLFToLF(bool bState) { setCampo(kCrLfALf, bState ? 1 : 0); }
    bool ConvertLFToCRLF() const { return campo(kLfACrLf) != 0; }
    void setConvertLFToCRLF(bool bState) { setCampo(kLfACrLf, bState ? 1 : 0); }

    void ClearFileSpecs() { m_specs.clear(); }
    void AddFileSpec(const QString &sSpec) { m_specs.append(sSpec); }
    long FileSpecCount() const { return static_cast<long>(m_specs.size()); }
    // Indexed from 1; any other index raises error 9 (subscript out of range).
    QString FileSpec(long nIndex) const;
    void setFileSpec(long nIndex, const QString &sSpec);

    // Adds to the existing archive instead of starting a new one; reads True only for a stored 1.
    bool AllowAppend() const { return campo(kAgregar) == 1; }
    void setAllowAppend(bool bState) { setCampo(kAgregar, bState ? 1 : 0); }

    // Writes the archive. Raises ErrorSistema when it cannot be written whole.
    void Zip();
    // Deletes the entries named by the specs from the existing archive.
    void Delete();

    // Events, raised while an archive call runs. A handler that sets `cancelar` stops the call.
    std::function<void(const QString &mensaje, bool &cancelar)> Cancel;
    std::function<void(QString &clave, bool &cancelar)> PasswordRequest;
    std::function<void(long cantidad, const QString &mensaje)> Progress;

    // The option record as the library receives it.
    using RegistroOpciones = std::array<std::uint8_t, 128>;
    const RegistroOpciones &registroOpciones() const { return m_opciones; }
    // The name record of the last archive call: the specs, then an entry of one NUL character.
    const QStringList &registroNombres() const { return m_nombres; }

    // At most this many specs fit the name record with its closing entry.
    static constexpr int kMaximoEspecificaciones = 1023;
    static constexpr long kFueraDeRango = 9;            // "Subscript out of range"
    static constexpr long kErrorArchivo = 0x7FFF0100;   // the archive could not be written

    // Offsets of the record's fields.
    static constexpr int kEncriptar = 20, kOcultos = 24, kEtiquetaVolumen = 28, kSinDirectorios = 36,
                         kDetallado = 48, kSilencioso = 52, kCrLfALf = 56, kLfACrLf = 60, kSinCarpetas = 64,
                         kAgregar = 68, kBorrar = 80, kActualizar = 84, kRefrescar = 88, kRecursion = 116;

    std::int32_t campo(int desplazamiento) const;

private:
    void setCampo(int desplazamiento, std::int32_t valor);
    void ejecutar();

    RegistroOpciones m_opciones{};
    QString m_zipFile;
    QString m_basePath;
    QStringList m_specs;
    QStringList m_nombres;
};

// Replaces each "/" of a library message by "\", as the messages name Windows paths.
void ReplaceInPlace(QString &texto);
