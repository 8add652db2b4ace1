// The reading of a long document through the new-operation window against the same reading without
// it. On a demo office, a generated import of 500, 5,000 and 27,000 articles (about 2.3 KB an article, as
// the broker's documents run: 27,000 articles make some 60 MB) is read the way the operator reads
// it: the window shown offscreen, the document's path in its box, "Procesar" pressed; the window
// writes its status list, repaints it and handles its pending events for real (the dialog seam answers
// only the messages). The floor is the very same reading run (`CorridaLectura`, the same state,
// document, boxes and invoice choice) with the status lines kept in memory and nothing shown: what is
// left between the two is what the window costs. The reading itself is measured against a floor that
// shares no code with it by bench_intake.
//
// Both sides must store the same rows: before the rounds, two readings without the window tell the
// columns that take the moment of the reading, and a reading through the window must store what they
// stored; after every round each side's rows are compared with them. Rows are taken away between
// rounds, so every reading stores the operation anew under its name. Rounds alternate (rondas.h).

#include "rondas.h"

#include "common/escritorio.h"
#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/filas_intake.h"
#include "inbound/intake/lector_documento.h"
#include "inbound/window/frm_interno.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int kFacturasVentana = 5;
const int kTamanosVentana[] = {500, 5000, 27000};

QByteArray flexVentana(const char *elemento, const QByteArray &nombre, const QByteArray &valor)
{
    return QByteArray("<") + elemento + "><flexFieldName>" + nombre + "</flexFieldName><flexFieldValue>" + valor
           + "</flexFieldValue></" + elemento + ">";
}

// One article as the broker's documents carry it: its customs references, five flex fields, the
// manufacturer, the order it belongs to and two discharge rows. Units and countries are the ones the
// demo office relates.
QByteArray articuloVentana(int n)
{
    const QByteArray a = QByteArray::number(n);
    const char *const unidades[] = {"KGM", "LTR"};
    const char *const paises[] = {"DE", "CN", "US", "BR"};
    return "<invoiceItem>\n"
           "<invoiceItemDJAINumber>16001,IC04,000123,A</invoiceItemDJAINumber>\n"
           "<invoiceItemDJAIItemNumber>7</invoiceItemDJAIItemNumber>\n"
           "<invoiceItemDJAISubitemNumber>12</invoiceItemDJAISubitemNumber>\n"
           "<invoiceItemReferenceCode>" + a + "</invoiceItemReferenceCode>\n"
           "<invoiceItemRegime>PYA DEFINITIVA-FTA</invoiceItemRegime>\n"
           "<invoiceItemPartNumber>PN-" + a + "-6204&amp;2RS</invoiceItemPartNumber>\n"
           "<invoiceItemDescription>Rodamiento rigido de bolas " + a + "</invoiceItemDescription>\n"
           "<invoiceItemHTS>848210100000</invoiceItemHTS>\n"
           "<invoiceItemQuantity>4</invoiceItemQuantity>\n"
           "<invoiceItemUnitPrice>2.5</invoiceItemUnitPrice>\n"
           "<invoiceItemTotalPrice>10</invoiceItemTotalPrice>\n"
           "<invoiceItemUnitNetWeight>0.25</invoiceItemUnitNetWeight>\n"
           "<invoiceItemTotalNetWeight>1</invoiceItemTotalNetWeight>\n"
           "<invoiceItemTotalGrossWeight>1.5</invoiceItemTotalGrossWeight>\n"
           "<invoiceItemMeasureUnity>" + QByteArray(unidades[n % 2]) + "</invoiceItemMeasureUnity>\n"
           "<invoiceItemCountryOfOrigin>" + QByteArray(paises[n % 4]) + "</invoiceItemCountryOfOrigin>\n"
           + flexVentana("invoiceItemFlexField", "VALOR CIF", QByteArray::number(n % 97 + 3)) + "\n"
           + flexVentana("invoiceItemFlexField", "CONSUMO CIF", "90.5") + "\n"
           + flexVentana("invoiceItemFlexField", "marca", "SKF") + "\n"
           + flexVentana("invoiceItemFlexField", "MODELO", "6204-" + a) + "\n"
           + flexVentana("invoiceItemFlexField", "ANO_FABRICACION", "2024") + "\n"
           "<invoiceItemEntity>\n"
           "<entityType>MANUFACTURER</entityType><entityReferenceCode>M-9</entityReferenceCode><entityName>SKF</entityName>\n"
           "<entityCountry>SE</entityCountry><entityAddress>Hornsgatan 1</entityAddress><entityCity>Goteborg</entityCity>\n"
           "<entityState></entityState><entityPostalCode>415</entityPostalCode><entityPhone></entityPhone>\n"
           "</invoiceItemEntity>\n"
           "<invoiceItemOrderItem><orderItemItemNumber>" + a + "</orderItemItemNumber><orderItemOrderNumber>PO-55</orderItemOrderNumber></invoiceItemOrderItem>\n"
           "<invoiceItemComposition>\n"
           "<itemComposition>D1;N1;1;2;2,5;x;100;E1;;D2;N2;3;4;1;x;50;E2;;</itemComposition>\n"
           "<itemDeclarationJurada>DJ-" + a + "</itemDeclarationJurada>\n"
           "</invoiceItemComposition>\n"
           "</invoiceItem>\n";
}

