/*
 * Builds the coded header elements of an export declaration as one XML fragment from a header row.
 */
#include "bloque_expo.h"

#include "components/formato.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/relaciones.h"

QString DosDigitos(const QString &valor)
{
    // Tested before the conversion, so a missing code stays empty instead of being formatted as a
    // number.
    if (valor.trimmed().isEmpty())
        return {};
    return Formato::numero(EsNumero(valor), QStringLiteral("00"));
}

QString ElementosExportacionCaratula(const Recordset &rs)
{
    // Needed only as EquivalenciaMonedas's second argument; the value is not used here.
    double tipoCambio = 0;
    EscritorXml x;
    x.elemento(QStringLiteral("declarationCountryDestinationCode"),
               GetPaisNameFromID(EsNulo(rs.campo(QStringLiteral("PAIS_DESTINO")))));
    x.elemento(QStringLiteral("declarationCurrencyCode"),
               EquivalenciaMonedas(EsNulo(rs.campo(QStringLiteral("DIVISA_FOB"))), tipoCambio));
    x.elemento(QStringLiteral("declarationIncotermCode"), EsNulo(rs.campo(QStringLiteral("CONDICION_VENTA"))));
    x.elemento(QStringLiteral("declarationTransportMeansCode"),
               DosDigitos(EsNulo(rs.campo(QStringLiteral("MEDIO_TRANSPORTE")))));
    return x.texto();
}
