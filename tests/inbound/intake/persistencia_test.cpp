/*
 * Runs sample documents through the intake's readers and storing functions and compares the
 * resulting rows with literal text. leerProceso and leerLicencia turn XML into records, a case may
 * alter the record in memory, and the persistir functions write it through a context that joins
 * the office state, a scripted relation dialog and a status list. filas then flattens queries into
 * text for comparison. Relations, earlier operations and scripted answers must be in the office
 * before the storing call, since that call consults them. Suites that override motor() repeat the
 * same steps over ODBC.
 */
#include "muestras.h"

#include "inbound/intake/archivo_descargas.h"
#include "inbound/intake/nombre_interno.h"
#include "inbound/intake/persistencia.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include "common/escritorio.h"
#include "inbound/core/utilidades.h"

#include <QDate>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Owns the office, the scripted dialogs and the recorded desktop for one case. Derived suites
// choose the backend by overriding motor() or add state that their cases alter before storing.
class Persistencia : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases, unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    void SetUp() override
    {
        // motor() is called here and not in a constructor, so the override of a derived suite is
        // reached and can read the test's parameter.
        p.entorno.crearOficina(motor());
        p.conectado();
        p.estado.sFTPDOWN = p.entorno.ruta(QStringLiteral("ftp")) + QLatin1Char('/');
        p.entorno.escribir(QStringLiteral("ftp/descargas.txt"), muestra(QStringLiteral("descargas.txt")));
        // These relations let the samples be stored without a relation dialog: DE becomes 438, KGM
        // becomes 01. The code for CN has a trailing blank, while the articles are expected to
        // hold a plain 310.
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('DE', '438'), ('CN', '310 '), ('AR', '200');"
                                          "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01'), ('UNI', '07')"));
    }

    // The process of a sample document as the process reader hands it on: its references and its invoices.
    tProcess leerProceso(const char *archivo)
    {
        // The document stays in the fixture while its nodes are walked. The next read replaces it,
        // so a record must remain usable on its own: FalloRegistro reads a process, then a
        // licence, and stores either one.
        documento = cargarDocumentoXml(muestra(QString::fromLatin1(archivo)), QString::fromLatin1(archivo));
        const NodoXml nodo = raizVandrel(documento).hijos().front();
        tProcess r;
        if (const NodoXml w = nodo.hijo(QStringLiteral("processWaybill"))) {
            r.waybillReferenceCode = w.hijo(QStringLiteral("waybillReferenceCode")).texto();
            r.waybillBrokerReference = w.hijo(QStringLiteral("waybillBrokerReference")).texto();
        } else {
            // A process without a waybill takes both references from its first invoice, so the
            // broker reference and the waybill reference start out equal.
            r.waybillReferenceCode = r.waybillBrokerReference =
                nodo.hijo(QStringLiteral("processInvoice")).hijo(QStringLiteral("invoiceReferenceCode")).texto();
        }
        p.estado.bNuevaLectura = true;
        FuenteDescargasCarpeta fuente(p.estado);
        for (const NodoXml &f : nodo.hijos_(QStringLiteral("processInvoice")))
            r.invoices.append(ProcesarProcessInvoice(p.estado, fuente, f));
        return r;
    }
    tImportLicenseRequest leerLicencia()
    {
        documento = cargarDocumentoXml(muestra(QStringLiteral("licencia.xml")), QStringLiteral("licencia.xml"));
        return ProcesarImportLicenseRequestFROMListView(raizVandrel(documento).hijos().front());
    }

    // The rows of a query, each as its values joined by "|".
    QStringList filas(const QString &sql)
    {
        // If no recordset can be opened the result is an empty list and no error. Cases that
        // expect no rows therefore select COUNT(*) and compare with "0", which a failed query
        // cannot produce.
        Conexion &cn = p.estado.internos();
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
    // Everything the intake writes, to compare the database before and after a record.
    QStringList foto()
    {
        // Sorting by the first three columns lets two snapshots of the same rows compare equal
        // whatever order the tables hold them in.
        QStringList r;
        for (const char *t : {"INTN", "ART", "RequestEntityVdl", "flexsV2B", "FACTURAS", "DESCARGAS_ART", "INTNFLags"})
            r += filas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QString::fromLatin1(t)));
        return r;
    }

