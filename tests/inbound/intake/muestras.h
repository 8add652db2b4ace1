#pragma once

#include "inbound/intake/documento_xml.h"
#include "inbound/intake/lector_elementos.h"

#include <QFile>
#include <QMap>
#include <QVector>

// The sample documents and files beside the tests.
inline QByteArray muestra(const QString &nombre)
{
    QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a loaded document: the root's children.
inline const NodoXml &raizVandrel(const NodoXml &documento)
{
    const NodoXml *raiz = documento.buscar(QStringLiteral("Vandrel2Broker"));
    if (!raiz)
        throw ErrorSistema(0, QStringLiteral("sin Vandrel2Broker"));
    return *raiz;
}

// Discharge files answered from memory: each name gives its lines, or fails.
class FuenteDescargasFija : public FuenteDescargas
{
public:
    QMap<QString, QVector<tDescargaAdicional>> archivos;
    QStringList pedidos;
    bool LEER_ARCHIVO_DITS_ADICIONAL(tProcessInvoice &factura, const QString &nombre) override
    {
        pedidos.append(nombre);
        if (!archivos.contains(nombre))
            return false;
        factura.descargasAdicionales += archivos.value(nombre);
        return true;
    }
};
