/*
 * Checks a freshly created office: the tables in its databases, the versions and defaults they
 * start with, and how they compare keys, store codes and report errors. Most tests take a
 * connection by entity name from their own EntornoPrueba, set a statement with its bound values
 * and then either execute it or fill a Recordset, whose result tells whether a row came. Databases
 * are built anew for each test, so one may drop a table or change a version without touching the
 * next. The script test works instead on a file of its own, read back through a separate Qt
 * connection.
 */
#include "db/bases_de_datos.h"
#include "tests/support/entorno_prueba.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

// The tables each program addresses in each database: a fresh office must have them all.
struct TablasDeBase
{
    const char *entidad;
    // Written in the mixed letter case of the list itself; the test changes the case before it
    // asks, so the spelling here carries no meaning.
    std::vector<const char *> tablas;
};

// GoogleTest finds this by overload and prints the entity when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const TablasDeBase &t, std::ostream *os)
{
    *os << t.entidad;
}

const TablasDeBase kTablas[] = {
    {"INTERNOS", {"INTN", "ART", "TABLASISTEMA", "version", "B2V_CuitsFiltro", "SUBITEMS", "GroupSubitems",
                  "RequestEntityVdl", "ORG", "aduana", "Caratula", "FACTURAS", "INTNFLags", "DESPACHO_RESUMEN",
                  "flexsV2B", "DESCARGAS_ART", "Descargas", "UNIDADREL", "RelacionDivisaVdl", "PAIS", "UNIDADES",
                  "divisas", "catalogo"}},
    {"NCM", {"ncm", "sufidos"}},
    {"HISTORIAL", {"CARATULA_CARATULA", "ITEMS_ARTICULOS", "ITEMS_SUBITEMS", "ITEMS_CANCELACIONES",
                   "ITEMS_INFORMACION_COMPLEMENTARIAS", "CARATULA_DOCUMENTOS", "ITEMS_DOCUMENTOS",
                   "CARATULA_LIQUIDACIONES", "caratula_beneficios_reintegros", "ITEMS_LIQUIDACION_ITEM",
                   "ITEMS_BENEFICIOS_REINTEGROS", "CARATULA_INGRESOS_BRUTOS", "TAX", "JRD", "RelacionConceptos",
                   "RelacionMonedas", "RelacionPaises", "RelacionVarios", "Despacho_TiposCambio",
                   "ProcesoDevol_Control", "Parametros"}},
    {"REGOPERACIONES", {"Archivos", "RelacionSucursales", "MonitorOFTP_Control", "MonitorOFTP_ControlMails"}},
    {"SYSTABLAS", {"sta"}},
    {"CATALOGOS", {"catarticulos"}},
};

class TablasOficinaTest : public ::testing::TestWithParam<TablasDeBase>
{
protected:
    // GoogleTest builds a new fixture for each parameter, so each entity is looked up in an
    // environment of its own.
    EntornoPrueba entorno;
};

TEST_P(TablasOficinaTest, CadaBaseTieneSusTablas)
{
    auto cn = entorno.conexion(QString::fromLatin1(GetParam().entidad));
    ASSERT_TRUE(cn->conexion_Activa());
    for (const char *tabla : GetParam().tablas) {
        // Asked in another letter case, as the programs' statements do.
        cn->setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                   {QString::fromLatin1(tabla).toLower()});
        Recordset rs;
        EXPECT_TRUE(cn->crearrs(rs)) << tabla;
        // Now in capitals, and read from the table itself. COUNT(*) gives one row even for an
        // empty table, so a true result means the table can be read, not that it holds data.
        cn->setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla).toUpper()));
        EXPECT_TRUE(cn->crearrs(rs)) << tabla;
    }
}

// Test names may hold only letters, digits and underscores, so the entity goes through nombreCaso
// first.
INSTANTIATE_TEST_SUITE_P(Oficina, TablasOficinaTest, ::testing::ValuesIn(kTablas),
                         [](const auto &i) { return nombreCaso(i.param.entidad); });

