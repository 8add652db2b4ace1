/*
 * Provides the fixture that licence tests derive from, together with readers for what a run leaves
 * behind. SetUp() clears the global state, creates the databases, points mod() at them and loads
 * one complete licence. A test then runs the code under test and inspects the folder, the database
 * columns, the recorded dialogs or the window captions. The outbound code works on global state,
 * so TearDown() has to clear it again before the fixture's members are destroyed.
 */
#pragma once

#include "components/escritor_archivo.h"
#include "outbound/core/lista_despachos.h"
#include "outbound/core/mod_main.h"
#include "tests/outbound/perfil_prueba.h"
#include "tests/outbound/bitacora_prueba.h"
#include "tests/outbound/documento_dorado.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The small world of a licence test: a fresh office with an import licence of two items (the first
// with two subitems, the second without), its operation LIC100 with two entities and the article
// lines of the first item's subitems, the outbound state on the office, a file writer and the
// document folder. The operator confirms the operation as "lic100".
class LicenciaPrueba : public ::testing::Test
{
public:
    // The same number is written out in the inserts of cargarLicencia(), so both have to change
    // together.
    static constexpr const char *kDespacho = "16001DJAI000777C";

    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // Order matters: the reset comes before anything is stored in the state, the office exists
    // before its connections are requested, and the rows are loaded last.
    void SetUp() override
    {
        reiniciarEstado();
        setVentanaPrincipal(&ventana);
        // motor() is virtual and is called here, not in a constructor, so the override of a
        // derived fixture takes effect.
        entorno.crearOficina(motor());
        EstadoB2V &m = mod();
        m.cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        m.cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        m.cnNCM = entorno.conexion(QStringLiteral("NCM"));
        m.oManejo = std::make_shared<EscritorArchivo>();
        carpetaXml = entorno.ruta(QStringLiteral("XML"));
        // The folder is created empty, so archivos() can tell that nothing was written.
        QDir().mkpath(carpetaXml);
        m.ConfiguracionB2V.sCFG_RUTAXML = carpetaXml;
        m.ConfiguracionB2V.sCFG_PrefijoVandrel = QStringLiteral("B2V");
        m.ConfiguracionB2V.bCFG_PaisesDescripcion = true;
        m.sDespachoActual = QString::fromLatin1(kDespacho);
        m.sTipoOperacion = QStringLiteral("D");
        cargarLicencia();
        // The answer is in lower case while the rows in INTERNOS hold LIC100, so a run that finds
        // them has coped with the difference.
        entorno.dialogos.entradas = {QStringLiteral("lic100")};
    }

    // The window is a member of this fixture, so the global pointer to it must be cleared before
    // the object goes away. The state is reset while entorno, the source of its connections, still
    // exists.
    void TearDown() override
    {
        setVentanaPrincipal(nullptr);
        reiniciarEstado();
    }

    EstadoB2V &m() { return mod(); }
    TipoConfiguracionB2V &cfg() { return mod().ConfiguracionB2V; }
    // The text may hold several statements parted by semicolons, as in cargarLicencia(), and is
    // read as UTF-8 because some values have accents.
    void historial(const char *sql) { entorno.ejecutar(QStringLiteral("HISTORIAL"), QString::fromUtf8(sql)); }
    void internos(const char *sql) { entorno.ejecutar(QStringLiteral("INTERNOS"), QString::fromUtf8(sql)); }
    void ncm(const char *sql) { entorno.ejecutar(QStringLiteral("NCM"), QString::fromUtf8(sql)); }

