/*
 * Checks the code that offers registered files for selection: closing those whose operations are
 * done, listing the waiting ones with their paths, storing the pick and starting the form. The
 * fixture creates an office, puts the registration connection into the shared state and adds a
 * trigger that logs state changes. A case then inserts rows through internos and registro, calls
 * the function under test and compares the tables, flattened into one text by group_concat.
 * Failures show up as a thrown ErrorSistema or as messages kept by the recorded dialogs.
 */
#include "entorno_vandrel.h"
#include "inbound/core/sel_archivo.h"
#include "tests/support/nombre_caso.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

namespace {

// Every statement sent to the registration database, passed on to the observer installed before.
class SentenciasRegistro : public ObservadorSentencias
{
public:
    // Installing an observer returns the one that was there, and the destructor puts it back.
    // Objects of this class must therefore end in the reverse order of their creation, or an
    // observer already destroyed could be installed again.
    SentenciasRegistro() : m_anterior(observarSentencias(this)) {}
    ~SentenciasRegistro() override { observarSentencias(m_anterior); }
    void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) override
    {
        // Only the list is filtered by database. The call to the earlier observer stands outside
        // this condition, so that one still sees the statements of the other databases.
        if (entidad.compare(QStringLiteral("REGOPERACIONES"), Qt::CaseInsensitive) == 0)
            textos.append(sentencia.texto);
        if (m_anterior)
            m_anterior->alEjecutar(entidad, motor, sentencia, llamador);
    }
    // Texts in order of execution. Bound values are not kept, so a procedure call appears with its
    // question marks.
    QStringList textos;

private:
    ObservadorSentencias *m_anterior;
};

// An office whose registration database keeps, in order, every state a registered file receives.
class SelArchivo : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // The order matters: the office has to exist before the connection, and the log table is
    // created before the trigger that writes to it.
    void SetUp() override
    {
        p.entorno.crearOficina(motor());
        p.conectado();
        // The functions under test reach the registration database through this member of the
        // state, so a case can take the connection away by resetting it.
        p.estado.cnREGOPERACIONES = p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
        registro(QStringLiteral("CREATE TABLE EstadosRecibidos (Orden INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, EstadoID INTEGER)"));
        auto reg = p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
        // SQLite fires this for an UPDATE that names EstadoID even if the value stays the same.
        // Closing one file twice would therefore leave two rows, which the final state in Archivos
        // could not show.
        reg->setSql(QStringLiteral("CREATE TRIGGER EstadoRecibido AFTER UPDATE OF EstadoID ON Archivos BEGIN "
                                   "INSERT INTO EstadosRecibidos (ID, EstadoID) VALUES (NEW.ID, NEW.EstadoID); END"));
        reg->ejecutar();
    }

    void internos(const QString &script) { p.entorno.ejecutar(QStringLiteral("INTERNOS"), script); }
    void registro(const QString &script) { p.entorno.ejecutar(QStringLiteral("REGOPERACIONES"), script); }
    // Gives the first column of the first row, or an empty text when crearrs returns false.
    QString valorRegistro(const QString &sentencia)
    {
        Conexion &cn = *p.entorno.conexion(QStringLiteral("REGOPERACIONES"));
        cn.setSql(sentencia);
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }
    // One text for the whole table, such as "1=3,2=2" for file 1 in state 3 and file 2 in state 2.
    // The inner SELECT sets the order in which group_concat meets the rows. A NULL state makes the
    // joined text NULL, and group_concat then skips that file.
    QString estados() { return valorRegistro(QStringLiteral("SELECT group_concat(ID || '=' || EstadoID, ',') FROM (SELECT * FROM Archivos ORDER BY ID)")); }
    // The log in order of arrival: "1>3,9>3" says that file 1 went to state 3 before file 9 did.
    QString recibidos() { return valorRegistro(QStringLiteral("SELECT group_concat(ID || '>' || EstadoID, ',') FROM (SELECT * FROM EstadosRecibidos ORDER BY Orden)")); }
    QString marcas() { return p.valor(QStringLiteral("SELECT group_concat(INTNRO || '=' || marcaEstadoTransferidoTessora, ',') FROM (SELECT * FROM INTN ORDER BY INTNRO)")); }

    EntornoVandrel p;
};

// These run on the embedded databases and through the SQLite ODBC driver.
using SelArchivoMotores = PorMotor<SelArchivo>;
INSTANTIATE_TEST_SUITE_P(Motores, SelArchivoMotores, ambosMotores(), NombreMotor());

