/*
 * Compares the release number published on a server with the one installed on the machine and,
 * when the published one is higher, sends the operator to the download page. ComprobarNuevaVersion
 * drives the check: Actualizacion fetches and splits the version file, reads both numbers and
 * hands the download address back through its reference parameter, and AbrirDireccionDescarga then
 * checks that address and opens it. Failures found while comparing are thrown as ErrorSistema and
 * end inside Actualizacion as a message and false.
 */
#include "actualizacion.h"

#include "escritorio.h"
#include "leer_html.h"
#include "registro.h"

#include "components/dialogos.h"
#include "components/error_sistema.h"

#include <QRegularExpression>
#include <QUrl>

#include <limits>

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

constexpr long kDesbordamiento = 6;

ErrorSistema desbordamiento()
{
    return ErrorSistema(kDesbordamiento, QStringLiteral("Overflow"), QStringLiteral("Actualizacion"));
}

// A release number: a whole number of 32 bits, blanks around it allowed. "1.0.1" or an empty text is
// no release number; one beyond the 32 bits overflows.
qint32 numeroRelease(const QString &texto)
{
    // The pattern keeps the two errors apart: "1.0.1" fails here as a type mismatch, while
    // "3000000000" passes and is rejected below as an overflow.
    static const QRegularExpression entero(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
    if (!entero.match(texto).hasMatch())
        throw noEsNumero();
    bool ok = false;
    // Read with 64 bits so that a number just beyond 32 bits can still be compared with the
    // limits; one beyond 64 bits clears ok instead, and both end as an overflow.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw desbordamiento();
    return static_cast<qint32>(n);
}

// The installed release; a missing or empty value is release 0.
qint32 releaseInstalada()
{
    const QVariant v = ObtenerValorRegistro(Colmena::MaquinaLocal, QString::fromLatin1(kClaveProcesoVandrel),
                                            QStringLiteral("version"));
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    // Blank text is caught before numeroRelease, which would throw a type mismatch for it.
    const QString texto = v.toString();
    return texto.trimmed().isEmpty() ? 0 : numeroRelease(texto);
}

} // namespace

QString direccionArchivoVersiones()
{
    return direccionEnServidorVersiones(kRutaArchivoVersiones);
}

QString direccionEnServidorVersiones(const QString &ruta)
{
    QString servidor = ObtenerValorRegistro(Colmena::MaquinaLocal, QString::fromLatin1(kClaveProcesoVandrel),
                                            QStringLiteral("ServidorVersiones"))
                           .toString()
                           .trimmed();
    if (servidor.isEmpty())
        servidor = kServidorDelFabricante;
    while (servidor.endsWith(QLatin1Char('/')))
        servidor.chop(1);
    return servidor + ruta;
}

bool Actualizacion(QString &direccionDescarga, const QString &direccionArchivo, const QString &formulario)
{
    try {
        const QString texto = LeerHTML(direccionArchivo);
        // Read before the address is stored, so an unreadable installed value leaves
        // direccionDescarga untouched.
        const qint32 instalada = releaseInstalada();
        const QStringList elementos = texto.split(QStringLiteral("</>"));
        if (elementos.size() < 2)
            throw fueraDeRango();
        direccionDescarga = elementos.at(1);
        // Releases are whole numbers, not dotted versions: a release that cannot be read is never newer,
        // so a mistaken version file cannot end the program at every start.
        return numeroRelease(elementos.at(0)) > instalada;
    } catch (const ErrorSistema &e) {
        // The last arg call fills %2 and %3 in one pass, so a "%3" inside the description is not
        // replaced.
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
        // True means that a newer release exists, whether or not its page could be opened.
        AbrirDireccionDescarga(direccionDescarga);
        return true;
    }
    if (alDia == AvisoAlDia::Avisar)
        ui().mensaje(QStringLiteral("Ya tiene la última versión"), Icono::Ninguno, Botones::Aceptar, QString());
    return false;
}
