/*
 * Translates client codes into customs codes through relation tables, with an operator dialog as
 * the fallback when no row exists. Each lookup goes through a stored-relation query first; in the
 * dialog case preguntarRelacion exchanges the code with the window through `estado.sValorDialogo`.
 * f_Grabar inserts the new relation and leaves the picked code in that same field, which is what
 * ends the asking loop. getPaisRel and getUnidadRel keep `linea` current before each step, because
 * it becomes part of the source of the error they raise.
 */
#include "relaciones.h"

#include "estado_vandrel.h"
#include "utilidades.h"

#include "common/textos.h"
#include "components/dialogos.h"
#include "components/formato.h"

#include <optional>

namespace {

const QString kModSystem = QStringLiteral("modSystem");

// What one lookup asks and raises when its dialog comes back empty.
struct Pregunta
{
    // The struct only points at its texts, so they must outlive the call; the lookups pass string
    // literals. They are decoded as UTF-8 when shown or raised.
    const char *texto;
    const char *origen;
    const char *descripcion;
};

// Shows the dialog until it hands a code back; an empty answer asks whether to cancel, and Yes
// raises the cancellation. `lineaCancelacion` is the line the cancellation reports.
QString preguntarRelacion(EstadoVandrel &estado, DialogoRelacion &dialogo, TipoRelacion tipo, const QString &codigo,
                          const Pregunta &pregunta, int &linea, int lineaDialogo, int lineaPregunta, int lineaCancelacion)
{
    estado.sValorDialogo = codigo;
    do {
        // `linea` belongs to the caller and is set before each call that can throw, so the
        // caller's catch sees the step reached. For a country that is 230 in the dialog, 250 in
        // the question and 260 on cancellation.
        linea = lineaDialogo;
        dialogo.mostrar(tipo, estado);
        if (estado.sValorDialogo.isEmpty()) {
            linea = lineaPregunta;
            // An answer other than Si falls through to the loop condition; the value is still
            // empty, so the dialog opens again.
            if (ui().mensaje(QString::fromUtf8(pregunta.texto), Icono::Pregunta, Botones::SiNo, tituloPrograma())
                == Respuesta::Si) {
                linea = lineaCancelacion;
                throw ErrorSistema(kErrorCanceladoPorUsuario, QString::fromUtf8(pregunta.descripcion),
                                   QString::fromUtf8(pregunta.origen));
            }
        }
    } while (estado.sValorDialogo.isEmpty());
    return estado.sValorDialogo;
}

// The first field of the first row of a relation statement, trimmed of blanks; nothing without a row.
std::optional<QString> relacionGuardada(Conexion &cn, const QString &sentencia, const QString &codigo)
{
    cn.setSql(sentencia, {codigo});
    Recordset rs;
    // False is taken as "no relation yet" and sends the caller to the dialog; a database error
    // travels as an exception instead.
    if (!cn.crearrs(rs))
        return std::nullopt;
    // A row whose field is blank still gives a filled optional holding the empty text. The caller
    // returns that text and does not ask the operator; only a missing row does.
    return sinBlancos(Formato::texto(rs.campo(0)));
}

// Replaces the number of a caught error, keeps its description and wraps its source. A country
// cancelled at step 260 with the source "Ventana Pais" becomes "seccion getPaisRel de Módulo
// modSystem:: Ventana Pais nro: 260". The former number is lost, so callers of the country and
// unit lookups cannot recognise a cancellation by kErrorCanceladoPorUsuario.
ErrorSistema pasado(const ErrorSistema &e, const char *procedimiento, int linea)
{
    return ErrorSistema(kErrorProcesoVandrel, e.descripcion(),
                        origenSeccion(QString::fromLatin1(procedimiento), kModSystem, e.origen(), linea));
}

} // namespace

