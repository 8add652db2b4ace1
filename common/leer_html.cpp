#include "leer_html.h"

#include "components/dialogos.h"
#include "components/texto_ansi.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace {

// The workstation's own proxy settings, except for the workstation itself.
class ProxiesDelSistema : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &consulta) override
    {
        const QString host = consulta.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(consulta);
    }
};

QString fallo(const QString &texto, const QString &direccion, MensajeHTML mensajes)
{
    ui().mensaje(mensajes == MensajeHTML::ConDireccion ? texto + QLatin1Char(' ') + direccion : texto, Icono::Ninguno,
                 Botones::Aceptar, tituloPrograma());
    return {};
}

} // namespace

QString LeerHTML(const QString &direccion, MensajeHTML mensajes, int limiteMs)
{
    const QUrl url(direccion, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    const bool esquemaConocido = esquema == QLatin1String("http") || esquema == QLatin1String("https")
                                 || esquema == QLatin1String("file");
    if (!url.isValid() || !esquemaConocido)
        return fallo(QStringLiteral("Error opening Internet connection"), direccion, mensajes);

    QNetworkAccessManager red;
    red.setProxyFactory(new ProxiesDelSistema);
    QNetworkRequest pedido(url);
    // The version file must be the one published now, never a copy kept on the way.
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setRawHeader("User-Agent", "Client Program");
    pedido.setTransferTimeout(limiteMs);

    QNetworkReply *respuesta = red.get(pedido);
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, respuesta, &QNetworkReply::abort);
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    limite.start(limiteMs);
    if (!respuesta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();

    // A body cut off before the length the server announced ends in an error of the reply as well;
    // where the connection's close reaches the reply before its last bytes, the network layer may
    // still call it a success, so the body is also held against the length announced (a compressed
    // body is announced by its compressed length and is left to the reply's own check).
    bool correcta = respuesta->error() == QNetworkReply::NoError;
    QByteArray datos = correcta ? respuesta->readAll() : QByteArray();
    const QVariant anunciada = respuesta->header(QNetworkRequest::ContentLengthHeader);
    if (correcta && anunciada.isValid() && respuesta->rawHeader("Content-Encoding").isEmpty()
        && datos.size() != anunciada.toLongLong())
        correcta = false;
    respuesta->deleteLater();
    if (!correcta)
        return fallo(QStringLiteral("Error opening Web page"), direccion, mensajes);
    return desdeWindows1252(datos);
}
