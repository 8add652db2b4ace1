#pragma once

#include "error_sistema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class CacheLecturas;
class MotorBD;

// A statement and its bound values. Statements handed from one procedure to another travel in this
// form, so no value is ever spliced into SQL text. Values bind in the order of the "?" marks.
// Stored procedures are called with the ODBC call escape, "{call name(?, ?)}", under their
// production names; each backend turns that into what its database understands.
struct Sentencia
{
    QString texto;
    QVariantList parametros;

    Sentencia() = default;
    Sentencia(QString t, QVariantList p = {}) : texto(std::move(t)), parametros(std::move(p)) {}
    Sentencia(const char *t) : texto(QString::fromUtf8(t)) {}
};

// Sees every statement that a connection runs, as written and with its bound values, just before it
// runs. None is installed in the programs; the tests record the statements the programs send (to check
// them against SQL Server's dialect, and that each one crossed an ODBC driver) and the benchmarks count
// them. `motor` is the backend that runs it ("SQLITE", "ODBC"); `llamador` is the code address the
// statement was run from, so that a report can name its caller.
class ObservadorSentencias
{
public:
    virtual ~ObservadorSentencias() = default;
    virtual void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) = 0;
};

// The installed observer (nullptr: none); gives the former one.
ObservadorSentencias *observarSentencias(ObservadorSentencias *observador);

// Told of every statement that failed on a connection (the database refused it or could not be
// reached), with the error it raised, just before that error goes on to the caller; a connection that
// could not be opened is told too, with an empty statement. Whoever catches the error still handles it
// as before: an observer only learns that it happened.
class ObservadorFallas
{
public:
    virtual ~ObservadorFallas() = default;
    virtual void alFallar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) = 0;
    // Told before a connection runs a statement (a remembered read and the start of a transaction
    // included). An observer may raise here to stop a unit of work that must ask the database
    // nothing more once it failed; by default it lets the statement run.
    virtual void antesDeSentencia(const QString &entidad, const Sentencia &sentencia);
};

// The observers of failures of one gateway's connections, shared by them as their remembered reads
// are (a connection made on its own has its own).
class AvisosFallas
{
public:
    void avisar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) const;
    void antesDeSentencia(const QString &entidad, const Sentencia &sentencia) const
    {
        if (!m_observadores.isEmpty())
            antesDeSentenciaObservada(entidad, sentencia);
    }

private:
    void antesDeSentenciaObservada(const QString &entidad, const Sentencia &sentencia) const;

    friend class FallasObservadas;
    QVector<ObservadorFallas *> m_observadores;
};

// A buffered, scrollable result set: all rows are read when it is opened, so it knows its row count
// and moves freely. A Null value is an invalid or null QVariant, distinct from an empty text.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList campos, QVector<QVariantList> filas);

    int RecordCount() const { return static_cast<int>(m_filas.size()); }
    // An empty result set is at both ends whatever moves were made on it.
    bool Eof() const { return m_actual >= RecordCount() || RecordCount() == 0; }
    bool Bof() const { return m_actual < 0 || RecordCount() == 0; }
    void MoveFirst() { m_actual = 0; }
    void MoveLast() { m_actual = RecordCount() - 1; }
    void MoveNext();
    void MovePrevious();
    int AbsolutePosition() const { return m_actual; }

    int cantidadCampos() const { return static_cast<int>(m_campos.size()); }
    QString nombreCampo(int i) const { return m_campos.value(i); }
    bool tieneCampo(const QString &nombre) const { return indice(nombre) >= 0; }

    // Field of the current row by position or by name (without regard to case). Reading past the
    // last row, or a field that does not exist, raises an error, as the database's own cursor does;
    // the observers of failures of the connection that gave the rows are told of it first.
    QVariant campo(int posicion) const;
    QVariant campo(const QString &nombre) const;
    QVariant operator[](const QString &nombre) const { return campo(nombre); }

    void Close();
    const QStringList &campos() const { return m_campos; }

private:
    friend class Conexion;
    int indice(const QString &nombre) const;
    [[noreturn]] void fallar(const ErrorSistema &error) const;

    QStringList m_campos;
    QVector<QVariantList> m_filas;
    int m_actual = 0;
    // Where the rows came from, for the observers of a failed read: the connection's entity, its
    // statement and its observers (none for a result set made by hand).
    QString m_entidad;
    Sentencia m_sentencia;
    std::shared_ptr<const AvisosFallas> m_avisos;
};