TEST(OficinaTest, SeCreaYSeAlcanzaPorElPerfilTESSORA3)
{
    EntornoPrueba entorno;
    DataGateway &gw = entorno.crearOficina();
    EXPECT_EQ(gw.obtenerNombreDePerfilSeleccionado(), QStringLiteral("TESSORA3"));
    EXPECT_TRUE(QFileInfo::exists(entorno.ruta(QStringLiteral("Corvane/datagatewayconfig.ini"))));
    // The list comes from BasesDeDatos itself, so a database added there is checked here too, both
    // as a file on disk and as a live connection.
    for (const auto &b : BasesDeDatos::bases()) {
        EXPECT_TRUE(QFileInfo::exists(entorno.ruta(QStringLiteral("Corvane/Bases/") + b.archivo))) << b.archivo.toStdString();
        EXPECT_TRUE(gw.getDataConnectionByEntity(b.entidad)->conexion_Activa()) << b.entidad.toStdString();
    }
    // The updater's way in: the default configuration path under ProgramFiles.
    DataGateway porDefecto;
    // No path is given to this gateway: it finds the office only because the environment points
    // the program-files variable to its own folder while it lives.
    porDefecto.seleccionarPerfil(QStringLiteral("TESSORA3"));
    porDefecto.LoadParameters();
    EXPECT_TRUE(porDefecto.getDataConnectionByEntity(QStringLiteral("HISTORIAL"))->GetAssemblyConnection().conexion_Activa());
}

// A fresh office passes the outbound start-up gates: the management database reports at least "412"
// and the declaration database at least "2.32", both compared as text.
TEST(OficinaTest, VersionesDeUnaOficinaNuevaPasanLasPuertas)
{
    EntornoPrueba entorno;
    auto internos = entorno.conexion(QStringLiteral("INTERNOS"));
    internos->setSql(QStringLiteral("SELECT valor from version where propiedad = 'version'"));
    Recordset rs;
    ASSERT_TRUE(internos->crearrs(rs));
    // As text the first differing character decides: "413" passes and "50" would too, but "1000"
    // comes before "412" and would not.
    EXPECT_GE(rs.campo(QStringLiteral("Valor")).toString(), QStringLiteral("412"));

    auto historial = entorno.conexion(QStringLiteral("HISTORIAL"));
    historial->setSql(QStringLiteral("{call versionbd}"));
    ASSERT_TRUE(historial->crearrs(rs));
    EXPECT_EQ(rs.nombreCampo(0), QStringLiteral("Version"));
    // The same rule by character: "2.4" is above "2.32", while "2.100" is below it.
    EXPECT_GE(rs.campo(QStringLiteral("Version")).toString(), QStringLiteral("2.32"));
}

// The updater stamps Parametros.VersionAPP; VersionBD then reports the new version, so scripts up to it
// are not listed again. An unknown version (no stamp) gives no row.
TEST(OficinaTest, VersionBDSigueElSelloDelActualizador)
{
    EntornoPrueba entorno;
    auto historial = entorno.conexion(QStringLiteral("HISTORIAL"));
    historial->setSql(QStringLiteral("UPDATE Parametros SET VersionAPP = ?"), {QStringLiteral("2,35")});
    // One affected row shows that Parametros starts with exactly one, so the stamp is an update
    // and needs no insert.
    EXPECT_EQ(historial->ejecutar(), 1);
    // The call is written here with empty parentheses, below without them, and in the test above
    // in small letters; each form must reach the same procedure.
    historial->setSql(QStringLiteral("{call VersionBD()}"));
    Recordset rs;
    ASSERT_TRUE(historial->crearrs(rs));
    EXPECT_EQ(rs.RecordCount(), 1);
    // The comma comes back as it was written: the stamp is handled as text and not turned into a
    // number.
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("2,35"));

    historial->setSql(QStringLiteral("UPDATE Parametros SET VersionAPP = NULL"));
    historial->ejecutar();
    historial->setSql(QStringLiteral("{call VersionBD}"));
    // With the stamp null the procedure gives no row, and crearrs reports that by returning false,
    // not by raising an error.
    EXPECT_FALSE(historial->crearrs(rs));
}

