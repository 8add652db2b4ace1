/*
 * Prepares a complete import declaration in test databases so that document code can run against
 * known rows. SetUp clears the process-wide state returned by mod(), then points it at the
 * office's connections, a file writer and an empty XML folder. A test next calls cargarImportacion
 * to insert the rows and set the matching state fields, and responderCaratula to queue the dialog
 * answers, before it runs the code under test. That code and the fixture meet in mod(), so
 * whatever a test changes there has to be undone, which TearDown does by resetting it again.
 */
#pragma once

#include "components/escritor_archivo.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "tests/outbound/items_prueba.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>

#include <gtest/gtest.h>

// The small world of a document test: a fresh office, the outbound state on its connections, a file
// writer, the document folder, and the item groups the test hands to the document (`items`).
class OficinaDocumento : public ::testing::Test
{
public:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // GoogleTest builds a new fixture object for each test, but the state behind mod() outlives
    // it, so everything the test depends on is set here again. The office has to exist before its
    // connections are requested, and the folder before its path is published.
    void SetUp() override
    {
        // Comes before the assignments below because they write into the same global state that
        // this call resets.
        reiniciarEstado();
        // Hands out the address of a member of this fixture. The pointer is valid while the
        // fixture lives, hence the matching call with nullptr in TearDown.
        setVentanaPrincipal(&ventana);
        // motor() is virtual and is called here rather than from a constructor, so the override of
        // a derived fixture decides which databases are created.
        entorno.crearOficina(motor());
        EstadoB2V &m = mod();
        m.cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        m.cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        m.cnNCM = entorno.conexion(QStringLiteral("NCM"));
        m.oManejo = std::make_shared<EscritorArchivo>();
        carpetaXml = entorno.ruta(QStringLiteral("XML"));
        // mkpath leaves the contents of an existing folder alone, so the folder is deleted first;
        // otherwise a file from an earlier test could be mistaken for output of this one.
        QDir(carpetaXml).removeRecursively();
        QDir().mkpath(carpetaXml);
        m.ConfiguracionB2V.sCFG_RUTAXML = carpetaXml;
    }

    // GoogleTest also runs this after a failed ASSERT in the test body, so the next test does not
    // inherit a pointer to a destroyed window or the rows' state fields.
    void TearDown() override
    {
        setVentanaPrincipal(nullptr);
        reiniciarEstado();
    }

