/*
 * Cleanses the articles of one operation in a single pass over ART. The main function keeps the
 * connections, a step number and the text of the last row update in local variables, while the
 * helpers above it read switches, look up the nomenclator and reshape numbers. Order matters:
 * numbers are settled first because the catalogue is searched by them, the catalogue then supplies
 * positions and suffixes, and validation reads those back from the table. Errors travel as
 * ErrorSistema to one handler, which reports the step reached.
 */
#include "depuracion.h"

#include "validador_sufijos.h"
#include "valores_asistente.h"
#include "vista_asistente.h"

#include "common/textos.h"
#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "inbound/core/estado_vandrel.h"

#include <memory>

using namespace ValoresAsistente;

namespace {

// A settings-table switch: a row whose Valor is "1" turns it on, any other value off; a missing row
// leaves `actual` as it was.
qint16 leerInterruptor(Conexion &cn, const QString &propiedad, qint16 actual)
{
    // The row's old value is passed in as `actual` because the caller assigns the result straight
    // back to the state; a missing row thus keeps the setting already in force.
    cn.setSql(QStringLiteral("SELECT Valor FROM TABLASISTEMA WHERE Propiedad = ?"), {propiedad});
    Recordset rs;
    if (!cn.crearrs(rs))
        return actual;
    return sinBlancos(comoTexto(rs.campo(0))) == QLatin1String("1") ? 1 : 0;
}

struct FilaNcm
{
    QString estadistica; // [012]
    QString deresp;      // [020]
    QString lapi;        // [059]
};

// Looks the position up by the three key columns that ClaveNCM::de cuts from it. On false `fila`
// is untouched, so callers use it only inside the successful branch.
bool buscarNcm(Conexion &cnNCM, const QString &posicion, FilaNcm &fila)
{
    const ClaveNCM clave = ClaveNCM::de(posicion);
    cnNCM.setSql(QStringLiteral("SELECT [012] AS estadistica, [020] AS deresp, [059] AS lapi FROM ncm "
                                "WHERE [001] = ? AND [002] = ? AND [003] = ?"),
                 {clave.c001, clave.c002, clave.c003});
    Recordset rs;
    if (!cnNCM.crearrs(rs))
        return false;
    fila.estadistica = comoTexto(rs.campo(QStringLiteral("estadistica")));
    fila.deresp = comoTexto(rs.campo(QStringLiteral("deresp")));
    fila.lapi = comoTexto(rs.campo(QStringLiteral("lapi")));
    return true;
}

// The number kept from the intake (ART_ITS, copied at the first cleansing) is where both re-cuts
// start from; the article number is first put back to it.
void restaurarNumeros(Conexion &cn, const QString &interno)
{
    // The IS NULL test makes this copy happen once per row: a second run finds ART_ITS filled and
    // cannot overwrite the intake number with one already cut. The copy has to come before the
    // restore below, which reads ART_ITS.
    cn.setSql(QStringLiteral("UPDATE ART SET ART_ITS = ARTNRO WHERE INTNRO = ? AND ART_ITS IS NULL"), {interno});
    cn.ejecutar();
    cn.setSql(QStringLiteral("UPDATE ART SET ARTNRO = ART_ITS WHERE INTNRO = ? AND ART_ITS IS NOT NULL"), {interno});
    cn.ejecutar();
}

// Gives the different non-null values of a column as a finished list, so the caller can update ART
// value by value after the reading has ended. Both places of %1 take the same column name; no rows
// give an empty list.
QStringList distintos(Conexion &cn, const QString &columna, const QString &interno)
{
    // `columna` is one of this file's own column names, never data.
    cn.setSql(QStringLiteral("SELECT DISTINCT %1 FROM ART WHERE INTNRO = ? AND %1 IS NOT NULL").arg(columna), {interno});
    Recordset rs;
    QStringList r;
    if (cn.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext())
            r.append(comoTexto(rs.campo(0)));
    }
    return r;
}

} // namespace