// A statement of a routine that the database refuses is reported as the call of that procedure, with
// the database's name and its own words after it.
TEST(OficinaTest, UnFalloDentroDeUnProcedimientoNombraElProcedimientoYLaBase)
{
    EntornoPrueba entorno;
    auto historial = entorno.conexion(QStringLiteral("HISTORIAL"));
    // Takes away the table VersionBD reads, so the call itself is accepted and the failure arises
    // in a statement inside the procedure.
    historial->ejecutarLote(QStringLiteral("DROP TABLE Parametros"));
    historial->setSql(QStringLiteral("{call VersionBD}"));
    Recordset rs;
    try {
        historial->crearrs(rs);
        // FAIL leaves the test at once, so a call that wrongly succeeds cannot pass unnoticed for
        // lack of an exception.
        FAIL() << "la llamada debía fallar";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), ErrorSistema::kErrorBaseDatos);
        // The prefix carries two names for the database, its own (PROCESOLEGAJO) and, in
        // parentheses, the entity it is reached by (HISTORIAL). What follows the colon is the
        // engine's wording, so only the missing table's name is looked for there.
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("No se pudo llamar al procedimiento VersionBD en la base de datos PROCESOLEGAJO (HISTORIAL): ")))
            << e.descripcion().toStdString();
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("Parametros"))) << e.descripcion().toStdString();
    }
}

// The name a database answers to need not be its entity: HISTORIAL calls itself PROCESOLEGAJO and
// INTERNOS calls itself TESSORA, while NCM has the same name for both.
TEST(OficinaTest, DbNameDaElNombrePropioDeLaBase)
{
    EntornoPrueba entorno;
    struct Caso
    {
        const char *entidad;
        const char *nombre;
    };
    for (const Caso &c : {Caso{"HISTORIAL", "PROCESOLEGAJO"}, Caso{"INTERNOS", "TESSORA"}, Caso{"NCM", "NCM"}}) {
        auto cn = entorno.conexion(QString::fromLatin1(c.entidad));
        cn->setSql(QStringLiteral("SELECT DB_NAME()"));
        Recordset rs;
        ASSERT_TRUE(cn->crearrs(rs)) << c.entidad;
        EXPECT_EQ(rs.campo(0).toString(), QString::fromLatin1(c.nombre));
    }
}

// Keys compare as on the broker's server: letter case and trailing blanks do not count, accents do.
TEST(OficinaTest, LasClavesIgnoranMayusculasYBlancosFinales)
{
    EntornoPrueba entorno;
    entorno.ejecutar(QStringLiteral("INTERNOS"),
                     QStringLiteral("INSERT INTO INTN (INTNRO) VALUES ('Op-Ñandú 1');"
                                    "INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('B2V_RUTAXML', 'C:\\XML\\');"));
    auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
    struct Caso
    {
        QString buscado;
        bool encuentra;
    };
    // The second and third rows also change the case of Ñ and Ú, which a comparison folding only
    // ASCII letters would miss. The last two mark the limits: n is not ñ, and a leading blank
    // counts although trailing ones do not.
    const Caso casos[] = {
        {QStringLiteral("Op-Ñandú 1"), true},
        {QStringLiteral("OP-ñANDÚ 1"), true},
        {QStringLiteral("op-ñandú 1   "), true},
        {QStringLiteral("Op-Nandu 1"), false},
        {QStringLiteral(" Op-Ñandú 1"), false},
    };
    for (const Caso &c : casos) {
        cn->setSql(QStringLiteral("SELECT INTNRO FROM INTN WHERE INTNRO = ?"), {c.buscado});
        Recordset rs;
        EXPECT_EQ(cn->crearrs(rs), c.encuentra) << c.buscado.toStdString();
    }
    // The key differs from the stored B2V_RUTAXML in case and by a trailing blank, so the rule
    // must hold in this table as well. The column is then read as "valor" though selected as
    // "Valor", since field names ignore case too.
    cn->setSql(QStringLiteral("SELECT Valor FROM TABLASISTEMA WHERE PROPIEDAD = ?"), {QStringLiteral("b2v_rutaxml ")});
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(QStringLiteral("valor")).toString(), QStringLiteral("C:\\XML\\"));

    // The operation's name is its key: one differing only in case or trailing blanks is the same operation.
    cn->setSql(QStringLiteral("INSERT INTO INTN (INTNRO) VALUES (?)"), {QStringLiteral("OP-ÑANDÚ 1 ")});
    // The row 'Op-Ñandú 1' is already there, so the unique key must refuse this spelling;
    // accepting it would leave two rows that the searches above could not tell apart.
    EXPECT_THROW(cn->ejecutar(), ErrorSistema);
}