tRelacionPais getRelacionPaisISO(EstadoVandrel &estado, const QString &codigo)
{
    tRelacionPais r;
    if (codigo.isEmpty())
        return r;
    try {
        // This table is read through historial(), while the other relation tables of these lookups
        // are read through internos().
        Conexion &cn = estado.historial();
        cn.setSql(QStringLiteral("SELECT idsim, descripcion FROM RELACIONPAISES WHERE idiso = ?"), {codigo});
        Recordset rs;
        if (cn.crearrs(rs)) {
            r.idsim = Formato::texto(rs.campo(QStringLiteral("idsim")));
            r.descripcion = Formato::texto(rs.campo(QStringLiteral("descripcion")));
            rs.Close();
        }
    } catch (const ErrorSistema &e) {
        // Only direct callers see this number: getPaisRel catches the error and renumbers it, with
        // step 70 in the source.
        throw ErrorSistema(kErrorRelacionPaisISO, e.descripcion(), e.origen());
    }
    return r;
}

QString getPaisRel(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo)
{
    // The values are step labels, not positions in the source text. The last one assigned is the
    // one an error reports, so a new step needs its assignment before the call that may fail.
    int linea = 20;
    try {
        if (codigo.isEmpty())
            return {};
        linea = 60;
        // Exactly 1 selects this branch, and it ends in a return or a throw: it neither opens the
        // dialog nor falls back to ORG.
        if (estado.iUsarRelacionPaises == 1) {
            linea = 70;
            const tRelacionPais relacion = getRelacionPaisISO(estado, codigo);
            // The warning does not stop the lookup. A two-character code without relation then
            // returns the empty text; a code of another length gets the warning and after it the
            // error below.
            if (relacion.idsim.isEmpty()) {
                linea = 71;
                ui().mensaje(QStringLiteral("Aviso: el País: %1 no tiene su equivalencia en código SIM. Se debería corregir el XML.")
                                 .arg(codigo),
                             Icono::Ninguno, Botones::Aceptar, tituloPrograma());
            }
            linea = 80;
            // Length is the whole test: "AR" passes, "ARG" is rejected even when a row was found
            // for it.
            if (codigo.size() == 2)
                return sinBlancos(relacion.idsim);
            // A code that is no ISO country code cannot be related: the reader that asked stops and
            // reports it, rather than the program ending half way through storing an operation.
            linea = 130;
            // Raised inside the try, so the catch below still adds the section and step 130 to its
            // source.
            throw ErrorSistema(kErrorProcesoVandrel,
                               QStringLiteral("Proceso cancelado! (el País: %1 existe inconcistencia: No respeta ISO PAIS. "
                                              "Se debe corregir el XML.)")
                                   .arg(codigo));
        }
        linea = 160;
        if (auto r = relacionGuardada(estado.internos(), QStringLiteral("SELECT ORI FROM ORG WHERE PAI = ?"), codigo))
            return *r;
        linea = 210;
        return preguntarRelacion(estado, dialogo, TipoRelacion::Pais, codigo,
                                 {"No selecciono ningun pais, desea cancelar el proceso?", "Ventana Pais",
                                  "Proceso cancelado por usuario (en Pais)"},
                                 linea, 230, 250, 260);
    } catch (const ErrorSistema &e) {
        throw pasado(e, "getPaisRel", linea);
    }
}

QString getUnidadRel(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo)
{
    int linea = 20;
    try {
        if (auto r = relacionGuardada(estado.internos(), QStringLiteral("SELECT UNIDADMARIA FROM UNIDADREL WHERE UNIDAD = ?"),
                                      codigo))
            return *r;
        linea = 70;
        return preguntarRelacion(estado, dialogo, TipoRelacion::Unidad, codigo,
                                 {"No selecciono ninguna unidad, desea cancelar el proceso?", "Ventana unidad",
                                  "Proceso cancelado por usuario (en unidad)"},
                                 linea, 90, 110, 120);
    } catch (const ErrorSistema &e) {
        throw pasado(e, "getUnidadRel", linea);
    }
}