// The tidy-up closes the files of operations read that need no transfer and of transferred operations,
// each looked up by name or moved name among the files not yet closed, and only through the procedure.
TEST_P(SelArchivoMotores, ElOrdenamientoCierraExactamenteLosArchivosDeOperacionesLeidasOTransferidas)
{
    // The operations differ in whether they were read, whether they were transferred and which
    // mark they carry; 'SIN DATOS' in a version column means that step has not happened.
    internos(QStringLiteral(
        "INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado, versionV2BLecturaXml, versionV2BTransferidoXml, marcaEstadoTransferidoTessora) VALUES "
        "('A_DJAI', 'A.xml', '1.0.0', 'SIN DATOS', -1),"         // read, cancels a DJAI: no transfer follows
        "('B_LEIDA', 'B.xml', '1.0.0', 'SIN DATOS', 0),"         // read, waits for its transfer
        "('C_TRANSF', 'C_m.xml', '1.0.0', '1.0.0', 0),"          // transferred: found by its moved name
        "('C_TRANSF2', 'C_m.xml', '1.0.0', '1.0.0', 0),"         // the same file: marked with the first
        "('D_HECHA', 'D.xml', '1.0.0', '1.0.0', 1),"             // transferred and marked already
        "('E_NUEVA', 'E.xml', 'SIN DATOS', 'SIN DATOS', -1),"    // not read
        "('F_CERRADO', 'F.xml', '1.0.0', '1.0.0', 0),"           // its file is closed already
        "('G_SINNOMBRE', '', '1.0.0', '1.0.0', 0),"
        "('H_DJAI', 'H.xml', '1.0.0', 'SIN DATOS', -1),"         // read, cancels a DJAI: closes H.xml...
        "('H_TRANSF', 'H.xml', '1.0.0', '1.0.0', 0)"));          // ...so its transferred sibling gets mark 2
    // State 3 is closed. File 3 can be matched only by its moved name, since the operations say
    // C_m.xml and its own name is C.xml. File 7 belongs to no operation, and file 8 has blank
    // names that G_SINNOMBRE must not match.
    registro(QStringLiteral(
        "INSERT INTO Archivos (ID, Nombre, NombreArchivoMovido, EstadoID) VALUES "
        "(1, 'A.xml', 'A_1.xml', 2), (2, 'B.xml', 'B_1.xml', 2), (3, 'C.xml', 'C_m.xml', 1), (4, 'D.xml', 'D_1.xml', 2),"
        "(5, 'E.xml', 'E_1.xml', 1), (6, 'F.xml', 'F_1.xml', 3), (7, 'OTRO.xml', 'OTRO_1.xml', 1), (8, '', '', 1),"
        "(9, 'H.xml', 'H_1.xml', 2)"));
    // Created after the rows are in place, so the inserts above are not among the recorded
    // statements.
    SentenciasRegistro sentencias;

    int linea = 0;
    CerrarArchivosProcesados(p.estado, linea);
    // Copied before the checks below query the same database. Their SELECT is in capitals and
    // would fail the lower-case prefix test if it were recorded in this list.
    const QStringList enviados = sentencias.textos;

    // Files 1 and 9, from read operations with mark -1, come before file 3, from a transferred
    // one. File 3 appears once although C_TRANSF and C_TRANSF2 both name it.
    EXPECT_EQ(recibidos(), QStringLiteral("1>3,9>3,3>3"));
    EXPECT_EQ(estados(), QStringLiteral("1=3,2=2,3=3,4=2,5=1,6=3,7=1,8=1,9=3"));
    // Both C operations get mark 1 from a single closing. F_CERRADO keeps 0 because file 6 was
    // closed before the run, whereas H_TRANSF gets 2 because file 9 was closed during it.
    EXPECT_EQ(marcas(), QStringLiteral("A_DJAI=-1,B_LEIDA=0,C_TRANSF=1,C_TRANSF2=1,D_HECHA=1,E_NUEVA=-1,F_CERRADO=0,G_SINNOMBRE=0,"
                                       "H_DJAI=-1,H_TRANSF=2"));
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(enviados.isEmpty());
    for (const QString &texto : enviados) {
        // A statement is either a lower-case select or exactly this call, so an UPDATE sent
        // straight to Archivos fails here.
        EXPECT_TRUE(texto.startsWith(QStringLiteral("select ")) || texto == QStringLiteral("{call dbo.sp_ActualizarEstadoArchivo(?, ?)}"))
            << texto.toStdString();
    }

    // A second start-up finds nothing left to close.
    CerrarArchivosProcesados(p.estado, linea);
    // The log is compared rather than the states, because repeating a closing would leave the
    // states equal but add rows to the log.
    EXPECT_EQ(recibidos(), QStringLiteral("1>3,9>3,3>3"));
}