// Defaults the programs rely on: a new operation is pending, not yet read nor transferred.
TEST(OficinaTest, ValoresPredeterminadosDeUnaOperacionNueva)
{
    EntornoPrueba entorno;
    auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
    // Only the key is given, so the values read below can come from nowhere but the table's
    // defaults.
    cn->setSql(QStringLiteral("INSERT INTO INTN (INTNRO) VALUES (?)"), {QStringLiteral("X1")});
    ASSERT_EQ(cn->ejecutar(), 1);
    cn->setSql(QStringLiteral("SELECT INTPROCESADO, versionV2BLecturaXml, versionV2BTransferidoXml, "
                              "marcaEstadoTransferidoTessora, fechaTransferidoXml FROM INTN WHERE INTNRO = ?"),
               {QStringLiteral("x1")});
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("N"));
    EXPECT_EQ(rs.campo(1).toString(), QStringLiteral("SIN DATOS"));
    EXPECT_EQ(rs.campo(2).toString(), QStringLiteral("SIN DATOS"));
    EXPECT_EQ(rs.campo(3).toInt(), 0);
    // The transfer date has no default text, unlike the two states: null is what tells that no
    // transfer took place.
    EXPECT_TRUE(rs.campo(4).isNull());
}

// Codes with leading zeros stay as written; amounts bound as text are stored as numbers.
TEST(OficinaTest, CodigosConCerosYImportesComoTexto)
{
    EntornoPrueba entorno;
    auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
    // Three ways of binding are mixed on purpose: a code as text, a code as a number and an amount
    // as text. "0003" would come back as 3 from a numeric column, 12345 must read as "12345", and
    // "2.5" must take part in arithmetic, giving 5.0.
    cn->setSql(QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ITEM_CANCELA, ItemReferenceCode, ARTCAN) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("X1"), 1, QStringLiteral("0003"), 12345, QStringLiteral("2.5")});
    ASSERT_EQ(cn->ejecutar(), 1);
    cn->setSql(QStringLiteral("SELECT ITEM_CANCELA, ItemReferenceCode, ARTCAN * 2 FROM ART WHERE INTNRO = ?"), {QStringLiteral("X1")});
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("0003"));
    EXPECT_EQ(rs.campo(1).toString(), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(rs.campo(2).toDouble(), 5.0);

    // The flex fields' ID is generated, in the order of insertion.
    cn->setSql(QStringLiteral("INSERT INTO flexsV2B (interno, nombre, valor) VALUES (?, ?, ?)"),
               {QStringLiteral("X1"), QStringLiteral("REGIMEN"), QStringLiteral("A")});
    // Executed twice without setting the statement again: the text and its bound values stay in
    // place after a run, so two equal rows go in and only their generated IDs, 1 and 2, tell them
    // apart.
    cn->ejecutar();
    cn->ejecutar();
    cn->setSql(QStringLiteral("SELECT ID FROM flexsV2B ORDER BY ID"));
    ASSERT_TRUE(cn->crearrs(rs));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.campo(0).toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.campo(0).toInt(), 2);
}

// Statements of the management database reach the declaration database by its own name.
TEST(OficinaTest, InternosAlcanzaLaBaseDeDeclaraciones)
{
    EntornoPrueba entorno;
    // Written through HISTORIAL's own connection and read below through the INTERNOS one, so the
    // row can be found only if the three-part name leads to the other database.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO) VALUES ('19001IC04000001A')"));
    auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
    cn->setSql(QStringLiteral("SELECT DESPACHO FROM PROCESOLEGAJO.dbo.CARATULA_CARATULA WHERE DESPACHO = ?"),
               {QStringLiteral("19001ic04000001a")});
    // The search is in small letters while the stored number has IC and A in capitals, so the
    // comparison without regard to case must hold across databases as well.
    Recordset rs;
    EXPECT_TRUE(cn->crearrs(rs));
}

} // namespace

