#include "cache_lecturas.h"

#include "data_gateway.h"

#include <QMetaType>

bool CacheLecturas::esLectura(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    if (texto.mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return false;
    if (i + 6 < texto.size() && (texto.at(i + 6).isLetterOrNumber() || texto.at(i + 6) == QLatin1Char('_')))
        return false;
    // A remark could hide a second statement; a SELECT ... INTO writes; the clock and random values
    // differ from one run to the next.
    for (const char *fuera : {"--", "/*", ";", " INTO ", "GETDATE", "NEWID", "RAND(", "CURRENT_TIMESTAMP", "SYSDATETIME"}) {
        if (texto.contains(QLatin1String(fuera), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool CacheLecturas::recordable(const QString &texto)
{
    if (m_lecturas.size() >= 512)
        m_lecturas.clear();
    auto it = m_lecturas.constFind(texto);
    if (it == m_lecturas.cend())
        it = m_lecturas.insert(texto, esLectura(texto));
    return it.value();
}

QString CacheLecturas::clave(const QString &entidad, const Sentencia &s)
{
    // Each value with its type, so that the number 1 and the text "1" stay apart, and Null apart from
    // the empty text.
    // Built in room taken once: a document looks up thousands of keys.
    QString k;
    k.reserve(entidad.size() + s.texto.size() + 1 + 24 * s.parametros.size());
    k += entidad;
    k += QChar(0x1F);
    k += s.texto;
    for (const QVariant &v : s.parametros) {
        k += QChar(0x1E);
        if (!v.isValid() || v.isNull()) {
            k += QLatin1Char('N');
            continue;
        }
        k += QString::number(v.typeId());
        k += QChar(0x1D);
        k += v.toString();
    }
    return k;
}

const ResultadoRutina *CacheLecturas::buscar(const QString &entidad, const Sentencia &s) const
{
    const auto it = m_filas.constFind(clave(entidad, s));
    return it == m_filas.cend() ? nullptr : &it.value();
}

void CacheLecturas::guardar(const QString &entidad, const Sentencia &s, const ResultadoRutina &r)
{
    m_filas.insert(clave(entidad, s), r);
}

LecturasRecordadas::LecturasRecordadas(Conexion &cn)
    : m_cache(cn.cacheLecturas())
{
    ++m_cache->m_ambitos;
}

LecturasRecordadas::~LecturasRecordadas()
{
    if (--m_cache->m_ambitos == 0) {
        m_cache->vaciar();
        m_cache->m_lecturas.clear();
    }
}
