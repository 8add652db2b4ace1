#pragma once

#include "tests/support/entorno_prueba.h"

#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/import_detail/ganchos_documento_impo.h"
#include "outbound/licence_variants/ganchos_perfil.h"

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

// A fresh office with the outbound state pointing at its databases, and the frame's completeness
// check of an operation's subitems plugged in, as the document frame does before every document.
class EntornoImpo
{
public:
    EntornoImpo()
    {
        reiniciarEstado();
        reiniciarGanchosDocumentoImpo();
        reiniciarGanchosPerfil();
        entorno.crearOficina();
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        ganchosDocumentoImpo().ValidarSubitemsCompletos = ValidarSubitemsCompletos;
    }
    ~EntornoImpo()
    {
        reiniciarGanchosDocumentoImpo();
        reiniciarGanchosPerfil();
        reiniciarEstado();
    }

    void internos(const QString &script) { entorno.ejecutar(QStringLiteral("INTERNOS"), script); }
    void historial(const QString &script) { entorno.ejecutar(QStringLiteral("HISTORIAL"), script); }
    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
    BitacoraPrueba bitacora;
};
