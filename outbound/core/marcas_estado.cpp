#include "marcas_estado.h"

#include "ganchos_estado.h"
#include "mod_main.h"

#include "components/dialogos.h"

#include <QDate>

namespace {

const QString kModulo = QStringLiteral("Mod_Main");
const QString kKD = QStringLiteral("KD");
const QString kRQ = QStringLiteral("RQ");

// States of the registered file (registration database) for client profile KD.
constexpr long kEstadoEnviado = 7;
constexpr long kEstadoNoEnviado = 8;

const QString &cliente()
{
    return mod().ConfiguracionB2V.sCFG_ClienteRef;
}

} // namespace

void Set_Procesado(const QString &despacho, const QString &nombreArchivo)
{
    bool actualizada = false;
    try {
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Procesado = ?, Xml_B2VFile = ? WHERE DESPACHO = ?"),
                           {QDate::currentDate(), nombreArchivo, despacho});
        actualizada = conexionHISTORIAL().ejecutar() > 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("Set_Procesado"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion, 1);
    }
    // The registered file names only documents whose declaration carries the same name.
    if (actualizada && cliente() == kKD && ganchosEstado().KD_RegistrarOperacion_NombreArchivoXML)
        ganchosEstado().KD_RegistrarOperacion_NombreArchivoXML(nombreArchivo);
}

void Set_Enviado(bool enviado, const QString &despacho)
{
    bool actualizada = false;
    int linea = 0;
    try {
        linea = 1;
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Enviado = ? WHERE DESPACHO = ?"),
                           {enviado ? QVariant(QDate::currentDate()) : QVariant(QMetaType::fromType<QDate>()), despacho});
        const long filas = conexionHISTORIAL().ejecutar();
        linea = 2;
        conexionHISTORIAL().setSql(QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Status = ? WHERE DESPACHO = ?"),
                           {enviado ? QStringLiteral("ENV/Ok") : QStringLiteral("ENV/Err"), despacho});
        conexionHISTORIAL().ejecutar();
        actualizada = filas > 0;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("Set_Enviado"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion, linea);
    }
    // The mirrors follow the declaration's own row: sent only when that row says so, otherwise the
    // registered file is recorded as not sent and the related operation is left alone.
    const GanchosEstado &g = ganchosEstado();
    if (cliente() == kKD && g.ActualizarEstadoArchivo)
        g.ActualizarEstadoArchivo(enviado && actualizada ? kEstadoEnviado : kEstadoNoEnviado);
    else if (cliente() == kRQ && enviado && actualizada && g.MarcarInternoProcesadoV2B)
        g.MarcarInternoProcesadoV2B(despacho);
}

void RegistrarOperacion(const QString &, const QString &, const QString &, const QString &)
{
    QString primeraLinea;
    if (cliente() == kKD)
        return;
    if (cliente() == kRQ)
        primeraLinea = QStringLiteral("Funcionalidad no disponible para el perfil 'RQ'");
    else if (cliente() == QLatin1String("ZNR"))
        primeraLinea = QStringLiteral("Funcionalidad no disponible para el perfil 'ZNR'");
    else
        primeraLinea = QStringLiteral("Funcionalidad no disponible para el perfil Actual");
    ui().mensaje(primeraLinea + QStringLiteral("\r\nPara ocultar este mensaje, desactive en configuracion [F9],\r\n"
                                               "la opcion 'Registrar Operacion'"),
                 Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Registrar Operacion"));
}