// An import process of `articulos` articles over five invoices, each with its flex fields and its
// seller; the last names the demo's discharge file.
QByteArray documentoVentana(int articulos)
{
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Vandrel2Broker>\n  <importProcess>\n"
                   "    <processWaybill><waybillReferenceCode>LARGO-1</waybillReferenceCode>"
                   "<waybillBrokerReference>BRK-1</waybillBrokerReference></processWaybill>\n    "
                   + flexVentana("processFlexField", "MODALIDAD", "Normal") + "\n";
    int n = 0;
    for (int f = 1; f <= kFacturasVentana; ++f) {
        const QByteArray nf = QByteArray::number(f);
        d += "    <processInvoice>\n      <invoiceNumber>FB-" + nf + "</invoiceNumber><invoiceReferenceCode>REF-" + nf
             + "</invoiceReferenceCode><invoiceNetWeight>" + QByteArray::number(articulos / kFacturasVentana)
             + "</invoiceNetWeight><invoiceIncoterms>FOB</invoiceIncoterms><invoiceCurrency>USD</invoiceCurrency>"
               "<invoiceType>Comercial</invoiceType><invoiceExportType>Definitiva</invoiceExportType>\n      "
             + flexVentana("invoiceFlexField", "PAIS_PROCEDENCIA", "DE") + "\n      "
             + flexVentana("invoiceFlexField", "distributionChannel", "38") + "\n";
        if (f == kFacturasVentana)
            d += "      " + flexVentana("invoiceFlexField", "ARCHIVO_DITS_ADICIONAL", "descargas.txt") + "\n";
        d += "      <invoiceEntity><entityType>SELLER</entityType><entityReferenceCode>S-" + nf
             + "</entityReferenceCode><entityName>Acme &amp; S\xc3\xb6hne " + nf
             + "</entityName><entityCountry>DE</entityCountry><entityAddress>Hauptstr. " + nf
             + "</entityAddress><entityCity>Berlin</entityCity><entityState>BE</entityState>"
               "<entityPostalCode>10115</entityPostalCode><entityPhone>+49 30 1</entityPhone></invoiceEntity>\n";
        for (int i = 0; i < articulos / kFacturasVentana; ++i)
            d += articuloVentana(++n);
        d += "    </processInvoice>\n";
    }
    d += "  </importProcess>\n</Vandrel2Broker>\n";
    return d;
}

