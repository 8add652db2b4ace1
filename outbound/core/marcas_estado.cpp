/*
 * Writes the processed and sent marks onto the declaration's CARATULA_CARATULA row, then passes
 * the result to the client profile. Database errors from those updates are shown here and not
 * rethrown, so the caller gets no sign of a failed mark. The profile calls stand outside the try
 * blocks, so an error they raise does reach the caller.
 */
#include "marcas_estado.h"

#include "mod_main.h"
#include "perfil_cliente.h"

#include "components/dialogos.h"

#include <QDate>

namespace {

const QString kModuloMarcas = QStringLiteral("Mod_Main");
} // namespace

void Set_Procesado(const PerfilCliente &perfil, const QString &despacho, const QString &nombreArchivo)
{
    // Stays false after an error and also when no row carries this DESPACHO, since the update then
    // counts 0 rows.
    bool actualizada = false;
    try {
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Procesado = ?, Xml_B2VFile = ? WHERE DESPACHO = ?"),
                           {QDate::currentDate(), nombreArchivo, despacho});
        actualizada = conexionHISTORIAL().ejecutar() > 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("Set_Procesado"), kModuloMarcas, TipoObjeto::Modulo, Icono::Exclamacion, 1);
    }
    // The registered file names only documents whose declaration carries the same name.
    if (actualizada)
        perfil.MarcaProcesadoPorPerfil(nombreArchivo);
}

void Set_Enviado(const PerfilCliente &perfil, bool enviado, const QString &despacho)
{
    bool actualizada = false;
    // The number shown with an error: 1 for the date update, 2 for the status.
    int linea = 0;
    try {
        linea = 1;
        // Not sent binds a null date, which clears the date of an earlier sending.
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Enviado = ? WHERE DESPACHO = ?"),
                           {enviado ? QVariant(QDate::currentDate()) : QVariant(QMetaType::fromType<QDate>()), despacho});
        const long filas = conexionHISTORIAL().ejecutar();
        linea = 2;
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Status = ? WHERE DESPACHO = ?"),
                           {enviado ? QStringLiteral("ENV/Ok") : QStringLiteral("ENV/Err"), despacho});
        conexionHISTORIAL().ejecutar();
        // Reached only when both updates ran. The row count is the first one's, so a failed status
        // update leaves this false although the date update ran.
        actualizada = filas > 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("Set_Enviado"), kModuloMarcas, TipoObjeto::Modulo, Icono::Exclamacion, linea);
    }
    // The mirrors follow the declaration's own row: sent only when that row says so, otherwise the
    // registered file is recorded as not sent and the related operation is left alone.
    perfil.MarcaEnviadoPorPerfil(despacho, enviado, actualizada);
}

void RegistrarOperacion(const PerfilCliente &perfil, const QString &, const QString &, const QString &, const QString &)
{
    // An empty answer means the profile wants no message box.
    const QString primeraLinea = perfil.RegistrarOperacionPorPerfil();
    if (primeraLinea.isEmpty())
        return;
    ui().mensaje(primeraLinea + QStringLiteral("\r\nPara ocultar este mensaje, desactive en configuracion [F9],\r\n"
                                               "la opcion 'Registrar Operacion'"),
                 Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Registrar Operacion"));
}
