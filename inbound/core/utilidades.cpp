/*
 * Turns document and settings texts into numbers, formats tariff positions, reads an operation's
 * external identifier and builds the source text of errors passed on. getNumero and enteroDeTexto
 * share the same number reader but differ on a text that is no number: the first gives 0, the
 * second raises error 13.
 */
#include "utilidades.h"

#include "estado_vandrel.h"

#include "components/dialogos.h"
#include "components/formato.h"

#include <cmath>

QString origenSeccion(const QString &procedimiento, const QString &modulo, const QString &origen, int linea)
{
    return QStringLiteral("seccion %1 de Módulo %2:: %3 nro: %4").arg(procedimiento, modulo, origen).arg(linea);
}

double getNumero(QString &texto)
{
    // Type mismatch: the text passes the workstation's number test but is not readable as one.
    constexpr long kTiposIncompatibles = 13;
    try {
        // Runs before the test, so the caller's text changes even when the result is 0. "12.50"
        // becomes "12,50", is read as 12.5 and is written back from that number.
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
        if (!Formato::esNumerico(texto))
            return 0;
        bool ok = false;
        const double numero = Formato::leerNumero(texto, &ok);
        if (!ok)
            throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
        texto = Formato::texto(numero);
        return numero;
    } catch (const ErrorSistema &e) {
        // Also catches the mismatch raised above, so callers see kErrorProcesoVandrel and not 13.
        throw ErrorSistema(kErrorProcesoVandrel, e.descripcion(),
                           origenSeccion(QStringLiteral("getNumero"), QStringLiteral("modSystem"), e.origen(), 0));
    }
}

long enteroDeTexto(const QString &texto)
{
    bool ok = false;
    const double n = Formato::leerNumero(texto, &ok);
    // Checked before rounding because lrint has no defined result outside the range of long, which
    // has 32 bits on Windows.
    if (!ok || !std::isfinite(n) || std::fabs(n) > 2147483647.0)
        throw ErrorSistema(13, QStringLiteral("Type mismatch"));
    return std::lrint(n);
}

QString getFormatoNCM(const QString &texto)
{
    // "123456789012" becomes "1234.56.78.9012".
    if (texto.size() != 12)
        return texto;
    return texto.left(4) + QLatin1Char('.') + texto.mid(4, 2) + QLatin1Char('.') + texto.mid(6, 2) + QLatin1Char('.')
           + texto.mid(8, 4);
}

QString obtenerWaybillReferenceCode(EstadoVandrel &estado, const QString &interno)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT WaybillReferenceCode FROM INTN WHERE INTNRO = ?"), {interno});
    Recordset rs;
    QString valor;
    if (cn.crearrs(rs))
        valor = Formato::texto(rs.campo(0));
    if (valor.isEmpty())
        ui().mensaje(QStringLiteral("Advertencia: El interno %1 no ha encontrado un IDENTIFICADOR VANDREL válido o esta "
                                    "vacio, comuniquese con CORVANE")
                         .arg(interno),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    return valor;
}
