#include "mensaje_error_en.h"

#include "components/dialogos.h"

QString mensajeErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea)
{
    return QStringLiteral("Error %1 (%2) en %3 de Módulo %4 \r\nLinea:%5")
        .arg(e.numero())
        .arg(e.descripcion(), procedimiento, modulo)
        .arg(linea);
}

void mostrarErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea)
{
    ui().mensaje(mensajeErrorEn(e, procedimiento, modulo, linea), Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}