public:
    // These members are public because the parameter lambdas of FalloRegistro reach them from
    // outside the class.
    EntornoVandrel p;
    DialogoRelacionGuionado dialogo;
    ListaEstadoEnMemoria lista;
    // Built from p, dialogo and lista, so it must stay declared after them. A case that needs its
    // own dialog or status list builds another context on the same state.
    ContextoIntake ctx{p.estado, dialogo, lista};
    EscritorioGrabado escritorio;
    EscritorioInstalado instalado{escritorio};
    DocumentoXml documento;
};

TEST_F(Persistencia, TheSampleImportIsStoredAsTheTablesSay)
{
    // The record is read first and then stored as an IP operation with USD as the currency
    // argument; the checks that follow go through the tables one by one.
    persistirProceso(ctx, leerProceso("importacion.xml"), QStringLiteral("IP"), QStringLiteral("USD"));

    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, INTALTA, "
                                   "INTTYPE, INTMFB, INTVFL, processInvoice_invoiceType, processInvoice_invoiceExportType "
                                   "FROM INTN")),
              QStringList{QStringLiteral("IMP-0001|BRK-77|IMP-0001|N|%1|IP|USD|150.5|Comercial|")
                              .arg(QDate::currentDate().toString(Qt::ISODate))});
    // ARTORD goes from 1 to 3: the second item of FB-200 is reported in the status list but leaves
    // no article, and its number is not reused. The unit and country codes come from the seeded
    // relations, KGM and DE giving 01 and 438, UNI and CN giving 07 and 310. ARTTOT is not simply
    // quantity times price, since 100 at 0.12 would be 12 and the row holds 10.
    EXPECT_EQ(
        filas(QStringLiteral(
            "SELECT INTNRO, ARTFAC, invoiceReferenceCode, FACCDV, FACMON, ARTORD, ARTNRO, ARTDSC, PRCNCM, ARTCAN, PRCCAN, "
            "ARTUNI, ARTTOT, ARTKGU, ARTTKG, ARTBKG, ItemReferenceCode, SUF_VIN, PRCDUN, ARTORG, PRCORI, ARTPRC, "
            "sufMarca, sufModelo, sufAnio, vdl_orderItemOrderNumber, vdl_orderItemItemNumber, ARTINSACONS, ARTINSTEMP, "
            "DECLARACION_CANCELA, ITEM_CANCELA, SUBITEM_CANCELA, invoiceItemRegime FROM ART ORDER BY ARTORD")),
        (QStringList{
            "IMP-0001|FB-200|REF-200|FOB|USD|1|AB&amp;C-1|Rodamiento d acero|8482.10.10.0000|4|4|2.5|10|0.25|1|1.5|42|"
            "|01|438|438|438|SKF|6204|2024|PO-55|3|90.5|110|16001.IC04.000123.A|0007|0012|PYA DEFINITIVA-FTA",
            "IMP-0001|FA-100|REF-100|CIF|USD|3|X-1|Tornillo|7318|100|100|0.12|10|0.01|1|1.2|1|VIN-1|07|310|310||||"
            "||0|0|0||||PYA DEFINITIVA-EXTRAZONA"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT interno, nombre, valor, ItemArtID, factura, destinoPasamanoOtro FROM flexsV2B "
                                   "ORDER BY ID")),
              (QStringList{"IMP-0001|Certificado_origen|SI|42|FB-200|O", "IMP-0001|Certificado_origen|NO|1|FA-100|O"}));
    // The additional file's lines first, then the composition rows of the items.
    EXPECT_EQ(filas(QStringLiteral("SELECT Interno, desord, artord, dit, item, subitem, ncm, cantidad, factorponderacion, "
                                   "expctit, factura_nro, idexportacion FROM DESCARGAS_ART ORDER BY desord")),
              (QStringList{"IMP-0001|1|1|16001IC04000123A|1|2|848210100000|12.5|100|EXP1      |FA-100|0",
                           "IMP-0001|2|1|17001IC04000999B|3|4|730000000000|3|100|EXP2      |FA-100|0",
                           "IMP-0001|3|1|D1|1|2|N1|2.5|100|E1|FB-200|0", "IMP-0001|4|1|D2|3|4|N2|1|50|E2|FB-200|0"}));
    // RequestEntityID is 0 in each of these rows, so only rowid can order them. The manufacturer
    // carries article 1 and the other two carry 0. The ampersand in the seller's name is plain
    // here, unlike the one in ARTNRO, which is stored as an XML entity.
    EXPECT_EQ(filas(QStringLiteral("SELECT IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
                                   "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, "
                                   "ItemArtID, InvoiceNumber FROM RequestEntityVdl ORDER BY rowid")),
              (QStringList{"IMP-0001|0|MANUFACTURER|M-9|SKF|SE|Hornsg 1|Goteborg||415||1|FB-200",
                           QStringLiteral("IMP-0001|0|SELLER|S-1|Acme & Söhne|DE|Hauptstr. 1|Berlin|BE|10115|+49 30 1|0|FB-200"),
                           "IMP-0001|0|BUYER|B-1|Importadora SA|AR|Florida 1|CABA|C|1005|4000|0|FA-100"}));
    // ORDEN does not follow the order in which items are stored: FB-200 comes first in the status
    // list but is numbered 2 here.
    EXPECT_EQ(filas(QStringLiteral("SELECT interno, ORDEN, FACTURA FROM FACTURAS ORDER BY ORDEN")),
              (QStringList{"IMP-0001|1|FA-100", "IMP-0001|2|FB-200"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, FlagName, FlagValue FROM INTNFLags")),
              QStringList{"IMP-0001|InvoiceDistributionChannel|38"});
    // These lines come from the storing, the only step that is given the status list. The final
    // empty entry blanks the status once the items are done.
    EXPECT_EQ(lista.lista, (QStringList{"Leyendo item 001 de invoice FB-200", "Leyendo item 002 de invoice FB-200",
                                        "Leyendo item 001 de invoice FA-100", ""}));
    EXPECT_EQ(p.entorno.dialogos.textos(), QStringList{QStringLiteral("Se generó el interno: IMP-0001")});
}

TEST_F(Persistencia, TheSampleLicenceRequestIsStoredAsTheTablesSay)
{
    persistirLicenseRequest(ctx, leerLicencia(), QStringLiteral("D"));
    // A licence request has one number of its own, which fills the operation name and both
    // reference columns.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, INTTYPE, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, "
                                   "INTMFB, INTVFB, INTMFL, INTVFL, INTMSG, INTVSG FROM INTN")),
              QStringList{"DJAI-500|D|DJAI-500|DJAI-500|N|USD|10.46|EUR|3.33|USD|1.5"});
    // Here the total does match the product, 4 at 30 giving 120. Origin and provenance differ, 310
    // against 438, so a mix-up of the two country columns would show.
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, ARTFAC, FACMON, ARTORD, ARTNRO, ARTNRO2, ARTDSC, PRCNCM, ARTCAN, "
                                   "PRCCAN, ARTUNI, ARTTOT, ARTTKG, ItemReferenceCode, PRCDUN, ARTORG, PRCORI, ARTPRC, "
                                   "FECHA_ARRIBO, FECHA_EMBARQUE, vdl_orderItemOrderNumber, vdl_orderItemItemNumber "
                                   "FROM ART")),
              QStringList{"DJAI-500|DJAI-500|USD|1|P&amp;Q|FAB-1|Motor|8501.10.00.0000|4|4|30|120|4|1|01|310|310|438|"
                          "2026-03-01|2026-02-01|PF-9|10"});
    // Licence rows are marked P in destinoPasamanoOtro, where the rows of a process are marked O.
    EXPECT_EQ(filas(QStringLiteral("SELECT interno, nombre, valor, ItemArtID, factura, destinoPasamanoOtro FROM flexsV2B "
                                   "ORDER BY ID")),
              (QStringList{"DJAI-500|part_number_fabr|FAB-1|1||P", "DJAI-500|Boxing|20|1||P",
                           "DJAI-500|orden_proforma|PF-9|1||P"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT IntNro, RequestEntityID, EntityType, EntityName, ItemArtID, InvoiceNumber "
                                   "FROM RequestEntityVdl")),
              QStringList{"DJAI-500|0|IMPORTER|Importadora SA|0|"});
    EXPECT_EQ(p.entorno.dialogos.textos(), QStringList{QStringLiteral("Se generó el interno: DJAI-500")});
}

