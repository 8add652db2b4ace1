/*
 * Transfers the articles accepted with PRCCRC 'OK' of the operation selected in the wizard into a
 * declaration (Caratula, SUBITEMS, Descargas) and refreshes the article catalogue. FRM3_Tranferir
 * drives it: the proposal branch may end the transfer first, then the articles are validated, and
 * Transferencia::preparar reads, asks and settles a Declaracion. Only after that does
 * Transferencia::escribir run, inside one transaction, so a failed stage undoes the earlier ones.
 * Rows are read under the selected operation's key and written under Declaracion::nombre, which
 * can differ from it. The members linea and sentencia record the step reached for the error
 * messages.
 */
#include "transferencia.h"

#include "completar_propuesta.h"
#include "valores_asistente.h"
#include "vista_asistente.h"

#include "common/textos.h"
#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/marcas_interno.h"
#include "inbound/core/relaciones.h"
#include "inbound/core/utilidades.h"
#include "inbound/intake/nombre_interno.h"

#include <QDate>
#include <QDateTime>

#include <optional>

using namespace ValoresAsistente;

namespace {

// These two numbers travel in ErrorSistema with the texts "Type mismatch" and "Division by zero",
// and the handlers print number and text together.
constexpr long kTiposIncompatibles = 13;
constexpr long kDivisionPorCero = 11;
const QString kRegimenNormalIntegral = QStringLiteral("Normal - Integral");

// A failure of one stage: the message already composed by the stage's handler.
struct FalloEtapa
{
    // This type is not derived from ErrorSistema, so the handlers inside Transferencia, which
    // catch only ErrorSistema, let it pass with its text unchanged up to FRM3_Tranferir.
    QString mensaje;
    Icono icono;
};

// The fragment starts with AND, so it can only be appended after an existing WHERE condition and
// before any ORDER BY. The FOB total and the SUBITEMS lines both use it and must keep doing so, or
// the header's FOB would stop matching the sum of its lines.
QString filtroRegimen(const EstadoVandrel &estado)
{
    // The IS NULL test is needed because in SQL a null regime compared with <> gives unknown,
    // which would drop the articles without a regime as well.
    return estado.iDepurarDistintosNormal != 0
               ? QStringLiteral(" AND (invoiceItemRegime IS NULL OR invoiceItemRegime <> 'Normal - Integral')")
               : QString();
}

// A stored date as the header takes it: empty gives Null.
QVariant comoFecha(const QString &texto)
{
    if (sinBlancos(texto).isEmpty())
        return QVariant();
    bool ok = false;
    // A text that is present but cannot be read as a date raises instead of becoming Null.
    // preparar catches that and stops the transfer before anything is written.
    const QDateTime f = Formato::leerFecha(sinBlancos(texto), &ok);
    if (!ok)
        throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
    return f.date();
}

// The unit price of a line: for the declared unit "01" the total over the declared quantity.
double precioUnitario(const Recordset &art, int decimales)
{
    // With ARTTOT 100, PRCCAN 3 and 5 decimals the result is 33.33333. For a declared unit other
    // than "01" the stored ARTUNI is returned as it is, and decimales has no effect.
    if (sinBlancos(comoTexto(art[QStringLiteral("PRCDUN")])) == QLatin1String("01")) {
        const double cantidad = esNumero(art[QStringLiteral("PRCCAN")]);
        // FRAM3_Transfer_A_Validar looks for this same condition beforehand, so that the operator
        // is told which article is wrong. The two tests must change together.
        if (cantidad == 0)
            throw ErrorSistema(kDivisionPorCero, QStringLiteral("Division by zero"));
        return redondear(esNumero(art[QStringLiteral("ARTTOT")]) / cantidad, decimales);
    }
    return comoNumero(art[QStringLiteral("ARTUNI")]);
}

// What the declaration stage settles before it writes.
struct Declaracion
{
    QString nombre;          // the declaration name
    bool reemplazar = false; // the existing header of X is replaced
    std::optional<QVariantList> cabecera; // the header's values, when X has its INTN row
};

// Thirteen placeholders for fourteen columns: ONCCAHabilitado is the literal 'N', between the
// third and fourth values. The list built in preparar follows this order, with the shipment date
// before the arrival date.
const QString kInsertCabecera = QStringLiteral(
    "INSERT INTO Caratula (interno, idsubreg, fechaalta, ONCCAHabilitado, fobdivisas, fobcoddivisas, fletedivisas, "
    "fletecoddivisas, segurodivisas, segurocoddivisas, identificador_externo, DJAI_FECHA_EMB_APROX, "
    "DJAI_FECHA_ARRIB_APROX, valoraprorratear) VALUES (?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

class Transferencia
{
public:
    // The state, the view and the dialog are held by reference and must outlive the object. The
    // operation's key is copied, so a later change of sInternoSeleccionado does not redirect a
    // transfer under way.
    Transferencia(EstadoVandrel &estado, VistaAsistente &vista, DialogoRelacion &dialogo, const QString &subregimen)
        : e(estado), vista(vista), dialogo(dialogo), subregimen(subregimen), x(estado.sInternoSeleccionado)
    {
    }

    // The declaration name and the header, asking and looking up what needs the operator. Nothing is
    // written here (a currency relation the operator adds is the dialog's own row). Empty when the
    // transfer stops (the reason shown).
    std::optional<Declaracion> preparar()
    {
        // The values given to linea are labels for the error text, not a running count. The
        // catalogue stage reuses 1 to 4, and the section name in its message tells them apart from
        // these.
        linea = 0;
        try {
            Conexion &cn = e.internos();
            Declaracion d;
            d.nombre = x;
            linea = 2;
            cn.setSql(QStringLiteral("SELECT interno FROM Caratula WHERE interno = ?"), {x});
            Recordset rs;
            if (cn.crearrs(rs)) {
                // Replacing deletes the declaration already prepared: Enter keeps it.
                const Respuesta r = ui().mensaje(
                    QStringLiteral("El interno [ %1 ] ya existe.\r\n\r\nDesea reemplazarlo?").arg(x), Icono::Pregunta,
                    Botones::SiNoPredeterminadoNo);
                // Only an explicit yes replaces. With any other answer the existing declaration
                // stays and the new one takes the next free suffix: if X exists without suffixed
                // copies, it becomes X#1.
                if (r == Respuesta::Si)
                    d.reemplazar = true;
                else
                    d.nombre = obtenerInterno(e, x);
            }
            linea = 4;
            // The FOB is added up from the articles under the same conditions as the SUBITEMS
            // lines. With articles of 100 and 50, the second being 'Normal - Integral', the header
            // gets 150, or 100 when DepurarDistintosNormal is on.
            cn.setSql(QStringLiteral("SELECT SUM(ARTTOT) AS total FROM ART WHERE INTNRO = ? AND PRCCRC = 'OK'") +
                          filtroRegimen(e),
                      {x});
            double fob = 0;
            if (cn.crearrs(rs))
                fob = esNumero(rs.campo(0));

            linea = 5;
            // Grouping leaves one row per distinct pair of dates, so a single row means that all
            // the articles agree. Null forms a group of its own: three dated articles and one
            // without dates give two rows and lead to the warning.
            sentencia = QStringLiteral("SELECT FECHA_ARRIBO, FECHA_EMBARQUE FROM ART WHERE INTNRO = ? "
                                       "GROUP BY FECHA_ARRIBO, FECHA_EMBARQUE");
            cn.setSql(sentencia, {x});
            QString arribo;
            QString embarque;
            if (!cn.crearrs(rs)) {
                arribo = embarque = QStringLiteral("1999-12-31");
            } else if (rs.RecordCount() == 1) {
                arribo = comoTexto(rs[QStringLiteral("FECHA_ARRIBO")]);
                embarque = comoTexto(rs[QStringLiteral("FECHA_EMBARQUE")]);
            } else {
                // In this case arribo and embarque stay empty, and comoFecha turns them into Null
                // in the header. The warning lists each pair as arrival|shipment and the transfer
                // goes on.
                QString aviso = QStringLiteral("Advertencia: Se han especificado multiples fechas de embarque/arribo en "
                                               "los articulos:\r\nverificar que el archivo origen sea correcto, se "
                                               "omitira este dato en la caratula.\r\n");
                for (; !rs.Eof(); rs.MoveNext())
                    aviso += comoTexto(rs[QStringLiteral("FECHA_ARRIBO")]) + QLatin1Char('|') +
                             comoTexto(rs[QStringLiteral("FECHA_EMBARQUE")]) + QStringLiteral("\r\n");
                ui().mensaje(aviso, Icono::Exclamacion);
            }

            linea = 6;
            cn.setSql(QStringLiteral("SELECT INTMFB, INTVFL, INTMFL, INTVSG, INTMSG, ajusteafob FROM INTN WHERE INTNRO = ?"),
                      {x});
            Recordset intn;
            // Without an INTN row cabecera stays unset: escribir then inserts no header but still
            // writes the lines and the discharges.
            if (cn.crearrs(intn)) {
                linea = 61;
                // This lookup receives the relation dialog and may need the operator, one reason
                // why it is done here and not in escribir, where the transaction would stay open
                // during the wait.
                const QString moneda = getMonedaDivisaMaria(e, dialogo, comoTexto(intn[QStringLiteral("INTMFB")]));
                // The header is not built without a FOB currency. Stopping here needs no undo,
                // since the deletion of a declaration to be replaced has only been noted in
                // reemplazar.
                if (sinBlancos(moneda).isEmpty()) {
                    ui().mensaje(QStringLiteral("El interno [ %1 ] no tiene la moneda del FOB.\r\n\r\n"
                                                "Corrija la moneda de la operación: no se transfiere.")
                                     .arg(x),
                                 Icono::Exclamacion);
                    return std::nullopt;
                }
                linea = 62;
                const QString tipo = GetTipoOperacion(e, x, subregimen);
                const QString waybill = obtenerWaybillReferenceCode(e, x);
                // Recorded already here, although the insert runs in escribir, so that a failure
                // while the values are converted is reported with the statement they were meant
                // for.
                sentencia = kInsertCabecera;
                // The values are bound by position: a column added to kInsertCabecera needs its
                // value at the same place in this list.
                d.cabecera = QVariantList{
                    d.nombre,
                    tipo,
                    QDateTime::currentDateTime(),
                    fob,
                    moneda,
                    redondear(esNumero(intn[QStringLiteral("INTVFL")]), 2),
                    comoTexto(intn[QStringLiteral("INTMFL")]),
                    redondear(esNumero(intn[QStringLiteral("INTVSG")]), 2),
                    comoTexto(intn[QStringLiteral("INTMSG")]),
                    waybill,
                    comoFecha(embarque),
                    comoFecha(arribo),
                    comoNumero(intn[QStringLiteral("ajusteafob")]), // Null counts as 0
                };
            }
            // From here on escribir needs no further answer from the operator: the name, the
            // replacement and the header's values are all settled.
            return d;
        } catch (const ErrorSistema &error) {
            ui().mensaje(mensajeDeclaracion(error), Icono::Critico);
            return std::nullopt;
        }
    }

    // Everything written, in the caller's transaction. A failure raises FalloEtapa; a stage that ends
    // without writing its rows gives false (nothing to keep).
    bool escribir(const Declaracion &d)
    {
        Conexion &cn = e.internos();
        // Declaration stage.
        try {
            linea = 21;
            // reemplazar is set only while nombre is still the operation's own key, so deleting by
            // that key removes exactly the declaration about to be rewritten. The deletes share
            // the transaction with the inserts, and a later failure brings the old declaration
            // back.
            if (d.reemplazar) {
                // The invoices of the operation (FACTURAS) are the intake's: they stay.
                for (const char *t : {"DELETE FROM Caratula WHERE interno = ?", "DELETE FROM SUBITEMS WHERE interno = ?",
                                      "DELETE FROM Descargas WHERE Interno = ?"}) {
                    cn.setSql(QString::fromLatin1(t), {x});
                    cn.ejecutar();
                }
            }
            vista.barraValor(1);
            vista.barraRango(0, 100);
            if (d.cabecera) {
                linea = 63;
                sentencia = kInsertCabecera;
                cn.setSql(kInsertCabecera, *d.cabecera);
                cn.ejecutar();
            }
            linea = 7;
            cn.setSql(QStringLiteral("SELECT ARTNRO, ARTNRO2, ART_ITS, ARTDSC, ItemReferenceCode, PRCNCM, PRCDUN, PRCCAN, "
                                     "ARTTOT, ARTUNI, PRCORI, ARTPRC, ARTTKG, PRCESM, PRCEUN, PRCECA, PRCSUF, PRCLAP, "
                                     "PRCSCA, ARTBKG, PRCSUN, ARTFAC, ARTORD, ARTINSACONS, ARTINSTEMP, CERTIFICADO_ORIGEN "
                                     "FROM ART WHERE INTNRO = ? AND PRCCRC = 'OK'") +
                          filtroRegimen(e) + QStringLiteral(" ORDER BY ARTORD"),
                      {x});
            Recordset art;
            // The header may be inserted and the old declaration deleted by now. Returning false
            // makes the caller leave without a commit, which undoes both.
            if (!cn.crearrs(art))
                return false;
            vista.barraRango(0, art.RecordCount());
            int posicion = 0;
            for (; !art.Eof(); art.MoveNext()) {
                linea = 81;
                ++posicion;
                const QString dsc = comoTexto(art[QStringLiteral("ARTDSC")]);
                const QString eun = comoTexto(art[QStringLiteral("PRCEUN")]);
                // The literal 'N' for biendeuso sits between the 22nd and 23rd bound values, so
                // the list below has one value fewer than there are columns. Two columns serve as
                // links later: otros, holding ItemReferenceCode, is matched with the certificates,
                // and idext, holding ARTORD, is the key that the Descargas rows carry too.
                cn.setSql(
                    QStringLiteral(
                        "INSERT INTO SUBITEMS (idarticulo, codartalternativo, idcatalogo, descripcion, descripcion_maria, "
                        "otros, interno, ncm, IdUnidad, Cantidad, Preciounitario, IdPais, idpaisproc, KGNETO, fob, "
                        "EstadoMerc, estadistica, valorrelacionestadistica, sufijos, LAPI, valorderesp, kgbruto, "
                        "biendeuso, deresp, factura_nro, idext, insumosacons, insumostemp, certorig) VALUES "
                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, ?)"),
                    {comoTexto(art[QStringLiteral("ARTNRO")]),
                     comoTexto(art[e.iUsarCodArticuloAlternativoByZnq == 1 ? QStringLiteral("ARTNRO2")
                                                                             : QStringLiteral("ART_ITS")]),
                     e.sINTCAT, dsc, dsc.left(400), comoTexto(art[QStringLiteral("ItemReferenceCode")]), d.nombre,
                     comoTexto(art[QStringLiteral("PRCNCM")]), comoTexto(art[QStringLiteral("PRCDUN")]),
                     comoNumero(art[QStringLiteral("PRCCAN")]), precioUnitario(art, 5),
                     comoTexto(art[QStringLiteral("PRCORI")]), comoTexto(art[QStringLiteral("ARTPRC")]),
                     redondear(esNumero(art[QStringLiteral("ARTTKG")]), 2), comoNumero(art[QStringLiteral("ARTTOT")]),
                     comoTexto(art[QStringLiteral("PRCESM")]), eun,
                     eun == QLatin1String("01") ? esNumero(art[QStringLiteral("ARTTKG")])
                                                : esNumero(art[QStringLiteral("PRCECA")]),
                     comoTexto(art[QStringLiteral("PRCSUF")]), comoTexto(art[QStringLiteral("PRCLAP")]),
                     esNumero(art[QStringLiteral("PRCSCA")]), esNumero(art[QStringLiteral("ARTBKG")]),
                     comoTexto(art[QStringLiteral("PRCSUN")]), comoTexto(art[QStringLiteral("ARTFAC")]),
                     art[QStringLiteral("ARTORD")], esNumero(art[QStringLiteral("ARTINSACONS")]),
                     esNumero(art[QStringLiteral("ARTINSTEMP")]), comoTexto(art[QStringLiteral("CERTIFICADO_ORIGEN")])});
                // An insert that adds no row without raising is turned into an error, so that a
                // declaration lacking one of its articles cannot be committed. The handler at the
                // end of the stage converts it to FalloEtapa like any other failure.
                if (cn.ejecutar() == 0)
                    throw ErrorSistema(1, QStringLiteral("Error Grabando registro en Tessora Windows: 0 Registros agregados"),
                                       QStringLiteral("Transfiriendo a Tessora"));
                vista.barraValor(posicion);
                ui().procesarEventos();
            }
            // The discharges are read under the operation's key and copied under the declaration's
            // name. Their idext takes artord, the same number stored in SUBITEMS.idext. An
            // operation without discharges is normal and skips the loop.
            linea = 9;
            cn.setSql(QStringLiteral("SELECT desord, artord, dit, item, subitem, ncm, cantidad, factorponderacion, expctit, "
                                     "CERTIFICADO_ORIGEN, factura_nro FROM DESCARGAS_ART WHERE Interno = ?"),
                      {x});
            Recordset des;
            if (cn.crearrs(des)) {
                for (; !des.Eof(); des.MoveNext()) {
                    cn.setSql(QStringLiteral("INSERT INTO Descargas (Interno, idreg, idext, Dit, Item, Subitem, NCM, cantidad, "
                                             "factorponderacion, expctit, CERTIFICADO_ORIGEN, factura_nro, idexportacion) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                              {d.nombre, des[QStringLiteral("desord")], des[QStringLiteral("artord")],
                               comoTexto(des[QStringLiteral("dit")]), des[QStringLiteral("item")],
                               des[QStringLiteral("subitem")], comoTexto(des[QStringLiteral("ncm")]),
                               comoNumero(des[QStringLiteral("cantidad")]), des[QStringLiteral("factorponderacion")],
                               comoTexto(des[QStringLiteral("expctit")]), comoTexto(des[QStringLiteral("CERTIFICADO_ORIGEN")]),
                               comoTexto(des[QStringLiteral("factura_nro")])});
                    cn.ejecutar();
                }
            }
        } catch (const ErrorSistema &error) {
            // The message is composed at once because linea and sentencia are overwritten by the
            // stages that follow.
            throw FalloEtapa{mensajeDeclaracion(error), Icono::Critico};
        }

        // Catalogue stage.
        vista.mensaje(QStringLiteral("Actualizando catalogo..."), true);
        // It runs in the same transaction, so a failure in the catalogue also undoes the
        // declaration. It composes its own FalloEtapa and therefore needs no handler here.
        actualizarCatalogo();

        // Summary, stamp and certificates.
        try {
            linea = 51;
            // The lines are counted again in the table under the declaration's name instead of
            // taken from the loop. The result stays in lineas, decides whether the summary, stamp
            // and certificates are written, and is the figure the operator sees at the end.
            cn.setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM SUBITEMS WHERE interno = ?"), {d.nombre});
            Recordset rs;
            lineas = cn.crearrs(rs) ? static_cast<int>(esNumero(rs.campo(0))) : 0;
            if (lineas > 0) {
                linea = 52;
                // The total comes from the operation's DESCARGAS_ART, whereas the summary is
                // registered under the declaration's name, which may carry a suffix. SUM over no
                // rows is null, not an absent row.
                cn.setSql(QStringLiteral("SELECT SUM(cantidad) AS total FROM DESCARGAS_ART WHERE Interno = ?"), {x});
                double descargas = 0;
                if (cn.crearrs(rs))
                    descargas = redondear(esNumero(rs.campo(0)), 3);
                QString origen;
                Registrar_Despacho_Reset(e, origen, d.nombre);
                Registrar_Despacho(e, origen, d.nombre, QStringLiteral("CANTIDAD_DESCARGAR_TOTAL"), descargas);
            }
        } catch (const ErrorSistema &error) {
            throw FalloEtapa{QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.FRAM3_Transferir]")
                                 .arg(error.descripcion(), QString::number(error.numero())),
                             Icono::Ninguno};
        }
        if (lineas > 0) {
            // The stamp goes to the operation's INTN row, not to the declaration. Its time comes
            // from the database server through GETDATE(), while the header's fechaalta was taken
            // from this computer's clock in preparar.
            procedimientoConSentencia("guardarEnINTNUsuarioyVersionTransferidoV2B", [&](QString &texto) {
                texto = QStringLiteral("UPDATE INTN SET versionV2BTransferidoXml = ?, usuarioTransferidoXml = ?, "
                                       "fechaTransferidoXml = GETDATE() WHERE INTNRO = ?");
                cn.setSql(texto, {e.sVersionPrograma, e.sNombreEquipo + QLatin1Char('\\') + e.sNombreUsuario, x});
                cn.ejecutar();
            });
            // The inner join changes only the lines that have a certificate, and the cast lets
            // ItemArtID be compared with the text in otros. If one item has the two values 'A1'
            // and 'B2', MAX keeps 'B2', the last in text order.
            procedimientoConSentencia("actualizarEnSubitemsItfiller", [&](QString &texto) {
                // The operation's certificates are gathered once, one per item, and joined to the
                // lines: looked up line by line, each line would read the whole flex table again.
                texto = QStringLiteral(
                    "UPDATE SUBITEMS SET ITFILLER = C.valor FROM (SELECT CAST(F.ItemArtID AS VARCHAR(30)) AS item, "
                    "MAX(F.valor) AS valor FROM flexsV2B F WHERE F.interno = ? AND F.nombre = 'Certificado_origen' "
                    "GROUP BY CAST(F.ItemArtID AS VARCHAR(30))) AS C WHERE SUBITEMS.interno = ? AND SUBITEMS.otros = C.item");
                cn.setSql(texto, {x, d.nombre});
                cn.ejecutar();
            });
        }
        return true;
    }

    // Set by escribir and read by FRM3_Tranferir after the commit. It stays 0 if escribir leaves
    // before the count.
    int lineas = 0;

private:
    // Brings the catalogue named by sINTCAT up to date with the operation's articles, updating
    // those it has and adding the others. The query on ART uses neither the PRCCRC condition nor
    // filtroRegimen, so articles left out of SUBITEMS still reach the catalogue.
    void actualizarCatalogo()
    {
        Conexion &cn = e.internos();
        try {
            linea = 1;
            vista.barraValor(1);
            vista.barraRango(0, 100);
            // The catalogue database under the name its entity is configured with: its rows are
            // written through this connection, in the transfer's transaction.
            const QString catalogo = cn.tablaDeOtraBase(QStringLiteral("CATALOGOS"), QStringLiteral("catarticulos"));
            // Only the table name is inserted into the texts with arg; the values are bound
            // through placeholders. cantidad is the fixed 0 in both the update and the insert, so
            // updating an article resets it.
            const QString buscar = QStringLiteral("SELECT idarticulo FROM %1 WHERE idcatalogo = ? AND idarticulo = ?").arg(catalogo);
            const QString actualizar = QStringLiteral(
                "UPDATE %1 SET descripcion = ?, idpais = ?, cantidad = 0, "
                "Preciounitario = ?, ncm = ?, lapi = ?, sufijos = ?, idunidad = ?, estadistica = ?, "
                "valorrelacionestadistica = ?, EstadoMerc = ?, deresp = ?, artkgunitario = ?, valorderesp = ? "
                "WHERE idcatalogo = ? AND idarticulo = ?").arg(catalogo);
            const QString agregar = QStringLiteral(
                "INSERT INTO %1 (idcatalogo, idarticulo, descripcion, idpais, cantidad, "
                "Preciounitario, ncm, lapi, sufijos, idunidad, estadistica, valorrelacionestadistica, "
                "EstadoMerc, deresp, artkgunitario, valorderesp) "
                "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(catalogo);
            linea = 2;
            sentencia = QStringLiteral("SELECT ARTNRO, ARTDSC, PRCORI, PRCDUN, PRCCAN, ARTTOT, ARTUNI, PRCNCM, PRCLAP, "
                                       "PRCSUF, PRCEUN, PRCECA, PRCESM, PRCSUN, ARTKGU, PRCSCA FROM ART WHERE INTNRO = ? "
                                       "ORDER BY ARTORD");
            cn.setSql(sentencia, {x});
            Recordset art;
            if (!cn.crearrs(art))
                return;
            vista.barraRango(0, art.RecordCount());
            int posicion = 0;
            for (; !art.Eof(); art.MoveNext()) {
                ++posicion;
                linea = 3;
                const QString articulo = comoTexto(art[QStringLiteral("ARTNRO")]);
                sentencia = buscar;
                cn.setSql(sentencia, {e.sINTCAT, articulo});
                Recordset rs;
                // The search is repeated for each article because the loop itself adds rows. If an
                // ARTNRO appears twice, the second one finds the row the first has just added and
                // updates it, so the article with the highest ARTORD prevails.
                const bool existe = cn.crearrs(rs);
                // These ten values occupy consecutive places, in the same order, in both
                // statements. Their order is tied to the columns from ncm to valorderesp in
                // actualizar and in agregar.
                const QVariantList comunes{
                    comoTexto(art[QStringLiteral("PRCNCM")]), comoTexto(art[QStringLiteral("PRCLAP")]),
                    comoTexto(art[QStringLiteral("PRCSUF")]), comoTexto(art[QStringLiteral("PRCDUN")]),
                    comoTexto(art[QStringLiteral("PRCEUN")]), comoNumero(art[QStringLiteral("PRCECA")]),
                    comoTexto(art[QStringLiteral("PRCESM")]), comoTexto(art[QStringLiteral("PRCSUN")]),
                    comoNumero(art[QStringLiteral("ARTKGU")]), comoNumero(art[QStringLiteral("PRCSCA")])};
                linea = 4;
                if (existe) {
                    sentencia = actualizar;
                    QVariantList v{comoTexto(art[QStringLiteral("ARTDSC")]), comoTexto(art[QStringLiteral("PRCORI")]),
                                   precioUnitario(art, 5)};
                    v += comunes;
                    // In the update the key goes last, for the WHERE clause; in the insert it
                    // comes first, with the leading columns.
                    v << e.sINTCAT << articulo;
                    cn.setSql(sentencia, v);
                } else {
                    sentencia = agregar;
                    QVariantList v{e.sINTCAT, articulo, comoTexto(art[QStringLiteral("ARTDSC")]),
                                   comoTexto(art[QStringLiteral("PRCORI")]), precioUnitario(art, 4)};
                    v += comunes;
                    cn.setSql(sentencia, v);
                }
                cn.ejecutar();
                vista.barraValor(posicion);
                ui().procesarEventos();
            }
        } catch (const ErrorSistema &error) {
            throw FalloEtapa{QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain_FRAM3_Transfer_C_ActualCAT] "
                                            "linea y cod: %3%4")
                                 .arg(error.descripcion(), QString::number(error.numero()), QString::number(linea),
                                      sentencia),
                             Icono::Ninguno};
        }
    }

