#pragma once

#include <QString>
#include <exception>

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
