/*
 * Builds an article's suffix string by asking the operator about each suffix group of a tariff
 * position. leerGrupos collects the groups, VerificarSufijos asks for them in turn, and agregar
 * joins the answers. The previous string is searched for defaults, so its layout of codes,
 * parentheses and dashes is both output and input here. Giving up on any group discards the
 * answers already collected.
 */
#include "constructor_sufijos.h"

#include "validador_sufijos.h"

#include "inbound/core/estado_vandrel.h"

#include "components/dialogos.h"
#include "components/formato.h"

#include <QVector>

namespace {

// One group of the position: its code (the first two characters of its rows' codes) and its rows.
struct Grupo
{
    QString codigo;
    // Runs parallel to `detalles`: entry i of both comes from the same row.
    QStringList sufijos;
    QStringList detalles;
};

// Groups stand in the order their codes first appear in the result, which the query does not sort.
// Rows "BC01", "AA", "BC02" give the group BC with two suffixes, then AA with one. No result set
// gives no groups.
QVector<Grupo> leerGrupos(Conexion &cnNCM, const QString &posicion)
{
    const QStringList m = ValidadorSufijos::mascaras(posicion);
    cnNCM.setSql(QStringLiteral("SELECT sufijo, detalle FROM sufidos WHERE sim IN (?, ?, ?, ?)"), {m[0], m[1], m[2], m[3]});
    Recordset rs;
    QVector<Grupo> grupos;
    if (!cnNCM.crearrs(rs))
        return grupos;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString sufijo = Formato::texto(rs.campo(0));
        const QString codigo = sufijo.left(2).trimmed();
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &g) { return g.codigo == codigo; });
        if (it == grupos.end())
            it = grupos.insert(grupos.end(), Grupo{codigo, {}, {}});
        // Trimmed because VerificarSufijos tells the kinds of group apart by the suffix's length:
        // a padded "AA  " must count as two characters.
        it->sufijos.append(sufijo.trimmed());
        it->detalles.append(Formato::texto(rs.campo(1)));
    }
    rs.Close();
    return grupos;
}

// The value in the previous string wins over the article's data. For "ZA" in "AA(ZETA
// 1)-ZA(002015)-" the code is found at 11, the value starts at 14 and the parenthesis closes at
// 20, which gives "002015". Without a closed entry the code picks the article's field, or a fixed
// text; an unlisted code starts empty.
QString predeterminadoTipeado(const QString &codigo, const QString &detalle, const QString &anterior,
                              const EstadoVandrel &estado, const DatosSufijosArticulo &d)
{
    const int abre = anterior.indexOf(codigo + QLatin1Char('('));
    if (abre >= 0) {
        const int inicio = abre + codigo.size() + 1;
        const int cierra = anterior.indexOf(QLatin1Char(')'), inicio);
        if (cierra >= 0)
            return anterior.mid(inicio, cierra - inicio);
    }
    if (codigo == QLatin1String("AA"))
        return d.marca;
    if (codigo == QLatin1String("AB") || codigo == QLatin1String("AI")) {
        // The article number stands in for a missing model only when the state asks for it;
        // otherwise the empty model is offered.
        if (d.modelo.isEmpty() && estado.bUSOAUTO_ABoAI)
            return estado.bABoAI_IDART2 ? d.articulo2 : d.articulo;
        return d.modelo;
    }
    if (codigo == QLatin1String("AC") || codigo == QLatin1String("AD"))
        return d.version;
    if (codigo == QLatin1String("AJ"))
        return QStringLiteral("UNIDAD");
    if (codigo == QLatin1String("AS")) {
        const QString mayusculas = detalle.toUpper();
        return mayusculas.contains(QLatin1String("CHAS")) || mayusculas.contains(QLatin1String("C.H.A.S."))
            ? QStringLiteral("NO CORRESPONDE")
            : QString();
    }
    if (codigo == QLatin1String("ZA"))
        return d.anio;
    if (codigo == QLatin1String("AM"))
        return d.vin;
    return {};
}

// Finds the group's former option. For "BC" in "AA(ZETA 1)-BC01-" the code is at 11 and the next
// dash at 15, giving "BC01". A string that ends in "BC01" without a dash is covered by the test on
// the last four characters.
QString predeterminadoOpcion(const QString &grupo, const QString &anterior)
{
    const int p = anterior.indexOf(grupo);
    if (p < 0)
        return {};
    const int guion = anterior.indexOf(QLatin1Char('-'), p + 3);
    if (guion >= 0)
        return anterior.mid(p, guion - p);
    if (p == anterior.size() - 4)
        return anterior.right(4);
    return {};
}

// The first entry gets no dash before it; each later one does.
void agregar(QString &resultado, const QString &entrada)
{
    if (!resultado.trimmed().isEmpty())
        resultado += QLatin1Char('-');
    resultado += entrada;
}

// A number answer read by the same rule that accepted it, the workstation's: "." groups thousands
// and "," is the decimal comma, so a year typed "2.015" is the year 2015, not two. The six characters
// kept of a longer answer must still be a number by that rule.
double numeroDelPuesto(const QString &texto, bool *ok)
{
    *ok = false;
    if (!Formato::esNumerico(texto))
        return 0;
    return Formato::leerNumero(QString(texto).remove(QLatin1Char('.')), ok);
}

