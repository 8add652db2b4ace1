/*
 * Moves one article between its ART row and the editor, as texts in one direction and as typed
 * values in the other. The key text is split first, and its parts together with the selected
 * operation name the row for both loading and saving. Saving converts the order number and the
 * quantities before it runs the statement, so an unreadable entry stops it with the row unchanged.
 * The country list and the position lookup supply the editor's other data.
 */
#include "edicion_articulo.h"

#include "validador_sufijos.h"

#include "inbound/core/estado_vandrel.h"

#include "components/data_gateway.h"
#include "components/formato.h"

namespace {

const QString kSeparador = QStringLiteral("||||");

// Turns the displayed order back into the number stored in ARTORD: "0007" gives 7, read as decimal
// despite the zeros. Any other text raises the error instead of searching with a wrong key.
QVariant ordenComoNumero(const ClaveArticulo &clave)
{
    bool ok = false;
    const int orden = clave.orden.trimmed().toInt(&ok);
    if (!ok)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return orden;
}

double cantidad(const QString &texto)
{
    bool ok = false;
    QString t = texto.trimmed();
    const double n = Formato::leerNumero(t, &ok);
    // At most one separator is accepted, since a comma and a point may both mean the decimal
    // point: "12,5" passes, "1.234,56" has two and is refused.
    if (!ok || t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return n;
}

} // namespace

ClaveArticulo ClaveArticulo::de(const QString &tag)
{
    // Cuts at the first separator, so "0007||||A-15" gives "0007" and "A-15", and a later "||||"
    // would stay in the invoice. This is the inverse of texto().
    const int p = tag.indexOf(kSeparador);
    if (p < 0)
        throw ErrorSistema(9, QStringLiteral("Subscript out of range"));
    return {tag.left(p), tag.mid(p + kSeparador.size())};
}

std::optional<FilaArticulo> CargarArticulo(EstadoVandrel &estado, const ClaveArticulo &clave)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT * FROM ART WHERE INTNRO = ? AND ARTORD = ? AND ARTFAC = ?"),
              QVariantList{estado.sInternoSeleccionado, ordenComoNumero(clave), clave.factura});
    Recordset rs;
    if (!cn.crearrs(rs))
        return std::nullopt;
    const auto t = [&rs](const char *campo) { return Formato::texto(rs.campo(QString::fromLatin1(campo))); };
    // A field that does not read as a number is shown as zero in the given pattern, so one bad
    // value does not keep the row from opening.
    const auto n = [&rs](const char *campo, const char *patron) {
        bool ok = false;
        const double v = Formato::leerNumero(Formato::texto(rs.campo(QString::fromLatin1(campo))), &ok);
        return Formato::numero(ok ? v : 0, QString::fromLatin1(patron));
    };
    FilaArticulo f;
    f.ARTNRO = t("ARTNRO");
    f.ARTNRO2 = t("ARTNRO2");
    f.ARTDSC = t("ARTDSC");
    f.ARTORG = t("ARTORG");
    f.ARTCAN = n("ARTCAN", "00.00");
    f.ARTUNI = n("ARTUNI", "00.00000");
    f.ARTTOT = n("ARTTOT", "00.00");
    f.ARTNAD = t("ARTNAD").trimmed();
    f.ARTTKG = n("ARTTKG", "00.00");
    f.ARTPRC = t("ARTPRC");
    f.PRCNCM = t("PRCNCM");
    f.PRCSUF = t("PRCSUF");
    f.PRCDUN = t("PRCDUN");
    f.PRCESM = t("PRCESM");
    f.PRCCAN = n("PRCCAN", "00.00");
    f.PRCECA = n("PRCECA", "00.00");
    f.PRCSCA = t("PRCSCA");
    f.PRCEUN = t("PRCEUN");
    f.PRCSUN = t("PRCSUN");
    f.PRCORI = t("PRCORI");
    f.PRCCRC = t("PRCCRC");
    f.PRCLAP = t("PRCLAP");
    f.sufMarca = t("sufMarca");
    f.sufModelo = t("sufModelo");
    f.sufAnio = t("sufAnio");
    rs.Close();
    return f;
}

