#pragma once

#include <QString>
#include <exception>
#include <memory>

// The error every layer raises: a number, a description and the place it came from. It mirrors the
// error object of the programs' handlers, so a handler can show "Error <n> (<description>)" and a
// builder can pass the error on after adding its own place to `origen`.
class ErrorSistema : public std::exception
{
public:
    ErrorSistema(long numero, QString descripcion, QString origen = {});

    long numero() const { return m_numero; }
    const QString &descripcion() const { return m_descripcion; }
    const QString &origen() const { return m_origen; }

    // Passing the error on: the place of the caller goes before the former source.
    ErrorSistema conOrigen(const QString &lugar) const;

    const char *what() const noexcept override { return m_texto.constData(); }

    // Numbers used across the programs.
    static constexpr long kErrorBaseDatos = -2147217900;     // the database refused the statement
    static constexpr long kErrorConexion = -2147467259;      // the database could not be reached
    static constexpr long kCampoInexistente = 3265;          // no field of that name or position
    static constexpr long kSinRegistroActual = 3021;         // EOF or BOF: no current row
    static constexpr long kConfiguracion = -2147220991;      // the data-access configuration is wrong

private:
    long m_numero;
    QString m_descripcion;
    QString m_origen;
    QByteArray m_texto;
};

// The object behind a member of the state: a component or connection that the start-up never set (it
// stopped on a failure, or the connection is opened on first use) raises error 91, as using an
// unset object variable does, instead of failing somewhere inside the call.
constexpr long kObjetoNoEstablecido = 91;
template<typename T>
T &requerido(const std::shared_ptr<T> &objeto, const QString &nombre)
{
    if (!objeto)
        throw ErrorSistema(kObjetoNoEstablecido,
                           QStringLiteral("Variable de objeto o bloque With no establecido (%1)").arg(nombre));
    return *objeto;
}
