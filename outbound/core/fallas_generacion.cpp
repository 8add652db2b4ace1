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

void FallasGeneracion::antesDeSentencia(const QString &, const Sentencia &)
{
    if (detenida())
        throw GeneracionDetenida();
}

QString FallasGeneracion::mensajeNoGenerado(const QString &despacho) const
{
    QString texto = QStringLiteral("No se generó el documento de la operacion [") + despacho +
                    QStringLiteral("]: hubo errores de base de datos durante la generacion.");
    if (m_primera)
        texto += QStringLiteral("\r\nPrimer error (%1): Error %2 (%3)")
                     .arg(m_entidadPrimera, QString::number(m_primera->numero()), m_primera->descripcion());
    if (!m_archivoNoBorrado.isEmpty())
        texto += QStringLiteral("\r\nEl archivo ") + m_archivoNoBorrado +
                 QStringLiteral(" ya escrito no se pudo borrar y NO DEBE ENVIARSE: bórrelo cuando ningún programa lo tenga abierto.");
    texto += QStringLiteral("\r\nLa operacion queda en estado PRC/Err y no se podra transferir al FTP.");
    return texto;
}

QString FallasGeneracion::motivoNoGenerado() const
{
    QString texto = QStringLiteral("No se generó el documento");
    if (m_primera)
        texto += QStringLiteral(": primer error de base de datos en [%1]: Error %2 (%3)")
                     .arg(m_entidadPrimera, QString::number(m_primera->numero()), m_primera->descripcion());
    if (!m_archivoNoBorrado.isEmpty())
        texto += QStringLiteral(". El archivo ") + m_archivoNoBorrado +
                 QStringLiteral(" no se pudo borrar: no debe enviarse");
    return texto;
}

DetencionTrasFalla::DetencionTrasFalla(FallasGeneracion &fallas)
    : m_fallas(fallas)
{
    m_fallas.m_detener = true;
}

DetencionTrasFalla::~DetencionTrasFalla()
{
    m_fallas.m_detener = false;
}

// The failing step's own message, and any other word to the operator, still shows (the seam it
// replaced answers it).
std::optional<QString> DetencionTrasFalla::entrada(const QString &texto, const QString &titulo, const QString &predeterminado)
{
    // A failed generation writes nothing: whatever the operator would type is not asked for.
    if (m_fallas.detenida())
        throw GeneracionDetenida();
    return anterior().entrada(texto, titulo, predeterminado);
}
