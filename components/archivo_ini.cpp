/*
 * Turns the bytes of a configuration file into sections and entries held in memory, which the
 * lookups then search in file order. `desdeBytes` does the work: `decodificar` settles the
 * encoding and gives the text, which is then read line by line into the current section. Parsing
 * and lookups share `mismoNombre`, so a name that counts as repeated while reading is also the one
 * found later.
 */
#include "archivo_ini.h"

#include "texto_ansi.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

QString normalizado(QString nombre)
{
    return nombre.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A file without a byte order mark whose every other byte is zero is UTF-16 all the same: Notepad
// never writes one, but other tools do.
QString sinMarcaUtf16(const QByteArray &bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return {};
    qsizetype cerosPares = 0;
    qsizetype cerosImpares = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == 0)
            ++(i % 2 == 0 ? cerosPares : cerosImpares);
    }
    const qsizetype mitad = bytes.size() / 2;
    // Plain Latin text has its zeros in the high bytes, which come second in little-endian order:
    // "ab" is 61 00 62 00, with two zeros at odd places and none at even ones. Zeros at both kinds
    // of place decide nothing.
    if (cerosImpares * 2 > mitad && cerosPares == 0)
        return QStringLiteral("UTF-16LE");
    if (cerosPares * 2 > mitad && cerosImpares == 0)
        return QStringLiteral("UTF-16BE");
    return {};
}

// The order of the tests matters: the zero pattern is tried before UTF-8, because zero bytes are
// valid UTF-8 and would pass as characters. Windows-1252 comes last, for bytes that UTF-8 refuses.
QString decodificar(QByteArray bytes, QString &codificacion)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        codificacion = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        codificacion = le ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        QStringDecoder d(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    if (const QString utf16 = sinMarcaUtf16(bytes); !utf16.isEmpty()) {
        codificacion = utf16;
        QStringDecoder d(utf16 == QLatin1String("UTF-16LE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(bytes);
    }
    // Stateless makes a sequence cut off at the end an error, instead of one awaiting more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) {
        codificacion = QStringLiteral("UTF-8");
        return texto;
    }
    codificacion = QStringLiteral("Windows-1252");
    return desdeWindows1252(bytes);
}

} // namespace

bool ArchivoIni::mismoNombre(const QString &a, const QString &b)
{
    return normalizado(a).compare(normalizado(b), Qt::CaseInsensitive) == 0;
}

ArchivoIni ArchivoIni::leer(const QString &ruta)
{
    QFile f(ruta);
    // The encoding stays empty here, whereas a file that opens but has no bytes reads as "UTF-8".
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return desdeBytes(f.readAll());
}

ArchivoIni ArchivoIni::desdeBytes(const QByteArray &bytes)
{
    ArchivoIni ini;
    const QString texto = decodificar(bytes, ini.m_codificacion);
    // An index and not a pointer, since appending a section can move the others in memory.
    qsizetype actual = -1;
    for (QStringView linea : QStringView(texto).split(QLatin1Char('\n'))) {
        // Trimming also removes the "\r" that Windows line ends leave after the split.
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char(';')) || linea.startsWith(QLatin1Char('#')))
            continue;
        if (linea.startsWith(QLatin1Char('['))) {
            const qsizetype cierre = linea.indexOf(QLatin1Char(']'));
            // Without a closing bracket the name runs to the end of the line.
            const QString nombre = linea.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed().toString();
            // A section that appears again continues the first one, so its entries are joined
            // under the name first written.
            actual = ini.indice(nombre);
            if (actual < 0) {
                ini.m_secciones.append(Seccion{nombre, {}});
                actual = ini.m_secciones.size() - 1;
            }
            continue;
        }
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        // Skips lines without "=" or without a key, and those before the first section.
        if (igual <= 0 || actual < 0)
            continue;
        Entrada e;
        e.clave = linea.left(igual).trimmed().toString();
        // Only the first "=" divides the line: "a=b=c" gives key "a" and value "b=c".
        e.valor = linea.mid(igual + 1).trimmed().toString();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one. Blanks inside the quotes survive, as trimming came earlier.
        if (e.valor.size() >= 2 && e.valor.startsWith(QLatin1Char('"')) && e.valor.endsWith(QLatin1Char('"'))) {
            e.valor = e.valor.mid(1, e.valor.size() - 2);
            e.entreComillas = true;
        }
        QList<Entrada> &lista = ini.m_secciones[actual].entradas;
        const bool repetida = std::any_of(lista.cbegin(), lista.cend(),
                                          [&](const Entrada &otra) { return mismoNombre(otra.clave, e.clave); });
        if (!repetida)
            lista.append(e);
    }
    return ini;
}

qsizetype ArchivoIni::indice(const QString &nombre) const
{
    for (qsizetype i = 0; i < m_secciones.size(); ++i) {
        if (mismoNombre(m_secciones.at(i).nombre, nombre))
            return i;
    }
    return -1;
}

const ArchivoIni::Seccion *ArchivoIni::buscar(const QString &nombre) const
{
    const qsizetype i = indice(nombre);
    // Points into the object's own list, so it holds only while the object lives unchanged.
    return i < 0 ? nullptr : &m_secciones.at(i);
}

QString ArchivoIni::seccion(const QString &nombre) const
{
    const Seccion *s = buscar(nombre);
    return s ? s->nombre : QString();
}

QList<ArchivoIni::Entrada> ArchivoIni::entradas(const QString &seccion) const
{
    const Seccion *s = buscar(seccion);
    return s ? s->entradas : QList<Entrada>();
}

QString ArchivoIni::valor(const QString &seccion, const QString &clave) const
{
    for (const Entrada &e : entradas(seccion)) {
        if (mismoNombre(e.clave, clave))
            return e.valor;
    }
    return {};
}