    void cargarLicencia()
    {
        // The amounts agree across levels, so change them together: item FOB 100 + 150.5 gives the
        // header's 250.5, freight 4 + 6 gives 10 and insurance 1 + 1.5 gives 2.5. Subitems of 100
        // and 50.5 make up the first item, whose unit price is 150.5 / 3 = 50.16667. Items and
        // subitems are inserted in descending order, so number order cannot come from insertion.
        // Item 2 is marked N but still has a row, numbered 0000.
        historial(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, "
            "FECHA_OFICIALIZACION, DIVISA_FOB, DIVISA_FLETE, DIVISA_SEGURO, MONTO_FOB, MONTO_FLETE, MONTO_SEGURO, "
            "COD_ADUANA, COTIZACION_PAGOS, CONDICION_VENTA, MEDIO_TRANSPORTE, ESTADO_DECLARACION) VALUES "
            "('16001DJAI000777C', 'I', 'DJAI', 'LIC_100', '2015-05-28 00:00:00', 'DOL', 'DOL', 'DOL', 250.5, 10, 2.5, "
            "'001', 8.1234567, 'FOB', '4', 'OFIC');"
            "INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, CANTIDAD_DECLARADA, "
            "UNIDAD_DECLARADA, MONTO_FOB_DIV, MONTO_FOB_DOL, MONTO_FLETE, MONTO_SEGURO, PESO_NETO_KGR, "
            "EXISTENCIA_SUBITEM, PRECIO_UNITARIO, PAIS_ORIGEN, PAIS_PROCEDENCIA, ESTADO_MERCADERIA) VALUES "
            "('16001DJAI000777C', '0002', '8708.99.90.900B', 10, '01', 100, 100, 4, 1, 40, 'N', 10, '203', '203', '2'),"
            "('16001DJAI000777C', '0001', '8471.60.52.100A', 3, '07', 150.5, 150.5, 6, 1.5, 12.5, 'S', 50.16667, "
            "'310', '203', '1');"
            "INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, PRECIO_UNITARIO, "
            "MONTO_FOB) VALUES ('16001DJAI000777C', 1, '0002', 1, 50.5, 50.5), "
            "('16001DJAI000777C', 1, '0001', 2, 50, 100), ('16001DJAI000777C', 2, '0000', 10, 10, 100);"
            "INSERT INTO ITEMS_INFORMACION_COMPLEMENTARIAS (IDN_Despacho, IDN_ITEM, Codigo, Valor) VALUES "
            "('16001DJAI000777C', 1, 'DJAI-FECHA-EMBAR', '10/06/2015'), "
            "('16001DJAI000777C', 1, 'DJAI-FECHA-ARRIB', '20/07/2015'), "
            "('16001DJAI000777C', 1, 'DJAI-DESC-MERC01', 'MOTOR 1,5 KW'), "
            "('16001DJAI000777C', 2, 'DJAI-FECHA-EMBAR', '01/08/2015'), "
            "('16001DJAI000777C', 2, 'DJAI-FECHA-ARRIB', '15/09/2015 10:30');"
            "INSERT INTO RelacionPaises (IDSIM, IDISO) VALUES ('310', 'CN'), ('203', 'BR');"
            "INSERT INTO RelacionVarios (Tipo, ValorOrigen, ValorDestino, CLIENTEREF) VALUES "
            "('ADUANA', 'BUENOS AIRES', 'ARBUE', NULL), ('UNIDADES', '07', 'UN', NULL);");
        // The office is translated in two steps: 001 gives BUENOS AIRES here, and that text leads
        // to ARBUE in RelacionVarios, so the two spellings must match. Entities are stored out of
        // order, and one belongs to another operation. Subitem 0002 has three article lines whose
        // alternative code is blank, filled and NULL in turn.
        internos(
            "INSERT INTO aduana (Id, Descripcion) VALUES ('001', 'BUENOS AIRES');"
            "INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, "
            "EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID) VALUES "
            "('LIC100', 2, 'Supplier', 'S-9', 'Muñoz & Cía', 'CN', 'Rua 5, 100', 'Santos & Co', NULL, '11000', '', 7),"
            "('LIC100', 1, 'Importer', 'I-1', 'Importadora Sur', 'AR', 'Av. Paseo Colón 1', 'CABA', 'BA', 'C1063', "
            "'4300-0000', 0), ('OTRO', 1, 'Importer', 'X', 'Otra', 'AR', '', '', '', '', '', 0);"
            "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext) "
            "VALUES ('LIC100', '0001', '0001', 'A0', NULL, 'PRC-1', 2, 11),"
            "('LIC100', '0001', '0002', 'A3', '  ', 'PRC-C', 1, 12),"
            "('LIC100', '0001', '0002', 'A1', 'ALT-1', 'PRC-A', 2.5, 13),"
            "('LIC100', '0001', '0002', 'A2', NULL, 'PRC-B', 3, 14);");
        // A tariff position is split over three columns: 8471.60.52.100A is stored as 8471.60.52,
        // 100 and A. The brackets are needed because the column names begin with a digit. The
        // second description runs over two columns.
        ncm("INSERT INTO ncm ([001], [002], [003], [004], [005], [006], [010]) VALUES "
            "('8471.60.52', '100', 'A', 'Máquinas automáticas', '', '', ''),"
            "('8708.99.90', '900', 'B', 'Partes y accesorios - de vehículos,', 'automóviles', '', '');");
    }

    QStringList archivos() const { return QDir(carpetaXml).entryList(QDir::Files); }

    QByteArray documento() const { return documentoEscrito(carpetaXml); }
    static QByteArray golden(const char *nombre)
    {
        // The macro must expand to a string literal, since it is joined to the slash at compile
        // time.
        return documentoDorado(QStringLiteral(VANDREL_GOLDEN_DIR "/") + QString::fromLatin1(nombre));
    }

    // Binds the current declaration as the only parameter, so the statement needs exactly one
    // placeholder. Returns the first column, or an invalid QVariant when crearrs() reports
    // failure.
    QVariant columna(const QString &entidad, const QString &sql)
    {
        auto cn = entorno.conexion(entidad);
        cn->setSql(sql, {m().sDespachoActual});
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0) : QVariant();
    }
    // Follows m().sDespachoActual, so a test that changes the current declaration reads the mark
    // of another row.
    QVariant marcaProcesado()
    {
        return columna(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT Xml_Procesado FROM CARATULA_CARATULA WHERE DESPACHO = ?"));
    }
    QString mensajes() const { return entorno.dialogos.textos().join(QLatin1Char('\n')); }

    // The main window's status label: the last caption set.
    struct Estado : VentanaEstado
    {
        QString nombre() const override { return QStringLiteral("Frm_Main"); }
        void setEstado(const QString &t) override { textos << t; }
        // Captions are kept in order of arrival, so a test can check the whole sequence as well as
        // the last one.
        QStringList textos;
    };

    // Declared first and therefore destroyed last, after the log, the window and the folder path.
    EntornoPrueba entorno;
    BitacoraPrueba bitacora;
    Estado ventana;
    QString carpetaXml;
};
