#pragma once

#include "rutinas_sqlite.h"

#include <QHash>
#include <QString>

struct Sentencia;

// The reads of one unit of work (one declaration's document) remembered while it runs: a read sent
// again with the same text and the same values, through a connection of the same gateway, gives the
// rows read before without reaching the database. Any other statement (a change, a procedure call,
// a transaction's start or end) through any of those connections empties it, so a read that follows
// a change sees the change exactly as before. Outside a LecturasRecordadas nothing is remembered.
class CacheLecturas
{
public:
    bool activa() const { return m_ambitos > 0 && !m_apagada; }
    // Switched off, every read goes to the database even within a LecturasRecordadas: the benchmarks
    // compare a document written either way.
    void setApagada(bool apagada)
    {
        m_apagada = apagada;
        vaciar();
    }

    // Whether the statement only reads and gives the same rows every time it runs on the same data:
    // a plain SELECT, not SELECT ... INTO, without the clock or random values.
    static bool esLectura(const QString &texto);
    // esLectura, worked out once per text while reads are remembered.
    bool recordable(const QString &texto);

    const ResultadoRutina *buscar(const QString &entidad, const Sentencia &s) const;
    void guardar(const QString &entidad, const Sentencia &s, const ResultadoRutina &r);
    void vaciar() { m_filas.clear(); }

private:
    friend class LecturasRecordadas;
    static QString clave(const QString &entidad, const Sentencia &s);

    int m_ambitos = 0;
    bool m_apagada = false;
    QHash<QString, ResultadoRutina> m_filas;
    QHash<QString, bool> m_lecturas;
};

class Conexion;

// For its life the connection's gateway remembers its reads (CacheLecturas); when the last scope
// ends, what was remembered is forgotten.
class LecturasRecordadas
{
public:
    explicit LecturasRecordadas(Conexion &cn);
    ~LecturasRecordadas();
    LecturasRecordadas(const LecturasRecordadas &) = delete;
    LecturasRecordadas &operator=(const LecturasRecordadas &) = delete;

private:
    std::shared_ptr<CacheLecturas> m_cache;
};
