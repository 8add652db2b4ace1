#pragma once

#include "documento_xml.h"
#include "filas_intake.h"
#include "lector_elementos.h"
#include "registros_intake.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct EstadoVandrel;
class DialogoRelacion;

// The reader of an inbound "Vandrel 2 Broker" document: it decides the document's kind from the first
// child of the root `Vandrel2Broker` and reads every child as one record of that kind (import-licence
// request, import process, export process), storing each record as a new operation before it reads
// the next. A record is stored whole or not at all (one transaction each); records stored before an
// error stay.

// The invoice choice of a process (frmSeleccionarFacturas): shown modally with one ticked line per
// invoice number; gives one flag per invoice, all false when the operator cancels or closes it.
class SeleccionFacturas
{
public:
    virtual ~SeleccionFacturas() = default;
    virtual QVector<bool> elegir(const QStringList &facturas) = 0;
};

// Takes every invoice, as "Procesar" without changes does.
class SeleccionTodasLasFacturas : public SeleccionFacturas
{
public:
    QVector<bool> elegir(const QStringList &facturas) override { return QVector<bool>(facturas.size(), true); }
};

// What one reading needs: the run's state, the relation dialogs, the intake window's status list, the
// additional discharge files and the invoice choice.
struct ContextoLectura
{
    EstadoVandrel &estado;
    DialogoRelacion &dialogo;
    ListaEstado &lista;
    FuenteDescargas &descargas;
    SeleccionFacturas &facturas;
    // The reading run's stamp of the operations stored (none outside a run).
    SelloLectura *sello = nullptr;

    ContextoIntake intake() const { return {estado, dialogo, lista, sello}; }
};

// What a reading did.
struct ResultadoLectura
{
    // The operations stored by this reading, in the order they were stored.
    QStringList internosCreados;
    // The record being read or stored when the reading stopped, counted from 1 among the root's
    // records; 0 before the first.
    qsizetype registroEnCurso = 0;
    // Whether that record's operation was stored.
    bool registroEnCursoGuardado = false;
    // The document's records, once it was loaded.
    qsizetype registros = 0;

    void guardado(const QString &interno)
    {
        internosCreados.append(interno);
        registroEnCursoGuardado = true;
    }
    void siguienteRegistro()
    {
        ++registroEnCurso;
        registroEnCursoGuardado = false;
    }
    // The reading met an error after which the program ends (a fatal error of an invoice or its
    // additional discharge file, a vehicle reference too long, a refused operation name); its message
    // was shown. The caller ends the program.
    bool finPrograma = false;
};

// Reads and stores the document at `ruta`. The window handles its events while a long document is
// parsed, the operator's keys and clicks held back, and drops those once the document is parsed,
// before any box of the reading. The ICR3 text file path is accepted and not used. A file
// that cannot be opened, or a document without `Vandrel2Broker` or without records, stores nothing and
// says nothing; another kind is announced ("Tipo de archivo xml desconocido, Tag:"). A file that is
// not a well-formed document (or declares entities or an outside DTD) is refused before anything is
// stored: the loader's ErrorLecturaXml is raised as it is, with the file, line, column and reason.
// Errors of the records are raised as kErrorProcesoVandrel with "seccion LeerArchivoXML de Módulo
// modEntidadesXML <step>::" before their source; `resultado` then still tells what was stored before
// and which record stopped the reading.
void LeerArchivoXML(ContextoLectura &ctx, const QString &ruta, const QString &rutaICR3, ResultadoLectura &resultado);

// The import process reader: the waybill references, the operation's currency and, on the invoice
// path, the invoices the operator chooses; on the vehicle path (vehicle items, no invoice) the
// vehicles and the waybill's entities. Writes nothing.
tProcess ProcesarImportProcessFROMListView(ContextoLectura &ctx, const NodoXml &proceso);

// The export process reader: the references (the waybill's, or the first invoice's reference when
// there is no waybill), the currency and the chosen invoices; `ajusteFob` takes the FOB adjustment
// of every chosen invoice, summed. Stops after an invoice that set the fatal reading flag. Writes
// nothing.
tProcess ProcesarExportProcessFROMListView(ContextoLectura &ctx, const NodoXml &proceso, double &ajusteFob);

// The proposal file that travels beside an export document: the document's name upper-cased without
// ".PROC", from after "AR_ES_V2B_QBK_" up to its last "_", in the document's folder. A name without
// "_" there raises an invalid-argument error.
QString rutaPropuestaExportacion(const QString &rutaDocumento);
