/*
 * Keeps flags and numbered summary rows for an operation in the management database. The flag
 * functions let database errors through unchanged, while the summary procedures catch them and
 * raise them again under one common number with their own name added to the source. Both summary
 * procedures set the caller's origin text and use it to limit the rows they touch.
 */
#include "marcas_interno.h"

#include "estado_vandrel.h"

#include "components/formato.h"

namespace {

const QString kOrigenProcesoVandrel = QStringLiteral("PROCESOVANDREL");

// The description is kept and only the number is replaced. The new source goes in front of the old
// one, so the text reads from the outermost procedure inwards.
ErrorSistema pasado(const ErrorSistema &e, const char *procedimiento)
{
    return ErrorSistema(kErrorResumenDespacho, e.descripcion(),
                        QStringLiteral("[ ProcesoVandrel.Mod_Main.%1 Linea 0 ]").arg(QString::fromLatin1(procedimiento))
                            + e.origen());
}

} // namespace

bool GrabarFlagInterno(EstadoVandrel &estado, const QString &interno, const QString &nombre, const QString &valor)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("INSERT INTO INTNFLags (INTNRO, FlagName, FlagValue) VALUES (?, ?, ?)"), {interno, nombre, valor});
    return cn.ejecutar() > 0;
}

QString LeerFlagInterno(EstadoVandrel &estado, const QString &interno, const QString &nombre)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT FlagValue FROM INTNFLags WHERE INTNRO = ? AND FlagName = ?"), {interno, nombre});
    Recordset rs;
    // An absent flag and a flag stored with an empty value both come back as empty text, so a
    // caller cannot tell them apart.
    if (!cn.crearrs(rs))
        return {};
    return Formato::texto(rs.campo(0));
}

bool DetenerAdvertencias()
{
    return false;
}

void Registrar_Despacho(EstadoVandrel &estado, QString &origen, const QString &interno, const QString &campo, double valor)
{
    try {
        // Assigned before any database work, so the caller's variable holds the origin even when
        // an error is raised.
        origen = kOrigenProcesoVandrel;
        Conexion &cn = estado.internos();
        // MAX over no rows gives NULL, which ends as 0, so numbering starts at 1 for each
        // operation within this origin.
        cn.setSql(QStringLiteral("SELECT MAX(id) AS total FROM DESPACHO_RESUMEN WHERE INTERNO = ? AND ORIGEN = ?"),
                  {interno, origen});
        Recordset rs;
        double maximo = 0;
        if (cn.crearrs(rs))
            maximo = Formato::leerNumero(Formato::texto(rs.campo(QStringLiteral("total"))));
        // The value goes as text with a decimal point, whatever the workstation writes.
        const QString texto = Formato::texto(valor).replace(QLatin1Char(','), QLatin1Char('.'));
        // The id is the highest one plus one: after 4 comes 5, and gaps lower down are not filled.
        cn.setSql(QStringLiteral("INSERT INTO DESPACHO_RESUMEN (ORIGEN, id, INTERNO, CAMPO, Valor) VALUES (?, ?, ?, ?, ?)"),
                  {origen, static_cast<qlonglong>(maximo) + 1, interno, campo, texto});
        cn.ejecutar();
    } catch (const ErrorSistema &e) {
        throw pasado(e, "Registrar_Despacho");
    }
}

void Registrar_Despacho_Reset(EstadoVandrel &estado, QString &origen, const QString &interno)
{
    try {
        origen = kOrigenProcesoVandrel;
        Conexion &cn = estado.internos();
        // Rows of other origins stay. After this the next Registrar_Despacho for the operation
        // starts again at id 1.
        cn.setSql(QStringLiteral("DELETE FROM DESPACHO_RESUMEN WHERE ORIGEN = ? AND INTERNO = ?"), {origen, interno});
        cn.ejecutar();
    } catch (const ErrorSistema &e) {
        throw pasado(e, "Registrar_Despacho_Reset");
    }
}
