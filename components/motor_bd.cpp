#include "motor_bd.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <atomic>
#include <optional>

namespace {

std::atomic<int> g_contadorConexiones{0};

QString nuevoNombreConexion(const QString &entidad)
{
    return QStringLiteral("vandrel_%1_%2").arg(entidad).arg(++g_contadorConexiones);
}

// "{call name(?, ?)}" or "{? = call name}": the procedure's name, or empty when the text is no call.
QString procedimientoLlamado(const QString &texto)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*\{\s*(?:\?\s*=\s*)?call\s+([\w.\[\]]+)\s*(?:\(.*\))?\s*\}\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The arguments of a call as the SQLite routines take them: only "?" marks, one per bound value.
// A literal written into the call would reach SQL Server but never a routine here, so such a call
// is refused rather than run with its arguments shifted. -1 when the list holds anything but marks.
int marcasDeLlamada(const QString &texto)
{
    const qsizetype abre = texto.indexOf(QLatin1Char('('));
    if (abre < 0)
        return 0;
    const QString lista = texto.mid(abre + 1, texto.lastIndexOf(QLatin1Char(')')) - abre - 1).trimmed();
    if (lista.isEmpty())
        return 0;
    int marcas = 0;
    for (const QString &argumento : lista.split(QLatin1Char(','))) {
        if (argumento.trimmed() != QLatin1String("?"))
            return -1;
        ++marcas;
    }
    return marcas;
}

// ---------------------------------------------------------------------------------------------
// A batch of a SQL Server update script on the embedded database

// A part of a batch's text, as SQL Server's reader splits it: a view into the batch, which outlives it
// (an update script splits into tens of thousands of parts; a text of its own each cost more than the
// run itself).
struct Pieza
{
    enum Clase { Blanco, Comentario, Texto, Nombre, Palabra, Signo } clase;
    QStringView texto;
};

QVector<Pieza> piezasDelLote(const QString &lote)
{
    QVector<Pieza> piezas;
    piezas.reserve(lote.size() / 4 + 4);
    const qsizetype n = lote.size();
    qsizetype i = 0;
    auto palabra = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('$'); };
    // From `i` to the closing `cierre`, a doubled one standing for itself.
    auto hasta = [&](qsizetype desde, QChar cierre) {
        qsizetype j = desde;
        while (j < n) {
            if (lote.at(j) == cierre) {
                if (j + 1 < n && lote.at(j + 1) == cierre) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = lote.at(i);
        qsizetype fin = i + 1;
        Pieza::Clase clase = Pieza::Signo;
        if (c.isSpace()) {
            while (fin < n && lote.at(fin).isSpace())
                ++fin;
            clase = Pieza::Blanco;
        } else if (c == QLatin1Char('-') && fin < n && lote.at(fin) == QLatin1Char('-')) {
            while (fin < n && lote.at(fin) != QLatin1Char('\n'))
                ++fin;
            clase = Pieza::Comentario;
        } else if (c == QLatin1Char('/') && fin < n && lote.at(fin) == QLatin1Char('*')) {
            const qsizetype cierre = lote.indexOf(QLatin1String("*/"), i + 2);
            fin = cierre < 0 ? n : cierre + 2;
            clase = Pieza::Comentario;
        } else if (c == QLatin1Char('\'')) {
            fin = hasta(i + 1, QLatin1Char('\''));
            clase = Pieza::Texto;
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && fin < n && lote.at(fin) == QLatin1Char('\'')) {
            fin = hasta(i + 2, QLatin1Char('\''));
            clase = Pieza::Texto;
        } else if (c == QLatin1Char('[')) {
            fin = hasta(i + 1, QLatin1Char(']'));
            clase = Pieza::Nombre;
        } else if (c == QLatin1Char('"')) {
            fin = hasta(i + 1, QLatin1Char('"'));
            clase = Pieza::Nombre;
        } else if (palabra(c)) {
            while (fin < n && palabra(lote.at(fin)))
                ++fin;
            clase = Pieza::Palabra;
        }
        piezas.append(Pieza{clase, QStringView(lote).mid(i, fin - i)});
        i = fin;
    }
    return piezas;
}

// A name as SQL Server compares it: without its brackets or quotes, in capitals.
QString nombreDe(const Pieza &p)
{
    if (p.clase == Pieza::Nombre)
        return p.texto.mid(1, p.texto.size() - 2).toString().toUpper();
    return p.clase == Pieza::Palabra ? p.texto.toString().toUpper() : QString();
}

struct LoteSqlite
{
    QString texto;
    // The form that SQLite has no equivalent for, as the batch writes it; empty when it runs.
    QString noEjecutable;
};

// What the embedded database makes of a batch written for SQL Server, so that a maker's update script
// can be tried on the demo office. SQLite reads [names] as SQL Server does; the schema "dbo" goes (a
// database's tables are its own here, and a sibling database is attached under its name); N'...' is a
// plain text (SQLite's text is Unicode already); SET ANSI_NULLS and SET QUOTED_IDENTIFIER, which
// scripts put before their objects, change nothing here. A procedure or function body, DECLARE and IF
// have no SQLite form: the batch is not run and the form is named.
LoteSqlite loteComoSqlite(const QString &lote)
{
    const QVector<Pieza> piezas = piezasDelLote(lote);
    // The positions of the stretches that are code (neither blanks nor comments), in order.
    QVector<qsizetype> codigo;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (piezas.at(i).clase != Pieza::Blanco && piezas.at(i).clase != Pieza::Comentario)
            codigo.append(i);
    }
    auto nombreEn = [&](qsizetype k) { return k >= 0 && k < codigo.size() ? nombreDe(piezas.at(codigo.at(k))) : QString(); };
    auto signoEn = [&](qsizetype k) {
        return k >= 0 && k < codigo.size() && piezas.at(codigo.at(k)).clase == Pieza::Signo ? piezas.at(codigo.at(k)).texto.toString()
                                                                                            : QString();
    };

    LoteSqlite r;
    QVector<bool> fuera(piezas.size(), false);
    for (qsizetype k = 0; k < codigo.size() && r.noEjecutable.isEmpty(); ++k) {
        const Pieza &p = piezas.at(codigo.at(k));
        const QString nombre = nombreDe(p);
        if (nombre == QLatin1String("DBO") && signoEn(k + 1) == QLatin1String(".") && codigo.at(k + 1) == codigo.at(k) + 1) {
            fuera[codigo.at(k)] = fuera[codigo.at(k + 1)] = true;
            continue;
        }
        if (p.clase != Pieza::Palabra)
            continue;
        if (nombre == QLatin1String("SET")
            && (nombreEn(k + 1) == QLatin1String("ANSI_NULLS") || nombreEn(k + 1) == QLatin1String("QUOTED_IDENTIFIER"))
            && (nombreEn(k + 2) == QLatin1String("ON") || nombreEn(k + 2) == QLatin1String("OFF"))) {
            const qsizetype ultimo = signoEn(k + 3) == QLatin1String(";") ? k + 3 : k + 2;
            for (qsizetype j = k; j <= ultimo; ++j)
                fuera[codigo.at(j)] = true;
            k = ultimo;
            continue;
        }
        if (nombre == QLatin1String("DECLARE")) {
            r.noEjecutable = p.texto.toString();
        } else if (nombre == QLatin1String("IF")) {
            // SQLite's own "CREATE TABLE IF NOT EXISTS" and "DROP INDEX IF EXISTS" run; T-SQL's IF does not.
            static const QStringList objetos{QStringLiteral("TABLE"), QStringLiteral("INDEX"), QStringLiteral("VIEW"), QStringLiteral("TRIGGER")};
            if (!objetos.contains(nombreEn(k - 1)))
                r.noEjecutable = p.texto.toString();
        } else if (nombre == QLatin1String("CREATE") || nombre == QLatin1String("ALTER")) {
            qsizetype j = k + 1;
            if (nombreEn(j) == QLatin1String("OR") && nombreEn(j + 1) == QLatin1String("ALTER"))
                j += 2;
            const QString objeto = nombreEn(j);
            if (objeto == QLatin1String("PROC") || objeto == QLatin1String("PROCEDURE") || objeto == QLatin1String("FUNCTION"))
                r.noEjecutable = p.texto.toString() + QLatin1Char(' ') + piezas.at(codigo.at(j)).texto.toString();
        }
    }
    r.texto.reserve(lote.size());
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (fuera.at(i))
            continue;
        const Pieza &p = piezas.at(i);
        r.texto += p.clase == Pieza::Texto && p.texto.at(0) != QLatin1Char('\'') ? p.texto.mid(1) : p.texto;
    }
    return r;
}

