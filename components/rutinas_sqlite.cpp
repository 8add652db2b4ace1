#include "rutinas_sqlite.h"

#include "error_sistema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <vector>

namespace {

QString clave(QString nombre)
{
    // Production names may come schema-qualified or bracketed: "dbo.[sp_X]".
    nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto >= 0)
        nombre = nombre.mid(punto + 1);
    return nombre.toLower();
}

QHash<QString, RutinaSqlite> &procedimientos()
{
    static QHash<QString, RutinaSqlite> p;
    return p;
}

QVector<RutinasSqlite::Funcion *> &listaFunciones()
{
    static QVector<RutinasSqlite::Funcion *> f;
    return f;
}

// The registered functions themselves, kept until the program ends (open connections point at them),
// or until the routines' extension that holds this copy of the registry is unloaded with the last
// connection that loaded it: then they go with it.
std::vector<std::unique_ptr<RutinasSqlite::Funcion>> &funcionesGuardadas()
{
    static std::vector<std::unique_ptr<RutinasSqlite::Funcion>> f;
    return f;
}

// Splits a routine's text into statements at the ";" that ends a line, outside quotes.
QStringList separarSentencias(const QString &sql)
{
    QStringList r;
    QString actual;
    bool comilla = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\''))
            comilla = !comilla;
        if (!comilla && c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
            continue;
        }
        if (!comilla && c == QLatin1Char(';')) {
            if (!actual.trimmed().isEmpty())
                r.append(actual.trimmed());
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty())
        r.append(actual.trimmed());
    return r;
}

// The routine's text with every "{ENTIDAD}" replaced by the name its connection gives that entity's
// database.
QString conBasesNombradas(const QString &sql, const BaseDeEntidad &bases)
{
    static const QRegularExpression entidad(QStringLiteral(R"(\{([A-Za-z][A-Za-z0-9_]*)\})"));
    QString r;
    qsizetype desde = 0;
    for (auto it = entidad.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!bases)
            throw ErrorSistema(ErrorSistema::kErrorBaseDatos,
                               QStringLiteral("La rutina nombra la base de la entidad %1 y se ejecuta sin conexión que la nombre.")
                                   .arg(m.captured(1)),
                               QStringLiteral("rutina"));
        r += QStringView(sql).mid(desde, m.capturedStart() - desde);
        r += bases(m.captured(1));
        desde = m.capturedEnd();
    }
    if (desde == 0)
        return sql;
    r += QStringView(sql).mid(desde);
    return r;
}

} // namespace

namespace RutinasSqlite {

void registrarProcedimiento(const QString &nombre, ProcedimientoSqlite procedimiento)
{
    procedimientos().insert(clave(nombre), [procedimiento = std::move(procedimiento)](
                                               QSqlDatabase &db, const QVariantList &args, const BaseDeEntidad &) {
        return procedimiento(db, args);
    });
}

void registrarProcedimientoSql(const QString &nombre, const QStringList &parametros, const QString &sql)
{
    procedimientos().insert(clave(nombre), [parametros, sql](QSqlDatabase &db, const QVariantList &args, const BaseDeEntidad &bases) {
        return ejecutarSql(db, sql, parametros, args, bases);
    });
}

void registrarFuncion(const QString &nombre, int argumentos, FuncionSqlite funcion)
{
    auto &lista = listaFunciones();
    for (Funcion *f : lista) {
        if (f->nombre.compare(nombre, Qt::CaseInsensitive) == 0 && f->argumentos == argumentos) {
            f->funcion = std::move(funcion);
            return;
        }
    }
    funcionesGuardadas().push_back(std::make_unique<Funcion>(Funcion{nombre, argumentos, std::move(funcion)}));
    lista.append(funcionesGuardadas().back().get());
}

const RutinaSqlite *procedimiento(const QString &nombre)
{
    const auto it = procedimientos().constFind(clave(nombre));
    return it == procedimientos().cend() ? nullptr : &it.value();
}

const QVector<Funcion *> &funciones()
{
    return listaFunciones();
}

ResultadoRutina ejecutarSql(QSqlDatabase &db, const QString &sql, const QStringList &nombres, const QVariantList &valores,
                            const BaseDeEntidad &bases)
{
    // The databases are named after the split (a database's name is no text the split reads: "--" may
    // be part of one) and before the first statement runs, so a name that cannot be used changes nothing.
    QStringList textos = separarSentencias(sql);
    for (QString &texto : textos)
        texto = conBasesNombradas(texto, bases);
    ResultadoRutina r;
    for (const QString &texto : std::as_const(textos)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(texto))
            throw ErrorSistema(ErrorSistema::kErrorBaseDatos, q.lastError().text(), QStringLiteral("rutina"));
        for (int i = 0; i < nombres.size(); ++i) {
            const QString marca = QLatin1Char(':') + nombres.at(i);
            int pos = 0;
            bool usada = false;
            while ((pos = texto.indexOf(marca, pos, Qt::CaseInsensitive)) >= 0) {
                const int sig = pos + marca.size();
                if (sig >= texto.size() || !(texto.at(sig).isLetterOrNumber() || texto.at(sig) == QLatin1Char('_'))) {
                    usada = true;
                    break;
                }
                pos = sig;
            }
            if (usada)
                q.bindValue(marca, valores.value(i));
        }
        if (!q.exec())
            throw ErrorSistema(ErrorSistema::kErrorBaseDatos, q.lastError().text(), QStringLiteral("rutina"));
        if (q.isSelect()) {
            leerFilas(q, r);
            if (q.lastError().isValid())
                throw ErrorSistema(ErrorSistema::kErrorBaseDatos, q.lastError().text(), QStringLiteral("rutina"));
        } else {
            r.filasAfectadas += filasCambiadas(q);
        }
    }
    return r;
}

} // namespace RutinasSqlite
