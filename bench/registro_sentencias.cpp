/*
 * Records the SQL that open SQLite connections run, with its bound values, and replays it through
 * Qt. The constructor installs a trace callback per connection; alTrazar gets each statement's
 * template and expanded text, valoresDe pairs the two to recover the values, and the result joins
 * the recorder's list. reproducir binds those values to queries cached for the process, which
 * olvidarPreparadas drops. The trace contexts are process-wide too and the destructor empties them
 * whole, so recorders must not overlap.
 */
#include "registro_sentencias.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace {

// What SQLite hands back to alTrazar for one connection. The two pointers lead into the recorder
// itself, which must outlive the tracing.
struct Contexto
{
    RegistroSentencias::Lista *lista;
    QString *error;
    QString conexion;
};

// Held by pointer because SQLite keeps each context's address, which must not move when the vector
// grows.
std::vector<std::unique_ptr<Contexto>> g_contextos;

sqlite3 *manejador(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is a QVariant holding a sqlite3*; checking the type name before the cast makes
    // any other driver yield null.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

// Copies a quoted run ('...', "...", [...], `...`) that starts at `i` in both texts, which must agree.
bool copiarCitado(const QByteArray &plantilla, qsizetype &i, const QByteArray &expandido, qsizetype &j)
{
    const char abre = plantilla[i];
    const char cierra = abre == '[' ? ']' : abre;
    // The opening quote is copied before looking for a closing one, so it cannot end its own run.
    // In 'it''s' the first inner quote is consumed as a possible end; the second sends the loop on
    // and is copied as text.
    do {
        if (j >= expandido.size() || expandido[j] != plantilla[i])
            return false;
        ++i;
        ++j;
        if (i < plantilla.size() && plantilla[i] == cierra) {
            if (j >= expandido.size() || expandido[j] != cierra)
                return false;
            ++i;
            ++j;
            // A doubled quote is part of the run.
            if (cierra != ']' && i < plantilla.size() && plantilla[i] == cierra)
                continue;
            return true;
        }
    } while (i < plantilla.size());
    return false;
}

// Reads, at `j` of SQLite's expanded text, the value it wrote for one parameter.
bool leerValor(const QByteArray &t, qsizetype &j, QVariant &valor)
{
    if (t.mid(j, 4) == "NULL") {
        j += 4;
        valor = QVariant();
        return true;
    }
    if (j < t.size() && t[j] == '\'') {
        QByteArray s;
        for (++j; j < t.size(); ++j) {
            if (t[j] == '\'') {
                if (j + 1 < t.size() && t[j + 1] == '\'') {
                    s += '\'';
                    ++j;
                    continue;
                }
                ++j;
                // An empty text is bound as an empty text, not as Null (which a null QString binds as).
                valor = s.isEmpty() ? QStringLiteral("") : QString::fromUtf8(s);
                return true;
            }
            s += t[j];
        }
        return false;
    }
    if (t.mid(j, 2) == "x'") {
        const qsizetype fin = t.indexOf('\'', j + 2);
        if (fin < 0)
            return false;
        valor = QByteArray::fromHex(t.mid(j + 2, fin - j - 2));
        j = fin + 1;
        return true;
    }
    qsizetype k = j;
    bool real = false;
    while (k < t.size() && (std::isdigit(static_cast<unsigned char>(t[k])) || t[k] == '-' || t[k] == '+' || t[k] == '.'
                            || t[k] == 'e' || t[k] == 'E')) {
        // A point or an exponent makes the value a double: 2.0 comes back as a double, 2 as a
        // 64-bit integer.
        real = real || t[k] == '.' || t[k] == 'e' || t[k] == 'E';
        ++k;
    }
    if (k == j)
        return false;
    bool ok = false;
    valor = real ? QVariant(t.mid(j, k - j).toDouble(&ok)) : QVariant(t.mid(j, k - j).toLongLong(&ok));
    j = k;
    return ok;
}

bool esDeNombre(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The values bound to a statement, read back by walking its text and SQLite's expanded text side by
// side, and the text again with a "?" for every parameter (Qt's driver hands SQLite its "?" as
// ":0", ":1"...), to be prepared as the program prepared it.
bool valoresDe(const QByteArray &plantilla, const QByteArray &expandido, QVariantList &valores, QByteArray &texto)
{
    // i walks the template and j the expanded text; outside parameters both must show the same
    // bytes. With "A = :0 AND B = ':1'" against "A = 7 AND B = ':1'", 7 becomes a value, the
    // quoted :1 is copied untouched, and the text ends as "A = ? AND B = ':1'".
    qsizetype i = 0, j = 0;
    while (i < plantilla.size()) {
        const char c = plantilla[i];
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            const qsizetype desde = i;
            if (!copiarCitado(plantilla, i, expandido, j))
                return false;
            texto += plantilla.mid(desde, i - desde);
            continue;
        }
        // A line comment is copied whole, so that a question mark or a quote inside it is not
        // taken for a parameter or a quoted run.
        if (c == '-' && i + 1 < plantilla.size() && plantilla[i + 1] == '-') {
            const qsizetype fin = plantilla.indexOf('\n', i);
            const qsizetype n = (fin < 0 ? plantilla.size() : fin) - i;
            if (expandido.mid(j, n) != plantilla.mid(i, n))
                return false;
            texto += plantilla.mid(i, n);
            i += n;
            j += n;
            continue;
        }
        if (c == '?' || ((c == ':' || c == '@' || c == '$') && i + 1 < plantilla.size() && esDeNombre(plantilla[i + 1]))) {
            for (++i; i < plantilla.size() && esDeNombre(plantilla[i]); ++i) {
            }
            QVariant v;
            if (!leerValor(expandido, j, v))
                return false;
            // A parameter named twice gives two values and two marks, which keeps values and
            // positional marks in step.
            valores.append(v);
            texto += '?';
            continue;
        }
        if (j >= expandido.size() || expandido[j] != c)
            return false;
        texto += c;
        ++i;
        ++j;
    }
    return j == expandido.size();
}

int alTrazar(unsigned tipo, void *contexto, void *p, void *)
{
    if (tipo != SQLITE_TRACE_STMT)
        return 0;
    auto *c = static_cast<Contexto *>(contexto);
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    const char *sql = sqlite3_sql(stmt);
    // A trigger's steps are traced as comments; the statement that fired them is already here.
    if (!sql || qstrncmp(sql, "--", 2) == 0)
        return 0;
    // SQLite allocates this text, so it is copied below and released with sqlite3_free.
    char *expandido = sqlite3_expanded_sql(stmt);
    if (!expandido)
        return 0;
    const QByteArray plantilla(sql);
    const QByteArray texto(expandido);
    sqlite3_free(expandido);
    if (texto.startsWith("--"))
        return 0;
    QByteArray conMarcas;
    RegistroSentencias::Sentencia s{c->conexion, {}, {}};
    const bool leidos = valoresDe(plantilla, texto, s.valores, conMarcas);
    s.texto = QString::fromUtf8(conMarcas);
    // SQLite counts a repeated name once while it gives several values here, hence less-than. Only
    // the first failure is kept, and the statement is recorded anyway, so error() needs a look
    // before a replay.
    if ((!leidos || s.valores.size() < sqlite3_bind_parameter_count(stmt))
        && c->error->isEmpty())
        *c->error = QStringLiteral("the values of a statement cannot be read back: ") + QString::fromUtf8(texto.left(300))
                    + QStringLiteral(" from ") + QString::fromUtf8(plantilla.left(300));
    c->lista->push_back(std::move(s));
    return 0;
}

bool delPrograma(const QString &nombre)
{
    return nombre.startsWith(QLatin1String("vandrel_"));
}

// The prepared statements of the replay, one per connection and text, kept for the process's life.
QHash<QString, std::shared_ptr<QSqlQuery>> &preparadas()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> p;
    return p;
}

