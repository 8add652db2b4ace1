#include "documento_xml.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

std::atomic<int> DocumentoXml::s_enMemoria{0};

namespace {

pugi::xml_node nodoPugi(pugi::xml_node_struct *n)
{
    return pugi::xml_node(n);
}

bool esTexto(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Text as the document wrote it: the tree keeps it raw (the loader checked every reference), so the
// references and line ends are resolved when it is read. CDATA is taken as it stands.
void agregarCrudo(const char *s, bool cdata, bool atributo, QByteArray &destino)
{
    for (const char *p = s; *p;) {
        const char c = *p;
        if (c == '\r') {
            destino += atributo ? ' ' : '\n';
            p += p[1] == '\n' ? 2 : 1;
            continue;
        }
        if (atributo && (c == '\n' || c == '\t')) {
            destino += ' ';
            ++p;
            continue;
        }
        if (c != '&' || cdata) {
            destino += c;
            ++p;
            continue;
        }
        const char *fin = std::strchr(p, ';');   // the loader saw it there
        const QByteArray ref(p + 1, fin - p - 1);
        p = fin + 1;
        if (ref == "amp")
            destino += '&';
        else if (ref == "lt")
            destino += '<';
        else if (ref == "gt")
            destino += '>';
        else if (ref == "quot")
            destino += '"';
        else if (ref == "apos")
            destino += '\'';
        else {
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            const char32_t cp = static_cast<char32_t>(ref.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10));
            destino += QString::fromUcs4(&cp, 1).toUtf8();
        }
    }
}

QString decodificar(const char *s, bool cdata, bool atributo)
{
    if (!std::strpbrk(s, atributo ? "&\r\n\t" : cdata ? "\r" : "&\r"))
        return QString::fromUtf8(s);
    QByteArray r;
    agregarCrudo(s, cdata, atributo, r);
    return QString::fromUtf8(r);
}

QString escaparTexto(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        if (c == QLatin1Char('&'))
            r += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            r += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            r += QLatin1String("&gt;");
        else
            r += c;
    }
    return r;
}

QString escaparAtributo(const QString &t)
{
    return escaparTexto(t).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

// "xmlns" and "xmlns:prefix" declare names, they say nothing of the element: a namespace-aware
// reader does not count them among its attributes.
bool esDeclaracionDeEspacio(const char *nombre)
{
    return std::strcmp(nombre, "xmlns") == 0 || std::strncmp(nombre, "xmlns:", 6) == 0;
}

// The text nodes of a run, from `desde` up to the next element.
QString textoDesde(pugi::xml_node desde)
{
    QString r;
    for (pugi::xml_node n = desde; n && esTexto(n); n = n.next_sibling())
        r += decodificar(n.value(), n.type() == pugi::node_cdata, false);
    return r;
}

// The first child node that the text kept in the element does not take.
pugi::xml_node primeroTrasTexto(pugi::xml_node e)
{
    pugi::xml_node n = e.first_child();
    if (*e.value())
        while (n && esTexto(n))
            n = n.next_sibling();
    return n;
}

void agregarTexto(pugi::xml_node e, QString &destino)
{
    if (*e.value())
        destino += decodificar(e.value(), false, false);
    for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            agregarTexto(n, destino);
        else if (esTexto(n))
            destino += decodificar(n.value(), n.type() == pugi::node_cdata, false);
    }
}

void agregarXml(pugi::xml_node e, QString &destino)
{
    const QString nombre = QString::fromUtf8(e.name());
    destino += QLatin1Char('<') + nombre;
    for (pugi::xml_attribute a : e.attributes())
        if (!esDeclaracionDeEspacio(a.name()))
            destino += QLatin1Char(' ') + QString::fromUtf8(a.name()) + QLatin1String("=\"")
                   + escaparAtributo(decodificar(a.value(), false, true)) + QLatin1Char('"');
    if (!*e.value() && !e.first_child()) {
        destino += QLatin1String("/>");
        return;
    }
    destino += QLatin1Char('>');
    if (*e.value())
        destino += escaparTexto(decodificar(e.value(), false, false));
    for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element)
            agregarXml(n, destino);
        else if (esTexto(n))
            destino += escaparTexto(decodificar(n.value(), n.type() == pugi::node_cdata, false));
    }
    destino += QLatin1String("</") + nombre + QLatin1Char('>');
}