void avisar(const QString &texto)
{
    ui().mensaje(texto, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

} // namespace

QString m_sVALCHAR(QChar c)
{
    const bool valido = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0x00D1)
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('&') || c == QLatin1Char(',')
        || c == QLatin1Char('/') || c == QLatin1Char('.');
    return valido ? QString(c) : QStringLiteral(" ");
}

// The cleaned text is the return value, while `valor` keeps the characters not yet replaced:
// "zeta_1" returns "ZETA 1" and leaves "ZETA_1". Upper case comes first because m_sVALCHAR blanks
// lower-case letters, and because it can lengthen a text ("ß" becomes "SS") before the cut to 20.
QString m_sVALSUFIJO(QString &valor)
{
    valor = valor.toUpper().left(20);
    QString limpio;
    for (const QChar c : valor)
        limpio += m_sVALCHAR(c);
    return limpio;
}

QString VerificarSufijos(EstadoVandrel &estado, OpcionesSufijo &opciones, const QString &posicion,
                         const QString &sufijoAnterior, qint16 modificar, const DatosSufijosArticulo &datos)
{
    Q_UNUSED(modificar);
    QVector<Grupo> grupos;
    try {
        grupos = leerGrupos(estado.ncm(), posicion);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmModificar.VerificarSufijos]")
                         .arg(e.descripcion())
                         .arg(e.numero()),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        return {};
    }
    // A position without groups gets its own text, which keeps it apart from the empty text of a
    // cancelled or failed build.
    if (grupos.isEmpty()) {
        avisar(QStringLiteral("No se encontro Sufijo en el nomenclador"));
        return QStringLiteral("SIN SUFIJOS");
    }

    QString resultado;
    for (const Grupo &g : grupos) {
        const QString &primero = g.sufijos.first();
        // The first suffix decides for the whole group: two characters are typed, four are chosen
        // from a list. A group of another length is passed over without a question.
        if (primero.size() == 2) {
            // A typed suffix: "Z" codes take a number, every other code a text.
            const bool numero = primero.at(0).toUpper() == QLatin1Char('Z');
            const QString detalle = g.detalles.first();
            // Repeats the same question until the answer is usable or the operator confirms the
            // cancellation.
            for (;;) {
                QString predeterminado = predeterminadoTipeado(primero, detalle, sufijoAnterior, estado, datos);
                QString a = ui().entrada(QStringLiteral("Sufijo ") + primero + QStringLiteral("\r\n") + detalle,
                                         tituloPrograma(), predeterminado)
                                .value_or(QString());
                // A closed box and an empty answer are treated alike. Answering No carries on with
                // the empty text, which the blank check below sends back to the question when a
                // text is expected.
                if (a.isEmpty()
                    && ui().mensaje(QStringLiteral("Desea cancelar la operación"), Icono::Pregunta, Botones::SiNo,
                                    tituloPrograma())
                        == Respuesta::Si)
                    return {};
                // These three characters delimit entries in the finished string, so a value must
                // not contain them: "X-1(B)" becomes "X 1 B ".
                for (const QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char('-')})
                    a.replace(c, QLatin1Char(' '));
                a = m_sVALSUFIJO(a);
                if (numero) {
                    bool ok = false;
                    const double valor = Formato::esNumerico(a) ? numeroDelPuesto(a.left(6), &ok) : 0;
                    // Decided by ok and not by the value, since 0 is also what an unreadable
                    // answer leaves in `valor`.
                    if (!ok) {
                        avisar(QStringLiteral("Debe Ingresar un Valor Númerico"));
                        continue;
                    }
                    // Padded to six digits, so 2015 is stored as "002015".
                    a = Formato::numero(valor, QStringLiteral("000000"));
                } else if (a.trimmed().isEmpty()) {
                    // An answer left with nothing but blanks, such as "---", is asked again
                    // without a message.
                    continue;
                }
                agregar(resultado, primero + QLatin1Char('(') + a + QLatin1Char(')'));
                break;
            }
        } else if (primero.size() == 4) {
            // The added first line lets the operator decline the group: choosing it for BC records
            // "BC00".
            QStringList lineas{g.codigo + QStringLiteral("00 - Ninguna opción")};
            for (int i = 0; i < g.sufijos.size(); ++i)
                lineas.append(g.sufijos.at(i) + QStringLiteral(" - ") + g.detalles.at(i).trimmed());
            const QString elegida = opciones.elegir(lineas, predeterminadoOpcion(g.codigo, sufijoAnterior));
            if (elegida.isEmpty()) {
                avisar(QStringLiteral("Error en generar sufijos"));
                return {};
            }
            // Each line begins with its code, so "BC01 - detail" is cut to "BC01".
            agregar(resultado, elegida.left(4));
        }
    }
    // The final dash closes the last entry, which is where predeterminadoOpcion looks for its end
    // when the string comes back as the previous one.
    if (!resultado.endsWith(QLatin1Char('-')))
        resultado += QLatin1Char('-');
    return resultado;
}
