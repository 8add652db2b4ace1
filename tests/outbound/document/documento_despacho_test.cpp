/*
 * Runs the generation of a declaration's XML document against test databases, scripted dialogs and
 * a test folder. The fixture tests load a declaration, install an item builder, call XMLDespacho
 * and then look at the results: the error flag, the files in the XML folder, the processed mark in
 * CARATULA_CARATULA and the messages shown. The builder is the link between test and generation:
 * it raises the shared counter lArticulosProcesados and hands product codes to ControlPRC, and
 * XMLDespacho judges the document by both. Since mod(), m() and the databases keep state between
 * runs, the table-driven tests call TearDown and SetUp before each case. The remaining tests call
 * the helpers for the head comment, the file name, the path and the article count directly.
 */
#include "oficina_documento.h"

#include "components/sistema_archivos.h"
#include "tests/outbound/sistema_archivos_prueba.h"
#include "outbound/core/fallas_generacion.h"
#include "outbound/core/log_diario.h"
#include "tests/outbound/bitacora_prueba.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include "tests/outbound/perfil_prueba.h"

namespace {

// Adds what the tests ask after a run: the files present in the XML folder and the mark held in
// the database. Both are read afresh at each call, so nothing has to be refreshed between two
// generations in one test.
class DocumentoDespachoTest : public OficinaDocumento
{
public:
    // An item builder standing in for the item groups: it writes one article per product code given,
    // counting it and checking its code as the import products do.
    void itemsConCodigos(QStringList codigos, QString textoItem = QStringLiteral("<declarationItem>Muñoz</declarationItem>"))
    {
        // Codes and text are captured by value because the builder runs later, inside XMLDespacho,
        // when the arguments of this call no longer exist. An empty list counts nothing but still
        // returns the text, which leaves the counter at 0.
        items.instalar([codigos, textoItem](const PerfilCliente &, const QString &, const QString &, const QString &, const QString &,
                                                      const QString &, const QString &, const QString &) {
            for (const QString &c : codigos) {
                ++mod().lArticulosProcesados;
                ControlPRC(c, false);
            }
            return textoItem;
        });
    }

    // Hidden files are listed too, so a leftover whose name starts with a dot also counts as a
    // file. Subfolders are not listed.
    QStringList archivos() const { return QDir(carpetaXml).entryList(QDir::Files | QDir::Hidden); }