// The messages answered as scripted; the window's pending events handled for real, as the program's
// own seam handles them, so that its repaints count.
class DialogosConEventos : public DialogosGuionados
{
public:
    void procesarEventos() override
    {
        ++eventosProcesados;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

// Every invoice taken, as "Procesar" without changes; the first invoice window of a reading marks
// the end of the document's parse, which is all that comes before it.
class FacturasConReloj : public SeleccionTodasLasFacturas
{
public:
    QElapsedTimer desdeProcesar;
    double hastaFacturas = -1;   // seconds from "Procesar" to the first invoice window
    QVector<bool> elegir(const QStringList &facturas) override
    {
        if (hastaFacturas < 0 && desdeProcesar.isValid())
            hastaFacturas = desdeProcesar.nsecsElapsed() / 1e9;
        return SeleccionTodasLasFacturas::elegir(facturas);
    }
};

// The process's resident memory now, in MB (Linux's VmRSS; 0 where the system does not give it).
double memoriaResidente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// What each reading through the window took before its invoice window, and the memory it held: its
// peak over the memory the process held before it, and what it left behind once the window closed.
struct MemoriaLectura
{
    std::vector<double> parse, picoSobreAntes, picoTotal, restante;
};

// Every unit and country of the document is related in the demo office: a dialog shown would be a
// wait on a person.
class RelacionNoEsperada : public DialogoRelacion
{
public:
    int mostradas = 0;
    void mostrar(TipoRelacion, EstadoVandrel &) override { ++mostradas; }
};

// What the tables hold beyond the office's own rows: per table its count of rows, per column a digest
// of its values in row order.
using ColumnasLeidas = std::map<QString, QByteArray>;

struct OficinaVentana
{
    QTemporaryDir carpeta;
    std::unique_ptr<DataGateway> gateway;
    EstadoVandrel estado;
    DialogosConEventos dialogos;
    RelacionNoEsperada relacion;
    EscritorioGrabado escritorio;
    FacturasConReloj facturas;
    std::unique_ptr<FrmInterno> ventana;
    std::map<int, MemoriaLectura> memoria;
    std::map<int, QString> documentos;
    QString baseInternos;
    std::map<QString, qint64> ultimaFila;   // the office's last rowid per table, before any reading
    QSet<QString> variables;                // "table.column" that take the moment of the reading
    std::map<int, ColumnasLeidas> referencia;

    OficinaVentana()
    {
        const QString ini = OficinaDemo::crear(carpeta.path());
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
        gateway->LoadParameters();
        estado.cnINTERNOS = gateway->getDataConnectionByEntity(QStringLiteral("INTERNOS"));
        estado.cnSYSTABLAS = gateway->getDataConnectionByEntity(QStringLiteral("SYSTABLAS"));
        estado.cnCATALOGOS = gateway->getDataConnectionByEntity(QStringLiteral("CATALOGOS"));
        estado.cnHISTORIAL = gateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
        estado.cnNCM = gateway->getDataConnectionByEntity(QStringLiteral("NCM"));
        estado.sVersionPrograma = QStringLiteral("1.0.0");
        estado.sNombreEquipo = QStringLiteral("PC");
        estado.sNombreUsuario = QStringLiteral("operador");
        estado.sFTPDOWN = QDir::toNativeSeparators(OficinaDemo::carpetaDescarga(carpeta.path()) + QLatin1Char('/'));
        baseInternos = carpeta.filePath(QStringLiteral("Corvane/Bases/internos.db"));
        for (int n : kTamanosVentana) {
            const QString ruta = carpeta.filePath(QStringLiteral("largo_%1.xml").arg(n));
            QFile f(ruta);
            if (f.open(QIODevice::WriteOnly))
                f.write(documentoVentana(n));
            documentos[n] = QDir::toNativeSeparators(ruta);
        }
        ventana = std::make_unique<FrmInterno>(estado, relacion, facturas);
    }

    static OficinaVentana &una()
    {
        static OficinaVentana o;
        return o;
    }
};

// The bench's own look at the management database.
QSqlDatabase conexionRevision()
{
    const QString nombre = QStringLiteral("revision_ventana");
    if (QSqlDatabase::contains(nombre))
        return QSqlDatabase::database(nombre);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(OficinaVentana::una().baseInternos);
    db.open();
    return db;
}

std::map<QString, qint64> ultimasFilas()
{
    std::map<QString, qint64> r;
    QSqlDatabase db = conexionRevision();
    QSqlQuery tablas(db);
    tablas.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    QStringList nombres;
    while (tablas.next())
        nombres << tablas.value(0).toString();
    for (const QString &t : nombres) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM \"%1\"").arg(t));
        r[t] = q.next() ? q.value(0).toLongLong() : 0;
    }
    return r;
}

