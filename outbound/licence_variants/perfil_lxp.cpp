#include "perfil_lxp.h"

#include "bloque_expo.h"

#include "components/dialogos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/mod_main.h"

namespace {

// One value of the management database for the operation, or the empty text when there is no row.
// A failure shows its own box and gives the empty text: the block is still written.
QString valorGestion(const QString &sql, const QString &interno, const QString &columna, const QString &procedimiento)
{
    try {
        Conexion &cn = conexionINTERNOS();
        cn.setSql(sql, {interno});
        Recordset rs;
        if (!cn.crearrs(rs))
            return {};
        return EsNulo(rs.campo(columna));
    } catch (const ErrorSistema &e) {
        ui().mensaje(e.descripcion() + QStringLiteral("\r\nin ProcesoVandrelB2V.MOD_EXPO_LXP.") + procedimiento +
                         QStringLiteral(" at line 1"),
                     Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Application Error"));
        return {};
    }
}

// The operation (interno) of the declaration: the header row names it without a column name of its
// own, so it is read again from the declaration, written as the header writes it (no underscores).
QString interno(const Recordset &rs)
{
    if (rs.tieneCampo(QStringLiteral("IDENTIFICADOR_PROPIO")))
        return EsNulo(rs.campo(QStringLiteral("IDENTIFICADOR_PROPIO")));
    Conexion &cn = conexionHISTORIAL();
    cn.setSql(QStringLiteral("SELECT dbo.removerguionbajo(IDENTIFICADOR_PROPIO) AS INTERNO FROM CARATULA_CARATULA "
                             "WHERE DESPACHO = ?"),
              {mod().sDespachoActual});
    Recordset fila;
    if (!cn.crearrs(fila))
        return {};
    return EsNulo(fila.campo(QStringLiteral("INTERNO")));
}

} // namespace

QString PerfilLXP::GetCaratulaHookPerfil(const Recordset &rsCaratula) const
{
    return mod().sTipoOperacion == QLatin1String("E") ? LXP_EXPO_declaration_Layout(rsCaratula) : QString();
}

QString PerfilLXP::LXP_EXPO_declaration_Layout(const Recordset &rsCaratula) const
{
    EscritorXml x;
    x.fragmento(ElementosExportacionCaratula(rsCaratula));
    x.elemento(QStringLiteral("declarationBusinessAreaCode"), Get_DeclarationBusinessAreaCode(rsCaratula));
    x.elemento(QStringLiteral("declarationExportTypeCode"), Get_Get_DeclarationExportTypeCode(rsCaratula));
    return x.texto();
}

QString PerfilLXP::Get_DeclarationBusinessAreaCode(const Recordset &rsCaratula) const
{
    return valorGestion(QStringLiteral("SELECT EntityReferenceCode FROM RequestEntityVdl WHERE IntNro = ? "
                                       "AND EntityType = 'Exporter' AND ItemArtID = 0"),
                        interno(rsCaratula), QStringLiteral("EntityReferenceCode"),
                        QStringLiteral("Get_DeclarationBusinessAreaCode"));
}

QString PerfilLXP::Get_Get_DeclarationExportTypeCode(const Recordset &rsCaratula) const
{
    return valorGestion(QStringLiteral("SELECT processInvoice_invoiceExportType FROM INTN WHERE IntNro = ?"),
                        interno(rsCaratula), QStringLiteral("processInvoice_invoiceExportType"),
                        QStringLiteral("Get_Get_DeclarationExportTypeCode"));
}