// Without the connection the call must throw, leave in linea the number of the failing step and
// not touch the mark. A transferred operation still at 0 can be picked up by a later run, as
// C_TRANSF is above.
TEST_F(SelArchivo, SinRegistroNoSeCierraNadaYLaFallaLlevaSuLinea)
{
    // The mark is left out of the insert, so the 0 expected at the end is the column's default.
    internos(QStringLiteral("INSERT INTO INTN (INTNRO, nombreArchivoV2BUtilizado, versionV2BLecturaXml, versionV2BTransferidoXml) "
                            "VALUES ('T', 'T.xml', '1.0.0', '1.0.0')"));
    p.estado.cnREGOPERACIONES.reset();
    int linea = 0;
    try {
        CerrarArchivosProcesados(p.estado, linea);
        FAIL() << "the registration connection is needed";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), 91);
        EXPECT_EQ(linea, 40);
    }
    EXPECT_EQ(marcas(), QStringLiteral("T=0"));
}

// One stored value of the property and what reading it gives. When falla is set an ErrorSistema is
// expected and esperado is not looked at.
struct CasoSucursal
{
    const char *nombre;
    const char *valor;   // nullptr: no row
    qint32 esperado;
    bool falla;
};

// SelArchivo is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SucursalOculta : public SelArchivo, public ::testing::WithParamInterface<CasoSucursal>
{
};

TEST_P(SucursalOculta, SeLeeDeLaTablaDelSistema)
{
    const CasoSucursal &c = GetParam();
    // A null valor leaves the property without a row, which reads as 0. An empty valor still
    // inserts a row, and that one is an error.
    if (c.valor)
        internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('NOMOSTRARESTASUCURSAL', '%1')").arg(QString::fromUtf8(c.valor)));
    if (c.falla) {
        EXPECT_THROW(SucursalNoMostrada(p.estado), ErrorSistema);
    } else {
        EXPECT_EQ(SucursalNoMostrada(p.estado), c.esperado);
    }
}

// The decimal mark is a comma and blanks around the number are ignored. Rounding halves upwards
// would turn 0,5 and 2,5 into 1 and 3, where 0 and 2 are expected.
INSTANTIATE_TEST_SUITE_P(Casos, SucursalOculta,
                         ::testing::Values(CasoSucursal{"SinFila", nullptr, 0, false}, CasoSucursal{"Dos", "2", 2, false},
                                           CasoSucursal{"ConBlancos", " 7 ", 7, false}, CasoSucursal{"Vacio", "", 0, true},
                                           CasoSucursal{"NoNumerico", "x", 0, true},
                                           // Halves go to the even neighbour, as the workstation rounds.
                                           CasoSucursal{"CeroComaCinco", "0,5", 0, false},
                                           CasoSucursal{"UnoComaCinco", "1,5", 2, false},
                                           CasoSucursal{"DosComaCinco", "2,5", 2, false},
                                           CasoSucursal{"TresComaCinco", "3,5", 4, false},
                                           CasoSucursal{"DosComaSeis", "2,6", 3, false},
                                           CasoSucursal{"MenosDosComaCinco", "-2,5", -2, false}),
                         PorNombre());

struct CasoRuta
{
    const char *nombre;
    const char *carpeta;
    const char *movido;
    const char *esperado;   // "" refused
};

class RutaRegistrada : public ::testing::TestWithParam<CasoRuta>
{
};

TEST_P(RutaRegistrada, UnSoloSeparadorYNombresDentroDeLaCarpeta)
{
    const CasoRuta &c = GetParam();
    EXPECT_EQ(RutaArchivoRegistrado(QString::fromUtf8(c.carpeta), QString::fromUtf8(c.movido)), QString::fromUtf8(c.esperado));
}

