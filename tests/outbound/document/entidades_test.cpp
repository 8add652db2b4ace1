#include "oficina_documento.h"

#include "outbound/core/log_diario.h"
#include "outbound/document/entidades.h"
#include "outbound/import_detail/auxiliares_impo.h"
#include "tests/support/por_motor.h"

#include <QFile>

namespace {

class EntidadesTest : public OficinaDocumento
{
public:
    // The lines of the day's log written since the test began, without their date and time: the
    // log folder's file, or the local one when the log folder could not take them.
    QStringList lineasDelLog() const
    {
        QStringList r;
        const QString archivo = QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart();
        for (const QString &carpeta : {GetLogFolder(), GetLogFolderLocal()}) {
            QFile f(QDir(carpeta).filePath(archivo));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
                const qsizetype guion = l.indexOf(QStringLiteral(" - "));
                r << (guion < 0 ? l : l.mid(guion + 3));
            }
        }
        return r;
    }
};

TEST_F(EntidadesTest, GruposDeLaOperacionEnSuOrden)
{
    cargarImportacion();
    const QString texto = GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString());
    EXPECT_EQ(texto.count(QStringLiteral("<declarationEntity>")), 2);
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<declarationEntity><entityType>Importer</entityType><entityReferenceCode>I-1</entityReferenceCode>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<entityName>Muñoz &amp; Cía &lt;SA&gt;</entityName><entityCountry>BR"
                                              "</entityCountry><entityAddress>Rua 5 &amp; &lt;4&gt;</entityAddress><entityCity>Santos"
                                              "</entityCity><entityState></entityState>")));
    EXPECT_EQ(GetEXPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString()), texto);
    const QString item = GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 15, QStringLiteral("F-1"));
    EXPECT_TRUE(item.startsWith(QStringLiteral("<declarationItemEntity><entityType>Supplier</entityType><entityReferenceCode>S-7")));
    EXPECT_EQ(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 15, QStringLiteral("F-2")), QString());
}

TEST_F(EntidadesTest, ConDIRequerido)
{
    cargarImportacion();
    cfg().bCFG_ReqDI_Impo = true;
    internos("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, ItemArtID) "
             "VALUES ('VDL-555', 1, 'DelDI', 0);");
    // The DI has articles: its own entities.
    EXPECT_TRUE(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString())
                    .contains(QStringLiteral("<entityType>DelDI</entityType>")));
    // Neither the DI nor an operation of the management product: the document stops.
    internos("DELETE FROM ART;");
    EXPECT_EQ(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString()), QString());
    EXPECT_TRUE(m().bHayErrores);
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().titulo, QStringLiteral("Requerimientos de generacion del DI incompleto."));
    EXPECT_TRUE(entorno.dialogos.mensajes.first().texto.startsWith(
        QStringLiteral("Interno VDL-555 no encontrado en el ProcesoVandrel (Paso 1).\r\nLa operación finalizará. \r\n\r\n")));
    // The management product holds it: the interno's entities.
    m().bHayErrores = false;
    internos("INSERT INTO Caratula (interno) VALUES ('VDL-555');");
    EXPECT_EQ(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString()).count(QStringLiteral("<declarationEntity>")), 2);
}

// What the entity groups write in the day's log while they look for the operation of the entities,
// with detailed logging on as the program runs.
TEST_F(EntidadesTest, RegistroDeLaBusquedaDeLaOperacion)
{
    cargarImportacion();
    m().bLogDetallado = true;
    cfg().bCFG_ReqDI_Impo = true;
    const QString kDJAI = QStringLiteral("existeDI Tiene InfoDJAI");
    const QString kSinDJAI = QStringLiteral("existeDI NO Tiene InfoDJAI");
    const QString kNoDI = QStringLiteral("NO existeDI");
    const QString kGestion = QStringLiteral("NoExisteInternoEnTessora");

    // The DI's first article cancels no licence.
    GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString());
    QStringList lineas = lineasDelLog();
    EXPECT_TRUE(lineas.contains(kSinDJAI)) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(lineas.contains(kDJAI));
    EXPECT_FALSE(lineas.contains(kNoDI));

    // It cancels one.
    internos("UPDATE ART SET DECLARACION_CANCELA = '16001DJAI000777C';");
    GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString());
    lineas = lineasDelLog();
    EXPECT_TRUE(lineas.contains(kDJAI)) << lineas.join(QLatin1Char('\n')).toStdString();

    // No DI, the management product's operation.
    internos("DELETE FROM ART; INSERT INTO Caratula (interno) VALUES ('VDL-555');");
    GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString());
    lineas = lineasDelLog();
    const qsizetype noDI = lineas.lastIndexOf(kNoDI);
    ASSERT_GE(noDI, 0) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lineas.value(noDI + 1), kGestion);
    EXPECT_FALSE(m().bHayErrores);

    // The statement of an item's articles is logged with its values.
    QStringList lista = NuevaListaArticulos();
    AgregarElementoLista(lista, QStringLiteral("15"), QStringLiteral("F-1"));
    AgregarElementoLista(lista, QStringLiteral("16"), QStringLiteral("A-0002"));
    const Sentencia s = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    EXPECT_TRUE(lineasDelLog().contains(QStringLiteral("EntityQueryByItem :") + AuxiliaresImpo::sentenciaConValores(s)))
        << lineasDelLog().join(QLatin1Char('\n')).toStdString();
}

