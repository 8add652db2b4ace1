/*
 * Runs whole sample documents through CorridaLectura::sProcesar and checks what is left in the
 * INTERNOS, CATALOGOS and REGOPERACIONES databases, in the dialogs, in the status list and in the
 * returned result. The fixture joins a prepared office to scripted answers and recorders; a test
 * sets its settings and queued answers first, edits a sample if needed, runs it, then queries the
 * tables. Documents that depend on the database engine's behaviour run on both SQLite and ODBC.
 * The rules that cut a broker reference or a proposal path out of a file name, and the suffix
 * replacement, are also tested directly, without a document.
 */
#include "muestras.h"

#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/corrida_lectura.h"
#include "inbound/intake/datos_xml.h"
#include "inbound/intake/lector_documento.h"
#include "inbound/intake/vehiculos.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/support/nombre_caso.h"

#include "common/escritorio.h"
#include "inbound/core/sel_archivo.h"
#include "inbound/core/utilidades.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The invoice window as the operator answers it: one list of ticks per showing, all ticked when none
// is queued.
class FacturasGuionadas : public SeleccionFacturas
{
public:
    // Ticks follow the order in which the invoices are shown: with FB-200 and FA-100, {false,
    // true} keeps FA-100. A document with two processes takes one list per process, so the lists
    // must be queued in document order.
    QVector<QVector<bool>> respuestas;
    QVector<QStringList> mostradas;
    QVector<bool> elegir(const QStringList &facturas) override
    {
        mostradas.append(facturas);
        if (respuestas.isEmpty())
            return QVector<bool>(facturas.size(), true);
        // Uses the queued answer up, so a later showing falls back to all ticked once the queue is
        // empty.
        return respuestas.takeFirst();
    }
};

// The main window as the run reaches it: records the list reloads.
class VentanaGrabada : public VentanaPrincipalVandrel
{
public:
    QStringList recargas;
    void setTitulo(const QString &) override {}
    void setVersion(const QString &) override {}
    void setCatalogo(const QString &, bool) override {}
    // Keeps the text of the statement, which lets a test check both that a reload happened and
    // which list it asked for.
    void FRAM1_CargarInternos(const Sentencia &s) override { recargas.append(s.texto); }
    void CargarCmbSubregimen() override {}
    void dispararNuevoFormularioKD() override {}
};

// Common ground of the document tests. The members are public and declared in dependency order:
// ctx refers to the office, dialogs, list, download source and invoice window above it.
class LectorDocumento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prepararOficinaDeLectura(p);
    }

    // Writes a sample (or a text) into the test's "in" folder; gives its path.
    QString documento(const QString &nombre, const QByteArray &contenido)
    {
        return p.entorno.escribir(QStringLiteral("in/") + nombre, contenido);
    }
    // Note the swapped order: sProcesar takes the picked file first and the window's file second.
    // Each call builds its own CorridaLectura, so nothing held by a run object passes to the next
    // call; tests about a reused run build theirs by hand.
    ResultadoCorrida correr(const QString &rutaVentana, const QString &rutaPick = {})
    {
        CorridaLectura corrida(ctx, &ventana);
        return corrida.sProcesar(rutaPick, rutaVentana);
    }

    // Rows come back in the order of the statement, unsorted, so a query that can give several
    // rows needs its own ORDER BY. A statement that yields no recordset gives an empty list, just
    // as one without rows does.
    QStringList filas(const QString &sql, const QString &entidad = QStringLiteral("INTERNOS"))
    {
        Conexion &cn = *p.entorno.conexion(entidad);
        cn.setSql(sql);
        Recordset rs;
        QStringList r;
        if (cn.crearrs(rs))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList valores;
                for (int i = 0; i < rs.cantidadCampos(); ++i)
                    valores.append(rs.campo(i).toString());
                r.append(valores.join(QLatin1Char('|')));
            }
        return r;
    }
    // Searches the texts of all dialogs recorded since the list was last cleared. Before checking
    // that something was not said, clear the messages of any earlier run.
    bool dijo(const QString &parte) const
    {
        for (const QString &t : p.entorno.dialogos.textos())
            if (t.contains(parte))
                return true;
        return false;
    }

public:
    EntornoVandrel p;
    DialogoRelacionGuionado dialogo;
    ListaEstadoEnMemoria lista;
    FuenteDescargasCarpeta descargas{p.estado};
    FacturasGuionadas facturas;
    ContextoLectura ctx{p.estado, dialogo, lista, descargas, facturas};
    VentanaGrabada ventana;
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado{escritorio};
};

// The reading of a sample document, on the embedded databases and through the SQLite ODBC driver.
class LectorDocumentoMotores : public LectorDocumento, public ::testing::WithParamInterface<MotorOficina>
{
protected:
    // Replaces the base SetUp instead of extending it, so the office is prepared once, on the
    // engine of the parameter.
    void SetUp() override { prepararOficinaDeLectura(p, GetParam()); }
};