TEST_F(Persistencia, AnExportIsNamedAfterItsBrokerReference)
{
    const tProcess proceso = leerProceso("exportacion.xml");
    persistirProceso(ctx, proceso, QStringLiteral("EP"), QStringLiteral("USD"));
    EXPECT_EQ(filas(QStringLiteral("SELECT INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTTYPE FROM INTN")),
              QStringList{"EXP-9|EXP-9|EXP-9|EP"});
    // AR becomes 200 through the seeded relation, and ARTPRC stays empty.
    EXPECT_EQ(filas(QStringLiteral("SELECT ARTORD, ARTFAC, ARTORG, ARTPRC FROM ART")), QStringList{"1|E-1|200|"});
}

TEST_F(Persistencia, RecordsWithoutItemsOrEntitiesStoreNoRowsForThemAndAreNoError)
{
    // The lists are emptied in memory after a normal read, so the rest of the record is still
    // complete. Both records go into one database, which is why two operations are expected at the
    // end.
    tImportLicenseRequest s = leerLicencia();
    s.orderItems.clear();
    s.requestEntities.clear();
    persistirLicenseRequest(ctx, s, QStringLiteral("D"));
    tProcess proceso = leerProceso("exportacion.xml");
    proceso.invoices[0].invoiceEntities.clear();
    proceso.invoices[0].invoiceItems.clear();
    persistirProceso(ctx, proceso, QStringLiteral("EP"), QStringLiteral("USD"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTN")), QStringList{"2"});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM ART")), QStringList{"0"});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM RequestEntityVdl")), QStringList{"0"});
}

