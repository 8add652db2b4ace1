#include "oficina_documento.h"

#include "outbound/core/log_diario.h"
#include "outbound/document/entidades.h"
#include "outbound/import_detail/auxiliares_impo.h"
#include "tests/support/por_motor.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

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
    const QVector<Sentencia> partes = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    ASSERT_EQ(partes.size(), 1);
    EXPECT_TRUE(lineasDelLog().contains(QStringLiteral("EntityQueryByItem :") + AuxiliaresImpo::sentenciaConValores(partes.first())))
        << lineasDelLog().join(QLatin1Char('\n')).toStdString();
}

// These run on the embedded databases and through the SQLite ODBC driver.
using EntidadesMotoresTest = PorMotor<EntidadesTest>;
INSTANTIATE_TEST_SUITE_P(Motores, EntidadesMotoresTest, ambosMotores(), NombreMotor());

TEST_P(EntidadesMotoresTest, ListaDeArticulosYSuSentencia)
{
    cargarImportacion();
    QStringList lista = NuevaListaArticulos();
    EXPECT_TRUE(EntityQueryByITEM(QStringLiteral("ABC123"), lista).isEmpty());
    AgregarElementoLista(lista, QStringLiteral("15"), QStringLiteral("F-1"));
    EXPECT_EQ(lista, QStringList({"", "15|||F-1"}));
    AgregarElementoLista(lista, QStringLiteral("16"), QStringLiteral("A-0002"));
    const QVector<Sentencia> partes = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    ASSERT_EQ(partes.size(), 1);
    const Sentencia &s = partes.first();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("WHERE (INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?) OR "
                                                "(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?) "
                                                "ORDER BY RequestEntityID")));
    EXPECT_EQ(s.parametros, QVariantList({"ABC123", 15LL, "F-1", "ABC123", 16LL, "A-0002"}));
    // The statement is run as given, as declarationEntity groups (item reference 0).
    EXPECT_TRUE(GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString(), partes)
                    .startsWith(QStringLiteral("<declarationEntity><entityType>Supplier</entityType><entityReferenceCode>S-7")));
    AgregarElementoLista(lista, QStringLiteral("x"), QStringLiteral("F"));
    EXPECT_TRUE(EntityQueryByITEM(QStringLiteral("ABC123"), lista).isEmpty());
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
    const QVector<Sentencia> partes = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    ASSERT_EQ(partes.size(), 1);
    const Sentencia &s = partes.first();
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

// An item of many articles looks its entities up in parts of kArticulosPorConsultaEntidades articles;
// together they give the entity groups that one statement of every article gives where SQLite still
// runs one (up to 997 articles; SQL Server up to 700), and those the operation's list gives in any
// case: the last article's own manufacturer, first in its list, before all others; each article's
// manufacturer (one of three, written by the later articles in capitals or with trailing blanks, which
// the management database takes for the same) once, where its first article names it; then every
// article's own supplier. Each in the order of the article lines, whatever order the products named
// the articles in; never the entities of another invoice or operation.
struct CasoEnPartes
{
    const char *nombre;
    int articulos;
    MotorOficina motor;
};

class EntidadesEnPartes : public EntidadesTest, public ::testing::WithParamInterface<CasoEnPartes>
{
public:
    MotorOficina motor() const override { return GetParam().motor; }
};