TEST_P(LectorDocumentoMotores, AnImportDocumentIsStoredStampedAndTheListReloaded)
{
    // Confirms that the office really opened on the requested engine; otherwise both variants
    // could pass on the same one.
    EXPECT_EQ(p.estado.cnINTERNOS->motor(), QLatin1String(GetParam() == MotorOficina::Odbc ? "ODBC" : "SQLITE"));
    // An operation of an earlier reading: the run must not stamp it.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO INTN (INTNRO, INTPROCESADO) VALUES ('VIEJO', 'N')"));
    p.estado.sInternoActual = QStringLiteral("VIEJO");

    const ResultadoCorrida r = correr(documento(QStringLiteral("ar_imp_1.xml"), muestra(QStringLiteral("importacion.xml"))));

    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Hecho);
    EXPECT_EQ(r.internosCreados, QStringList{QStringLiteral("IMP-0001")});
    // VIEJO was inserted with two columns and still shows no user, no date and no file name. The
    // stamp therefore goes to the operations this run created, not to sInternoActual as it stood
    // before.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, versionV2BLecturaXml, usuarioLecturaXml, fechaLecturaXml IS NOT NULL, "
                                   "nombreArchivoV2BUtilizado, INTMFB FROM INTN ORDER BY INTNRO")),
              (QStringList{"IMP-0001|1.2.3|PC1\\ana|1|ar_imp_1.xml|USD", "VIEJO|SIN DATOS||0||"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM ART WHERE INTNRO = 'IMP-0001'")), QStringList{"2"});
    // The invoices are offered together in one showing, and not sorted by number: FB-200 precedes
    // FA-100.
    EXPECT_EQ(facturas.mostradas, (QVector<QStringList>{{"FB-200", "FA-100"}}));
    EXPECT_EQ(ventana.recargas, QStringList{kSentenciaInternosPendientes});
    EXPECT_GT(lista.refrescos, 0);
    EXPECT_TRUE(lista.lista.filter(QStringLiteral("Leyendo item")).size() > 0);
    // The used file name lasts for one run, while the path of the last document stays, since
    // LeerDatosXml depends on it later.
    EXPECT_TRUE(p.estado.sNombreArchivoUtilizado.isEmpty());
    EXPECT_FALSE(p.estado.sUltimoArchivoXML.isEmpty());
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, LectorDocumentoMotores, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

// Unticking every invoice counts as a cancel. It is not an error: the run ends as Hecho with an
// empty list of created operations, and the operator is told both that nothing was chosen and that
// nothing was generated.
TEST_F(LectorDocumento, CancellingTheInvoiceChoiceLeavesNoOperationAndARunWithoutOperationsStampsNothing)
{
    facturas.respuestas = {{false, false}};
    const ResultadoCorrida r = correr(documento(QStringLiteral("a.xml"), muestra(QStringLiteral("importacion.xml"))));

    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Hecho);
    EXPECT_TRUE(r.internosCreados.isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM ART")).isEmpty());
    EXPECT_TRUE(dijo(QStringLiteral("No se seleccionó ninguna factura. Se detiene el proceso.")));
    EXPECT_TRUE(dijo(QStringLiteral("No se generó ningún interno")));
}

TEST_F(LectorDocumento, OnlyTheTickedInvoicesAreStored)
{
    // FB-200 is left out and FA-100 is kept, in the order of the showing.
    facturas.respuestas = {{false, true}};
    correr(documento(QStringLiteral("a.xml"), muestra(QStringLiteral("importacion.xml"))));
    EXPECT_EQ(filas(QStringLiteral("SELECT DISTINCT ARTFAC FROM ART")), QStringList{"FA-100"});
}

// An unknown kind is announced; a truncated document is refused with where it stopped, in the
// message and in the status list, and the run is not done.
TEST_F(LectorDocumento, UnknownKindsAndFilesThatAreNoDocumentStoreNothing)
{
    // The root element is right but its child is not a known kind; the message gives the tag in
    // upper case.
    correr(documento(QStringLiteral("foo.xml"), "<Vandrel2Broker><foo/></Vandrel2Broker>"));
    EXPECT_TRUE(dijo(QStringLiteral("Tipo de archivo xml desconocido, Tag:FOO")));

    // Without this the "Tipo de archivo" message of the first document would spoil the negative
    // check on the second.
    p.entorno.dialogos.mensajes.clear();
    ventana.recargas.clear();
    const QString roto = QDir::toNativeSeparators(documento(QStringLiteral("roto.xml"), "<Vandrel2Broker><importProcess>"));
    const ResultadoCorrida r = correr(roto);
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    EXPECT_FALSE(dijo(QStringLiteral("Tipo de archivo")));
    // The text is 31 characters long, 16 for the root tag and 15 for the inner one, so column 31
    // is where the unfinished document ends.
    EXPECT_TRUE(dijo(QStringLiteral("El archivo %1 no se leyó: no es un documento XML válido.\r\nLínea 1, columna 31: ").arg(roto)));
    // The test does not clear the status list between the two runs, so this also shows that no
    // line of the unknown document remains in it.
    EXPECT_EQ(lista.lista.size(), 1);
    EXPECT_TRUE(lista.lista.value(0).startsWith(roto + QStringLiteral(", línea 1, columna 31: "))) << lista.lista.value(0).toStdString();
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
    EXPECT_TRUE(ventana.recargas.isEmpty());
    // Neither document is remembered as the last one read, so LeerDatosXml would have nothing to
    // offer.
    EXPECT_TRUE(p.estado.sUltimoArchivoXML.isEmpty());
}

TEST_F(LectorDocumento, AMissingReferenceStopsTheRunWithTheChainOfSections)
{
    const ResultadoCorrida r = correr(documento(
        QStringLiteral("a.xml"), "<Vandrel2Broker><importProcess><processInvoice/></importProcess></Vandrel2Broker>"));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    // The chain goes from the outermost section to the one that failed, with the inner sections in
    // brackets. A change to the nesting or to a section name alters this text.
    EXPECT_TRUE(dijo(QStringLiteral(" - seccion cmdProcesar_Click de Formulario frmInterno - nro 20 :: [seccion LeerArchivoXML de "
                                    "Módulo modEntidadesXML 30::seccion ProcesarImportProcessFROMListView de Módulo "
                                    "modEntidadesXML::")));
    // The list is not reloaded when an error stops a run that stored nothing. An error after a
    // stored record does reload it, as the test of the two-process documents shows.
    EXPECT_TRUE(ventana.recargas.isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
}

// A document of two import processes; `segundo` edits the second one (its name is IMP-0002).
QByteArray dosProcesos(const std::function<void(QByteArray &)> &segundo)
{
    // Works on the literal text of the sample: the two-space indent before the opening tag must
    // match, or indexOf gives -1 and the cut goes wrong.
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    const qsizetype desde = doc.indexOf("  <importProcess>");
    const qsizetype hasta = doc.indexOf("</Vandrel2Broker>");
    // Takes everything from the first process up to the closing root tag, so this gives a single
    // process as long as the sample holds one.
    QByteArray otro = doc.mid(desde, hasta - desde);
    otro.replace("IMP-0001", "IMP-0002");
    // Runs after the renaming, so an edit sees IMP-0002. QByteArray::replace leaves the text as it
    // was when it finds nothing, so a mistyped edit would give two good processes.
    segundo(otro);
    doc.insert(hasta, otro);
    return doc;
}

// However the second record stops the reading (an error, a refused name that ends the program, a
// fatal discharge-file error), the first one, stored whole, keeps its reading stamp and the
// operator hears which was stored and which was not. A registered file picked at start-up stays
// waiting, to be read again, while the stamp carries its moved name.
TEST_F(LectorDocumento, TheRecordsStoredBeforeTheOneThatStopsTheReadingAreStamped)
{
    // The registry connection and the PANTALLAELECCIONKD setting are both set up in the tests of
    // picked files, before the names of the picked file go into the state.
    p.estado.cnREGOPERACIONES = p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '1')"));
    p.entorno.ejecutar(QStringLiteral("REGOPERACIONES"),
                       QStringLiteral("INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('x.xml', 'y.xml', 1)"));
    struct Caso
    {
        const char *nombre;
        // Edits the second process of the document; the first one stays good in all cases.
        std::function<void(QByteArray &)> segundo;
        // Runs after the tables have been emptied and before the reading, so rows and answers it
        // sets up are still there when the run starts.
        std::function<void()> preparar;
        ResultadoCorrida::Estado estado;
    };
    const Caso casos[] = {
        {"missing reference", [](QByteArray &d) { d.replace("<waybillBrokerReference>BRK-77</waybillBrokerReference>", ""); },
         [] {}, ResultadoCorrida::Estado::Error},
        {"refused name",
         [](QByteArray &) {},
         [this] {
             // Takes the name IMP-0002 beforehand, so the second process meets a used name. This
             // cannot be done before the loop, because each pass empties INTN.
             p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                                QStringLiteral("INSERT INTO INTN (INTNRO, INTPROCESADO) VALUES ('IMP-0002', 'S')"));
             // "Se generó el interno: IMP-0001", then the question of the numbered name.
             p.entorno.dialogos.respuestas = {Respuesta::Aceptar, Respuesta::No};
         },
         ResultadoCorrida::Estado::FinPrograma},
        {"missing discharge file", [](QByteArray &d) { d.replace("descargas.txt", "otras.txt"); }, [] {},
         ResultadoCorrida::Estado::FinPrograma},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM INTN; DELETE FROM ART"));
        // Puts the file back to waiting, so a wrong mark left by one case cannot disturb the next.
        p.entorno.ejecutar(QStringLiteral("REGOPERACIONES"), QStringLiteral("UPDATE Archivos SET EstadoID = 1"));
        p.entorno.dialogos.mensajes.clear();
        ventana.recargas.clear();
        c.preparar();
        const QString ruta = documento(QStringLiteral("x.xml"), dosProcesos(c.segundo));
        // The picked names are set on every pass because a run can use them up, as the test of the
        // picked file shows.
        p.estado.sNombreArchivoElegido = QStringLiteral("x.xml");
        p.estado.sNombreArchivoMovidoElegido = QStringLiteral("y.xml");

        CorridaLectura corrida(ctx, &ventana);
        // The path goes in as the picked file, the first argument; correr(ruta) would pass it as
        // the window's file instead.
        const ResultadoCorrida r = corrida.sProcesar(ruta);

        EXPECT_EQ(r.estado, c.estado);
        // The second process is absent here in all three cases, including the one where a row
        // named IMP-0002 already existed in INTN.
        EXPECT_EQ(r.internosCreados, QStringList{QStringLiteral("IMP-0001")});
        // The stamp carries y.xml, the moved name, although the document was read from x.xml.
        EXPECT_EQ(filas(QStringLiteral("SELECT versionV2BLecturaXml, usuarioLecturaXml, fechaLecturaXml IS NOT NULL, "
                                       "nombreArchivoV2BUtilizado FROM INTN WHERE INTNRO = 'IMP-0001'")),
                  QStringList{"1.2.3|PC1\\ana|1|y.xml"});
        // Records are counted from 1, so the second process is "registro 2".
        EXPECT_TRUE(dijo(QStringLiteral("generó los internos: IMP-0001.\r\nEl registro 2 del archivo no se guardó")));
        // State 1 is the value the row was inserted with. A reading that goes to its end sets 2,
        // so here the file has not been marked as read.
        EXPECT_EQ(filas(QStringLiteral("SELECT EstadoID FROM Archivos"), QStringLiteral("REGOPERACIONES")), QStringList{"1"});
        // The list is reloaded when the program goes on.
        EXPECT_EQ(ventana.recargas.size(), c.estado == ResultadoCorrida::Estado::Error ? 1 : 0);
    }
}

// The modality found in one process must not carry over to another: the first says Normal, its
// copy Consumo.
TEST_F(LectorDocumento, EachProcessIsCheckedForItsOwnModality)
{
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    const qsizetype desde = doc.indexOf("  <importProcess>");
    const qsizetype hasta = doc.indexOf("</Vandrel2Broker>");
    QByteArray segundo = doc.mid(desde, hasta - desde);
    segundo.replace("IMP-0001", "IMP-0002").replace("<flexFieldValue>Normal</flexFieldValue>", "<flexFieldValue>Consumo</flexFieldValue>");
    doc.insert(hasta, segundo);
    correr(documento(QStringLiteral("dos.xml"), doc));

    // The marker is -1 for the operation that cancels its licence and 0 for the other.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, marcaEstadoTransferidoTessora FROM INTN ORDER BY INTNRO")),
              (QStringList{"IMP-0001|0", "IMP-0002|-1"}));
    // One message for two processes, since a single one of them cancels.
    EXPECT_EQ(p.entorno.dialogos.textos().filter(QStringLiteral("CANCELA DJAI")).size(), 1);
}

