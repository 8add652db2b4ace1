#include "conversiones.h"

#include "components/dialogos.h"
#include "components/error_sistema.h"
#include "components/formato.h"
#include "log_diario.h"

#include "common/archivo_abierto.h"

#include <cmath>

namespace {

const QString kModuloConversiones = QStringLiteral("Mod_Main");

// Error numbers and descriptions of the runtime, as the handlers of this module show them.
constexpr long kLlamadaInvalida = 5;
constexpr long kDesbordamiento = 6;
constexpr long kDivisionPorCero = 11;
constexpr long kTiposIncompatibles = 13;

void avisar(long numero, const QString &descripcion, const QString &procedimiento)
{
    mostrarError(ErrorSistema(numero, descripcion), procedimiento, kModuloConversiones, TipoObjeto::Modulo, Icono::Exclamacion);
}

// Only digits, capital letters and Ñ pass into element texts and file names: the platform's
// readers accept nothing else. Everything is judged by its Windows-1252 code; a character outside
// that code page has none of the kept codes either, so it is replaced like any other.
QString filtrar(const QString &caracter, QChar reemplazo, const QString &procedimiento)
{
    if (caracter.isEmpty()) {
        avisar(kLlamadaInvalida, QStringLiteral("Invalid procedure call or argument"), procedimiento);
        return {};
    }
    const QChar c = caracter.front();
    const bool conservar = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || c == QChar(0x00D1);
    return conservar ? caracter : QString(reemplazo);
}

// Trims blanks (only blanks: a tab stays and is filtered like any character), upper-cases
// character by character so the length never changes, and filters every position.
QString limpiar(const QString &texto, QString (*filtro)(const QString &))
{
    const QString recortado = sinBlancos(texto);
    QString r;
    r.reserve(recortado.size());
    for (const QChar c : recortado)
        r += filtro(QString(c.toUpper()));
    return r;
}

bool esNulo(const QVariant &valor)
{
    return !valor.isValid() || valor.isNull();
}

} // namespace

QString m_sVALCHAR(const QString &caracter)
{
    return filtrar(caracter, QLatin1Char(' '), QStringLiteral("m_sVALCHAR"));
}

QString m_sVALCHAR_FILE(const QString &caracter)
{
    return filtrar(caracter, QLatin1Char('_'), QStringLiteral("m_sVALCHAR_FILE"));
}

QString m_sVALSUF(const QString &texto)
{
    return limpiar(texto, m_sVALCHAR);
}

QString m_sVALSUF_FILE(const QString &texto)
{
    return limpiar(texto, m_sVALCHAR_FILE);
}

double EsNumero(const QVariant &valor)
{
    if (esNulo(valor))
        return 0;
    // Read as the workstation does: the value's text, with every point taken for the decimal comma.
    const QString texto = Formato::texto(valor);
    if (!Formato::esNumerico(texto))
        return 0;
    bool ok = false;
    const double r = Formato::leerNumero(QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')), &ok);
    if (!ok) {
        avisar(kTiposIncompatibles, QStringLiteral("Type mismatch"), QStringLiteral("EsNumero"));
        return 0;
    }
    return r;
}

QString EsNulo(const QVariant &valor)
{
    if (esNulo(valor))
        return {};
    return Formato::texto(valor);
}

double CalcularProrrateo(double total, double parte, double monto)
{
    const QString procedimiento = QStringLiteral("CalcularProrrateo");
    const double producto = parte * monto;
    // A zero total (a header without FOB value, say) would spread an infinite or undefined share over
    // the items; the operator is told and the share counts as nothing.
    if (total == 0) {
        if (producto == 0 || !std::isfinite(producto))
            avisar(kDesbordamiento, QStringLiteral("Overflow"), procedimiento);
        else
            avisar(kDivisionPorCero, QStringLiteral("Division by zero"), procedimiento);
        return 0;
    }
    const double r = producto / total;
    if (!std::isfinite(r)) {
        avisar(kDesbordamiento, QStringLiteral("Overflow"), procedimiento);
        return 0;
    }
    return r;
}

bool VerificarArchivo(const QString &ruta)
{
    const AperturaArchivo a = abrirConBloqueo(ruta);
    QString linea = QStringLiteral("Archivo:") + ruta;
    bool enUso = false;
    switch (a.resultado) {
    case AperturaArchivo::Libre:
        linea += QStringLiteral(" %1 bytes").arg(a.tamano);
        break;
    case AperturaArchivo::NoExiste:
        linea += QStringLiteral(" file not found");
        break;
    case AperturaArchivo::EnUso:
        linea += QStringLiteral(" file open");
        enUso = true;
        break;
    case AperturaArchivo::SinRed:   // the platform's words say the share cannot be reached
    case AperturaArchivo::Otro:
        linea += QLatin1Char(' ') + a.descripcion;
        enUso = true;
        break;
    }
    LogDebug(linea);
    return enUso;
}

double dividir(double a, double b)
{
    if (b == 0.0)
        throw ErrorSistema(kDivisionPorCero, QStringLiteral("Division by zero"));
    return a / b;
}

QString cuatroDigitos(const QVariant &valor)
{
    const QString texto = valor.toString();
    bool ok = false;
    const double n = Formato::leerNumero(texto.trimmed(), &ok);
    if (texto.trimmed().isEmpty() || !ok)
        return texto;
    return Formato::numero(n, QStringLiteral("0000"));
}