pugi::xml_node buscarEn(pugi::xml_node n, const QByteArray &nombre)
{
    if (n.type() == pugi::node_element && nombre == n.name())
        return n;
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        if (h.type() == pugi::node_element)
            if (pugi::xml_node r = buscarEn(h, nombre))
                return r;
    return {};
}

} // namespace

bool NodoXml::esElemento() const
{
    return m_tipo == Tipo::Elemento;
}

QString NodoXml::nombre() const
{
    if (m_tipo != Tipo::Elemento)
        return {};
    const pugi::xml_node n = nodoPugi(m_nodo);
    return n.type() == pugi::node_document ? QStringLiteral("#document") : QString::fromUtf8(n.name());
}

QString NodoXml::nombreLocal() const
{
    const QString n = nombre();
    return n.mid(n.indexOf(QLatin1Char(':')) + 1);
}

QString NodoXml::texto() const
{
    if (!m_nodo)
        return {};
    const pugi::xml_node n = nodoPugi(m_nodo);
    switch (m_tipo) {
    case Tipo::Texto:
        return textoDesde(n);
    case Tipo::TextoDelElemento:
        return decodificar(n.value(), false, false) + textoDesde(n.first_child());
    case Tipo::Elemento:
        break;
    }
    QString r;
    agregarTexto(n, r);
    return r;
}

QString NodoXml::xml() const
{
    if (!m_nodo)
        return {};
    if (m_tipo != Tipo::Elemento)
        return escaparTexto(texto());
    QString r;
    const pugi::xml_node n = nodoPugi(m_nodo);
    if (n.type() == pugi::node_document) {
        for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
            if (h.type() == pugi::node_element)
                agregarXml(h, r);
        return r;
    }
    agregarXml(n, r);
    return r;
}

QVector<NodoXml> NodoXml::hijos() const
{
    QVector<NodoXml> r;
    if (!m_nodo || m_tipo != Tipo::Elemento)
        return r;
    const pugi::xml_node e = nodoPugi(m_nodo);
    if (*e.value())
        r.append(NodoXml(m_nodo, Tipo::TextoDelElemento));
    bool enTexto = false;
    for (pugi::xml_node n = primeroTrasTexto(e); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            r.append(NodoXml(n.internal_object(), Tipo::Elemento));
            enTexto = false;
        } else if (esTexto(n) && !enTexto) {
            r.append(NodoXml(n.internal_object(), Tipo::Texto));
            enTexto = true;
        }
    }
    return r;
}

NodoXml NodoXml::hijo(const QString &nombreElemento) const
{
    if (!m_nodo || m_tipo != Tipo::Elemento)
        return {};
    const QByteArray nombre = nombreElemento.toUtf8();
    for (pugi::xml_node n = nodoPugi(m_nodo).first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && nombre == n.name())
            return NodoXml(n.internal_object(), Tipo::Elemento);
    return {};
}

QVector<NodoXml> NodoXml::hijos_(const QString &nombreElemento) const
{
    QVector<NodoXml> r;
    if (!m_nodo || m_tipo != Tipo::Elemento)
        return r;
    const QByteArray nombre = nombreElemento.toUtf8();
    for (pugi::xml_node n = nodoPugi(m_nodo).first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && nombre == n.name())
            r.append(NodoXml(n.internal_object(), Tipo::Elemento));
    return r;
}

NodoXml NodoXml::buscar(const QString &nombreElemento) const
{
    if (!m_nodo || m_tipo != Tipo::Elemento)
        return {};
    const pugi::xml_node r = buscarEn(nodoPugi(m_nodo), nombreElemento.toUtf8());
    return r ? NodoXml(r.internal_object(), Tipo::Elemento) : NodoXml();
}

