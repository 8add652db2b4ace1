/*
 * Walks the bytes of a Windows executable to its version resource and turns the numbers found
 * there into display texts. `leerFija` opens the file and hands its bytes to `LectorPE`, which
 * goes from the headers to the section table, then down the three levels of the resource directory
 * to the version block. Each step needs the offsets found by the one before, and a failed check
 * ends the walk with an empty result. `LeerVersionArchivo` shows that as one message, and
 * otherwise splits the 13 numbers into the members of FILEINFO.
 */
#include "version_archivo.h"

#include "components/dialogos.h"
#include "components/rutas.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace {

constexpr quint32 kFirmaVersion = 0xFEEF04BD;
constexpr quint32 kTipoVersionArchivo = 16;
constexpr qint64 kLargoFija = 52;

// Bounds-checked little-endian reads over the file's bytes: a damaged or foreign file gives nothing
// instead of reading past its end.
class Imagen
{
public:
    explicit Imagen(const uchar *datos, qint64 largo) : m_datos(datos), m_largo(largo) {}

    // Compares by subtraction, since `en + largo` could overflow with lengths taken from a damaged
    // file.
    bool contiene(qint64 en, qint64 largo) const { return en >= 0 && largo >= 0 && en <= m_largo && largo <= m_largo - en; }
    std::optional<quint16> u16(qint64 en) const
    {
        if (!contiene(en, 2))
            return std::nullopt;
        return qFromLittleEndian<quint16>(m_datos + en);
    }
    std::optional<quint32> u32(qint64 en) const
    {
        if (!contiene(en, 4))
            return std::nullopt;
        return qFromLittleEndian<quint32>(m_datos + en);
    }

private:
    const uchar *m_datos;
    qint64 m_largo;
};

struct SeccionVersion
{
    quint32 direccion;
    quint32 tamanoCrudo;
    quint32 inicioCrudo;
};

// The 13 double words of the fixed version structure, in stored order.
using Fija = std::array<quint32, 13>;

// One reader serves one call of `leer`, which fills the section list and the resource root that
// `desplazamiento` and `entrada` depend on.
class LectorPE
{
public:
    explicit LectorPE(const Imagen &img) : m_img(img) {}

    std::optional<Fija> leer()
    {
        // An empty optional is unequal to any value, so a file too short to hold the mark is
        // refused here as well.
        if (m_img.u16(0) != quint16(0x5A4D))   // "MZ"
            return std::nullopt;
        const auto pe = m_img.u32(0x3C);
        if (!pe || m_img.u32(*pe) != quint32(0x00004550))   // "PE\0\0"
            return std::nullopt;
        // Widened to 64 bits before adding, so that a huge header offset cannot wrap round to a
        // small one. The COFF header after the 4-byte signature is 20 bytes long, with the section
        // count at 2 and the optional header's size at 16.
        const qint64 coff = qint64(*pe) + 4;
        const auto nSecciones = m_img.u16(coff + 2);
        const auto largoOpcional = m_img.u16(coff + 16);
        const qint64 opcional = coff + 20;
        const auto magia = m_img.u16(opcional);
        if (!nSecciones || !largoOpcional || !magia)
            return std::nullopt;
        qint64 directorios = 0;
        // 32-bit images (0x10B) and 64-bit ones (0x20B) have optional headers of different lengths
        // before the data directories; in both, the number of directories is the double word just
        // before the first.
        if (*magia == 0x10B)
            directorios = opcional + 96;
        else if (*magia == 0x20B)
            directorios = opcional + 112;
        else
            return std::nullopt;
        const auto nDirectorios = m_img.u32(directorios - 4);
        // The resource directory is the third of the 8-byte entries: it starts at 16 and ends at
        // 24, which must still lie within the optional header.
        if (!nDirectorios || *nDirectorios < 3 || directorios + 24 > opcional + *largoOpcional)
            return std::nullopt;
        const auto rvaRecursos = m_img.u32(directorios + 16);
        if (!rvaRecursos || *rvaRecursos == 0)
            return std::nullopt;

        // The section table starts where the optional header's declared size ends, not after a
        // fixed length. Its headers are 40 bytes each.
        const qint64 tabla = opcional + *largoOpcional;
        for (int i = 0; i < *nSecciones; ++i) {
            const qint64 s = tabla + 40LL * i;
            const auto va = m_img.u32(s + 12), tc = m_img.u32(s + 16), ic = m_img.u32(s + 20);
            if (!va || !tc || !ic)
                return std::nullopt;
            m_secciones.append({*va, *tc, *ic});
        }

        // The header gives the address in the loaded image, while the reads need an offset in the
        // file; the sections gathered above make the conversion possible.
        const auto raiz = desplazamiento(*rvaRecursos);
        if (!raiz)
            return std::nullopt;
        m_raiz = *raiz;
        // Type "version", then its first name (id 1 when present), then its first language.
        const auto porTipo = entrada(0, kTipoVersionArchivo, true);
        if (!porTipo || !esDirectorio(*porTipo))
            return std::nullopt;
        // The high bit of a target marks a further directory and is not part of its offset, so it
        // is masked off before going down a level.
        auto porNombre = entrada(*porTipo & 0x7FFFFFFF, 1, false);
        if (!porNombre || !esDirectorio(*porNombre))
            return std::nullopt;
        // Asks for id 0, so a language-neutral entry is preferred wherever it stands; the first
        // entry is taken only when there is none.
        const auto porIdioma = entrada(*porNombre & 0x7FFFFFFF, 0, false);
        if (!porIdioma || esDirectorio(*porIdioma))
            return std::nullopt;

        // The data entry's own position is relative to the resource root, but the address it holds
        // is one of the loaded image and goes through the sections again.
        const qint64 dato = m_raiz + *porIdioma;
        const auto rvaDato = m_img.u32(dato), largo = m_img.u32(dato + 4);
        if (!rvaDato || !largo)
            return std::nullopt;
        const auto inicio = desplazamiento(*rvaDato);
        // The whole block must lie in the file; `fija` relies on this when it reads the numbers
        // unchecked.
        if (!inicio || !m_img.contiene(*inicio, *largo))
            return std::nullopt;
        return fija(*inicio, *largo);
    }

private:
    static bool esDirectorio(quint32 destino) { return destino & 0x80000000u; }

