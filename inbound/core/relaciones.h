#pragma once

#include <QString>
#include <QStringList>

class Conexion;
struct EstadoVandrel;

// The client's codes of an inbound document (countries, units of measure, currencies) translated
// into the customs system's codes through the broker's relation tables (the modules modSystem and
// modGlobal). A code without relation opens the relation dialog, where the operator picks the customs
// code; the dialog stores the new relation and the lookup gives the picked code.

enum class TipoRelacion { Pais, Unidad, Divisa };

// The relation dialogs as the lookups open them: shown modally, they take the client code from
// `estado.sValorDialogo` and leave there the customs code they stored, or the empty text. The window
// library shows the real dialogs; tests answer with a scripted one.
class DialogoRelacion
{
public:
    virtual ~DialogoRelacion() = default;
    virtual void mostrar(TipoRelacion tipo, EstadoVandrel &estado) = 0;
};

// The operator cancelled a lookup by leaving its dialog without a code.
inline constexpr long kErrorCanceladoPorUsuario = static_cast<long>(static_cast<qint32>(0x80040457u));
// getRelacionPaisISO passes its failures on with this number.
inline constexpr long kErrorRelacionPaisISO = 1111;

// What the ISO country table relates to a code (the first field is not used).
struct tRelacionPais
{
    QString sCodigo;
    QString idsim;
    QString descripcion;
};

// The customs country code of a client country code: through RELACIONPAISES (declaration database)
// when `iUsarRelacionPaises` is 1, else through ORG, asking the operator when ORG has no relation.
// An empty code gives the empty text. Every failure, the operator's cancellation and a code that is
// not an ISO country code while RELACIONPAISES is in use, are raised as kErrorProcesoVandrel with the
// source "seccion getPaisRel de Módulo modSystem:: <source> nro: <line>".
QString getPaisRel(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo);

// The customs unit code of a client unit code (UNIDADREL), asking the operator when there is none;
// an empty code is looked up like any other. Failures and cancellation as getPaisRel, with the source
// "seccion getUnidadRel de Módulo modSystem:: ...".
QString getUnidadRel(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo);

// The customs currency code of a client currency code (RelacionDivisaVdl), asking the operator when
// there is none. An empty code gives the empty text. The operator's cancellation is raised as
// kErrorCanceladoPorUsuario with the source "Ventana Divisa"; any other failure is raised as it came:
// the transfer stops rather than write an empty currency.
QString getMonedaDivisaMaria(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo);

// The ISO country table's relation of a code; all fields empty for an empty code or a code without
// row. A failure is raised as kErrorRelacionPaisISO with the error's own source and description.
tRelacionPais getRelacionPaisISO(EstadoVandrel &estado, const QString &codigo);

// ---------------------------------------------------------------------------------------------
// The relation dialogs (frmRelPais, frmRelUnidad, frmRelDivisa): what each lists and writes, and
// the logic behind their controls.

struct DefinicionRelacion
{
    QString formulario;      // the form's name, for the messages
    QString titulo;          // caption
    QString etiquetaValor;   // label over the client code
    QString etiquetaLista;   // label over the list
    QString sentenciaLista;  // the customs codes, by description
    QString sentenciaAlta;   // the relation's insert: client code, customs code
};
const DefinicionRelacion &definicionRelacion(TipoRelacion tipo);

// The dialog's two lists: "descripcion (id)" shown, the ids in the same order.
struct CodigosAduana
{
    QStringList textos;
    QStringList ids;
};
// Reads the customs codes of the dialog's table. A failure raises ErrorSistema.
CodigosAduana cargarCodigosAduana(Conexion &cnINTERNOS, TipoRelacion tipo);

// The dialog's store (F11): a client code of blanks only is refused with a message; otherwise one
// relation row is inserted (the client code as typed, the customs code picked) and, when it was,
// `sValorDialogo` takes the customs code and the result is true (the dialog closes). A failure shows
// "Error n (description) in procedure f_Grabar of Formulario <form>" and gives false.
bool f_Grabar(EstadoVandrel &estado, TipoRelacion tipo, const QString &valorCliente, const QString &codigoAduana);
