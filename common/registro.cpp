/*
 * Finds the store behind a registry root and turns a stored value into an int or a QString.
 * ObtenerValorRegistro opens the key with abrirClave, which asks rutaRegistroSimulado whether a
 * file stands in for the root, and passes the open settings to LeerValorRegistro for decoding. The
 * file set by RegistroEnArchivo is shared static state: while it is set it outranks the
 * environment variable and serves every root alike.
 */
#include "registro.h"

#include "components/rutas.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

#ifdef Q_OS_WIN
QString nombreColmena(Colmena colmena)
{
    switch (colmena) {
    case Colmena::ClavesClases:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Colmena::UsuarioActual:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Colmena::MaquinaLocal:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Colmena::Usuarios:
        return QStringLiteral("HKEY_USERS");
    }
    return {};
}
#endif

// Registry paths are written with "\"; the settings store separates groups with "/".
QString rutaGrupo(const QString &clave)
{
    // Separators at both ends are dropped as well: "\SOFTWARE\Corvane\" becomes
    // "SOFTWARE/Corvane".
    QString r = clave;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    while (r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

std::unique_ptr<QSettings> abrirClave(Colmena colmena, const QString &clave)
{
    const QString archivo = rutaRegistroSimulado(colmena);
#ifdef Q_OS_WIN
    if (archivo.isEmpty())
        return std::make_unique<QSettings>(nombreColmena(colmena) + QLatin1Char('\\') + QString(clave).replace(QLatin1Char('/'), QLatin1Char('\\')),
                                           QSettings::Registry32Format);
#endif
    auto s = std::make_unique<QSettings>(archivo, QSettings::IniFormat);
    const QString grupo = rutaGrupo(clave);
    // An empty key leaves the settings at the top level of the file.
    if (!grupo.isEmpty())
        s->beginGroup(grupo);
    return s;
}

// Empty: the machine's own registry (elsewhere than on Windows, the stand-in's usual place).
QString &archivoFijado()
{
    // Returned by reference so that RegistroEnArchivo can hand the variable itself to its base
    // class.
    static QString archivo;
    return archivo;
}

} // namespace

RegistroEnArchivo::RegistroEnArchivo(const QString &archivoIni)
    : Sustitucion(archivoFijado(), archivoIni)
{
}

QString rutaRegistroSimulado(Colmena colmena)
{
    if (!archivoFijado().isEmpty())
        return archivoFijado();
    if (const QString variable = qEnvironmentVariable("VANDREL_REGISTRO"); !variable.isEmpty())
        return QDir::fromNativeSeparators(variable);
#ifdef Q_OS_WIN
    Q_UNUSED(colmena);
    return {};
#else
    if (colmena == Colmena::UsuarioActual)
        return Rutas::unir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                           QStringLiteral("Corvane"), QStringLiteral("registro.ini"));
    return Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"), QStringLiteral("registro.ini"));
#endif
}

long LeerValorRegistro(QSettings &clave, const QString &nombreValor, QVariant &valor)
{
    if (clave.status() != QSettings::NoError)
        return static_cast<long>(clave.status());
    const QVariant dato = clave.value(nombreValor);
    // An absent value comes back as an invalid QVariant, which keeps it apart from an empty text.
    if (!dato.isValid())
        return -1;
    switch (dato.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        // A double word is a signed 32-bit number to its readers.
        valor = static_cast<int>(dato.toUInt());
        return 0;
    case QMetaType::QString:
        break;
    default:
        return -1;
    }
    const QString texto = dato.toString();
    // The stand-in store keeps the registry's export form for values that are not text.
    if (clave.format() == QSettings::IniFormat && texto.startsWith(QLatin1String("dword:"))) {
        const QString digitos = texto.mid(6);
        bool ok = false;
        const uint numero = digitos.toUInt(&ok, 16);
        // The digits must be exactly eight: "dword:0000000A" gives 10 and "dword:FFFFFFFF" gives
        // -1, while "dword:A" is refused.
        if (!ok || digitos.size() != 8)
            return -1;
        valor = static_cast<int>(numero);
        return 0;
    }
    // These prefixes mark another type only in the INI form; in the Windows registry a text that
    // begins with "hex:" is ordinary text and is returned as such.
    if (clave.format() == QSettings::IniFormat
        && (texto.startsWith(QLatin1String("hex:")) || texto.startsWith(QLatin1String("hex("))))
        return -1;
    valor = texto;
    return 0;
}

QVariant ObtenerValorRegistro(Colmena colmena, const QString &clave, const QString &nombreValor)
{
    const auto settings = abrirClave(colmena, clave);
    QVariant valor;
    // The result code is not needed: after a failure `valor` is still the invalid QVariant it
    // started as.
    LeerValorRegistro(*settings, nombreValor, valor);
    return valor;
}
