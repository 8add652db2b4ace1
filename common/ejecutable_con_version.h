#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// A small Windows executable (PE) written byte for byte, carrying a version resource with the values
// given. The office set up without the management product uses it as a stand-in "tessora.exe" whose
// version passes the programs' gate; tests use it to give the file-version reader known values.

// The fixed part of a version resource, field by field as it is stored.
struct VersionFija
{
    quint32 estructura = 0x00010000;           // structure version 1.0
    std::array<quint16, 4> archivo{};          // file version, most significant part first
    std::array<quint16, 4> producto{};         // product version, the same way
    quint32 mascaraBanderas = 0x3F;
    quint32 banderas = 0;
    quint32 sistemaOperativo = 0x40004;        // NT-Win32
    quint32 tipo = 1;                          // application
    quint32 subtipo = 0;
    quint32 firma = 0xFEEF04BD;                // what every version resource carries
};

// "3.4.0.120" as its four parts; missing parts are 0, parts that are not 16-bit numbers give nothing.
std::optional<std::array<quint16, 4>> partesVersion(const QString &version);

// The executable's bytes: a 32-bit (or, with `pe32Plus`, 64-bit) PE image with a code section and,
// when `version` is given, a resource section holding the version resource.
QByteArray ejecutableConVersion(const std::optional<VersionFija> &version, bool pe32Plus = false);

// Writes an executable whose file and product versions are both `version` ("3.4.0.120"), creating
// its folder; gives whether the file was written.
bool escribirEjecutableConVersion(const QString &ruta, const QString &version);