    // Runs f at once and turns an ErrorSistema into a FalloEtapa naming the procedure. f must
    // assign its statement to texto before executing it, since the message is built from whatever
    // texto holds when the error arrives.
    template<typename F>
    void procedimientoConSentencia(const char *procedimiento, F f)
    {
        QString texto;
        try {
            f(texto);
        } catch (const ErrorSistema &error) {
            throw FalloEtapa{QStringLiteral("Error %1 (%2%3) in procedure %4 of Formulario frmInterno")
                                 .arg(QString::number(error.numero()), error.descripcion(), texto,
                                      QString::fromLatin1(procedimiento)),
                             Icono::Ninguno};
        }
    }

    QString mensajeDeclaracion(const ErrorSistema &error) const
    {
        // All the texts go into a single arg call, which replaces the places in one pass. With
        // chained calls, a %1 inside the error description would itself be taken for a place to
        // fill.
        return QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain.FRAM3_Transfer_B_pasaje]%3\r\n%4")
            .arg(error.descripcion(), QString::number(error.numero()), QString::number(linea), sentencia);
    }

    EstadoVandrel &e;
    VistaAsistente &vista;
    DialogoRelacion &dialogo;
    QString subregimen;
    QString x;
    // Shared by all the stages, as is sentencia: a new step should set its own label before its
    // first call that can fail, or the message will point to the previous step.
    int linea = 0;
    QString sentencia;
};

