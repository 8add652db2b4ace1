/*
 * Carries out the settings window's edits that go straight to the database: listing, adding and
 * removing code relations and filter CUITs. A TipoRelacion picks the table and column names from
 * which a statement is built, while the values themselves are bound as parameters. Relations go
 * through conexionHISTORIAL and CUITs through conexionINTERNOS. The functions that add or remove
 * turn a database error into a message and false, whereas the two reads let it pass, so their
 * caller must handle it. Nothing is cached here, so a list on screen must be read again after a
 * change.
 */
#include "edicion_relaciones.h"

#include "conversiones.h"
#include "mod_main.h"

#include "components/dialogos.h"

namespace {

// Table and column names cannot be bound as parameters, so they are pasted into the SQL and must
// stay fixed literals, never typed text. Some statements below spell out their columns themselves,
// so a renamed column must be changed there as well.
struct Relacion
{
    const char *tabla;
    const char *columnaOrigen;
    const char *columnaDestino;
    const char *nombre;   // as the question and the add dialog name it
};

// The enum's value is the index, so the rows must keep the order of TipoRelacion: Moneda is 1 and
// gives RelacionMonedas. A new enum value needs its row at the same position.
const Relacion &relacion(TipoRelacion tipo)
{
    static const Relacion r[] = {
        {"RelacionConceptos", "RelacionOrigen", "RelacionDestino", "Concepto"},
        {"RelacionMonedas", "IDSIM", "IDISO", "Moneda"},
        {"RelacionPaises", "IDSIM", "IDISO", "Pais"},
    };
    return r[static_cast<int>(tipo)];
}

const QString &cliente()
{
    return mod().ConfiguracionB2V.sCFG_ClienteRef;
}

// One change of the CUIT filter; a statement that fails or changes no row shows `falla`.
bool cambiarFiltro(const QString &sql, const QString &cuit, const QString &falla)
{
    bool hecho = false;
    // Getting the connection is inside the try too, so an ErrorSistema raised there ends in the
    // same message as a failed statement.
    try {
        Conexion &cn = conexionINTERNOS();
        cn.setSql(sql, {cuit});
        hecho = cn.ejecutar() > 0;
    } catch (const ErrorSistema &) {
        hecho = false;
    }
    if (!hecho)
        ui().mensaje(falla, Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
    return hecho;
}

} // namespace

QVector<QStringList> LeerRelaciones(TipoRelacion tipo)
{
    Conexion &cn = conexionHISTORIAL();
    // Cells copied from each row; must match the column count of the SELECT chosen below.
    int columnas = 3;
    if (tipo == TipoRelacion::Concepto) {
        cn.setSql(QStringLiteral("SELECT RelacionOrigen, RelacionDestino FROM RelacionConceptos WHERE ClienteRef = ? "
                                 "ORDER BY RelacionOrigen"),
                  {cliente()});
        columnas = 2;
    } else {
        cn.setSql(QStringLiteral("Select IDSIM,IDISO,Descripcion From %1 Order By IDSIM,IDISO")
                      .arg(QString::fromLatin1(relacion(tipo).tabla)));
    }
    QVector<QStringList> filas;
    Recordset rs;
    // When crearrs gives false, the list goes back empty and the record set is not touched.
    if (!cn.crearrs(rs))
        return filas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c)
            celdas.append(EsNulo(rs.campo(c)));
        filas.append(celdas);
    }
    return filas;
}