    // File offset of an address of the loaded image.
    std::optional<qint64> desplazamiento(quint32 rva) const
    {
        for (const SeccionVersion &s : m_secciones) {
            // The first comparison keeps the unsigned subtraction from wrapping. The raw size is
            // the limit because addresses past it have no bytes in the file. With a section at
            // address 0x5000 stored at 0x3000, address 0x5010 gives offset 0x3010.
            if (rva >= s.direccion && rva - s.direccion < s.tamanoCrudo)
                return qint64(s.inicioCrudo) + (rva - s.direccion);
        }
        return std::nullopt;
    }

    // The target of an entry of the resource directory at `directorio` (relative to the root): the
    // entry with the id wanted, or, unless `exacto`, the first entry when none has it.
    std::optional<quint32> entrada(quint32 directorio, quint32 id, bool exacto) const
    {
        const qint64 d = m_raiz + directorio;
        // A directory has a 16-byte header, with the counts of named and numbered entries at 12
        // and 14, followed by entries of 8 bytes: name or id, then target.
        const auto nombradas = m_img.u16(d + 12), numeradas = m_img.u16(d + 14);
        if (!nombradas || !numeradas)
            return std::nullopt;
        const int total = *nombradas + *numeradas;
        std::optional<quint32> primera;
        for (int i = 0; i < total; ++i) {
            const auto nombre = m_img.u32(d + 16 + 8LL * i), destino = m_img.u32(d + 20 + 8LL * i);
            if (!nombre || !destino)
                return std::nullopt;
            if (!primera)
                primera = destino;
            // A name with the high bit set points to a text, so it is never compared as an id,
            // though such an entry can still serve as the first.
            if (!(*nombre & 0x80000000u) && *nombre == id)
                return destino;
        }
        return exacto ? std::nullopt : primera;
    }

    // The fixed structure that follows the block key "VS_VERSION_INFO".
    std::optional<Fija> fija(qint64 inicio, qint64 largo) const
    {
        static const QString kClave = QStringLiteral("VS_VERSION_INFO");
        const auto largoValor = m_img.u16(inicio + 2);
        // Three 16-bit words (block length, value length, type) come before the key, hence the 6;
        // the key takes two bytes a character and a closing zero.
        if (!largoValor || *largoValor < kLargoFija || largo < 6 + 2 * (kClave.size() + 1))
            return std::nullopt;
        // Runs one step past the last character to check the closing zero too, so a longer key
        // with the same beginning is refused.
        for (int i = 0; i <= kClave.size(); ++i) {
            const quint16 esperado = i < kClave.size() ? kClave.at(i).unicode() : 0;
            if (m_img.u16(inicio + 6 + 2 * i) != esperado)
                return std::nullopt;
        }
        // The value starts at the next multiple of 4 from the block's start: the key ends at 6 + 2
        // * 16 = 38, and (38 + 3) & ~3 gives 40.
        const qint64 valor = inicio + ((6 + 2 * (kClave.size() + 1) + 3) & ~3);
        if (valor + kLargoFija > inicio + largo)
            return std::nullopt;
        Fija f{};
        // Dereferenced without a test because the check above keeps all 52 bytes inside a block
        // already known to lie in the file.
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = *m_img.u32(valor + 4 * qint64(i));
        if (f[0] != kFirmaVersion)
            return std::nullopt;
        return f;
    }

    // Held by reference: the image must outlive the reader, as the temporary in `leerFija` does
    // until its statement ends.
    const Imagen &m_img;
    QList<SeccionVersion> m_secciones;
    qint64 m_raiz = 0;
};