// A record that fails half-way leaves the database exactly as it was, the replaced operation included.
struct CasoFalloPersistencia
{
    const char *nombre;
    // A plain function pointer, so the lambdas cannot capture and get the fixture as an argument.
    // They may cast it down to FalloRegistro because that suite alone calls them.
    void (*preparar)(Persistencia &);
    // Chooses which of the two records read by the test is stored; the other one is ignored.
    bool licencia;
};

class FalloRegistro : public Persistencia, public ::testing::WithParamInterface<CasoFalloPersistencia>
{
public:
    void quitarRelacionChina()
    {
        p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ORG WHERE PAI = 'CN'"));
    }
    // Kept in the fixture so that preparar can spoil the licence between its reading and its
    // storing.
    tImportLicenseRequest licenciaLeida;
};

TEST_P(FalloRegistro, LeavesTheDatabaseAsBefore)
{
    // Operations with the names of both samples already exist and the property allows replacing
    // them, so the storing has old rows to delete before it fails. The text VIEJA marks an article
    // that must come back untouched.
    p.entorno.ejecutar(
        QStringLiteral("INTERNOS"),
        QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('QuiereSobreEscribirInternoEnVDL', '1');"
                       "INSERT INTO INTN (INTNRO, INTTYPE) VALUES ('IMP-0001', 'IP'), ('DJAI-500', 'D');"
                       "INSERT INTO ART (INTNRO, ARTORD, ARTFAC) VALUES ('IMP-0001', 1, 'VIEJA'), ('DJAI-500', 1, 'V');"
                       "INSERT INTO DESCARGAS_ART (Interno, desord) VALUES ('IMP-0001', 1)"));
    const tProcess proceso = leerProceso("importacion.xml");
    licenciaLeida = leerLicencia();
    // Runs after both reads, so removing a relation or changing an answer affects the storing and
    // not the reading. The snapshot is taken afterwards and thus holds what the case itself
    // prepared.
    GetParam().preparar(*this);
    const QStringList antes = foto();
    try {
        if (GetParam().licencia)
            persistirLicenseRequest(ctx, licenciaLeida, QStringLiteral("D"));
        else
            persistirProceso(ctx, proceso, QStringLiteral("IP"), QStringLiteral("USD"));
        FAIL() << "stored";
    } catch (const ErrorSistema &) {
    }
    EXPECT_EQ(foto(), antes);
    // An equal snapshot alone could hide a transaction still open on this connection, so its end
    // is checked separately.
    EXPECT_FALSE(p.estado.internos().enTransaccion());
}