// The modality flex field is recognised by a name that holds "MODALIDAD" ("MODALIDAD_DI", say), not
// only by that exact name: with the cancelling value the operation cancels its licence.
TEST_P(LectorDocumentoMotores, AModalityFieldIsFoundByANameThatHoldsModalidad)
{
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    // Matches name and value as one string, so another flex field with the value "Normal" is not
    // touched.
    doc.replace("<flexFieldName>MODALIDAD</flexFieldName><flexFieldValue>Normal</flexFieldValue>",
                "<flexFieldName>MODALIDAD_DI</flexFieldName><flexFieldValue>Consumo</flexFieldValue>");
    correr(documento(QStringLiteral("m.xml"), doc));
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, marcaEstadoTransferidoTessora FROM INTN")), QStringList{"IMP-0001|-1"});
    EXPECT_EQ(p.entorno.dialogos.textos().filter(QStringLiteral("CANCELA DJAI")).size(), 1);
}

// An invoice whose discharge file cannot be read ends the process there: the later invoices, which
// name the same missing file, are not read, so the operator sees the error once.
TEST_F(LectorDocumento, AFailedDischargeFileOfTheFirstInvoiceIsReportedOnce)
{
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    // The first invoice names the discharge file too.
    doc.replace("<invoiceFlexField><flexFieldName>distributionChannel</flexFieldName>",
                "<invoiceFlexField><flexFieldName>ARCHIVO_DITS_ADICIONAL</flexFieldName><flexFieldValue>descargas.txt"
                "</flexFieldValue></invoiceFlexField>\n      <invoiceFlexField><flexFieldName>distributionChannel</flexFieldName>");
    // Proves that the edit took effect, because replace() reports nothing when the text is not
    // found. The sample names the file once, and the first invoice now names it too.
    ASSERT_EQ(doc.count("ARCHIVO_DITS_ADICIONAL"), 2);
    QFile::remove(p.entorno.ruta(QStringLiteral("ftp/descargas.txt")));
    correr(documento(QStringLiteral("a.xml"), doc));
    // Both invoices are left ticked and name the missing file, so going on to the second would
    // give two messages.
    EXPECT_EQ(p.entorno.dialogos.textos().filter(QStringLiteral("El archivo de descargas no ha sido encontrado")).size(), 1)
        << p.entorno.dialogos.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
}