// The folder decides the separator: "/srv/proc" is joined with a slash, while "D:\PROC" and an
// empty folder get a backslash. Repeated separators at the end shrink to one, but the pair that
// opens a network path stays. Two dots in a row refuse a name even inside it, as in y..xml.
INSTANTIATE_TEST_SUITE_P(
    Casos, RutaRegistrada,
    ::testing::Values(CasoRuta{"ConBarraFinal", "D:\\PROC\\", "y.xml", "D:\\PROC\\y.xml"},
                      CasoRuta{"SinBarraFinal", "D:\\PROC", "y.xml", "D:\\PROC\\y.xml"},
                      CasoRuta{"BarrasRepetidas", "D:\\PROC\\\\", "y.xml", "D:\\PROC\\y.xml"},
                      CasoRuta{"CarpetaDeRed", "\\\\srv\\proc\\", "y.xml", "\\\\srv\\proc\\y.xml"},
                      CasoRuta{"BarraComun", "/srv/proc/", "y.xml", "/srv/proc/y.xml"},
                      CasoRuta{"BarraComunSinFinal", "/srv/proc", "y.xml", "/srv/proc/y.xml"},
                      CasoRuta{"SinCarpeta", "", "y.xml", "\\y.xml"},
                      CasoRuta{"SubirDeCarpeta", "D:\\PROC\\", "..\\y.xml", ""},
                      CasoRuta{"DosPuntosSolos", "D:\\PROC\\", "..", ""},
                      CasoRuta{"DosPuntosEnElNombre", "D:\\PROC\\", "y..xml", ""},
                      CasoRuta{"OtraCarpeta", "D:\\PROC\\", "sub\\y.xml", ""},
                      CasoRuta{"BarraComunEnElNombre", "/srv/proc/", "sub/y.xml", ""},
                      CasoRuta{"RutaCompleta", "D:\\PROC\\", "C:\\Windows\\y.xml", ""},
                      CasoRuta{"SinNombre", "D:\\PROC\\", "", ""}),
    PorNombre());

// Waiting files of the listed branches, newest first, each with its full path.
TEST_P(SelArchivoMotores, LaListaMuestraLosArchivosEnEsperaDelMasNuevoAlMasViejo)
{
    // Four of the seven files belong in the first list. leido.xml is in state 2, cero.xml is of
    // the excluded branch 0, and branch 9 of sinsucursal.xml has no row in RelacionSucursales.
    // Only branch 2 has a folder without a final separator.
    registro(QStringLiteral(
        "INSERT INTO RelacionSucursales (sucursal, rutaprocesados) VALUES (1, 'D:\\PROC1\\'), (2, 'D:\\PROC2'), (0, 'D:\\PROC0\\');"
        "INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID, Sucursal, version, ReferenceCode, BrokerReference, FechaUltimaEscritura) VALUES "
        "('viejo.xml', 'viejo_m.xml', 1, 1, '3', 'R1', 'B1', '2026-12-10 08:00:00'),"
        "('nuevo.xml', 'nuevo_m.xml', 1, 2, '4', 'R2', 'B2', '2026-12-16 09:30:00'),"
        "('medio.xml', 'medio_m.xml', 1, 1, '3', 'R3', NULL, '2026-12-12 10:00:00'),"
        "('leido.xml', 'leido_m.xml', 2, 1, '3', 'R4', 'B4', '2026-12-17 10:00:00'),"
        "('cero.xml', 'cero_m.xml', 1, 0, '3', 'R5', 'B5', '2026-12-17 11:00:00'),"
        "('sinsucursal.xml', 's_m.xml', 1, 9, '3', 'R6', 'B6', '2026-12-17 12:00:00'),"
        "('malo.xml', '..\\malo.xml', 1, 1, '3', 'R7', 'B7', '2026-12-01 12:00:00')"));

    // The second argument is the branch to leave out, not the one to show.
    const QVector<ArchivoEnEspera> filas = LeerArchivosEnEspera(p.estado, 0);
    QStringList nombres, rutas;
    for (const ArchivoEnEspera &a : filas) {
        nombres.append(a.Nombre);
        rutas.append(a.rutalista);
    }
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("nuevo.xml"), QStringLiteral("medio.xml"), QStringLiteral("viejo.xml"), QStringLiteral("malo.xml")}));
    // malo.xml stays in the list with an empty path, because its moved name leads out of the
    // folder. Its refusal comes later, when it is picked.
    EXPECT_EQ(rutas, (QStringList{QStringLiteral("D:\\PROC2\\nuevo_m.xml"), QStringLiteral("D:\\PROC1\\medio_m.xml"),
                                  QStringLiteral("D:\\PROC1\\viejo_m.xml"), QString()}));
    // Stops the case here, since first() and at() must not be called on an empty list.
    ASSERT_FALSE(filas.isEmpty());
    EXPECT_EQ(filas.first().ReferenceCode, QStringLiteral("R2"));
    EXPECT_EQ(filas.first().BrokerReference, QStringLiteral("B2"));
    EXPECT_EQ(filas.first().version, QStringLiteral("4"));
    EXPECT_EQ(filas.first().nombreArchivoMovido, QStringLiteral("nuevo_m.xml"));
    EXPECT_FALSE(filas.first().FechaUltimaEscritura.isEmpty());
    // A NULL reference in the table arrives as an empty text.
    EXPECT_TRUE(filas.at(1).BrokerReference.isEmpty());

    // Another excluded branch brings back the files of branch 0 and leaves out its own.
    const QVector<ArchivoEnEspera> sinUno = LeerArchivosEnEspera(p.estado, 1);
    // Leaving out branch 1 removes medio, viejo and malo. What remains is cero, dated the 17th,
    // before nuevo, dated the 16th.
    ASSERT_EQ(sinUno.size(), 2);
    EXPECT_EQ(sinUno.at(0).Nombre, QStringLiteral("cero.xml"));
    EXPECT_EQ(sinUno.at(1).Nombre, QStringLiteral("nuevo.xml"));
}