INSTANTIATE_TEST_SUITE_P(
    Persistencia, FalloRegistro,
    ::testing::Values(
        // The operator leaves the country dialog without a code and confirms the cancellation.
        CasoFalloPersistencia{"CountryDialogCancelled", [](Persistencia &t) { static_cast<FalloRegistro &>(t).quitarRelacionChina(); },
                  false},
        CasoFalloPersistencia{"LicenceQuantityZero",
                  [](Persistencia &t) { static_cast<FalloRegistro &>(t).licenciaLeida.orderItems[0].orderItemQuantity = 0; },
                  true},
        CasoFalloPersistencia{"LicenceItemNumberNotWhole",
                  [](Persistencia &t) {
                      // The licence was read before this runs, so the added field reaches the
                      // record being stored. A text that is not a number is enough to make the
                      // storing throw.
                      static_cast<FalloRegistro &>(t).licenciaLeida.orderItems[0].orderItemFlexFields.append(
                          {QStringLiteral("ITEM_ORDEN_PROFORMA"), QStringLiteral("X")});
                  },
                  true},
        CasoFalloPersistencia{"NameRefused", [](Persistencia &t) { t.p.entorno.dialogos.respuestas = {Respuesta::No}; }, false}),
    [](const auto &info) { return std::string(info.param.nombre); });

// However a record is stored, the relation dialogs of its articles show before its transaction
// holds the management database, each code once, and the articles carry the answers.
class DialogoRelacionFueraDeTransaccion : public DialogoRelacionGuionado
{
public:
    QStringList preguntas;   // "<client code>" or "<client code> in a transaction"
    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override
    {
        // The code is noted before the scripted dialog answers, together with the state of the
        // transaction at that moment. A dialog shown too late would read "KGM in a transaction"
        // and fail the comparison.
        preguntas.append(estado.sValorDialogo
                         + (estado.internos().enTransaccion() ? QStringLiteral(" in a transaction") : QString()));
        DialogoRelacionGuionado::mostrar(tipo, estado);
    }
};

TEST_F(Persistencia, TheRelationDialogsShowBeforeTheRecordsTransaction)
{
    struct Caso
    {
        const char *nombre;
        // A std::function because these lambdas capture the fixture; each gets the context of its
        // own round.
        std::function<void(ContextoIntake &)> guardar;
        QStringList respuestas;   // the customs codes the operator picks
        QStringList preguntas;
        const char *articulos;   // PRCDUN|ARTORG|PRCORI|ARTPRC by ARTORD
    };
    // Answers pair with questions by position: KGM gets 01, DE gets 438, UNI gets 07 and CN gets
    // 310. DE fills three columns of the first article but is asked for once, so a repeated
    // question would both lengthen the list and shift the later answers.
    const Caso casos[] = {
        {"process",
         [this](ContextoIntake &c) {
             persistirProceso(c, leerProceso("importacion.xml"), QStringLiteral("IP"), QStringLiteral("USD"));
         },
         {"01", "438", "07", "310"},
         {"KGM", "DE", "UNI", "CN"},
         "01|438|438|438 07|310|310|"},
        {"process rows in the caller's operation",
         [this](ContextoIntake &c) {
             // persistirImportacion writes rows for an operation that is already current, so the
             // case creates the INTN row and sets the name itself. The other two rounds leave that
             // to the function they call.
             p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO INTN (INTNRO) VALUES ('IMP-0001')"));
             p.estado.sInternoActual = QStringLiteral("IMP-0001");
             persistirImportacion(c, leerProceso("importacion.xml"), QStringLiteral("IP"));
         },
         {"01", "438", "07", "310"},
         {"KGM", "DE", "UNI", "CN"},
         "01|438|438|438 07|310|310|"},
        {"licence request",
         [this](ContextoIntake &c) { persistirLicenseRequest(c, leerLicencia(), QStringLiteral("D")); },
         {"01", "310", "438"},
         {"KGM", "CN", "DE"},
         "01|310|310|438"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // With no relations left, the codes have to be asked for again in each round. INTN and ART
        // are emptied too, since two rounds store the same IMP-0001 and the final query reads all
        // articles.
        p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM ORG; DELETE FROM UNIDADREL; DELETE FROM INTN; "
                                                                      "DELETE FROM ART"));
        DialogoRelacionFueraDeTransaccion preguntas;
        preguntas.respuestas = caso.respuestas;
        ListaEstadoEnMemoria lineas;
        ContextoIntake propio{p.estado, preguntas, lineas};
        caso.guardar(propio);
        EXPECT_EQ(preguntas.preguntas, caso.preguntas);
        // The inner query orders the articles before they are joined by a blank. COALESCE is
        // needed because one NULL would turn the whole concatenation into NULL, and group_concat
        // would drop that article from the text.
        EXPECT_EQ(filas(QStringLiteral("SELECT group_concat(f, ' ') FROM (SELECT COALESCE(PRCDUN, '') || '|' || "
                                       "COALESCE(ARTORG, '') || '|' || COALESCE(PRCORI, '') || '|' || COALESCE(ARTPRC, '') "
                                       "AS f FROM ART ORDER BY ARTORD)")),
                  QStringList{QString::fromLatin1(caso.articulos)});
    }
}

