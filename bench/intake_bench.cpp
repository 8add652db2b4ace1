// The intake of an inbound document against its floor. A generated import document of 50, 500 and
// 5,000 articles over five invoices (each with its flex fields and its seller, every article with
// two flex fields, the last invoice naming a discharge file) is read by the reading run as the
// operator starts it (the invoice choice takes every invoice, messages are answered by the scripted
// seam). The floor shares no code with the program's reader: it parses the same file with
// QXmlStreamReader, keeping every element's text, and inserts the rows the run stored (all its
// tables) with one prepared statement per table in one transaction on the same database. After every
// round the rows the run stored are compared with the first run's, and the floor's with the run's.
// Rounds alternate (rondas.h), so the ratio holds on a shared machine.

#include "rondas.h"

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/rutinas_sqlite.h"
#include "db/bases_de_datos.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/filas_intake.h"
#include "inbound/intake/lector_documento.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const char *const kUnidades[] = {"KGM", "UNI", "MTR"};
const char *const kUnidadesAduana[] = {"01", "07", "02"};
const char *const kPaises[] = {"DE", "CN", "US", "BR", "IT"};
const char *const kPaisesAduana[] = {"438", "310", "212", "203", "417"};

constexpr int kFacturas = 5;

QByteArray flex(const char *elemento, const QByteArray &nombre, const QByteArray &valor)
{
    return QByteArray("<") + elemento + "><flexFieldName>" + nombre + "</flexFieldName><flexFieldValue>" + valor
           + "</flexFieldValue></" + elemento + ">";
}

QByteArray documento(int articulos)
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Vandrel2Broker>\n<importProcess>\n"
                   "<processWaybill><waybillReferenceCode>BENCH-1</waybillReferenceCode>"
                   "<waybillBrokerReference>BRK-1</waybillBrokerReference></processWaybill>\n"
                   + flex("processFlexField", "MODALIDAD", "Normal") + "\n";
    int n = 0;
    for (int f = 1; f <= kFacturas; ++f) {
        const QByteArray nf = QByteArray::number(f);
        d += "<processInvoice><invoiceNumber>F-" + nf + "</invoiceNumber><invoiceReferenceCode>R-" + nf
             + "</invoiceReferenceCode><invoiceNetWeight>" + QByteArray::number(articulos / kFacturas)
             + "</invoiceNetWeight><invoiceIncoterms>FOB</invoiceIncoterms><invoiceCurrency>USD</invoiceCurrency>"
               "<invoiceType>Comercial</invoiceType><invoiceExportType></invoiceExportType>\n"
             + flex("invoiceFlexField", "PAIS_PROCEDENCIA", "DE") + flex("invoiceFlexField", "distributionChannel", "38");
        if (f == kFacturas)
            d += flex("invoiceFlexField", "ARCHIVO_DITS_ADICIONAL", "descargas.txt");
        d += "\n<invoiceEntity><entityType>SELLER</entityType><entityReferenceCode>S-" + nf
             + "</entityReferenceCode><entityName>Acme &amp; S\xc3\xb6hne " + nf
             + "</entityName><entityCountry>DE</entityCountry><entityAddress>Hauptstr. " + nf
             + "</entityAddress><entityCity>Berlin</entityCity><entityState>BE</entityState>"
               "<entityPostalCode>10115</entityPostalCode><entityPhone>+49 30 1</entityPhone></invoiceEntity>\n";
        for (int i = 0; i < articulos / kFacturas; ++i) {
            const QByteArray a = QByteArray::number(++n);
            d += "<invoiceItem><invoiceItemReferenceCode>" + a + "</invoiceItemReferenceCode>"
                 "<invoiceItemRegime>Normal - Integral</invoiceItemRegime>"
                 "<invoiceItemPartNumber>PN-" + a + "</invoiceItemPartNumber>"
                 "<invoiceItemDescription>Articulo " + a + "</invoiceItemDescription>"
                 "<invoiceItemHTS>848210100000</invoiceItemHTS><invoiceItemQuantity>4</invoiceItemQuantity>"
                 "<invoiceItemUnitPrice>2.5</invoiceItemUnitPrice><invoiceItemTotalPrice>10</invoiceItemTotalPrice>"
                 "<invoiceItemUnitNetWeight>0.25</invoiceItemUnitNetWeight><invoiceItemTotalNetWeight>1</invoiceItemTotalNetWeight>"
                 "<invoiceItemTotalGrossWeight>1.5</invoiceItemTotalGrossWeight>"
                 "<invoiceItemMeasureUnity>" + QByteArray(kUnidades[n % 3]) + "</invoiceItemMeasureUnity>"
                 "<invoiceItemCountryOfOrigin>" + QByteArray(kPaises[n % 5]) + "</invoiceItemCountryOfOrigin>"
                 + flex("invoiceItemFlexField", "MARCA", "M" + a) + flex("invoiceItemFlexField", "VALOR CIF", QByteArray::number(n % 97 + 3))
                 + "</invoiceItem>\n";
        }
        d += "</processInvoice>\n";
    }
    d += "</importProcess>\n</Vandrel2Broker>\n";
    return d;
}