// The batch's first line that holds anything, to name it in a message.
QString primeraLinea(const QString &lote)
{
    for (const QString &linea : lote.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (!linea.trimmed().isEmpty())
            return linea.trimmed();
    }
    return {};
}

// Why a batch cannot run on SQLite, in words that name it; empty when it can.
QString motivoNoEjecutable(const QString &lote, const LoteSqlite &comoSqlite)
{
    if (comoSqlite.noEjecutable.isEmpty())
        return {};
    return QStringLiteral("El lote \"%1\" usa %2, que la base de datos incorporada no ejecuta; se prueba en SQL Server.")
        .arg(primeraLinea(lote), comoSqlite.noEjecutable);
}

// The statements of a batch made SQLite's, one by one, for a driver that takes one per request.
QStringList sentenciasDelLote(const QString &texto)
{
    QStringList r;
    QString actual;
    for (const Pieza &p : piezasDelLote(texto)) {
        if (p.clase == Pieza::Signo && p.texto == QLatin1String(";")) {
            if (!actual.trimmed().isEmpty())
                r.append(actual);
            actual.clear();
        } else if (p.clase != Pieza::Comentario) {
            actual += p.texto;
        }
    }
    if (!actual.trimmed().isEmpty())
        r.append(actual);
    return r;
}

