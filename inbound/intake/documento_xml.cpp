#include "documento_xml.h"

#include <QStringDecoder>

#include <pugixml.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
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

bool caracterXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference between "&" and ";" names ("#65", "#x41"), when it names one XML admits.
// XML allows any number of leading zeros: "&#0000000065;" is "A".
std::optional<char32_t> caracterDeReferencia(const char *ref, size_t largo)
{
    if (largo < 2 || ref[0] != '#')
        return std::nullopt;
    const bool hex = ref[1] == 'x';
    size_t i = hex ? 2 : 1;
    if (i == largo)
        return std::nullopt;
    while (i + 1 < largo && ref[i] == '0')
        ++i;
    if (largo - i > 8)
        return std::nullopt;
    char32_t cp = 0;
    for (; i < largo; ++i) {
        const unsigned char c = static_cast<unsigned char>(ref[i]);
        int cifra;
        if (c >= '0' && c <= '9')
            cifra = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            cifra = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            cifra = c - 'A' + 10;
        else
            return std::nullopt;
        cp = cp * (hex ? 16 : 10) + char32_t(cifra);
    }
    if (!caracterXml(cp))
        return std::nullopt;
    return cp;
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
            const char32_t cp = caracterDeReferencia(ref.constData(), size_t(ref.size())).value_or(0xFFFD);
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

bool blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the pass over the bytes found wrong, and where the parse stops so as not to build what lies
// past it.
struct Recorrido
{
    size_t corte;
    std::optional<Fallo> fallo;
};

// Where the lines start between two places: after LF, CR LF or a CR alone.
void anotarLineas(const char *datos, size_t desde, size_t hasta, size_t tamano, std::vector<size_t> &lineas)
{
    for (size_t i = desde; i < hasta; ++i)
        if (datos[i] == '\n' || (datos[i] == '\r' && (i + 1 >= tamano || datos[i + 1] != '\n')))
            lineas.push_back(i + 1);
}

// Where a "<!" that opens neither a comment nor a CDATA section (a DOCTYPE, with its quoted texts and
// its bracketed declarations) ends: just past its ">", or at the end of the bytes.
size_t finDeDeclaracion(const char *datos, size_t desde, size_t tamano)
{
    char comilla = 0;
    int corchetes = 0;
    for (size_t i = desde; i < tamano; ++i) {
        const char c = datos[i];
        if (comilla) {
            if (c == comilla)
                comilla = 0;
        } else if (c == '"' || c == '\'') {
            comilla = c;
        } else if (c == '[') {
            ++corchetes;
        } else if (c == ']') {
            --corchetes;
        } else if (c == '<' && corchetes > 0 && std::strncmp(datos + i, "<!--", 4) == 0) {
            const char *fin = std::strstr(datos + i + 4, "-->");
            if (!fin)
                return tamano;
            i = size_t(fin - datos) + 2;
        } else if (c == '>' && corchetes <= 0) {
            return i + 1;
        }
    }
    return tamano;
}

// The bytes the pass below looks at: line ends and control characters, the start of a character of
// more than one byte, and those that open or close markup.
constexpr std::array<bool, 256> kSignificativo = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[size_t(c)] = true;
    for (int c = 0x80; c < 0x100; ++c)
        t[size_t(c)] = true;
    for (const char c : {'<', '>', '"', '\'', '-', ']', '?'})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// One pass over the bytes before the parse. They must be UTF-8 of characters XML admits: a document in
// another encoding that does not say so, or with control characters, is not a document. The pass also
// follows the markup, far enough to refuse what the parser lets through or would only see once it had
// built the whole tree: an element deeper than any inbound document nests (a document nested millions
// deep would take many times its size in memory first), "--" inside a comment, text outside the root
// element, a processing instruction without a name or named "xml" other than the declaration that
// opens the document, and an attribute value that runs into a "<"; a comment, CDATA section or
// instruction that never ends is reported where it opens. At the first such place the pass stops and
// the parse is cut before the markup that holds it, so that a fault the parser meets earlier is still
// the one reported. Keeps where every line starts (after LF, CR LF or a CR alone), for the errors.
Recorrido recorrer(const char *datos, size_t tamano, std::vector<size_t> &lineas)
{
    enum class Zona : unsigned char { Texto, Etiqueta, Valor, Comentario, Cdata, Instruccion };
    const auto *b = reinterpret_cast<const unsigned char *>(datos);
    Zona zona = Zona::Texto;
    size_t inicioMarca = 0;   // the "<" of the markup being read
    int profundidad = 0;
    bool raizVista = false;
    bool deCierre = false;   // the tag being read closes an element
    char comilla = 0;
    const auto empieza = [&](size_t i, const char *texto) { return std::strncmp(datos + i, texto, std::strlen(texto)) == 0; };
    const auto alto = [&](size_t donde, size_t corte, QString motivo) { return Recorrido{corte, Fallo{donde, std::move(motivo)}}; };
    for (size_t i = 0; i < tamano;) {
        // Inside the root element only the bytes below can change anything; outside it every one counts.
        // The zero after the last byte stops the run.
        if (profundidad > 0 || zona != Zona::Texto)
            while (!kSignificativo[b[i]])
                ++i;
        if (i >= tamano)
            break;
        const unsigned char c = b[i];
        if (c >= 0x80) {
            const int largo = c >= 0xF8 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            char32_t cp = largo == 4 ? c & 0x07 : largo == 3 ? c & 0x0F : c & 0x1F;
            bool bien = largo > 0 && i + largo <= tamano;
            for (int k = 1; bien && k < largo; ++k) {
                bien = (b[i + k] & 0xC0) == 0x80;
                cp = (cp << 6) | (b[i + k] & 0x3F);
            }
            // The shortest form only, and no surrogate halves.
            const char32_t menor = largo == 4 ? 0x10000 : largo == 3 ? 0x800 : 0x80;
            if (!bien || cp < menor || !caracterXml(cp))
                return alto(i, zona == Zona::Texto ? i : inicioMarca,
                            QStringLiteral("el contenido no está codificado como declara el documento (UTF-8 si no declara otra codificación)"));
            if (zona == Zona::Texto && profundidad == 0)
                return alto(i, i, raizVista ? QStringLiteral("texto después del elemento raíz") : QStringLiteral("texto antes del elemento raíz"));
            i += largo;
            continue;
        }
        if (c < 0x20) {
            if (c == '\n') {
                lineas.push_back(i + 1);
            } else if (c == '\r') {
                if (i + 1 >= tamano || datos[i + 1] != '\n')
                    lineas.push_back(i + 1);
            } else if (c != '\t') {
                return alto(i, zona == Zona::Texto ? i : inicioMarca,
                            QStringLiteral("carácter no admitido en un documento XML (código %1)").arg(c));
            }
            ++i;
            continue;
        }
        switch (zona) {
        case Zona::Texto:
            if (c != '<') {
                if (profundidad == 0 && c != ' ')
                    return alto(i, i, raizVista ? QStringLiteral("texto después del elemento raíz") : QStringLiteral("texto antes del elemento raíz"));
                break;
            }
            inicioMarca = i;
            if (datos[i + 1] == '!' && empieza(i, "<!--")) {
                zona = Zona::Comentario;
                i += 4;
                continue;
            }
            if (datos[i + 1] == '!' && empieza(i, "<![CDATA[")) {
                if (profundidad == 0)
                    return alto(i, i, raizVista ? QStringLiteral("texto después del elemento raíz") : QStringLiteral("texto antes del elemento raíz"));
                zona = Zona::Cdata;
                i += 9;
                continue;
            }
            if (datos[i + 1] == '!') {
                // A DOCTYPE is refused whatever it holds; the parse reads it whole, for the reason.
                const size_t fin = finDeDeclaracion(datos, i + 2, tamano);
                anotarLineas(datos, i, fin, tamano, lineas);
                return alto(i, fin,
                            empieza(i, "<!DOCTYPE") ? QStringLiteral("el documento declara una DTD") : QStringLiteral("etiqueta no reconocida"));
            }
            if (datos[i + 1] == '?') {
                // Its target: a name, then a blank or its end.
                size_t fin = i + 2;
                while (fin < tamano && !blanco(datos[fin]) && datos[fin] != '?')
                    ++fin;
                const auto letra = [](unsigned char x) { return (x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z') || x == '_' || x >= 0x80; };
                bool nombre = fin > i + 2 && letra(b[i + 2]);
                for (size_t k = i + 2; nombre && k < fin; ++k)
                    nombre = letra(b[k]) || (b[k] >= '0' && b[k] <= '9') || b[k] == '-' || b[k] == '.';
                if (!nombre || fin >= tamano || (datos[fin] == '?' && datos[fin + 1] != '>'))
                    return alto(i, i, QStringLiteral("declaración o instrucción de procesamiento mal formada"));
                if (fin - i == 5 && (datos[i + 2] | 0x20) == 'x' && (datos[i + 3] | 0x20) == 'm' && (datos[i + 4] | 0x20) == 'l'
                    && (i > 0 || !empieza(i, "<?xml")))
                    return alto(i, i,
                                empieza(i, "<?xml") ? QStringLiteral("la declaración XML debe estar al comienzo del documento")
                                                    : QStringLiteral("nombre de instrucción de procesamiento reservado: ")
                                                          + QString::fromLatin1(datos + i + 2, 3));
                zona = Zona::Instruccion;
                i += 2;
                continue;
            }
            zona = Zona::Etiqueta;
            deCierre = datos[i + 1] == '/';
            if (deCierre) {
                if (profundidad > 0)
                    --profundidad;
                i += 2;
                continue;
            }
            if (++profundidad > kProfundidadMaximaXml)
                return alto(i, i, QStringLiteral("el documento anida más de %1 niveles").arg(kProfundidadMaximaXml));
            raizVista = true;
            break;
        case Zona::Etiqueta:
            if (c == '"' || c == '\'') {
                comilla = char(c);
                zona = Zona::Valor;
            } else if (c == '>') {
                if (!deCierre && datos[i - 1] == '/')
                    --profundidad;
                zona = Zona::Texto;
            }
            break;
        case Zona::Valor:
            if (c == comilla)
                zona = Zona::Etiqueta;
            else if (c == '<')
                return alto(i, inicioMarca, QStringLiteral("un valor de atributo no puede contener \"<\""));
            break;
        case Zona::Comentario:
            if (c == '-' && datos[i + 1] == '-') {
                if (datos[i + 2] != '>')
                    return alto(i, inicioMarca, QStringLiteral("un comentario no puede contener \"--\""));
                zona = Zona::Texto;
                i += 3;
                continue;
            }
            break;
        case Zona::Cdata:
            if (c == ']' && datos[i + 1] == ']' && datos[i + 2] == '>') {
                zona = Zona::Texto;
                i += 3;
                continue;
            }
            break;
        case Zona::Instruccion:
            if (c == '?' && datos[i + 1] == '>') {
                zona = Zona::Texto;
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    // A comment, a CDATA section or an instruction that never ends is reported where it starts.
    switch (zona) {
    case Zona::Comentario:
        return alto(inicioMarca, inicioMarca, QStringLiteral("comentario mal formado"));
    case Zona::Cdata:
        return alto(inicioMarca, inicioMarca, QStringLiteral("sección CDATA mal formada"));
    case Zona::Instruccion:
        return alto(inicioMarca, inicioMarca, QStringLiteral("declaración o instrucción de procesamiento mal formada"));
    default:
        return {tamano, std::nullopt};
    }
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
        if (fin && ref.startsWith('#')) {
            if (!caracterDeReferencia(ref.constData(), size_t(ref.size())))
                return Fallo{size_t(p - base), QStringLiteral("referencia a un carácter que XML no admite: ") + QString::fromUtf8(ref.left(40))};
        } else if (!fin || !(ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos")) {
            const QByteArray nombre = ref.left(40);
            return Fallo{size_t(p - base), QStringLiteral("referencia a una entidad no declarada: ") + QString::fromUtf8(nombre)};
        }
        p = fin;
    }
    return std::nullopt;
}

// The prefix of a qualified name when neither the element nor any element around it declares it
// ("xml" is declared by XML itself); none for a name without prefix.
// A name with a colon is a prefix and a local name around that one colon, neither of them empty.
bool nombreCalificado(const char *nombre)
{
    const char *dosPuntos = std::strchr(nombre, ':');
    return !dosPuntos || (dosPuntos != nombre && dosPuntos[1] && !std::strchr(dosPuntos + 1, ':'));
}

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

// What the parser leaves to the loader, node by node in document order: no DTD, no reference to an
// entity that XML does not predefine, one root element. (The pass over the bytes refused a document
// nested too deep before the parse.)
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
            if (!nombreCalificado(n.name()))
                return Fallo{inicio, QStringLiteral("nombre mal formado: ") + QString::fromUtf8(n.name())};
            if (const auto prefijo = prefijoSinDeclarar(n, n.name()))
                return Fallo{inicio, QStringLiteral("prefijo de espacio de nombres no declarado: ") + QString::fromUtf8(*prefijo)};
            for (pugi::xml_attribute a : n.attributes()) {
                if (!nombreCalificado(a.name()))
                    return Fallo{lugar(a.name()), QStringLiteral("nombre mal formado: ") + QString::fromUtf8(a.name())};
                if (std::strncmp(a.name(), "xmlns:", 6) == 0 && !*a.value())
                    return Fallo{lugar(a.name()), QStringLiteral("un prefijo no puede declararse sin espacio de nombres: ") + QString::fromUtf8(a.name())};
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

// What the declaration that opens a document says of its encoding: the name, where it stands.
struct Declaracion
{
    QByteArray codificacion;
    size_t lugarCodificacion = 0;
};

// The declaration that opens the document, when it has one, read as XML writes it: the version first
// (1.0, the only one), then the encoding and "standalone", each optional and in that order.
std::optional<Fallo> leerDeclaracion(const QByteArray &contenido, Declaracion &declaracion)
{
    const char *s = contenido.constData();
    const size_t n = size_t(contenido.size());
    if (!contenido.startsWith("<?xml") || (n > 5 && !blanco(s[5]) && s[5] != '?'))
        return std::nullopt;
    size_t i = 5;
    const auto blancos = [&] {
        const size_t desde = i;
        while (i < n && blanco(s[i]))
            ++i;
        return i > desde;
    };
    const auto malFormada = [&] { return Fallo{i, QStringLiteral("declaración XML mal formada")}; };
    // `nombre` = "valor" (or 'valor'), blanks allowed around "=": the value and where it starts.
    const auto seudoatributo = [&](const char *nombre, QByteArray &valor, size_t &inicio) -> std::optional<Fallo> {
        i += std::strlen(nombre);
        blancos();
        if (i >= n || s[i] != '=')
            return malFormada();
        ++i;
        blancos();
        if (i >= n || (s[i] != '"' && s[i] != '\''))
            return malFormada();
        const char comilla = s[i++];
        inicio = i;
        while (i < n && s[i] != comilla && s[i] != '<' && s[i] != '>')
            ++i;
        if (i >= n || s[i] != comilla)
            return malFormada();
        valor = QByteArray(s + inicio, qsizetype(i - inicio));
        ++i;
        return std::nullopt;
    };
    const auto sigue = [&](const char *texto) { return std::strncmp(s + i, texto, std::strlen(texto)) == 0; };

    bool separado = blancos();
    if (!separado || !sigue("version"))
        return Fallo{i, QStringLiteral("la declaración XML no indica la versión de XML")};
    QByteArray valor;
    size_t inicio = 0;
    if (auto f = seudoatributo("version", valor, inicio))
        return f;
    if (valor != "1.0")
        return Fallo{inicio, QStringLiteral("versión de XML no admitida: ") + QString::fromLatin1(valor)};
    separado = blancos();
    if (separado && sigue("encoding")) {
        if (auto f = seudoatributo("encoding", valor, inicio))
            return f;
        const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        bool nombreValido = !valor.isEmpty() && letra(valor[0]);
        for (const char c : valor)
            nombreValido = nombreValido && (letra(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-');
        if (!nombreValido)
            return Fallo{inicio, QStringLiteral("nombre de codificación no válido: ") + QString::fromLatin1(valor)};
        declaracion.codificacion = valor;
        declaracion.lugarCodificacion = inicio;
        separado = blancos();
    }
    if (separado && sigue("standalone")) {
        if (auto f = seudoatributo("standalone", valor, inicio))
            return f;
        if (valor != "yes" && valor != "no")
            return Fallo{inicio, QStringLiteral("standalone solo admite \"yes\" o \"no\"")};
        blancos();
    }
    if (!sigue("?>"))
        return malFormada();
    return std::nullopt;
}

// Whether the encoding a document declares is the one its byte-order mark (or, without one, the
// pattern of its first character) shows.
bool codificacionDeLaMarca(QStringConverter::Encoding marca, const QByteArray &declarada)
{
    if (declarada.isEmpty())
        return true;
    const QByteArray nombre = declarada.toUpper();
    const bool utf16 = marca == QStringConverter::Utf16LE || marca == QStringConverter::Utf16BE || marca == QStringConverter::Utf16;
    const bool utf32 = marca == QStringConverter::Utf32LE || marca == QStringConverter::Utf32BE || marca == QStringConverter::Utf32;
    if (nombre == "UCS-2" || nombre == "ISO-10646-UCS-2")
        return utf16;
    const std::optional<QStringConverter::Encoding> e = QStringConverter::encodingForName(declarada.constData());
    if (!e)
        return false;
    return *e == marca || (*e == QStringConverter::Utf16 && utf16) || (*e == QStringConverter::Utf32 && utf32);
}

} // namespace

DocumentoXml cargarDocumentoXml(QByteArray contenido, const QString &archivo)
{
    // Where a fault of the bytes as they stand lies, line and column, before anything of them is
    // parsed (the declaration and the encoding).
    const auto enElComienzo = [&](const Fallo &f) {
        std::vector<size_t> lineas{0};
        anotarLineas(contenido.constData(), 0, f.desplazamiento, size_t(contenido.size()), lineas);
        qint64 columna = 0;
        for (size_t i = lineas.back(); i < f.desplazamiento; ++i)
            if ((static_cast<unsigned char>(contenido[qsizetype(i)]) & 0xC0) != 0x80)
                ++columna;
        return ErrorLecturaXml(archivo, qint64(lineas.size()), columna, f.motivo);
    };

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
    Declaracion declaracion;
    if (const auto f = leerDeclaracion(contenido, declaracion))
        throw enElComienzo(*f);
    const QByteArray &declarada = declaracion.codificacion;
    if (marca) {
        // The mark decided how the bytes were read: a declaration that says otherwise contradicts it.
        if (!codificacionDeLaMarca(*marca, declarada))
            throw enElComienzo(Fallo{declaracion.lugarCodificacion,
                                     QStringLiteral("el documento está en %1 y declara la codificación %2")
                                         .arg(QString::fromLatin1(QStringConverter::nameForEncoding(*marca)),
                                              QString::fromLatin1(declarada))});
    } else if (!declarada.isEmpty() && declarada.compare("UTF-8", Qt::CaseInsensitive) != 0
               && declarada.compare("UTF8", Qt::CaseInsensitive) != 0) {
        QStringDecoder decodificador(declarada.constData());
        if (!decodificador.isValid())
            throw enElComienzo(Fallo{declaracion.lugarCodificacion, QStringLiteral("codificación no admitida: ") + QString::fromLatin1(declarada)});
        contenido = QString(decodificador(contenido)).toUtf8();
        if (decodificador.hasError())
            throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("el contenido no está codificado como declara el documento"));
    }

    if (contenido.isEmpty())
        throw ErrorLecturaXml(archivo, 1, 0, QStringLiteral("el documento está vacío"));
    char *datos = contenido.data();
    const size_t tamano = size_t(contenido.size());
    std::vector<size_t> lineas{0};
    // The lines were taken before the parse, which marks the ends of names and texts in the bytes.
    const auto rechazar = [&](const Fallo &f) {
        const size_t linea = size_t(std::upper_bound(lineas.begin(), lineas.end(), f.desplazamiento) - lineas.begin());
        qint64 columna = 0;   // characters, not bytes
        for (size_t i = lineas[linea - 1]; i < f.desplazamiento && i < tamano; ++i)
            if ((static_cast<unsigned char>(datos[i]) & 0xC0) != 0x80)
                ++columna;
        return ErrorLecturaXml(archivo, qint64(linea), columna, f.motivo);
    };
    const Recorrido recorrido = recorrer(datos, tamano, lineas);
    // A document refused by the pass is parsed only up to where it stops.
    const size_t corte = recorrido.corte;
    datos[corte] = '\0';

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
        datos, corte + 1, pugi::parse_cdata | pugi::parse_doctype | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    // The first fault in the document is the one reported, as a reader from the start meets it.
    std::optional<Fallo> falla = revisarArbol(doc.m_arbol->root(), datos, corte);
    if (!r) {
        // An element left open is reported where the document ends; a closing tag of another name
        // where that name stands.
        size_t donde = size_t(r.offset);
        if (r.status == pugi::status_end_element_mismatch && !(donde > 0 && donde <= corte && datos[donde - 1] == '/'))
            donde = corte;
        if (!falla || falla->desplazamiento >= donde)
            falla = Fallo{donde, motivoParser(r.status)};
    }
    // Where the parse was cut, what it left unfinished there is no fault of the document's: the pass's is.
    if (recorrido.fallo && (!falla || falla->desplazamiento >= corte))
        falla = recorrido.fallo;
    if (falla)
        throw rechazar(*falla);
    doc.m_contenido = std::move(contenido);
    return doc;
}