DocumentoXml::DocumentoXml() = default;

DocumentoXml::DocumentoXml(DocumentoXml &&otro) noexcept
    : m_contenido(std::move(otro.m_contenido)), m_arbol(std::move(otro.m_arbol))
{
}

DocumentoXml &DocumentoXml::operator=(DocumentoXml &&otro) noexcept
{
    if (this != &otro) {
        vaciar();
        m_contenido = std::move(otro.m_contenido);
        m_arbol = std::move(otro.m_arbol);
    }
    return *this;
}

DocumentoXml::~DocumentoXml()
{
    vaciar();
}

NodoXml DocumentoXml::documento() const
{
    return m_arbol ? NodoXml(m_arbol->internal_object(), NodoXml::Tipo::Elemento) : NodoXml();
}

void DocumentoXml::vaciar()
{
    if (!m_arbol)
        return;
    --s_enMemoria;
    m_arbol.reset();
    m_contenido = QByteArray();
    devolverMemoriaLibre();
}

void devolverMemoriaLibre()
{
#if defined(__GLIBC__)
    // The tree and the records read from it are many small blocks, which the C library keeps for the
    // process once freed: a document of tens of megabytes would hold its size several times over long
    // after its reading.
    malloc_trim(0);
#endif
}

ErrorLecturaXml::ErrorLecturaXml(QString archivo, qint64 linea, qint64 columna, QString motivo)
    : ErrorSistema(kNumero,
                   QStringLiteral("%1, línea %2, columna %3: %4").arg(archivo).arg(linea).arg(columna).arg(motivo)),
      m_archivo(std::move(archivo)), m_linea(linea), m_columna(columna), m_motivo(std::move(motivo))
{
}