    QVariant marcaProcesado()
    {
        // The row is looked up by the current sDespachoActual, so a test that changes the number
        // reads the row of the new one. No row gives an invalid QVariant and an unmarked row a
        // null one; isNull() is true for both, which is why the test that expects a mark also asks
        // isValid().
        auto cn = entorno.conexion(QStringLiteral("HISTORIAL"));
        cn->setSql(QStringLiteral("SELECT Xml_Procesado FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {m().sDespachoActual});
        Recordset rs;
        return cn->crearrs(rs) ? rs.campo(0) : QVariant();
    }
};

TEST_F(DocumentoDespachoTest, EscribeElDocumentoEnISO88591YLoMarcaProcesado)
{
    cargarImportacion();
    responderCaratula();
    // The loaded import indicates 2 articles, so two distinct codes are what lets the document
    // through; the next test shows that 0, 1 or 3 stop it.
    itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
    XMLDespacho(*perfilConfigurado(), items);
    ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();

    const QStringList nombres = archivos();
    // An ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(nombres.size(), 1);
    // The 14 digits are the moment of generation as yyyyMMddHHmmss, which changes with each run,
    // so only their number can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B2V_I_VDL-555_\\d{14}\\.xml$")).match(nombres.first()).hasMatch())
        << nombres.first().toStdString();

    QFile f(QDir(carpetaXml).filePath(nombres.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared, not decoded text: the encoding and the CRLF line ends are part
    // of what is being tested.
    const QByteArray bytes = f.readAll();
    const QByteArray inicio = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><!--\r\nHostName/UserName:";
    EXPECT_TRUE(bytes.startsWith(inicio)) << bytes.left(120).toStdString();
    EXPECT_TRUE(bytes.contains("\r\nPB2VV:"));
    EXPECT_TRUE(bytes.contains("\r\n-->\r\n<Broker2Vandrel><importDeclaration><declarationNumber>"));
    EXPECT_TRUE(bytes.endsWith("</importDeclaration></Broker2Vandrel>"));
    // In ISO-8859-1 the letter ñ is the single byte F1. In UTF-8 it would be the two bytes C3 B1,
    // and this search would find nothing.
    EXPECT_TRUE(bytes.contains("<declarationItem>Mu\xF1oz</declarationItem>"));
    // The literal is split after \xED because a hex escape takes in all the hex digits that
    // follow: written together, the letter a would become part of the escape. The expected text
    // also shows that &, < and > from the data are written as entities.
    EXPECT_TRUE(bytes.contains("<entityName>Mu\xF1oz &amp; C\xED" "a &lt;SA&gt;</entityName>"));
    EXPECT_TRUE(bytes.contains("<entityAddress>Rua 5 &amp; &lt;4&gt;</entityAddress>"));
    // Searches the whole file, so a comma in a number or in a text, whichever field it comes from,
    // fails here.
    EXPECT_FALSE(bytes.contains(','));
    EXPECT_TRUE(bytes.contains("<invoicesNumber>A-0001.7</invoicesNumber>"));

    QDomDocument doc;
    QString error;
    // Parsing from the bytes makes the parser use the encoding named in the XML declaration, so a
    // declaration that did not match the content could show up here.
    EXPECT_TRUE(doc.setContent(bytes, &error)) << error.toStdString();
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("Broker2Vandrel"));

    EXPECT_TRUE(marcaProcesado().isValid() && !marcaProcesado().isNull());
    // The codes the items wrote are the frame's list of codes.
    EXPECT_EQ(m().aCodigosPRC, (QStringList{QStringLiteral("PRC-1"), QStringLiteral("PRC-2")}));
    EXPECT_TRUE(estadoPrincipal().startsWith(QStringLiteral("Operacion 15001IC04000123A Completada. Se ha generado el archivo ")));
    ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_EQ(entorno.dialogos.mensajes.last().icono, Icono::Informacion);
    // Only the start is compared, since the elapsed time that follows differs from run to run. The
    // leading blank belongs to the message.
    EXPECT_TRUE(entorno.dialogos.mensajes.last().texto.startsWith(QStringLiteral(" El archivo se ha generado. [Tiempo empleado: ")));
}

// Every stop leaves no file and no processed mark, and leaves bHayErrores set.
TEST_F(DocumentoDespachoTest, NingunArchivoCuandoAlgoFalla)
{
    struct Caso
    {
        const char *nombre;
        // Runs after the standard load and the standard answers, so a case has to change only the
        // thing that makes it fail.
        std::function<void(DocumentoDespachoTest &)> preparar;
        const char *mensaje;  // a text of one of the messages shown
    };
    // The product code cases are chosen so that one check decides each. PRC-1 given twice counts 2
    // articles, equal to the 2 indicated, so only the duplicate can stop it. One code gives 1 < 2,
    // three distinct codes give 3 > 2, and an empty list gives 0 < 2.
    const Caso casos[] = {
        {"codigo duplicado",
         [](DocumentoDespachoTest &t) { t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-1")}); },
         "Codigo de producto [PRC-1] duplicado. Se cancelara la generacion del archivo."},
        {"menos articulos", [](DocumentoDespachoTest &t) { t.itemsConCodigos({QStringLiteral("PRC-1")}); },
         "La cantidad de articulos procesados: [1] es menor a los indicados: [2]"},
        {"mas articulos",
         [](DocumentoDespachoTest &t) {
             t.itemsConCodigos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
         },
         "La cantidad de articulos procesados: [3] es mayor a los indicados: [2]"},
        {"sin items", [](DocumentoDespachoTest &t) { t.itemsConCodigos({}); }, "La cantidad de articulos procesados: [0] es menor a los indicados: [2]"},
        {"canal cancelado",
         [](DocumentoDespachoTest &t) {
             // Count and codes are right here, so the cancelled prompt is the only reason left for
             // the stop.
             t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
             t.cfg().bCFG_ReqCanalyFechas = true;
             // Entries are used in the order of the prompts: broker reference, process reference,
             // three dates, and then the channel, where nullopt stands for a cancelled box. The
             // list is replaced as a whole, so none of the standard entries remains.
             t.entorno.dialogos.entradas = {QStringLiteral("ABC123"), QStringLiteral("VDL-555"),
                                            QStringLiteral("29/05/2015"), QStringLiteral("30/05/2015"),
                                            QStringLiteral("01/06/2015"), std::nullopt};
             t.entorno.dialogos.respuestas = {Respuesta::Si};
         },
         "Proceso Cancelado por usuario"},
        {"referencia de broker cancelada",
         [](DocumentoDespachoTest &t) {
             t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
             // The first prompt is already cancelled, so no further entries are needed. The Si
             // answers the question whether to cancel.
             t.entorno.dialogos.entradas = {std::nullopt};
             t.entorno.dialogos.respuestas = {Respuesta::Si};
         },
         "No ingreso 'BrokerReferenceCode'(waybillReferenceCode), desea cancelar?"},
        {"letra no soportada",
         [](DocumentoDespachoTest &t) {
             // The operation letter is the sixth character of the number, X here instead of I. The
             // row is renamed together with sDespachoActual; if only one of them changed, the
             // header would not be found and this would become the case without a header.
             t.historial("UPDATE CARATULA_CARATULA SET DESPACHO = '15001XC04000123A';");
             t.m().sDespachoActual = QStringLiteral("15001XC04000123A");
         },
         "Tipo de Operacion no soportada por esta version del programa:\r\nSubReg:X\r\nDespacho:15001XC04000123A\r\n\r\n"
         "No se genero el archivo de esta declaracion."},
        {"sin caratula",
         [](DocumentoDespachoTest &t) {
             t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
             // Only the number in memory changes, so no row matches it. That is why the message
             // shows both references empty, as "( - )".
             t.m().sDespachoActual = QStringLiteral("15001IC04000999Z");
         },
         "Se encontraron errores, generacion de archivo cancelado ( - )"},
        {"carpeta de documentos inexistente",
         [](DocumentoDespachoTest &t) {
             t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
             // Points the setting at a folder this test does not create. archivos() goes on
             // looking in carpetaXml, so the case also shows that nothing was written to the usual
             // folder instead.
             t.cfg().sCFG_RUTAXML = t.entorno.ruta(QStringLiteral("NoExiste"));
         },
         "XMLDespacho linea 90::"},
        {"item con errores",
         [](DocumentoDespachoTest &t) {
             // The builder only raises the flag and returns an empty text, with no message of its
             // own. By then the header has been read, so the message names both references, ABC123
             // and VDL-555.
             t.items.instalar([](auto &&...) {
                 mod().bHayErrores = true;
                 return QString();
             });
         },
         "Se encontraron errores, generacion de archivo cancelado (ABC123 - VDL-555)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // GoogleTest sets a fixture up once per test, not once per case, so the loop renews it by
        // hand. The order leaves the fixture set up after the last case, ready for the framework's
        // own TearDown.
        TearDown();
        SetUp();
        cargarImportacion();
        responderCaratula();
        // Messages and answers left by the preparation are dropped before preparar runs, because
        // some cases script their own answers; clearing later would lose them. The entries in
        // entradas are kept for the cases that do not replace them.
        entorno.dialogos.mensajes.clear();
        entorno.dialogos.respuestas.clear();
        c.preparar(*this);
        XMLDespacho(*perfilConfigurado(), items);
        EXPECT_TRUE(m().bHayErrores);
        EXPECT_EQ(archivos(), QStringList());
        EXPECT_TRUE(marcaProcesado().isNull());
        // The texts are joined and searched as one, because the expected message need not be the
        // last one shown.
        EXPECT_TRUE(entorno.dialogos.textos().join(QLatin1Char('\n')).contains(QString::fromUtf8(c.mensaje)))
            << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    }
}

// An article counted without a product code fails the final check only when the client profile
// requires codes; the registration step follows a written document when the setting asks for it.
TEST_F(DocumentoDespachoTest, ControlFinalDeCodigosYRegistro)
{
    // Counts 2 articles but hands over one code. The count check passes, 2 against 2 indicated, so
    // only the final comparison of codes, 1 against 2, can stop the document.
    const auto unoSinCodigo = [](DocumentoDespachoTest &t) {
        t.items.instalar([](auto &&...) {
            mod().lArticulosProcesados += 2;
            ControlPRC(QStringLiteral("PRC-1"), false);
            return QStringLiteral("<declarationItem/>");
        });
    };
    struct Caso
    {
        const char *nombre;
        std::function<void(DocumentoDespachoTest &)> preparar;
        // The expected flag, number of files and mark are all derived from this one value, so a
        // case cannot ask for a mark without a file.
        bool escrito;
        const char *mensaje;           // the last message shown
        const char *antes = nullptr;   // a message shown before it
    };
    const Caso casos[] = {
        {"codigos requeridos", unoSinCodigo, false,
         "Error validando articulos procesados, se cancelara la generacion del archivo."},
        {"KD sin codigos en TLR1",
         [&](DocumentoDespachoTest &t) {
             // Count and codes are the same as in the case above; only the client and the
             // destination differ, and they turn a stopped generation into a written document.
             unoSinCodigo(t);
             t.cfg().sCFG_ClienteRef = QStringLiteral("KD");
             t.historial("UPDATE CARATULA_CARATULA SET DESTINACION = 'TLR1';");
         },
         // KD then records the document for its registered file, and says there is none to record,
         // before the document is reported generated.
         true, " El archivo se ha generado.", "No existe ID del archivo para registrar el XML."},
        {"registro sin perfil que lo ofrezca",
         [](DocumentoDespachoTest &t) {
             t.itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
             // The document is written before the registration step is tried. The notice that the
             // function is not available is therefore the last message, and it leaves the error
             // flag clear.
             t.cfg().bCFG_RegistrarOperacion = true;
         },
         true, "Funcionalidad no disponible para el perfil Actual\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        cargarImportacion();
        responderCaratula();
        c.preparar(*this);
        XMLDespacho(*perfilConfigurado(), items);
        const QString textos = entorno.dialogos.textos().join(QLatin1Char('\n'));
        EXPECT_EQ(m().bHayErrores, !c.escrito) << textos.toStdString();
        EXPECT_EQ(archivos().size(), c.escrito ? 1 : 0);
        EXPECT_EQ(marcaProcesado().isNull(), !c.escrito);
        ASSERT_FALSE(entorno.dialogos.mensajes.isEmpty());
        EXPECT_TRUE(entorno.dialogos.mensajes.last().texto.startsWith(QString::fromUtf8(c.mensaje))) << textos.toStdString();
        if (c.antes) {
            const QStringList dichos = entorno.dialogos.textos();
            // The range leaves out the last text, so the earlier message must really come before
            // the one checked above.
            EXPECT_TRUE(std::any_of(dichos.cbegin(), dichos.cend() - 1,
                                    [&](const QString &t) { return t.startsWith(QString::fromUtf8(c.antes)); }))
                << textos.toStdString();
        }
    }
}

// A generation that has already met a database error (its step reported it and went on) writes no
// document and stores no processed mark: the declaration's row and the client profile's mark (KD: the
// registered file's document name) keep what they held, and there is no written file to remove.
TEST_F(DocumentoDespachoTest, TrasUnaFallaDeBaseDeDatosNoSeEscribeNiSeMarca)
{
    cargarImportacion();
    responderCaratula();
    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    // Old values are planted in both columns so that an untouched row can be told from one that
    // was overwritten or emptied.
    historial("UPDATE CARATULA_CARATULA SET DESTINACION = 'TLR1', Xml_B2VFile = 'B2V_ANTERIOR', Xml_Procesado = '2026-12-01';");
    entorno.ejecutar(QStringLiteral("REGOPERACIONES"),
                     QStringLiteral("INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID) VALUES ('KD_1.xml', '', 3)"));
    m().cnREGOPERACIONES = entorno.conexion(QStringLiteral("REGOPERACIONES"));
    const auto consultarRegistro = [this](const QString &sql) {
        m().cnREGOPERACIONES->setSql(sql);
        Recordset rs;
        return m().cnREGOPERACIONES->crearrs(rs) ? rs.campo(0) : QVariant();
    };
    // The ID is read back from the table instead of being assumed. A missing or null result
    // becomes 0 through toInt(), which the next check rejects.
    m().lIdArchivo = consultarRegistro(QStringLiteral("SELECT MAX(ID) FROM Archivos")).toInt();
    ASSERT_GT(m().lIdArchivo, 0);
    // Takes the place of the file system object and notes deletions in borrados. An empty folder
    // alone could also mean a file written and then removed; an empty folder together with an
    // empty list means there was nothing to remove. The local pointer keeps the list within reach
    // after the run.
    auto sistema = std::make_shared<SistemaQueAnotaBorrados>();
    m().oSistema = sistema;
    items.instalar([](auto &&...) {
        // A read of this step fails; the step reports it itself and goes on.
        try {
            mod().cnHISTORIAL->setSql(QStringLiteral("SELECT V FROM TablaQueNoEsta"));
            Recordset rs;
            mod().cnHISTORIAL->crearrs(rs);
        } catch (const ErrorSistema &) {
        }
        // After the failed read the builder still counts 2 articles with two distinct codes and
        // leaves bHayErrores alone. Those checks have nothing to object to, so the recorded
        // failure is what must hold the document back.
        for (const char *codigo : {"PRC-1", "PRC-2"}) {
            ++mod().lArticulosProcesados;
            ControlPRC(QString::fromLatin1(codigo), false);
        }
        return QStringLiteral("<declarationItem/>");
    });

    FallasGeneracion fallas;
    {
        // The observer lives only in this block, so the test's own queries further down run after
        // it has ended. The same fallas object goes to XMLDespacho, which can then see the failure
        // while it is still generating.
        FallasObservadas observadas(*m().cnHISTORIAL, fallas);
        XMLDespacho(*perfilConfigurado(), items, &fallas);
    }
    const QString textos = entorno.dialogos.textos().join(QLatin1Char('\n'));
    // Exactly one failure is expected, the read of the missing table. With none, the checks below
    // would prove nothing about a failed generation.
    ASSERT_EQ(fallas.cantidad(), 1) << textos.toStdString();
    EXPECT_TRUE(archivos().isEmpty());
    EXPECT_TRUE(sistema->borrados.isEmpty()) << sistema->borrados.join(u' ').toStdString();
    EXPECT_FALSE(textos.contains(QLatin1String("se ha generado"))) << textos.toStdString();
    auto cn = entorno.conexion(QStringLiteral("HISTORIAL"));
    cn->setSql(QStringLiteral("SELECT Xml_B2VFile, Xml_Procesado FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {m().sDespachoActual});
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("B2V_ANTERIOR"));
    // Only the start is compared, so a time part after the date makes no difference.
    EXPECT_TRUE(rs.campo(1).toString().startsWith(QLatin1String("2026-12-01"))) << rs.campo(1).toString().toStdString();
    // The insert above gave no NombreArchivoXML, so null here means the registered file's document
    // name was not touched.
    EXPECT_TRUE(consultarRegistro(QStringLiteral("SELECT NombreArchivoXML FROM Archivos WHERE ID = %1").arg(m().lIdArchivo)).isNull());
}

// A header that comes back without a broker reference (its input box failed: the prompt showed the
// error and gave an empty text without cancelling) makes the frame ask for the file's name before
// writing: an answer lets the document be written, a cancelled prompt leaves no file and no mark.
TEST_F(DocumentoDespachoTest, SinReferenciaDeBrokerSePreguntaElNombreDelArchivo)
{
    // Behaves as the scripted dialogs do, except that the prompt for the broker reference throws.
    // That prompt returns before reaching the base class and so uses up no entry, which is why the
    // entries below begin with the process reference.
    struct CajaQueFalla : DialogosGuionados
    {
        std::optional<QString> entrada(const QString &texto, const QString &titulo, const QString &predeterminado) override
        {
            if (texto.startsWith(QLatin1String("Ingresar la informacion de 'BrokerReferenceCode'")))
                throw ErrorSistema(5, QStringLiteral("Llamada a procedimiento o argumento no validos"));
            return DialogosGuionados::entrada(texto, titulo, predeterminado);
        }
    };
    const QString preguntaNombre = QStringLiteral("Ingrese Nombre del Archivo a generar,\r\nformato ####-## (Ej. 0055-09)");
    struct Caso
    {
        const char *nombre;
        std::optional<QString> respuesta;   // to the file-name prompt; nullopt: cancelled
        bool escrito;
    };
    const Caso casos[] = {{"nombre ingresado", QStringLiteral("0055-09"), true}, {"nombre cancelado", std::nullopt, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        cargarImportacion();
        itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
        CajaQueFalla caja;
        // Declared after caja and so destroyed before it: the installation never outlives the box
        // it refers to. Both are gone before the next case calls TearDown.
        DialogosInstalados instalada(caja);
        // Process reference, release, fulfilment and payment dates, channel, then the file's name.
        caja.entradas = {QStringLiteral("VDL-555"), QStringLiteral("29/05/2015"), QString(), QString(),
                         QStringLiteral("V"), c.respuesta};
        XMLDespacho(*perfilConfigurado(), items);
        const QString textos = caja.textos().join(QLatin1Char('\n'));
        ASSERT_FALSE(caja.preguntasEntrada.isEmpty());
        // The name must be the last input asked for. This also shows that the entries before it
        // were matched to the prompts intended for them.
        EXPECT_EQ(caja.preguntasEntrada.last(), preguntaNombre);
        EXPECT_EQ(m().bHayErrores, !c.escrito) << textos.toStdString();
        EXPECT_EQ(archivos().size(), c.escrito ? 1 : 0);
        EXPECT_EQ(marcaProcesado().isNull(), !c.escrito);
        if (!c.escrito) {
            EXPECT_TRUE(textos.contains(QStringLiteral("No ingreso nombre de Archivo a Generar, Desea Cancelar?")));
            EXPECT_TRUE(textos.contains(QStringLiteral("Proceso Cancelado por usuario")));
        }
    }
}

TEST_F(DocumentoDespachoTest, NombreDeArchivoConCaracteresQueUnArchivoNoAdmite)
{
    cargarImportacion();
    internos("UPDATE ART SET INTNRO = 'VDL/5:55';");
    itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
    // The process reference is typed in lower case, while the file name must show it in capitals
    // with / and : replaced: vdl/5:55 ends up as VDL_5_55.
    entorno.dialogos.entradas = {QStringLiteral("ABC123"), QStringLiteral("vdl/5:55"), QString(), QString(), QString(),
                                 QStringLiteral("V")};
    XMLDespacho(*perfilConfigurado(), items);
    ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    const QStringList nombres = archivos();
    ASSERT_EQ(nombres.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^B2V_I_VDL_5_55_\\d{14}\\.xml$")).match(nombres.first()).hasMatch())
        << nombres.first().toStdString();
}

TEST_F(DocumentoDespachoTest, EtiquetaPorLetraDeOperacion)
{
    struct Caso
    {
        char letra;
        const char *etiqueta;
        const char *prefijo;
    };
    const Caso casos[] = {{'D', "importDeclaration", "B2V_D_"}, {'T', "importDeclaration", "B2V_T_"},
                          {'E', "exportDeclaration", "B2VX_E_"}, {'R', "exportDeclaration", "B2VX_R_"},
                          {'i', "importDeclaration", "B2V_I_"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.letra);
        TearDown();
        SetUp();
        cargarImportacion();
        responderCaratula();
        QString despacho = QStringLiteral("15001IC04000123A");
        // Index 5 is the operation letter: with E, 15001IC04000123A becomes 15001EC04000123A.
        despacho[5] = QLatin1Char(c.letra);
        // One arg() fills both %1 marks. The number has to change in the header and in the items
        // alike, because the items refer to the declaration by it. The pointer from constData()
        // stays valid for the call, as the temporary byte array lives until the end of the
        // statement.
        historial(QStringLiteral("UPDATE CARATULA_CARATULA SET DESPACHO = '%1'; UPDATE ITEMS_ARTICULOS SET IDN_DESPACHO = '%1';")
                      .arg(despacho)
                      .toUtf8()
                      .constData());
        m().sDespachoActual = despacho;
        // Exports count the interno's prepared subitems and carry no product codes.
        const bool exportacion = QByteArray(c.etiqueta).startsWith("export");
        // One subitem is inserted and the builder counts one article, so the totals agree at 1. It
        // never calls ControlPRC.
        if (exportacion) {
            m().sTipoOperacion = QStringLiteral("E");
            internos("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('ABC123', '0001', '0001');");
            items.instalar([](auto &&...) {
                ++mod().lArticulosProcesados;
                return QString();
            });
        } else {
            itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
        }
        XMLDespacho(*perfilConfigurado(), items);
        ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
        const QStringList nombres = archivos();
        ASSERT_EQ(nombres.size(), 1);
        EXPECT_TRUE(nombres.first().startsWith(QString::fromLatin1(c.prefijo))) << nombres.first().toStdString();
        QFile f(QDir(carpetaXml).filePath(nombres.first()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The closing > is part of the search, so a longer tag that merely begins the same way
        // does not match.
        EXPECT_TRUE(f.readAll().contains(QByteArray("<Broker2Vandrel><") + c.etiqueta + '>'));
    }
}

// Whatever the data and the settings hold, the document is well-formed XML and lies in the XML folder.
struct CasoDatosHostiles
{
    // Also becomes the suffix of the test's name through the generator at the end of the table,
    // and GoogleTest accepts only letters, digits and underscores there, with no duplicates.
    const char *nombre;
    QString prefijo;         // B2V_PrefijoVandrel
    QString entidad;         // an entity's name in the broker's data
    const char *comienzo;    // how the file's name begins
};

// Joins the office fixture with GetParam(); TEST_P needs a class that derives from both.
class DatosHostiles : public DocumentoDespachoTest, public ::testing::WithParamInterface<CasoDatosHostiles>
{
};

TEST_P(DatosHostiles, DocumentoBienFormadoDentroDeSuCarpeta)
{
    const CasoDatosHostiles &c = GetParam();
    cargarImportacion();
    responderCaratula();
    itemsConCodigos({QStringLiteral("PRC-1"), QStringLiteral("PRC-2")});
    // This local connection hides the fixture's internos() helper for the rest of the test. It is
    // used so that the name can be bound as a parameter: control characters, NUL among them, reach
    // the column as data and not as part of the SQL text.
    auto internos = entorno.conexion(QStringLiteral("INTERNOS"));
    internos->setSql(QStringLiteral("UPDATE RequestEntityVdl SET EntityName = ? WHERE EntityType = 'Supplier'"), {c.entidad});
    internos->ejecutar();
    cfg().sCFG_PrefijoVandrel = c.prefijo;
    // A listing taken before the run and compared after it, so a file or folder that appeared
    // beside the expected ones is noticed.
    const QStringList fuera = QDir(entorno.carpeta()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);

    XMLDespacho(*perfilConfigurado(), items);

    ASSERT_FALSE(m().bHayErrores) << entorno.dialogos.textos().join(QLatin1Char('\n')).toStdString();
    const QStringList nombres = archivos();
    ASSERT_EQ(nombres.size(), 1);
    EXPECT_TRUE(nombres.first().startsWith(QString::fromUtf8(c.comienzo))) << nombres.first().toStdString();
    EXPECT_EQ(QDir(entorno.carpeta()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), fuera);
    // A separator surviving in the prefix could also lead into a subfolder, so the XML folder must
    // hold none.
    EXPECT_EQ(QDir(carpetaXml).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QFile f(QDir(carpetaXml).filePath(nombres.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QString error;
    int linea = 0;
    EXPECT_TRUE(doc.setContent(f.readAll(), &error, &linea)) << error.toStdString() << " line " << linea;
}

// Builds A, the 32 characters from 0x00 to 0x1F, and Z, 34 in all. XML 1.0 admits only tab, line
// feed and carriage return among them. The letters at both ends keep the controls inside the text,
// where trimming would not remove them.
QString controles()
{
    QString r;
    for (char16_t u = 0; u < 0x20; ++u)
        r += QChar(u);
    return QStringLiteral("A") + r + QStringLiteral("Z");
}

// Separators and the colon become underscores while dots stay, since without a separator they no
// longer name a parent folder: "../../x" gives ".._.._x" and "..\..\C:x" gives ".._.._C_x". The
// first case leaves the prefix alone and puts the controls in the entity's name.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DatosHostiles,
    ::testing::Values(
        CasoDatosHostiles{"ControlesEnLosDatos", QStringLiteral("B2V"), controles(), "B2V_I_VDL-555_"},
        CasoDatosHostiles{"PrefijoQueSube", QStringLiteral("../../x"), QStringLiteral("SA"), ".._.._x_I_VDL-555_"},
        CasoDatosHostiles{"PrefijoAbsoluto", QStringLiteral("/tmp/x"), QStringLiteral("SA"), "_tmp_x_I_VDL-555_"},
        CasoDatosHostiles{"PrefijoDeWindows", QStringLiteral("..\\..\\C:x"), QStringLiteral("SA"), ".._.._C_x_I_VDL-555_"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The head comment stays a comment whatever the workstation's and the user's names hold; names that
// need nothing are written as they are.
TEST(ComentarioCabeceraTest, BienFormadoParaCualquierNombre)
{
    // XML forbids two hyphens in a row inside a comment, so a hyphen followed by another becomes
    // an underscore and the last of a run stays: "a---b" gives "a__-b" and "--" gives "_-". A
    // single hyphen at the end of a name stays, because a slash or a line break follows it.
    const struct
    {
        const char *equipo;
        const char *usuario;
        const char *escrito;   // "HostName/UserName:" line as written
    } casos[] = {
        {"PUESTO-07", "jperez", "PUESTO-07/jperez"},
        {"xn--80ak6aa92e", "juan--perez", "xn_-80ak6aa92e/juan_-perez"},
        {"puesto-", "usuario-", "puesto-/usuario-"},
        {"-", "-", "-/-"},
        {"a---b", "--", "a__-b/_-"},
        {"ctl\x01\x1F", "tab\tok", "ctl?" "?/tab\tok"},
        {"Muñoz & <SA>", "€uro", "Muñoz & <SA>/?uro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.equipo);
        const QString comentario =
            ComentarioCabecera(QString::fromUtf8(c.equipo), QString::fromUtf8(c.usuario), QStringLiteral("1.2.3"));
        EXPECT_EQ(comentario, QStringLiteral("<!--\r\nHostName/UserName:") + QString::fromUtf8(c.escrito) +
                                  QStringLiteral("\r\nPB2VV:1.2.3\r\n-->\r\n"));
        QDomDocument doc;
        QString error;
        // The comment is parsed in its real position, between the XML declaration and the root
        // element, so one that ended early would make the document malformed.
        EXPECT_TRUE(doc.setContent(QStringLiteral("<?xml version=\"1.0\"?>") + comentario + QStringLiteral("<Broker2Vandrel/>"),
                                   &error))
            << error.toStdString();
    }
}

TEST(NombreArchivoTest, ReferenciaYRuta)
{
    struct Caso
    {
        const char *referencia;
        const char *enArchivo;
    };
    // Each separator, reserved character or tab turns into one underscore, so the length does not
    // change. Spaces, dots, hyphens and accented letters are kept.
    const Caso casos[] = {{"2015/001", "2015_001"}, {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
                          {"tab\there", "tab_here"},  {"Ñandú-1 x.y", "Ñandú-1 x.y"}};
    for (const Caso &c : casos)
        EXPECT_EQ(ReferenciaParaArchivo(QString::fromUtf8(c.referencia)), QString::fromUtf8(c.enArchivo));
    // A fixed moment with one-digit values shows the padding: 28 May 2015, 14:03:09 gives
    // 20150528140309.
    const QDateTime momento(QDate(2015, 5, 28), QTime(14, 3, 9));
    EXPECT_EQ(NombreArchivoDespacho(QStringLiteral("VDL"), QStringLiteral("I"), QStringLiteral("A/1"), momento),
              QStringLiteral("VDL_I_A_1_20150528140309"));
    // The prefix is cleaned like the reference: no setting moves the file out of its folder.
    EXPECT_EQ(NombreArchivoDespacho(QStringLiteral("../x\\y"), QStringLiteral("I"), QStringLiteral("A"), momento),
              QStringLiteral(".._x_y_I_A_20150528140309"));
    // This test has no fixture, and the path is built from the shared configuration. The state is
    // reset before the folder is set and again at the end, so that no later test inherits the
    // folder.
    reiniciarEstado();
    // Folders with and without a final separator must give a single one before the name: plain
    // joining would turn "/tmp/xml/" into "/tmp/xml//N.xml". The comparison ignores case because
    // the folders are spelled both xml and XML.
    for (const char *carpeta : {"/tmp/xml", "/tmp/xml/", "C:\\XML\\"}) {
        mod().ConfiguracionB2V.sCFG_RUTAXML = QString::fromLatin1(carpeta);
        const QString ruta = RutaArchivoDespacho(QStringLiteral("N"));
        EXPECT_TRUE(ruta.endsWith(QStringLiteral("XML/N.xml"), Qt::CaseInsensitive)) << ruta.toStdString();
        EXPECT_FALSE(ruta.contains(QStringLiteral("//"))) << ruta.toStdString();
    }
    reiniciarEstado();
}

// The articles the document must write: a KD import whose DI mixes regimes counts the DI's articles of
// its own regime, a DI of the management product its subitems, any other DI its articles, and every
// other operation the subitems of its own interno.
struct CasoArticulosAProcesar
{
    const char *nombre;
    const char *cliente;
    const char *tipoOperacion;
    const char *destinacion;
    // The DI's number, passed next to the declaration's own interno, which is B-1 in this test.
    // When both are the same, the operation counts its own subitems.
    const char *processRC;
    long esperados;
    // Sqlite unless a case says otherwise; two of the KD counts over a mixed DI are repeated
    // through ODBC, so that the count has to come out the same on both.
    MotorOficina motor = MotorOficina::Sqlite;
};

class ArticulosAProcesar : public DocumentoDespachoTest, public ::testing::WithParamInterface<CasoArticulosAProcesar>
{
public:
    // The engine comes from the case, so one table can run the same count on different databases.
    MotorOficina motor() const override { return GetParam().motor; }
};

TEST_P(ArticulosAProcesar, CuentaLosDeLaOperacionQueCorresponde)
{
    const CasoArticulosAProcesar &c = GetParam();
    // DI-MIX mixes three "Normal - Integral" articles with two temporary ones; DI-UNO holds four of a
    // single regime; DI-TES is also an operation of the management product, with two subitems; the
    // broker's interno B-1 holds one subitem.
    internos("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, invoiceItemRegime) VALUES "
             "('DI-MIX', 1, 'M1', 'Normal - Integral'), ('DI-MIX', 2, 'M2', 'Normal - Integral'), "
             "('DI-MIX', 3, 'M3', 'Normal - Integral'), ('DI-MIX', 4, 'M4', 'Temporal'), ('DI-MIX', 5, 'M5', 'Temporal'), "
             "('DI-UNO', 1, 'U1', 'Normal - Integral'), ('DI-UNO', 2, 'U2', 'Normal - Integral'), "
             "('DI-UNO', 3, 'U3', 'Normal - Integral'), ('DI-UNO', 4, 'U4', 'Normal - Integral'), "
             "('DI-TES', 1, 'T1', 'Normal - Integral'), ('DI-TES', 2, 'T2', 'Temporal'), ('DI-TES', 3, 'T3', 'Temporal');"
             "INSERT INTO Caratula (interno) VALUES ('DI-TES');"
             "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('DI-TES', '0001', '0001'), "
             "('DI-TES', '0001', '0002'), ('B-1', '0001', '0001'), ('DI-MIX', '0001', '0001');");
    cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
    m().sTipoOperacion = QString::fromLatin1(c.tipoOperacion);
    m().sDestinacion = QString::fromLatin1(c.destinacion);
    // Created before the call so that it is there to receive the line logged during the count.
    BitacoraPrueba bitacora;
    EXPECT_EQ(ContarArticulosAProcesar(QStringLiteral("B-1"), QString::fromLatin1(c.processRC)), c.esperados);
    EXPECT_TRUE(bitacora.tiene(QStringLiteral("Articulos a procesar:%1").arg(c.esperados)));
    EXPECT_FALSE(m().bHayErrores);
}

// With KD, DI-MIX gives its 2 temporary articles for IT04TG and its 3 normal ones for IC04. DI-TES
// gives 1, its only normal article, so for KD the regime goes before the 2 subitems. Without KD
// the regimes are not looked at: DI-MIX gives 5 and DI-TES its 2 subitems. The export gives 1, a
// count of subitems, although its DI holds 5 articles.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArticulosAProcesar,
    ::testing::Values(CasoArticulosAProcesar{"KDMixtoDeclaracionTG", "KD", "I", "IT04TG", "DI-MIX", 2},
                      CasoArticulosAProcesar{"KDMixtoDeclaracionTGPorOdbc", "KD", "I", "IT04TG", "DI-MIX", 2, MotorOficina::Odbc},
                      CasoArticulosAProcesar{"KDMixtoOtraDeclaracion", "KD", "I", "IC04", "DI-MIX", 3},
                      CasoArticulosAProcesar{"KDMixtoDelProductoDeGestion", "KD", "I", "IC04", "DI-TES", 1},
                      CasoArticulosAProcesar{"KDMixtoDelProductoDeGestionPorOdbc", "KD", "I", "IC04", "DI-TES", 1, MotorOficina::Odbc},
                      CasoArticulosAProcesar{"KDDeUnSoloRegimen", "KD", "I", "IT04TG", "DI-UNO", 4},
                      CasoArticulosAProcesar{"OtroClienteConDIMixto", "", "I", "IT04TG", "DI-MIX", 5},
                      CasoArticulosAProcesar{"OtroClienteDelProductoDeGestion", "", "I", "IC04", "DI-TES", 2},
                      CasoArticulosAProcesar{"MismoInterno", "KD", "I", "IT04TG", "B-1", 1},
                      CasoArticulosAProcesar{"Exportacion", "KD", "E", "EC01TG", "DI-MIX", 1}),
    [](const ::testing::TestParamInfo<CasoArticulosAProcesar> &i) { return std::string(i.param.nombre); });

} // namespace
