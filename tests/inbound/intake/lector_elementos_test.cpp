/*
 * XML texts are loaded by cargarDocumentoXml, and the nodes it gives go to the invoice, licence
 * and vehicle readers, whose records are compared value by value. The LectorImportacion fixture
 * builds a new state, discharge source and parsed sample for each test, because the invoice reader
 * keeps the item numbering, the FOB adjustment and the fatal flag in that state between calls. The
 * later tests leave the readers aside and check the loader: what it refuses and at which position,
 * how much memory its parser asks for, and what text comes out of different encodings. Failures
 * and refusals sit in tables run by parameterised tests.
 */
#include "muestras.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"
#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>

namespace {

// The name given here is fixed, so tests that check the file name in an error call
// cargarDocumentoXml themselves.
DocumentoXml cargar(const QByteArray &xml)
{
    return cargarDocumentoXml(xml, QStringLiteral("prueba.xml"));
}

// One element read out of a small document, with the document that holds it.
struct ElementoSuelto
{
    DocumentoXml documento;
    // Takes the root element from the list of the document's children. front() needs a list with
    // at least one entry, which holds because a text without a root does not get past the loader.
    NodoXml nodo() const { return documento.documento().hijos().front(); }
};

// The text goes in as UTF-8 without a declaration, which the loader accepts as it stands, so
// callers can write accented letters directly.
ElementoSuelto elemento(const QString &xml)
{
    return {cargar(xml.toUtf8())};
}

// Builds an invoice item with its common elements filled in but no unit price, total price, flex
// field, DJAI number or composition. Those are what the tests vary, and they pass them in as
// extra, which lands just before the closing tag. Adding a price to the fixed part would stop the
// case that expects the missing unit price to fail.
QString envolverItem(const QString &extra)
{
    return QStringLiteral("<invoiceItem><invoiceItemReferenceCode>1</invoiceItemReferenceCode>"
                          "<invoiceItemRegime>R</invoiceItemRegime><invoiceItemPartNumber>P</invoiceItemPartNumber>"
                          "<invoiceItemDescription>D</invoiceItemDescription><invoiceItemHTS>H</invoiceItemHTS>"
                          "<invoiceItemQuantity>1</invoiceItemQuantity>"
                          "<invoiceItemUnitNetWeight>0</invoiceItemUnitNetWeight>"
                          "<invoiceItemTotalNetWeight>0</invoiceItemTotalNetWeight>"
                          "<invoiceItemTotalGrossWeight>0</invoiceItemTotalGrossWeight>"
                          "<invoiceItemMeasureUnity>U</invoiceItemMeasureUnity>"
                          "<invoiceItemCountryOfOrigin>C</invoiceItemCountryOfOrigin>")
           + extra + QStringLiteral("</invoiceItem>");
}

class LectorImportacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        documento = cargar(muestra(QStringLiteral("importacion.xml")));
        // With the flag set, the next invoice read numbers its items from 1.
        estado.bNuevaLectura = true;
        tDescargaAdicional d;
        d.DIT = QStringLiteral("DIT");
        // The same record is stored twice under the name the sample's second invoice refers to, so
        // that invoice must come out with two additional discharges.
        fuente.archivos.insert(QStringLiteral("descargas.txt"), {d, d});
    }

    // Reads the invoices of the first process in document order, all against the same estado and
    // fuente. Sharing them is what lets the item numbers run on from one invoice to the next. One
    // record is appended for each processInvoice element, even when its reading stopped early, so
    // positions in the result match positions in the sample.
    QVector<tProcessInvoice> leerFacturas()
    {
        const NodoXml proceso = raizVandrel(documento).hijos().front();
        QVector<tProcessInvoice> r;
        for (const NodoXml &f : proceso.hijos_(QStringLiteral("processInvoice")))
            r.append(ProcesarProcessInvoice(estado, fuente, f));
        return r;
    }

    // Members are built in this order and destroyed in reverse, so the test environment exists
    // before the state, the source and the document, and outlives them.
    EntornoPrueba entorno;
    EstadoVandrel estado;
    FuenteDescargasFija fuente;
    DocumentoXml documento;
};

