/*
 * Computes the figures shown for one operation: counts of its articles by state, its discharge
 * total and its invoice totals by group. Each function runs its queries on the management
 * connection of the shared state and returns a plain result, keeping nothing between calls.
 */
#include "lista_internos.h"

#include "estado_vandrel.h"

#include "components/formato.h"

namespace {

long contar(Conexion &cn, const QString &condicion, const QString &interno)
{
    // The conditions come from this file only; the operation is bound.
    cn.setSql(QStringLiteral("SELECT COUNT(INTNRO) AS total FROM ART WHERE INTNRO = ?%1").arg(condicion), {interno});
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    return static_cast<long>(Formato::leerNumero(Formato::texto(rs.campo(0))));
}

} // namespace

EstadisticasInterno LeerEstadisticasInterno(EstadoVandrel &estado, const QString &interno)
{
    Conexion &cn = estado.internos();
    EstadisticasInterno r;
    r.total = contar(cn, QString(), interno);
    r.enCatalogo = contar(cn, QStringLiteral(" AND PRCEST = 'A'"), interno);
    r.nuevos = contar(cn, QStringLiteral(" AND (PRCEST = '' OR PRCEST IS NULL)"), interno);
    // This counter includes the two that follow. Articles with PRCCRC 'OK', 'POS', 'SUF' and NULL
    // give 2 here, then 1 and 1.
    r.erroneos = contar(cn, QStringLiteral(" AND PRCCRC <> 'OK'"), interno);
    r.errPos = contar(cn, QStringLiteral(" AND PRCCRC = 'POS'"), interno);
    r.errSuf = contar(cn, QStringLiteral(" AND PRCCRC = 'SUF'"), interno);
    cn.setSql(QStringLiteral("SELECT SUM(CANTIDAD) AS total FROM DESCARGAS_ART WHERE INTERNO = ?"), {interno});
    Recordset rs;
    // Rounding goes through text: 12.34567 is formatted as 12.346 and read back as a number.
    if (cn.crearrs(rs))
        r.descargas = Formato::leerNumero(
            Formato::numero(Formato::leerNumero(Formato::texto(rs.campo(0))), QStringLiteral("0.000")));
    return r;
}

QVector<FilaFactura> LeerGrillaFactura(EstadoVandrel &estado, const QString &interno)
{
    Conexion &cn = estado.internos();
    // The grouping covers four columns with the sum apart, so one invoice with articles in two
    // currencies gives two rows.
    cn.setSql(QStringLiteral("SELECT artfac, SUM(arttot) AS total, faccdv, facmon FROM ART WHERE intnro = ? "
                             "GROUP BY artfac, faccdv, facmon"),
              {interno});
    Recordset rs;
    QVector<FilaFactura> r;
    if (cn.crearrs(rs))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r.append({Formato::texto(rs.campo(0)), Formato::texto(rs.campo(1)), Formato::texto(rs.campo(2)),
                      Formato::texto(rs.campo(3))});
    return r;
}
