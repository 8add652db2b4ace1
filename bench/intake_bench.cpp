// The intake of an inbound document against its floor. A generated import document of 1,000 and
// 10,000 invoice-item lines (one process, one invoice, a few distinct units and countries) is read by
// the reading run as the operator starts it (the invoice choice takes every invoice, messages are
// answered by the scripted seam); the floor parses the same file with the same parser and inserts the
// same rows (the operation, its articles and its invoice) with prepared statements in one transaction
// on the same database. Both run in this one process, so their ratio holds on a shared machine.

#include "rondas.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/rutinas_sqlite.h"
#include "db/bases_de_datos.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/documento_xml.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const char *const kUnidades[] = {"KGM", "UNI", "MTR"};
const char *const kUnidadesAduana[] = {"01", "07", "02"};
const char *const kPaises[] = {"DE", "CN", "US", "BR", "IT"};
const char *const kPaisesAduana[] = {"438", "310", "212", "203", "417"};

QByteArray documento(int items)
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Vandrel2Broker>\n<importProcess>\n"
                   "<processWaybill><waybillReferenceCode>BENCH-1</waybillReferenceCode>"
                   "<waybillBrokerReference>BRK-1</waybillBrokerReference></processWaybill>\n"
                   "<processInvoice><invoiceNumber>F-1</invoiceNumber><invoiceReferenceCode>R-1</invoiceReferenceCode>"
                   "<invoiceNetWeight>1</invoiceNetWeight><invoiceIncoterms>FOB</invoiceIncoterms>"
                   "<invoiceCurrency>USD</invoiceCurrency><invoiceType>Comercial</invoiceType>"
                   "<invoiceExportType></invoiceExportType>\n";
    for (int i = 1; i <= items; ++i) {
        const QByteArray n = QByteArray::number(i);
        d += "<invoiceItem><invoiceItemReferenceCode>" + n + "</invoiceItemReferenceCode>"
             "<invoiceItemRegime>Normal - Integral</invoiceItemRegime>"
             "<invoiceItemPartNumber>PN-" + n + "</invoiceItemPartNumber>"
             "<invoiceItemDescription>Articulo " + n + "</invoiceItemDescription>"
             "<invoiceItemHTS>848210100000</invoiceItemHTS><invoiceItemQuantity>4</invoiceItemQuantity>"
             "<invoiceItemUnitPrice>2.5</invoiceItemUnitPrice><invoiceItemTotalPrice>10</invoiceItemTotalPrice>"
             "<invoiceItemUnitNetWeight>0.25</invoiceItemUnitNetWeight><invoiceItemTotalNetWeight>1</invoiceItemTotalNetWeight>"
             "<invoiceItemTotalGrossWeight>1.5</invoiceItemTotalGrossWeight>"
             "<invoiceItemMeasureUnity>" + QByteArray(kUnidades[i % 3]) + "</invoiceItemMeasureUnity>"
             "<invoiceItemCountryOfOrigin>" + QByteArray(kPaises[i % 5]) + "</invoiceItemCountryOfOrigin>"
             "<invoiceItemFlexField><flexFieldName>MARCA</flexFieldName><flexFieldValue>M" + n + "</flexFieldValue>"
             "</invoiceItemFlexField></invoiceItem>\n";
    }
    d += "</processInvoice>\n</importProcess>\n</Vandrel2Broker>\n";
    return d;
}

class SinDialogo : public DialogoRelacion
{
public:
    void mostrar(TipoRelacion, EstadoVandrel &) override {}
};

struct Mundo
{
    QTemporaryDir carpeta;
    std::unique_ptr<DataGateway> gateway;
    EstadoVandrel estado;
    DialogosGuionados dialogos;
    std::map<int, QString> documentos;
    QString baseInternos;

