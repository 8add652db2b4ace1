/*
 * Carries the sent state of an import over to the operation it refers to, in two steps on two
 * databases: the history connection gives the process reference, then the management connection
 * updates the row whose INTNRO equals it. No row or an empty reference ends it before the update.
 */
#include "interno_procesado_rq.h"

#include "outbound/core/conversiones.h"
#include "outbound/core/mod_main.h"

#include "components/dialogos.h"

void MarcarInternoProcesadoV2B(const QString &despacho)
{
    if (despacho.isEmpty())
        return;
    // Declared outside the try so that the handler can report the step that failed: 1 the lookup,
    // 2 the update.
    int linea = 0;
    try {
        linea = 1;
        Conexion &historial = conexionHISTORIAL();
        // A NULL IDENTIFICADOR_PROPIO makes the last comparison unknown, so such a row is not
        // returned.
        historial.setSql(QStringLiteral("SELECT xml_ProcessRC FROM CARATULA_CARATULA WHERE DESPACHO = ? AND TIPO_IMPO_EXPO = ? "
                                        "AND DESTINACION NOT IN (?, ?) AND xml_ProcessRC IS NOT NULL "
                                        "AND xml_ProcessRC <> IDENTIFICADOR_PROPIO"),
                         {despacho, QStringLiteral("I"), QStringLiteral("IDA4"), QStringLiteral("TLR1")});
        Recordset rs;
        if (!historial.crearrs(rs))
            return;
        const QString interno = EsNulo(rs.campo(QStringLiteral("xml_ProcessRC")));
        if (interno.isEmpty())
            return;
        linea = 2;
        Conexion &internos = conexionINTERNOS();
        internos.setSql(QStringLiteral("UPDATE INTN SET INTPROCESADO = ? WHERE INTNRO = ?"), {QStringLiteral("S"), interno});
        internos.ejecutar();
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("MarcarInternoProcesadoV2B"), QStringLiteral("MOD_MAIN_RQ"), TipoObjeto::Modulo,
                     Icono::Exclamacion, linea);
    }
}
