/*
 * Builds, byte by byte, a minimal Windows executable whose code only returns, with or without a
 * version resource, and can write it to disk. The work runs from the inside out: recursoVersion
 * nests the version blocks, seccionRecursos puts the resource directories before them, and
 * ejecutableConVersion works out the sizes and then writes headers, code and resources in file
 * order. Many offsets are fixed numbers, so a field added or removed must be matched in the sums
 * and offsets that count it.
 */
#include "ejecutable_con_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

namespace {

constexpr quint32 kAlineacionArchivo = 0x200;
constexpr quint32 kAlineacionSeccion = 0x1000;
constexpr quint32 kRvaCodigo = 0x1000;
// The code has the addresses from 0x1000 up to here, so code of more than 0x1000 bytes would run
// into the resources.
constexpr quint32 kRvaRecursos = 0x2000;
constexpr quint16 kTipoVersion = 16;   // the resource type of version information

// Little-endian writer over a growing buffer.
class Bytes
{
public:
    QByteArray datos;

    int pos() const { return int(datos.size()); }
    void u8(quint8 v) { datos.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        datos.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        datos.append(b, 4);
    }
    void u64(quint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        datos.append(b, 8);
    }
    void texto(const char *s, int largo)   // fixed-width, zero-filled
    {
        // Text longer than the field is cut; ".text" in 8 bytes gets three zeros.
        QByteArray t(s);
        t.resize(largo, '\0');
        datos.append(t);
    }
    void utf16z(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
        u16(0);
    }
    void alinear(int a)
    {
        // Counts from the start of this buffer, not of the final file.
        while (datos.size() % a)
            datos.append('\0');
    }
    void poner16(int en, quint16 v) { qToLittleEndian(v, datos.data() + en); }
};

quint32 alineado(quint32 v, quint32 a)
{
    // Rounds up to a multiple of a: 392 with 0x200 gives 512. A multiple, 0 included, stays as it
    // is.
    return (v + a - 1) / a * a;
}

// One block of a version resource: length, value length, type, key, value, children; each part
// starts on a 4-byte boundary of the block.
QByteArray bloque(const QString &clave, const QByteArray &valor, quint16 largoValor, quint16 tipo,
                  const QList<QByteArray> &hijos = {})
{
    Bytes b;
    // Holds the place of the block's length, which is known only once the children are in.
    b.u16(0);
    b.u16(largoValor);
    b.u16(tipo);
    b.utf16z(clave);
    b.alinear(4);
    b.datos.append(valor);
    for (const QByteArray &h : hijos) {
        // Each child was aligned from its own start, so it must begin on a multiple of 4 for its
        // inner parts to stay aligned.
        b.alinear(4);
        b.datos.append(h);
    }
    // The length includes the children but not the padding that a parent adds afterwards, and has
    // to fit in 16 bits.
    b.poner16(0, quint16(b.datos.size()));
    return b.datos;
}

QByteArray cadena(const QString &clave, const QString &valor)
{
    Bytes v;
    v.utf16z(valor);
    return bloque(clave, v.datos, quint16(valor.size() + 1), 1);
}

QString textoVersion(const std::array<quint16, 4> &p)
{
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

QByteArray recursoVersion(const VersionFija &v)
{
    Bytes fija;
    fija.u32(v.firma);
    fija.u32(v.estructura);
    fija.u32(quint32(v.archivo[0]) << 16 | v.archivo[1]);
    fija.u32(quint32(v.archivo[2]) << 16 | v.archivo[3]);
    fija.u32(quint32(v.producto[0]) << 16 | v.producto[1]);
    fija.u32(quint32(v.producto[2]) << 16 | v.producto[3]);
    fija.u32(v.mascaraBanderas);
    fija.u32(v.banderas);
    fija.u32(v.sistemaOperativo);
    fija.u32(v.tipo);
    fija.u32(v.subtipo);
    fija.u32(0);
    fija.u32(0);

    // The texts that Windows' file properties show, as a real executable carries them.
    const QByteArray tabla = bloque(QStringLiteral("040904b0"), {}, 0, 1,
                                    {cadena(QStringLiteral("FileVersion"), textoVersion(v.archivo)),
                                     cadena(QStringLiteral("ProductName"), QStringLiteral("Tessora")),
                                     cadena(QStringLiteral("ProductVersion"), textoVersion(v.producto))});
    const QByteArray textos = bloque(QStringLiteral("StringFileInfo"), {}, 0, 1, {tabla});
    Bytes traduccion;
    // Readers form the name of the text table from this pair, so it must match the key "040904b0"
    // above.
    traduccion.u16(0x0409);
    traduccion.u16(0x04b0);
    const QByteArray variables = bloque(QStringLiteral("VarFileInfo"), {}, 0, 1,
                                        {bloque(QStringLiteral("Translation"), traduccion.datos, 4, 0)});
    return bloque(QStringLiteral("VS_VERSION_INFO"), fija.datos, quint16(fija.datos.size()), 0, {textos, variables});
}

// The resource section: type 16, name 1, language 0x0409, then the data entry and the data.
QByteArray seccionRecursos(const VersionFija &v)
{
    const QByteArray datos = recursoVersion(v);
    Bytes b;
    // One directory with a single entry takes 16 + 8 = 24 bytes, so the three levels start at 0,
    // 24 and 48, the data entry at 72 and, 16 bytes later, the data at 88.
    auto directorio = [&b](quint32 id, quint32 destino) {
        b.u32(0);   // characteristics
        b.u32(0);   // time stamp
        b.u16(0);
        b.u16(0);   // version
        b.u16(0);   // named entries
        b.u16(1);   // id entries
        b.u32(id);
        b.u32(destino);
    };
    // The high bit says that the offset leads to another directory; the third level leaves it out
    // because 72 is the data entry. These offsets count from the start of the section.
    directorio(kTipoVersion, 0x80000000u | 24);
    directorio(1, 0x80000000u | 48);
    directorio(0x0409, 72);
    b.u32(kRvaRecursos + 88);   // the data, by its address in the image
    b.u32(quint32(datos.size()));
    b.u32(0);
    b.u32(0);
    b.datos.append(datos);
    return b.datos;
}

} // namespace

std::optional<std::array<quint16, 4>> partesVersion(const QString &version)
{
    const QStringList partes = version.trimmed().split(QLatin1Char('.'));
    if (partes.size() > 4)
        return std::nullopt;
    // Parts that are not given stay 0, so "3.5" becomes 3.5.0.0. An empty part, as in "1..2" or an
    // empty text, is not a number and gives no version.
    std::array<quint16, 4> r{};
    for (int i = 0; i < partes.size(); ++i) {
        bool ok = false;
        const uint n = partes[i].toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return std::nullopt;
        r[size_t(i)] = quint16(n);
    }
    return r;
}

QByteArray ejecutableConVersion(const std::optional<VersionFija> &version, bool pe32Plus)
{
    const QByteArray recursos = version ? seccionRecursos(*version) : QByteArray();
    const quint16 secciones = version ? 2 : 1;
    // Both lengths end with 16 directories of 8 bytes: 112 + 128 for 64 bits and 96 + 128 for 32.
    const quint16 largoOpcional = pe32Plus ? 240 : 224;
    // MS-DOS header, PE signature, file header and optional header. With 32 bits and two sections
    // this gives 312, plus 80 for the section table, 392, rounded up to 0x200.
    const quint32 inicioSecciones = 0x40 + 4 + 20 + largoOpcional;
    const quint32 largoCabeceras = alineado(inicioSecciones + 40u * secciones, kAlineacionArchivo);
    const quint32 crudoRecursos = alineado(quint32(recursos.size()), kAlineacionArchivo);
    const quint32 largoImagen = kRvaRecursos + (version ? alineado(quint32(recursos.size()), kAlineacionSeccion) : 0);

    Bytes b;
    // The MS-DOS header: only its signature and the place of the PE header count.
    b.texto("MZ", 0x3C);
    b.u32(0x40);
    b.texto("PE", 4);
    b.u16(pe32Plus ? 0x8664 : 0x014C);   // machine
    b.u16(secciones);
    b.u32(0);                             // time stamp
    b.u32(0);
    b.u32(0);                             // no symbols
    b.u16(largoOpcional);
    b.u16(pe32Plus ? 0x0022 : 0x0102);    // executable image (large addresses / 32-bit machine)

    b.u16(pe32Plus ? 0x20B : 0x10B);
    b.u8(14);
    b.u8(0);                              // linker version
    b.u32(kAlineacionArchivo);            // size of code
    b.u32(crudoRecursos);                 // size of initialised data
    b.u32(0);
    b.u32(kRvaCodigo);                    // entry point
    b.u32(kRvaCodigo);                    // base of code
    // Either branch writes 8 bytes, so the fields that follow keep the same offsets in both
    // formats.
    if (pe32Plus) {
        b.u64(0x140000000ull);
    } else {
        b.u32(kRvaRecursos);              // base of data
        b.u32(0x400000);                  // image base
    }
    b.u32(kAlineacionSeccion);
    b.u32(kAlineacionArchivo);
    b.u16(6);
    b.u16(0);                             // operating system version
    b.u16(0);
    b.u16(0);                             // image version
    b.u16(6);
    b.u16(0);                             // subsystem version
    b.u32(0);
    b.u32(largoImagen);
    b.u32(largoCabeceras);
    b.u32(0);                             // checksum
    b.u16(2);                             // graphical subsystem
    b.u16(0);
    // Four fields of 8 bytes instead of 4 make the 16 bytes between the two optional header
    // lengths.
    for (int i = 0; i < 4; ++i)           // stack and heap, reserve and commit
        pe32Plus ? b.u64(0x100000) : b.u32(0x100000);
    b.u32(0);
    b.u32(16);                            // data directories
    for (int i = 0; i < 16; ++i) {
        // Entry 2 is the resource directory; the others stay empty.
        const bool esRecursos = i == 2 && version;
        b.u32(esRecursos ? kRvaRecursos : 0);
        b.u32(esRecursos ? quint32(recursos.size()) : 0);
    }

    b.texto(".text", 8);
    // The size in memory is the single return byte, while the file keeps a full 0x200 block for
    // it.
    b.u32(1);
    b.u32(kRvaCodigo);
    b.u32(kAlineacionArchivo);
    b.u32(largoCabeceras);
    b.u32(0);
    b.u32(0);
    b.u16(0);
    b.u16(0);
    b.u32(0x60000020);                    // code, execute, read
    if (version) {
        b.texto(".rsrc", 8);
        b.u32(quint32(recursos.size()));
        b.u32(kRvaRecursos);
        b.u32(crudoRecursos);
        // The resources follow the one block of code in the file: 0x200 + 0x200 = 0x400.
        b.u32(largoCabeceras + kAlineacionArchivo);
        b.u32(0);
        b.u32(0);
        b.u16(0);
        b.u16(0);
        b.u32(0x40000040);                // initialised data, read
    }
    // Fills the headers up to largoCabeceras, already written above as the file position of the
    // code.
    b.alinear(int(kAlineacionArchivo));

    QByteArray codigo(int(kAlineacionArchivo), '\0');
    codigo[0] = char(0xC3);               // return
    b.datos.append(codigo);
    if (version) {
        b.datos.append(recursos);
        b.alinear(int(kAlineacionArchivo));
    }
    return b.datos;
}

bool escribirEjecutableConVersion(const QString &ruta, const QString &version)
{
    // Checked before the disk is touched, so a version that cannot be read leaves an existing file
    // as it was.
    const auto partes = partesVersion(version);
    if (!partes)
        return false;
    VersionFija v;
    v.archivo = *partes;
    v.producto = *partes;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray datos = ejecutableConVersion(v);
    // The flush brings out a write error still waiting in the buffer, such as a full disk, so that
    // it also gives false.
    return f.write(datos) == datos.size() && f.flush();
}