// An invoice without items, read last, leaves the invoice type and export type that the invoice
// before it wrote.
TEST_F(LectorDocumento, AnInvoiceWithoutItemsLeavesTheOperationsInvoiceTypes)
{
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    // Gives the existing invoices a recognisable export type, so the final check can tell it from
    // the "Otra" of the added invoice.
    doc.replace("<invoiceExportType></invoiceExportType>", "<invoiceExportType>Temporaria</invoiceExportType>");
    doc.insert(doc.indexOf("  </importProcess>"),
               "    <processInvoice>\n      <invoiceNumber>FC-300</invoiceNumber>\n"
               "      <invoiceReferenceCode>REF-300</invoiceReferenceCode>\n      <invoiceCurrency>USD</invoiceCurrency>\n"
               "      <invoiceType>Proforma</invoiceType>\n      <invoiceExportType>Otra</invoiceExportType>\n"
               "    </processInvoice>\n");
    const ResultadoCorrida r = correr(documento(QStringLiteral("a.xml"), doc));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Hecho);
    // The invoice without items is still offered and ticked, so it is really read and not left out
    // beforehand.
    EXPECT_EQ(facturas.mostradas.value(0), (QStringList{"FB-200", "FA-100", "FC-300"}));
    // Had FC-300 written its own types, this would read Proforma and Otra.
    EXPECT_EQ(filas(QStringLiteral("SELECT processInvoice_invoiceType, processInvoice_invoiceExportType, INTVFL FROM INTN")),
              QStringList{"Comercial|Temporaria|150.5"});
}

// An invoice that names its discharge file twice carries the file's lines once: the operation's
// discharge rows are the file's two lines and the items' composition rows, as with one naming.
TEST_F(LectorDocumento, ADischargeFileNamedTwiceByOneInvoiceGivesItsLinesOnce)
{
    const QByteArray flex = "<invoiceFlexField><flexFieldName>ARCHIVO_DITS_ADICIONAL</flexFieldName><flexFieldValue>"
                            "descargas.txt</flexFieldValue></invoiceFlexField>";
    QByteArray doc = muestra(QStringLiteral("importacion.xml"));
    doc.replace(flex, flex + "\n      " + flex);
    // One naming in the sample becomes two side by side in the same invoice; the count also proves
    // that the text was found.
    ASSERT_EQ(doc.count("ARCHIVO_DITS_ADICIONAL"), 2);
    correr(documento(QStringLiteral("a.xml"), doc));
    // The file's lines take orders 1 and 2 and the composition rows of FB-200 take 3 and 4.
    // Reading the file twice would give six rows instead of four.
    EXPECT_EQ(filas(QStringLiteral("SELECT desord, dit, cantidad, factura_nro FROM DESCARGAS_ART ORDER BY desord")),
              (QStringList{"1|16001IC04000123A|12.5|FA-100", "2|17001IC04000999B|3|FA-100", "3|D1|2.5|FB-200",
                           "4|D2|1|FB-200"}));
}

TEST_F(LectorDocumento, AFatalDischargeFileErrorEndsTheRunWithoutStoringOrStampingTheProcess)
{
    QFile::remove(p.entorno.ruta(QStringLiteral("ftp/descargas.txt")));
    const ResultadoCorrida r = correr(documento(QStringLiteral("a.xml"), muestra(QStringLiteral("importacion.xml"))));
    // FinPrograma is set apart from Error: the program is to end, which is also why the list is
    // not reloaded below.
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::FinPrograma);
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
    EXPECT_TRUE(ventana.recargas.isEmpty());
}