// "[<name>]": how a statement names the database of `entidad`, given the databases' own names of the
// profile's entities (by entity in upper case), checked as Conexion::tablaDeOtraBase says.
QString baseDeOtraEntidad(const QHash<QString, QString> &nombresDeBases, const QString &entidad);

// A named connection as the data-access component hands it out: set the statement with setSql, then
// crearrs opens a result set or ejecutar runs it and gives the rows affected.
class Conexion
{
public:
    // The connections of one gateway share `cache` (their remembered reads); without one, the
    // connection has its own.
    Conexion(QString entidad, std::unique_ptr<MotorBD> motor, std::shared_ptr<CacheLecturas> cache = nullptr,
             std::shared_ptr<AvisosFallas> avisos = nullptr);
    ~Conexion();
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    const QString &entidad() const { return m_entidad; }

    // The statement text keeps its value until the next assignment; assigning it clears the values.
    void setSql(const QString &texto, const QVariantList &parametros = {});
    void setSql(const Sentencia &sentencia) { setSql(sentencia.texto, sentencia.parametros); }
    const QString &sql() const { return m_sentencia.texto; }
    const Sentencia &sentencia() const { return m_sentencia; }
    // A null QString binds as the empty text; only an invalid QVariant() binds as Null.
    void agregarParametro(const QVariant &valor);

    // True only when the statement ran and gave at least one row; the result set then stands on its
    // first row. False when there is no row (the result set is then empty). A failure raises ErrorSistema.
    bool crearrs(Recordset &rs);
    // Runs the statement and gives the number of rows it affected. A failure raises ErrorSistema.
    long ejecutar();
    // Runs a batch of a schema script as the database's own script runner does: several statements
    // in one text, no bound values, no rows expected. A failure raises ErrorSistema; the statements
    // of the batch before the failing one stay applied, so callers run batches inside a transaction.
    void ejecutarLote(const QString &lote);

    bool conexion_Activa() const;

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool enTransaccion() const { return m_enTransaccion; }

    // The underlying database connection, as the updater asks for it: this same object serves.
    Conexion &GetAssemblyConnection() { return *this; }

    // "SQLITE" or "ODBC": for the few places that must know which database speaks.
    QString motor() const;

    // A table of another entity's database as a statement on this connection names it, so that its
    // rows are written in this connection's transaction: "[<name>].dbo.<table>", <name> being the
    // database's own name that the configuration gives that entity ("nombre"; when it gives none, the
    // name the broker's installations give that database, DataGateway::nombreHabitualDeBase). On SQL
    // Server that is the three-part name; the embedded database has the other file attached under that
    // name. The name reaches the statement's text, so it comes only from the configuration file (never
    // from a document or the operator) and must be a plain name: letters A-Z, digits, "_", "$", "#"
    // and "-", at most 128. Otherwise, when there is no name at all, or when the profile has no such
    // entity, ErrorSistema (kConfiguracion) names the entity, and the connection's observers are told
    // of it as of a failed statement. `tabla` is the caller's own literal.
    QString tablaDeOtraBase(const QString &entidad, const QString &tabla) const;
    // The entities of the profile and their databases' own names, as the gateway hands them out.
    void setNombresDeBases(QHash<QString, QString> nombres) { m_nombresDeBases = std::move(nombres); }

    // The reads remembered while a LecturasRecordadas lives (cache_lecturas.h).
    const std::shared_ptr<CacheLecturas> &cacheLecturas() const { return m_cache; }
    // Who is told of the failures while a FallasObservadas lives.
    const std::shared_ptr<AvisosFallas> &avisosFallas() const { return m_avisos; }

private:
    // The result set remembers this connection and its statement, so that a failed read of it is
    // told to this connection's observers.
    void origenDe(Recordset &rs) const;
    // Runs `paso`; an error it raises is told to the observers and goes on.
    template<typename Paso>
    auto avisando(const Sentencia &sentencia, Paso &&paso) -> decltype(paso());

    QString m_entidad;
    std::unique_ptr<MotorBD> m_motor;
    std::shared_ptr<CacheLecturas> m_cache;
    std::shared_ptr<AvisosFallas> m_avisos;
    Sentencia m_sentencia;
    bool m_enTransaccion = false;
    QHash<QString, QString> m_nombresDeBases;   // by entity (upper case): the database's own name
};