bool AgregarRelacion(TipoRelacion tipo, const QString &origen, const QString &destino)
{
    const Relacion &r = relacion(tipo);
    // For Moneda this is "AgregarRelacionMoneda", and an error is reported under the form
    // "Frm_AgregarRelacionMoneda".
    const QString procedimiento = QStringLiteral("AgregarRelacion") + QString::fromLatin1(r.nombre);
    try {
        Conexion &cn = conexionHISTORIAL();
        // Only concepts are stored per client code. The other two relations are common to all
        // clients, and their insert leaves Descripcion out.
        if (tipo == TipoRelacion::Concepto)
            cn.setSql(QStringLiteral("INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) VALUES (?, ?, ?)"),
                      {origen, destino, cliente()});
        else
            cn.setSql(QStringLiteral("INSERT INTO %1 (IDSIM, IDISO) VALUES (?, ?)").arg(QString::fromLatin1(r.tabla)),
                      {origen, destino});
        if (cn.ejecutar() > 0)
            return true;
        ui().mensaje(QStringLiteral("No se pudo guardar la relacion (") + origen + QStringLiteral(" -> ") + destino +
                         QLatin1Char(')'),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    } catch (const ErrorSistema &e) {
        mostrarError(e, procedimiento, QStringLiteral("Frm_") + procedimiento, TipoObjeto::Formulario, Icono::Exclamacion, 1);
    }
    return false;
}

bool QuitarRelacion(TipoRelacion tipo, const QString &primero, const QString &segundo)
{
    const Relacion &r = relacion(tipo);
    if (ui().mensaje(QStringLiteral("Desea quitar la relacion de ") + QString::fromLatin1(r.nombre) + QStringLiteral(" (") +
                         primero + QStringLiteral(" -> ") + segundo + QLatin1Char(')'),
                     Icono::Exclamacion, Botones::SiNo, tituloPrograma()) != Respuesta::Si)
        return false;
    try {
        Conexion &cn = conexionHISTORIAL();
        // For Pais this gives "DELETE FROM RelacionPaises WHERE IDSIM = ? AND IDISO = ?".
        QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                          .arg(QString::fromLatin1(r.tabla), QString::fromLatin1(r.columnaOrigen),
                               QString::fromLatin1(r.columnaDestino));
        QVariantList valores{primero, segundo};
        // Without this condition the same pair would also be deleted for other client codes. The
        // value is appended last because the marks are filled by position.
        if (tipo == TipoRelacion::Concepto) {
            sql += QStringLiteral(" AND ClienteRef = ?");
            valores.append(cliente());
        }
        cn.setSql(sql, valores);
        return cn.ejecutar() != 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("DeleteRelacion") + QString::fromLatin1(r.nombre), QStringLiteral("Frm_Config"),
                     TipoObjeto::Formulario, Icono::Exclamacion);
        return false;
    }
}

QStringList LeerCuitsFiltro()
{
    Conexion &cn = conexionINTERNOS();
    cn.setSql(QStringLiteral("Select CUIT from B2V_CuitsFiltro"));
    QStringList cuits;
    Recordset rs;
    if (!cn.crearrs(rs))
        return cuits;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        cuits.append(EsNulo(rs.campo(0)));
    return cuits;
}

bool EsCuitValido(const QString &texto)
{
    // Only the bare digits pass: a CUIT typed with its two hyphens has 13 characters and is
    // refused.
    if (texto.size() != 11)
        return false;
    // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool AgregarCuitFiltro()
{
    const std::optional<QString> respuesta = ui().entrada(QStringLiteral("Ingresar un CUIT a Filtrar"), tituloPrograma(), QString());
    // No answer and an empty one both end without a message. Blanks are not trimmed, so eleven
    // digits and a space count as 12 characters and are refused below.
    if (!respuesta || respuesta->isEmpty())
        return false;
    if (!EsCuitValido(*respuesta)) {
        ui().mensaje(QStringLiteral("Debera ingresar únicamente los 11 digitos del CUIT"), Icono::Informacion, Botones::Aceptar,
                     tituloPrograma());
        return false;
    }
    return cambiarFiltro(QStringLiteral("INSERT INTO B2V_CuitsFiltro (CUIT) VALUES (?)"), *respuesta,
                         QStringLiteral("Error al guardando el CUIT"));
}

bool QuitarCuitFiltro(const QString &cuit)
{
    if (ui().mensaje(QStringLiteral("Quitar del filtro el CUIT ") + cuit + QStringLiteral(" ?"), Icono::Pregunta, Botones::SiNo,
                     tituloPrograma()) != Respuesta::Si)
        return false;
    // If the CUIT is already gone, the count is zero and the failure message shows.
    return cambiarFiltro(QStringLiteral("DELETE FROM B2V_CuitsFiltro WHERE CUIT = ?"), cuit,
                         QStringLiteral("Error al quitar filtro"));
}