// These run on the embedded databases and through the SQLite ODBC driver.
using EntidadesMotoresTest = PorMotor<EntidadesTest>;
INSTANTIATE_TEST_SUITE_P(Motores, EntidadesMotoresTest, ambosMotores(), NombreMotor());

TEST_P(EntidadesMotoresTest, ListaDeArticulosYSuSentencia)
{
    cargarImportacion();
    QStringList lista = NuevaListaArticulos();
    EXPECT_EQ(EntityQueryByITEM(QStringLiteral("ABC123"), lista).texto, QString());
    AgregarElementoLista(lista, QStringLiteral("15"), QStringLiteral("F-1"));
    EXPECT_EQ(lista, QStringList({"", "15|||F-1"}));
    AgregarElementoLista(lista, QStringLiteral("16"), QStringLiteral("A-0002"));
    const Sentencia s = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("WHERE (INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?) OR "
                                                "(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?) "
                                                "ORDER BY RequestEntityID")));
    EXPECT_EQ(s.parametros, QVariantList({"ABC123", 15LL, "F-1", "ABC123", 16LL, "A-0002"}));
    // The statement is run as given, as declarationEntity groups (item reference 0).
    EXPECT_TRUE(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString(), s)
                    .startsWith(QStringLiteral("<declarationEntity><entityType>Supplier</entityType><entityReferenceCode>S-7")));
    AgregarElementoLista(lista, QStringLiteral("x"), QStringLiteral("F"));
    EXPECT_EQ(EntityQueryByITEM(QStringLiteral("ABC123"), lista).texto, QString());
    EXPECT_EQ(entorno.dialogos.mensajes.size(), 1);
}

// The entities of the articles of an item: one row per code pair of the list, whichever interno or
// invoice the other rows carry, in the order of the operation's list; entities of several articles at
// the same place of their lists come in the order the reading stored them (their article lines), in
// whatever order the item's products named the articles, and an entity two articles share comes once.
struct CasoParesArticulos
{
    const char *nombre;
    QStringList pares; // reference|||invoice, as the item's list holds them
    QStringList esperadas;
};

class EntidadesPorArticulo : public EntidadesTest, public ::testing::WithParamInterface<CasoParesArticulos>
{
};

TEST_P(EntidadesPorArticulo, SoloLasDeSusPares)
{
    cargarImportacion();
    internos("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, ItemArtID, "
             "InvoiceNumber) VALUES "
             "('ABC123', 5, 'Manufacturer', 'M-1', 17, 'F-3'),"
             "('ABC123', 4, 'Supplier', 'S-8', 16, 'F-2'),"
             "('ABC123', 6, 'Supplier', 'S-X', 16, 'F-1'),"
             "('OTRO', 7, 'Supplier', 'S-O', 15, 'F-1'),"
             "('ABC123', 0, 'Manufacturer', 'M-20', 20, 'F-9'),"
             "('ABC123', 1, 'Seller', 'V-20', 20, 'F-9'),"
             "('ABC123', 0, 'Manufacturer', 'M-21', 21, 'F-9'),"
             "('ABC123', 0, 'Manufacturer', 'M-22', 22, 'F-9'),"
             "('ABC123', 0, 'Manufacturer', 'M-20', 23, 'F-9');");
    QStringList lista = NuevaListaArticulos();
    for (const QString &par : GetParam().pares) {
        const QStringList partes = par.split(QStringLiteral("|||"));
        AgregarElementoLista(lista, partes.value(0), partes.value(1));
    }
    const Sentencia s = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    EXPECT_EQ(s.texto.count(QStringLiteral("(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?)")), GetParam().pares.size());
    Conexion &cn = *m().cnINTERNOS;
    cn.setSql(s);
    Recordset rs;
    ASSERT_TRUE(cn.crearrs(rs));
    QStringList codigos;
    for (; !rs.Eof(); rs.MoveNext())
        codigos << rs.campo(QStringLiteral("EntityReferenceCode")).toString();
    EXPECT_EQ(codigos, GetParam().esperadas);
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntidadesPorArticulo,
    ::testing::Values(CasoParesArticulos{"UnPar", {"15|||F-1"}, {"S-7"}},
                      CasoParesArticulos{"TresPares", {"17|||F-3", "15|||F-1", "16|||F-2"}, {"S-7", "S-8", "M-1"}},
                      CasoParesArticulos{"MismoLugarEnSusListas",
                                         {"23|||F-9", "22|||F-9", "20|||F-9", "21|||F-9"},
                                         {"M-20", "M-21", "M-22", "V-20"}}),
    [](const ::testing::TestParamInfo<CasoParesArticulos> &i) { return std::string(i.param.nombre); });

} // namespace