Paises leerPaises(Conexion &cn)
{
    cn.setSql(QStringLiteral("SELECT id, descripcion FROM pais ORDER BY descripcion"));
    Recordset rs;
    Paises p;
    if (cn.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            // Both lists grow together: the same index must give the id and the description of one
            // country.
            p.ids.append(Formato::texto(rs.campo(0)));
            p.descripciones.append(Formato::texto(rs.campo(1)));
        }
    }
    rs.Close();
    return p;
}

// "7" gives "07", while "12" stays "12".
QString dosCifras(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    bool ok = false;
    const double v = Formato::leerNumero(texto, &ok);
    return ok ? Formato::numero(v, QStringLiteral("00")) : texto;
}

std::optional<PosicionNomenclador> buscarPosicion(Conexion &cnNCM, const QString &posicion)
{
    const ClaveNCM clave = ClaveNCM::de(posicion);
    cnNCM.setSql(QStringLiteral("SELECT [001], [002], [003], [012] AS uest, [020] AS deresp, [059] AS lapi FROM ncm "
                                "WHERE [001] = ? AND [002] = ? AND [003] = ?"),
                 {clave.c001, clave.c002, clave.c003});
    Recordset rs;
    if (!cnNCM.crearrs(rs))
        return std::nullopt;
    PosicionNomenclador p;
    // Built from the columns found, not from the text asked for, so the caller gets the
    // nomenclator's own spelling of the position.
    p.posicion = Formato::texto(rs.campo(0)) + QLatin1Char('.') + Formato::texto(rs.campo(1)) + Formato::texto(rs.campo(2));
    p.unidadEstadistica = dosCifras(Formato::texto(rs.campo(3)));
    p.derechoEspecifico = Formato::texto(rs.campo(4));
    p.lapi = !Formato::texto(rs.campo(5)).isEmpty();
    rs.Close();
    return p;
}

// Builds the statement and its value list side by side; a column added to one needs its value at
// the same place in the other. The optional pair sits in the middle, giving 14 values without it
// and 16 with it.
long GrabarArticulo(EstadoVandrel &estado, const ClaveArticulo &clave, const ValoresArticulo &v)
{
    QString posicion = v.PRCNCM;
    posicion.replace(QLatin1Char(','), QLatin1Char('.'));
    const QVariant orden = ordenComoNumero(clave);
    QString sql = QStringLiteral("UPDATE ART SET PRCNCM = ?, PRCLAP = ?, PRCSUF = ?, PRCDUN = ?, PRCEUN = ?, PRCECA = ?");
    QVariantList p{posicion, v.PRCLAP, v.PRCSUF, v.PRCDUN, v.PRCEUN, cantidad(v.PRCECA)};
    if (v.conDerechoEspecifico) {
        sql += QStringLiteral(", PRCSUN = ?, PRCSCA = ?");
        p << v.PRCSUN << cantidad(v.PRCSCA);
    }
    // These fixed marks move the row from the list of CargarRegConErrores to that of CargarRegOK,
    // where 'M' gives it a colour of its own.
    sql += QStringLiteral(", PRCESM = ?, PRCORI = ?, ARTPRC = ?, PRCCAN = ?, PRCEST = 'M', PRCCRC = 'OK', ARTDSC = ? "
                          "WHERE ARTORD = ? AND ARTFAC = ? AND INTNRO = ?");
    p << v.PRCESM << v.PRCORI << v.ARTPRC << cantidad(v.PRCCAN) << v.ARTDSC << orden << clave.factura
      << estado.sInternoSeleccionado;
    Conexion &cn = estado.internos();
    cn.setSql(sql, p);
    return cn.ejecutar();
}
