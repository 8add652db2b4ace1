#pragma once

#include "components/error_sistema.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

// An inbound document loaded into a small tree: elements with their attributes and text, in document
// order. Text that holds only blanks between elements is dropped, so every child node of an element
// that holds elements is an element. The loading is strict: a document that is not well-formed, that
// declares a DTD (its own, an outside one, entities), or that nests deeper than any inbound document
// does, is refused as a whole before anything of it is used.
class NodoXml
{
public:
    enum class Tipo { Elemento, Texto };

    Tipo tipo = Tipo::Elemento;
    QString nombre;        // qualified name, as written
    QString nombreLocal;   // without prefix
    QVector<std::pair<QString, QString>> atributos;
    QString valor;         // a text node's text
    std::vector<NodoXml> hijos;
    qint64 linea = 0;
    qint64 columna = 0;

    bool esElemento() const { return tipo == Tipo::Elemento; }
    // All text below the node, in document order.
    QString texto() const;
    // The node written back as XML: "&", "<" and ">" of its text as entity references, an element
    // without content as "<name/>".
    QString xml() const;

    // The first child element of that exact name, or none.
    const NodoXml *hijo(const QString &nombreElemento) const;
    // Every child element of that exact name, in document order.
    QVector<const NodoXml *> hijos_(const QString &nombreElemento) const;
    // The first element of that name in the subtree, the node itself included (depth first).
    const NodoXml *buscar(const QString &nombreElemento) const;
};

// A document refused by the loader: where it stopped and why.
class ErrorLecturaXml : public ErrorSistema
{
public:
    ErrorLecturaXml(QString archivo, qint64 linea, qint64 columna, QString motivo);

    const QString &archivo() const { return m_archivo; }
    qint64 linea() const { return m_linea; }
    qint64 columna() const { return m_columna; }
    const QString &motivo() const { return m_motivo; }

    static constexpr long kNumero = -1072896680;   // the parser's "document is not well-formed"

private:
    QString m_archivo;
    qint64 m_linea;
    qint64 m_columna;
    QString m_motivo;
};

// Deeper than this the loader refuses the document: an inbound document is a handful of levels deep.
inline constexpr int kProfundidadMaximaXml = 64;

// Loads the document's bytes (the encoding its declaration names, UTF-8 without one). `archivo`
// names the document in the error. Raises ErrorLecturaXml.
NodoXml cargarDocumentoXml(const QByteArray &contenido, const QString &archivo);
