#include "documento_despacho.h"

#include "caratula.h"
#include "outbound/core/puntos_perfil.h"

#include "components/cache_lecturas.h"
#include "components/cajas_diferidas.h"
#include "components/dialogos.h"
#include "components/escritor_archivo.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "components/sistema_archivos.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/fallas_generacion.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/marcas_estado.h"
#include "outbound/core/mod_main.h"
#include "common/identidad.h"
#include "outbound/core/relaciones.h"
#include "entidades.h"
#include "escritor_xml.h"
#include "grupo_item.h"
#include "obligaciones_item.h"
#include "outbound/import_detail/relacion_licencia.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

const QString kCrLfDespacho = QStringLiteral("\r\n");

// "PB2VV:" carries the program's major, minor and revision numbers.
QString versionPrograma()
{
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    QStringList r;
    for (int i = 0; i < 3; ++i)
        r << QString::number(partes.value(i).toInt());
    return r.join(QLatin1Char('.'));
}

long contar(Conexion &cn, const QString &sql, const QVariantList &parametros)
{
    cn.setSql(sql, parametros);
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    return static_cast<long>(rs.campo(QStringLiteral("Total")).toLongLong());
}

void mensajeErrores(const QString &brokerRC, const QString &processRC)
{
    ui().mensaje(QStringLiteral("Se encontraron errores, generacion de archivo cancelado (") + brokerRC +
                     QStringLiteral(" - ") + processRC + QLatin1Char(')'),
                 Icono::Critico, Botones::Aceptar, QStringLiteral("Generacion archivos B2V"));
}

// The checks of step 6: articles written against articles expected, and the product codes.
bool articulosCompletos(const PerfilCliente &perfil, bool importacion)
{
    EstadoB2V &m = mod();
    if (m.lArticulosIndicados == m.lArticulosProcesados) {
        if (!importacion)
            return true;
        if (m.aCodigosPRC.size() == m.lArticulosProcesados) {
            LogDebug(QStringLiteral("Se procesaron correctamente [%1] articulos.").arg(m.lArticulosIndicados));
            return true;
        }
        if (!RequierePRCPorPerfil(perfil))
            return true;
        ui().mensaje(QStringLiteral("Error validando articulos procesados, se cancelara la generacion del archivo."),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
        m.bHayErrores = true;
        return false;
    }
    const QString comparacion = m.lArticulosIndicados > m.lArticulosProcesados
                                    ? QStringLiteral("] es menor a los indicados: [")
                                    : QStringLiteral("] es mayor a los indicados: [");
    const QString texto = QStringLiteral("La cantidad de articulos procesados: [%1").arg(m.lArticulosProcesados) +
                          comparacion + QStringLiteral("%1]").arg(m.lArticulosIndicados);
    LogDebug(texto);
    ui().mensaje(texto, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    m.bHayErrores = true;
    return false;
}

} // namespace

QString CabeceraDocumento()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>") +
           ComentarioCabecera(GetNombreEquipo(), GetNombreUsuario(), versionPrograma());
}

void EscribirDocumento(const QString &ruta, QString texto)
{
    // The platform reads the decimal point; the numbers were written with the workstation's comma.
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    EscritorArchivo &escritor = requerido(mod().oManejo, QStringLiteral("oManejo"));
    escritor.setUbicacion_archivo(ruta);
    escritor.crear_archivo();
    escritor.escribir(texto);
    escritor.cerrar_archivo();
}

QString ItemsDeclaracion::construir(const PerfilCliente &perfil, const QString &sMonedaFOB, const QString &sMonedaFlete,
                                   const QString &sMonedaSeguro, const QString &sCondicionVenta,
                                   const QString &sInterno, const QString &sLetraOperacion,
                                   const QString &sProcessRC) const
{
    return GetItemInfo(perfil, sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sInterno, sLetraOperacion,
                       sProcessRC);
}

