#pragma once

#include <QString>

struct EstadoVandrel;
class CorridaLectura;

// The document-data window's reading (frmDatosXml, "Ver Datos del Archivo"): the last document that a
// reading run read to its end is read again, as a new document, only after the operator agrees. A
// repeated reading stores every operation of the document a second time, so the window asks first,
// naming the document; on "Sí" it is a normal reading run (its errors reported, one transaction per
// record, the same stamps, the document's file name stored with the operations), on "No" nothing is
// stored.
enum class ResultadoDatosXml {
    SinDocumento,   // nothing read yet, or the document is no longer there: nothing asked or stored
    Rechazado,      // the operator answered "No": nothing stored
    Leido,          // the run went to its end
    Fallido,        // the run stopped on an error, which it reported
    FinPrograma,    // the reading asked for the end of the program, which was ended
};

// The question asked before the document at `ruta` is read again.
QString PreguntaDatosXml(const QString &ruta);

// Asks, then reads the last document (the state's sUltimoArchivoXML) through `corrida`.
ResultadoDatosXml LeerDatosXml(EstadoVandrel &estado, CorridaLectura &corrida);
