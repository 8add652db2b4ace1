#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

// The statements the program's connections send to SQLite while a recording lives: each with the
// connection it went through, its text as SQLite prepared it (the tables' "dbo." names already taken
// out, a stored procedure already turned into the statements it runs) and the values bound to it, as
// SQLite itself writes them into the text. Replaying them through QSqlQuery on the same connections,
// one prepared statement per text run again with each statement's values and every row read, is the
// floor of the work that sent them.
class RegistroSentencias
{
public:
    struct Sentencia
    {
        QString conexion;
        QString texto;
        QVariantList valores;
    };
    using Lista = std::vector<Sentencia>;

    RegistroSentencias();
    ~RegistroSentencias();
    RegistroSentencias(const RegistroSentencias &) = delete;
    RegistroSentencias &operator=(const RegistroSentencias &) = delete;

    const Lista &sentencias() const { return m_lista; }
    // A statement whose values could not be read back from SQLite's text; empty when none.
    const QString &error() const { return m_error; }

    // Runs every statement again, each text prepared once per connection for the life of the process
    // (as the program keeps its own), reading every row. Gives an error text, empty when every
    // statement ran; `valores` counts the values read.
    static QString reproducir(const Lista &lista, long long *valores = nullptr);
    // Lets go of the replay's prepared statements, before the connections close.
    static void olvidarPreparadas();
    // Replays them once and prints to stderr the `cuantas` statement texts of most time summed, each
    // with how many times it ran: where the floor goes.
    static void informarCostosas(const Lista &lista, int cuantas);

private:
    Lista m_lista;
    QString m_error;
    std::vector<QString> m_conexiones;
};