TEST_F(Persistencia, ZpagItemsAndChannelsAndFreight)
{
    tProcess proceso = leerProceso("importacion.xml");
    // The channel of the second invoice gets a trailing blank and its freight becomes zero. One
    // flag row and a freight of 150.5 must still result, as with the unaltered sample.
    proceso.invoices[1].distributionChannel = QStringLiteral("38 ");
    proceso.invoices[1].valorFleteInternacional = 0;
    persistirProceso(ctx, proceso, QStringLiteral("IP"), QStringLiteral("USD"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTNFLags")), QStringList{"1"});
    EXPECT_EQ(filas(QStringLiteral("SELECT INTVFL FROM INTN")), QStringList{"150.5"});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM ART WHERE ARTDSC = 'ZPAG'")), QStringList{"0"});
}

struct CasoDI
{
    const char *nombre;
    const char *decl1;
    const char *decl2;
    // Only the beginning of the first text shown, so the rest of a message may vary.
    const char *mensaje;
    const char *brokerFinal;
    // Cases that leave this out run on the embedded databases.
    MotorOficina motor = MotorOficina::Sqlite;
};

class ComprobacionesDI : public Persistencia, public ::testing::WithParamInterface<CasoDI>
{
protected:
    MotorOficina motor() const override { return GetParam().motor; }
};

TEST_P(ComprobacionesDI, SetTheBrokerReferenceOrStop)
{
    const CasoDI &c = GetParam();
    // A licence that could supply its waybill WB-LIC is present. As the process has a broker
    // reference of its own, none of the expected results takes that value.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO INTN (INTNRO, WaybillReferenceCode) VALUES ('LIC-1', 'WB-LIC')"));
    p.entorno.ejecutar(QStringLiteral("HISTORIAL"),
                       QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO) VALUES ('DJ.1', 'LIC-1')"));
    tProcess proceso = leerProceso("exportacion.xml");
    proceso.waybillBrokerReference = proceso.waybillReferenceCode = QStringLiteral("DI-1");
    // The sample's item is doubled so that two declaration numbers can be compared; the loop then
    // gives the copies article numbers 1 and 2.
    proceso.invoices[0].invoiceItems.append(proceso.invoices[0].invoiceItems[0]);
    for (int i = 0; i < 2; ++i) {
        tInvoiceItem &it = proceso.invoices[0].invoiceItems[i];
        it.invoiceItemAdmDeclNumber = QString::fromLatin1(i == 0 ? c.decl1 : c.decl2);
        it.invoiceItemAdmProcessRefCode = QStringLiteral("PR-9");
        it.invoiceItemDJAINumber = QStringLiteral("DJ,1");
        it.ItemArtID = i + 1;
    }
    persistirProceso(ctx, proceso, QStringLiteral("IP"), QStringLiteral("USD"));
    // value(0) yields an empty text when nothing was shown, so the check fails with a message
    // where an index would go out of range.
    EXPECT_TRUE(p.entorno.dialogos.textos().value(0).startsWith(QString::fromUtf8(c.mensaje)))
        << p.entorno.dialogos.textos().value(0).toStdString();
    // The operation is expected in the table in each case, even after the error about two
    // declarations, which leaves DI-1 in place. Only the matching IDA4 numbers replace it with
    // PR-9.
    EXPECT_EQ(filas(QStringLiteral("SELECT BrokerReferenceCode FROM INTN WHERE INTNRO = 'DI-1'")),
              QStringList{QString::fromLatin1(c.brokerFinal)});
}

INSTANTIATE_TEST_SUITE_P(
    Persistencia, ComprobacionesDI,
    ::testing::Values(CasoDI{"TwoDeclarations", "A", "B", "Error: se encontraron 2 registros invoiceItemAdmDeclNumber", "DI-1"},
                      CasoDI{"Ida4TakesTheProcessReference", "26001IDA4000001", "26001IDA4000001",
                             "Se generó el interno: DI-1", "PR-9"},
                      CasoDI{"Ida4TakesTheProcessReferenceOverOdbc", "26001IDA4000001", "26001IDA4000001",
                             "Se generó el interno: DI-1", "PR-9", MotorOficina::Odbc},
                      CasoDI{"OtherDeclarationLeavesIt", "X1", "X1", "Se generó el interno: DI-1", "DI-1"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The storing of a process, on the embedded databases and through the SQLite ODBC driver.
class PersistenciaMotores : public Persistencia, public ::testing::WithParamInterface<MotorOficina>
{
protected:
    MotorOficina motor() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Motores, PersistenciaMotores, ::testing::Values(MotorOficina::Sqlite, MotorOficina::Odbc),
                         [](const auto &info) { return nombreMotor(info.param); });

TEST_P(PersistenciaMotores, AnOperationWithoutBrokerReferenceTakesTheCancelledLicencesWaybill)
{
    // The waybill is found in steps: DJ,1 on the item is looked up as DJ.1 in the history, which
    // names LIC-1, whose INTN row holds WB-LIC.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                       QStringLiteral("INSERT INTO INTN (INTNRO, WaybillReferenceCode) VALUES ('LIC-1', 'WB-LIC')"));
    p.entorno.ejecutar(QStringLiteral("HISTORIAL"),
                       QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, IDENTIFICADOR_PROPIO) VALUES ('DJ.1', 'LIC-1')"));
    tProcess proceso = leerProceso("exportacion.xml");
    // Only the broker reference is cleared; the waybill reference remains and names the operation
    // DI-1.
    proceso.waybillBrokerReference.clear();
    proceso.waybillReferenceCode = QStringLiteral("DI-1");
    proceso.invoices[0].invoiceItems[0].invoiceItemDJAINumber = QStringLiteral("DJ,1");
    persistirProceso(ctx, proceso, QStringLiteral("IP"), QStringLiteral("USD"));
    EXPECT_EQ(filas(QStringLiteral("SELECT BrokerReferenceCode FROM INTN WHERE INTNRO = 'DI-1'")), QStringList{"WB-LIC"});

    // A new name keeps the second storing from meeting the DI-1 just stored and asking about it.
    proceso.waybillReferenceCode = QStringLiteral("DI-2");
    proceso.invoices[0].invoiceItems[0].invoiceItemDJAINumber = QStringLiteral("NO,ESTA");
    persistirProceso(ctx, proceso, QStringLiteral("IP"), QStringLiteral("USD"));
    // The last text is read because the first storing has already left its own. The comma of
    // NO,ESTA appears as a dot in the message, as in the history lookup.
    EXPECT_TRUE(p.entorno.dialogos.textos().last().startsWith(
        QStringLiteral("Error: Por favor verifique que se encuentre la DJAI [NO.ESTA] en la base de datos de Historial")));
}

} // namespace