// The proposal branch: true when the transfer ends there.
bool propuestaCompletada(EstadoVandrel &estado)
{
    // The branch applies only if the setting holds a number above 0 and the operation's file name
    // contains PROPUESTA in any case. If either is lacking, the ordinary transfer follows.
    Conexion &cn = estado.internos();
    const QString x = estado.sInternoSeleccionado;
    cn.setSql(QStringLiteral("SELECT Valor FROM TABLASISTEMA WHERE Propiedad = ?"), {QStringLiteral("LANZAREXPOSENPROCESOQN21")});
    Recordset rs;
    if (!cn.crearrs(rs))
        return false;
    bool ok = false;
    const int valor = sinBlancos(comoTexto(rs.campo(0))).toInt(&ok);
    // A setting that exists but is not an integer raises instead of counting as switched off.
    // FRM3_Tranferir shows the error and stops.
    if (!ok)
        throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
    if (valor <= 0)
        return false;
    cn.setSql(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN WHERE INTNRO = ?"), {x});
    if (!cn.crearrs(rs) || !comoTexto(rs.campo(0)).toUpper().contains(QLatin1String("PROPUESTA")))
        return false;
    cn.setSql(QStringLiteral("SELECT interno FROM Caratula WHERE interno = ?"), {x});
    if (cn.crearrs(rs)) {
        // The transfer ends here whatever completarPropuesta answers; its result only decides
        // whether the completion message is shown.
        if (completarPropuesta(estado))
            ui().mensaje(QStringLiteral("Se agregó correctamene la información restante\r\n\r\nInterno: %1\r\n\r\n"
                                        "FIN DEL PROCESO")
                             .arg(x));
        return true;
    }
    ui().mensaje(QStringLiteral("ERROR\r\nNo se encuentra el interno %1 cargado en el Tessora\r\nDebe ser cargado desde "
                                "el ProcesoQN21. El proceso no está completo.")
                     .arg(x));
    return false;
}

} // namespace