// Chooses the groups by trimmed length. "12345" gives "123 45", "1234567890" gives "123 456789 0"
// and "12345678901234" gives "123 456789 01 234".
QString cortarNumeroArticulo(const QString &numero)
{
    const QString s = sinBlancos(numero);
    const int n = static_cast<int>(s.size());
    QStringList piezas;
    if (n <= 9) {
        piezas = {s.left(3), s.mid(3)};
    } else if (n <= 11) {
        piezas = {s.left(3), s.mid(3, 6), s.mid(9)};
    } else if (n <= 14) {
        piezas = {s.left(3), s.mid(3, 6), s.mid(9, 2), s.mid(11)};
    }
    // With 15 characters or more no branch fills `piezas`, and an empty number gives only empty
    // pieces; both cases return the trimmed text here.
    bool alguna = false;
    for (const QString &p : piezas)
        alguna = alguna || !p.isEmpty();
    if (!alguna)
        return s;
    QString r;
    // Each piece is trimmed because the number may already hold blanks: "123 456" is cut into
    // "123" and " 456" and comes out as "123 456", not with two blanks. The last trim removes the
    // blank added after the final piece.
    for (const QString &p : piezas)
        r += sinBlancos(p) + QLatin1Char(' ');
    return sinBlancos(r);
}

// Counts the zeros at the front and cuts there, so "00120" gives "120" and inner or final zeros
// stay. The size test ends the loop on a text made of zeros.
QString sinCerosIniciales(const QString &numero)
{
    QString s = sinBlancos(numero);
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

namespace {

// The texts go into one arg call, which fills the places in a single pass; chained calls could
// take a "%1" inside the error text or the SQL for a place of their own.
void mostrarFallo(const ErrorSistema &e, int linea, const QString &ultimaActualizacion)
{
    ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain.FRAM2_GuardarDatosToBase (%3)]::%4"
                                "\r\n\r\nSQL:\r\n%5")
                     .arg(e.descripcion(), QString::number(e.numero()), QString::number(linea), e.origen(),
                          ultimaActualizacion),
                 Icono::Critico);
}

} // namespace

bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado, VistaAsistente &vista)
{
    // Declared outside the try so that the validator lives until the forwarded call returns.
    // Building it can raise ErrorSistema before the other overload's handler exists, hence the
    // handler here, with step 1 and no SQL.
    std::unique_ptr<ValidadorSufijos> validador;
    try {
        validador = std::make_unique<ValidadorSufijos>(estado.ncm());
    } catch (const ErrorSistema &e) {
        mostrarFallo(e, 1, QString());
        return false;
    }
    return FRAM2_GuardarDatosToBase(estado, vista, *validador);
}