namespace {

// A place in the document and what is wrong there.
struct Fallo
{
    size_t desplazamiento;
    QString motivo;
};

bool caracterXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The bytes must be UTF-8 of characters XML admits: a document in another encoding that does not say
// so, or with control characters, is not a document. Keeps where every line starts, for the errors.
std::optional<Fallo> revisarBytes(const char *datos, size_t tamano, std::vector<size_t> &lineas)
{
    const auto *b = reinterpret_cast<const unsigned char *>(datos);
    for (size_t i = 0; i < tamano;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
                return Fallo{i, QStringLiteral("carácter no admitido en un documento XML (código %1)").arg(c)};
            if (c == '\n')
                lineas.push_back(i + 1);
            ++i;
            continue;
        }
        const int largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t cp = largo == 4 ? c & 0x07 : largo == 3 ? c & 0x0F : c & 0x1F;
        bool bien = largo > 0 && i + largo <= tamano;
        for (int k = 1; bien && k < largo; ++k) {
            bien = (b[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // The shortest form only, and no surrogate halves.
        const char32_t menor = largo == 4 ? 0x10000 : largo == 3 ? 0x800 : 0x80;
        if (!bien || cp < menor || !caracterXml(cp))
            return Fallo{i, QStringLiteral("el contenido no está codificado como declara el documento (UTF-8 si no declara otra codificación)")};
        i += largo;
    }
    return std::nullopt;
}

// Every "&" of a text starts one of XML's own references; "]]>" closes nothing in a text.
std::optional<Fallo> revisarTexto(const char *s, const char *base, bool atributo)
{
    for (const char *p = s; *p; ++p) {
        if (atributo && *p == '<')
            return Fallo{size_t(p - base), QStringLiteral("un valor de atributo no puede contener \"<\"")};
        if (!atributo && *p == ']' && std::strncmp(p, "]]>", 3) == 0)
            return Fallo{size_t(p - base), QStringLiteral("la secuencia \"]]>\" no puede aparecer en el texto")};
        if (*p != '&')
            continue;
        const char *fin = std::strchr(p, ';');
        const QByteArray ref = fin ? QByteArray(p + 1, fin - p - 1) : QByteArray(p + 1);
        bool bien = fin && (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos");
        if (fin && !bien && ref.startsWith('#')) {
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            const QByteArray cifras = ref.mid(hex ? 2 : 1);
            bool ok = !cifras.isEmpty() && cifras.size() <= 8;
            for (const char c : cifras)
                ok = ok && (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
            bien = ok && caracterXml(static_cast<char32_t>(cifras.toUInt(nullptr, hex ? 16 : 10)));
        }
        if (!bien) {
            const QByteArray nombre = ref.left(40);
            return Fallo{size_t(p - base), QStringLiteral("referencia a una entidad no declarada: ") + QString::fromUtf8(nombre)};
        }
        p = fin;
    }
    return std::nullopt;
}

// The prefix of a qualified name when neither the element nor any element around it declares it
// ("xml" is declared by XML itself); none for a name without prefix.
std::optional<QByteArray> prefijoSinDeclarar(pugi::xml_node elemento, const char *nombre)
{
    const char *dosPuntos = std::strchr(nombre, ':');
    if (!dosPuntos)
        return std::nullopt;
    const QByteArray prefijo(nombre, dosPuntos - nombre);
    if (prefijo == "xml")
        return std::nullopt;
    const QByteArray declaracion = "xmlns:" + prefijo;
    for (pugi::xml_node n = elemento; n && n.type() == pugi::node_element; n = n.parent())
        if (n.attribute(declaracion.constData()))
            return std::nullopt;
    return prefijo;
}

// What the parser leaves to the loader, node by node in document order: no DTD, no nesting beyond the
// limit, no reference to an entity that XML does not predefine, one root element.
std::optional<Fallo> revisarArbol(pugi::xml_node documento, const char *base, size_t tamano)
{
    const auto lugar = [&](const char *p) { return p >= base && p < base + tamano ? size_t(p - base) : size_t(0); };
    int elementos = 0;
    struct Nivel
    {
        pugi::xml_node nodo;
        int profundidad;
    };
    std::vector<Nivel> pendientes;
    for (pugi::xml_node n = documento.last_child(); n; n = n.previous_sibling())
        pendientes.push_back({n, 1});
    while (!pendientes.empty()) {
        const auto [n, profundidad] = pendientes.back();
        pendientes.pop_back();
        switch (n.type()) {
        case pugi::node_doctype: {
            // Entity declarations (the nested expansions of a "billion laughs") and outside DTDs or
            // entities (files or addresses read on the sender's behalf) have no place in an inbound
            // document; nor a DTD of its own: declarations (default attribute values among them) would
            // change what the document says.
            const QByteArray dtd(n.value());
            const qsizetype subconjunto = dtd.indexOf('[');
            const QByteArray cabeza = subconjunto < 0 ? dtd : dtd.left(subconjunto);
            const size_t inicio = lugar(n.value());
            if (dtd.contains("<!ENTITY"))
                return Fallo{inicio, QStringLiteral("el documento declara entidades en su DOCTYPE")};
            if (cabeza.contains("SYSTEM") || cabeza.contains("PUBLIC"))
                return Fallo{inicio, QStringLiteral("el documento hace referencia a una DTD externa")};
            return Fallo{inicio, QStringLiteral("el documento declara una DTD")};
        }
        case pugi::node_element: {
            const size_t inicio = lugar(n.name()) > 0 ? lugar(n.name()) - 1 : 0;   // its "<"
            if (profundidad == 1 && ++elementos > 1)
                return Fallo{inicio, QStringLiteral("el documento tiene más de un elemento raíz")};
            if (profundidad > kProfundidadMaximaXml)
                return Fallo{inicio, QStringLiteral("el documento anida más de %1 niveles").arg(kProfundidadMaximaXml)};
            if (const auto prefijo = prefijoSinDeclarar(n, n.name()))
                return Fallo{inicio, QStringLiteral("prefijo de espacio de nombres no declarado: ") + QString::fromUtf8(*prefijo)};
            for (pugi::xml_attribute a : n.attributes()) {
                if (!esDeclaracionDeEspacio(a.name()))
                    if (const auto prefijo = prefijoSinDeclarar(n, a.name()))
                        return Fallo{lugar(a.name()),
                                     QStringLiteral("prefijo de espacio de nombres no declarado: ") + QString::fromUtf8(*prefijo)};
                for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                    if (std::strcmp(a.name(), b.name()) == 0)
                        return Fallo{size_t(b.name() - base), QStringLiteral("atributo repetido: ") + QString::fromUtf8(b.name())};
                if (auto f = revisarTexto(a.value(), base, true))
                    return f;
            }
            if (auto f = revisarTexto(n.value(), base, false))
                return f;
            for (pugi::xml_node h = n.last_child(); h; h = h.previous_sibling())
                pendientes.push_back({h, profundidad + 1});
            break;
        }
        case pugi::node_pcdata:
            if (auto f = revisarTexto(n.value(), base, false))
                return f;
            break;
        default:
            break;   // CDATA, declaration, comments, processing instructions
        }
    }
    return std::nullopt;
}

QString motivoParser(pugi::xml_parse_status estado)
{
    switch (estado) {
    case pugi::status_end_element_mismatch:
        return QStringLiteral("la etiqueta de cierre no corresponde a la de apertura, o el documento termina antes de cerrarla");
    case pugi::status_unrecognized_tag:
        return QStringLiteral("etiqueta no reconocida");
    case pugi::status_bad_pi:
        return QStringLiteral("declaración o instrucción de procesamiento mal formada");
    case pugi::status_bad_comment:
        return QStringLiteral("comentario mal formado");
    case pugi::status_bad_cdata:
        return QStringLiteral("sección CDATA mal formada");
    case pugi::status_bad_doctype:
        return QStringLiteral("DOCTYPE mal formado");
    case pugi::status_bad_pcdata:
        return QStringLiteral("texto mal formado");
    case pugi::status_bad_start_element:
        return QStringLiteral("etiqueta de apertura mal formada");
    case pugi::status_bad_attribute:
        return QStringLiteral("atributo mal formado");
    case pugi::status_bad_end_element:
        return QStringLiteral("etiqueta de cierre mal formada");
    case pugi::status_no_document_element:
        return QStringLiteral("el documento no tiene elemento raíz");
    default:
        return QStringLiteral("el documento no se pudo leer");
    }
}

// The encoding the document declares in its first line, when it names one.
QByteArray codificacionDeclarada(const QByteArray &contenido)
{
    if (!contenido.startsWith("<?xml"))
        return {};
    const qsizetype fin = contenido.indexOf("?>");
    if (fin < 0)
        return {};
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._-]*)[\"']"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(contenido.left(fin)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

} // namespace

DocumentoXml cargarDocumentoXml(QByteArray contenido, const QString &archivo)
{
    // A document in another encoding than UTF-8 is read in UTF-8, the only one the tree keeps: its
    // lines and characters stay where they were.
    const std::optional<QStringConverter::Encoding> marca = QStringConverter::encodingForData(contenido, u'<');
    if (marca && *marca != QStringConverter::Utf8) {
        QStringDecoder decodificador(*marca);
        contenido = QString(decodificador(contenido)).toUtf8();
        if (decodificador.hasError())
            throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("el contenido no está codificado como declara el documento"));
    }
    if (contenido.startsWith("\xEF\xBB\xBF"))
        contenido.remove(0, 3);
    const QByteArray declarada = codificacionDeclarada(contenido);
    if (!declarada.isEmpty() && declarada.compare("UTF-8", Qt::CaseInsensitive) != 0
        && declarada.compare("UTF8", Qt::CaseInsensitive) != 0 && !marca.has_value()) {
        QStringDecoder decodificador(declarada.constData());
        if (!decodificador.isValid())
            throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("codificación no admitida: ") + QString::fromLatin1(declarada));
        contenido = QString(decodificador(contenido)).toUtf8();
        if (decodificador.hasError())
            throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("el contenido no está codificado como declara el documento"));
    }

    if (contenido.isEmpty())
        throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("el documento está vacío"));
    char *datos = contenido.data();
    const size_t tamano = size_t(contenido.size());
    std::vector<size_t> lineas{0};
    const auto rechazar = [&](const Fallo &f) {
        const size_t linea = size_t(std::upper_bound(lineas.begin(), lineas.end(), f.desplazamiento) - lineas.begin());
        qint64 columna = 0;   // characters, not bytes
        for (size_t i = lineas[linea - 1]; i < f.desplazamiento && i < tamano; ++i)
            if ((static_cast<unsigned char>(datos[i]) & 0xC0) != 0x80)
                ++columna;
        return ErrorLecturaXml(archivo, qint64(linea), columna, f.motivo);
    };
    if (const auto f = revisarBytes(datos, tamano, lineas))
        throw rechazar(*f);

    // The tree points into the bytes, which the parser leaves as they are except for the ends it
    // marks: references and line ends are resolved when a text is read, after the walk below
    // checked them.
    DocumentoXml doc;
    doc.m_arbol = std::make_unique<pugi::xml_document>();
    ++DocumentoXml::s_enMemoria;
    // The parser ends its buffer on its last byte: given the terminating zero that the bytes carry
    // after their end, it keeps the document's own last byte, and a document cut short is reported
    // at its end.
    const pugi::xml_parse_result r = doc.m_arbol->load_buffer_inplace(
        datos, tamano + 1, pugi::parse_cdata | pugi::parse_doctype | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    // The first fault in the document is the one reported, as a reader from the start meets it.
    std::optional<Fallo> falla = revisarArbol(doc.m_arbol->root(), datos, tamano);
    if (!r) {
        // An element left open is reported where the document ends; a closing tag of another name
        // where that name stands.
        size_t donde = size_t(r.offset);
        if (r.status == pugi::status_end_element_mismatch && !(donde > 0 && donde <= tamano && datos[donde - 1] == '/'))
            donde = tamano;
        if (!falla || falla->desplazamiento >= donde)
            falla = Fallo{donde, motivoParser(r.status)};
    }
    if (falla)
        throw rechazar(*falla);
    // Nothing but blanks, comments and processing instructions around the root element: the parser
    // leaves text outside it alone.
    const pugi::xml_node raiz = doc.m_arbol->document_element();
    const size_t inicioRaiz = size_t(raiz.name() - datos) - 1;
    for (size_t i = 0; i < inicioRaiz;) {
        const char *p = datos + i;
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++i;
            continue;
        }
        const char *fin = nullptr;
        size_t cierre = 0;
        if (std::strncmp(p, "<?", 2) == 0) {
            if (i > 0 && std::strncmp(p, "<?xml", 5) == 0 && std::strchr(" \t\r\n", p[5]))
                throw rechazar(Fallo{i, QStringLiteral("la declaración XML debe estar al comienzo del documento")});
            fin = std::strstr(p, "?>");
            cierre = 2;
        } else if (std::strncmp(p, "<!--", 4) == 0) {
            fin = std::strstr(p, "-->");
            cierre = 3;
        }
        if (!fin || size_t(fin - datos) >= inicioRaiz)
            throw rechazar(Fallo{i, QStringLiteral("texto antes del elemento raíz")});
        i = size_t(fin - datos) + cierre;
    }
    // Nothing but blanks after the root element.
    for (size_t i = tamano; i > 0 && datos[i - 1] != '>' && datos[i - 1] != '\0'; --i)
        if (datos[i - 1] != ' ' && datos[i - 1] != '\t' && datos[i - 1] != '\r' && datos[i - 1] != '\n')
            throw rechazar(Fallo{i - 1, QStringLiteral("texto después del elemento raíz")});
    doc.m_contenido = std::move(contenido);
    return doc;
}
