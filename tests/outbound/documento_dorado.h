#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

// Comparing a written outbound document with its golden file, byte for byte.

// The one document written in `carpeta`, with the workstation, user and version lines of its head
// comment fixed ("EQUIPO/USUARIO", "1.0.0"); a marker text when the folder holds no file or several.
inline QByteArray documentoEscrito(const QString &carpeta)
{
    const QStringList nombres = QDir(carpeta).entryList(QDir::Files);
    if (nombres.size() != 1)
        return "<" + QByteArray::number(nombres.size()) + " files>";
    QFile f(QDir(carpeta).filePath(nombres.first()));
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    QString texto = QString::fromLatin1(f.readAll());
    texto.replace(QRegularExpression(QStringLiteral("HostName/UserName:[^\r]*")),
                  QStringLiteral("HostName/UserName:EQUIPO/USUARIO"));
    texto.replace(QRegularExpression(QStringLiteral("PB2VV:[^\r]*")), QStringLiteral("PB2VV:1.0.0"));
    return texto.toLatin1();
}

// The golden file holds the document with a line break after each element group, for reading; the
// document itself has line breaks only in its head comment, as CR LF.
inline QByteArray documentoDorado(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "<no golden file>";
    QByteArray bytes = f.readAll();
    const int finComentario = bytes.indexOf("-->\n") + 4;
    QByteArray cabeza = bytes.left(finComentario);
    cabeza.replace("\n", "\r\n");
    return cabeza + bytes.mid(finComentario).replace("\n", "");
}
