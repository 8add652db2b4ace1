#include "actualizacion.h"

#include "escritorio.h"
#include "leer_html.h"
#include "registro.h"
#include "versiones.h"

#include "components/dialogos.h"
#include "components/error_sistema.h"

#include <QUrl>

namespace {

const QString kServidorDelFabricante = QStringLiteral("http://www.corvane.com.ar");
const QString kRutaArchivoVersiones = QStringLiteral("/sistemas/VANDREL/VersionApp.xml");

// The error numbers and descriptions of the checks' two failures, as the programs have always shown them.
constexpr long kIndiceFueraDeRango = 9;
constexpr long kTiposNoCoinciden = 13;

ErrorSistema fueraDeRango()
{
    return ErrorSistema(kIndiceFueraDeRango, QStringLiteral("Subscript out of range"), QStringLiteral("Actualizacion"));
}

ErrorSistema noEsNumero()
{
    return ErrorSistema(kTiposNoCoinciden, QStringLiteral("Type mismatch"), QStringLiteral("Actualizacion"));
}

// The installed release as a version text; a missing value is release 0.
QString versionInstalada()
{
    const QVariant v = ObtenerValorRegistro(Colmena::MaquinaLocal, QString::fromLatin1(kClaveProcesoVandrel),
                                            QStringLiteral("version"));
    if (!v.isValid())
        return QStringLiteral("0");
    if (v.typeId() == QMetaType::Int)
        return v.toInt() < 0 ? QString() : QString::number(v.toInt());
    const QString texto = v.toString().trimmed();
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

} // namespace

QString direccionArchivoVersiones()
{
    QString servidor = ObtenerValorRegistro(Colmena::MaquinaLocal, QString::fromLatin1(kClaveProcesoVandrel),
                                            QStringLiteral("ServidorVersiones"))
                           .toString()
                           .trimmed();
    if (servidor.isEmpty())
        servidor = kServidorDelFabricante;
    while (servidor.endsWith(QLatin1Char('/')))
        servidor.chop(1);
    return servidor + kRutaArchivoVersiones;
}

bool Actualizacion(QString &direccionDescarga, const QString &direccionArchivo, const QString &formulario)
{
    try {
        const QString texto = LeerHTML(direccionArchivo);
        const QString instalada = versionInstalada();
        if (!EsVersionValida(instalada))
            throw noEsNumero();
        const QStringList elementos = texto.split(QStringLiteral("</>"));
        if (elementos.size() < 2)
            throw fueraDeRango();
        direccionDescarga = elementos.at(1);
        const QString publicada = elementos.at(0).trimmed();
        if (!EsVersionValida(publicada))
            throw noEsNumero();
        return CompararVersiones(publicada, instalada) > 0;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("Error %1 (%2) in procedure Actualizacion of Formulario %3")
                         .arg(e.numero())
                         .arg(e.descripcion(), formulario),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
        return false;
    }
}

bool AbrirDireccionDescarga(const QString &direccionDescarga)
{
    const QString texto = direccionDescarga.trimmed();
    const QUrl url(texto, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        ui().mensaje(QStringLiteral("La dirección de descarga publicada no es una página web: ") + texto,
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return false;
    }
    return escritorio().abrirDireccion(url);
}

bool ComprobarNuevaVersion(QString &direccionDescarga, const QString &avisoNueva, AvisoAlDia alDia,
                           const QString &direccionArchivo, const QString &formulario)
{
    if (Actualizacion(direccionDescarga, direccionArchivo, formulario)) {
        if (!avisoNueva.isEmpty())
            ui().mensaje(avisoNueva, Icono::Ninguno, Botones::Aceptar, QString());
        AbrirDireccionDescarga(direccionDescarga);
        return true;
    }
    if (alDia == AvisoAlDia::Avisar)
        ui().mensaje(QStringLiteral("Ya tiene la última versión"), Icono::Ninguno, Botones::Aceptar, QString());
    return false;
}
