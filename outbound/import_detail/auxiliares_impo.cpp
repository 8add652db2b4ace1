/*
 * Rounds and compares quantities and FOB values, renders statements for the log, and reads
 * recordset fields for the import builders. The comparisons in memory go through fixed-decimal
 * text, while the SQL conditions use a tolerance, so a value must be rounded with the matching
 * function before it is bound. Failures leave in two ways: enteroCorto throws ErrorSistema, and
 * MensajeInternoNoEncontrado raises the shared bHayErrores flag.
 */
#include "auxiliares_impo.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/mod_main.h"

#include <QMetaType>

#include <cmath>

namespace AuxiliaresImpo {

namespace {
constexpr long kTiposNoCoinciden = 13;
constexpr long kDesbordamiento = 6;
constexpr long kDivisionPorCero = 11;

const QString kSiete = QStringLiteral("0.0000000");
const QString kDos = QStringLiteral("0.00");
} // namespace

QString sieteDecimales(double valor)
{
    return Formato::numero(valor, kSiete);
}

QString dosDecimales(double valor)
{
    return Formato::numero(valor, kDos);
}

bool mismaCantidad(double a, double b)
{
    return sieteDecimales(a) == sieteDecimales(b);
}

bool mismoValorFOB(double a, double b)
{
    return dosDecimales(a) == dosDecimales(b);
}

// The value goes to text and back, so leerNumero has to read the same decimal sign that
// Formato::numero writes.
double aSieteDecimales(double valor)
{
    return Formato::leerNumero(sieteDecimales(valor));
}

double aDosDecimales(double valor)
{
    return Formato::leerNumero(dosDecimales(valor));
}

// The column name is pasted into the SQL text, so it must be a name fixed in the code. The
// quantity itself stays a bound value.
QString condicionCantidad(const QString &columna)
{
    return QStringLiteral("ABS(%1 - ?) < 0.00000005").arg(columna);
}

QString condicionValorFOB(const QString &columna)
{
    return QStringLiteral("ABS(%1 - ?) < 0.005").arg(columna);
}

QString sentenciaConValores(const Sentencia &sentencia)
{
    QString resultado;
    int siguiente = 0;
    for (const QChar c : sentencia.texto) {
        // A question mark with no value left is copied as it stands. Only the statement's own text
        // is scanned, so a question mark inside a value is not taken for a placeholder.
        if (c != QLatin1Char('?') || siguiente >= sentencia.parametros.size()) {
            resultado += c;
            continue;
        }
        const QVariant &v = sentencia.parametros.at(siguiente++);
        if (v.isNull() || !v.isValid()) {
            resultado += QStringLiteral("NULL");
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Fifteen significant digits hide binary noise: the sum of 0.1 and 0.2 is logged as
            // 0.3.
            resultado += QString::number(v.toDouble(), 'g', 15);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            resultado += v.toString();
            break;
        default:
            resultado += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                         + QLatin1Char('\'');
        }
    }
    return resultado;
}

QString lineaArticuloProcesado(const QString &codigo, bool procesando)
{
    // The counter is read as it stands, so the caller must increment it before asking for the
    // line. The twelfth article shows as 0012.
    return (procesando ? QStringLiteral("Procesando:[") : QStringLiteral("Procesado:["))
           + Formato::numero(mod().lArticulosProcesados, QStringLiteral("0000"))
           + QStringLiteral("] arts. , ultimo PRC/PRCID:[") + codigo + QLatin1Char(']');
}

QString textoArticuloSinCodigo(const Recordset &articulo)
{
    const QVariant alternativo = articulo.campo(QStringLiteral("CodArtAlternativo"));
    return QStringLiteral("Articulo ")
           + (alternativo.isNull() ? texto(articulo, QStringLiteral("IdArticulo")) : EsNulo(alternativo))
           + QStringLiteral(" sin productReferenceCode ");
}

QString tituloSinVersion()
{
    QString titulo = tituloPrograma();
    const int corte = titulo.indexOf(QStringLiteral(" - v."));
    if (corte >= 0)
        titulo.truncate(corte);
    return titulo;
}

QString texto(const Recordset &rs, const QString &campo)
{
    return EsNulo(rs.campo(campo));
}

double numero(const Recordset &rs, const QString &campo)
{
    return EsNumero(rs.campo(campo));
}

int enteroCorto(const QVariant &valor)
{
    bool ok = false;
    const double n = Formato::leerNumero(EsNulo(valor).trimmed(), &ok);
    if (!ok)
        throw ErrorSistema(kTiposNoCoinciden, QStringLiteral("Type mismatch"));
    // Halves go to the even neighbour, as the management product's conversion does.
    const double redondo = std::nearbyint(n);
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
    // 32768 and overflows.
    if (redondo < -32768 || redondo > 32767)
        throw ErrorSistema(kDesbordamiento, QStringLiteral("Overflow"));
    return static_cast<int>(redondo);
}

void MensajeInternoNoEncontrado(const QString &processRC)
{
    ui().mensaje(QStringLiteral("Interno ") + processRC
                     + QStringLiteral(" no encontrado en el ProcesoVandrel (Paso 1).\r\n"
                                      "La operación finalizará. \r\n\r\n"
                                      "Genere dicho interno incorporando en el Paso 1 , el archivo \"DI\" asociado a la "
                                      "\"IC\" ,\r\n"
                                      "posteriormente vuelva a generar el XML de la DI. \r\n"),
                 Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Requerimientos de generacion del DI incompleto."));
    // The flag only records the stop. The caller still has to leave by itself, as
    // CodigoProductoImpo does by returning nothing.
    mod().bHayErrores = true;
}

} // namespace AuxiliaresImpo
