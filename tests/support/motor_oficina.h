#pragma once

#include <QString>

#include <string>

// The backend an end-to-end test runs its office on: the embedded SQLite databases, or the very same
// files through the SQLite ODBC driver (standing in for the broker's SQL Server driver), the broker's
// routines loaded into it as an extension. Both must give the same documents and rows.
enum class MotorOficina
{
    Sqlite,
    Odbc,
};

inline std::string nombreMotor(MotorOficina m)
{
    return m == MotorOficina::Odbc ? "Odbc" : "Sqlite";
}

// Rewrites the entities of `perfil` in an office's data-access configuration so that each reaches
// its SQLite file through ODBC; names and files stay. Nothing changes for MotorOficina::Sqlite.
void configurarMotor(const QString &rutaIni, MotorOficina motor, const QString &perfil = QStringLiteral("TESSORA3"));