    // Returns a reference to the global state, not a copy, so a value written through it is what
    // the code under test reads.
    EstadoB2V &m() { return mod(); }
    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }
    // Decodes the literal as UTF-8, which the accented names in the test rows need. One call may
    // carry several statements separated by semicolons, as cargarImportacion does.
    void historial(const char *sql) { entorno.ejecutar(QStringLiteral("HISTORIAL"), QString::fromUtf8(sql)); }
    void internos(const char *sql) { entorno.ejecutar(QStringLiteral("INTERNOS"), QString::fromUtf8(sql)); }

    // An import declaration of the default profile: letter I (sixth character), broker reference
    // ABC_123 (ABC123 without underscores), stored process reference VDL-555 whose DI operation has two
    // articles, dollars throughout, two liquidated concepts besides an excluded one and one without
    // description, a refund, gross income on two items and one jurisdiction, two entities.
    void cargarImportacion()
    {
        // The figures are tied together: 1000.5 + 100 + 12.25 gives the taxable base 1112.75, the
        // adjustments add up to 10 and 5.5, and concept 900 totals 12.5 + 7.5 = 20 over the two
        // items. Concept 999 is the one without description because it has no TAX row.
        // Jurisdiction 901 leads through JRDEXT to concept 905. Changing one row usually means
        // changing its partners.
        historial(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, "
            "FECHA_OFICIALIZACION, DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, "
            "BASE_IMPONIBLE, COD_ADUANA, COTIZACION_PAGOS, PESO_BRUTO_BULTOS, CONDICION_VENTA, xml_ProcessRC) "
            "VALUES ('15001IC04000123A', 'I', 'IC04', 'ABC_123', '2015-05-28 14:30:05', 'DOL', 'DOL', 'DOL', "
            "1000.5, 100, 12.25, 1112.75, '001', 9.12345678, 500, 'FOB', 'VDL-555');"
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, PESO_NETO_KGR, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR) "
            "VALUES ('15001IC04000123A', '0001', 400.456, 10, 4);"
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, PESO_NETO_KGR, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR) "
            "VALUES ('15001IC04000123A', '0002', 50, 0, 1.5);"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('010', 'IVA');"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('011', 'DERECHOS');"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('429', 'EXCLUIDO');"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('020', 'REINTEGRO');"
            "INSERT INTO TAX (CTAX, LTAXABR) VALUES ('905', 'IIBB BA');"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '010', 210.456, 'C', ' nulo ');"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '011', 100, 'BR', 'GARANTIA');"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '429', 7, 'C', NULL);"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '999', 8, 'C', NULL);"
            "INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, TIPO_OBLIGACION, "
            "MOTIVO_GARANTIA) VALUES ('15001IC04000123A', '905', 30, 'C', NULL);"
            "INSERT INTO caratula_beneficios_reintegros (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO) "
            "VALUES ('15001IC04000123A', '020', 5);"
            "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
            "TIPO_OBLIGACION) VALUES ('15001IC04000123A', 1, '900', 12.5, 'C');"
            "INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
            "TIPO_OBLIGACION) VALUES ('15001IC04000123A', 2, '900', 7.5, 'C');"
            "INSERT INTO CARATULA_INGRESOS_BRUTOS (IDN_DESPACHO, JURISDICCION, PORC_DISTRIBUCION) "
            "VALUES ('15001IC04000123A', 901, 100);"
            "INSERT INTO JRD (JRDNRO, JRDEXT, JRDPRV) VALUES (901, '905', 'BUENOS AIRES');"
            "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) VALUES ('FREIGHT', 'FLETE', '');"
            "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) "
            "VALUES ('INSURANCE', 'SEGURO', '');"
            "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) "
            "VALUES ('AJUSTES A INCLUIR', 'AJUSTE+', '');"
            "INSERT INTO RelacionConceptos (RelacionOrigen, RelacionDestino, ClienteRef) "
            "VALUES ('AJUSTES A DEDUCIR', 'AJUSTE-', '');"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) "
            "VALUES ('ADUANA', 'BUENOS AIRES', 'ARBUE', NULL);"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES ('Canal', 'V', 'VERDE', NULL);"
            "INSERT INTO CARATULA_DOCUMENTOS (IDN_DESPACHO, CODIGO, REFERENCIA) "
            "VALUES ('15001IC04000123A', 'FACTURACOMERCIAL', 'A-0001,7');");
        // The entity with RequestEntityID 2 is inserted before the one with 1, so insertion order
        // and key order differ and a test can tell them apart. The third row has ItemArtID 15 and
        // an invoice number, where the other two have 0 and an empty text. The ampersands and
        // angle brackets need escaping in XML, and a NULL state sits beside an empty phone.
        internos(
            "INSERT INTO aduana (Id, Descripcion) VALUES ('001', 'BUENOS AIRES');"
            "INSERT INTO ART (INTNRO, ARTORD, ARTNRO) VALUES ('VDL-555', 1, 'P-1');"
            "INSERT INTO ART (INTNRO, ARTORD, ARTNRO) VALUES ('VDL-555', 2, 'P-2');"
            "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
            "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, "
            "InvoiceNumber) VALUES ('ABC123', 2, 'Supplier', 'S-9', 'Muñoz & Cía <SA>', 'BR', 'Rua 5 & <4>', "
            "'Santos', NULL, '11000', '', 0, '');"
            "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
            "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, "
            "InvoiceNumber) VALUES ('ABC123', 1, 'Importer', 'I-1', 'Importadora Sur', 'AR', 'Av. Paseo Colón 1', "
            "'CABA', 'BA', 'C1063', '4300-0000', 0, '');"
            "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
            "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, "
            "InvoiceNumber) VALUES ('ABC123', 3, 'Supplier', 'S-7', 'Otro', 'CN', '', '', '', '', '', 15, 'F-1');");
        // Must equal the key used in the rows above; with another value the lookups by declaration
        // would not match them.
        m().sDespachoActual = QStringLiteral("15001IC04000123A");
        m().sTipoOperacion = QStringLiteral("I");
        m().sLetraOperacion = QStringLiteral("I");
        // These switches are turned on together to bring in the optional parts of the document. A
        // test of the opposite case turns one off after calling this method.
        cfg().bCFG_ConceptosDescripcion = true;
        cfg().bCFG_ConceptosSIM = true;
        cfg().bCFG_ConceptosTipoObligacion = true;
        cfg().bCFG_ConceptosIncluirFlex = true;
        cfg().bCFG_Incluir900PenCaratula = true;
        cfg().bCFG_IncluirDetalleJuris = true;
        cfg().bCFG_PaisesDescripcion = true;
        cfg().bCFG_PermitirFechasVacias = true;
        // The two prefixes differ so that the output shows which one was chosen.
        cfg().sCFG_PrefijoVandrel = QStringLiteral("B2V");
        cfg().sCFG_PrefijoVandrelExpo = QStringLiteral("B2VX");
    }

    // The prompts of the header, in the order it asks them: broker reference, process reference,
    // release, fulfilment and payment dates, channel.
    void responderCaratula(const QString &liberacion = QStringLiteral("29/05/2015"),
                           const QString &cumplido = QStringLiteral("30/05/2015 08:15"),
                           const QString &pago = QString())
    {
        // Answers are matched to prompts by position, so an empty payment date still has to occupy
        // the fifth place; without it the channel would answer the wrong prompt. The assignment
        // replaces answers left from an earlier call. The final V has a RelacionVarios row of type
        // Canal that maps it to VERDE.
        entorno.dialogos.entradas = {QStringLiteral("ABC123"), QStringLiteral("VDL-555"), liberacion, cumplido, pago,
                                     QStringLiteral("V")};
    }

    // The main window's status label: the last caption set.
    struct Estado : VentanaEstado
    {
        QString nombre() const override { return QStringLiteral("Frm_Main"); }
        void setEstado(const QString &t) override { texto = t; }
        QString texto;
    };
    QString estadoPrincipal() const { return ventana.texto; }

    // Declared first and therefore destroyed last, after the window and the items.
    EntornoPrueba entorno;
    Estado ventana;
    ItemsPrueba items;
    // Empty until SetUp fills it; afterwards it holds the same path as the configuration, so tests
    // can look for written files there.
    QString carpetaXml;
};