QString getMonedaDivisaMaria(EstadoVandrel &estado, DialogoRelacion &dialogo, const QString &codigo)
{
    if (codigo.isEmpty())
        return {};
    if (auto r = relacionGuardada(estado.internos(), QStringLiteral("SELECT maria FROM RelacionDivisaVdl WHERE vdl = ?"),
                                  codigo))
        return *r;
    // Only satisfies the parameter of preguntarRelacion. There is no catch here, so errors leave
    // with their own number and source and no step is reported.
    int linea = 0;
    return preguntarRelacion(estado, dialogo, TipoRelacion::Divisa, codigo,
                             {"No selecciono ninguna Divisa, desea cancelar el proceso?", "Ventana Divisa",
                              "Proceso cancelado por usuario (en Divisa)"},
                             linea, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------

const DefinicionRelacion &definicionRelacion(TipoRelacion tipo)
{
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference. The placeholders of each insert stand in the order f_Grabar binds them: client
    // code, then customs code.
    static const DefinicionRelacion pais{
        QStringLiteral("frmRelPais"), QStringLiteral("Establecer Pais"), QStringLiteral("Valor origen"),
        QStringLiteral("Pais - Sistema Maria"), QStringLiteral("select * from PAIS order by Descripcion"),
        QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES (?, ?)")};
    static const DefinicionRelacion unidad{
        QStringLiteral("frmRelUnidad"), QStringLiteral("Establecer Unidad"), QStringLiteral("Unidad de Medida"),
        QStringLiteral("Unidad - Sistema Maria"), QStringLiteral("select * from UNIDADES order by Descripcion"),
        QStringLiteral("INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES (?, ?)")};
    static const DefinicionRelacion divisa{
        QStringLiteral("frmRelDivisa"), QStringLiteral("Establecer Divisa"), QStringLiteral("Valor origen"),
        QStringLiteral("Divisa - Sistema Maria"), QStringLiteral("select * from divisas order by Descripcion"),
        QStringLiteral("INSERT INTO RelacionDivisaVdl (vdl, maria) VALUES (?, ?)")};
    switch (tipo) {
    case TipoRelacion::Pais:
        return pais;
    case TipoRelacion::Unidad:
        return unidad;
    case TipoRelacion::Divisa:
        // Leaves the switch for the final return, so the function has a result on every path.
        break;
    }
    return divisa;
}

CodigosAduana cargarCodigosAduana(Conexion &cnINTERNOS, TipoRelacion tipo)
{
    CodigosAduana r;
    cnINTERNOS.setSql(definicionRelacion(tipo).sentenciaLista);
    Recordset rs;
    if (!cnINTERNOS.crearrs(rs))
        return r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = Formato::texto(rs.campo(QStringLiteral("id")));
        // Both lists grow together in each turn, so a list position picks the same code in both.
        // Id "5" with the description "Metro" is shown as "Metro (5)".
        r.ids.append(id);
        r.textos.append(Formato::texto(rs.campo(QStringLiteral("descripcion"))) + QStringLiteral(" (") + id
                        + QLatin1Char(')'));
    }
    return r;
}

bool f_Grabar(EstadoVandrel &estado, TipoRelacion tipo, const QString &valorCliente, const QString &codigoAduana)
{
    const DefinicionRelacion &def = definicionRelacion(tipo);
    try {
        // The blanks are removed only for this test; the insert below receives the value
        // untouched.
        if (sinBlancos(valorCliente).isEmpty()) {
            ui().mensaje(QStringLiteral("el campo 'Valor origen' no puede estar vacio"), Icono::Critico, Botones::Aceptar,
                         tituloPrograma());
            return false;
        }
        Conexion &cn = estado.internos();
        cn.setSql(def.sentenciaAlta, {valorCliente, codigoAduana});
        // The shared field changes only after a row was really inserted. When none was, the method
        // gives false without a message and the field keeps what it held.
        if (cn.ejecutar() > 0) {
            estado.sValorDialogo = codigoAduana;
            return true;
        }
    } catch (const ErrorSistema &e) {
        // The last two texts are filled in by one call, so a "%3" inside the error's description
        // is not taken for a placeholder.
        ui().mensaje(QStringLiteral("Error %1 (%2) in procedure f_Grabar of Formulario %3")
                         .arg(e.numero())
                         .arg(e.descripcion(), def.formulario),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
    return false;
}