QSqlQuery *preparada(const RegistroSentencias::Sentencia &s, QString &error)
{
    // Without the separator, connection "ab" with text "c" would share a key with "a" and "bc".
    const QString clave = s.conexion + QChar(0x1F) + s.texto;
    auto it = preparadas().find(clave);
    if (it == preparadas().end()) {
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(s.conexion, false));
        // Spares Qt from caching rows that are read once; it must be set before the query runs.
        q->setForwardOnly(true);
        if (!q->prepare(s.texto)) {
            error = q->lastError().text() + QStringLiteral(": ") + s.texto;
            return nullptr;
        }
        it = preparadas().insert(clave, q);
    }
    return it.value().get();
}

} // namespace

RegistroSentencias::RegistroSentencias()
{
    // Only connections already open are traced; later ones are not picked up.
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        if (!delPrograma(nombre))
            continue;
        sqlite3 *db = manejador(QSqlDatabase::database(nombre, false));
        if (!db)
            continue;
        g_contextos.push_back(std::make_unique<Contexto>(Contexto{&m_lista, &m_error, nombre}));
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, alTrazar, g_contextos.back().get());
        m_conexiones.push_back(nombre);
    }
}

RegistroSentencias::~RegistroSentencias()
{
    // Tracing stops before the contexts are freed, or SQLite would call alTrazar with a dangling
    // pointer.
    for (const QString &nombre : m_conexiones) {
        if (sqlite3 *db = manejador(QSqlDatabase::database(nombre, false)))
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    g_contextos.clear();
}

// Stops at the first failure, leaving `valores` untouched. Writes are executed again for real. A
// recorder still tracing these connections would append the replay to its own list, so replay a
// copy once the recorder is gone.
QString RegistroSentencias::reproducir(const Lista &lista, long long *valores)
{
    long long leidos = 0;
    QString error;
    for (const Sentencia &s : lista) {
        QSqlQuery *q = preparada(s, error);
        if (!q)
            return error;
        for (int i = 0; i < s.valores.size(); ++i)
            q->bindValue(i, s.valores.at(i));
        if (!q->exec())
            return q->lastError().text() + QStringLiteral(": ") + s.texto;
        const int columnas = q->record().count();
        while (q->next()) {
            for (int i = 0; i < columnas; ++i)
                leidos += q->value(i).isNull() ? 0 : 1;
        }
        // Ends the read but keeps the statement prepared for its next use.
        q->finish();
    }
    if (valores)
        *valores = leidos;
    return {};
}

void RegistroSentencias::olvidarPreparadas()
{
    preparadas().clear();
}

void RegistroSentencias::informarCostosas(const Lista &lista, int cuantas)
{
    struct Suma
    {
        qint64 ns = 0;
        int veces = 0;
    };
    QHash<QString, Suma> sumas;
    for (const Sentencia &s : lista) {
        QElapsedTimer t;
        t.start();
        reproducir(Lista{s});
        // Texts that agree in their first 160 characters share one sum. The replay's error is
        // dropped, so a failing statement still adds its time and count.
        Suma &suma = sumas[s.texto.left(160)];
        suma.ns += t.nsecsElapsed();
        ++suma.veces;
    }
    std::vector<std::pair<QString, Suma>> orden(sumas.keyValueBegin(), sumas.keyValueEnd());
    std::sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.second.ns > b.second.ns; });
    for (int i = 0; i < cuantas && i < static_cast<int>(orden.size()); ++i)
        std::fprintf(stderr, "%8.1f ms %6d x  %s\n", orden[i].second.ns / 1e6, orden[i].second.veces,
                     qPrintable(orden[i].first));
}