TEST_P(LectorDocumentoMotores, APickedFileIsMarkedReadByItsIdAndUsedUp)
{
    p.estado.cnREGOPERACIONES = p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '1')"));
    // The name column differs from the moved name: the row is found by its moved name and stamped by its id.
    p.entorno.ejecutar(QStringLiteral("REGOPERACIONES"),
                       QStringLiteral("INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES "
                                      "('x.xml.proc', 'y.xml', 1), ('otro', 'z.xml', 1)"));
    // Three names are in play: the file on disk and the name column say x.xml.proc, while the
    // registry's moved name is y.xml.
    const QString ruta = documento(QStringLiteral("x.xml.proc"), muestra(QStringLiteral("importacion.xml")));
    p.estado.sNombreArchivoElegido = QStringLiteral("x.xml.proc");
    p.estado.sNombreArchivoMovidoElegido = QStringLiteral("y.xml");

    CorridaLectura corrida(ctx, &ventana);
    EXPECT_EQ(corrida.sProcesar(ruta).estado, ResultadoCorrida::Estado::Hecho);

    // The row of y.xml goes from state 1 to 2 and gets the reading stamp. The z.xml row stays at 1
    // without a stamp, so the update reached one row.
    EXPECT_EQ(filas(QStringLiteral("SELECT NombreArchivoMovido, EstadoID, versionV2BLecturaXml, usuarioLecturaXml, "
                                   "fechaLecturaXml IS NOT NULL FROM Archivos ORDER BY ID"),
                    QStringLiteral("REGOPERACIONES")),
              (QStringList{"y.xml|2|1.2.3|PC1\\ana|1", "z.xml|1|||0"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT nombreArchivoV2BUtilizado FROM INTN")), QStringList{"y.xml"});
    // Emptied after a good run, so the next reading is not taken for the same picked file.
    EXPECT_TRUE(p.estado.sNombreArchivoElegido.isEmpty());
}

// A picked file whose last record stores nothing (its invoices all left unticked) is read whole:
// the records before it are stored, so the file is marked read and the picker does not offer it at
// the next start.
TEST_F(LectorDocumento, APickedFileWhoseLastRecordStoresNothingIsNotOfferedAgain)
{
    p.estado.cnREGOPERACIONES = p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('PANTALLAELECCIONKD', '1')"));
    // The file is registered for branch 1, and that branch gets its own row with a folder of
    // processed files.
    p.entorno.ejecutar(QStringLiteral("REGOPERACIONES"),
                       QStringLiteral("INSERT INTO RelacionSucursales (sucursal, rutaprocesados) VALUES (1, 'D:\\PROC\\');"
                                      "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID, Sucursal) VALUES "
                                      "('x.xml', 'y.xml', 1, 1)"));
    // Shows that the picker does offer the file before the reading; without this the empty list at
    // the end could pass for another reason.
    ASSERT_EQ(LeerArchivosEnEspera(p.estado, 0).size(), 1);
    const QString ruta = documento(QStringLiteral("x.xml"), dosProcesos([](QByteArray &) {}));
    p.estado.sNombreArchivoElegido = QStringLiteral("x.xml");
    p.estado.sNombreArchivoMovidoElegido = QStringLiteral("y.xml");
    // The first process keeps its two invoices, the second none.
    facturas.respuestas = {{true, true}, {false, false}};

    CorridaLectura corrida(ctx, &ventana);
    const ResultadoCorrida r = corrida.sProcesar(ruta);

    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Hecho);
    EXPECT_EQ(r.internosCreados, QStringList{QStringLiteral("IMP-0001")});
    EXPECT_TRUE(dijo(QStringLiteral("No se seleccionó ninguna factura")));
    // State 2 although the last process stored nothing: what counts is that the document was read
    // to its end.
    EXPECT_EQ(filas(QStringLiteral("SELECT EstadoID, usuarioLecturaXml FROM Archivos"), QStringLiteral("REGOPERACIONES")),
              QStringList{"2|PC1\\ana"});
    EXPECT_TRUE(LeerArchivosEnEspera(p.estado, 0).isEmpty());
}

// The document-data window keeps one reading run for the program's life: a document read through
// it after one whose file name gave a broker reference keeps its own, whether its name gives none
// (the run then stops on the name, once its operations are stored) or the setting is off by then.
TEST_F(LectorDocumento, ARunUsedAgainNeverStampsThePreviousDocumentsBrokerReference)
{
    // Both cases share the first reading and differ in the name of the second document and in the
    // setting at that time.
    struct Caso
    {
        const char *nombre;
        const char *archivo;   // the second document's file name
        int lecturaBrokerDeDI;    // the setting at the second reading
        ResultadoDatosXml resultado;
    };
    const Caso casos[] = {
        {"a name that gives no reference", "AR.DI_X", 1, ResultadoDatosXml::Fallido},
        {"the setting off", "ar_di_55.xml", 0, ResultadoDatosXml::Leido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM INTN; DELETE FROM ART"));
        // One run object makes both readings of a case. A new one for each reading could not show
        // a reference held over from the first.
        CorridaLectura corrida(ctx, &ventana);
        p.estado.iUsarLecturaBrokerDeDI = 1;
        // The path is put straight into the state, so this first document is also read through
        // LeerDatosXml.
        p.estado.sUltimoArchivoXML = documento(QStringLiteral("ar_di_Q77.xml"), muestra(QStringLiteral("importacion.xml")));
        p.entorno.dialogos.respuestas = {Respuesta::Si};
        ASSERT_EQ(LeerDatosXml(p.estado, corrida), ResultadoDatosXml::Leido);
        // The operator reads another document in the new-operation window: it is the last one read.
        p.estado.sUltimoArchivoXML = documento(QString::fromLatin1(c.archivo), muestra(QStringLiteral("exportacion.xml")));
        p.estado.iUsarLecturaBrokerDeDI = c.lecturaBrokerDeDI;
        p.entorno.dialogos.respuestas = {Respuesta::Si};

        EXPECT_EQ(LeerDatosXml(p.estado, corrida), c.resultado);

        // EXP-9 keeps the reference of its own document in both cases; one carried over would show
        // q77. Even the failed reading leaves its operation stored and stamped with the file name.
        EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, BrokerReferenceCode, nombreArchivoV2BUtilizado FROM INTN ORDER BY INTNRO")),
                  (QStringList{QStringLiteral("EXP-9|EXP-9|") + QString::fromLatin1(c.archivo), "IMP-0001|q77|ar_di_Q77.xml"}));
    }
}

TEST_F(LectorDocumento, TheBrokerReferenceIsTakenFromTheFileNameWhenTheSettingSaysSo)
{
    p.estado.iUsarLecturaBrokerDeDI = 1;
    correr(documento(QStringLiteral("AR_DI_Ab12.XML"), muestra(QStringLiteral("importacion.xml"))));
    // Taken in lower case from "Ab12", and in place of the document's own BRK-77.
    EXPECT_EQ(filas(QStringLiteral("SELECT BrokerReferenceCode FROM INTN")), QStringList{"ab12"});
}

// A name the reference cannot be taken from: the operation is stored and stamped with the document's
// own reference, then the run stops with the error, the list not reloaded.
TEST_F(LectorDocumento, ANameWithoutAReferenceStopsTheRunAfterTheOperationIsStored)
{
    p.estado.iUsarLecturaBrokerDeDI = 1;
    // Counting from 0, the last point is at 2 and the last underscore at 5, so the text between
    // them would have a negative length.
    const ResultadoCorrida r = correr(documento(QStringLiteral("AR.DI_X"), muestra(QStringLiteral("importacion.xml"))));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    // The file name is stamped although the reference failed, so the error comes after the
    // operation is stored and leaves it in place.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, BrokerReferenceCode, nombreArchivoV2BUtilizado FROM INTN")),
              QStringList{"IMP-0001|BRK-77|AR.DI_X"});
    EXPECT_TRUE(dijo(QStringLiteral("Invalid procedure call or argument")));
    EXPECT_TRUE(dijo(QStringLiteral("seccion cmdProcesar_Click de Formulario frmInterno - nro 50")));
    EXPECT_TRUE(ventana.recargas.isEmpty());
}

// The file name is the one that gives ab12 with the setting on, so the setting alone makes the
// difference.
TEST_F(LectorDocumento, WithTheSettingOffTheDocumentsBrokerReferenceStays)
{
    correr(documento(QStringLiteral("AR_DI_Ab12.XML"), muestra(QStringLiteral("importacion.xml"))));
    EXPECT_EQ(filas(QStringLiteral("SELECT BrokerReferenceCode FROM INTN")), QStringList{"BRK-77"});
}

struct CasoNombre
{
    const char *nombre;
    const char *archivo;
    // A null pointer means that the function gives no value, which is different from the names
    // that make it throw.
    const char *referencia;   // nullptr: none
};

class ReferenciaDeArchivo : public ::testing::TestWithParam<CasoNombre>
{};

// The rule applies when the file name contains "di" in upper or lower case; the result is lower
// case.
TEST_P(ReferenciaDeArchivo, IsTheTextBetweenTheLastUnderscoreAndTheLastPoint)
{
    const auto r = CorridaLectura::referenciaBrokerDeArchivo(QString::fromUtf8(GetParam().archivo));
    // value_or turns a missing reference into readable text in the failure message, where reading
    // an empty optional would be an error.
    if (GetParam().referencia)
        EXPECT_EQ(r.value_or(QStringLiteral("<none>")), QString::fromUtf8(GetParam().referencia));
    else
        EXPECT_FALSE(r.has_value());
}

// "DI" may stand inside a word, as in MEDIO, but not just in the folder. A final ".proc" is
// dropped before looking for the last point, or "ar_di_55.xml.proc" would give "55.xml". Without
// an underscore the text starts at the beginning of the name: "di9".
INSTANTIATE_TEST_SUITE_P(Nombres, ReferenciaDeArchivo,
                         ::testing::Values(CasoNombre{"DiEnMayusculas", "D:\\IN\\AR_DI_Ab12.XML", "ab12"},
                                           CasoNombre{"SinDi", "AR_ORDEN_77.xml", nullptr},
                                           CasoNombre{"DiDentroDeUnaPalabra", "AR_MEDIO_77.xml", "77"},
                                           CasoNombre{"ProcQuitado", "/in/ar_di_55.xml.proc", "55"},
                                           CasoNombre{"DiSoloEnLaCarpeta", "/di/ar_x_1.xml", nullptr},
                                           CasoNombre{"SinGuion", "di9.xml", "di9"}),
                         PorNombre());

