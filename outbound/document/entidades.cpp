/*
 * Builds the XML groups of an operation's entities from the rows of requestentityvdl. Both getters
 * end in gruposEntidad, which runs one or more statements and writes a group per distinct row;
 * they differ in how the statement is chosen when the caller brings none. The import getter may
 * first have to settle which operation number to read under, and can stop the document there.
 * EntityQueryByITEM prepares the statements for a list of articles, and its result is meant to be
 * handed to a getter. Failures that are not thrown show as an empty result together with
 * mod().bHayErrores.
 */
#include "entidades.h"

#include "escritor_xml.h"

#include "components/dialogos.h"
#include "components/sentencias_en_partes.h"
#include "outbound/core/campos_despacho.h"
#include "outbound/core/conversiones.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/relaciones.h"
#include "outbound/import_detail/auxiliares_impo.h"
#include "outbound/import_detail/relacion_licencia.h"

#include <algorithm>
#include <vector>

namespace {

// Each name serves twice, as a column of the SELECT and as the XML element written from it, so a
// change here alters both the query and the document, including the order of the elements.
const char *const kColumnas[] = {"entityType",    "entityReferenceCode", "entityName",
                                 "entityCountry", "entityAddress",       "entityCity",
                                 "entityState",   "entityPostalCode",    "entityPhone"};

QString columnasEntidad()
{
    QStringList c;
    for (const char *col : kColumnas)
        c << QString::fromLatin1(col);
    // Selected because the statements sort by it and the parts are merged on it; it stays out of
    // kColumnas so that it never becomes an XML element.
    c << QStringLiteral("RequestEntityID");
    return c.join(QStringLiteral(", "));
}

// The article line is part of the condition even when itemRef is 0, so 0 finds the rows stored
// with ITEMARTID 0 and not those of every article.
Sentencia sentenciaPropia(const QString &interno, long itemRef, const QString &factura)
{
    Sentencia s(QStringLiteral("SELECT DISTINCT %1 FROM requestentityvdl WHERE INTNRO = ? AND ITEMARTID = ?")
                    .arg(columnasEntidad()),
                {interno, QVariant::fromValue<qlonglong>(itemRef)});
    // The condition and its value are added together, since the placeholders are filled by
    // position. An empty invoice leaves the rows of all invoices in.
    if (!factura.isEmpty()) {
        s.texto += QStringLiteral(" AND INVOICENUMBER = ?");
        s.parametros << factura;
    }
    s.texto += QStringLiteral(" ORDER BY RequestEntityID");
    return s;
}

QString gruposEntidad(const QVector<Sentencia> &partes, long itemRef)
{
    // The tag depends on itemRef alone, not on what the statements select: 57 gives
    // declarationItemEntity, 0 gives declarationEntity.
    const QString elemento = itemRef > 0 ? QStringLiteral("declarationItemEntity") : QStringLiteral("declarationEntity");
    Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
    Recordset rs;
    // The empty text returned here looks the same to the caller as an operation without entities.
    if (!SentenciasEnPartes::abrirDistintas(cn, partes, QStringLiteral("RequestEntityID"), rs))
        return {};
    EscritorXml x;
    for (; !rs.Eof(); rs.MoveNext()) {
        x.abrir(elemento);
        for (const char *col : kColumnas) {
            const QString nombre = QString::fromLatin1(col);
            x.elemento(nombre, EsNulo(rs.campo(nombre)));
        }
        x.cerrar(elemento);
    }
    return x.texto();
}

} // namespace

