#pragma once

#include "registros_intake.h"

#include "components/data_gateway.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A number rounded as the formatting component writes it with that pattern, read back.
double redondearComoFormato(double valor, const QString &patron);

// Item and subitem numbers of a cancelled licence are stored with four digits ("0007"); a text that
// is no number is stored as it came.
QString numeroCuatroDigitos(const QString &texto);

struct EstadoVandrel;
class DialogoRelacion;

// The status list of the intake window, where the storing shows its progress line by line. The
// window hands in its list; tests keep the lines in memory. The storing only adds lines below the
// last one or puts a progress line in the last one's place: a window shows the lines above the last
// as they were first written.
class ListaEstado
{
public:
    virtual ~ListaEstado() = default;
    virtual QStringList &lineas() = 0;
    virtual void refrescar() = 0;

    // The progress line takes the place of the list's last line (the first line of an empty list).
    void reemplazarUltima(const QString &linea);
};

// The progress line of the item being stored ("Leyendo item 001 de invoice FA-100") in the last
// line's place, with an empty line below it for the next progress line.
void lineaDeItem(ListaEstado &lista, qint32 numero, const QString &factura);

class ListaEstadoEnMemoria : public ListaEstado
{
public:
    QStringList lista;
    int refrescos = 0;
    QStringList &lineas() override { return lista; }
    void refrescar() override { ++refrescos; }
};

// The reading stamp of the operations a reading run stores: who read each one (workstation and
// user), with which version of the program, when, and from which file. It is written in the record's
// own transaction, so that no operation is ever stored without it, whatever stops the program
// afterwards; and the registered file that the run reads is marked read as soon as the document's
// last record is stored, before the operator is told of it.
class SelloLectura
{
public:
    virtual ~SelloLectura() = default;
    // The stamp of the operation, in the record's open transaction, just before its commit.
    virtual void sellar(const QString &interno) = 0;
    // The record's transaction is committed; its closing message has not been shown yet.
    virtual void guardado() = 0;
};

// What storing a record needs: the run's state (connections, current operation), the relation
// dialogs the lookups may open, the status list, and the reading run's stamp (none outside a run).
struct ContextoIntake
{
    ContextoIntake(EstadoVandrel &e, DialogoRelacion &d, ListaEstado &l, SelloLectura *s = nullptr)
        : estado(e), dialogo(d), lista(l), sello(s)
    {
    }

    EstadoVandrel &estado;
    DialogoRelacion &dialogo;
    ListaEstado &lista;
    SelloLectura *sello;

    // The stamp of the current operation (sellar) and the end of its record (guardado), when a
    // reading run stores it.
    void sellarInterno(const QString &interno) const
    {
        if (sello)
            sello->sellar(interno);
    }
    void registroGuardado() const
    {
        if (sello)
            sello->guardado();
    }

    // The relations found while storing this record: each client code is looked up once, not once
    // per line. Only codes that gave a customs code are kept.
    QHash<QString, QString> paises;
    QHash<QString, QString> unidades;

    // The relation lookups may open a dialog or a box, which must never wait on the operator while
    // the record's transaction holds the management database: a record's lookups are made before
    // its transaction opens (PreguntasAntesDelRegistro), and the builders then find every answer
    // here. The codes that gave no customs code are noted too, so that they are not looked up (and
    // their notice not shown) again inside the transaction.
    bool preguntandoAntes = false;
    QSet<QString> paisesSinCodigo;
    QSet<QString> unidadesSinCodigo;
};

// The country and unit relations (getPaisRel, getUnidadRel) through the record's memory of them.
QString paisRelacionado(ContextoIntake &ctx, const QString &codigo);
QString unidadRelacionada(ContextoIntake &ctx, const QString &codigo);

// While it lives, a record's relation lookups are made as its storing would make them (the same
// order, each code with a customs code once, a code without one again at each of its lines, with
// its notice) and their answers kept for the builders in the transaction that follows. The caller
// builds the record's article statements in it, within the same sections as its storing does, so
// that an error or the operator's cancellation reads as it did there; the statements are dropped.
// It writes the items' progress lines as the storing does, and a relation dialog shows the list
// first, so the operator sees which item the dialog asks about; once every question is answered
// (terminar) the list is put back as it was, for the storing to write the same lines again. A
// cancellation or an error leaves the lines as the storing would have left them.
class PreguntasAntesDelRegistro
{
public:
    explicit PreguntasAntesDelRegistro(ContextoIntake &ctx);
    ~PreguntasAntesDelRegistro();
    PreguntasAntesDelRegistro(const PreguntasAntesDelRegistro &) = delete;
    PreguntasAntesDelRegistro &operator=(const PreguntasAntesDelRegistro &) = delete;

    void terminar();

private:
    ContextoIntake &m_ctx;
    QStringList m_lineas;
};

// The rows of one record, each as a statement with its values bound, for the current operation
// `sInternoActual`. Builders that raise pass the error on as kErrorProcesoVandrel with "seccion
// <builder> de Módulo modEntidadesXML:: ..." before its source; a relation dialog the operator
// cancels is such an error.

// The ART row of an invoice item.
Sentencia getSQLfromInvoicesItems(ContextoIntake &ctx, const QString &numeroFactura, const QString &referenciaFactura,
                                  const QString &incoterms, const QString &moneda, const QString &paisProcedencia,
                                  const tInvoiceItem &item);
// The value of the item's flex pair of that name, names compared without regard to case.
QString getFlexFieldValuebyFieldNameFromInvoiceItemFlexField(const tInvoiceItem &item, const QString &nombre);
// The certificate-of-origin flex row of an item whose regime calls for one ("SI" for a free-trade
// regime, "NO" for an extra-zone one); nothing for any other regime.
void GrabarCertificadoOrigen(EstadoVandrel &estado, const QString &numeroFactura, const tInvoiceItem &item);
// The item's composition rows as DESCARGAS_ART rows, numbered after the operation's highest `desord`,
// with their progress lines.
void getSQLfromDescargas(ContextoIntake &ctx, const QString &numeroFactura, const tInvoiceItem &item);
// The ART row of a licence order item: its total with the "boxing" amounts added, the unit price
// derived from it, and the proforma order numbers when the flex fields carry them.
Sentencia getSQLfromLicenseInvoicesItems(ContextoIntake &ctx, const tImportLicenseRequest &solicitud,
                                         const QString &moneda, const QString &paisCompra,
                                         const tLicenseOrderItem &pedido);
// The flexsV2B row of one flex field of a licence order item.
Sentencia getSQLfromOrderItemFlexField(EstadoVandrel &estado, const tFlexField &flex, const tLicenseOrderItem &pedido);
// The RequestEntityVdl row of one entity.
Sentencia getSQLfromRequestEntity(EstadoVandrel &estado, const tEntity &entidad);
