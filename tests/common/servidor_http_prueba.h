#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// A small web server on 127.0.0.1 that a test starts and stops: it answers every GET with the
// document it is given, or misbehaves as the test asks. It runs on the test's thread; the reader's
// own waiting loop serves it.
class ServidorHttpPrueba : public QObject
{
public:
    enum class Modo {
        Completo,    // status line, headers and the whole body
        Cortado,     // announces the whole length, sends the first half, closes
        Mudo,        // accepts the connection and never answers
    };

    QByteArray cuerpo;
    QByteArray estado = "200 OK";
    Modo modo = Modo::Completo;

    QByteArray ultimoPedido;   // the last request's head, as received
    int pedidos = 0;

    ServidorHttpPrueba()
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                atender(s);
        });
    }

    bool escuchando() const { return m_servidor.isListening(); }
    quint16 puerto() const { return m_puerto ? m_puerto : m_servidor.serverPort(); }
    QString direccion(const QString &ruta = QStringLiteral("/sistemas/VANDREL/VersionApp.xml")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(puerto()).arg(ruta);
    }

    // Stops listening; the port then refuses connections.
    void detener()
    {
        m_puerto = m_servidor.serverPort();
        m_servidor.close();
    }

private:
    void atender(QTcpSocket *s)
    {
        s->setParent(this);
        auto recibido = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, this, [this, s, recibido] {
            recibido->append(s->readAll());
            if (!recibido->contains("\r\n\r\n"))
                return;
            ultimoPedido = *recibido;
            recibido->clear();
            ++pedidos;
            responder(s);
        });
    }

    void responder(QTcpSocket *s)
    {
        if (modo == Modo::Mudo)
            return;
        QByteArray r = "HTTP/1.1 " + estado + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                       + QByteArray::number(cuerpo.size()) + "\r\n\r\n";
        r += modo == Modo::Cortado ? cuerpo.left(cuerpo.size() / 2) : cuerpo;
        s->write(r);
        s->flush();
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    quint16 m_puerto = 0;
};