// Gives true when no article is pending and every price can be calculated; otherwise the reason
// found is shown. An operation without articles passes, because its count is 0, and is reported
// later when escribir finds nothing to write.
bool FRAM3_Transfer_A_Validar(EstadoVandrel &estado)
{
    try {
        Conexion &cn = estado.internos();
        const QString x = estado.sInternoSeleccionado;
        // PRCCRC IS NULL is tested separately because a null is not matched by <> 'OK', and an
        // article not yet examined must hold back the transfer.
        cn.setSql(QStringLiteral("SELECT COUNT(*) AS Cant FROM ART WHERE INTNRO = ? AND (PRCCRC <> 'OK' OR PRCCRC IS NULL)"),
                  {x});
        Recordset rs;
        if (!cn.crearrs(rs))
            return false;
        if (esNumero(rs.campo(0)) != 0) {
            ui().mensaje(QStringLiteral("Hay registros para depurar.\r\n\r\nHaga click en el boton \"DATOS SIN DEPURAR\""),
                         Icono::Exclamacion);
            return false;
        }
        // The unit price of a line declared in unit 01 is its total over its quantity.
        cn.setSql(QStringLiteral("SELECT ARTORD, ARTNRO, PRCDUN, PRCCAN FROM ART WHERE INTNRO = ? ORDER BY ARTORD"), {x});
        if (cn.crearrs(rs)) {
            for (; !rs.Eof(); rs.MoveNext()) {
                if (sinBlancos(comoTexto(rs[QStringLiteral("PRCDUN")])) == QLatin1String("01") &&
                    esNumero(rs[QStringLiteral("PRCCAN")]) == 0) {
                    ui().mensaje(QStringLiteral("El artículo %1 (línea %2) se declara en la unidad 01 con cantidad 0: "
                                                "no se puede calcular su precio unitario.\r\n\r\n"
                                                "Corrija la cantidad declarada antes de transferir.")
                                     .arg(comoTexto(rs[QStringLiteral("ARTNRO")]), comoTexto(rs[QStringLiteral("ARTORD")])),
                                 Icono::Exclamacion);
                    return false;
                }
            }
        }
        return true;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain_FRAM3_Transfer_A_Validar]")
                         .arg(e.descripcion(), QString::number(e.numero())),
                     Icono::Critico);
        return false;
    }
}

