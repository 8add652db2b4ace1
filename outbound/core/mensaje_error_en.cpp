#include "mensaje_error_en.h"

#include "components/dialogos.h"

QString mensajeErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea)
{
    // One substitution pass: a description that holds a "%" and a digit stays as it is.
    return QStringLiteral("Error %1 (%2) en %3 de Módulo %4 \r\nLinea:%5")
        .arg(QString::number(e.numero()), e.descripcion(), procedimiento, modulo, QString::number(linea));
}

void mostrarErrorEn(const ErrorSistema &e, const QString &procedimiento, const QString &modulo, int linea)
{
    ui().mensaje(mensajeErrorEn(e, procedimiento, modulo, linea), Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}
