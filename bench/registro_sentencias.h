#pragma once

#include <QString>

#include <utility>
#include <vector>

// The statements the program's connections send while a recording lives: each with the connection
// it went through and its values written in, as SQLite itself expands them. Replaying them through
// QSqlQuery on the same connections, every row read, is the floor of the work that sent them.
class RegistroSentencias
{
public:
    using Lista = std::vector<std::pair<QString, QString>>;  // connection name, statement

    RegistroSentencias();
    ~RegistroSentencias();
    RegistroSentencias(const RegistroSentencias &) = delete;
    RegistroSentencias &operator=(const RegistroSentencias &) = delete;

    const Lista &sentencias() const { return m_lista; }

    // Runs every statement again, reading every row; gives the number of values read.
    static long long reproducir(const Lista &lista);
    // Replays them once and prints to stderr the `cuantas` statements of most time summed, each
    // with how many times it ran: where the floor goes.
    static void informarCostosas(const Lista &lista, int cuantas);

private:
    Lista m_lista;
    std::vector<QString> m_conexiones;
};