// For its life `observador` is told of every failure on the connections of `cn`'s gateway, the ones
// opened meanwhile included (a unit of work that must not pass a failure over: one document's run).
class FallasObservadas
{
public:
    FallasObservadas(Conexion &cn, ObservadorFallas &observador);
    ~FallasObservadas();
    FallasObservadas(const FallasObservadas &) = delete;
    FallasObservadas &operator=(const FallasObservadas &) = delete;

private:
    std::shared_ptr<AvisosFallas> m_avisos;
    ObservadorFallas *m_observador;
};

// Rolls back in its destructor unless committed, so no path out of a block leaves a half-applied change.
class Transaccion
{
public:
    explicit Transaccion(Conexion &cn);
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;
    void commit();

private:
    Conexion &m_cn;
    bool m_abierta = true;
};

// The maker's data-access component: profiles and entities come from its configuration file
// "datagatewayconfig.ini"; one connection per entity name, opened on first request and kept.
//
// Configuration file (INI): one section per profile; per entity the keys
//   <ENTIDAD>/motor  = sqlite | odbc
//   <ENTIDAD>/base   = the database file (sqlite, relative to the file's folder) or the ODBC
//                      connection string (odbc; it may carry credentials and is never shown or logged;
//                      written with or without quotes, it is taken whole, its ";" and "," included)
//   <ENTIDAD>/nombre = the database's own name (optional: a missing or empty one is the name the
//                      broker's installations give that entity's database, where there is one).
//                      Under SQLite, every other entity of the profile that has a name is attached
//                      under it, so statements that name a sibling database
//                      ("PROCESOLEGAJO.dbo.CARATULA_CARATULA") work unchanged.
class DataGateway
{
public:
    DataGateway();
    explicit DataGateway(const QString &rutaConfiguracion);
    ~DataGateway();

    // Where the configuration file lives unless told otherwise: the maker's folder under ProgramFiles.
    static QString rutaConfiguracionPredeterminada();

    void setParametersPath(const QString &ruta) { m_rutaConfiguracion = ruta; }
    const QString &parametersPath() const { return m_rutaConfiguracion; }

    bool seleccionarPerfil(const QString &perfil);
    // Reads the selected profile from the configuration file. Raises ErrorSistema when the file or
    // the profile is missing.
    void LoadParameters();
    // The connection of an entity, opened on first request. Raises ErrorSistema when the configuration
    // cannot be loaded, the entity is not configured or its database cannot be opened, after telling
    // the observers of failures; the message never carries the connection string.
    std::shared_ptr<Conexion> getDataConnectionByEntity(const QString &entidad);
    QString obtenerNombreDePerfilSeleccionado() const { return m_perfil; }
    // The database's own name that the broker's installations give an entity's database, which a
    // configuration without "nombre" for it stands for: PROCESOLEGAJO for HISTORIAL, the declaration
    // database; empty for the others, which have no such name.
    static QString nombreHabitualDeBase(const QString &entidad);
    // For a program's start-up, whose statements name `entidad`'s database from another connection
    // (Conexion::tablaDeOtraBase): raises ErrorSistema (kConfiguracion) when the configuration cannot
    // be loaded, or gives the entity's database no name and it has no usual one (the message names
    // the setting to add), or gives one that cannot be used. An entity the profile lacks is left to
    // the opening of its connection. Opens no connection.
    void exigirNombreDeBase(const QString &entidad);
    // The longest a statement of the connections opened from now on waits for a database that another
    // connection holds locked (SQLite) or for the server's answer (ODBC) before it fails; 0, the
    // default, leaves each backend's own (five seconds for SQLite). For reads that must give way
    // quickly, such as those a closing window waits for.
    void setEsperaMaxima(int milisegundos) { m_esperaMaxima = milisegundos; }

    struct Entidad
    {
        QString motor;
        QString base;
        QString nombre;
        int esperaMaxima = 0;   // milliseconds; 0: the backend's own
    };

private:
    QString m_rutaConfiguracion;
    QString m_perfil;
    bool m_cargado = false;
    int m_esperaMaxima = 0;
    QHash<QString, Entidad> m_entidades;
    QHash<QString, std::shared_ptr<Conexion>> m_conexiones;
    std::shared_ptr<CacheLecturas> m_cache;
    std::shared_ptr<AvisosFallas> m_avisos;
};
