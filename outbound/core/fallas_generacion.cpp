#include "fallas_generacion.h"

#include "log_diario.h"

void FallasGeneracion::alFallar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error)
{
    if (!m_primera) {
        m_primera = error;
        m_entidadPrimera = entidad;
    }
    ++m_cantidad;
    // The statement's text says which read or store failed; its values are the declaration's data
    // and stay out of the log. Written straight to the file: the window's events must not run in the
    // middle of a failed statement.
    QString linea = QStringLiteral("Error de base de datos en [%1]: Error %2 (%3)")
                        .arg(entidad, QString::number(error.numero()), error.descripcion());
    if (!sentencia.texto.isEmpty())
        linea += QStringLiteral(" - Sentencia: ") + QString(sentencia.texto).simplified();
    WriteLog(linea);
}

QString FallasGeneracion::mensajeNoGenerado(const QString &despacho) const
{
    QString texto = QStringLiteral("No se generó el documento de la operacion [") + despacho +
                    QStringLiteral("]: hubo errores de base de datos durante la generacion.");
    if (m_primera)
        texto += QStringLiteral("\r\nPrimer error (%1): Error %2 (%3)")
                     .arg(m_entidadPrimera, QString::number(m_primera->numero()), m_primera->descripcion());
    texto += QStringLiteral("\r\nLa operacion queda en estado PRC/Err y no se podra transferir al FTP.");
    return texto;
}
