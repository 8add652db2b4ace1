#include "texto_ansi.h"

namespace {

// Characters of Windows-1252 at 0x80..0x9F; 0 where the code page defines none.
constexpr char16_t kTabla1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Walks the text by runs: a run of characters the code page holds at their own value goes through
// Qt's conversion at once; any other character is looked up on its own, a character outside
// the basic plane (two UTF-16 units) giving a single "?".
template<typename Propio, typename Byte>
QByteArray codificar(const QString &texto, Propio propio, Byte byteDe)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(texto.utf16());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && propio(p[i]))
        ++i;
    if (i == n)
        return texto.toLatin1();
    QByteArray r;
    r.reserve(n);
    r.append(QStringView(p, i).toLatin1());
    while (i < n) {
        const QChar c(p[i]);
        if (c.isHighSurrogate() && i + 1 < n && QChar(p[i + 1]).isLowSurrogate()) {
            r.append('?');
            i += 2;
        } else {
            r.append(byteDe(p[i]));
            ++i;
        }
        const qsizetype desde = i;
        while (i < n && propio(p[i]))
            ++i;
        if (i > desde)
            r.append(QStringView(p + desde, i - desde).toLatin1());
    }
    return r;
}

bool propioLatin1(char16_t u)
{
    return u <= 0xFF;
}

bool propio1252(char16_t u)
{
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
}

char byteLatin1(char16_t u)
{
    return u <= 0xFF ? static_cast<char>(u) : '?';
}

char byte1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kTabla1252[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray aLatin1(const QString &texto)
{
    return codificar(texto, propioLatin1, byteLatin1);
}

QString desdeLatin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray aWindows1252(const QString &texto)
{
    return codificar(texto, propio1252, byte1252);
}

QString desdeWindows1252(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        r.append(QChar(u >= 0x80 && u <= 0x9F ? kTabla1252[u - 0x80] : char16_t(u)));
    }
    return r;
}