// The pick: the three texts, or a message and nothing for a moved name outside its folder.
TEST_F(SelArchivo, LaEleccionDejaLosTresTextosYRechazaUnNombreFueraDeLaCarpeta)
{
    // rutalista stays empty for the first attempt, which is also what the list gives for a moved
    // name like this one.
    ArchivoEnEspera a;
    a.Nombre = QStringLiteral("x.xml.proc");
    a.nombreArchivoMovido = QStringLiteral("..\\y.xml");
    EXPECT_FALSE(ElegirArchivo(p.estado, a));
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.first().texto.contains(QStringLiteral("\"..\\y.xml\"")));
    // A refused pick may not leave part of itself behind: the three texts are set together or not
    // at all.
    EXPECT_TRUE(p.estado.sRutaArchivoElegido.isEmpty());
    EXPECT_TRUE(p.estado.sNombreArchivoElegido.isEmpty());
    EXPECT_TRUE(p.estado.sNombreArchivoMovidoElegido.isEmpty());

    a.nombreArchivoMovido = QStringLiteral("y.xml");
    // The path is filled in as the list would do it, so this second attempt differs from the first
    // by a valid name and its path.
    a.rutalista = RutaArchivoRegistrado(QStringLiteral("D:\\PROC\\"), a.nombreArchivoMovido);
    EXPECT_TRUE(ElegirArchivo(p.estado, a));
    EXPECT_EQ(p.estado.sRutaArchivoElegido, QStringLiteral("D:\\PROC\\y.xml"));
    EXPECT_EQ(p.estado.sNombreArchivoElegido, QStringLiteral("x.xml.proc"));
    EXPECT_EQ(p.estado.sNombreArchivoMovidoElegido, QStringLiteral("y.xml"));
}

// Takes the place of the form and only notes which branch it was asked to load, so a start can be
// checked without a grid.
class VistaGrabada : public VistaSelArchivo
{
public:
    QVector<qint32> cargas;
    void CargarCarpetasQuery(qint32 sucursal) override { cargas.append(sucursal); }
};

TEST_P(SelArchivoMotores, ElInicioOrdenaYListaSinLaSucursalOculta)
{
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('NOMOSTRARESTASUCURSAL', '3')"));
    VistaGrabada vista;
    EXPECT_TRUE(IniciarSelArchivo(p.estado, vista));
    // One element means one load, and the 3 shows that the stored property reached the view as the
    // branch to exclude.
    EXPECT_EQ(vista.cargas, (QVector<qint32>{3}));
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
}

// SucursalNoMostrada throws for this value, but the start turns the error into a message and
// returns false. The view must not be asked to load after that.
TEST_F(SelArchivo, UnaSucursalOcultaNoNumericaDetieneElInicioConSuMensaje)
{
    internos(QStringLiteral("INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES ('NOMOSTRARESTASUCURSAL', 'x')"));
    VistaGrabada vista;
    EXPECT_FALSE(IniciarSelArchivo(p.estado, vista));
    EXPECT_TRUE(vista.cargas.isEmpty());
    // The whole list is compared, so a second message would fail the case, as would a different
    // line number in the text.
    EXPECT_EQ(p.entorno.dialogos.textos(),
              (QStringList{QStringLiteral("Error, linea 6013 (Type mismatch) in procedure Form_Load of Formulario frmSelArchivo")}));
}

TEST_F(SelArchivo, UnaListaQueNoSePuedeLeerSeInformaConElMensajeDeLaGrilla)
{
    registro(QStringLiteral("DROP TABLE RelacionSucursales"));
    // Starts with one row on purpose: it being empty afterwards proves that a failed load clears
    // what the caller had.
    QVector<ArchivoEnEspera> filas(1);
    EXPECT_FALSE(CargarCarpetas(p.estado, 0, filas));
    EXPECT_TRUE(filas.isEmpty());
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    // Only this part of the message is fixed here; whatever follows the double colon is left open.
    EXPECT_TRUE(p.entorno.dialogos.mensajes.first().texto.contains(QStringLiteral("seccion CargarCarpetas en Formulario frmListadoVentas :: ")));
}

} // namespace