// Runs the four stages with `linea` marking the step reached, tens for the stage and units for the
// part within it (22 is the row update of stage 2). Leaving by an exception skips the commit at
// the end.
bool FRAM2_GuardarDatosToBase(EstadoVandrel &estado, VistaAsistente &vista, ValidacionSufijos &validador)
{
    const QString interno = estado.sInternoSeleccionado;
    int linea = 0;
    QString ultimaActualizacion;
    try {
        linea = 1;
        vista.barraVisible(true);
        // Tested before the transaction is opened, so this way out has no writes to keep or undo.
        if (estado.sINTCAT.isEmpty()) {
            ui().mensaje(QStringLiteral("Falta seleccionar el CATALOGO\r\n\r\nHaga click en CONFIGURACIÓN"), Icono::Exclamacion);
            return false;
        }
        Conexion &cn = estado.internos();
        Conexion &cat = estado.catalogos();
        Conexion &ncm = estado.ncm();
        vista.barraRango(0, 10);
        vista.barraValor(1);

        // Covers the ART connection; `cat` and `ncm` are used here for reading alone.
        Transaccion transaccion(cn);

        // Stage 1: article numbers.
        linea = 10;
        estado.iUsarCodArticuloAlternativo =
            leerInterruptor(cn, QStringLiteral("usarcodarticuloalternativo"), estado.iUsarCodArticuloAlternativo);
        // Has to follow the reading of the switch, which could otherwise turn the re-cut on again
        // for this kind of operation.
        if (estado.sTipoOperacionTL == QLatin1String("TL"))
            estado.iUsarCodArticuloAlternativo = 0;
        estado.iUsarCodArticuloAlternativoByZnq = leerInterruptor(
            cn, QStringLiteral("usarcodarticuloalternativobybznq"), estado.iUsarCodArticuloAlternativoByZnq);
        // Either switch needs the intake number back before its own change. With both off ARTNRO
        // is not touched.
        if (estado.iUsarCodArticuloAlternativo == 1 || estado.iUsarCodArticuloAlternativoByZnq == 1)
            restaurarNumeros(cn, interno);
        linea = 11;
        if (estado.iUsarCodArticuloAlternativo == 1) {
            // One update per different number covers all its rows. The rows are matched on
            // ART_ITS, which the update does not change, so a freshly cut number can never match a
            // later value of the list.
            for (const QString &valor : distintos(cn, QStringLiteral("ART_ITS"), interno)) {
                cn.setSql(QStringLiteral("UPDATE ART SET ARTNRO = ? WHERE INTNRO = ? AND ART_ITS = ?"),
                          {cortarNumeroArticulo(valor), interno, valor});
                cn.ejecutar();
            }
        }
        linea = 12;
        if (estado.iUsarCodArticuloAlternativoByZnq == 1) {
            // Runs after the re-cut, so ARTNRO2 keeps the number in its cut form when both
            // switches are on: "007123456" becomes "007 123456" in ARTNRO2 and "7 123456" in
            // ARTNRO.
            cn.setSql(QStringLiteral("UPDATE ART SET ARTNRO2 = ARTNRO WHERE INTNRO = ?"), {interno});
            cn.ejecutar();
            for (const QString &valor : distintos(cn, QStringLiteral("ARTNRO2"), interno)) {
                cn.setSql(QStringLiteral("UPDATE ART SET ARTNRO = ? WHERE INTNRO = ? AND ARTNRO2 = ?"),
                          {sinCerosIniciales(valor), interno, valor});
                cn.ejecutar();
            }
        }

        // Stage 2: the catalogue.
        linea = 20;
        vista.mensaje(QStringLiteral("Procesando... Etapa 2 de 4: Buscando articulos en catalogo"), true);
        cn.setSql(QStringLiteral("SELECT ARTORD, ARTNRO, PRCNCM, ARTDSC, PRCORI, PRCSUF FROM ART WHERE INTNRO = ? "
                                 "ORDER BY ARTNRO"),
                  {interno});
        Recordset art;
        if (!cn.crearrs(art)) {
            transaccion.commit();
            ui().mensaje(QStringLiteral("No hay articulos para procesar"), Icono::Exclamacion);
            return false;
        }
        vista.barraRango(0, art.RecordCount());
        int posicion = 0;
        for (; !art.Eof(); art.MoveNext()) {
            ++posicion;
            linea = 21;
            // The search uses the number as stage 1 left it, passed through m_sVALSUF, within the
            // selected catalogue. An article not found there gets no row update in this loop, but
            // the updates after it and the validation still reach it.
            const QString clave = m_sVALSUF(comoTexto(art[QStringLiteral("ARTNRO")]));
            cat.setSql(QStringLiteral("SELECT ncm, sufijos, descripcion, idpais, lapi, idunidad, estadistica, "
                                      "estadomerc, deresp, preciounitario, ArtKgUnitario FROM catarticulos "
                                      "WHERE idcatalogo = ? AND idarticulo = ?"),
                       {estado.sINTCAT, clave});
            Recordset c;
            if (cat.crearrs(c)) {
                linea = 22;
                const QString ncmFila = comoTexto(art[QStringLiteral("PRCNCM")]);
                const QString ncmCatalogo = comoTexto(c[QStringLiteral("ncm")]);
                const QString sufFila = comoTexto(art[QStringLiteral("PRCSUF")]);
                QStringList columnas;
                QVariantList valores;
                // Follows the position the row will hold after the update, so that the units and
                // the LAPI flag come from the same position that is saved.
                QString posicionNcm = ncmFila;
                if (ncmFila.contains(QLatin1String("9999"))) {
                    columnas << QStringLiteral("PRCNCM = ?");
                    valores << ncmCatalogo;
                    posicionNcm = ncmCatalogo;
                }
                // The row's own suffixes win; the catalogue's are used when the row has none.
                // Writing the column in both cases keeps the statement the same.
                columnas << QStringLiteral("PRCSUF = ?");
                valores << (sufFila.isEmpty() ? comoTexto(c[QStringLiteral("sufijos")]) : sufFila);
                FilaNcm n;
                if (buscarNcm(ncm, posicionNcm, n)) {
                    columnas << QStringLiteral("PRCLAP = ?") << QStringLiteral("PRCEUN = ?");
                    valores << (n.lapi == QLatin1String("*") ? QStringLiteral("S") : QStringLiteral("N")) << n.estadistica;
                    // A position without a specific-duty unit leaves PRCSUN as the row had it.
                    if (!sinBlancos(n.deresp).isEmpty()) {
                        columnas << QStringLiteral("PRCSUN = ?");
                        valores << n.deresp;
                    }
                }
                columnas << QStringLiteral("PRCEST = 'A'");
                // Description and origin completed on the row itself when they are empty texts.
                const QVariant dsc = art[QStringLiteral("ARTDSC")];
                // A NULL stays NULL; only a text that is present but empty is completed.
                if (!dsc.isNull() && sinBlancos(dsc.toString()).isEmpty()) {
                    columnas << QStringLiteral("ARTDSC = ?");
                    valores << comoTexto(c[QStringLiteral("descripcion")]);
                }
                const QVariant ori = art[QStringLiteral("PRCORI")];
                if (!ori.isNull() && ori.toString().isEmpty()) {
                    columnas << QStringLiteral("PRCORI = ?");
                    valores << comoTexto(c[QStringLiteral("idpais")]);
                }
                // The values must stand in the order of the question marks: first those of the SET
                // list, then the two of the WHERE. PRCEST is a literal and adds no value.
                valores << interno << art[QStringLiteral("ARTORD")];
                // Stored before it runs, so that the error message can show the statement that
                // failed.
                ultimaActualizacion = QStringLiteral("UPDATE ART SET %1 WHERE INTNRO = ? AND ARTORD = ?")
                                          .arg(columnas.join(QStringLiteral(", ")));
                cn.setSql(ultimaActualizacion, valores);
                cn.ejecutar();
            }
            vista.barraValor(posicion);
        }
        linea = 23;
        // The quantity is taken when the unit equals the declared unit PRCDUN, ARTTKG when the
        // unit is '01'. If both hold, the later statement wins: ARTCAN 10 and ARTTKG 12.5 leave
        // 12.5.
        for (const char *s : {"UPDATE ART SET PRCECA = ARTCAN WHERE INTNRO = ? AND PRCEUN = PRCDUN",
                              "UPDATE ART SET PRCECA = ARTTKG WHERE INTNRO = ? AND PRCEUN = '01'",
                              "UPDATE ART SET PRCSCA = ARTCAN WHERE INTNRO = ? AND PRCSUN = PRCDUN",
                              "UPDATE ART SET PRCSCA = ARTTKG WHERE INTNRO = ? AND PRCSUN = '01'"}) {
            cn.setSql(QString::fromLatin1(s), {interno});
            cn.ejecutar();
        }

        // Stage 3: common data.
        linea = 30;
        vista.mensaje(QStringLiteral("Procesando... Etapa 3 de 4: Actualizando datos comunes"), true);
        // Fills gaps only, so a value already in the row survives a repeated cleansing.
        cn.setSql(QStringLiteral("UPDATE ART SET PRCESM = ? WHERE INTNRO = ? AND (PRCESM IS NULL OR PRCESM = '')"),
                  {estado.sPRCESM, interno});
        cn.ejecutar();

        // Stage 4: validation.
        linea = 40;
        vista.mensaje(QStringLiteral("Procesando... Etapa 4 de 4: Validando NCM..."), true);
        vista.barraValor(0);
        vista.barraValor(1);
        // Read again from the table because stage 2 may have replaced positions and suffixes since
        // the first reading.
        cn.setSql(QStringLiteral("SELECT PRCNCM, PRCSUF, ARTORD FROM ART WHERE INTNRO = ?"), {interno});
        Recordset val;
        if (cn.crearrs(val)) {
            vista.barraRango(0, val.RecordCount());
            posicion = 0;
            for (; !val.Eof(); val.MoveNext()) {
                ++posicion;
                linea = 41;
                const QString ncmFila = comoTexto(val[QStringLiteral("PRCNCM")]);
                // Results other than the three named ones end in the default branch as 'ERR', so
                // no row leaves the loop without a status pair.
                const int r = static_cast<qint16>(validador.ValidarSufijos(ncmFila, comoTexto(val[QStringLiteral("PRCSUF")])));
                QStringList columnas;
                QVariantList valores;
                switch (r) {
                case ValidacionSufijos::Valido: {
                    columnas << QStringLiteral("PRCCRC = 'OK'") << QStringLiteral("PRCEST = 'A'");
                    // The units are written here too because a row that the catalogue did not hold
                    // got none in stage 2.
                    FilaNcm n;
                    if (buscarNcm(ncm, ncmFila, n)) {
                        columnas << QStringLiteral("PRCEUN = ?");
                        valores << n.estadistica;
                        if (!sinBlancos(n.deresp).isEmpty()) {
                            columnas << QStringLiteral("PRCSUN = ?");
                            valores << n.deresp;
                        }
                    }
                    break;
                }
                case ValidacionSufijos::PosicionInexistente:
                    columnas << QStringLiteral("PRCCRC = 'POS'") << QStringLiteral("PRCEST = 'E'");
                    break;
                case ValidacionSufijos::SufijosInvalidos:
                    columnas << QStringLiteral("PRCCRC = 'SUF'") << QStringLiteral("PRCEST = 'E'");
                    break;
                default:
                    columnas << QStringLiteral("PRCCRC = 'ERR'") << QStringLiteral("PRCEST = 'E'");
                    break;
                }
                linea = 42;
                valores << interno << val[QStringLiteral("ARTORD")];
                ultimaActualizacion = QStringLiteral("UPDATE ART SET %1 WHERE INTNRO = ? AND ARTORD = ?")
                                          .arg(columnas.join(QStringLiteral(", ")));
                cn.setSql(ultimaActualizacion, valores);
                cn.ejecutar();
                vista.barraValor(posicion);
            }
        }
        linea = 43;
        // Repeated because the loop above may have set a new PRCEUN. For accepted rows whose
        // declared and statistical units agree, ARTCAN now replaces whatever stage 2 put there:
        // 12.5 kilograms give way to a quantity of 10.
        cn.setSql(QStringLiteral("UPDATE ART SET PRCECA = ARTCAN WHERE INTNRO = ? AND PRCDUN = PRCEUN AND PRCCRC = 'OK'"),
                  {interno});
        cn.ejecutar();
        transaccion.commit();

        vista.mensaje(QStringLiteral("Procesando... Cantidades declaradas"), true);
        vista.mensaje(QStringLiteral("Fin de Proceso"), false);
        vista.barraVisible(false);
        return true;
    } catch (const ErrorSistema &e) {
        mostrarFallo(e, linea, ultimaActualizacion);
        return false;
    }
}