namespace {

// A script that fails leaves nothing of itself behind: neither its first statements nor a lock on the
// file, so the next script on the same file runs at once.
TEST(ScriptTest, ScriptFallidoNoDejaNadaNiBloqueaElArchivo)
{
    EntornoPrueba entorno;
    const QString archivo = entorno.ruta(QStringLiteral("script.db"));
    BasesDeDatos::ejecutarScript(archivo, QStringLiteral("CREATE TABLE A (X INTEGER);"));
    // The first insert is valid and the second names a table that does not exist, so the failure
    // comes when there is already work to undo.
    EXPECT_THROW(BasesDeDatos::ejecutarScript(archivo, QStringLiteral("INSERT INTO A VALUES (1);\n"
                                                                       "INSERT INTO NO_EXISTE VALUES (2);")),
                 ErrorSistema);
    // Time is measured because a lock left behind could show as a long wait and not as an error;
    // two seconds is the most the next script may take.
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_NO_THROW(BasesDeDatos::ejecutarScript(archivo, QStringLiteral("INSERT INTO A VALUES (3);")));
    EXPECT_LT(reloj.elapsed(), 2000);

    // A named connection of its own reads the file, apart from whatever ejecutarScript uses, so it
    // sees only what was really stored.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leer_script"));
    db.setDatabaseName(archivo);
    ASSERT_TRUE(db.open());
    {
        // The query lives in an inner block because it must be gone before the connection is
        // removed.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT X FROM A ORDER BY X")));
        QList<int> valores;
        while (q.next())
            valores << q.value(0).toInt();
        // The 3 alone: a 1 beside it would mean that the first insert of the failed script had
        // stayed.
        EXPECT_EQ(valores, QList<int>({3}));
    }
    db.close();
    // The handle is emptied before the name is removed, since Qt warns that a connection is still
    // in use while a QSqlDatabase refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("leer_script"));
}

} // namespace

namespace {

// The management database's function that reads the entry AM of a value-suffix string.
struct CasoSufijoAM
{
    const char *nombre;
    QVariant sufijos;
    // A null QVariant stands for a string with no AM entry, which is another result than an entry
    // with nothing between its parentheses.
    QVariant am;
};

class SufijoAMTest : public ::testing::TestWithParam<CasoSufijoAM>
{
};

TEST_P(SufijoAMTest, DaElValorDeLaEntradaAM)
{
    EntornoPrueba entorno;
    auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
    cn->setSql(QStringLiteral("SELECT dbo.funcionDevuelveSufijoAMAPartirDeLosSufijos(?)"), {GetParam().sufijos});
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    // Nullness is compared on its own because a null and an empty text both turn into an empty
    // string on the next line.
    EXPECT_EQ(rs.campo(0).isNull(), GetParam().am.isNull());
    EXPECT_EQ(rs.campo(0).toString(), GetParam().am.toString());
}

// The value is what stands between the parentheses after AM: "AA(ZETA 1)-AM(8AJ123)-BC01-" gives
// 8AJ123. The closing dash may be missing, AM01 has no parentheses and so gives null, and a null
// argument gives null without an error.
INSTANTIATE_TEST_SUITE_P(
    Casos, SufijoAMTest,
    ::testing::Values(CasoSufijoAM{"middle", QStringLiteral("AA(ZETA 1)-AM(8AJ123)-BC01-"), QStringLiteral("8AJ123")},
                      CasoSufijoAM{"first without dash", QStringLiteral("AM(VIN 9)"), QStringLiteral("VIN 9")},
                      CasoSufijoAM{"empty value", QStringLiteral("AM()-"), QString()},
                      CasoSufijoAM{"option AM01 is no value", QStringLiteral("AM01-"), QVariant()},
                      CasoSufijoAM{"none", QStringLiteral("AA(X)-"), QVariant()},
                      CasoSufijoAM{"sin sufijos", QStringLiteral("SIN SUFIJOS"), QVariant()},
                      CasoSufijoAM{"null", QVariant(), QVariant()}),
    [](const ::testing::TestParamInfo<CasoSufijoAM> &i) { return nombreCaso(i.param.nombre); });

} // namespace