// Gives the next free name of the form interno#n. With X#2 and X#10 in Caratula the result is
// X#11; with no suffixed name it is X#1. Gaps are not filled.
QString obtenerInterno(EstadoVandrel &estado, const QString &interno)
{
    try {
        Conexion &cn = estado.internos();
        const QString prefijo = interno + QLatin1Char('#');
        QString patron;
        // The characters that LIKE treats specially are escaped so that they match themselves: A_1
        // gives the pattern A\_1#%. Without this, the underscore would also match the names of
        // AB1.
        for (QChar c : prefijo) {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') || c == QLatin1Char('\\'))
                patron += QLatin1Char('\\');
            patron += c;
        }
        patron += QLatin1Char('%');
        cn.setSql(QStringLiteral("SELECT interno FROM Caratula WHERE interno LIKE ? ESCAPE '\\'"), {patron});
        Recordset rs;
        qlonglong maximo = 0;
        if (cn.crearrs(rs)) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString nombre = comoTexto(rs.campo(0));
                // LIKE compares by the database's collation, which may accept more than case
                // differences. This check guarantees that the prefix has the length that mid()
                // skips.
                if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
                    continue;
                QString digitos;
                // Only the leading digits count: X#3b gives 3, and X#b gives an empty text, which
                // converts to 0 and leaves the maximum alone.
                for (QChar c : nombre.mid(prefijo.size())) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                        break;
                    digitos += c;
                }
                // The suffixes are compared as numbers; compared as text, "2" would come after
                // "10" and the name X#3 would be proposed.
                maximo = std::max(maximo, digitos.toLongLong());
            }
        }
        return prefijo + QString::number(maximo + 1);
    } catch (const ErrorSistema &e) {
        // The error is raised again with its own number and an extended origin. When called from
        // preparar, that method's handler shows it and the transfer stops.
        throw ErrorSistema(kErrorResumenDespacho, e.descripcion(),
                           QStringLiteral("[ ProcesoVandrel.frmMain.obtenerInterno Linea 0 ]") + e.origen());
    }
}

