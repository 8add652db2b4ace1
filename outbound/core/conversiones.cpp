#include "conversiones.h"

#include "components/dialogos.h"
#include "components/error_sistema.h"
#include "components/formato.h"
#include "log_diario.h"

#include <QFile>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kModulo = QStringLiteral("Mod_Main");

// Error numbers and descriptions of the runtime, as the handlers of this module show them.
constexpr long kLlamadaInvalida = 5;
constexpr long kDesbordamiento = 6;
constexpr long kDivisionPorCero = 11;
constexpr long kTiposIncompatibles = 13;

void avisar(long numero, const QString &descripcion, const QString &procedimiento)
{
    mostrarError(ErrorSistema(numero, descripcion), procedimiento, kModulo, TipoObjeto::Modulo, Icono::Exclamacion);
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

// What opening the file for reading while denying others to read it found.
struct Apertura
{
    enum Resultado { Libre, NoExiste, EnUso, Otro } resultado = Libre;
    qint64 tamano = 0;
    QString descripcion;   // the platform's words, for Otro
};

Apertura abrirConBloqueo(const QString &ruta)
{
    Apertura a;
#ifdef Q_OS_WIN
    const std::wstring nombre = ruta.toStdWString();
    HANDLE h = CreateFileW(nombre.c_str(), GENERIC_READ, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND)
            a.resultado = Apertura::NoExiste;
        else if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_ACCESS_DENIED)
            a.resultado = Apertura::EnUso;
        else {
            a.resultado = Apertura::Otro;
            a.descripcion = qt_error_string(static_cast<int>(e));
        }
        return a;
    }
    LARGE_INTEGER tamano;
    if (GetFileSizeEx(h, &tamano))
        a.tamano = tamano.QuadPart;
    CloseHandle(h);
#else
    // Elsewhere the programs that hold a file while they work on it take an advisory lock on it;
    // a file that cannot be read, or whose lock is held by someone else, is in use.
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT)
            a.resultado = Apertura::NoExiste;
        else if (e == EACCES || e == EPERM)
            a.resultado = Apertura::EnUso;
        else {
            a.resultado = Apertura::Otro;
            a.descripcion = qt_error_string(e);
        }
        return a;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        a.resultado = Apertura::Otro;
        a.descripcion = qt_error_string(S_ISDIR(st.st_mode) ? EISDIR : errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK)
            a.resultado = Apertura::EnUso;
        else {
            a.resultado = Apertura::Otro;
            a.descripcion = qt_error_string(e);
        }
    } else {
        ::flock(fd, LOCK_UN);
        a.tamano = st.st_size;
    }
    ::close(fd);
#endif
    return a;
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

QString sinBlancos(const QString &texto)
{
    qsizetype desde = 0;
    qsizetype hasta = texto.size();
    while (desde < hasta && texto.at(desde) == QLatin1Char(' '))
        ++desde;
    while (hasta > desde && texto.at(hasta - 1) == QLatin1Char(' '))
        --hasta;
    return texto.mid(desde, hasta - desde);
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
    const Apertura a = abrirConBloqueo(ruta);
    QString linea = QStringLiteral("Archivo:") + ruta;
    bool enUso = false;
    switch (a.resultado) {
    case Apertura::Libre:
        linea += QStringLiteral(" %1 bytes").arg(a.tamano);
        break;
    case Apertura::NoExiste:
        linea += QStringLiteral(" file not found");
        break;
    case Apertura::EnUso:
        linea += QStringLiteral(" file open");
        enUso = true;
        break;
    case Apertura::Otro:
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
