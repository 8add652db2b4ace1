#pragma once

#include "outbound/core/log_diario.h"

#include <QString>
#include <QStringList>

// The debug window of a test: always visible, so every LogDebug line stays; lines without their
// date and time.
class BitacoraPrueba : public VentanaDebug
{
public:
    BitacoraPrueba() { setVentanaDebug(this); }
    ~BitacoraPrueba() override { setVentanaDebug(nullptr); }
    bool visible() const override { return true; }
    QString texto() const override { return m_texto; }
    void setTexto(const QString &t) override { m_texto = t; }

    QStringList lineas() const
    {
        QStringList r;
        for (const QString &l : m_texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            r.append(l.mid(19));
        return r;
    }
    bool tiene(const QString &linea) const { return lineas().contains(linea); }
    bool empiezaCon(const QString &principio) const
    {
        for (const QString &l : lineas())
            if (l.startsWith(principio))
                return true;
        return false;
    }

private:
    QString m_texto;
};