// The sizes are checked with ASSERT before a list is indexed, so a reader that loses a record ends
// the test there instead of reading past the end of the list. The numbers tie records together: an
// entity of the invoice itself has ItemArtID 0, while one inside an item repeats that item's
// number, and both carry the invoice number.
TEST_F(LectorImportacion, TheSampleImportIsReadIntoItsRecords)
{
    const auto facturas = leerFacturas();
    ASSERT_EQ(facturas.size(), 2);
    const tProcessInvoice &b = facturas[0];
    EXPECT_EQ(b.invoiceNumber, "FB-200");
    EXPECT_EQ(b.invoiceReferenceCode, "REF-200");
    EXPECT_DOUBLE_EQ(b.invoiceNetWeight, 12.5);
    EXPECT_EQ(b.invoiceType, "Comercial d'origen");
    EXPECT_EQ(b.paisProcedencia, "DE");
    EXPECT_EQ(b.distributionChannel, "38");
    EXPECT_DOUBLE_EQ(b.valorFleteInternacional, 150.5);
    ASSERT_EQ(b.invoiceEntities.size(), 1);
    EXPECT_EQ(b.invoiceEntities[0].entityName, QStringLiteral("Acme & Söhne"));
    EXPECT_EQ(b.invoiceEntities[0].InvoiceNumber, "FB-200");
    EXPECT_EQ(b.invoiceEntities[0].ItemArtID, 0);

    ASSERT_EQ(b.invoiceItems.size(), 2);
    const tInvoiceItem &i1 = b.invoiceItems[0];
    EXPECT_EQ(i1.ItemArtID, 1);
    EXPECT_EQ(i1.invoiceItemReferenceCode, 42);
    EXPECT_EQ(i1.invoiceItemPartNumber, "AB&amp;C-1");   // the serialised form stays
    EXPECT_EQ(i1.invoiceItemDescription, "Rodamiento d acero");
    EXPECT_EQ(i1.invoiceItemDJAINumber, "16001,IC04,000123,A");
    EXPECT_DOUBLE_EQ(i1.unitPrice, 2.5);
    EXPECT_DOUBLE_EQ(i1.totalPrice, 10);
    EXPECT_DOUBLE_EQ(i1.valorCif, 110);   // plus the invoice's additional CIF, first item only
    EXPECT_DOUBLE_EQ(i1.consumoCif, 90.5);
    EXPECT_EQ(i1.flexFields.size(), 5);
    ASSERT_EQ(i1.itemEntities.size(), 1);
    EXPECT_EQ(i1.itemEntities[0].ItemArtID, 1);
    EXPECT_EQ(i1.itemEntities[0].InvoiceNumber, "FB-200");
    EXPECT_EQ(i1.orderItem.orderItemItemNumber, 3);
    EXPECT_EQ(i1.orderItem.orderItemOrderNumber, "PO-55");
    ASSERT_EQ(i1.composition.rows.size(), 2);
    EXPECT_EQ(i1.composition.rows[0].DIT, "D1");
    EXPECT_EQ(i1.composition.rows[0].NCM, "N1");
    EXPECT_EQ(i1.composition.rows[0].Item, "1");
    EXPECT_EQ(i1.composition.rows[0].Subitem, "2");
    EXPECT_DOUBLE_EQ(i1.composition.rows[0].Cantidad, 2.5);
    EXPECT_DOUBLE_EQ(i1.composition.rows[0].FactorPonderacion, 100);
    EXPECT_EQ(i1.composition.rows[0].ExpCtit, "E1");
    EXPECT_EQ(i1.composition.itemDeclarationJurada, "DJ-1");

    const tInvoiceItem &zpag = b.invoiceItems[1];
    EXPECT_EQ(zpag.ItemArtID, 2);
    EXPECT_DOUBLE_EQ(zpag.valorCif, 200);
    EXPECT_EQ(zpag.invoiceItemHTS, "FOB");   // only a vehicle item's "FOB" is rewritten

    const tProcessInvoice &a = facturas[1];
    EXPECT_EQ(a.descargasAdicionales.size(), 2);
    // Comparing the whole list, not just looking for the name in it, also shows that reading both
    // invoices led to a single entry.
    EXPECT_EQ(fuente.pedidos, QStringList{QStringLiteral("descargas.txt")});
    ASSERT_EQ(a.invoiceItems.size(), 1);
    EXPECT_EQ(a.invoiceItems[0].ItemArtID, 3);   // the running number goes on over the invoices
    EXPECT_DOUBLE_EQ(a.invoiceItems[0].unitPrice, 0.12);
    EXPECT_EQ(a.invoiceItems[0].vin, "VIN-1");   // the first of two item pairs wins
    EXPECT_FALSE(estado.bErrorFatalLectura);
}

// Three readings of the same two-item invoice show how the flag drives the numbering. The first
// starts at 1 and uses 1 and 2, and it must also clear the flag, since the second starts at 3.
// Setting the flag again brings the third back to 1.
TEST_F(LectorImportacion, ZpagItemsAdjustTheFobAndANewReadingRestartsTheNumbering)
{
    const NodoXml proceso = raizVandrel(documento).hijos().front();
    const NodoXml b = proceso.hijos_(QStringLiteral("processInvoice")).first();
    ProcesarProcessInvoice(estado, fuente, b);
    // Checked after one reading only, before the further calls below work on the same state.
    EXPECT_DOUBLE_EQ(estado.dAjusteAFOB, 5);
    EXPECT_EQ(ProcesarProcessInvoice(estado, fuente, b).invoiceItems[0].ItemArtID, 3);
    estado.bNuevaLectura = true;
    EXPECT_EQ(ProcesarProcessInvoice(estado, fuente, b).invoiceItems[0].ItemArtID, 1);
}