// Runs the whole transfer and shows each outcome itself, so the caller gets only the result: true
// when the proposal branch ended it or the transaction was committed, false when it stopped
// earlier.
bool FRM3_Tranferir(EstadoVandrel &estado, VistaAsistente &vista, DialogoRelacion &dialogo, const QString &subregimen)
{
    const QString x = estado.sInternoSeleccionado;
    try {
        if (propuestaCompletada(estado))
            return true;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.FRAM3_Transferir]")
                         .arg(e.descripcion(), QString::number(e.numero())));
        return false;
    }

    vista.mensaje(QStringLiteral("Validando datos..."), true);
    if (!FRAM3_Transfer_A_Validar(estado))
        return false;

    vista.mensaje(QStringLiteral("Transfiriendo al Tessora Windows..."), true);
    vista.barraVisible(true);
    Transferencia t(estado, vista, dialogo, subregimen);
    // Called before the transaction is opened, because it can wait for the operator's answers.
    // Empty means that the reason has already been shown.
    const std::optional<Declaracion> d = t.preparar();
    if (!d)
        return false;
    // From here the state carries the name actually used for the declaration, for example X#1,
    // while sInternoSeleccionado still names the operation.
    estado.sInternoActual = d->nombre;
    bool sinArticulos = false;
    try {
        // The transaction lives only in this block. On an exception it is destroyed before the
        // handler runs, so the error messages below do not wait on screen with it still open.
        Transaccion transaccion(estado.internos());
        // No article to write: the transaction is rolled back and nothing changed.
        sinArticulos = !t.escribir(*d);
        if (!sinArticulos)
            transaccion.commit();
    } catch (const FalloEtapa &f) {
        ui().mensaje(f.mensaje, f.icono);
        return false;
    } catch (const ErrorSistema &e) {
        // The commit itself.
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.FRAM3_Transferir]")
                         .arg(e.descripcion(), QString::number(e.numero())));
        return false;
    }
    if (sinArticulos) {
        // The operator is told why once the management database is free again, and the window no
        // longer says that it is transferring.
        QString motivo;
        if (estado.iDepurarDistintosNormal != 0)
            motivo = QStringLiteral("Los articulos de regimen 'Normal - Integral' no se transfieren "
                                    "(DepurarDistintosNormal).\r\n\r\n");
        ui().mensaje(QStringLiteral("El interno [ %1 ] no tiene articulos para transferir.\r\n\r\n%2"
                                    "No se transfirio nada.")
                         .arg(x, motivo),
                     Icono::Exclamacion);
        vista.mensaje(QString(), false);
        vista.barraVisible(false);
        return false;
    }

    // The data is already committed here. lineas comes from the count in SUBITEMS, so the message
    // reports what the table holds.
    if (t.lineas > 0)
        ui().mensaje(QStringLiteral("Se transfirio %1 articulos en el interno %2").arg(t.lineas).arg(d->nombre),
                     Icono::Informacion);
    else
        ui().mensaje(QStringLiteral("ERROR: No se transfirio los articulos en el interno %1").arg(d->nombre),
                     Icono::Exclamacion);
    vista.mensaje(QStringLiteral("Fin de proceso"), false);
    vista.barraVisible(false);
    try {
        // The flag is looked up under the operation's key, not the declaration's name. This is
        // only a reminder: an error while reading it is shown, but the result stays true because
        // the transfer is already stored.
        if (LeerFlagInterno(estado, x, QStringLiteral("InvoicedistributionChannel")) == QLatin1String("38"))
            ui().mensaje(QStringLiteral("Importante: Recuerde establecer manualmente en el SIM ,el valor \"SI\" como "
                                        "respuesta a la pregunta relativa a \r\n\"exportacion entre empresas vinculadas "
                                        "[...](Resolucion Nº142/12(ME) y el Anexo III de la RG 1122 (AFIP)\""),
                         Icono::Informacion);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.FRAM3_Transferir]")
                         .arg(e.descripcion(), QString::number(e.numero())));
    }
    return true;
}
