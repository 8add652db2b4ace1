/*
 * Fills the two result lists, articles still to be resolved and articles accepted, from the status
 * columns that the cleansing and the editor write. Each public loader sets its query on the
 * connection and a shared reader turns the rows into texts and a colour. Headings and cells are
 * matched by position alone.
 */
#include "resultados.h"

#include "inbound/core/estado_vandrel.h"

#include "components/data_gateway.h"
#include "components/formato.h"

namespace {

// The order is that of the headings in columnasResultados after "Orden"; the reader also depends
// on the place of PRCEST.
const char *const kCampos[] = {"ARTFAC", "ARTNRO", "ARTDSC", "ARTORG", "ARTPRC", "ARTCAN", "ARTUNI",
                               "ARTTOT", "PRCNCM", "PRCEST", "PRCCRC", "invoiceItemRegime"};

// Runs the query last set on `cn`, so the caller must set it just before.
QVector<FilaResultado> leer(Conexion &cn, bool errores)
{
    Recordset rs;
    QVector<FilaResultado> filas;
    if (!cn.crearrs(rs))
        return filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaResultado f;
        bool ok = false;
        const double orden = Formato::leerNumero(Formato::texto(rs.campo(QStringLiteral("ARTORD"))), &ok);
        // Order 7 is shown as "0007", the form ClaveArticulo expects.
        f.columnas.append(Formato::numero(orden, QStringLiteral("0000")));
        for (const char *campo : kCampos)
            f.columnas.append(Formato::texto(rs.campo(QString::fromLatin1(campo))));
        // Index 10 is PRCEST: the order number takes 0, and PRCEST is at 9 in kCampos.
        const QString estado = f.columnas.at(10);
        if (errores)
            f.color = estado.isEmpty() ? FilaResultado::Color::RojoOscuro : FilaResultado::Color::AzulOscuro;
        else if (estado == QLatin1String("M"))
            f.color = FilaResultado::Color::VerdeAzulado;
        filas.append(f);
    }
    rs.Close();
    return filas;
}

} // namespace

const QVector<ColumnaResultado> &columnasResultados()
{
    static const QVector<ColumnaResultado> columnas = {
        {"Orden", 850, 0},       {"Factura", 1200, 1}, {"Articulo", 1800, 0}, {"Descripción", 2800, 0},
        {"Org", 700, 2},         {"Prc", 700, 0},      {"Cantidad", 1200, 1}, {"Unitario", 1200, 1},
        {"Total", 1500, 1},      {"Posicion", 2000, 2}, {"Estado", 900, 0},   {"CRC", 900, 0},
        {"item Regimen", 2440, 0},
    };
    return columnas;
}

QVector<FilaResultado> CargarRegConErrores(EstadoVandrel &estado)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT valor FROM tablasistema WHERE propiedad = 'DepurarDistintosNormal'"));
    Recordset rs;
    if (cn.crearrs(rs))
        estado.iDepurarDistintosNormal = Formato::texto(rs.campo(0)) == QLatin1String("1") ? 1 : 0;
    rs.Close();
    QString sql = QStringLiteral("SELECT * FROM ART WHERE INTNRO = ? AND (PRCEST = '' OR PRCEST IS NULL OR PRCCRC <> 'OK' "
                                 "OR PRCCRC IS NULL)");
    // The NULL test is needed because in SQL a comparison with NULL is not true; without it, rows
    // with no regime would vanish from the list.
    if (estado.iDepurarDistintosNormal != 0)
        sql += QStringLiteral(" AND (invoiceItemRegime IS NULL OR invoiceItemRegime <> 'Normal - Integral')");
    sql += QStringLiteral(" ORDER BY ARTFAC, ARTORD, PRCEST, PRCCRC");
    cn.setSql(sql, {estado.sInternoSeleccionado});
    return leer(cn, true);
}

QVector<FilaResultado> CargarRegOK(EstadoVandrel &estado)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT * FROM ART WHERE INTNRO = ? AND PRCCRC = 'OK' ORDER BY ARTFAC, ARTORD, PRCEST, PRCCRC"),
              {estado.sInternoSeleccionado});
    return leer(cn, false);
}