// The discharge file the last invoice names, in the download folder.
const QByteArray kDescargas =
    "000116001IC04000123A00010002848210100000  00000000012500000RELLENO   EXP1      \r\n"
    "000117001IC04000999B00030004730000000000            3000000RELLENO   EXP2      \r\n";

// The tables a reading run fills.
const char *const kTablas[] = {"INTN", "ART", "FACTURAS", "DESCARGAS_ART", "flexsV2B", "RequestEntityVdl"};

// The rows of one table: its columns and every row's values.
struct Tabla
{
    QStringList columnas;
    QList<QVariantList> filas;
};
using Filas = std::map<QString, Tabla>;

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
    std::map<int, Filas> filas;        // what the run stored, per size
    std::map<int, QSet<QString>> variables;  // "table.column" whose values change from one run to the next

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
        estado.sFTPDOWN = carpeta.filePath(QStringLiteral("ftp")) + QLatin1Char('/');
        QDir().mkpath(carpeta.filePath(QStringLiteral("ftp")));
        QFile descargas(carpeta.filePath(QStringLiteral("ftp/descargas.txt")));
        descargas.open(QIODevice::WriteOnly);
        descargas.write(kDescargas);
        descargas.close();
        for (int n : {50, 500, 5000}) {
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
        for (const char *t : kTablas) {
            cn.setSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            cn.ejecutar();
        }
    }

    // Every row of the run's tables, in a fixed order.
    Filas leerFilas(const QSqlDatabase &db) const
    {
        Filas r;
        for (const char *t : kTablas) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t));
            Tabla &tabla = r[QString::fromLatin1(t)];
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                tabla.columnas << rec.fieldName(i);
            while (q.next()) {
                QVariantList fila;
                for (int i = 0; i < rec.count(); ++i)
                    fila << q.value(i);
                tabla.filas << fila;
            }
        }
        return r;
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
        return QStringLiteral("no operation stored: ") + m.dialogos.textos().join(QLatin1Char('|'));
    return {};
}

// The floor's own connection to the same database, with the collation its tables declare.
QSqlDatabase conexionPiso()
{
    const QString nombre = QStringLiteral("piso_intake");
    if (QSqlDatabase::contains(nombre))
        return QSqlDatabase::database(nombre);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(Mundo::uno().baseInternos);
    if (db.open())
        RutinasSqlite::prepararBase(db, QStringLiteral("INTERNOS"));
    return db;
}

// Whether two readings of the tables hold the same rows, leaving out the columns in `aparte`.
QString compararFilas(const Filas &a, const Filas &b, const QSet<QString> &aparte)
{
    for (const auto &[nombre, tabla] : a) {
        const Tabla &otra = b.at(nombre);
        if (tabla.filas.size() != otra.filas.size() || tabla.columnas != otra.columnas)
            return QStringLiteral("%1: %2 rows against %3").arg(nombre).arg(tabla.filas.size()).arg(otra.filas.size());
        for (int f = 0; f < tabla.filas.size(); ++f) {
            for (int c = 0; c < tabla.columnas.size(); ++c) {
                if (!aparte.contains(nombre + QLatin1Char('.') + tabla.columnas.at(c))
                    && tabla.filas.at(f).at(c) != otra.filas.at(f).at(c))
                    return QStringLiteral("%1.%2 differs in row %3").arg(nombre, tabla.columnas.at(c)).arg(f);
            }
        }
    }
    return {};
}