std::optional<Fija> leerFija(const QString &ruta)
{
    QFile archivo(ruta);
    if (ruta.isEmpty() || !archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 largo = archivo.size();
    // The mapping lasts while `archivo` is open, and the result is a copy of the numbers, so
    // nothing points into it afterwards. When the file cannot be mapped, its bytes are read into
    // memory instead.
    if (const uchar *mapa = archivo.map(0, largo))
        return LectorPE(Imagen(mapa, largo)).leer();
    const QByteArray datos = archivo.readAll();
    return LectorPE(Imagen(reinterpret_cast<const uchar *>(datos.constData()), datos.size())).leer();
}

QString version(quint32 alta, quint32 baja)
{
    return QStringLiteral("%1.%2.%3.%4").arg(alta >> 16).arg(alta & 0xFFFF).arg(baja >> 16).arg(baja & 0xFFFF);
}

} // namespace

bool LeerVersionArchivo(FILEINFO &info)
{
    const auto f = leerFija(info.FullPath);
    if (!f) {
        // A file that is absent, cannot be opened or is not an executable ends in this same
        // message.
        ui().mensaje(QStringLiteral("No Version Info available!"), Icono::Ninguno, Botones::Aceptar, tituloPrograma());
        return false;
    }
    const quint32 estructura = (*f)[1], banderas = (*f)[7], sistema = (*f)[8], tipo = (*f)[9], subtipo = (*f)[10];

    info.StrucVersion = QStringLiteral("%1.%2").arg(estructura >> 16).arg(estructura & 0xFFFF);
    info.FileVersion = version((*f)[2], (*f)[3]);
    info.ProductVersion = version((*f)[4], (*f)[5]);

    // The flags as stored, not masked with the flags mask.
    static const std::pair<quint32, const char *> kBanderas[] = {
        {0x01, "Debug "}, {0x02, "PreRel "}, {0x04, "Patched "}, {0x08, "Private "}, {0x10, "Info "}, {0x20, "Special "}};
    // Emptied first because the loop appends, and `info` may hold an earlier reading. Flags 0x03
    // give "Debug PreRel ", with the blank at the end.
    info.FileFlags.clear();
    for (const auto &[bit, nombre] : kBanderas)
        if (banderas & bit)
            info.FileFlags += QLatin1String(nombre);

    // A value the tables do not list leaves its member as it was.
    switch (sistema) {
    case 0x10001:
        info.FileOS = QStringLiteral("DOS-Win16");
        break;
    case 0x10004:
        info.FileOS = QStringLiteral("DOS-Win32");
        break;
    case 0x20002:
        info.FileOS = QStringLiteral("OS/2-16 PM-16");
        break;
    case 0x30003:
        info.FileOS = QStringLiteral("OS/2-16 PM-32");
        break;
    case 0x40004:
        info.FileOS = QStringLiteral("NT-Win32");
        break;
    case 0:
        info.FileOS = QStringLiteral("Unknown");
        break;
    default:
        break;
    }

    static const char *const kTipos[] = {nullptr, "App", "DLL", "Driver", "Font", "VxD", nullptr, "Lib"};
    // Unlike the other members, the type is replaced by "Unknown" for a number outside the table
    // or in one of its gaps, such as 6.
    info.FileType = QLatin1String(tipo < std::size(kTipos) && kTipos[tipo] ? kTipos[tipo] : "Unknown");

    // Only drivers and fonts have a subtype text; for other types `FileSubType` keeps what it
    // held.
    if (tipo == 3) {
        static const char *const kControladores[] = {"Unknown",     "Printer drv", "Keyboard drv", "Language drv",
                                                     "Display drv", "Mouse drv",   "Network drv",  "System drv",
                                                     "Installable", "Sound drv",   "Comm drv"};
        if (subtipo < std::size(kControladores))
            info.FileSubType = QLatin1String(kControladores[subtipo]);
    } else if (tipo == 4) {
        static const char *const kFuentes[] = {nullptr, "Raster Font", "Vector Font", "TrueType Font"};
        if (subtipo >= 1 && subtipo < std::size(kFuentes))
            info.FileSubType = QLatin1String(kFuentes[subtipo]);
    }
    return true;
}

QString obtenerVersionDeTessoraExe(FILEINFO &info)
{
    try {
        info.FileName = QStringLiteral("tessora.exe");
        // The separator is added here because `FullPath` is a plain joining of folder and name.
        info.FilePath = Rutas::unir(Rutas::programFiles(), QStringLiteral("Tessora")) + QLatin1Char('/');
        info.FullPath = info.FilePath + info.FileName;
        // Without version information the reader has shown its own message; an executable
        // that cannot be read counts as no version at all, so the gate treats it as too old.
        if (!LeerVersionArchivo(info))
            return {};
        return info.ProductVersion;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("Error %1 (%2) in procedure obtenerVersionDeTessoraExe of Módulo Mod_Main")
                         .arg(e.numero())
                         .arg(e.descripcion()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
    return {};
}
