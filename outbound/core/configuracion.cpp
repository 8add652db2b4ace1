/*
 * Ties each setting key to a member of TipoConfiguracionB2V through one table, so that loading is
 * a single loop with no code of its own for any setting. Reading and saving both branch on
 * porUsuario: the per-user store on one side, TABLASISTEMA through conexionINTERNOS() on the
 * other. Saving changes only the stored value and leaves mod().ConfiguracionB2V as it was, so a
 * new value shows there only after CargarConfiguracionB2V runs again.
 */
#include "configuracion.h"

#include "conversiones.h"


namespace {

using T = TipoConfiguracionB2V;

// Each row sets exactly one of the two member pointers, and the load relies on it: a null texto
// means that booleano is dereferenced. The size 28 is repeated in the declaration of
// clavesConfiguracionB2V, so adding a row means changing both; a size larger than the rows given
// would leave a zeroed entry with both pointers null.
const std::array<ClaveConfiguracionB2V, 28> kClaves{{
    {"B2V_PrefijoVandrel", &T::sCFG_PrefijoVandrel, nullptr, false},
    {"B2V_PrefijoVandrelExpo", &T::sCFG_PrefijoVandrelExpo, nullptr, false},
    {"B2V_PaisesSIM", nullptr, &T::bCFG_PaisesSIM, false},
    {"B2V_PaisesDescripcion", nullptr, &T::bCFG_PaisesDescripcion, false},
    {"B2V_ConceptosSIM", nullptr, &T::bCFG_ConceptosSIM, false},
    {"B2V_ConceptosDescripcion", nullptr, &T::bCFG_ConceptosDescripcion, false},
    {"B2V_ConceptosTipoObligacion", nullptr, &T::bCFG_ConceptosTipoObligacion, false},
    {"B2V_IncluirDetalleJuris", nullptr, &T::bCFG_IncluirDetalleJuris, false},
    {"B2V_IgnorarRelacionConcepto", nullptr, &T::bCFG_IgnorarRelacionConcepto, false},
    {"B2V_IgnorarRelacionPais", nullptr, &T::bCFG_IgnorarRelacionPais, false},
    {"B2V_IgnorarRelacionMoneda", nullptr, &T::bCFG_IgnorarRelacionMoneda, false},
    {"B2V_HabilitarExcepcionesRelacionMoneda", nullptr, &T::bCFG_HabilitarExcepcionesRelacionMoneda, false},
    {"B2V_PredeterminarHora", &T::sCFG_PredeterminarHora, nullptr, false},
    {"B2V_Incluir900PenCaratula", nullptr, &T::bCFG_Incluir900PenCaratula, false},
    {"B2V_ConceptosIncluirFlex", nullptr, &T::bCFG_ConceptosIncluirFlex, false},
    {"B2V_FixProcessReferenceCode", nullptr, &T::bCFG_FixProcessReferenceCode, false},
    {"B2V_ReqDI_Impo", nullptr, &T::bCFG_ReqDI_Impo, false},
    {"B2V_ReqCanalyFechas", nullptr, &T::bCFG_ReqCanalyFechas, false},
    {"B2V_PermitirFechasVacias", nullptr, &T::bCFG_PermitirFechasVacias, false},
    {"B2V_OmitirCodigoAlternativo", nullptr, &T::bCFG_OmitirCodigoAlternativo, false},
    {"B2V_OmitirRelacionDJDI", nullptr, &T::bCFG_OmitirRelacionDJDI, false},
    {"B2V_ComprimirZIP", nullptr, &T::bCFG_ComprimirZIP, false},
    {"B2V_RegistrarOperacion", nullptr, &T::bCFG_RegistrarOperacion, false},
    {"B2V_OcultarEstadoServExt", nullptr, &T::bCFG_OcultarEstadoServExt, true},
    {"B2V_RUTAB2V", &T::sCFG_RUTAB2V, nullptr, false},
    {"B2V_RUTAB2V_EXPO", &T::sCFG_RUTAB2V_EXPO, nullptr, false},
    {"B2V_RUTAXML", &T::sCFG_RUTAXML, nullptr, false},
    {"B2V_ClienteRef", &T::sCFG_ClienteRef, nullptr, false},
}};

// Loading and saving a per-user setting must use the same pair of names, since changing either
// would leave the values already stored out of reach.
const QString kAplicacion = QStringLiteral("PROCESOVANDRELB2V");
const QString kSeccion = QStringLiteral("GENERAL");

const QString kLeerValor = QStringLiteral("SELECT Valor FROM TABLASISTEMA WHERE PROPIEDAD = ?");
const QString kLeerPropiedad = QStringLiteral("SELECT Propiedad FROM TABLASISTEMA WHERE PROPIEDAD = ?");
const QString kActualizarValor = QStringLiteral("UPDATE TABLASISTEMA SET Valor = ? WHERE PROPIEDAD = ?");
const QString kInsertarValor = QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES (?, ?)");

} // namespace

const std::array<ClaveConfiguracionB2V, 28> &clavesConfiguracionB2V()
{
    return kClaves;
}

void CargarConfiguracionB2V()
{
    TipoConfiguracionB2V &cfg = mod().ConfiguracionB2V;
    for (const ClaveConfiguracionB2V &c : kClaves) {
        const QString valor = GetValorConfig(QString::fromLatin1(c.clave), c.porUsuario);
        // The text pointer decides the kind of setting. For a Boolean, "1" gives True, while "0",
        // "2" or "-1" give False because the comparison is with 1 and not with non-zero.
        if (c.texto)
            cfg.*c.texto = valor;
        else
            cfg.*c.booleano = EsNumero(valor) == 1;
    }
}

QString GetValorConfig(const QString &clave, bool porUsuario)
{
    if (porUsuario)
        return LeerAjusteUsuario(kAplicacion, kSeccion, clave);
    Conexion &cn = conexionINTERNOS();
    cn.setSql(kLeerValor, {clave});
    Recordset rs;
    if (!cn.crearrs(rs))
        return {};
    const QVariant valor = rs.campo(0);
    // Null and a missing row end up as the same empty text; ExistePropiedadConfig tells them
    // apart.
    return valor.isNull() ? QString() : valor.toString();
}

bool ExistePropiedadConfig(const QString &clave)
{
    Conexion &cn = conexionINTERNOS();
    cn.setSql(kLeerPropiedad, {clave});
    Recordset rs;
    return cn.crearrs(rs);
}

bool SetValorConfig(const QString &clave, const QString &valor, bool porUsuario)
{
    if (porUsuario) {
        GuardarAjusteUsuario(kAplicacion, kSeccion, clave, valor);
        // False here means that no TABLASISTEMA row was touched, not that saving failed.
        return false;
    }
    // The check comes before the setSql calls below because it puts its own SELECT on
    // conexionINTERNOS(), which would otherwise replace the statement about to be executed.
    const bool existe = ExistePropiedadConfig(clave);
    Conexion &cn = conexionINTERNOS();
    if (existe)
        cn.setSql(kActualizarValor, {valor, clave});
    else
        cn.setSql(kInsertarValor, {clave, valor});
    return cn.ejecutar() > 0;
}
