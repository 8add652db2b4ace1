#include "ajustes_usuario.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

// Empty: the user's own settings; otherwise an INI file that stands in for them.
QString &archivoAjustes()
{
    static QString archivo;
    return archivo;
}

// A store opened on one section of one application, and the name its entries are kept under.
struct Seccion
{
    std::unique_ptr<QSettings> ajustes;
    QString prefijo;
};

Seccion abrirSeccion(const QString &aplicacion, const QString &seccion)
{
    // The registry compared application and section names without regard to case; QSettings keys
    // in a file are case-sensitive, so there both are kept in upper case.
    const QString grupo = aplicacion.toUpper() + QLatin1Char('/') + seccion.toUpper() + QLatin1Char('/');
    if (!archivoAjustes().isEmpty())
        return {std::make_unique<QSettings>(archivoAjustes(), QSettings::IniFormat), grupo};
    if (const QString variable = qEnvironmentVariable("VANDREL_AJUSTES_USUARIO"); !variable.isEmpty())
        return {std::make_unique<QSettings>(QDir::fromNativeSeparators(variable), QSettings::IniFormat), grupo};
#ifdef Q_OS_WIN
    return {std::make_unique<QSettings>(UbicacionAjustesWindows(aplicacion, seccion), QSettings::NativeFormat), QString()};
#else
    return {std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                                        QStringLiteral("Vandrel")),
            grupo};
#endif
}

} // namespace

QString UbicacionAjustesWindows(const QString &aplicacion, const QString &seccion)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") + aplicacion
           + QLatin1Char('\\') + seccion;
}

QString LeerAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada)
{
    const Seccion s = abrirSeccion(aplicacion, seccion);
    return s.ajustes->value(s.prefijo + entrada).toString();
}

void GuardarAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada,
                          const QString &valor)
{
    const Seccion s = abrirSeccion(aplicacion, seccion);
    s.ajustes->setValue(s.prefijo + entrada, valor);
    s.ajustes->sync();
}

AjustesUsuarioEnArchivo::AjustesUsuarioEnArchivo(const QString &archivoIni)
    : Sustitucion(archivoAjustes(), archivoIni)
{
}
