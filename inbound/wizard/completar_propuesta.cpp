/*
 * Copies four article values into the lines of the selected operation, one UPDATE per column. The
 * public procedures only name their columns and themselves; completar builds the statement, runs
 * it and turns an ErrorSistema into a message and false. The updates do not depend on each other's
 * results, and completarPropuesta gathers their outcomes.
 */
#include "completar_propuesta.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "inbound/core/estado_vandrel.h"

namespace {

// `destino` and `origen` are this file's own column names, never data.
bool completar(EstadoVandrel &estado, const char *procedimiento, const char *destino, const char *origen)
{
    // Declared outside the try so that the handler can quote the statement; it is still empty if
    // the connection itself raised the error.
    QString texto;
    try {
        Conexion &cn = estado.internos();
        // Column names cannot be bound as parameters, so they are put into the text, while the
        // operation number is bound. MAX reduces several paired articles to one value: "A1" and
        // "A2" give "A2", taken separately for each column. The last EXISTS repeats the pairing
        // because the subquery would otherwise set lines without an article to NULL.
        texto = QStringLiteral(
                    "UPDATE SUBITEMS SET %1 = (SELECT MAX(A.%2) FROM ART A WHERE A.INTNRO = SUBITEMS.interno "
                    "AND A.SUF_VIN = dbo.funcionDevuelveSufijoAMAPartirDeLosSufijos(SUBITEMS.sufijos)) "
                    "WHERE interno = ? AND EXISTS (SELECT 1 FROM INTN I WHERE I.INTNRO = SUBITEMS.interno) "
                    "AND EXISTS (SELECT 1 FROM ART A WHERE A.INTNRO = SUBITEMS.interno "
                    "AND A.SUF_VIN = dbo.funcionDevuelveSufijoAMAPartirDeLosSufijos(SUBITEMS.sufijos))")
                    .arg(QString::fromLatin1(destino), QString::fromLatin1(origen));
        cn.setSql(texto, {estado.sInternoSeleccionado});
        cn.ejecutar();
        return true;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("Error %1 (%2%3) in procedure %4 of Formulario frmInterno")
                         .arg(QString::number(e.numero()), e.descripcion(), texto, QString::fromLatin1(procedimiento)));
        return false;
    }
}

} // namespace

bool actualizarEnSubitemsOtros(EstadoVandrel &estado)
{
    return completar(estado, "actualizarEnSubitemsOtros", "otros", "ItemReferenceCode");
}

bool actualizarEnSubitemsFACTURA_NRO(EstadoVandrel &estado)
{
    return completar(estado, "actualizarEnSubitemsFACTURA_NRO", "FACTURA_NRO", "invoiceReferenceCode");
}

bool actualizarEnSubitemsDescripcion(EstadoVandrel &estado)
{
    return completar(estado, "actualizarEnSubitemsDescripcion", "descripcion", "ARTDSC");
}

bool actualizarEnSubitemsCodArtAlternativo(EstadoVandrel &estado)
{
    return completar(estado, "actualizarEnSubitemsCodArtAlternativo", "CodArtAlternativo", "ARTNRO");
}

bool completarPropuesta(EstadoVandrel &estado)
{
    bool ok = actualizarEnSubitemsOtros(estado);
    // The call stands left of && so that it runs even when ok is already false; the other way
    // round, the first failure would skip the remaining updates.
    ok = actualizarEnSubitemsFACTURA_NRO(estado) && ok;
    ok = actualizarEnSubitemsDescripcion(estado) && ok;
    ok = actualizarEnSubitemsCodArtAlternativo(estado) && ok;
    return ok;
}