// With no stored files, the discharge file named by the second invoice cannot be found. The reader
// reports this through the flag in estado and a dialog, not through an exception, so leerFacturas
// still returns a record for that invoice. Its items and entities must be empty, although the
// sample gives it an item, which shows that reading ended before them.
TEST_F(LectorImportacion, AFailedDischargeFileIsFatalAndStopsTheInvoice)
{
    fuente.archivos.clear();
    const auto facturas = leerFacturas();
    EXPECT_TRUE(estado.bErrorFatalLectura);
    EXPECT_TRUE(facturas[1].invoiceItems.isEmpty());
    EXPECT_TRUE(facturas[1].invoiceEntities.isEmpty());
    // The whole text is compared, including the CR LF between its two sentences.
    EXPECT_TRUE(entorno.dialogos.textos().contains(
        QStringLiteral("Se han producido errores vinculados al archivo de descargas.\r\nProcesoVandrel se cerrara")));
}

// The number X is in the document, yet the record comes back without it: with no items, nothing of
// the invoice is kept. Callers therefore cannot use the number to tell which invoice was empty.
TEST(LectorFactura, AnInvoiceWithoutItemsIsAnEmptyRecord)
{
    EstadoVandrel estado;
    FuenteDescargasFija fuente;
    const ElementoSuelto f = elemento(QStringLiteral("<processInvoice><invoiceNumber>X</invoiceNumber></processInvoice>"));
    EXPECT_TRUE(ProcesarProcessInvoice(estado, fuente, f.nodo()).invoiceNumber.isEmpty());
}

// Totals keep their third decimal, as in 10.456 and 3.333, so the licence reader must not round
// them to cents. The arrival forecast stays text in the form shown and is not turned into a date.
TEST(LectorLicencia, TheSampleLicenceRequestIsReadIntoItsRecord)
{
    const DocumentoXml doc = cargar(muestra(QStringLiteral("licencia.xml")));
    const tImportLicenseRequest r = ProcesarImportLicenseRequestFROMListView(raizVandrel(doc).hijos().front());
    EXPECT_EQ(r.requestReference, "DJAI-500");
    EXPECT_DOUBLE_EQ(r.requestTotalPrice, 10.456);
    EXPECT_DOUBLE_EQ(r.requestFreightValue, 3.333);
    ASSERT_EQ(r.requestEntities.size(), 1);
    EXPECT_EQ(r.requestEntities[0].InvoiceNumber, "");
    ASSERT_EQ(r.orderItems.size(), 1);
    const tLicenseOrderItem &o = r.orderItems[0];
    EXPECT_EQ(o.orderItemPartNumber, "P&amp;Q");
    EXPECT_EQ(o.partNumberFabr, "FAB-1");   // the flex name matches whatever its case
    EXPECT_EQ(o.orderItemItemNumber, 10);
    EXPECT_EQ(o.orderItemDateArrivalForecast, "2026-03-01T10:00:00");
    EXPECT_EQ(o.orderItemFlexFields.size(), 3);
}

// A reading that fails names the readers it went through, innermost last.
struct CasoFallo
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits, as GoogleTest requires.
    const char *nombre;
    // XML placed inside the otherwise complete item of envolverItem.
    const char *extra;
    // Start of the expected origin. Text after it is not compared, so a row can stop at the
    // section that matters.
    const char *origen;
};

class FalloItem : public ::testing::TestWithParam<CasoFallo>
{
};

// An error raised deep inside an item must surface as an ErrorSistema with the application's own
// number, and its origin must begin with the outer reader and then name the inner one.
TEST_P(FalloItem, IsPassedOnWithTheReadersSections)
{
    const ElementoSuelto item = elemento(envolverItem(QString::fromUtf8(GetParam().extra)));
    double ajuste = 0;
    try {
        procesarInvoiceItem(1, item.nodo(), QStringLiteral("F"), 0, ajuste);
        // Reached only if the reader accepted the item. FAIL records the failure and returns, so
        // the handler below does not swallow it.
        FAIL() << "no error";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), kErrorProcesoVandrel);
        EXPECT_TRUE(e.origen().startsWith(QString::fromUtf8(GetParam().origen))) << e.origen().toStdString();
    }
}

