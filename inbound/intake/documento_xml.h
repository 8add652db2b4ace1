#pragma once

#include "components/error_sistema.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

class DocumentoXml;

// One node of a loaded inbound document, as the readers see it: an element, or a run of text (the
// text between two elements, however many character references, CDATA sections or comments split
// it). Text that holds only blanks between elements is no node, so every child node of an element
// that holds elements is an element. A node is a view: it is valid while its document lives, and a
// null node (an element that is not there) answers false.
class NodoXml
{
public:
    NodoXml() = default;

    explicit operator bool() const { return m_nodo != nullptr; }
    bool esElemento() const;
    // The qualified name, as written ("#document" for the document itself), and without its prefix.
    QString nombre() const;
    QString nombreLocal() const;
    // All text below the node, in document order, its references resolved.
    QString texto() const;
    // The node written back as XML: "&", "<" and ">" of its text as entity references, an element
    // without content as "<name/>".
    QString xml() const;

    // Every child node, in document order.
    QVector<NodoXml> hijos() const;
    // The first child element of that exact name, or a null node.
    NodoXml hijo(const QString &nombreElemento) const;
    // Every child element of that exact name, in document order.
    QVector<NodoXml> hijos_(const QString &nombreElemento) const;
    // The first element of that name in the subtree, the node itself included (depth first), or a
    // null node.
    NodoXml buscar(const QString &nombreElemento) const;

private:
    friend class DocumentoXml;
    // A run of text starts at a text node (Texto), or is an element's leading text (TextoDelElemento):
    // the parser keeps the text of an element's first child in the element itself, and the text
    // nodes that follow it up to the next element belong to the same run.
    enum class Tipo : unsigned char { Elemento, Texto, TextoDelElemento };
    NodoXml(pugi::xml_node_struct *nodo, Tipo tipo) : m_nodo(nodo), m_tipo(tipo) {}

    pugi::xml_node_struct *m_nodo = nullptr;
    Tipo m_tipo = Tipo::Elemento;
};

// A loaded inbound document: its bytes and the compact tree over them (names and texts are read from
// the bytes in place). The tree is the document's memory: it is returned when the document is
// destroyed or emptied.
class DocumentoXml
{
public:
    DocumentoXml();
    DocumentoXml(DocumentoXml &&otro) noexcept;
    DocumentoXml &operator=(DocumentoXml &&otro) noexcept;
    ~DocumentoXml();

    // The document node, whose children are the root element; a null node once emptied.
    NodoXml documento() const;
    // Returns the tree's memory; every node of it is then invalid.
    void vaciar();

    // How many documents hold a tree in this process: the readings' memory check.
    static int enMemoria() { return s_enMemoria.load(); }

private:
    friend DocumentoXml cargarDocumentoXml(QByteArray contenido, const QString &archivo);

    QByteArray m_contenido;
    std::unique_ptr<pugi::xml_document> m_arbol;
    static std::atomic<int> s_enMemoria;
};

// Gives the memory the process has freed back to the system, where the C library would keep it for
// the process (glibc); elsewhere the allocator returns it by itself.
void devolverMemoriaLibre();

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

// Loads the document's bytes (the encoding its declaration or its byte-order mark names, UTF-8
// without either). The loading is strict: a document that is not well-formed XML 1.0 (a declaration
// that names another version or contradicts the byte-order mark among it), that declares a DTD (its
// own, an outside one, entities), that refers to an entity XML does not predefine, or that nests deeper
// than any inbound document does, is refused as a whole; a document nested too deep is refused at that
// level, before the rest of it is read. `archivo` names the document in the error. Raises
// ErrorLecturaXml, with the line and column (counted from 1 and 0, the column in characters from the
// line's start; a line ends at LF, CR LF or a CR alone) where the document went wrong.
DocumentoXml cargarDocumentoXml(QByteArray contenido, const QString &archivo);
