#pragma once

#include "lector_elementos.h"
#include "registros_intake.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct EstadoVandrel;

// The additional discharge file that an invoice names: fixed-width text lines, one discharge line
// each (positions from 1: DIT 5-20, Item 21-24, Subitem 25-28, NCM 29-40, quantity 43-53 with its
// decimals 54-59, ExpCtit 70-79). Text fields keep their blanks.

// A line that cannot be read: its number in the file (from 1) and why.
class ErrorArchivoDescargas : public ErrorSistema
{
public:
    ErrorArchivoDescargas(int linea, const QString &motivo);
    int linea() const { return m_linea; }

    static constexpr long kNumero = 13;   // the quantity is no number: a type mismatch

private:
    int m_linea;
};

// Every line of the file's text (Windows-1252), checked before any is taken: lines end with CR LF or
// LF, empty lines at the end of the file are no lines, every other line must carry a quantity of
// digits in positions 43 to 59. FactorPonderacion is always 100. Raises ErrorArchivoDescargas.
QVector<tDescargaAdicional> parsearArchivoDescargas(const QByteArray &contenido);

// The path of the file the invoice names inside the download folder. The platform names a file that
// travels beside the document, so only a plain file name is taken: one with a folder separator, a
// drive, ".." or nothing in it gives the empty text, and so does an empty folder.
QString rutaArchivoDescargas(const QString &carpetaDescarga, const QString &nombreArchivo);

// The program's source of discharge files: the download folder `sFTPDOWN` of the run's state (the
// start-up's value). A folder that is not set, a name that is not a plain file name, a file that is
// missing, or a line that cannot be read is announced and gives false; an empty file sets the fatal
// reading flag. The file's lines replace the invoice's earlier ones, and the file's canonical path its
// earlier one.
class FuenteDescargasCarpeta : public FuenteDescargas
{
public:
    explicit FuenteDescargasCarpeta(EstadoVandrel &estado) : m_estado(estado) {}
    bool LEER_ARCHIVO_DITS_ADICIONAL(tProcessInvoice &factura, const QString &nombreArchivo) override;

private:
    EstadoVandrel &m_estado;
};

// Writes the invoice's additional discharge lines as DESCARGAS_ART rows of the current operation,
// numbered after the operation's highest `desord`, so that a second invoice's lines follow the
// first one's. Database failures raise ErrorSistema.
void GrabarDescargasAdicionales(EstadoVandrel &estado, const tProcessInvoice &factura);

// The single discharge row of a vehicle item of a vehicle import, numbered `desord`.
void GrabarDescargaXML(EstadoVandrel &estado, const tVehicleItem &item, qint32 desord);

// The operation's highest `desord`, 0 when it has none.
qint32 mayorDesord(EstadoVandrel &estado);