    Mundo()
    {
        BasesDeDatos::registrarRutinas();
        const QString ini = BasesDeDatos::crearOficina(carpeta.path());
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
        gateway->LoadParameters();
        estado.cnINTERNOS = gateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
        estado.cnCATALOGOS = gateway->getDataConnectionByEntity(QStringLiteral("CATALOGOS"));
        estado.cnHISTORIAL = gateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
        estado.iUsarLecturaBrokerDeDI = 1;
        estado.sVersionPrograma = QStringLiteral("1.0.0");
        Conexion &cn = *estado.cnINTERNOS;
        for (int i = 0; i < 3; ++i) {
            cn.setSql(QStringLiteral("INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES (?, ?)"),
                      {QString::fromLatin1(kUnidades[i]), QString::fromLatin1(kUnidadesAduana[i])});
            cn.ejecutar();
        }
        for (int i = 0; i < 5; ++i) {
            cn.setSql(QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES (?, ?)"),
                      {QString::fromLatin1(kPaises[i]), QString::fromLatin1(kPaisesAduana[i])});
            cn.ejecutar();
        }
        for (int n : {1000, 10000}) {
            const QString ruta = carpeta.filePath(QStringLiteral("bench_%1.xml").arg(n));
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            f.write(documento(n));
            documentos[n] = ruta;
        }
        baseInternos = carpeta.filePath(QStringLiteral("Corvane/Bases/internos.db"));
    }

    // The rows of the operation go, so the next reading stores it under the same name.
    void limpiar()
    {
        Conexion &cn = *estado.cnINTERNOS;
        for (const char *t : {"DELETE FROM INTN", "DELETE FROM ART", "DELETE FROM FACTURAS", "DELETE FROM DESCARGAS_ART",
                              "DELETE FROM flexsV2B", "DELETE FROM RequestEntityVdl"}) {
            cn.setSql(QString::fromLatin1(t));
            cn.ejecutar();
        }
    }

    static Mundo &uno()
    {
        static Mundo m;
        return m;
    }
};

QString propio(int items)
{
    Mundo &m = Mundo::uno();
    DialogosInstalados instalados(m.dialogos);
    SinDialogo relaciones;
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas(m.estado);
    SeleccionTodasLasFacturas facturas;
    m.dialogos.mensajes.clear();
    CorridaLectura corrida(ContextoLectura{m.estado, relaciones, lista, descargas, facturas}, nullptr);
    const ResultadoCorrida r = corrida.sProcesar(m.documentos[items]);
    if (r.internosCreados.size() != 1)
        return m.dialogos.textos().join(QLatin1Char('|'));
    return {};
}

