#include "documento_xml.h"

#include <QXmlStreamReader>

namespace {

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

void agregarTexto(const NodoXml &n, QString &destino)
{
    if (!n.esElemento()) {
        destino += n.valor;
        return;
    }
    for (const NodoXml &h : n.hijos)
        agregarTexto(h, destino);
}

void agregarXml(const NodoXml &n, QString &destino)
{
    if (!n.esElemento()) {
        destino += escaparTexto(n.valor);
        return;
    }
    destino += QLatin1Char('<') + n.nombre;
    for (const auto &[nombre, valor] : n.atributos)
        destino += QLatin1Char(' ') + nombre + QLatin1String("=\"") + escaparAtributo(valor) + QLatin1Char('"');
    if (n.hijos.empty()) {
        destino += QLatin1String("/>");
        return;
    }
    destino += QLatin1Char('>');
    for (const NodoXml &h : n.hijos)
        agregarXml(h, destino);
    destino += QLatin1String("</") + n.nombre + QLatin1Char('>');
}

const NodoXml *buscarEn(const NodoXml &n, const QString &nombre)
{
    if (n.esElemento() && n.nombre == nombre)
        return &n;
    for (const NodoXml &h : n.hijos)
        if (const NodoXml *r = buscarEn(h, nombre))
            return r;
    return nullptr;
}

bool soloBlancos(const QString &t)
{
    for (const QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    return true;
}

} // namespace

QString NodoXml::texto() const
{
    QString r;
    agregarTexto(*this, r);
    return r;
}

QString NodoXml::xml() const
{
    QString r;
    agregarXml(*this, r);
    return r;
}

const NodoXml *NodoXml::hijo(const QString &nombreElemento) const
{
    for (const NodoXml &h : hijos)
        if (h.esElemento() && h.nombre == nombreElemento)
            return &h;
    return nullptr;
}

QVector<const NodoXml *> NodoXml::hijos_(const QString &nombreElemento) const
{
    QVector<const NodoXml *> r;
    for (const NodoXml &h : hijos)
        if (h.esElemento() && h.nombre == nombreElemento)
            r.append(&h);
    return r;
}

const NodoXml *NodoXml::buscar(const QString &nombreElemento) const
{
    return buscarEn(*this, nombreElemento);
}

ErrorLecturaXml::ErrorLecturaXml(QString archivo, qint64 linea, qint64 columna, QString motivo)
    : ErrorSistema(kNumero,
                   QStringLiteral("%1, línea %2, columna %3: %4").arg(archivo).arg(linea).arg(columna).arg(motivo)),
      m_archivo(std::move(archivo)), m_linea(linea), m_columna(columna), m_motivo(std::move(motivo))
{
}

NodoXml cargarDocumentoXml(const QByteArray &contenido, const QString &archivo)
{
    QXmlStreamReader lector(contenido);
    // No entity of the document's own is ever expanded: a document that declares one is refused at
    // its DOCTYPE, so this limit only guards against a reader that would let one through.
    lector.setEntityExpansionLimit(0);

    auto rechazar = [&](const QString &motivo) -> ErrorLecturaXml {
        return ErrorLecturaXml(archivo, lector.lineNumber(), lector.columnNumber(), motivo);
    };

    NodoXml documento;
    documento.nombre = documento.nombreLocal = QStringLiteral("#document");
    std::vector<NodoXml *> pila{&documento};

    while (!lector.atEnd()) {
        switch (lector.readNext()) {
        case QXmlStreamReader::DTD:
            // Entity declarations (the nested expansions of a "billion laughs") and outside DTDs or
            // entities (files or addresses read on the sender's behalf) have no place in an inbound
            // document.
            if (!lector.entityDeclarations().isEmpty() || lector.text().contains(QLatin1String("<!ENTITY")))
                throw rechazar(QStringLiteral("el documento declara entidades en su DOCTYPE"));
            if (!lector.dtdSystemId().isEmpty() || !lector.dtdPublicId().isEmpty())
                throw rechazar(QStringLiteral("el documento hace referencia a una DTD externa"));
            // Nor a DTD of its own: an inbound document declares nothing, and declarations (default
            // attribute values among them) would change what the document says.
            throw rechazar(QStringLiteral("el documento declara una DTD"));
        case QXmlStreamReader::EntityReference:
            throw rechazar(QStringLiteral("referencia a una entidad no admitida: ") + lector.name().toString());
        case QXmlStreamReader::StartElement: {
            if (static_cast<int>(pila.size()) > kProfundidadMaximaXml)
                throw rechazar(QStringLiteral("el documento anida más de %1 niveles").arg(kProfundidadMaximaXml));
            NodoXml n;
            n.nombre = lector.qualifiedName().toString();
            n.nombreLocal = lector.name().toString();
            n.linea = lector.lineNumber();
            n.columna = lector.columnNumber();
            const QXmlStreamAttributes atributos = lector.attributes();
            for (const QXmlStreamAttribute &a : atributos)
                n.atributos.append({a.qualifiedName().toString(), a.value().toString()});
            pila.back()->hijos.push_back(std::move(n));
            pila.push_back(&pila.back()->hijos.back());
            break;
        }
        case QXmlStreamReader::EndElement:
            pila.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            if (lector.isWhitespace() && soloBlancos(lector.text().toString()))
                break;
            NodoXml &padre = *pila.back();
            if (!padre.hijos.empty() && !padre.hijos.back().esElemento()) {
                padre.hijos.back().valor += lector.text();   // text split by a character reference
                break;
            }
            NodoXml t;
            t.tipo = NodoXml::Tipo::Texto;
            t.valor = lector.text().toString();
            t.linea = lector.lineNumber();
            t.columna = lector.columnNumber();
            padre.hijos.push_back(std::move(t));
            break;
        }
        default:
            break;   // declaration, comments, processing instructions
        }
    }
    if (lector.hasError())
        throw rechazar(lector.errorString());
    return documento;
}
