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
// SQLite

// The broker's SQL Server compares text without regard to letter case, with regard to accents, and
// ignoring trailing blanks. The schema declares this collation on its text columns.
int compararComoServidor(void *, int largo1, const void *texto1, int largo2, const void *texto2)
{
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
            fallar(QStringLiteral("abrir la base de datos de la entidad %1").arg(entidad), m_db.lastError().text());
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
            Sentencia t(forma.texto, normalizar(sentencia.parametros));
            return ejecutarTexto(t);
        }
        const ProcedimientoSqlite *proc = RutinasSqlite::procedimiento(llamado);
        if (!proc)
            fallar(QStringLiteral("llamar al procedimiento %1").arg(llamado),
                   QStringLiteral("No existe el procedimiento almacenado '%1'.").arg(llamado));
        if (marcasDeLlamada(sentencia.texto) != sentencia.parametros.size())
            fallar(QStringLiteral("llamar al procedimiento %1").arg(llamado),
                   QStringLiteral("La llamada a '%1' debe llevar una marca ? por cada valor ligado, y sólo marcas.").arg(llamado));
        olvidarPreparadas();
        try {
            return (*proc)(m_db, normalizar(sentencia.parametros));
        } catch (const ErrorSistema &) {
            throw;
        } catch (const std::exception &e) {
            fallar(QStringLiteral("llamar al procedimiento %1").arg(llamado), QString::fromUtf8(e.what()));
        }
    }

    // Qt's driver prepares one statement per query; a script's batch holds several, so it goes to
    // SQLite's own runner on the same handle, inside whatever transaction the connection has open.
    void ejecutarLote(const QString &lote) override
    {
        olvidarPreparadas();
        sqlite3 *db = abierta() ? manejadorSqlite(m_db) : nullptr;
        if (!db)
            fallar(QStringLiteral("ejecutar el lote"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
        const QByteArray texto = traducir(Sentencia(lote)).texto.toUtf8();
        char *error = nullptr;
        if (sqlite3_exec(db, texto.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString mensaje = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
            sqlite3_free(error);
            fallar(QStringLiteral("ejecutar el lote"), mensaje);
        }
    }

protected:
    // "PROCESOLEGAJO.dbo.TABLA" names an attached database; "dbo.funcion(...)" a registered function.
    Sentencia traducir(const Sentencia &s) const override
    {
        static const QRegularExpression esquema(QStringLiteral(R"((\b\w+\.)?\bdbo\.)"),
                                                QRegularExpression::CaseInsensitiveOption);
        Sentencia t = s;
        t.texto.replace(esquema, QStringLiteral("\\1"));
        t.parametros = normalizar(s.parametros);
        return t;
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

    // Dates go into SQLite as sortable ISO text, the form the schema's defaults also use.
    static QVariantList normalizar(const QVariantList &valores)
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

    void registrar()
    {
        RutinasSqlite::prepararBase(m_db, m_nombreBase);
    }

    QString m_nombreBase;
};

// ---------------------------------------------------------------------------------------------
// ODBC: how production reaches SQL Server (FreeTDS). The call escape and T-SQL go out as written.

class MotorOdbc final : public MotorBD
{
public:
    MotorOdbc(const QString &entidad, const DataGateway::Entidad &datos)
    {
        m_entidad = entidad;
        m_nombreConexion = nuevoNombreConexion(entidad);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_nombreConexion);
        m_db.setDatabaseName(datos.base);
        if (datos.esperaMaxima > 0) {
            // Whole seconds, at least one: the driver's unit for the login and for every request.
            const int segundos = qMax(1, (datos.esperaMaxima + 999) / 1000);
            m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(segundos));
        }
        if (!m_db.open()) {
            // The driver manager's and the driver's own diagnostic tells a missing driver, a missing
            // data source and a refused login apart. It may quote the connection string: the gateway
            // masks every password before the message goes anywhere.
            const QSqlError error = m_db.lastError();
            QString texto = error.databaseText().trimmed();
            const QString codigo = error.nativeErrorCode();
            if (!codigo.isEmpty() && codigo != QLatin1String("0"))
                texto += QStringLiteral(" (código %1)").arg(codigo);
            fallar(QStringLiteral("abrir la base de datos de la entidad %1").arg(entidad),
                   texto.isEmpty() ? error.driverText() : texto);
        }
    }

    QString nombre() const override { return QStringLiteral("ODBC"); }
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
    sqlite3_create_collation(db, "CI_AS", SQLITE_UTF8, nullptr, compararComoServidor);
    // The broker's own collation, which statements name where two databases may differ in collation:
    // it compares as CI_AS does.
    sqlite3_create_collation(db, "MODERN_SPANISH_CI_AS", SQLITE_UTF8, nullptr, compararComoServidor);
    sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, funcionGetDate, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DB_NAME", 0, SQLITE_UTF8, new QString(nombreBase), funcionDbName, nullptr, nullptr,
                               liberarNombre);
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
    if (motor == QLatin1String("sqlite"))
        return std::make_unique<MotorSqlite>(entidad, datos, hermanas, carpetaConfiguracion);
    if (motor == QLatin1String("odbc"))
        return std::make_unique<MotorOdbc>(entidad, datos);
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

// A statement kept prepared must give the same columns on every run: a query, insert, update or
// delete that names its columns. "*" would take the columns a schema change adds, which the prepared
// query does not expect; anything else may change the schema.
bool reutilizable(const QString &texto)
{
    if (texto.contains(QLatin1Char('*')))
        return false;
    const QString inicio = texto.trimmed().left(7).toUpper();
    for (const char *verbo : {"SELECT ", "INSERT ", "UPDATE ", "DELETE "}) {
        if (inicio.startsWith(QLatin1String(verbo)))
            return true;
    }
    return false;
}

} // namespace

ResultadoRutina MotorBD::ejecutarTexto(const Sentencia &s)
{
    if (!abierta())
        fallar(QStringLiteral("ejecutar"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
    std::optional<QSqlQuery> propia;
    const bool guardar = m_reutilizarPreparadas && reutilizable(s.texto);
    // Any other statement may change the schema: the statements kept prepared are made anew.
    if (m_reutilizarPreparadas && !guardar)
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
        fallar(QStringLiteral("ejecutar el lote"), QStringLiteral("La conexión %1 no está abierta.").arg(m_entidad));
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

void MotorBD::fallar(const QString &proposito, const QString &mensaje) const
{
    throw ErrorSistema(ErrorSistema::kErrorBaseDatos,
                       mensaje.trimmed().isEmpty() ? QStringLiteral("No se pudo %1.").arg(proposito) : mensaje.trimmed(),
                       QStringLiteral("%1 (%2)").arg(m_entidad, proposito));
}