QString piso(int items)
{
    Mundo &m = Mundo::uno();
    QSqlDatabase db = conexionPiso();
    if (!db.isOpen())
        return QStringLiteral("cannot open the database");
    QFile f(m.documentos[items]);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the document");
    // Every element's text, as a stream.
    std::vector<QString> textos;
    QXmlStreamReader r(&f);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters() && !r.isWhitespace())
            textos.push_back(r.text().toString());
    }
    if (r.hasError() || textos.empty())
        return QStringLiteral("the document does not parse: ") + r.errorString();
    // The same rows, one prepared statement per table, one transaction.
    if (!db.transaction())
        return db.lastError().text();
    for (const auto &[nombre, tabla] : m.filas.at(items)) {
        if (tabla.filas.isEmpty())
            continue;
        QSqlQuery q(db);
        QStringList marcas;
        for (int i = 0; i < tabla.columnas.size(); ++i)
            marcas << QStringLiteral("?");
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(nombre, tabla.columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))))
            return q.lastError().text();
        for (const QVariantList &fila : tabla.filas) {
            for (int i = 0; i < fila.size(); ++i)
                q.bindValue(i, fila.at(i));
            if (!q.exec()) {
                db.rollback();
                return q.lastError().text();
            }
        }
    }
    return db.commit() ? QString() : db.lastError().text();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Mundo &m = Mundo::uno();
    const QSqlDatabase db = conexionPiso();
    // Two untimed runs of each size: what the run stores, and which columns (the moment of the
    // reading) change from one run to the next. The peak memory of a run is taken on the second.
    std::map<int, double> picos;
    for (int n : {50, 500, 5000}) {
        m.limpiar();
        QString error = propio(n);
        const Filas primera = m.leerFilas(db);
        m.limpiar();
        reiniciarPicoMemoria();
        const double antes = picoMemoria();
        if (error.isEmpty())
            error = propio(n);
        picos[n] = picoMemoria() - antes;
        const Filas segunda = m.leerFilas(db);
        QSet<QString> &variables = m.variables[n];
        // The moments of the reading (today's date and a time) vary, even when two runs share a second.
        const QString hoy = QDate::currentDate().toString(Qt::ISODate);
        for (const auto &[nombre, tabla] : primera) {
            for (const QVariantList &fila : tabla.filas) {
                for (int c = 0; c < tabla.columnas.size(); ++c) {
                    const QString v = fila.at(c).toString();
                    if (v.startsWith(hoy) && v.size() > hoy.size())
                        variables.insert(nombre + QLatin1Char('.') + tabla.columnas.at(c));
                }
            }
        }
        for (const auto &[nombre, tabla] : primera) {
            const Tabla &otra = segunda.at(nombre);
            for (int f = 0; f < tabla.filas.size() && f < otra.filas.size(); ++f) {
                for (int c = 0; c < tabla.columnas.size(); ++c) {
                    if (tabla.filas.at(f).at(c) != otra.filas.at(f).at(c))
                        variables.insert(nombre + QLatin1Char('.') + tabla.columnas.at(c));
                }
            }
        }
        if (error.isEmpty())
            error = compararFilas(primera, segunda, variables);
        if (error.isEmpty() && primera.at(QStringLiteral("ART")).filas.size() != n)
            error = QStringLiteral("%1 articles stored").arg(primera.at(QStringLiteral("ART")).filas.size());
        if (!error.isEmpty()) {
            std::fprintf(stderr, "intake %d articles: %s\n", n, qPrintable(error));
            return 1;
        }
        m.filas[n] = primera;
    }

    const auto limpiar = [] {
        Mundo::uno().limpiar();
        return QString();
    };
    for (int n : {50, 500, 5000}) {
        const auto comprobar = [n, db](bool delPiso) {
            Mundo &m = Mundo::uno();
            return compararFilas(m.filas.at(n), m.leerFilas(db), delPiso ? QSet<QString>() : m.variables.at(n));
        };
        Rondas::registrar("intake " + std::to_string(n) + " articles", n >= 5000 ? 5 : 9,
                          Lado{[n] { return piso(n); }, limpiar, [comprobar] { return comprobar(true); }},
                          Lado{[n] { return propio(n); }, limpiar, [comprobar] { return comprobar(false); }});
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    const double p50 = Rondas::mediana("intake 50 articles", false) / 50;
    const double p5000 = Rondas::mediana("intake 5000 articles", false) / 5000;
    const double f50 = Rondas::mediana("intake 50 articles", true) / 50;
    const double f5000 = Rondas::mediana("intake 5000 articles", true) / 5000;
    if (p50 > 0 && p5000 > 0 && f50 > 0 && f5000 > 0)
        std::printf("intake per item 5000 vs 50: %.2fx (floor %.2fx)\n", p5000 / p50, f5000 / f50);
    for (const auto &[n, pico] : picos)
        std::printf("intake %d articles: peak memory %.1f MB above the process before it\n", n, pico);
    if (picos[50] > 0)
        std::printf("intake peak memory 5000 vs 50 articles: %.1fx\n", picos[5000] / picos[50]);
    return 0;
}