// The rows a reading added, per column. `momentos` (optional) gains the columns that hold today's date
// with a time: the moment of the reading, which two readings may share to the second.
ColumnasLeidas leerAnadidas(QSet<QString> *momentos = nullptr)
{
    OficinaVentana &o = OficinaVentana::una();
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    ColumnasLeidas r;
    QSqlDatabase db = conexionRevision();
    for (const auto &[tabla, ultima] : o.ultimaFila) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE rowid > ? ORDER BY rowid").arg(tabla));
        q.addBindValue(ultima);
        q.exec();
        const QSqlRecord rec = q.record();
        std::vector<std::unique_ptr<QCryptographicHash>> sumas;
        for (int c = 0; c < rec.count(); ++c)
            sumas.push_back(std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1));
        qint64 filas = 0;
        while (q.next()) {
            ++filas;
            for (int c = 0; c < rec.count(); ++c) {
                const QVariant v = q.value(c);
                const QString texto = v.toString();
                sumas[c]->addData(v.isNull() ? QByteArray("\x01N") : texto.toUtf8());
                sumas[c]->addData(QByteArray(1, '\0'));
                if (momentos && texto.startsWith(hoy) && texto.size() > hoy.size())
                    momentos->insert(tabla + QLatin1Char('.') + rec.fieldName(c));
            }
        }
        if (filas == 0)
            continue;
        r[tabla] = QByteArray::number(filas);
        for (int c = 0; c < rec.count(); ++c)
            r[tabla + QLatin1Char('.') + rec.fieldName(c)] = sumas[c]->result();
    }
    return r;
}

QString compararAnadidas(const ColumnasLeidas &esperadas, const ColumnasLeidas &leidas)
{
    const QSet<QString> &variables = OficinaVentana::una().variables;
    for (const auto &[nombre, suma] : esperadas) {
        if (variables.contains(nombre))
            continue;
        const auto it = leidas.find(nombre);
        if (it == leidas.end() || it->second != suma)
            return nombre + QStringLiteral(" differs");
    }
    for (const auto &[nombre, suma] : leidas) {
        if (!esperadas.count(nombre))
            return nombre + QStringLiteral(" was not stored before");
    }
    return {};
}

// The rows of the last reading go, so the next one stores the operation anew under its name. Through
// the program's connection, so that nothing it remembers outlives them.
QString quitarAnadidas()
{
    OficinaVentana &o = OficinaVentana::una();
    Conexion &cn = *o.estado.cnINTERNOS;
    for (const auto &[tabla, ultima] : o.ultimaFila) {
        cn.setSql(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(tabla), {ultima});
        cn.ejecutar();
    }
    o.dialogos.mensajes.clear();
    return {};
}

// A reading that went to its end, stored its one operation, and waited on nobody.
// Before either side: the last reading's rows gone and the pending events handled, so that both
// start alike.
QString prepararLado()
{
    const QString error = quitarAnadidas();
    QCoreApplication::processEvents();
    return error;
}

QString comprobarRun(bool hecho, qsizetype internos)
{
    OficinaVentana &o = OficinaVentana::una();
    if (!hecho || internos != 1 || !o.escritorio.terminaciones.isEmpty())
        return QStringLiteral("the reading did not store its operation: ") + o.dialogos.textos().join(QLatin1Char('|'));
    if (o.relacion.mostradas != 0)
        return QStringLiteral("a relation dialog was shown");
    return {};
}

// Without the window: the same run, its lines kept in memory.
QString sinVentana(int n)
{
    OficinaVentana &o = OficinaVentana::una();
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas(o.estado);
    CorridaLectura corrida(ContextoLectura{o.estado, o.relacion, lista, descargas, o.facturas}, nullptr);
    const ResultadoCorrida r = corrida.sProcesar(QString(), o.documentos.at(n), QString());
    return comprobarRun(r.estado == ResultadoCorrida::Estado::Hecho, r.internosCreados.size());
}

// Before the window's side: the window shown with the document in its box, as the operator leaves it
// before pressing "Procesar".
QString mostrarVentana(int n)
{
    OficinaVentana &o = OficinaVentana::una();
    o.ventana->show();
    o.ventana->txtArchivo->setText(o.documentos.at(n));
    return prepararLado();
}

