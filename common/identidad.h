#pragma once

#include <QString>

// Who and where: the programs write the operator's user name and the workstation's name into every
// document they generate and every record they read or transfer.

// The operating system's name of the user running the program; empty when it cannot be read.
QString GetNombreUsuario();

// The workstation's name; "AUTO" when it cannot be read.
QString GetNombreEquipo();

// The prefix of the main windows' caption for the selected data-access profile: "[" + name + "] ",
// or empty for an empty name.
QString PrefijoPerfil(const QString &nombrePerfil);