TEST(ReferenciaDeArchivoFallida, ANameWhoseLastUnderscoreFollowsItsLastPointIsAnError)
{
    EXPECT_THROW(CorridaLectura::referenciaBrokerDeArchivo(QStringLiteral("ar.di_x")), ErrorSistema);
    // A name without any point fails in the same way: the underscore has no point after it to end
    // the reference.
    EXPECT_THROW(CorridaLectura::referenciaBrokerDeArchivo(QStringLiteral("ar_di")), ErrorSistema);
}

// ----- vehicle imports

TEST_P(LectorDocumentoMotores, EveryVehicleItemIsStoredWithTheOperationsCurrency)
{
    const ResultadoCorrida r = correr(documento(QStringLiteral("v.xml"), muestra(QStringLiteral("vehiculos_icr.xml"))));

    EXPECT_EQ(r.internosCreados, QStringList{QStringLiteral("VEH-1")});
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE, INTMFB FROM INTN")),
              QStringList{"VEH-1|I300012345|VEH-1|IP|EUR"});
    // The figures agree within each row: in the first, ARTCAN 2 times ARTUNI 100 is ARTTOT 200,
    // and 2 times ARTKGU 1.5 is ARTTKG 3. All four carry the operation's EUR.
    EXPECT_EQ(filas(QStringLiteral("SELECT ARTORD, ARTNRO, FACMON, FACCDV, PRCSUF, PRCNCM, ARTCAN, ARTUNI, ARTTOT, ARTKGU, "
                                   "ARTTKG, ItemReferenceCode, PRCDUN, ARTORG, PRCORI, ARTPRC, DECLARACION_CANCELA, "
                                   "ITEM_CANCELA, SUBITEM_CANCELA, CERTIFICADO_ORIGEN FROM ART ORDER BY ARTORD")),
              (QStringList{"1|P-1|EUR|FOB|AM(X)|8703.23.10.0000|2|100|200|1.5|3|11|07|438|438|438|16001.IC04.1|0001|0002|C 1",
                           "2|P-2|EUR|FOB|AM(X)|8703.23.10.0000|1|50|50|1.5|1.5|12|07|438|438|438|16001.IC04.2|0001|0002|C 1",
                           "3|P-3|EUR|FOB|AM(X)|8703.23.10.0000|4|10|40|1.5|6|13|07|438|438|438|16001.IC04.3|0001|0002|C 1",
                           "4|P-4|EUR|FOB|AM(X)|8703.23.10.0000|1|1|1|1.5|1.5|14|07|438|438|438|16001.IC04.4|0001|0002|C 1"}));
    // The declaration is written with commas in dit, while DECLARACION_CANCELA in ART holds the
    // same parts separated by points.
    EXPECT_EQ(filas(QStringLiteral("SELECT desord, dit, expctit FROM DESCARGAS_ART ORDER BY desord")),
              (QStringList{"1|16001,IC04,1|DR-1", "2|16001,IC04,2|DR-2", "3|16001,IC04,3|DR-3", "4|16001,IC04,4|DR-4"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT EntityName FROM RequestEntityVdl")), QStringList{"Autos SA"});
    EXPECT_TRUE(dijo(QStringLiteral("Operación ICR3: No necesita depurar")));
    EXPECT_EQ(lista.lista.filter(QStringLiteral("Leyendo item")).size(), 4);
    EXPECT_EQ(lista.refrescos, 5);   // the reading's own line while the document is parsed, and each item's
}

// A vehicle item's discharge row keeps the original declaration's item and subitem each in its own
// (numeric) column, as the document gives them.
TEST_F(LectorDocumento, AVehicleDischargeRowKeepsTheOriginalItemAndSubitemApart)
{
    // Different values for item and subitem make it visible if the two were swapped or joined.
    QByteArray doc = muestra(QStringLiteral("vehiculos_icr.xml"));
    doc.replace("<vehicleItemOriginalDeclarationItem>1</vehicleItemOriginalDeclarationItem>",
                "<vehicleItemOriginalDeclarationItem>0003</vehicleItemOriginalDeclarationItem>")
        .replace("<vehicleItemOriginalDeclarationSublItem>2</vehicleItemOriginalDeclarationSublItem>",
                 "<vehicleItemOriginalDeclarationSublItem>0001</vehicleItemOriginalDeclarationSublItem>");
    correr(documento(QStringLiteral("v.xml"), doc));
    const QStringList descargas = filas(QStringLiteral("SELECT item, subitem FROM DESCARGAS_ART ORDER BY desord"));
    // The loop below would pass without checking anything if no discharge row had been written.
    ASSERT_FALSE(descargas.isEmpty());
    // The leading zeros are gone because the columns are numeric: 0003 is stored as 3 and 0001 as
    // 1.
    for (const QString &d : descargas)
        EXPECT_EQ(d, QStringLiteral("3|1"));
}

TEST_F(LectorDocumento, AVehicleReferenceTooLongEndsTheProgramBeforeAnythingIsStored)
{
    QByteArray doc = muestra(QStringLiteral("vehiculos_icr.xml"));
    // One digit more than the limit allows: the sample's TLR112345 gives I300012345, exactly 10
    // characters, and this one gives I3000123456, which has 11.
    doc.replace("TLR112345", "TLR1123456");
    const ResultadoCorrida r = correr(documento(QStringLiteral("v.xml"), doc));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::FinPrograma);
    EXPECT_TRUE(dijo(QStringLiteral("ERROR: No puede continuar, El número de ICR3 [I3000123456] tiene más de 10 caracteres. "
                                    "Se cierra")));
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
}

TEST_P(LectorDocumentoMotores, ATlr1DocumentKeepsTheCatalogueAndReadsItsOtherProcessesToo)
{
    // AB12 is catalogued before the reading, with old suffix values that must come out replaced in
    // the articles and unchanged in the catalogue.
    p.entorno.ejecutar(QStringLiteral("CATALOGOS"),
                       QStringLiteral("INSERT INTO catarticulos (idcatalogo, idarticulo, Sufijos, NCM, Descripcion) VALUES "
                                      "('C1', 'AB12', 'AM(OLD) ZA(000000) ZB(1)', '8703.23.10.900Z', 'Auto')"));
    const ResultadoCorrida r = correr(documento(QStringLiteral("t.xml"), muestra(QStringLiteral("tlr1.xml"))));

    // The vehicle process comes first and the ordinary import in the same document is still read
    // after it.
    EXPECT_EQ(r.internosCreados, (QStringList{"TL-1", "IMP-0001"}));
    EXPECT_EQ(p.estado.sTipoOperacionTL, QStringLiteral("TL"));
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, INTTYPE, BrokerReferenceCode, INTMFB FROM INTN ORDER BY INTNRO")),
              (QStringList{"IMP-0001|IP|BRK-77|USD", "TL-1|TL|TL-1|USD"}));
    // For the first item AM(OLD) becomes AM(VIN1A), in upper case, and ZA takes the year 2015 as
    // 002015, while ZB(1) stays. SUF_VIN keeps vin1a as given. The third item has no suffixes or
    // description because its part number was not in the catalogue.
    EXPECT_EQ(filas(QStringLiteral("SELECT ARTORD, ARTNRO, ARTDSC, ARTCAN, PRCCAN, ARTUNI, ARTTOT, PRCNCM, PRCLAP, PRCSUF, "
                                   "PRCDUN, PRCEUN, ARTCAT, SUF_VIN, PRCORI, SUF_ANIO_FAB FROM ART WHERE INTNRO = 'TL-1' "
                                   "ORDER BY ARTORD")),
              (QStringList{"1|Modelo1|Auto|1|1|1000.56|1000.56|8703.23.10.900Z|n|AM(VIN1A) ZA(002015) ZB(1)|07|07|C1|vin1a|BA|2015",
                           "2|Modelo2|Auto|1|1|2000|2000|8703.23.10.900Z|n|AM(VIN2) ZA(002016) ZB(1)|07|07|C1|vin2|BA|2016",
                           "3|Modelo3||1|1|3000|3000|870323100000|n||07|07|C1|vin3|BA|2017"}));
    // The AB12 row is unchanged; the new part number ZZ9 gets a row with its NCM and with empty
    // suffixes and description.
    EXPECT_EQ(filas(QStringLiteral("SELECT idarticulo, Sufijos, NCM, Descripcion FROM catarticulos ORDER BY idarticulo"),
                    QStringLiteral("CATALOGOS")),
              (QStringList{"AB12|AM(OLD) ZA(000000) ZB(1)|8703.23.10.900Z|Auto", "ZZ9||870323100000|"}));

    // Read again: the part numbers are catalogued now, so no second catalogue row.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM INTN; DELETE FROM ART"));
    correr(documento(QStringLiteral("t.xml"), muestra(QStringLiteral("tlr1.xml"))));
    // Still the seeded AB12 and the ZZ9 added by the first reading.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM catarticulos"), QStringLiteral("CATALOGOS")), QStringList{"2"});
}

