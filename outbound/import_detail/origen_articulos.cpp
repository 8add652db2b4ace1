/*
 * Picks one SQL statement that yields the articles behind a declared subitem, runs it, and turns
 * the rows into XML detail groups when there are several. GetIMPOTag_productReferenceCodeDetail
 * chooses the statement from the configuration, the two operation numbers and what ExisteDI
 * answers; escribirArticulo then handles the rows one by one, with codigoConCantidadesIguales
 * finding the code and registrarCodigo writing and counting it. A Busqueda carries the inputs and
 * the DJAI flags between these steps. An empty result can mean one article, no article or a stop,
 * so a caller has to look at mod().bHayErrores and at the FuenteArticulos before going on.
 */
#include "origen_articulos.h"

#include "auxiliares_impo.h"
#include "emparejamiento_subitems.h"
#include "relacion_licencia.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/consultas_varias.h"
#include "outbound/core/control_articulos.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/escritor_xml.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/perfil_cliente.h"
#include "outbound/core/relaciones.h"

#include <optional>

using namespace AuxiliaresImpo;

namespace {

// Start of the origin text of errors passed on from here. The step number follows it, so an error
// in step 21 arrives as "GetIMPOTag_productReferenceCodeDetail linea 21::" plus the original
// origin.
const QString kProcedimiento = QStringLiteral("GetIMPOTag_productReferenceCodeDetail");

// The DI operation's articles under the names of the grouped lines, with the licence columns.
const char *const kSqlArticulosDI =
    "SELECT ARTNRO AS IdArticulo, ITEMREFERENCECODE AS Otros, ARTCAN AS Cantidad, ARTNRO2 AS CodArtAlternativo, "
    "ARTORD AS IdExt, ARTFAC AS Factura_Nro, ARTDSC AS Descripcion, SUBITEM_CANCELA AS NroSubitem, ART_ITS, "
    "DECLARACION_CANCELA, ITEM_CANCELA FROM ART ";
// Has an effect only in the statement that leaves the subitem open, where the rows come out by
// SUBITEM_CANCELA. Where item and subitem are both fixed by the WHERE, all rows tie.
const char *const kOrdenArticulosDI = " ORDER BY ITEM_CANCELA, SUBITEM_CANCELA";

// A1 and A3: the DI's articles that cancel the licence, item and subitem.
Sentencia articulosQueCancelan(const QString &internoDI, const QString &licencia, const QString &item,
                               const QString &subitem)
{
    // The values are bound in the order of the question marks. The item is compared in the form
    // the caller passes: one route hands it over as stored, the other after cuatroDigitos.
    return Sentencia(QString::fromUtf8(kSqlArticulosDI)
                         + QStringLiteral("WHERE INTNRO = ? AND DECLARACION_CANCELA = ? AND ITEM_CANCELA = ? "
                                          "AND SUBITEM_CANCELA = ?")
                         + QString::fromUtf8(kOrdenArticulosDI),
                     {internoDI, licencia, item, subitem});
}

// A2 (client RQ, IG06): the DI's articles of the declaration that the item cancels, whatever subitem.
Sentencia articulosDeCancelacion(const QString &internoDI, const QString &declaracion, const QString &item)
{
    // The declaration is compared with invoiceItemAdmDeclNumber here, not with DECLARACION_CANCELA
    // as in the statement above. The two are therefore not interchangeable, even for the same
    // item.
    return Sentencia(QString::fromUtf8(kSqlArticulosDI)
                         + QStringLiteral("WHERE INTNRO = ? AND invoiceItemAdmDeclNumber = ? AND ITEM_CANCELA = ?")
                         + QString::fromUtf8(kOrdenArticulosDI),
                     {internoDI, declaracion, item});
}

QString verdaderoFalso(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

void detener(const QString &texto, Icono icono, const QString &titulo)
{
    // Shows the message and raises the flag but does not leave the caller. Whoever calls this has
    // to return by itself, otherwise the writing goes on after the stop.
    ui().mensaje(texto, icono, Botones::Aceptar, titulo);
    mod().bHayErrores = true;
}

// The state of one search, shared by its steps.
struct Busqueda
{
    // The reference members borrow the arguments of the running call, so a Busqueda must not
    // outlive it. Entries added through articulosFacturas land directly in the caller's list.
    const PerfilCliente &perfil;
    const Recordset &item;
    const Recordset &subitem;
    const QString &internoGestion;
    QStringList &articulosFacturas;
    bool sinSubitems;
    // Both flags are filled by ExisteDI and stay false until it has been called. The routes for
    // equal operation numbers and for bCFG_OmitirRelacionDJDI do not call it while choosing the
    // statement.
    bool tieneInfoDJAI = false;
    bool esMixto = false;
};

// The product reference code of an article whose quantities agree (clients other than QF); the flag
// says whether the log calls it "Procesando"; nullopt on a stop.
std::optional<QString> codigoConCantidadesIguales(Busqueda &b, const Recordset &art, bool &procesando)
{
    const auto &cfg = mod().ConfiguracionB2V;
    const QString otros = texto(art, QStringLiteral("Otros"));
    if (!b.sinSubitems)
        WriteLog(QStringLiteral("valor bCFG_ReqDI_Impo: ") + verdaderoFalso(cfg.bCFG_ReqDI_Impo));
    // Without the DI requirement the article's own Otros is the code, and neither the DI nor the
    // management product is consulted.
    if (!cfg.bCFG_ReqDI_Impo)
        return otros;

    const QString processRC = GetDataFromDB(QStringLiteral("ProcessRC"));
    // Asked again for each article because the chosen route may not have asked yet. The call also
    // refreshes the two flags that the decisions below read.
    if (ExisteDI(processRC, b.tieneInfoDJAI, b.esMixto)) {
        WriteLog(QStringLiteral("existeDI")
                 + (b.tieneInfoDJAI ? QStringLiteral("Tiene InfoDJAI")
                                    : (b.sinSubitems ? QStringLiteral("NO Tiene InfoDJAI")
                                                     : QStringLiteral("NO TIENE InfoDJAI"))));
        // An operation known in both places keeps Otros, so no search in the DI is made. The
        // procesando flag changes nothing but the wording of the log line.
        if (ExisteInternoEnTessora(processRC)) {
            WriteLog(QStringLiteral("pero tambien existe el interno en el TESSORA"));
            procesando = b.sinSubitems;
            return otros;
        }
        // Past this line the relation is in force and the DI has no DJAI information, which is the
        // one situation here in which the code is searched for in the DI.
        if (cfg.bCFG_OmitirRelacionDJDI || b.tieneInfoDJAI)
            return otros;
        // In the item mode the search depends on esMixto: mixed takes kCasoBusquedaDIMixta,
        // otherwise kCasoBusquedaDJAIaDI. With real subitems the default case applies, whatever
        // esMixto says.
        const int caso = b.sinSubitems ? (b.esMixto ? kCasoBusquedaDIMixta : kCasoBusquedaDJAIaDI)
                                       : kCasoBusquedaPredeterminado;
        const QString codigo = Get_ProcessReferenceCode_DI(otros, caso);
        // The search can report trouble through the shared flag while still returning a text, so
        // the flag is read before the code is used.
        if (mod().bHayErrores)
            return std::nullopt;
        return codigo;
    }
    // Without a DI the operation has to exist in the management product. The number looked up
    // differs by mode: ProcessRC for an item without subitems, the management number otherwise.
    if (ExisteInternoEnTessora(b.sinSubitems ? processRC : b.internoGestion))
        return otros;
    MensajeInternoNoEncontrado(processRC);
    return std::nullopt;
}

// Writes the code into the group and counts it; false on a stop (an article without code).
bool registrarCodigo(EscritorXml &x, const Recordset &art, const QString &codigo, bool procesando)
{
    // The element is written before the check for a blank code. This leaves no trace on a stop,
    // because the caller then drops the whole local group without adding it to the output.
    x.elemento(QStringLiteral("productReferenceCodeID"), codigo);
    if (codigo.trimmed().isEmpty()) {
        // The message names the article by its alternative code when that is not blank, else by
        // IdArticulo. Unlike NumeroDeParte, it does not look at bCFG_OmitirCodigoAlternativo.
        const QString alternativo = texto(art, QStringLiteral("CodArtAlternativo"));
        detener(QStringLiteral("Articulo ")
                    + (alternativo.trimmed().isEmpty() ? texto(art, QStringLiteral("IdArticulo")) : alternativo)
                    + QStringLiteral(" sin productReferenceCode "),
                Icono::Critico, tituloPrograma());
        return false;
    }
    // Counting and the product code control come after the blank check, so an article that stops
    // the run is not counted. The same counter is handed to the profile that writes its own codes.
    ++mod().lArticulosProcesados;
    ControlPRC(codigo, false);
    LogDebug(lineaArticuloProcesado(codigo, procesando));
    return true;
}

// One article's group; false on a stop.
bool escribirArticulo(Busqueda &b, const Recordset &art, EscritorXml &x, int &linea)
{
    const auto &cfg = mod().ConfiguracionB2V;
    const Recordset &filaDeclarada = b.sinSubitems ? b.item : b.subitem;
    // The step number belongs to the caller, whose error handler puts it into the origin. It has
    // to be advanced before the calls it stands for.
    linea = 20;
    // The declared quantity is kept twice: as stored text for the log and as a number for the
    // comparison.
    const QString cantidadDeclaradaTexto = texto(filaDeclarada, QStringLiteral("CANTIDAD_DECLARADA"));
    const double cantidadDeclarada = EsNumero(cantidadDeclaradaTexto);
    const QString nroSubitemArt = texto(art, QStringLiteral("NroSubitem"));
    // The figure compared is the one for the article's group, not the article's own Cantidad. If
    // 10 are declared and the group gives 10, two articles of 4 and 6 both count as agreeing, and
    // their groups carry 4 and 6.
    const double cantidadAgrupada = GetCantidadSubitem(b.item, nroSubitemArt, b.internoGestion);
    const QString otros = texto(art, QStringLiteral("Otros"));
    // Begins with a closing bracket because the two log calls below put the opening bracket and a
    // number in front of it.
    const QString logArticulo = QStringLiteral("] PRC: ") + otros + QStringLiteral(" ART: ")
                                + texto(art, QStringLiteral("IdArticulo")) + QStringLiteral(" CantVDL: ")
                                + texto(art, QStringLiteral("Cantidad")) + QStringLiteral(" CantSIM: ")
                                + cantidadDeclaradaTexto;

    linea = 21;
    if (mismaCantidad(cantidadDeclarada, cantidadAgrupada)) {
        // A profile with its own code writes the complete fragment. This returns before
        // registrarCodigo, so the counting, the product code control and the blank check there do
        // not apply.
        if (b.perfil.ProductReferenceCodePropio()) {
            x.fragmento(b.perfil.GetProductReferenceCodePorPerfil(art, mod().lArticulosProcesados));
            return true;
        }
        // The group is built in a writer of its own and joins x once it is closed, so a stop
        // halfway leaves no open element in x.
        EscritorXml grupo;
        grupo.abrir(QStringLiteral("productReferenceCodeDetail"));
        grupo.elemento(QStringLiteral("productReferenceCodeQuantity"), texto(art, QStringLiteral("Cantidad")));
        linea = 22;
        bool procesando = false;
        const auto codigo = codigoConCantidadesIguales(b, art, procesando);
        // The order of the two tests matters: the code may be dereferenced only after the first
        // has ruled out an empty optional.
        if (!codigo || !registrarCodigo(grupo, art, *codigo, procesando))
            return false;
        linea = 23;
        grupo.elemento(QStringLiteral("productReferenceCodePartNumber"), NumeroDeParte(art));
        grupo.elemento(QStringLiteral("productReferenceCodeDJAINumber"), texto(b.item, QStringLiteral("DECLARACION_A_CANCELAR")));
        grupo.elemento(QStringLiteral("productReferenceCodeDJAIItemNumber"), texto(b.item, QStringLiteral("NRO_ITEM_A_CANCELAR")));
        grupo.elemento(QStringLiteral("productReferenceCodeDJAISubitemNumber"), texto(b.subitem, QStringLiteral("REFERENCIA")));
        grupo.elemento(QStringLiteral("productReferenceCodeSpecification"), texto(b.subitem, QStringLiteral("SUFIJOS_DE_VALOR")));
        // The article-invoice list grows here in the item mode only. A single article never gets
        // this far, so the product writer makes its entry instead.
        if (b.sinSubitems) {
            AgregarElementoLista(b.articulosFacturas, texto(art, QStringLiteral("IdExt")), texto(art, QStringLiteral("Factura_Nro")));
        }
        grupo.cerrar(QStringLiteral("productReferenceCodeDetail"));
        x.fragmento(grupo.texto());
        if (mod().bLogDetallado)
            LogDebug(QLatin1Char('[') + cuatroDigitos(nroSubitemArt) + logArticulo);
        return true;
    }

    // The quantities differ: the group tells the platform so, in the words it has always read.
    linea = 24;
    // Both clients get the article's real quantity despite the difference, but only in the item
    // mode. With subitems they receive the same text as the others.
    const bool rqONorbe = cfg.sCFG_ClienteRef == QLatin1String("RQ") || cfg.sCFG_ClienteRef == QLatin1String("NORBE");
    EscritorXml grupo;
    grupo.abrir(QStringLiteral("productReferenceCodeDetail"));
    // The quantity element may hold a sentence instead of a number. A difference is not a stop:
    // bHayErrores is not raised for it and the walk goes on to the next article.
    grupo.elemento(QStringLiteral("productReferenceCodeQuantity"),
                   b.sinSubitems ? (rqONorbe ? texto(art, QStringLiteral("Cantidad")) : QStringLiteral("No coinciden las cantidades"))
                                 : QStringLiteral("No coinciden las cantidades declaradas"));
    QString codigo;
    // RQ keeps Otros as its code, while NORBE shares just the quantity rule above and has its code
    // searched for. The search uses the default case and does not ask for bCFG_ReqDI_Impo.
    if (b.sinSubitems && cfg.sCFG_ClienteRef == QLatin1String("RQ")) {
        codigo = otros;
    } else {
        codigo = Get_ProcessReferenceCode_DI(otros, kCasoBusquedaPredeterminado);
        if (mod().bHayErrores)
            return false;
    }
    linea = 25;
    if (!registrarCodigo(grupo, art, codigo, false))
        return false;
    grupo.elemento(QStringLiteral("productReferenceCodePartNumber"), NumeroDeParte(art));
    // The item and subitem references go through cuatroDigitos here, whereas the agreeing branch
    // writes them as stored.
    if (b.sinSubitems) {
        grupo.elemento(QStringLiteral("productReferenceCodeDJAINumber"), texto(b.item, QStringLiteral("DECLARACION_A_CANCELAR")));
        grupo.elemento(QStringLiteral("productReferenceCodeDJAIItemNumber"),
                       cuatroDigitos(texto(b.item, QStringLiteral("NRO_ITEM_A_CANCELAR"))));
        grupo.elemento(QStringLiteral("productReferenceCodeDJAISubitemNumber"),
                       cuatroDigitos(texto(b.subitem, QStringLiteral("REFERENCIA"))));
        grupo.elemento(QStringLiteral("productReferenceCodeSpecification"), texto(b.subitem, QStringLiteral("SUFIJOS_DE_VALOR")));
    } else {
        // Written empty rather than left out, so that the group has the same elements in the same
        // order in both modes.
        grupo.elemento(QStringLiteral("productReferenceCodeDJAINumber"), QString());
        grupo.elemento(QStringLiteral("productReferenceCodeDJAIItemNumber"), QString());
        grupo.elemento(QStringLiteral("productReferenceCodeDJAISubitemNumber"), QString());
        grupo.elemento(QStringLiteral("productReferenceCodeSpecification"), QString());
    }
    grupo.cerrar(QStringLiteral("productReferenceCodeDetail"));
    x.fragmento(grupo.texto());
    // Labelled by the row's place in the result set, where the agreeing branch uses the article's
    // grouped subitem. The line is marked as an error although the group has been written.
    if (mod().bLogDetallado)
        LogDebug(QLatin1Char('[') + Formato::numero(art.AbsolutePosition() + 1, QStringLiteral("000")) + logArticulo
                 + QStringLiteral(" ERROR!!!"));
    return true;
}

} // namespace

// Serves the detail groups above and the single-article product as well, so a change of the rule
// reaches both forms of the output.
QString NumeroDeParte(const Recordset &articulo)
{
    const QString idArticulo = texto(articulo, QStringLiteral("IdArticulo"));
    if (mod().ConfiguracionB2V.bCFG_OmitirCodigoAlternativo)
        return idArticulo;
    const QString alternativo = texto(articulo, QStringLiteral("CodArtAlternativo"));
    return alternativo.trimmed().isEmpty() ? idArticulo : alternativo;
}

QString GetIMPOTag_productReferenceCodeDetail(const PerfilCliente &perfil, const Recordset &rsItem, const Recordset &rsSubitem,
                                              const QString &internoGestion, const QString &internoDI,
                                              QStringList &articulosFacturas, bool sinSubitems,
                                              FuenteArticulos &fuente, bool &itemCompleto)
{
    int linea = 1;
    try {
        const auto &cfg = mod().ConfiguracionB2V;
        LogDebug(QStringLiteral("[GetIMPOTag_productReferenceCodeDetail]"));
        Busqueda b{perfil, rsItem, rsSubitem, internoGestion, articulosFacturas, sinSubitems};

        const QString nroItem = texto(rsItem, QStringLiteral("NRO_ITEM"));
        const QString nroSubitem = texto(rsSubitem, QStringLiteral("NRO_SUBITEM"));
        const QString licencia = texto(rsItem, QStringLiteral("DECLARACION_A_CANCELAR"));
        const QString itemACancelar = texto(rsItem, QStringLiteral("NRO_ITEM_A_CANCELAR"));
        // A licence item cancelled as a whole is asked for under the subitem "0000".
        auto subitemACancelar = [&] {
            // Calling this also sets the caller's itemCompleto, and for items with subitems that
            // makes the product loop write one product with the item's values. It must therefore
            // run on each route that asks by cancellation.
            itemCompleto = ExisteCancelacionItemCompleto(itemACancelar, internoDI);
            return itemCompleto ? QStringLiteral("0000") : nroSubitem;
        };

        linea = 2;
        Sentencia sentencia;
        if (cfg.bCFG_OmitirRelacionDJDI) {
            sentencia = articulosQueCancelan(internoDI, licencia, itemACancelar, subitemACancelar());
        } else {
            LogDebug(QStringLiteral("Int Tessora:[") + internoGestion + QStringLiteral("] ProcessRC:[") + internoDI
                     + QLatin1Char(']'));
            // Equal numbers mean that the declaration's own operation holds the articles, so the
            // group is found by matching quantity and value. That lookup may return an empty
            // statement, which is dealt with below.
            if (internoGestion == internoDI) {
                LogDebug(QStringLiteral("Int Tessora y ProcessRC Coinciden"));
                sentencia = GetAnalisisQueryImpo(rsItem, rsSubitem, internoGestion);
            } else {
                LogDebug(QStringLiteral("Int Tessora y ProcessRC Difieren"));
                linea = 3;
                // The flags set by this call outlive the choice of statement: they decide the
                // message when no article is found and are at hand when the codes are looked up.
                if (ExisteDI(GetDataFromDB(QStringLiteral("ProcessRC")), b.tieneInfoDJAI, b.esMixto)) {
                    LogDebug(QStringLiteral("EXISTEDI"));
                    if (b.tieneInfoDJAI) {
                        LogDebug(QStringLiteral("DI_CONINFODJAI"));
                        // Evaluated before the branch because of its side effect: the IG06 route
                        // does not need the subitem, but itemCompleto has to be set there too.
                        const QString subitem = subitemACancelar();
                        if (mod().sDestinacion == QLatin1String("IG06") && perfil.BuscaCancelacionIG06()) {
                            QString declaracion, itemCancelado, subitemCancelado;
                            const long n = perfil.GetCancelacionItemPorPerfil(nroItem, declaracion, itemCancelado,
                                                                              subitemCancelado);
                            // Exactly one cancellation is accepted. With none or several the
                            // declaration would not be settled, so the flag is raised and the
                            // statement stays empty, which leads to the branch without articles.
                            if (n == 1)
                                sentencia = articulosDeCancelacion(internoDI, declaracion, cuatroDigitos(itemACancelar));
                            else
                                mod().bHayErrores = true;
                        } else {
                            sentencia = articulosQueCancelan(internoDI, licencia, cuatroDigitos(itemACancelar), subitem);
                        }
                    } else {
                        LogDebug(QStringLiteral("DI_SININFODJAI"));
                        // Without DJAI information the group is addressed directly by the declared
                        // item and subitem numbers. The comparison of quantities and values that
                        // GetAnalisisQueryImpo makes is not part of this route.
                        sentencia = SentenciaArticulosGrupo(internoGestion, nroItem, nroSubitem);
                    }
                } else {
                    LogDebug(QStringLiteral("NO EXISTEDI"));
                    sentencia = SentenciaArticulosGrupo(internoGestion, nroItem, nroSubitem);
                }
            }
        }

        linea = 10;
        LogDebug(QStringLiteral("ImpoTAG productReferenceCodeDetail: Item:") + nroItem + QStringLiteral(" - Subitem:")
                 + nroSubitem);
        Conexion &cn = conexionINTERNOS();
        cn.setSql(sentencia);
        LogDebug(QStringLiteral("[GetIMPOTag_productReferenceCodeDetail]-") + sentenciaConValores(sentencia));
        // No statement (no group matched, a failed cancellation lookup) is no article source.
        Recordset rs;
        // The short circuit keeps an empty statement from being opened. From here on it is treated
        // like a query that found nothing.
        const bool hayArticulos = !sentencia.texto.isEmpty() && cn.crearrs(rs);
        if (!hayArticulos) {
            // Two routes stop with a message. On the others the text returned is empty and this
            // block raises no flag, so unless an earlier step did, the product is written without
            // article data.
            if (cfg.bCFG_OmitirRelacionDJDI) {
                detener(QStringLiteral("No se encontro en el archivo DI (") + internoDI
                            + QStringLiteral(") la referencia al/los articulos \r\nque se cancela/n en la [") + licencia
                            + QStringLiteral("] ITEM [") + itemACancelar + QStringLiteral("]\r\na la que hace referencia el [")
                            + texto(rsItem, QStringLiteral("IDN_DESPACHO")) + QStringLiteral("] ITEM [") + nroItem
                            + QStringLiteral("] SUBITEM [") + nroSubitem
                            + QStringLiteral("]\r\nLa generacion del archivo de retorno se cancelará"),
                        Icono::Critico, tituloPrograma());
            } else if (b.tieneInfoDJAI) {
                detener(QStringLiteral("No se encontro en el archivo DI algun articulo que haga referencia a la cancelacion de la \r\n"
                                       "DJAI: [")
                            + licencia + QStringLiteral("] Item: [") + nroItem + QStringLiteral("] Subitem: [") + nroSubitem
                            + QStringLiteral("]\r\nVerifique que cada articulo declarado en el archivo DI cancele los "
                                             "items/subitems de la DJAI segun lo informado en la \r\noficialización [")
                            + texto(rsItem, QStringLiteral("IDN_DESPACHO")).toUpper()
                            + QStringLiteral("]\r\nLa generacion del archivo de retorno se cancelará"),
                        Icono::Critico, tituloPrograma());
            }
            return {};
        }

        linea = 11;
        LogDebug(QStringLiteral("[IMPO] - ITEM: ") + nroItem + QStringLiteral(" SUBITEM: ") + nroSubitem
                 + QStringLiteral(" agrupados ") + QString::number(rs.RecordCount()) + QStringLiteral(" arts."));
        // The product group writes a single article itself; several are walked here on the same
        // result set that the product group receives.
        fuente.rs = rs;
        // Set before the walk, because the caller has to learn of the articles even when the text
        // returned is empty, as it is for a single one.
        fuente.entregada = true;
        if (fuente.rs.RecordCount() == 1)
            return {};
        EscritorXml x;
        // A reference, not a second result set: the walk moves the cursor the caller will see.
        // Whoever reads an article afterwards must first go back to the first row.
        Recordset &articulos = fuente.rs;
        while (!articulos.Eof()) {
            // A stop drops the groups already written for earlier articles, but their counts and
            // product code control calls are not taken back.
            if (!escribirArticulo(b, articulos, x, linea))
                return {};
            articulos.MoveNext();
        }
        return x.texto();
    } catch (const ErrorSistema &e) {
        throw ErrorSistema(kErrorProductoImpo, e.descripcion() + QStringLiteral("\r\n\r\n"),
                           kProcedimiento + QStringLiteral(" linea ") + QString::number(linea) + QStringLiteral("::")
                               + e.origen());
    }
}
