#include "escritor_xml.h"

QString EscaparXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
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
            if (c.unicode() <= 0xFF) {
                r += c;
            } else {
                // A character beyond the encoding is one "?", also when it takes two UTF-16 units.
                if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
                    ++i;
                r += QLatin1Char('?');
            }
        }
    }
    return r;
}

EscritorXml &EscritorXml::abrir(const QString &etiqueta)
{
    m_texto += QLatin1Char('<') + etiqueta + QLatin1Char('>');
    return *this;
}

EscritorXml &EscritorXml::cerrar(const QString &etiqueta)
{
    m_texto += QStringLiteral("</") + etiqueta + QLatin1Char('>');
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