// A TLR1 process whose article row fails is undone whole: the catalogue rows written for its new
// part numbers go with it.
TEST_F(LectorDocumento, ATlr1ProcessThatFailsLeavesTheCatalogueAsItWas)
{
    // Makes each insert into ART fail, so the process breaks after its catalogue rows have been
    // written.
    p.entorno.conexion(QStringLiteral("INTERNOS"))
        ->ejecutarLote(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ART BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    const ResultadoCorrida r = correr(documento(QStringLiteral("t.xml"), muestra(QStringLiteral("tlr1.xml"))));

    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    EXPECT_TRUE(dijo(QStringLiteral("seccion ProcesarprocessVehicleTLR1 de Módulo modEntidadesXML 8::")));
    // The document also holds an ordinary import process; it is not stored either, since the error
    // stops the reading.
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM INTN")).isEmpty());
    // The catalogue starts empty in this test, so 0 means that the new rows were undone, although
    // they are in another database than the failed article.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM catarticulos"), QStringLiteral("CATALOGOS")), QStringList{"0"});
}

struct CasoSufijo
{
    const char *nombre;
    const char *sufijos;
    // The code names the entry to change in a text of the form CODE(value) CODE(value).
    const char *codigo;
    const char *valor;
    const char *resultado;
};

class Sufijos : public ::testing::TestWithParam<CasoSufijo>
{};

TEST_P(Sufijos, OneEntryTakesTheNewValue)
{
    const CasoSufijo &c = GetParam();
    EXPECT_EQ(ImplementarVALORenSufijos(QString::fromUtf8(c.sufijos), QString::fromUtf8(c.codigo), QString::fromUtf8(c.valor)),
              QString::fromUtf8(c.resultado));
}

// The AM value is put in upper case and the ZA value filled with zeros to six digits. When the
// entry is missing none is added: "  zb(1) " comes back trimmed and in upper case. An entry with
// empty parentheses is filled like any other.
INSTANTIATE_TEST_SUITE_P(Casos, Sufijos,
                         ::testing::Values(CasoSufijo{"VinEnMayusculas", "AM(OLD) ZA(1)", "AM", "abc1", "AM(ABC1) ZA(1)"},
                                           CasoSufijo{"AnioConSeisDigitos", "AM(x) ZA(000000)", "ZA", "2015", "AM(x) ZA(002015)"},
                                           CasoSufijo{"SinLaEntrada", "  zb(1) ", "AM", "v", "ZB(1)"},
                                           CasoSufijo{"EntradaVacia", "AM()", "AM", "v", "AM(V)"}),
                         PorNombre());

// Without the closing parenthesis the end of the old value is unknown, so the function throws
// instead of returning a text cut at a guess.
TEST(SufijosFallidos, AnEntryWithoutItsClosingParenthesisIsAnError)
{
    EXPECT_THROW(ImplementarVALORenSufijos(QStringLiteral("AM(OLD"), QStringLiteral("AM"), QStringLiteral("v")), ErrorSistema);
}

// ----- exports

TEST_P(LectorDocumentoMotores, AnExportIsNamedAfterItsFirstInvoiceAndGetsItsFobAdjustment)
{
    const ResultadoCorrida r = correr(documento(QStringLiteral("e.xml"), muestra(QStringLiteral("exportacion.xml"))));
    EXPECT_EQ(r.internosCreados, QStringList{QStringLiteral("EXP-9")});
    // The sample's item is not a "ZPAG" one, so the adjustment is stored as 0.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTTYPE, ajusteafob FROM INTN")), QStringList{"EP|0"});
    // The launch setting is absent here, so storing an export starts no program.
    EXPECT_TRUE(escritorio.programas.isEmpty());
}

TEST_F(LectorDocumento, TheFobAdjustmentSumsEveryChosenInvoice)
{
    // Two invoices, each with a "ZPAG" item of 5.25: the adjustment covers both.
    QByteArray doc = muestra(QStringLiteral("exportacion.xml"));
    // The 18 is the closing tag's 17 characters plus the line break after it, so the copy ends on
    // a whole line and can be inserted as it is.
    QByteArray factura = doc.mid(doc.indexOf("    <processInvoice>"),
                                 doc.indexOf("</processInvoice>") + 18 - doc.indexOf("    <processInvoice>"));
    factura.replace("<invoiceItemDescription>Vino</invoiceItemDescription>", "<invoiceItemDescription>ZPAG</invoiceItemDescription>")
        .replace("<invoiceItemTotalPrice>96</invoiceItemTotalPrice>", "<invoiceItemTotalPrice>5.25</invoiceItemTotalPrice>");
    // Copied after the edits, so both added invoices hold the "ZPAG" item and differ in their
    // number alone.
    QByteArray segunda = factura;
    segunda.replace("<invoiceNumber>E-1</invoiceNumber>", "<invoiceNumber>E-2</invoiceNumber>");
    // The sample's own invoice stays in front of the two added ones. Its 96 for "Vino" is not part
    // of the adjustment, so the sum is 5.25 twice, 10.5.
    doc.insert(doc.indexOf("  </exportProcess>"), factura + segunda);
    correr(documento(QStringLiteral("e.xml"), doc));
    EXPECT_EQ(filas(QStringLiteral("SELECT ajusteafob FROM INTN")), QStringList{"10.5"});
}

// The FOB adjustment is a sum of invoice prices and is stored with its six decimals, not rounded
// to cents: the transfer spreads it over the articles.
TEST_F(LectorDocumento, TheFobAdjustmentKeepsSixDecimals)
{
    QByteArray doc = muestra(QStringLiteral("exportacion.xml"));
    doc.replace("<invoiceItemDescription>Vino</invoiceItemDescription>", "<invoiceItemDescription>ZPAG</invoiceItemDescription>")
        .replace("<invoiceItemTotalPrice>96</invoiceItemTotalPrice>", "<invoiceItemTotalPrice>1.234567</invoiceItemTotalPrice>");
    correr(documento(QStringLiteral("e.xml"), doc));
    // Reads the field itself instead of going through filas(), so the value is compared as a
    // number and not as text.
    Conexion &cn = *p.entorno.conexion(QStringLiteral("INTERNOS"));
    cn.setSql(QStringLiteral("SELECT ajusteafob FROM INTN"));
    Recordset rs;
    ASSERT_TRUE(cn.crearrs(rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    // Rounding to cents would give 1.23 here.
    EXPECT_DOUBLE_EQ(rs.campo(0).toDouble(), 1.234567);
}

TEST_F(LectorDocumento, TheProposalProgramGetsTheOperationAndTheProposalFileAsOneArgument)
{
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('LANZAREXPOSENPROCESOQN21', '1')"));
    // The proposal's name is inside this one: without the prefix "ar_es_v2b_qbk_" and from the
    // last underscore on, "propuesta7.txt" is left, and it is looked for as PROPUESTA7.TXT in the
    // same folder.
    const QString ruta = documento(QStringLiteral("ar_es_v2b_qbk_propuesta7.txt_0315.xml.proc"),
                                   muestra(QStringLiteral("exportacion.xml")));
    // First run, with the proposal file not there yet: the operator is told and nothing is
    // launched.
    correr(ruta);
    EXPECT_TRUE(dijo(QStringLiteral("No se encuentra el archivo PROPUESTA")));
    EXPECT_TRUE(escritorio.programas.isEmpty());

    const QString propuesta = p.entorno.escribir(QStringLiteral("in/PROPUESTA7.TXT"), "x");
    // Frees the name EXP-9 from the first run, which stored its operation although the proposal
    // was not found.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM INTN"));
    correr(ruta);
    ASSERT_EQ(escritorio.programas.size(), 1);
    EXPECT_TRUE(escritorio.programas[0].programa.endsWith(
        QDir::toNativeSeparators(QStringLiteral("/Corvane/Quenbrook/ProcesoQN21.exe"))));
    // Operation and path travel joined by "|" in a single argument, so the list has one element.
    EXPECT_EQ(escritorio.programas[0].argumentos,
              QStringList{QStringLiteral("EXP-9|") + QDir::toNativeSeparators(propuesta)});
    // A normal window that takes the focus, as the operator goes on with it at once.
    EXPECT_EQ(escritorio.programas[0].ventana, VentanaPrograma::Normal);
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO FROM INTN")), QStringList{"EXP-9"});
}

// The file name lacks the proposal prefix, so there is no proposal to look for. The setting alone
// must neither stop the run nor launch anything.
TEST_F(LectorDocumento, WithTheLaunchSettingOnAnExportWithoutProposalIsStoredAndStamped)
{
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('LANZAREXPOSENPROCESOQN21', '1')"));
    const ResultadoCorrida r = correr(documento(QStringLiteral("exportacion.xml"), muestra(QStringLiteral("exportacion.xml"))));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Hecho);
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, versionV2BLecturaXml FROM INTN")), QStringList{"EXP-9|1.2.3"});
    EXPECT_TRUE(escritorio.programas.isEmpty());
}

// A proposal file name the rule cannot cut stops the reading after the export was stored: the
// operation keeps its stamp and the operator hears that the reading stopped after it.
TEST_F(LectorDocumento, AnErrorAfterAnExportWasStoredLeavesItStamped)
{
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO tablasistema (Propiedad, Valor) VALUES ('LANZAREXPOSENPROCESOQN21', '1')"));
    // After the prefix this name has no further underscore, so no proposal name can be cut out and
    // the rule throws.
    const ResultadoCorrida r =
        correr(documento(QStringLiteral("ar_es_v2b_qbk_propuesta.xml"), muestra(QStringLiteral("exportacion.xml"))));
    EXPECT_EQ(r.estado, ResultadoCorrida::Estado::Error);
    // The launch step comes after the export has been stored, so the error does not take the
    // operation or its stamp away.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, versionV2BLecturaXml, nombreArchivoV2BUtilizado FROM INTN")),
              QStringList{"EXP-9|1.2.3|ar_es_v2b_qbk_propuesta.xml"});
    EXPECT_TRUE(dijo(QStringLiteral("generó los internos: EXP-9.\r\nLa lectura se detuvo después de guardar el registro 1 "
                                    "del archivo")));
    // The other wording belongs to a record that was lost; here record 1 is in the database.
    EXPECT_FALSE(dijo(QStringLiteral("no se guardó")));
}

// The rule is tested on the path text alone: no file has to exist, and the folder part comes back
// unchanged.
TEST(RutaPropuesta, IsTheNameBetweenThePrefixAndTheLastUnderscoreInTheDocumentsFolder)
{
    EXPECT_EQ(rutaPropuestaExportacion(QStringLiteral("D:\\IN\\ar_es_v2b_qbk_propuesta7.txt_0315.xml.proc")),
              QStringLiteral("D:\\IN\\PROPUESTA7.TXT"));
    // The last underscore is the one that closes the prefix, so nothing lies between the two marks
    // and the function throws.
    EXPECT_THROW(rutaPropuestaExportacion(QStringLiteral("D:\\IN\\ar_es_v2b_qbk_singuion.xml")), ErrorSistema);
}

// ----- licence requests

TEST_P(LectorDocumentoMotores, ALicenceRequestDocumentIsStoredAndStamped)
{
    const ResultadoCorrida r = correr(documento(QStringLiteral("l.xml"), muestra(QStringLiteral("licencia.xml"))));
    // The operation's name is not fixed by this test, only that there is exactly one.
    ASSERT_EQ(r.internosCreados.size(), 1);
    // Type D sets the licence request apart from the IP, EP and TL operations above; the reading
    // stamp is the same.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTTYPE, versionV2BLecturaXml FROM INTN")), QStringList{"D|1.2.3"});
}

} // namespace
