#pragma once

#include <QString>

// How long a read of a short document may take before it counts as failed, in milliseconds.
inline constexpr int kLimiteLeerHTMLMs = 30000;

// Whether the failure messages name the address (the main programs) or not (the database updater).
enum class MensajeHTML { ConDireccion, SinDireccion };

// Reads a short text document (the version file) by an HTTP GET of `direccion` and gives its text,
// read byte for byte in the workstations' single-byte code page (Windows-1252). Any failure gives an
// empty text after its message (plain box, the program's title): "Error opening Internet connection "
// + address when the address cannot be used at all, "Error opening Web page " + address when the page
// cannot be reached, answers with an error, is cut off before its end or does not arrive within
// `limiteMs`. A partial document is never given. The window's keys and clicks wait meanwhile; it
// still repaints. A "file:" address reads a local file the same way.
QString LeerHTML(const QString &direccion, MensajeHTML mensajes = MensajeHTML::ConDireccion,
                 int limiteMs = kLimiteLeerHTMLMs);