QString conVentana(int n)
{
    OficinaVentana &o = OficinaVentana::una();
    const int antes = o.dialogos.eventosProcesados;
    o.estado.sInternoActual.clear();
    const double residenteAntes = memoriaResidente();
    reiniciarPicoMemoria();
    o.facturas.hastaFacturas = -1;
    o.facturas.desdeProcesar.start();
    o.ventana->cmdProcesar->click();
    o.facturas.desdeProcesar.invalidate();
    const double pico = picoMemoria();
    MemoriaLectura &m = o.memoria[n];
    m.parse.push_back(o.facturas.hastaFacturas);
    m.picoSobreAntes.push_back(pico - residenteAntes);
    m.picoTotal.push_back(pico);
    m.restante.push_back(memoriaResidente() - residenteAntes);
    // A run that went to its end closes the window.
    if (const QString error = comprobarRun(!o.ventana->isVisible(), o.estado.sInternoActual.isEmpty() ? 0 : 1); !error.isEmpty())
        return error;
    if (o.dialogos.eventosProcesados == antes)
        return QStringLiteral("the window never handled its events");
    // Every item's line and the last line.
    if (o.ventana->Lst_Status->count() != n + 1)
        return QStringLiteral("%1 status lines for %2 articles").arg(o.ventana->Lst_Status->count()).arg(n);
    return {};
}

} // namespace

// One reading through the window in a process of its own ("--una-lectura <articles>"): the memory a
// reading takes and leaves is the process's, which an earlier reading in the same process (whose
// memory the allocator keeps for reuse) would hide. Prints the parse's seconds, the peak over the
// memory held before the reading, the process's peak and what the reading left, in MB.
int unaLectura(int n)
{
    OficinaVentana &o = OficinaVentana::una();
    DialogosInstalados instalados(o.dialogos);
    EscritorioInstalado escritorio(o.escritorio);
    o.ultimaFila = ultimasFilas();
    QString error = mostrarVentana(n);
    if (error.isEmpty())
        error = conVentana(n);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "window reading %d articles: %s\n", n, qPrintable(error));
        return 1;
    }
    const MemoriaLectura &m = o.memoria.at(n);
    std::printf("%f %f %f %f\n", m.parse.back(), m.picoSobreAntes.back(), m.picoTotal.back(), m.restante.back());
    return 0;
}

