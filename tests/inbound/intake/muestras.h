#pragma once

#include "inbound/intake/documento_xml.h"
#include "inbound/intake/lector_elementos.h"
#include "tests/inbound/core/entorno_vandrel.h"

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
inline NodoXml raizVandrel(const DocumentoXml &documento)
{
    const NodoXml raiz = documento.documento().buscar(QStringLiteral("Vandrel2Broker"));
    if (!raiz)
        throw ErrorSistema(0, QStringLiteral("sin Vandrel2Broker"));
    return raiz;
}

// Discharge files answered from memory: each name is a file of its own and gives its lines, or fails.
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
        factura.descargasAdicionales = archivos.value(nombre);
        factura.rutaArchivoDescargas = nombre;
        return true;
    }
};

// An office ready for the samples' reading runs: the workstation's names and version, a catalogue, the
// sample discharge file in the download folder, and the country and unit relations the samples use.
inline void prepararOficinaDeLectura(EntornoVandrel &p, MotorOficina motor = MotorOficina::Sqlite)
{
        p.entorno.crearOficina(motor);
        p.conectado();
        p.estado.sFTPDOWN = p.entorno.ruta(QStringLiteral("ftp")) + QLatin1Char('/');
        p.estado.sVersionPrograma = QStringLiteral("1.2.3");
        p.estado.sNombreEquipo = QStringLiteral("PC1");
        p.estado.sNombreUsuario = QStringLiteral("ana");
        p.estado.sINTCAT = QStringLiteral("C1");
        p.entorno.escribir(QStringLiteral("ftp/descargas.txt"), muestra(QStringLiteral("descargas.txt")));
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310 '), ('AR', '200'), "
                                          "('UY', '225'), ('SE', '456');"
                                          "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')"));
}
