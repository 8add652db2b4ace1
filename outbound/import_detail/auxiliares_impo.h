#pragma once

#include "components/data_gateway.h"
#include "outbound/core/conversiones.h"

#include <QString>
#include <QVariant>

// Small helpers shared by the import product builders.
namespace AuxiliaresImpo {

// Quantities and FOB values are compared as the document writes them: quantities with seven decimals,
// FOB values with two. Exact binary comparison would tell a sum of 0.1 and 0.2 from a declared 0.3,
// which the platform and the customs system see as the same value.
bool mismaCantidad(double a, double b);
bool mismoValorFOB(double a, double b);
// "0.0000000" and "0.00", the forms the document writes quantities and amounts in (decimal comma
// until the document is written).
QString sieteDecimales(double valor);
QString dosDecimales(double valor);
// The value kept to the places written, for a statement that compares it with a stored one, and
// for the shares that are computed at seven decimals.
double aSieteDecimales(double valor);
double aDosDecimales(double valor);
// The SQL condition "the column equals the bound value at that precision" (half a unit of the last
// place written either side), for GroupSubitems' quantities and FOB values.
QString condicionCantidad(const QString &columna);
QString condicionValorFOB(const QString &columna);

// The statement as the log shows it: every "?" replaced by its value, texts in single quotes,
// numbers with a decimal point. Only for the log: statements always run with bound values.
QString sentenciaConValores(const Sentencia &sentencia);

// The log line of an article counted with its product code: "Procesado:[" + lArticulosProcesados as
// four digits + "] arts. , ultimo PRC/PRCID:[" + the code + "]"; one branch of the article source's
// search says "Procesando:[" instead.
QString lineaArticuloProcesado(const QString &codigo, bool procesando = false);

// The message of a product whose article has no product code: "Articulo " + the article's
// CodArtAlternativo when that column is not Null (even when it is empty), else its IdArticulo,
// + " sin productReferenceCode ".
QString textoArticuloSinCodigo(const Recordset &articulo);

// The program's title without its version, as some of the matching messages are titled.
QString tituloSinVersion();

// A field of the current row as text (a Null gives an empty text), and as a number (EsNumero).
QString texto(const Recordset &rs, const QString &campo);
double numero(const Recordset &rs, const QString &campo);

// An item number as a 16-bit whole number ("0003" gives 3); a text that is no number, or a number
// out of range, is a run-time error as the management product's own conversion reports it.
int enteroCorto(const QVariant &valor);

// The operation named by the declaration's process reference is not in the management product: the
// operator must load its DI file first. Shows the message and raises bHayErrores.
void MensajeInternoNoEncontrado(const QString &processRC);

} // namespace AuxiliaresImpo