QString ReferenciaParaArchivo(const QString &sReferencia)
{
    static const QString kProhibidos = QStringLiteral("/\\:*?\"<>|");
    QString r = sReferencia;
    for (QChar &c : r) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || kProhibidos.contains(c))
            c = QLatin1Char('_');
    }
    return r;
}

QString NombreArchivoDespacho(const QString &sPrefijo, const QString &sLetra, const QString &sReferencia,
                              const QDateTime &momento)
{
    // The prefix comes from the settings table: cleaned like the reference, so that no setting can
    // move the document out of the XML folder.
    return ReferenciaParaArchivo(sPrefijo) + QLatin1Char('_') + sLetra + QLatin1Char('_') + ReferenciaParaArchivo(sReferencia) +
           QLatin1Char('_') + momento.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString ComentarioCabecera(const QString &equipo, const QString &usuario, const QString &version)
{
    return QStringLiteral("<!--") +
           ComentarioXml(kCrLfDespacho + QStringLiteral("HostName/UserName:") + equipo + QLatin1Char('/') + usuario + kCrLfDespacho +
                         QStringLiteral("PB2VV:") + version + kCrLfDespacho) +
           QStringLiteral("-->") + kCrLfDespacho;
}

QString RutaArchivoDespacho(const QString &sNombre)
{
    return Rutas::unir(mod().ConfiguracionB2V.sCFG_RUTAXML, sNombre + QStringLiteral(".xml"));
}

long ContarArticulosAProcesar(const QString &sBrokerRC, const QString &sProcessRC)
{
    const EstadoB2V &m = mod();
    Conexion &cn = requerido(m.cnINTERNOS, QStringLiteral("cnINTERNOS"));
    const QString subitems = QStringLiteral("SELECT COUNT(*) AS Total FROM subitems WHERE INTERNO = ?");
    const QString art = QStringLiteral("SELECT COUNT(*) AS Total FROM art WHERE INTNRO = ?");
    long total = 0;
    if (m.sTipoOperacion == QLatin1String("I") && sBrokerRC != sProcessRC) {
        if (m.ConfiguracionB2V.sCFG_ClienteRef == QLatin1String("KD") && IS_DI_Mixto(sProcessRC)) {
            LogDebug(sProcessRC + QStringLiteral("Destinacion:") + m.sDestinacion);
            // A mixed DI carries the articles of both regimes; a TG declaration takes the ones that
            // are not "Normal - Integral", any other declaration those that are.
            const QString condicion = m.sDestinacion.contains(QLatin1String("TG"))
                                          ? QStringLiteral(" AND invoiceitemregime <> ?")
                                          : QStringLiteral(" AND invoiceitemregime = ?");
            total = contar(cn, art + condicion, {sProcessRC, QStringLiteral("Normal - Integral")});
        } else if (ExisteInternoEnTessora(sProcessRC)) {
            total = contar(cn, subitems, {sProcessRC});
        } else {
            total = contar(cn, art, {sProcessRC});
        }
    } else {
        // Imports whose two codes agree, exports, other operations, and any type the list may add:
        // the subitems that the management product prepared for the interno.
        total = contar(cn, subitems, {sBrokerRC});
    }
    LogDebug(QStringLiteral("Articulos a procesar:%1").arg(total));
    return total;
}

void XMLDespacho(const PerfilCliente &perfil)
{
    XMLDespacho(perfil, ItemsDeclaracion());
}

DocumentoEscrito::~DocumentoEscrito()
{
    if (m_conservar)
        return;
    try {
        const SistemaArchivos propio;
        const std::shared_ptr<SistemaArchivos> &sistema = mod().oSistema;
        (sistema ? *sistema : propio).borrarArchivo(m_ruta);
    } catch (const ErrorSistema &e) {
        // On Windows a file that another program holds open (an antivirus, a viewer) cannot be
        // deleted: it stays beside the good documents, and whoever looks at the folder must know.
        WriteLog(QStringLiteral("El archivo ") + m_ruta + QStringLiteral(" del documento no generado no se pudo borrar (") +
                 e.descripcion() + QStringLiteral("): no debe enviarse."));
        if (m_fallas)
            m_fallas->setArchivoNoBorrado(m_ruta);
    }
}

bool MarcarProcesado(const PerfilCliente &perfil, const QString &despacho, const QString &nombre, FallasGeneracion *fallas)
{
    if (!fallas) {
        Set_Procesado(perfil, despacho, nombre);
        return true;
    }
    // The profile's mark (the registered file, KD) follows the declaration's row: when it fails the
    // document is removed, and the row must not name it. What either step would tell the operator
    // waits until the declaration database is free again: a box up while the row is locked would hold
    // every other workstation's writes for as long as it stayed.
    // Declared first, the boxes show after the transaction has ended, on every way out.
    CajasDiferidas cajas;
    Transaccion marca(conexionHISTORIAL());
    Set_Procesado(perfil, despacho, nombre);
    if (fallas->hayFallas())
        return false;
    marca.commit();
    return true;
}

void XMLDespacho(const PerfilCliente &perfil, const ConstructorItems &items, FallasGeneracion *fallas)
{
    EstadoB2V &m = mod();
    // A document logs some fifty lines per item: the day's file stays open for the whole run.
    LogDiarioAbierto logAbierto;
    // The lookups of a large declaration repeat the same reads for every item and subitem: for this
    // run each read is sent once until a change is written (cache_lecturas.h).
    std::vector<std::unique_ptr<LecturasRecordadas>> lecturas;
    for (const auto *cn : {&m.cnHISTORIAL, &m.cnINTERNOS, &m.cnNCM}) {
        if (*cn)
            lecturas.push_back(std::make_unique<LecturasRecordadas>(**cn));
    }
    // Each currency's rate row is written once in this document (EquivalenciaMonedas).
    m.tiposCambioRegistrados.emplace();
    const std::unique_ptr<EstadoB2V, void (*)(EstadoB2V *)> sinTiposCambio(
        &m, [](EstadoB2V *e) { e->tiposCambioRegistrados.reset(); });
    int linea = 10;
    try {
        m.lArticulosIndicados = 0;
        m.lArticulosProcesados = 0;
        ControlPRC(QString(), true);

        linea = 20;
        QString xml = CabeceraDocumento();
        xml += QStringLiteral("<Broker2Vandrel>");

        linea = 30;
        m.sLetraOperacion = m.sDespachoActual.mid(5, 1).toUpper();
        QString tag;
        bool importacion = false;
        if (m.sLetraOperacion == QLatin1String("I") || m.sLetraOperacion == QLatin1String("D") ||
            m.sLetraOperacion == QLatin1String("T")) {
            tag = QStringLiteral("importDeclaration");
            importacion = true;
        } else if (m.sLetraOperacion == QLatin1String("E") || m.sLetraOperacion == QLatin1String("R")) {
            tag = QStringLiteral("exportDeclaration");
        } else {
            // This declaration cannot be written; the program goes on with the next one.
            ui().mensaje(QStringLiteral("Tipo de Operacion no soportada por esta version del programa:") + kCrLfDespacho +
                             QStringLiteral("SubReg:") + m.sLetraOperacion + kCrLfDespacho + QStringLiteral("Despacho:") +
                             m.sDespachoActual + kCrLfDespacho + kCrLfDespacho + kDocumentoNoGenerado,
                         Icono::Critico, Botones::Aceptar, tituloPrograma());
            m.bHayErrores = true;
            return;
        }

        linea = 40;
        QString sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sBrokerRC, sProcessRC;
        const QString caratula =
            GetCaratulaInfo(perfil, sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sBrokerRC, sProcessRC);
        if (m.bHayErrores)
            return;
        if (caratula.isEmpty()) {
            // A declaration without its header row has nothing to send.
            m.bHayErrores = true;
            mensajeErrores(sBrokerRC, sProcessRC);
            return;
        }
        xml += QLatin1Char('<') + tag + QLatin1Char('>') + caratula;

        linea = 50;
        xml += items.construir(perfil, sMonedaFOB, sMonedaFlete, sMonedaSeguro, sCondicionVenta, sBrokerRC,
                               m.sLetraOperacion, sProcessRC);
        if (m.bHayErrores) {
            mensajeErrores(sBrokerRC, sProcessRC);
            return;
        }

        linea = 60;
        if (!articulosCompletos(perfil, importacion))
            return;

        linea = 70;
        xml += GetFacturas();
        xml += perfil.GetDeclarationDocumentsPorPerfil();
        xml += GetDeclarationFlexFieldsPerfil(perfil, tag);
        xml += QStringLiteral("</") + tag + QLatin1Char('>') + QStringLiteral("</Broker2Vandrel>");
        if (m.bHayErrores) {
            // A client addition that failed has shown its message; the document stays unwritten.
            mensajeErrores(sBrokerRC, sProcessRC);
            return;
        }

        linea = 80;
        if (sBrokerRC.trimmed().isEmpty()) {
            sBrokerRC = ObtenerNombreArchivo();
            if (m.bHayErrores)
                return;
        }
        if (!m.Chk_OLDFILES)
            sBrokerRC.replace(QLatin1Char('/'), QLatin1Char('_'));
        sBrokerRC.replace(QLatin1Char('#'), QLatin1Char('_'));

        linea = 90;
        const QString prefijo = importacion ? m.ConfiguracionB2V.sCFG_PrefijoVandrel
                                            : m.ConfiguracionB2V.sCFG_PrefijoVandrelExpo;
        const QString nombre =
            NombreArchivoDespacho(prefijo, m.sLetraOperacion, sProcessRC, QDateTime::currentDateTime());
        const QString ruta = RutaArchivoDespacho(nombre);
        // A read or a store that failed on the way left its value out of the document.
        if (fallas && fallas->hayFallas())
            return;
        EscribirDocumento(ruta, xml);
        DocumentoEscrito escrito(ruta, fallas);

        linea = 100;
        m.dFinGeneracion = QDateTime::currentDateTime();

        // The document is generated once it is marked processed: an error there leaves no file that
        // could be taken for a good one, and no word that it was generated.
        linea = 110;
        if (!MarcarProcesado(perfil, m.sDespachoActual, nombre, fallas))
            return;
        escrito.conservar();

        linea = 100;
        EstadoPrincipal(QStringLiteral("Operacion ") + m.sDespachoActual +
                           QStringLiteral(" Completada. Se ha generado el archivo ") + ruta);
        ui().mensaje(QStringLiteral(" El archivo se ha generado. [Tiempo empleado: %1 segundos]")
                             .arg(m.dInicioGeneracion.secsTo(m.dFinGeneracion)) +
                         kCrLfDespacho + QStringLiteral(" Ubicacion: ") +
                         Rutas::unir(m.ConfiguracionB2V.sCFG_RUTAXML, nombre + QStringLiteral(".XML")) + kCrLfDespacho +
                         QStringLiteral(" La informacion esta lista para subirlo a la carpeta FTP de Vandrel"),
                     Icono::Informacion, Botones::Aceptar, tituloPrograma());

        linea = 120;
        LogDebug(QStringLiteral("RegistrarOperacion") +
                 (m.ConfiguracionB2V.bCFG_RegistrarOperacion ? QStringLiteral("True") : QStringLiteral("False")));
        if (m.ConfiguracionB2V.bCFG_RegistrarOperacion)
            RegistrarOperacion(perfil, nombre, sProcessRC, sBrokerRC, QString());
    } catch (const ErrorSistema &e) {
        ui().mensaje(e.descripcion() + kCrLfDespacho + QString::number(e.numero()) +
                         QStringLiteral("XMLDespacho linea %1::").arg(linea) + e.origen(),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        m.bHayErrores = true;
    }
}
