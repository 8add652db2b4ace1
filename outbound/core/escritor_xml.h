#pragma once

#include <QString>

// The outbound document is one text, built in memory tag by tag and written to its file only
// when every builder succeeded. Every builder writes its text through this writer, so that every
// value lands escaped: the platform always receives a well-formed document, whatever names,
// addresses or references the broker's data hold. The document is written in ISO-8859-1, so a
// character that the encoding cannot hold is written as "?".

// A value as the text of an element: "&", "<" and ">" escaped; characters outside ISO-8859-1, and
// the control characters that XML 1.0 cannot carry (all below U+0020 but tab, LF and CR), as "?".
QString EscaparXml(const QString &texto);
// The text of a comment ("<!--" + this + "-->"): characters as EscaparXml writes them, but "&", "<"
// and ">" as they are; a hyphen that would make "--" or end the comment is written as "_".
QString ComentarioXml(const QString &texto);

class EscritorXml
{
public:
    EscritorXml() = default;

    // "<etiqueta>" and "</etiqueta>".
    EscritorXml &abrir(const QString &etiqueta);
    EscritorXml &cerrar(const QString &etiqueta);
    // A value inside an element that is already open.
    EscritorXml &valor(const QString &texto);
    // "<etiqueta>" + the escaped value + "</etiqueta>"; an empty value gives the two tags together.
    EscritorXml &elemento(const QString &etiqueta, const QString &texto);
    // Text that another builder produced through this writer: appended unchanged.
    EscritorXml &fragmento(const QString &texto);

    const QString &texto() const { return m_texto; }
    bool vacio() const { return m_texto.isEmpty(); }
    void limpiar() { m_texto.clear(); }

private:
    QString m_texto;
};