// The readings in processes of their own, three of each size.
void medirEnProcesosPropios()
{
    OficinaVentana &o = OficinaVentana::una();
    for (int n : kTamanosVentana) {
        MemoriaLectura m;
        for (int i = 0; i < 3; ++i) {
            QProcess hijo;
            hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--una-lectura"), QString::number(n)});
            hijo.waitForFinished(-1);
            const QList<QByteArray> v = hijo.readAllStandardOutput().trimmed().split(' ');
            if (hijo.exitCode() != 0 || v.size() != 4) {
                std::fprintf(stderr, "window reading %d articles in a process of its own failed: %s\n", n,
                             hijo.readAllStandardError().constData());
                return;
            }
            m.parse.push_back(v[0].toDouble());
            m.picoSobreAntes.push_back(v[1].toDouble());
            m.picoTotal.push_back(v[2].toDouble());
            m.restante.push_back(v[3].toDouble());
        }
        o.memoria[n] = m;
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--una-lectura") == 0)
        return unaLectura(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    OficinaVentana &o = OficinaVentana::una();
    DialogosInstalados instalados(o.dialogos);
    EscritorioInstalado escritorio(o.escritorio);
    o.ultimaFila = ultimasFilas();

    // Untimed: two readings without the window tell the columns that take the moment of the reading;
    // one through the window must store the same.
    for (int n : kTamanosVentana) {
        quitarAnadidas();
        QElapsedTimer reloj;
        reloj.start();
        QString error = sinVentana(n);
        std::fprintf(stderr, "window reading %d articles, untimed: %.1f s without the window\n", n, reloj.elapsed() / 1e3);
        const ColumnasLeidas primera = leerAnadidas(&o.variables);
        quitarAnadidas();
        if (error.isEmpty())
            error = sinVentana(n);
        const ColumnasLeidas segunda = leerAnadidas();
        for (const auto &[nombre, suma] : primera) {
            const auto it = segunda.find(nombre);
            if (it == segunda.end() || it->second != suma)
                o.variables.insert(nombre);
        }
        if (error.isEmpty())
            error = mostrarVentana(n);
        reloj.start();
        if (error.isEmpty())
            error = conVentana(n);
        std::fprintf(stderr, "window reading %d articles, untimed: %.1f s through the window\n", n, reloj.elapsed() / 1e3);
        if (error.isEmpty())
            error = compararAnadidas(primera, leerAnadidas());
        if (error.isEmpty() && primera.count(QStringLiteral("ART")) == 0)
            error = QStringLiteral("no article stored");
        if (!error.isEmpty()) {
            std::fprintf(stderr, "window reading %d articles: %s\n", n, qPrintable(error));
            return 1;
        }
        o.referencia[n] = primera;
    }

    for (int n : kTamanosVentana) {
        const auto comprobar = [n] { return compararAnadidas(OficinaVentana::una().referencia.at(n), leerAnadidas()); };
        Rondas::registrar("window reading " + std::to_string(n) + " articles", n >= 5000 ? 5 : 9,
                          Lado{[n] { return sinVentana(n); }, prepararLado, comprobar},
                          Lado{[n] { return conVentana(n); }, [n] { return mostrarVentana(n); }, comprobar});
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Rondas::imprimir();
    for (int n : kTamanosVentana) {
        const std::string etiqueta = "window reading " + std::to_string(n) + " articles";
        if (Rondas::midio(etiqueta))
            std::printf("window reading %d articles: %.3f ms per item through the window, %.3f ms without "
                        "(%.2f s and %.2f s for the document of %.1f MB)\n",
                        n, Rondas::mediana(etiqueta, false) * 1e3 / n, Rondas::mediana(etiqueta, true) * 1e3 / n,
                        Rondas::mediana(etiqueta, false), Rondas::mediana(etiqueta, true),
                        QFileInfo(o.documentos.at(n)).size() / 1e6);
    }
    // The parse (from "Procesar" to the invoice window) and the memory of readings through the window,
    // each in a process of its own: medians and ranges.
    for (int n : kTamanosVentana) {
        const auto it = o.memoria.find(n);
        if (it == o.memoria.end() || it->second.parse.empty())
            continue;
        const std::vector<double> &v = it->second.parse;
        const auto [menor, mayor] = std::minmax_element(v.begin(), v.end());
        std::printf("window reading %d articles: parse before the invoice window in this process %.2f s (%.2f-%.2f, "
                    "%zu readings)\n", n, Rondas::medianaDe(v), *menor, *mayor, v.size());
    }
    medirEnProcesosPropios();
    for (int n : kTamanosVentana) {
        const auto it = o.memoria.find(n);
        if (it == o.memoria.end() || it->second.parse.empty())
            continue;
        const MemoriaLectura &m = it->second;
        const double mb = QFileInfo(o.documentos.at(n)).size() / 1048576.0;
        const auto rango = [](const std::vector<double> &v, double escala) {
            const auto [menor, mayor] = std::minmax_element(v.begin(), v.end());
            return QStringLiteral("%1 (%2-%3)")
                .arg(Rondas::medianaDe(v) * escala, 0, 'f', 2)
                .arg(*menor * escala, 0, 'f', 2)
                .arg(*mayor * escala, 0, 'f', 2);
        };
        std::printf("window reading %d articles (%.1f MiB), %zu readings each in its own process: parse before the "
                    "invoice window %s s; peak over the memory before the reading %s MiB per MiB of document (the "
                    "process's peak %s per MiB); left after the reading %s MiB\n",
                    n, mb, m.parse.size(), qPrintable(rango(m.parse, 1)), qPrintable(rango(m.picoSobreAntes, 1 / mb)),
                    qPrintable(rango(m.picoTotal, 1 / mb)), qPrintable(rango(m.restante, 1)));
    }
    // A reading whose cost per item grows with the document (a statement that scans what the reading
    // already stored) shows here, on both sides alike.
    const std::string menor = "window reading 500 articles", mayor = "window reading 27000 articles";
    if (Rondas::midio(menor) && Rondas::midio(mayor))
        std::printf("window reading per item 27000 vs 500 articles: %.2fx (without the window %.2fx)\n",
                    Rondas::mediana(mayor, false) / 27000 / (Rondas::mediana(menor, false) / 500),
                    Rondas::mediana(mayor, true) / 27000 / (Rondas::mediana(menor, true) / 500));
    return 0;
}