// "PROCESOLEGAJO.dbo.TABLA" names an attached database; "dbo.funcion(...)" a registered function.
QString sinEsquemaDbo(QString texto)
{
    static const QRegularExpression esquema(QStringLiteral(R"((\b\w+\.)?\bdbo\.)"), QRegularExpression::CaseInsensitiveOption);
    return texto.replace(esquema, QStringLiteral("\\1"));
}

// Dates go into SQLite as sortable ISO text, the form the schema's defaults also use.
QVariantList fechasComoTexto(const QVariantList &valores)
{
    QVariantList r;
    r.reserve(valores.size());
    for (const QVariant &v : valores) {
        if (v.typeId() == QMetaType::QDateTime && !v.isNull())
            r.append(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else if (v.typeId() == QMetaType::QDate && !v.isNull())
            r.append(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            r.append(v);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// SQLite

// The broker's SQL Server compares text without regard to letter case, with regard to accents, and
// ignoring trailing blanks. The schema declares this collation on its text columns.
int compararComoServidor(void *, int largo1, const void *texto1, int largo2, const void *texto2)
{
    // Codes, numbers and names are nearly always ASCII: those are compared byte by byte with each
    // letter's case folded as Qt folds it (to lower case), which orders them exactly as the comparison
    // of the texts below does; a text with any other character goes there whole.
    const auto *u1 = static_cast<const unsigned char *>(texto1);
    const auto *u2 = static_cast<const unsigned char *>(texto2);
    int n1 = largo1, n2 = largo2;
    while (n1 > 0 && u1[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && u2[n2 - 1] == ' ')
        --n2;
    bool ascii = true;
    for (int i = 0; i < n1 && i < n2 && ascii; ++i) {
        unsigned a = u1[i], b = u2[i];
        if (a >= 0x80 || b >= 0x80) {
            ascii = false;
            break;
        }
        if (a - 'A' < 26u)
            a += 'a' - 'A';
        if (b - 'A' < 26u)
            b += 'a' - 'A';
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (ascii)
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    auto recortar = [](const char *p, int n) {
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return QString::fromUtf8(p, n);
    };
    const QString a = recortar(static_cast<const char *>(texto1), largo1);
    const QString b = recortar(static_cast<const char *>(texto2), largo2);
    const int r = a.compare(b, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

QVariant valorSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void devolverSqlite(sqlite3_context *ctx, const QVariant &r)
{
    if (r.isNull() || !r.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (r.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, r.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(ctx, r.toDouble());
        return;
    default: {
        const QByteArray t = r.toString().toUtf8();
        sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    }
}

void llamarFuncionRegistrada(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *funcion = static_cast<RutinasSqlite::Funcion *>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args.append(valorSqlite(argv[i]));
    try {
        devolverSqlite(ctx, funcion->funcion(args));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void funcionGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    devolverSqlite(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void funcionDbName(sqlite3_context *ctx, int, sqlite3_value **)
{
    devolverSqlite(ctx, *static_cast<QString *>(sqlite3_user_data(ctx)));
}

// What DB_NAME() gives from now on, for a connection opened without knowing the database's own name
// (a SQLite file reached through ODBC, which loads these routines as an extension).
void funcionNombrarBase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *nombre = static_cast<QString *>(sqlite3_user_data(ctx));
    *nombre = valorSqlite(argv[0]).toString();
    devolverSqlite(ctx, *nombre);
}

void liberarNombre(void *p)
{
    delete static_cast<QString *>(p);
}

void funcionLen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString t = valorSqlite(argv[0]).toString();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    sqlite3_result_int64(ctx, t.size());
}

// The connection's own SQLite handle, or null when the driver is not Qt's SQLite driver.
sqlite3 *manejadorSqlite(QSqlDatabase &base)
{
    const QVariant h = base.driver()->handle();
    return (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
}

class MotorSqlite final : public MotorBD
{
public:
    MotorSqlite(const QString &entidad, const DataGateway::Entidad &datos,
                const QHash<QString, DataGateway::Entidad> &hermanas, const QString &carpeta)
        : m_nombreBase(datos.nombre.isEmpty() ? entidad : datos.nombre)
    {
        m_entidad = entidad;
        m_base = m_nombreBase;
        m_reutilizarPreparadas = true;
        const QString archivo = QDir(carpeta).absoluteFilePath(datos.base);
        if (datos.base.isEmpty() || !QFileInfo(archivo).isFile())
            throw ErrorSistema(ErrorSistema::kErrorConexion,
                               QStringLiteral("No existe la base de datos de la entidad %1: %2").arg(entidad, QDir::toNativeSeparators(archivo)));
        m_nombreConexion = nuevoNombreConexion(entidad);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nombreConexion);
        m_db.setDatabaseName(archivo);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(datos.esperaMaxima > 0 ? datos.esperaMaxima : 5000));
        if (!m_db.open())
            fallar(QStringLiteral("abrir la base de datos %1"), m_db.lastError().text());
        registrar();
        for (auto it = hermanas.cbegin(); it != hermanas.cend(); ++it) {
            if (it.key() == entidad || it->nombre.isEmpty() || it->motor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0)
                continue;
            const QString otro = QDir(carpeta).absoluteFilePath(it->base);
            if (!QFileInfo(otro).isFile())
                continue;
            QSqlQuery q(m_db);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(QString(it->nombre).replace(QLatin1Char('"'), QLatin1String("\"\""))));
            q.addBindValue(otro);
            if (!q.exec())
                fallar(QStringLiteral("adjuntar la base %1").arg(it->nombre), q.lastError().text());
        }
    }

    QString nombre() const override { return QStringLiteral("SQLITE"); }

    ResultadoRutina ejecutar(const Sentencia &sentencia) override
    {
        const Forma &forma = formaDe(sentencia.texto);
        const QString &llamado = forma.llamado;
        if (llamado.isEmpty()) {
            Sentencia t(forma.texto, fechasComoTexto(sentencia.parametros));
            return ejecutarTexto(t);
        }
        olvidarPreparadas();
        return llamarRutina(llamado, sentencia);
    }

    // Qt's driver prepares one statement per query; a script's batch holds several, so it goes to
    // SQLite's own runner on the same handle, inside whatever transaction the connection has open.
    void ejecutarLote(const QString &lote) override
    {
        olvidarPreparadas();
        sqlite3 *db = abierta() ? manejadorSqlite(m_db) : nullptr;
        if (!db)
            rechazar(QStringLiteral("ejecutar el lote"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
        const LoteSqlite comoSqlite = loteComoSqlite(lote);
        if (const QString motivo = motivoNoEjecutable(lote, comoSqlite); !motivo.isEmpty())
            rechazar(QStringLiteral("ejecutar el lote"), motivo);
        const QByteArray texto = comoSqlite.texto.toUtf8();
        char *error = nullptr;
        if (sqlite3_exec(db, texto.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString mensaje = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
            sqlite3_free(error);
            fallar(QStringLiteral("ejecutar el lote"), mensaje);
        }
    }

protected:
    Sentencia traducir(const Sentencia &s) const override
    {
        return Sentencia(sinEsquemaDbo(s.texto), fechasComoTexto(s.parametros));
    }

private:
    // What the text of a statement is on this database, worked out once per text: the procedure it
    // calls, or the text as SQLite runs it.
    struct Forma
    {
        QString llamado;
        QString texto;
    };

    const Forma &formaDe(const QString &texto)
    {
        if (m_formas.size() >= 256)
            m_formas.clear();
        auto it = m_formas.find(texto);
        if (it == m_formas.end()) {
            Forma f;
            f.llamado = procedimientoLlamado(texto);
            if (f.llamado.isEmpty())
                f.texto = traducir(Sentencia(texto)).texto;
            it = m_formas.insert(texto, f);
        }
        return it.value();
    }

    QHash<QString, Forma> m_formas;

    void registrar()
    {
        RutinasSqlite::prepararBase(m_db, m_nombreBase);
    }

    QString m_nombreBase;
};

// ---------------------------------------------------------------------------------------------
// ODBC: how production reaches SQL Server (FreeTDS). The call escape and T-SQL go out as written.
//
// The tests and the demo may reach the office's SQLite files through the SQLite ODBC driver instead,
// so that the programs' own statements cross an ODBC driver: values bound and read back through ODBC,
// rows counted by the driver. SQLite has no procedures, schemas or several statements per request, so
// on such a connection this backend supplies them as the embedded one does: "{call ...}" runs the
// registered routine over this same connection, "dbo." goes, a batch is sent one statement at a time,
// and the sibling databases are attached under their names. The routines' collations and functions come
// from the extension the driver loads ("LoadExt=" naming vandrel_rutinas).

// The value of a key of an ODBC connection string ("Database", "Driver"), braces taken off.
QString valorDeCadena(const QString &cadena, const QString &clave)
{
    for (const QString &parte : cadena.split(QLatin1Char(';'))) {
        const qsizetype igual = parte.indexOf(QLatin1Char('='));
        if (igual > 0 && parte.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) == 0) {
            QString valor = parte.mid(igual + 1).trimmed();
            if (valor.startsWith(QLatin1Char('{')) && valor.endsWith(QLatin1Char('}')))
                valor = valor.mid(1, valor.size() - 2);
            return valor;
        }
    }
    return {};
}

bool odbcSobreSqlite(const QString &cadena)
{
    return valorDeCadena(cadena, QStringLiteral("Driver")).contains(QLatin1String("SQLite"), Qt::CaseInsensitive);
}

class MotorOdbc final : public MotorBD
{
public:
    MotorOdbc(const QString &entidad, const DataGateway::Entidad &datos, const QHash<QString, DataGateway::Entidad> &hermanas)
        : m_sobreSqlite(odbcSobreSqlite(datos.base))
    {
        m_entidad = entidad;
        m_base = datos.nombre;
        m_nombreConexion = nuevoNombreConexion(entidad);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_nombreConexion);
        m_db.setDatabaseName(datos.base);
        if (datos.esperaMaxima > 0) {
            // Whole seconds, at least one: the driver's unit for the login and for every request.
            const int segundos = qMax(1, (datos.esperaMaxima + 999) / 1000);
            m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(segundos));
        }
        // Set on purpose, whatever Qt's default: DECIMAL and NUMERIC values come as numbers, as the
        // embedded database gives them, never as the driver's text with the column's scale ("1963.80");
        // every reader then formats an amount the one way the documents write it.
        m_db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!m_db.open()) {
            // The driver manager's and the driver's own diagnostic tells a missing driver, a missing
            // data source and a refused login apart. It may quote the connection string: the gateway
            // masks every password before the message goes anywhere.
            const QSqlError error = m_db.lastError();
            QString texto = error.databaseText().trimmed();
            const QString codigo = error.nativeErrorCode();
            if (!codigo.isEmpty() && codigo != QLatin1String("0"))
                texto += QStringLiteral(" (código %1)").arg(codigo);
            fallar(QStringLiteral("abrir la base de datos %1"),
                   texto.isEmpty() ? error.driverText() : texto);
        }
        if (m_sobreSqlite)
            prepararSqlite(datos, hermanas);
    }

    QString nombre() const override { return QStringLiteral("ODBC"); }

    ResultadoRutina ejecutar(const Sentencia &sentencia) override
    {
        if (!m_sobreSqlite)
            return MotorBD::ejecutar(sentencia);
        const QString llamado = procedimientoLlamado(sentencia.texto);
        if (!llamado.isEmpty())
            return llamarRutina(llamado, sentencia);
        return ejecutarTexto(Sentencia(sinEsquemaDbo(sentencia.texto), fechasComoTexto(sentencia.parametros)));
    }

    void ejecutarLote(const QString &lote) override
    {
        if (!m_sobreSqlite) {
            MotorBD::ejecutarLote(lote);
            return;
        }
        const LoteSqlite comoSqlite = loteComoSqlite(lote);
        if (const QString motivo = motivoNoEjecutable(lote, comoSqlite); !motivo.isEmpty())
            rechazar(QStringLiteral("ejecutar el lote"), motivo);
        for (const QString &sentencia : sentenciasDelLote(comoSqlite.texto)) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec(sentencia))
                fallar(QStringLiteral("ejecutar el lote"), q.lastError().text());
        }
    }

private:
    void prepararSqlite(const DataGateway::Entidad &datos, const QHash<QString, DataGateway::Entidad> &hermanas)
    {
        QSqlQuery q(m_db);
        // The routines' extension knows no entity: it is told what DB_NAME() gives here.
        if (!valorDeCadena(datos.base, QStringLiteral("LoadExt")).isEmpty()) {
            q.prepare(QStringLiteral("SELECT VANDREL_NOMBRE_BASE(?)"));
            q.addBindValue(datos.nombre.isEmpty() ? m_entidad : datos.nombre);
            if (!q.exec())
                fallar(QStringLiteral("cargar las rutinas"), q.lastError().text());
            q.finish();
        }
        const QString propia = QFileInfo(valorDeCadena(datos.base, QStringLiteral("Database"))).absoluteFilePath();
        for (auto it = hermanas.cbegin(); it != hermanas.cend(); ++it) {
            if (it.key() == m_entidad || it->nombre.isEmpty() || it->motor.compare(QLatin1String("odbc"), Qt::CaseInsensitive) != 0
                || !odbcSobreSqlite(it->base))
                continue;
            const QString otro = QFileInfo(valorDeCadena(it->base, QStringLiteral("Database"))).absoluteFilePath();
            if (otro == propia || !QFileInfo(otro).isFile())
                continue;
            // The driver takes ATTACH as written, its file as a text of its own.
            if (!q.exec(QStringLiteral("ATTACH DATABASE '%1' AS [%2]")
                            .arg(QString(otro).replace(QLatin1Char('\''), QLatin1String("''")),
                                 QString(it->nombre).replace(QLatin1Char(']'), QLatin1String("]]")))))
                fallar(QStringLiteral("adjuntar la base %1").arg(it->nombre), q.lastError().text());
        }
    }

    const bool m_sobreSqlite;
};

} // namespace

void RutinasSqlite::comprobarBibliotecaSqlite(const QString &idDelControlador)
{
    const QString propio = QString::fromLatin1(sqlite3_sourceid());
    if (idDelControlador != propio)
        throw ErrorSistema(ErrorSistema::kErrorConexion,
                           QStringLiteral("El controlador SQLite de Qt usa otra biblioteca SQLite que este programa "
                                          "(controlador: %1; programa: %2). Hace falta un Qt compilado con la "
                                          "biblioteca SQLite del sistema.")
                               .arg(idDelControlador.isEmpty() ? QStringLiteral("desconocida") : idDelControlador, propio));
}

void RutinasSqlite::prepararBase(QSqlDatabase &base, const QString &nombreBase)
{
    {
        QSqlQuery q(base);
        QString id;
        if (q.exec(QStringLiteral("SELECT sqlite_source_id()")) && q.next())
            id = q.value(0).toString();
        comprobarBibliotecaSqlite(id);
    }
    sqlite3 *db = manejadorSqlite(base);
    if (!db)
        throw ErrorSistema(ErrorSistema::kErrorConexion, QStringLiteral("Sin acceso al motor SQLite de %1").arg(nombreBase));
    registrarEnSqlite(db, nombreBase);
}

void RutinasSqlite::registrarEnSqlite(sqlite3 *db, const QString &nombreBase)
{
    sqlite3_create_collation(db, "CI_AS", SQLITE_UTF8, nullptr, compararComoServidor);
    // The broker's own collation, which statements name where two databases may differ in collation:
    // it compares as CI_AS does.
    sqlite3_create_collation(db, "MODERN_SPANISH_CI_AS", SQLITE_UTF8, nullptr, compararComoServidor);
    sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, funcionGetDate, nullptr, nullptr);
    auto *nombre = new QString(nombreBase);
    sqlite3_create_function_v2(db, "DB_NAME", 0, SQLITE_UTF8, nombre, funcionDbName, nullptr, nullptr, liberarNombre);
    // Sets the text DB_NAME() gives; the text is freed when the connection closes.
    sqlite3_create_function(db, "VANDREL_NOMBRE_BASE", 1, SQLITE_UTF8, nombre, funcionNombrarBase, nullptr, nullptr);
    sqlite3_create_function(db, "LEN", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcionLen, nullptr, nullptr);
    for (RutinasSqlite::Funcion *f : RutinasSqlite::funciones()) {
        const QByteArray n = f->nombre.toUtf8();
        sqlite3_create_function(db, n.constData(), f->argumentos, SQLITE_UTF8, f, llamarFuncionRegistrada, nullptr, nullptr);
    }
}

void RutinasSqlite::leerFilas(QSqlQuery &q, ResultadoRutina &r)
{
    const QSqlRecord rec = q.record();
    r.campos.clear();
    r.filas.clear();
    for (int i = 0; i < rec.count(); ++i)
        r.campos.append(rec.fieldName(i));

    // SQLite keeps dates as ISO text; the columns declared DATE or DATETIME give date values, as the
    // broker's SQL Server does, so callers read a date the same way on every backend.
    enum class Tipo { Otro, Fecha, FechaHora };
    QVector<Tipo> tipos(rec.count(), Tipo::Otro);
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
        if (sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(h.data())) {
            for (int i = 0; i < rec.count() && i < sqlite3_column_count(stmt); ++i) {
                const QByteArray decl = QByteArray(sqlite3_column_decltype(stmt, i)).toUpper();
                if (decl.startsWith("DATETIME") || decl.startsWith("SMALLDATETIME"))
                    tipos[i] = Tipo::FechaHora;
                else if (decl.startsWith("DATE"))
                    tipos[i] = Tipo::Fecha;
            }
        }
    }
    auto convertir = [](const QVariant &v, Tipo t) -> QVariant {
        if (t == Tipo::Otro || v.isNull())
            return v;
        QString texto = v.toString().trimmed();
        if (texto.isEmpty())
            return v;
        QDateTime dt = QDateTime::fromString(texto.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
        if (!dt.isValid())
            return v;  // not a date after all: the text as stored
        return t == Tipo::Fecha ? QVariant(dt.date()) : QVariant(dt);
    };
    while (q.next()) {
        QVariantList fila;
        fila.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            fila.append(convertir(q.value(i), tipos.at(i)));
        r.filas.append(fila);
    }
}

long RutinasSqlite::filasCambiadas(QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
        if (sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(h.data())) {
            static const QRegularExpression cambia(
                QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*(INSERT|UPDATE|DELETE|REPLACE|WITH)\b)"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            if (sqlite3_stmt_readonly(stmt) || !cambia.match(QString::fromUtf8(sqlite3_sql(stmt))).hasMatch())
                return 0;
        }
    }
    const int n = q.numRowsAffected();
    return n > 0 ? n : 0;
}

MotorBD::~MotorBD()
{
    m_preparadas.clear();
    if (!m_nombreConexion.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nombreConexion);
    }
}

std::unique_ptr<MotorBD> MotorBD::crear(const QString &entidad, const DataGateway::Entidad &datos,
                                        const QHash<QString, DataGateway::Entidad> &hermanas,
                                        const QString &carpetaConfiguracion)
{
    const QString motor = datos.motor.trimmed().toLower();
    std::unique_ptr<MotorBD> r;
    if (motor == QLatin1String("sqlite"))
        r = std::make_unique<MotorSqlite>(entidad, datos, hermanas, carpetaConfiguracion);
    else if (motor == QLatin1String("odbc"))
        r = std::make_unique<MotorOdbc>(entidad, datos, hermanas);
    if (r) {
        for (auto it = hermanas.cbegin(); it != hermanas.cend(); ++it)
            r->m_nombresDeBases.insert(it.key().toUpper(), it->nombre);
        return r;
    }
    throw ErrorSistema(ErrorSistema::kConfiguracion,
                       QStringLiteral("La entidad %1 no indica un motor de base de datos conocido (sqlite u odbc).").arg(entidad));
}

ResultadoRutina MotorBD::ejecutar(const Sentencia &sentencia)
{
    return ejecutarTexto(traducir(sentencia));
}

QSqlQuery &MotorBD::preparada(const QString &texto)
{
    // Texts built with their values inside (lists of codes) would never repeat: past a few hundred
    // shapes the prepared statements are let go and made again as they come.
    if (m_preparadas.size() >= 256)
        m_preparadas.clear();
    std::shared_ptr<QSqlQuery> &q = m_preparadas[texto];
    if (!q) {
        auto nueva = std::make_shared<QSqlQuery>(m_db);
        nueva->setForwardOnly(true);
        if (!nueva->prepare(texto)) {
            const QString error = nueva->lastError().text();
            m_preparadas.remove(texto);
            fallar(QStringLiteral("preparar la sentencia"), error);
        }
        q = std::move(nueva);
    }
    return *q;
}

namespace {

// A statement that reads or changes rows: it never changes the schema.
bool cambiaSoloFilas(const QString &texto)
{
    const QString inicio = texto.trimmed().left(7).toUpper();
    for (const char *verbo : {"SELECT ", "INSERT ", "UPDATE ", "DELETE "}) {
        if (inicio.startsWith(QLatin1String(verbo)))
            return true;
    }
    return false;
}

// A statement kept prepared must give the same columns on every run: a query, insert, update or
// delete that names its columns. "*" would take the columns a schema change adds, which the prepared
// query does not expect.
bool reutilizable(const QString &texto)
{
    return !texto.contains(QLatin1Char('*')) && cambiaSoloFilas(texto);
}

} // namespace

ResultadoRutina MotorBD::ejecutarTexto(const Sentencia &s)
{
    if (!abierta())
        rechazar(QStringLiteral("ejecutar"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
    std::optional<QSqlQuery> propia;
    const bool guardar = m_reutilizarPreparadas && reutilizable(s.texto);
    // A statement that may change the schema (a table created, altered or dropped) has the statements
    // kept prepared made anew; one that only reads or changes rows but is not kept (it holds a "*")
    // is prepared on its own and leaves them be.
    if (m_reutilizarPreparadas && !guardar && !cambiaSoloFilas(s.texto))
        m_preparadas.clear();
    if (!guardar) {
        propia.emplace(m_db);
        propia->setForwardOnly(true);
        if (!propia->prepare(s.texto))
            fallar(QStringLiteral("preparar la sentencia"), propia->lastError().text());
    }
    QSqlQuery &q = propia ? *propia : preparada(s.texto);
    // A statement kept for its next run is reset however this one ends, so that it holds no lock
    // on the database and no rows between runs.
    const std::unique_ptr<QSqlQuery, void (*)(QSqlQuery *)> terminar(&q, [](QSqlQuery *x) { x->finish(); });
    for (int i = 0; i < s.parametros.size(); ++i)
        q.bindValue(i, s.parametros.at(i));
    if (!q.exec())
        fallar(QStringLiteral("ejecutar la sentencia"), q.lastError().text());
    ResultadoRutina r;
    // A statement may give rows after others that only count (SQL Server procedures without NOCOUNT).
    do {
        if (q.isSelect()) {
            RutinasSqlite::leerFilas(q, r);
            break;
        }
        r.filasAfectadas += RutinasSqlite::filasCambiadas(q);
    } while (m_db.driver()->hasFeature(QSqlDriver::MultipleResultSets) && q.nextResult());
    // A row that fails to come, or a later step of a procedure that fails, leaves its error here:
    // what came before it is not the whole answer.
    if (q.lastError().isValid())
        fallar(QStringLiteral("ejecutar la sentencia"), q.lastError().text());
    return r;
}

void MotorBD::ejecutarLote(const QString &lote)
{
    m_preparadas.clear();
    if (!abierta())
        rechazar(QStringLiteral("ejecutar el lote"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
    // Sent as it stands, not prepared: SQL Server runs a whole batch of statements in one request.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(lote))
        fallar(QStringLiteral("ejecutar el lote"), q.lastError().text());
    // A statement of the batch that fails after others succeeded reports its error on a later result.
    while (m_db.driver()->hasFeature(QSqlDriver::MultipleResultSets) && q.nextResult()) {
    }
    if (q.lastError().isValid())
        fallar(QStringLiteral("ejecutar el lote"), q.lastError().text());
}

ResultadoRutina MotorBD::llamarRutina(const QString &llamado, const Sentencia &sentencia)
{
    const RutinaSqlite *proc = RutinasSqlite::procedimiento(llamado);
    if (!proc)
        rechazar(QStringLiteral("llamar al procedimiento %1").arg(llamado),
                 QStringLiteral("No existe el procedimiento almacenado '%1'.").arg(llamado));
    if (marcasDeLlamada(sentencia.texto) != sentencia.parametros.size())
        rechazar(QStringLiteral("llamar al procedimiento %1").arg(llamado),
                 QStringLiteral("La llamada a '%1' debe llevar una marca ? por cada valor ligado, y sólo marcas.").arg(llamado));
    try {
        // Another entity's database, as this connection's statements name it: the routine's own SQL
        // reaches the declaration database by the name this installation gives it.
        return (*proc)(m_db, fechasComoTexto(sentencia.parametros),
                       [this](const QString &entidad) { return baseDeOtraEntidad(m_nombresDeBases, entidad); });
    } catch (const ErrorSistema &e) {
        // A statement of the routine that the database refused comes with the database's own words.
        if (e.origen() == QLatin1String("rutina"))
            fallar(QStringLiteral("llamar al procedimiento %1").arg(llamado), e.descripcion());
        throw;
    } catch (const std::exception &e) {
        fallar(QStringLiteral("llamar al procedimiento %1").arg(llamado), QString::fromUtf8(e.what()));
    }
}

void MotorBD::comenzar()
{
    if (!m_db.transaction())
        fallar(QStringLiteral("comenzar la transacción"), m_db.lastError().text());
}

void MotorBD::confirmar()
{
    if (!m_db.commit())
        fallar(QStringLiteral("confirmar la transacción"), m_db.lastError().text());
}

void MotorBD::deshacer()
{
    if (!m_db.rollback())
        fallar(QStringLiteral("deshacer la transacción"), m_db.lastError().text());
}

QString MotorBD::nombreParaMensajes() const
{
    return m_base.isEmpty() || m_base == m_entidad ? m_entidad : QStringLiteral("%1 (%2)").arg(m_base, m_entidad);
}

void MotorBD::fallar(const QString &proposito, const QString &textoMotor) const
{
    // The operator reads what was being done and on which database; the database's own words,
    // often in English, come after, for whoever looks after the server.
    const QString base = nombreParaMensajes();
    const QString hecho = proposito.contains(QLatin1String("%1")) ? proposito.arg(base)
                                                                 : proposito + QStringLiteral(" en la base de datos ") + base;
    const QString texto = textoMotor.trimmed();
    throw ErrorSistema(ErrorSistema::kErrorBaseDatos,
                       texto.isEmpty() ? QStringLiteral("No se pudo %1.").arg(hecho)
                                       : QStringLiteral("No se pudo %1: %2").arg(hecho, texto),
                       QStringLiteral("%1 (%2)").arg(m_entidad, proposito.contains(QLatin1String("%1")) ? proposito.arg(m_entidad) : proposito));
}

void MotorBD::rechazar(const QString &proposito, const QString &motivo) const
{
    throw ErrorSistema(ErrorSistema::kErrorBaseDatos, motivo.trimmed(), QStringLiteral("%1 (%2)").arg(m_entidad, proposito));
}
