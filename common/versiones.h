#pragma once

#include <QString>

class Conexion;

// Compares two versions such as "3.4.0.120", "2.32" or "412" field by field, each dot-separated field
// as a whole number: "1000" is above "412" and "3.10.0.0" above "3.4.0.120". Missing trailing fields
// count as 0 ("3.4" equals "3.4.0.0"); blanks around the version are ignored. A version that is empty
// or has a field that is not a whole number ranks below every valid one (so it never passes a gate
// of minimum version); two such versions are equal. Gives a negative number, 0 or a positive number
// as `a` is below, equal to or above `b`.
int CompararVersiones(const QString &a, const QString &b);

// Whether the version is one that CompararVersiones ranks as a number.
bool EsVersionValida(const QString &version);

// The program's own version numbers, as its build gives them.
struct VersionPrograma
{
    int mayor = 0;
    int menor = 0;
    int revision = 0;
};

// Whether the version a database reports (field `campo` of the first row of `consulta`) is below
// `minima`, compared as CompararVersiones does. A database that reports no row, or a Null version,
// lets the program in. A failing statement raises ErrorSistema.
bool VersionBaseAnterior(Conexion &cn, const QString &consulta, const QString &campo, const QString &minima);

// "Major.Minor.Revision" as plain numbers, the revision padded with zeros to `anchoRevision` digits
// (the captions write revision 5 as "005").
QString NumeroVersion(const VersionPrograma &version, int anchoRevision = 0);