// Only shows the box; the caller has to set bHayErrores and leave.
void MensajeDIIncompleto(const QString &processRC)
{
    const QString crlf = QStringLiteral("\r\n");
    ui().mensaje(QStringLiteral("Interno ") + processRC + QStringLiteral(" no encontrado en el ProcesoVandrel (Paso 1).") +
                     crlf + QStringLiteral("La operación finalizará. ") + crlf + crlf +
                     QStringLiteral("Genere dicho interno incorporando en el Paso 1 , el archivo \"DI\" asociado a la "
                                    "\"IC\" ,") +
                     crlf + QStringLiteral("posteriormente vuelva a generar el XML de la DI. ") + crlf,
                 Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Requerimientos de generacion del DI incompleto."));
}

QString GetIMPOTAG_declarationEntity(const QString &sInterno, long itemRef, const QString &sFactura,
                                     const QVector<Sentencia> &sentencia)
{
    // Marks the step reached, for the origin text of an error. A failure while the rows are read
    // is reported with "linea 50::" before its own origin.
    int linea = 10;
    try {
        QVector<Sentencia> s = sentencia;
        // With statements given, sInterno and sFactura are not used, and itemRef only chooses the
        // tag.
        if (s.isEmpty()) {
            linea = 20;
            if (mod().ConfiguracionB2V.bCFG_ReqDI_Impo) {
                const QString processRC = GetDataFromDB(QStringLiteral("ProcessRC"));
                bool tieneDJAI = false;
                bool mixto = false;
                linea = 30;
                if (ExisteDI(processRC, tieneDJAI, mixto)) {
                    WriteLog(QStringLiteral("existeDI ") +
                             (tieneDJAI ? QStringLiteral("Tiene InfoDJAI") : QStringLiteral("NO Tiene InfoDJAI")));
                    // The entities are read under processRC here, not under the sInterno received.
                    s = {sentenciaPropia(processRC, itemRef, sFactura)};
                } else {
                    WriteLog(QStringLiteral("NO existeDI"));
                    linea = 40;
                    if (ExisteInternoEnTessora(processRC)) {
                        WriteLog(QStringLiteral("NoExisteInternoEnTessora"));
                        s = {sentenciaPropia(sInterno, itemRef, sFactura)};
                    } else {
                        MensajeDIIncompleto(processRC);
                        // Empty text is also a normal result, so the flag is what tells the caller
                        // to abandon the document.
                        mod().bHayErrores = true;
                        return {};
                    }
                }
            } else {
                s = {sentenciaPropia(sInterno, itemRef, sFactura)};
            }
        }
        linea = 50;
        return gruposEntidad(s, itemRef);
    } catch (const ErrorSistema &e) {
        // The number is replaced and the description kept; the origin grows at the front, so it
        // reads from the outer routine to the inner one.
        throw ErrorSistema(kErrorEntidadProducto, e.descripcion(),
                           QStringLiteral("GetIMPOTAG_declarationEntity linea %1::").arg(linea) + e.origen());
    }
}

QString GetEXPOTAG_declarationEntity(const QString &sInterno, long itemRef, const QString &sFactura,
                                     const QVector<Sentencia> &sentencia)
{
    return gruposEntidad(sentencia.isEmpty() ? QVector<Sentencia>{sentenciaPropia(sInterno, itemRef, sFactura)} : sentencia,
                         itemRef);
}

QStringList NuevaListaArticulos()
{
    // The empty first entry makes articles start at position 1, and their count is the size less
    // one.
    return QStringList{QString()};
}

QVector<Sentencia> EntityQueryByITEM(const QString &sInterno, const QStringList &lista)
{
    if (lista.size() <= 1)
        return {};
    try {
        struct Par
        {
            qlonglong referencia;
            QString factura;
        };
        std::vector<Par> pares;
        for (const QString &entrada : lista) {
            if (entrada.trimmed().isEmpty())
                continue;
            // "57|||A-12" has its separator at 2, so the reference is "57" and the invoice starts
            // at 5, "A-12". Without a separator the whole entry is the reference and the invoice
            // is empty.
            const qsizetype corte = entrada.indexOf(QStringLiteral("|||"));
            const QString referencia = corte < 0 ? entrada : entrada.left(corte);
            const QString factura = corte < 0 ? QString() : entrada.mid(corte + 3);
            bool ok = false;
            const qlonglong ref = referencia.trimmed().toLongLong(&ok);
            // Caught at the end of this same function, so one bad reference discards the
            // statements for the whole list.
            if (!ok)
                throw ErrorSistema(13, QStringLiteral("Type mismatch"));
            pares.push_back({ref, factura});
        }
        if (pares.empty())
            return {};
        // Each alternative names the operation itself, so that each one is looked up on the entities'
        // index of operation, article line and invoice; one test of the operation around all of them
        // leads SQLite to walk every entity of the operation for every item. SQLite then gives rows of
        // the same RequestEntityID in the order of the alternatives: written in the order of their
        // article lines, which is the order the reading stored the entities in, they come in the order
        // the operation's list gives them.
        std::stable_sort(pares.begin(), pares.end(),
                         [](const Par &a, const Par &b) { return a.referencia < b.referencia; });
        // The parts follow one another in that order, so that rows of the same RequestEntityID still
        // come in the order of their article lines when the parts' rows are put together.
        QVector<Sentencia> partes;
        const int total = static_cast<int>(pares.size());
        // 450 articles, for example, need at least three statements.
        for (const auto &[inicio, cantidad] : SentenciasEnPartes::tramos(total, kArticulosPorConsultaEntidades)) {
            QStringList condiciones;
            QVariantList parametros;
            for (int i = inicio; i < inicio + cantidad; ++i) {
                const Par &par = pares[static_cast<size_t>(i)];
                // The three placeholders must keep the order in which the values are appended
                // below.
                condiciones << QStringLiteral("(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?)");
                parametros << sInterno << par.referencia << par.factura;
            }
            // DISTINCT works within one part; an entity found by two parts is left for
            // gruposEntidad to merge on RequestEntityID.
            Sentencia s(QStringLiteral("SELECT DISTINCT %1 FROM requestentityvdl WHERE %2 ORDER BY RequestEntityID")
                            .arg(columnasEntidad(), condiciones.join(QStringLiteral(" OR "))),
                        parametros);
            WriteLog(QStringLiteral("EntityQueryByItem :") + AuxiliaresImpo::sentenciaConValores(s));
            partes.append(s);
        }
        return partes;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("EntityQueryByITEM"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
        mod().bHayErrores = true;
        return {};
    }
}
