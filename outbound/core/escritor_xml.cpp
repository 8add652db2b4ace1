#include "escritor_xml.h"

namespace {

// Whether XML 1.0 can carry the character in a document written in ISO-8859-1: the Latin-1
// characters, except the control characters other than tab, LF and CR, which no parser accepts.
bool seEscribeTalCual(QChar c)
{
    const char16_t u = c.unicode();
    if (u > 0xFF)
        return false;
    return u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r';
}

// Appends the character at i as the document writes it: itself, or one "?" when XML or the encoding
// cannot carry it (a character of two UTF-16 units is still one "?"). Gives the index of its last unit.
qsizetype agregarCaracter(QString &r, const QString &texto, qsizetype i)
{
    const QChar c = texto.at(i);
    if (seEscribeTalCual(c)) {
        r += c;
        return i;
    }
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
        ++i;
    r += QLatin1Char('?');
    return i;
}

// Whether the character goes into an element's text as it is.
bool sinEscapar(char16_t u)
{
    return u != u'&' && u != u'<' && u != u'>' && seEscribeTalCual(QChar(u));
}

} // namespace

QString EscaparXml(const QString &texto)
{
    // Most values carry nothing to escape: those are handed back as they are, without a copy.
    qsizetype i = 0;
    const qsizetype n = texto.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(texto.utf16());
    while (i < n && sinEscapar(p[i]))
        ++i;
    if (i == n)
        return texto;
    QString r;
    r.reserve(n + 8);
    r.append(QStringView(p, i));
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        switch (c.unicode()) {
        case '&':
            r += QStringLiteral("&amp;");
            break;
        case '<':
            r += QStringLiteral("&lt;");
            break;
        case '>':
            r += QStringLiteral("&gt;");
            break;
        default:
            i = agregarCaracter(r, texto, i);
        }
    }
    return r;
}

QString ComentarioXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // "--" may not appear inside a comment, nor may a "-" end it: such a hyphen becomes "_".
        if (texto.at(i) == QLatin1Char('-') && (i + 1 == texto.size() || texto.at(i + 1) == QLatin1Char('-')))
            r += QLatin1Char('_');
        else
            i = agregarCaracter(r, texto, i);
    }
    return r;
}

// Straight into the document's one text, a part at a time: no intermediate text per tag.
EscritorXml &EscritorXml::abrir(const QString &etiqueta)
{
    m_texto += QLatin1Char('<');
    m_texto += etiqueta;
    m_texto += QLatin1Char('>');
    return *this;
}

EscritorXml &EscritorXml::cerrar(const QString &etiqueta)
{
    m_texto += QLatin1String("</");
    m_texto += etiqueta;
    m_texto += QLatin1Char('>');
    return *this;
}

EscritorXml &EscritorXml::valor(const QString &texto)
{
    m_texto += EscaparXml(texto);
    return *this;
}

EscritorXml &EscritorXml::elemento(const QString &etiqueta, const QString &texto)
{
    return abrir(etiqueta).valor(texto).cerrar(etiqueta);
}

EscritorXml &EscritorXml::fragmento(const QString &texto)
{
    m_texto += texto;
    return *this;
}