QString piso(int items)
{
    Mundo &m = Mundo::uno();
    // The same database through Qt's driver alone, with the collation its tables declare.
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("piso_intake"))
                          ? QSqlDatabase::database(QStringLiteral("piso_intake"))
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("piso_intake"));
    if (!db.isOpen()) {
        db.setDatabaseName(m.baseInternos);
        if (!db.open())
            return QStringLiteral("cannot open the database");
        RutinasSqlite::prepararBase(db, QStringLiteral("INTERNOS"));
    }
    const std::map<QString, QString> unidades = {{"KGM", "01"}, {"UNI", "07"}, {"MTR", "02"}};
    const std::map<QString, QString> paises = {{"DE", "438"}, {"CN", "310"}, {"US", "212"}, {"BR", "203"}, {"IT", "417"}};
    {
        {
            QFile f(m.documentos[items]);
            f.open(QIODevice::ReadOnly);
            const NodoXml doc = cargarDocumentoXml(f.readAll(), m.documentos[items]);
            const NodoXml &proceso = doc.buscar(QStringLiteral("Vandrel2Broker"))->hijos.front();
            const NodoXml &factura = *proceso.hijo(QStringLiteral("processInvoice"));
            const auto t = [](const NodoXml &e, const char *n) { return e.hijo(QString::fromLatin1(n))->texto(); };
            db.transaction();
            QSqlQuery intn(db);
            intn.prepare(QStringLiteral("INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, "
                                        "INTALTA, INTTYPE, INTMFB) VALUES (?, ?, ?, 'N', ?, 'IP', ?)"));
            const NodoXml &waybill = *proceso.hijo(QStringLiteral("processWaybill"));
            intn.addBindValue(t(waybill, "waybillReferenceCode"));
            intn.addBindValue(t(waybill, "waybillBrokerReference"));
            intn.addBindValue(t(waybill, "waybillReferenceCode"));
            intn.addBindValue(QDate::currentDate());
            intn.addBindValue(t(factura, "invoiceCurrency"));
            if (!intn.exec())
                return intn.lastError().text();
            QSqlQuery art(db);
            art.prepare(QStringLiteral(
                "INSERT INTO ART (INTNRO, ARTFAC, invoiceReferenceCode, FACCDV, FACMON, ARTORD, ARTNRO, ARTDSC, PRCNCM, "
                "ARTCAN, PRCCAN, ARTUNI, ARTTOT, ARTKGU, ARTTKG, ARTBKG, ItemReferenceCode, SUF_VIN, PRCDUN, ARTORG, "
                "PRCORI, ARTPRC, sufMarca, sufModelo, sufAnio, vdl_orderItemOrderNumber, vdl_orderItemItemNumber, "
                "ARTINSACONS, ARTINSTEMP, DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA, invoiceItemRegime, "
                "invoiceItemAdmDeclNumber, invoiceItemAdmProcessRefCode, invoiceItemAdmDeclItemNumber, "
                "invoiceItemAdmDeclItemProdNumb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            int orden = 0;
            for (const NodoXml *item : factura.hijos_(QStringLiteral("invoiceItem"))) {
                const double cantidad = t(*item, "invoiceItemQuantity").toDouble();
                const QString pais = paises.at(t(*item, "invoiceItemCountryOfOrigin"));
                const QVariant valores[] = {
                    QStringLiteral("BENCH-1"), t(factura, "invoiceNumber"), t(factura, "invoiceReferenceCode"),
                    t(factura, "invoiceIncoterms"), t(factura, "invoiceCurrency"), ++orden, t(*item, "invoiceItemPartNumber"),
                    t(*item, "invoiceItemDescription"), t(*item, "invoiceItemHTS"), cantidad, cantidad,
                    t(*item, "invoiceItemUnitPrice").toDouble(), t(*item, "invoiceItemTotalPrice").toDouble(),
                    t(*item, "invoiceItemUnitNetWeight").toDouble(), t(*item, "invoiceItemTotalNetWeight").toDouble(),
                    t(*item, "invoiceItemTotalGrossWeight").toDouble(), t(*item, "invoiceItemReferenceCode").toInt(),
                    QString(), unidades.at(t(*item, "invoiceItemMeasureUnity")), pais, pais, QString(),
                    item->hijo(QStringLiteral("invoiceItemFlexField"))->hijo(QStringLiteral("flexFieldValue"))->texto(),
                    QString(), QString(), QString(), 0, 0.0, 0.0, QString(), QString(), QString(),
                    t(*item, "invoiceItemRegime"), QString(), QString(), QString(), QString()};
                for (const QVariant &v : valores)
                    art.addBindValue(v);
                if (!art.exec())
                    return art.lastError().text();
            }
            QSqlQuery facturas(db);
            facturas.prepare(QStringLiteral("INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES (?, 1, ?)"));
            facturas.addBindValue(QStringLiteral("BENCH-1"));
            facturas.addBindValue(t(factura, "invoiceNumber"));
            facturas.exec();
            db.commit();
        }
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto limpiar = [] {
        Mundo::uno().limpiar();
        return QString();
    };
    for (int n : {1000, 10000}) {
        Rondas::registrar("intake " + std::to_string(n) + " lines", n == 1000 ? 9 : 5,
                          Lado{[n] { return piso(n); }, limpiar}, Lado{[n] { return propio(n); }, limpiar});
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    const double p1 = Rondas::mediana("intake 1000 lines", false) / 1000;
    const double p10 = Rondas::mediana("intake 10000 lines", false) / 10000;
    const double f1 = Rondas::mediana("intake 1000 lines", true) / 1000;
    const double f10 = Rondas::mediana("intake 10000 lines", true) / 10000;
    if (p1 > 0 && p10 > 0 && f1 > 0 && f10 > 0)
        std::printf("intake per item 10000 vs 1000: %.2fx (floor %.2fx)\n", p10 / p1, f10 / f1);
    return 0;
}