TEST_P(EntidadesEnPartes, LasQueDaUnaSolaSentencia)
{
    const int n = GetParam().articulos;
    const char *const fabricas[] = {"Fábrica Tres", "Fábrica Uno", "Fábrica Dos"};
    QStringList filas;
    for (int k = 1; k <= n; ++k) {
        QString fabrica = QString::fromUtf8(fabricas[k % 3]);
        QString codigo = QStringLiteral("M-%1").arg(k % 3);
        if (k > kArticulosPorConsultaEntidades) {
            fabrica = fabrica.toUpper();
            codigo = codigo.toLower();
        }
        if (k > 2 * kArticulosPorConsultaEntidades)
            fabrica += QStringLiteral("  ");
        const QString factura = QStringLiteral("F-%1").arg(k % 4);
        filas << QStringLiteral("('ABC123', 1, 'Manufacturer', '%1', '%2', %3, '%4')").arg(codigo, fabrica).arg(k).arg(factura)
              << QStringLiteral("('ABC123', 2, 'Supplier', 'S-%1', 'Proveedor %1', %1, '%2')").arg(k).arg(factura)
              << QStringLiteral("('ABC123', 0, 'Seller', 'X-%1', 'Otra factura', %1, 'G-%1')").arg(k)
              << QStringLiteral("('OTRA', 0, 'Seller', 'O-%1', 'Otra operación', %1, '%2')").arg(k).arg(factura);
        if (k == n && n > 3)
            filas << QStringLiteral("('ABC123', 0, 'Manufacturer', 'M-9', 'Fábrica Nueve', %1, '%2')").arg(k).arg(factura);
    }
    internos(QStringLiteral("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, "
                            "EntityName, ItemArtID, InvoiceNumber) VALUES %1;")
                 .arg(filas.join(QStringLiteral(", ")))
                 .toUtf8()
                 .constData());
    QStringList lista = NuevaListaArticulos();
    for (int k = n; k >= 1; --k)
        AgregarElementoLista(lista, QString::number(k), QStringLiteral("F-%1").arg(k % 4));

    const QVector<Sentencia> partes = EntityQueryByITEM(QStringLiteral("ABC123"), lista);
    ASSERT_EQ(partes.size(), (n + kArticulosPorConsultaEntidades - 1) / kArticulosPorConsultaEntidades);
    int alternativas = 0;
    for (const Sentencia &parte : partes) {
        EXPECT_LE(parte.parametros.size(), 3 * kArticulosPorConsultaEntidades);
        alternativas += static_cast<int>(parte.texto.count(QStringLiteral("(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?)")));
    }
    EXPECT_EQ(alternativas, n);
    const QString grupos = GetIMPOTAG_declarationEntity(QStringLiteral("ABC123"), 0, QString(), partes);

    QStringList esperadas;
    if (n > 3)
        esperadas << QStringLiteral("M-9 Fábrica Nueve");
    for (int k = 1; k <= std::min(n, 3); ++k)
        esperadas << QStringLiteral("M-%1 %2").arg(k % 3).arg(QString::fromUtf8(fabricas[k % 3]));
    for (int k = 1; k <= n; ++k)
        esperadas << QStringLiteral("S-%1 Proveedor %1").arg(k);
    QStringList escritas;
    static const QRegularExpression entidad(
        QStringLiteral("<entityReferenceCode>([^<]*)</entityReferenceCode><entityName>([^<]*)</entityName>"));
    for (auto it = entidad.globalMatch(grupos); it.hasNext();) {
        const QRegularExpressionMatch hallada = it.next();
        escritas << hallada.captured(1) + QLatin1Char(' ') + hallada.captured(2);
    }
    EXPECT_EQ(escritas, esperadas);
    EXPECT_FALSE(m().bHayErrores);

    // The same article lines in one statement, where the database still takes it.
    if (n < 998) {
        Sentencia una;
        QStringList condiciones;
        for (const Sentencia &parte : partes) {
            const qsizetype desde = parte.texto.indexOf(QStringLiteral(" WHERE ")) + 7;
            condiciones << parte.texto.mid(desde, parte.texto.indexOf(QStringLiteral(" ORDER BY ")) - desde);
            una.parametros << parte.parametros;
        }
        una.texto = partes.first().texto.left(partes.first().texto.indexOf(QStringLiteral(" WHERE ")) + 7)
                    + condiciones.join(QStringLiteral(" OR ")) + QStringLiteral(" ORDER BY RequestEntityID");
        Conexion &cn = *m().cnINTERNOS;
        cn.setSql(una);
        Recordset rs;
        ASSERT_TRUE(cn.crearrs(rs));
        // Its rows as the groups write them (no value here holds an ampersand).
        const char *const columnas[] = {"entityType",    "entityReferenceCode", "entityName",
                                        "entityCountry", "entityAddress",       "entityCity",
                                        "entityState",   "entityPostalCode",    "entityPhone"};
        QString deUna;
        for (; !rs.Eof(); rs.MoveNext()) {
            deUna += QStringLiteral("<declarationEntity>");
            for (int c = 0; c < 9; ++c)
                deUna += QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(columnas[c]), rs.campo(c).toString());
            deUna += QStringLiteral("</declarationEntity>");
        }
        EXPECT_EQ(grupos, deUna);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntidadesEnPartes,
    ::testing::Values(CasoEnPartes{"UnArticulo", 1, MotorOficina::Sqlite},
                      CasoEnPartes{"UnaParteLlena", kArticulosPorConsultaEntidades, MotorOficina::Sqlite},
                      CasoEnPartes{"UnoMasQueUnaParte", kArticulosPorConsultaEntidades + 1, MotorOficina::Sqlite},
                      CasoEnPartes{"UnoMasQueUnaPartePorOdbc", kArticulosPorConsultaEntidades + 1, MotorOficina::Odbc},
                      CasoEnPartes{"DosMilQuinientos", 2500, MotorOficina::Sqlite}),
    [](const ::testing::TestParamInfo<CasoEnPartes> &i) { return std::string(i.param.nombre); });

} // namespace
