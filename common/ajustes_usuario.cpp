#include "ajustes_usuario.h"

#include <QSettings>

#include <memory>

namespace {

// Empty: the user's own settings; otherwise an INI file that stands in for them.
QString &archivoAjustes()
{
    static QString archivo;
    return archivo;
}

std::unique_ptr<QSettings> abrirAjustes()
{
    if (!archivoAjustes().isEmpty())
        return std::make_unique<QSettings>(archivoAjustes(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                                       QStringLiteral("Vandrel"));
}

// The registry compared application and section names without regard to case; QSettings keys are
// case-sensitive, so both are kept in upper case.
QString claveAjuste(const QString &aplicacion, const QString &seccion, const QString &entrada)
{
    return aplicacion.toUpper() + QLatin1Char('/') + seccion.toUpper() + QLatin1Char('/') + entrada;
}

} // namespace

QString LeerAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada)
{
    return abrirAjustes()->value(claveAjuste(aplicacion, seccion, entrada)).toString();
}

void GuardarAjusteUsuario(const QString &aplicacion, const QString &seccion, const QString &entrada,
                          const QString &valor)
{
    auto ajustes = abrirAjustes();
    ajustes->setValue(claveAjuste(aplicacion, seccion, entrada), valor);
    ajustes->sync();
}

AjustesUsuarioEnArchivo::AjustesUsuarioEnArchivo(const QString &archivoIni)
    : m_anterior(archivoAjustes())
{
    archivoAjustes() = archivoIni;
}

AjustesUsuarioEnArchivo::~AjustesUsuarioEnArchivo()
{
    archivoAjustes() = m_anterior;
}
