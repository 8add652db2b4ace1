/*
 * Turns stored field values into numbers and text, settling Null before any conversion. There are
 * two number readers: the lenient one gives 0 for what it cannot read, the strict one raises an
 * error; both leave text to Formato and other types to QVariant. Rounding and the article-key
 * filter work apart from them, and nothing here keeps state.
 */
#include "valores_asistente.h"

#include "components/error_sistema.h"
#include "common/textos.h"
#include "components/formato.h"

#include <cmath>

namespace ValoresAsistente {

namespace {

bool esTexto(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray;
}

constexpr long kTiposIncompatibles = 13;

} // namespace

double esNumero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    if (!esTexto(valor)) {
        bool ok = false;
        const double r = valor.toDouble(&ok);
        return ok ? r : 0;
    }
    bool ok = false;
    const double r = Formato::leerNumero(valor.toString().trimmed(), &ok);
    return ok ? r : 0;
}

double comoNumero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    if (!esTexto(valor)) {
        bool ok = false;
        const double r = valor.toDouble(&ok);
        if (!ok)
            throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
        return r;
    }
    const QString t = valor.toString().trimmed();
    // Without this test a text of blanks would go on to the number reader instead of counting as
    // 0.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double r = Formato::leerNumero(t, &ok);
    if (!ok)
        throw ErrorSistema(kTiposIncompatibles, QStringLiteral("Type mismatch"));
    return r;
}

QString comoTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    return esTexto(valor) ? valor.toString() : Formato::texto(valor);
}

double redondear(double valor, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    const double escalado = valor * escala;
    // The product of a decimal amount and its scale lands a hair off the half: settle it at 1e-9.
    const double base = std::floor(escalado);
    const double resto = escalado - base;
    double r;
    // 1.015 to 2 places scales to 101.49999999999999: base 101 is odd, so it becomes 102 and gives
    // 1.02, while 1.005 has the even base 100 and gives 1. For -2.5 to 0 places the base is -3,
    // and the result -2.
    if (std::fabs(resto - 0.5) < 1e-9)
        r = std::fmod(base, 2.0) == 0 ? base : base + 1;
    else
        r = std::round(escalado);
    return r / escala;
}

QString m_sVALCHAR(QChar c)
{
    const bool valido = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0x00D1) ||
                        c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                        c == QLatin1Char('.');
    return valido ? QString(c) : QString();
}

QString m_sVALSUF(const QString &texto)
{
    // The cut comes before the filter, so a dropped character still uses one of the 20 places.
    const QString cortado = sinBlancos(texto).toUpper().left(20);
    QString r;
    for (QChar c : cortado)
        r += ValoresAsistente::m_sVALCHAR(c);
    return r;
}

} // namespace ValoresAsistente