// Each row breaks one thing. The first has a total price but no unit price, neither as an element
// nor as a flex field. The second has a composition row of three values, where a good one such as
// D;N;I;S;2;x;100;E;; has eight, and it gives both prices so that the composition is what fails.
// The third names a flex field without a value element.
const CasoFallo kFallos[] = {
    {"NoUnitPriceAnywhere", "<invoiceItemTotalPrice>1</invoiceItemTotalPrice>", "seccion procesarInvoiceItem de Módulo modEntidadesXML:: "},
    {"CompositionRowTooShort",
     "<invoiceItemUnitPrice>1</invoiceItemUnitPrice><invoiceItemTotalPrice>1</invoiceItemTotalPrice>"
     "<invoiceItemComposition><itemComposition>a;b;c;;</itemComposition><itemDeclarationJurada/></invoiceItemComposition>",
     "seccion procesarInvoiceItem de Módulo modEntidadesXML:: seccion ProcesarItemComposition_Error"},
    {"FlexPairWithoutValue",
     "<invoiceItemFlexField><flexFieldName>valorFOBUnitario</flexFieldName></invoiceItemFlexField>",
     "seccion procesarInvoiceItem de Módulo modEntidadesXML:: seccion ProcesarInvoiceItemFlexField_GET_flexFieldValue"},
};
// Names each case after its row instead of its index, so a failing run shows which one broke.
INSTANTIATE_TEST_SUITE_P(Lector, FalloItem, ::testing::ValuesIn(kFallos),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Covers repeated elements and the choice between the two sources of a price. The flex field
// valorFOBUnitario gives the unit price of 12, as the item has no unit price element.
// valorFOBTotal is 0, so it does not count and the total comes from invoiceItemTotalPrice, 40.
// Both composition rows are well formed, so the empty result comes from there being two of them,
// not from a bad row.
TEST(LectorItem, EdgeCasesOfTheItemElements)
{
    double ajuste = 0;
    const ElementoSuelto item = elemento(envolverItem(QStringLiteral(
        "<invoiceItemDJAINumber>1</invoiceItemDJAINumber><invoiceItemDJAINumber>2</invoiceItemDJAINumber>"
        "<invoiceItemFlexField><flexFieldName>valorFOBUnitario</flexFieldName><flexFieldValue>12</flexFieldValue></invoiceItemFlexField>"
        "<invoiceItemFlexField><flexFieldName>valorFOBTotal</flexFieldName><flexFieldValue>0</flexFieldValue></invoiceItemFlexField>"
        "<invoiceItemTotalPrice>40</invoiceItemTotalPrice>"
        "<invoiceItemComposition><itemComposition>D;N;I;S;2;x;100;E;;</itemComposition><itemDeclarationJurada/></invoiceItemComposition>"
        "<invoiceItemComposition><itemComposition>D;N;I;S;2;x;100;E;;</itemComposition><itemDeclarationJurada/></invoiceItemComposition>")));
    const tInvoiceItem r = procesarInvoiceItem(5, item.nodo(), QStringLiteral("F"), 0, ajuste);
    EXPECT_EQ(r.invoiceItemDJAINumber, "");   // present twice
    EXPECT_DOUBLE_EQ(r.unitPrice, 12);
    EXPECT_DOUBLE_EQ(r.totalPrice, 40);
    EXPECT_TRUE(r.composition.rows.isEmpty());   // two compositions: none
}

// Whole numbers accept a decimal comma and round halves to the even neighbour, so 2,5 gives 2
// while 3,5 gives 4. Leading zeros do not mean octal: 0042 is 42. Letters, a null string and a
// value beyond the range of int, such as 99999999999, raise an error instead of giving 0 or a
// wrapped number. In a local number the point groups thousands and the comma marks decimals, so
// 1.234,5 is 1234.5.
TEST(Conversiones, WholeAndLocaleNumbers)
{
    EXPECT_EQ(enteroDocumento(QStringLiteral("0042")), 42);
    EXPECT_EQ(enteroDocumento(QStringLiteral("2,5")), 2);
    EXPECT_EQ(enteroDocumento(QStringLiteral("3,5")), 4);
    EXPECT_THROW(enteroDocumento(QStringLiteral("A12")), ErrorSistema);
    EXPECT_THROW(enteroDocumento(QString()), ErrorSistema);
    EXPECT_THROW(enteroDocumento(QStringLiteral("99999999999")), ErrorSistema);
    EXPECT_THROW(numeroLocalDocumento(QString()), ErrorSistema);
    EXPECT_DOUBLE_EQ(numeroLocalDocumento(QStringLiteral("1.234,5")), 1234.5);
}

// Vehicle items follow other rules than invoice items, so the two readers cannot simply share
// their conversions. Here the part number is the resolved text, A&B, where an invoice item keeps
// the serialised &amp;amp; form. The quantity stays text but changes its decimal point to a comma,
// 2.5 to 2,5. The HTS code FOB is replaced by a fixed code, and the flex field CERTIFICADO fills a
// member of its own.
TEST(LectorVehiculo, VehicleItemKeepsItsOwnForms)
{
    const ElementoSuelto v = elemento(QStringLiteral(
        "<processVehicle><vehicleTLR1Number>TLR112345</vehicleTLR1Number><vehicleItem>"
        "<vehicleItemReferenceCode>R</vehicleItemReferenceCode><vehicleItemLine>1</vehicleItemLine>"
        "<vehicleItemPartNumber>A&amp;B</vehicleItemPartNumber><vehicleItemDescription>it's</vehicleItemDescription>"
        "<vehicleItemHTS>FOB</vehicleItemHTS><vehicleItemQuantity>2.5</vehicleItemQuantity>"
        "<vehicleItemUnitFOBValue>3</vehicleItemUnitFOBValue>"
        "<vehicleItemFlexField><flexFieldName>CERTIFICADO</flexFieldName><flexFieldValue>SI</flexFieldValue></vehicleItemFlexField>"
        "<vehicleItemUnitNetWeight>1</vehicleItemUnitNetWeight><vehicleItemMeasureUnity>U</vehicleItemMeasureUnity>"
        "<vehicleItemCountryOfOrigin>BR</vehicleItemCountryOfOrigin><vehicleItemImportType>ICR3</vehicleItemImportType>"
        "<vehicleItemIncoterms>FOB</vehicleItemIncoterms></vehicleItem></processVehicle>"));
    const tProcessVehicle r = ProcesarprocessVehicle(v.nodo());
    EXPECT_EQ(r.vehicleTLR1Number, "TLR112345");
    ASSERT_EQ(r.vehicleItems.size(), 1);
    EXPECT_EQ(r.vehicleItems[0].vehicleItemPartNumber, "A&B");
    EXPECT_EQ(r.vehicleItems[0].vehicleItemDescription, "it's");
    EXPECT_EQ(r.vehicleItems[0].vehicleItemHTS, "99999999999X");
    EXPECT_EQ(r.vehicleItems[0].vehicleItemQuantity, "2,5");
    EXPECT_EQ(r.vehicleItems[0].certificado, "SI");
}

// Gives the text as little-endian UTF-16 with its byte-order mark in front, which is how the
// loader can recognise the encoding before it reads the declaration. The encoder is made anew on
// each call because it writes the mark only at the start of its output.
QByteArray enUtf16(const QString &texto)
{
    QStringEncoder codificador(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The call yields a light object tied to the encoder; returning it as QByteArray does the
    // encoding while the encoder still exists.
    return codificador(texto);
}

// Documents the loader refuses before anything of them is used, with where it stopped: the line from
// 1, the column from 0 in characters from the line's start.
struct CasoRechazo
{
    const char *nombre;
    QByteArray xml;
    // A part of the expected reason, looked for anywhere in the message, so the rest of the
    // wording may change freely.
    const char *motivo;
    int linea;
    int columna;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name;
// otherwise it would dump the bytes of the struct.
void PrintTo(const CasoRechazo &c, std::ostream *os)
{
    *os << c.nombre;
}

class DocumentoRechazado : public ::testing::TestWithParam<CasoRechazo>
{
};

// The error must carry the position as separate values and also in its description. For the row
// ExternalEntity the description has to begin with "entrada.xml, línea 2, columna 10". Both are
// checked because code may use the numbers while a user sees only the text.
TEST_P(DocumentoRechazado, IsReportedWithFileLineColumnAndReason)
{
    const CasoRechazo &c = GetParam();
    try {
        cargarDocumentoXml(c.xml, QStringLiteral("entrada.xml"));
        FAIL() << "accepted";
    } catch (const ErrorLecturaXml &e) {
        EXPECT_EQ(e.archivo(), "entrada.xml");
        EXPECT_EQ(e.linea(), c.linea);
        EXPECT_EQ(e.columna(), c.columna);
        EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("entrada.xml, línea %1, columna %2").arg(c.linea).arg(c.columna)));
    }
}

// Nested one element a line, with a control character on the line after the last opening tag: it
// lies past the refused level, so the loader never reaches it.
QByteArray anidado(int niveles)
{
    return QByteArray("<a>\n").repeated(niveles) + "\x01" + QByteArray("</a>\n").repeated(niveles);
}

// Positions point at the offending part, not at the start of its construct. A DOCTYPE is reported
// at its name, column 10, after the ten characters of "&lt;!DOCTYPE ". A wrong version is reported
// at its value, column 15, and a repeated attribute at its second appearance, column 9. Marks at
// the start are not counted, and UTF-16 counts characters, so both encoding conflicts give column
// 30. TooDeep stops at column 192, which is 64 accepted tags of three characters. In Año
// &amp;nada; after a three-character tag the reference is at column 7, though the ñ takes two
// bytes.
const CasoRechazo kRechazos[] = {
    {"ExternalEntity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<r>&x;</r>", "entidades", 2, 10},
    {"ExternalDtd", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://example.com/r.dtd\">\n<r/>", "DTD externa", 2, 10},
    {"OwnDtd", "<?xml version=\"1.0\"?>\n\n<!DOCTYPE r [<!ATTLIST r a CDATA \"x\">]>\n<r/>", "declara una DTD", 3, 10},
    {"EmptyDoctype", "<!DOCTYPE Vandrel2Broker>\n<Vandrel2Broker/>", "declara una DTD", 1, 10},
    {"BillionLaughs",
     "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
     "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
     "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
     "<l>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</l>",
     "entidades", 1, 10},
    {"UndeclaredEntity", "<r>\n&nada;</r>", "", 2, 0},
    {"NotWellFormed", "<Vandrel2Broker>\n<a>\n</b></Vandrel2Broker>", "", 3, 2},
    {"TwoRoots", "<Vandrel2Broker/>\n<Vandrel2Broker/>", "más de un elemento raíz", 2, 0},
    {"TextAfterTheRoot", "<Vandrel2Broker/>\nbasura", "después del elemento raíz", 2, 0},
    {"TextAfterTheRootBeforeAComment", "<Vandrel2Broker/>\n  basura<!--c-->", "después del elemento raíz", 2, 2},
    {"TextAfterTheRootBeforeAnInstruction", "<Vandrel2Broker/>\nbasura<?p x?>", "después del elemento raíz", 2, 0},
    {"CdataAfterTheRoot", "<Vandrel2Broker/>\n<![CDATA[x]]>", "después del elemento raíz", 2, 0},
    {"TextBeforeTheRoot", "basura\n<Vandrel2Broker/>", "antes del elemento raíz", 1, 0},
    {"DeclarationNotAtTheStart", "\n<?xml version=\"1.0\"?><r/>", "al comienzo", 2, 0},
    {"InstructionNamedXml", "<r>\n<?XML a?></r>", "reservado: XML", 2, 0},
    {"DeclarationOfAnotherVersion", "<?xml version=\"1.1\"?>\n<r/>", "versión de XML no admitida: 1.1", 1, 15},
    {"DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?>\n<r/>", "no indica la versión", 1, 6},
    {"Utf8MarkDeclaringLatin1", "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r/>",
     "en UTF-8 y declara la codificación ISO-8859-1", 1, 30},
    {"Utf16MarkDeclaringUtf8", enUtf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>")),
     "en UTF-16LE y declara la codificación UTF-8", 1, 30},
    {"DoubleHyphenInAComment", "<r>\n<!-- a -- b --></r>", "\"--\"", 2, 7},
    {"CommentLeftOpen", "<r>\n<!-- c\n<b/>\n</r>", "comentario mal formado", 2, 0},
    {"InstructionWithoutAName", "<r>\n<?1a x?></r>", "instrucción de procesamiento mal formada", 2, 0},
    {"AttributeValueLeftOpen", "<r>\n<a x=\"1/>\n<b/>\n</r>", "no puede contener \"<\"", 3, 0},
    {"NameWithTwoColons", "<p:r xmlns:p=\"u\">\n<p:a:b/></p:r>", "nombre mal formado: p:a:b", 2, 0},
    {"PrefixDeclaredEmpty", "<r>\n<a xmlns:p=\"\"/></r>", "sin espacio de nombres", 2, 3},
    {"RepeatedAttribute", "<r>\n<a x=\"1\" x=\"2\"/></r>", "atributo repetido", 2, 9},
    {"ControlCharacter", "<r>\n\x01</r>", "carácter no admitido", 2, 0},
    {"NotUtf8WithoutDeclaringIt", "<r>\nA\xf1o</r>", "codificado", 2, 1},
    {"UndeclaredPrefix", "<r>\n<q:a/></r>", "prefijo", 2, 0},
    {"TextClosingACdata", "<r>\n]]></r>", "]]>", 2, 0},
    {"CharacterBeyondUnicode", "<r>\n&#x0000110000;</r>", "carácter", 2, 0},
    {"Empty", "", "vacío", 1, 0},
    {"TooDeep", "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>"
                "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>",
     "niveles", 1, 192},
    {"TooDeepIsRefusedAtItsLevel", anidado(100), "niveles", 65, 0},
    // A line ends at a CR alone as at a LF, and at CR LF once.
    {"LinesEndingInACr", "<r>\r<a/>\r<b/>\r<c></d>\r</r>", "etiqueta de cierre", 4, 5},
    {"LinesEndingInCrLf", "<r>\r\n<a/>\r\n<b/>\r\n<c></d>\r\n</r>", "etiqueta de cierre", 4, 5},
    // Columns count characters from the line's start, an accented letter as one.
    {"ColumnAfterAnAccentedLetter", "<r>\n<a>Año &nada;</a></r>", "nada", 2, 7},
};
INSTANTIATE_TEST_SUITE_P(Cargador, DocumentoRechazado, ::testing::ValuesIn(kRechazos),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(Cargador, NestedEntityExpansionIsRefusedQuicklyAtTheDoctype)
{
    // The refusal comes at the declarations: nothing is expanded, however large the expansion would be.
    QByteArray xml = "<!DOCTYPE l [<!ENTITY a \"" + QByteArray(1000, 'a') + "\">";
    // Each entity refers 50 times to the one before it: c is fifty times &amp;b;. From b to z that
    // makes 25 steps, so full expansion would be 1000 times 50 to the 25th power characters. The
    // repetition applies only to the reference, and the quotes are added around the result.
    for (char c = 'b'; c <= 'z'; ++c)
        xml += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&").append(char(c - 1)).append(';').repeated(50) + "\">";
    xml += "]><l>&z;</l>";
    EXPECT_THROW(cargarDocumentoXml(xml, QStringLiteral("x.xml")), ErrorLecturaXml);
}

// The memory the parser asks for while a test watches it.
struct MemoriaDelParser
{
    // Static because pugixml takes plain function pointers, which cannot carry an object. It adds
    // up what is requested and is not reduced when memory is freed, so it is a total, not a peak.
    static inline size_t pedida = 0;
    static void *pedir(size_t tamano)
    {
        pedida += tamano;
        return std::malloc(tamano);
    }
    // These initialisers run before the constructor's body, so they hold the functions that were
    // in force before the replacement.
    const pugi::allocation_function pedirAntes = pugi::get_memory_allocation_function();
    const pugi::deallocation_function devolverAntes = pugi::get_memory_deallocation_function();
    // The counting function gets its memory from malloc, so free is its matching partner. Both are
    // set for the whole process, and a document must not be created under one pair and released
    // under the other; keep documents wholly inside or outside this object's life.
    MemoriaDelParser() { pugi::set_memory_management_functions(pedir, std::free); }
    // Restores the earlier pair even when the test leaves early, so later tests do not run with
    // the counter.
    ~MemoriaDelParser() { pugi::set_memory_management_functions(pedirAntes, devolverAntes); }
};

TEST(Cargador, ADocumentNestedTooDeepIsRefusedBeforeItsTreeIsBuilt)
{
    // 20,000 levels: their tree would take more than a megabyte; the first 64 take a few kilobytes.
    const QByteArray xml = QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000);
    MemoriaDelParser memoria;
    // The counter outlives each watcher, so it has to be set to zero before measuring.
    MemoriaDelParser::pedida = 0;
    EXPECT_THROW(cargarDocumentoXml(xml, QStringLiteral("x.xml")), ErrorLecturaXml);
    // The text alone is 20,000 times 3 plus 20,000 times 4, or 140,000 bytes, which is over this
    // limit of 102,400. The check therefore also fails if the parser's allocator is asked for a
    // copy of the whole text before the refusal.
    EXPECT_LT(MemoriaDelParser::pedida, 100u * 1024);
}

// The five references XML predefines, "&apos;" among them, and character references however many
// leading zeros they carry, in a text and in an attribute.
TEST(Cargador, PredefinedAndCharacterReferencesAreReadAsTheCharactersTheyName)
{
    const DocumentoXml doc = cargar("<r k=\"&apos;&#000000000066;\"><a>it&apos;s &quot;&lt;&gt;&amp;&quot;</a>"
                                    "<b>&#0000000065;&#x000000000043;&#65;</b></r>");
    const NodoXml r = doc.documento().hijos().front();
    EXPECT_EQ(r.hijo(QStringLiteral("a")).texto(), QStringLiteral("it's \"<>&\""));
    EXPECT_EQ(r.hijo(QStringLiteral("b")).texto(), QStringLiteral("ACA"));
    // Serialising escapes again only what needs it: in text &lt;, &gt; and &amp; become
    // references, while quotes and apostrophes stay plain. The attribute holds ' and B, code 66,
    // and is written between double quotes.
    EXPECT_EQ(r.xml(), QStringLiteral("<r k=\"'B\"><a>it's \"&lt;&gt;&amp;\"</a><b>ACA</b></r>"));
}

// The encodings a document may come in: the one its declaration names, or its byte-order mark's.
struct CasoCodificacion
{
    const char *nombre;
    QByteArray contenido;
};

void PrintTo(const CasoCodificacion &c, std::ostream *os)
{
    *os << c.nombre;
}

class CodificacionDelDocumento : public ::testing::TestWithParam<CasoCodificacion>
{
};

// The same expectation serves all rows: once loaded, a document gives the same text whatever its
// bytes were, and xml() returns the element without declaration or mark.
TEST_P(CodificacionDelDocumento, IsReadAsItDeclares)
{
    const DocumentoXml doc = cargar(GetParam().contenido);
    const NodoXml r = doc.documento().hijos().front();
    EXPECT_EQ(r.hijo(QStringLiteral("a")).texto(), QStringLiteral("Año ñandú"));
    EXPECT_EQ(r.xml(), QStringLiteral("<r><a>Año ñandú</a></r>"));
}

// The literals are split before "and" because a hexadecimal escape takes in as many hexadecimal
// digits as follow it, and the a would be read as part of \xb1 or \xf1.
const CasoCodificacion kCodificaciones[] = {
    {"Utf8WithoutDeclaration", QByteArray("<r><a>A\xc3\xb1o \xc3\xb1" "and\xc3\xba</a></r>")},
    {"Utf8WithItsMark", QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a>A\xc3\xb1o \xc3\xb1" "and\xc3\xba</a></r>")},
    {"Latin1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<r><a>A\xf1o \xf1" "and\xfa</a></r>")},
    {"Windows1252", QByteArray("<?xml version='1.0' encoding='windows-1252'?><r><a>A\xf1o \xf1" "and\xfa</a></r>")},
    {"Utf16WithItsMark", enUtf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r><a>Año ñandú</a></r>"))},
};
INSTANTIATE_TEST_SUITE_P(Cargador, CodificacionDelDocumento, ::testing::ValuesIn(kCodificaciones),
                         [](const auto &info) { return std::string(info.param.nombre); });

// References, line ends and CDATA reach the readers resolved; a text split by a comment or a CDATA
// section is one text; the prefix's declaration is no attribute of the element.
TEST(Cargador, TextsReachTheReadersAsTheDocumentMeansThem)
{
    // One document covers several rules. The CR LF inside a becomes a single LF, and the tab in
    // the attribute k becomes a space. The CDATA text is taken literally, so its angle brackets
    // are escaped when b is written out again.
    const DocumentoXml doc = cargar("<p:r xmlns:p=\"u\"><a>x&amp;&#65;&#x42;\r\ny</a><b>1<!-- c -->2<![CDATA[<3>]]></b>"
                                    "<c k=\"a&lt;b\tc\"/></p:r>");
    const NodoXml r = doc.documento().hijos().front();
    EXPECT_EQ(r.nombre(), QStringLiteral("p:r"));
    EXPECT_EQ(r.nombreLocal(), QStringLiteral("r"));
    EXPECT_EQ(r.hijo(QStringLiteral("a")).texto(), QStringLiteral("x&AB\ny"));
    const QVector<NodoXml> b = r.hijo(QStringLiteral("b")).hijos();
    // Text counts as a child node, so one child shows that the pieces around the comment and the
    // CDATA section were joined.
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.front().texto(), QStringLiteral("12<3>"));
    // The text of an element joins that of its descendants in document order; attributes add
    // nothing.
    EXPECT_EQ(r.texto(), QStringLiteral("x&AB\ny12<3>"));
    EXPECT_EQ(r.xml(), QStringLiteral("<p:r><a>x&amp;AB\ny</a><b>12&lt;3&gt;</b><c k=\"a&lt;b c\"/></p:r>"));
    // Looking for a missing element gives a node that tests false, with no exception, so callers
    // can check the result before using it.
    EXPECT_FALSE(r.hijo(QStringLiteral("d")));
    EXPECT_FALSE(r.buscar(QStringLiteral("d")));
    EXPECT_EQ(r.buscar(QStringLiteral("c")).nombre(), QStringLiteral("c"));
}

// Indentation between the elements is dropped, leaving two children of r instead of five. Blanks
// inside a text that has other characters are kept, as in x &amp; y. An element without content is
// written back in its short form.
TEST(Cargador, BlankTextBetweenElementsIsNoNode)
{
    const DocumentoXml doc = cargar("<r>\n  <a>x &amp; y</a>\n  <b/>\n</r>");
    const NodoXml r = doc.documento().hijos().front();
    ASSERT_EQ(r.hijos().size(), 2);
    EXPECT_EQ(r.hijos()[0].texto(), "x & y");
    EXPECT_EQ(r.hijos()[0].xml(), "<a>x &amp; y</a>");
    EXPECT_EQ(r.hijos()[1].xml(), "<b/>");
}

} // namespace
