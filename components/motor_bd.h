#pragma once

#include "data_gateway.h"
#include "rutinas_sqlite.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// What differs between the databases behind a connection. The connection speaks portable SQL with
// "?" marks and "{call name(?)}" for procedures; each backend overrides only what its database
// needs differently.
class MotorBD
{
public:
    virtual ~MotorBD();

    static std::unique_ptr<MotorBD> crear(const QString &entidad, const DataGateway::Entidad &datos,
                                          const QHash<QString, DataGateway::Entidad> &hermanas,
                                          const QString &carpetaConfiguracion);

    virtual QString nombre() const = 0;
    bool abierta() const { return m_db.isValid() && m_db.isOpen(); }
    QSqlDatabase &db() { return m_db; }

    // Runs a statement; rows (if any) go to `resultado`.
    virtual ResultadoRutina ejecutar(const Sentencia &sentencia);
    // Runs a text of several statements without bound values (a batch of a schema script).
    virtual void ejecutarLote(const QString &lote);

    void comenzar();
    void confirmar();
    void deshacer();

protected:
    MotorBD() = default;
    virtual Sentencia traducir(const Sentencia &s) const { return s; }
    ResultadoRutina ejecutarTexto(const Sentencia &s);
    // A failure the database reported: "No se pudo <proposito> en la base de datos <name>: " and the
    // database's own text (a `proposito` with "%1" places the name itself).
    [[noreturn]] void fallar(const QString &proposito, const QString &textoMotor) const;
    // A statement this layer refuses before the database sees it: the reason, in this system's words.
    [[noreturn]] void rechazar(const QString &proposito, const QString &motivo) const;
    // The database as the operator knows it: its own name, and the entity's when they differ.
    QString nombreParaMensajes() const;
    // Runs "{call name(...)}" as the SQLite routine registered under that name, on this connection.
    ResultadoRutina llamarRutina(const QString &llamado, const Sentencia &sentencia);

    QSqlDatabase m_db;
    QString m_nombreConexion;
    QString m_entidad;
    QString m_base;   // the database's own name, when the configuration gives one
    // Whether a statement text is prepared once and run again with new values (SQLite): a document
    // sends some forty shapes of statement thousands of times.
    bool m_reutilizarPreparadas = false;
    // After what may change the schema (a batch, a procedure) the prepared statements are made anew.
    void olvidarPreparadas() { m_preparadas.clear(); }

private:
    QSqlQuery &preparada(const QString &texto);

    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
    // The databases' own names of the profile's entities (by entity, upper case), for the routines
    // that name another entity's database.
    QHash<QString, QString> m_nombresDeBases;
};
