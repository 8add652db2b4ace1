#include "datos_xml.h"

#include "corrida_lectura.h"

#include "common/escritorio.h"
#include "components/dialogos.h"
#include "inbound/core/estado_vandrel.h"

#include <QFileInfo>

QString PreguntaDatosXml(const QString &ruta)
{
    return QStringLiteral("El archivo %1 se leerá de nuevo y sus operaciones se guardarán otra vez como internos nuevos.\r\n"
                          "¿Desea leerlo?")
        .arg(ruta);
}

ResultadoDatosXml LeerDatosXml(EstadoVandrel &estado, CorridaLectura &corrida)
{
    // The path is copied: the run sets the last document again when it reads it to its end.
    const QString ruta = estado.sUltimoArchivoXML;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return ResultadoDatosXml::SinDocumento;
    if (ui().mensaje(PreguntaDatosXml(ruta), Icono::Pregunta, Botones::SiNo, tituloPrograma()) != Respuesta::Si)
        return ResultadoDatosXml::Rechazado;

    // As the intake window's "Procesar" with the document in its box.
    const ResultadoCorrida r = corrida.sProcesar(QString(), ruta);
    switch (r.estado) {
    case ResultadoCorrida::Estado::Hecho:
        return ResultadoDatosXml::Leido;
    case ResultadoCorrida::Estado::Error:
        return ResultadoDatosXml::Fallido;
    case ResultadoCorrida::Estado::FinPrograma:
        escritorio().terminarPrograma(0);
        return ResultadoDatosXml::FinPrograma;
    }
    return ResultadoDatosXml::Fallido;
}
