/*
 * Checks how a country, unit or currency of the incoming document is turned into its customs code.
 * A lookup reads the relation table and, when it finds nothing, shows a dialog whose choice
 * f_Grabar stores and leaves in sValorDialogo for the lookup to return. A dialog left empty leads
 * to a question: No shows it again, Yes ends in an error for the caller. With iUsarRelacionPaises
 * set, countries go through the ISO table in HISTORIAL instead, with a warning in place of the
 * dialog. Several tests run on more than one database backend.
 */
#include "entorno_vandrel.h"
#include "inbound/core/utilidades.h"
#include "tests/support/por_motor.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class Relaciones : public ::testing::Test
{
protected:
    // The backend the office is reached through: the embedded databases unless a case says otherwise.
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }

    // motor() is virtual and is called here, not in the constructor, so the override of a derived
    // fixture decides the backend.
    void SetUp() override
    {
        p.entorno.crearOficina(motor());
        p.conectado();
        // The related codes are stored with blanks before, after or on both sides, so that the
        // lookups have something to trim.
        p.entorno.ejecutar(QStringLiteral("INTERNOS"),
                           QStringLiteral("INSERT INTO ORG (PAI, ORI) VALUES ('ALEMANIA', ' 438 ');"
                                          "INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('KGM', '01 ');"
                                          "INSERT INTO RelacionDivisaVdl (vdl, maria) VALUES ('USD', ' DOL');"
                                          "INSERT INTO PAIS (id, descripcion) VALUES ('200', 'ARGENTINA'), ('438', 'ALEMANIA');"
                                          "INSERT INTO UNIDADES (id, descripcion) VALUES ('07', 'UNIDAD'), ('01', 'KILOGRAMO');"
                                          "INSERT INTO divisas (id, descripcion) VALUES ('DOL', 'DOLAR'), ('060', 'EURO')"));
        // The ISO relation sits in another database than the rest, so the country lookup depends
        // on a different connection when it is switched on.
        p.entorno.ejecutar(QStringLiteral("HISTORIAL"),
                           QStringLiteral("INSERT INTO RelacionPaises (IDSIM, IDISO, Descripcion) VALUES (' 200 ', 'AR', 'ARGENTINA')"));
    }

    EstadoVandrel &e() { return p.estado; }
    // Gives the texts of the messages shown, warnings included, not just the questions.
    QStringList preguntas() const { return p.entorno.dialogos.textos(); }

    EntornoVandrel p;
    // With no answers queued, the scripted dialog comes back empty each time it is shown.
    DialogoRelacionGuionado dialogo;
};

using Busqueda = QString (*)(EstadoVandrel &, DialogoRelacion &, const QString &);

// Holds what differs between the three lookups, so that one set of tests can serve them all.
struct CasoRelacion
{
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char *nombre;
    Busqueda buscar;
    TipoRelacion tipo;
    const char *existente;
    const char *esperado;       // trimmed
    // A query with one parameter, the source value; it reads back the code stored for it.
    const char *tablaAlta;      // relation written by the dialog
    const char *pregunta;
    long numeroCancelacion;
    // Read as UTF-8 because of the accented letter in it; the other texts are plain ASCII and are
    // read as Latin-1.
    const char *origenCancelacion;
    const char *descripcionCancelacion;
};

// A cancelled country or unit gives the general process error with its section and line number,
// while a cancelled currency has its own error number and a short origin. Callers can tell them
// apart only by these values.
const CasoRelacion kCasos[] = {
    {"Pais", getPaisRel, TipoRelacion::Pais, "ALEMANIA", "438", "SELECT ORI FROM ORG WHERE PAI = ?",
     "No selecciono ningun pais, desea cancelar el proceso?", kErrorProcesoVandrel,
     "seccion getPaisRel de Módulo modSystem:: Ventana Pais nro: 260", "Proceso cancelado por usuario (en Pais)"},
    {"Unidad", getUnidadRel, TipoRelacion::Unidad, "KGM", "01", "SELECT UNIDADMARIA FROM UNIDADREL WHERE UNIDAD = ?",
     "No selecciono ninguna unidad, desea cancelar el proceso?", kErrorProcesoVandrel,
     "seccion getUnidadRel de Módulo modSystem:: Ventana unidad nro: 120", "Proceso cancelado por usuario (en unidad)"},
    {"Divisa", getMonedaDivisaMaria, TipoRelacion::Divisa, "USD", "DOL", "SELECT maria FROM RelacionDivisaVdl WHERE vdl = ?",
     "No selecciono ninguna Divisa, desea cancelar el proceso?", kErrorCanceladoPorUsuario, "Ventana Divisa",
     "Proceso cancelado por usuario (en Divisa)"},
};

// Each relation on the embedded databases and through the SQLite ODBC driver.
class RelacionPorTipo : public Relaciones, public ::testing::WithParamInterface<std::tuple<CasoRelacion, MotorOficina>>
{
protected:
    // Takes the backend from the second half of the parameter; the base SetUp then creates the
    // office with it.
    MotorOficina motor() const override { return std::get<1>(GetParam()); }
};

TEST_P(RelacionPorTipo, UnaRelacionExistenteVuelveSinBlancosYSinDialogo)
{
    const CasoRelacion &c = std::get<0>(GetParam());
    // For the country, ALEMANIA is stored with the code " 438 " and must come back as "438".
    EXPECT_EQ(c.buscar(e(), dialogo, QString::fromLatin1(c.existente)), QString::fromLatin1(c.esperado));
    EXPECT_TRUE(dialogo.llamadas.isEmpty());
}

// The dialog stores the relation and the lookup gives the picked code; the next lookup finds it.
TEST_P(RelacionPorTipo, UnaRelacionFaltanteLaGuardaElDialogo)
{
    const CasoRelacion &c = std::get<0>(GetParam());
    // A single answer is queued: a second showing would come back empty and lead to a question,
    // which the checks below would notice.
    dialogo.respuestas = {QStringLiteral("X9")};

    EXPECT_EQ(c.buscar(e(), dialogo, QStringLiteral("NUEVO")), QStringLiteral("X9"));
    ASSERT_EQ(dialogo.llamadas.size(), 1);
    EXPECT_EQ(dialogo.llamadas.first().tipo, c.tipo);
    // sValorDialogo works both ways: the lookup puts the source value in it before the dialog
    // opens, and the chosen code comes back in the same field.
    EXPECT_EQ(dialogo.llamadas.first().valorRecibido, QStringLiteral("NUEVO"));
    EXPECT_EQ(p.valor(QString::fromLatin1(c.tablaAlta), {QStringLiteral("NUEVO")}), QStringLiteral("X9"));

    EXPECT_EQ(c.buscar(e(), dialogo, QStringLiteral("NUEVO")), QStringLiteral("X9"));
    // The count stays at 1, so the second lookup was answered from the table and not by the
    // dialog.
    EXPECT_EQ(dialogo.llamadas.size(), 1);
    EXPECT_TRUE(preguntas().isEmpty());
}

// No reopens the dialog as often as it comes back empty; Yes cancels, and the caller gets the error.
TEST_P(RelacionPorTipo, NoReabreElDialogoYSiCancelaConElErrorParaQuienLlamo)
{
    const CasoRelacion &c = std::get<0>(GetParam());
    // Each empty return of the dialog uses up one answer: two times No shows it again twice, and
    // Yes ends the third round, which makes three showings and three questions.
    p.entorno.dialogos.respuestas = {Respuesta::No, Respuesta::No, Respuesta::Si};
    try {
        c.buscar(e(), dialogo, QStringLiteral("NUEVO"));
        FAIL() << "no error";
    } catch (const ErrorSistema &err) {
        EXPECT_EQ(err.numero(), c.numeroCancelacion);
        EXPECT_EQ(err.origen(), QString::fromUtf8(c.origenCancelacion));
        EXPECT_EQ(err.descripcion(), QString::fromLatin1(c.descripcionCancelacion));
    }
    EXPECT_EQ(dialogo.llamadas.size(), 3);
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 3);
    EXPECT_EQ(p.entorno.dialogos.mensajes.last().texto, QString::fromLatin1(c.pregunta));
    EXPECT_EQ(p.entorno.dialogos.mensajes.last().icono, Icono::Pregunta);
    EXPECT_EQ(p.entorno.dialogos.mensajes.last().botones, Botones::SiNo);
    // Cancelling stores nothing; valor() gives an empty text when no row is found.
    EXPECT_EQ(p.valor(QString::fromLatin1(c.tablaAlta), {QStringLiteral("NUEVO")}), QString());
}

// Combine runs each relation with each backend. The generated name joins both, because names
// within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Tipos, RelacionPorTipo, ::testing::Combine(::testing::ValuesIn(kCasos), ambosMotores()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" + nombreMotor(std::get<1>(info.param));
                         });

TEST_F(Relaciones, UnCodigoVacioDePaisODivisaNoConsultaNiPregunta)
{
    e().cnINTERNOS.reset();   // no statement may run
    // An unset connection would make a statement throw, so getting an empty text back shows that
    // the lookup returns before it reaches the database.
    EXPECT_EQ(getPaisRel(e(), dialogo, QString()), QString());
    EXPECT_EQ(getMonedaDivisaMaria(e(), dialogo, QString()), QString());
    EXPECT_TRUE(dialogo.llamadas.isEmpty());
}

// Unlike country and currency, the unit lookup has no early return for an empty code.
TEST_F(Relaciones, UnaUnidadVaciaSeBuscaComoCualquierOtra)
{
    // Without a relation for it the dialog opens.
    EXPECT_THROW(getUnidadRel(e(), dialogo, QString()), ErrorSistema);
    ASSERT_EQ(dialogo.llamadas.size(), 1);
    EXPECT_EQ(dialogo.llamadas.first().valorRecibido, QString());

    // Once a row exists for the empty unit, the same call returns its code and the number of
    // showings does not grow.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES ('', '99')"));
    EXPECT_EQ(getUnidadRel(e(), dialogo, QString()), QStringLiteral("99"));
    EXPECT_EQ(dialogo.llamadas.size(), 1);
}

// ALEMANIA has a relation, so the error can only come from the missing connection and not from a
// failed search.
TEST_F(Relaciones, UnFalloDeLaBaseLlegaAQuienLlamoConLaSeccion)
{
    e().cnINTERNOS.reset();
    try {
        getPaisRel(e(), dialogo, QStringLiteral("ALEMANIA"));
        FAIL();
    } catch (const ErrorSistema &err) {
        EXPECT_EQ(err.numero(), kErrorProcesoVandrel);
        EXPECT_TRUE(err.origen().startsWith(QStringLiteral("seccion getPaisRel de Módulo modSystem:: ")));
        // The number tells where the lookup stopped: 160 for this failure of the database, against
        // 260 when the user cancels at the country dialog.
        EXPECT_TRUE(err.origen().endsWith(QStringLiteral(" nro: 160")));
    }
    // The currency's failure is passed on too: the transfer never writes an empty currency.
    EXPECT_THROW(getMonedaDivisaMaria(e(), dialogo, QStringLiteral("USD")), ErrorSistema);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
}

class RelacionPaisesISO : public Relaciones
{
protected:
    void SetUp() override
    {
        Relaciones::SetUp();
        // Set after the base SetUp has connected the state; from here on getPaisRel looks codes up
        // as ISO ones.
        e().iUsarRelacionPaises = 1;
    }
};

// These run on the embedded databases and through the SQLite ODBC driver.
using RelacionPaisesISOMotores = PorMotor<RelacionPaisesISO>;
INSTANTIATE_TEST_SUITE_P(Motores, RelacionPaisesISOMotores, ambosMotores(), NombreMotor());

TEST_P(RelacionPaisesISOMotores, UnCodigoISOConRelacionVuelveSinBlancos)
{
    // AR is stored with " 200 ", and the lookup trims it to "200".
    EXPECT_EQ(getPaisRel(e(), dialogo, QStringLiteral("AR")), QStringLiteral("200"));
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(dialogo.llamadas.isEmpty());
}

// A well-formed code without a relation does not stop the process: the user is warned, the caller
// gets an empty text and has to cope with it.
TEST_F(RelacionPaisesISO, SinRelacionAdvierteYDaTextoVacio)
{
    EXPECT_EQ(getPaisRel(e(), dialogo, QStringLiteral("ZZ")), QString());
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Aviso: el País: ZZ no tiene su equivalencia en código SIM. Se debería corregir el XML.")});
    EXPECT_TRUE(dialogo.llamadas.isEmpty());
    // The only row is the one inserted by SetUp, so the ISO path added no relation of its own.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT count(*) FROM ORG")), QStringLiteral("1"));
}

// A code that is no ISO country code cannot be related: after the warning the caller gets the error.
TEST_F(RelacionPaisesISO, UnCodigoQueNoEsISOLlegaComoErrorAQuienLlamo)
{
    try {
        // ARG has three letters where the ISO codes of the table have two, so it is refused,
        // unlike ZZ, which is merely unknown.
        getPaisRel(e(), dialogo, QStringLiteral("ARG"));
        FAIL();
    } catch (const ErrorSistema &err) {
        EXPECT_EQ(err.numero(), kErrorProcesoVandrel);
        EXPECT_EQ(err.descripcion(), QStringLiteral("Proceso cancelado! (el País: ARG existe inconcistencia: No respeta ISO "
                                                    "PAIS. Se debe corregir el XML.)"));
        EXPECT_TRUE(err.origen().startsWith(QStringLiteral("seccion getPaisRel de Módulo modSystem:: ")));
    }
    // One message only: the warning is shown, while the error goes to the caller without a second
    // dialog.
    EXPECT_EQ(preguntas().size(), 1);
    EXPECT_TRUE(preguntas().first().startsWith(QStringLiteral("Aviso: el País: ARG ")));
}

TEST_F(RelacionPaisesISO, LaTablaISOPasaSusFallosComo1111)
{
    // An empty code gives an empty record instead of an error.
    EXPECT_TRUE(getRelacionPaisISO(e(), QString()).idsim.isEmpty());
    const tRelacionPais r = getRelacionPaisISO(e(), QStringLiteral("AR"));
    // This function returns the code as stored, blanks included; the trimming is done later, by
    // getPaisRel.
    EXPECT_EQ(r.idsim, QStringLiteral(" 200 "));
    EXPECT_EQ(r.descripcion, QStringLiteral("ARGENTINA"));
    // The connection is dropped only after the successful read, so the same call now fails for
    // that reason alone.
    e().cnHISTORIAL.reset();
    try {
        getRelacionPaisISO(e(), QStringLiteral("AR"));
        FAIL();
    } catch (const ErrorSistema &err) {
        EXPECT_EQ(err.numero(), kErrorRelacionPaisISO);
    }
}

// These run on the embedded databases and through the SQLite ODBC driver.
using RelacionesMotores = PorMotor<Relaciones>;
INSTANTIATE_TEST_SUITE_P(Motores, RelacionesMotores, ambosMotores(), NombreMotor());

// The dialogs' logic: the customs codes listed and the store.
TEST_P(RelacionesMotores, LosDialogosListanDescripcionEIdOrdenadosPorDescripcion)
{
    const CodigosAduana paises = cargarCodigosAduana(*e().cnINTERNOS, TipoRelacion::Pais);
    // The order follows the description, not the id: 438 comes before 200 because ALEMANIA sorts
    // before ARGENTINA.
    EXPECT_EQ(paises.textos, (QStringList{QStringLiteral("ALEMANIA (438)"), QStringLiteral("ARGENTINA (200)")}));
    // The two lists run in parallel: the id at a position belongs to the text at the same
    // position, so they must keep the same order.
    EXPECT_EQ(paises.ids, (QStringList{QStringLiteral("438"), QStringLiteral("200")}));
    // DOLAR sorts before EURO, so DOL comes first although 060 is the lower id.
    EXPECT_EQ(cargarCodigosAduana(*e().cnINTERNOS, TipoRelacion::Divisa).ids,
              (QStringList{QStringLiteral("DOL"), QStringLiteral("060")}));
    // A table without rows gives empty lists, not an error.
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("DELETE FROM UNIDADES"));
    EXPECT_TRUE(cargarCodigosAduana(*e().cnINTERNOS, TipoRelacion::Unidad).textos.isEmpty());
}

TEST_F(Relaciones, GrabarRechazaUnValorDeBlancosYGuardaElValorComoSeEscribio)
{
    for (const TipoRelacion tipo : {TipoRelacion::Pais, TipoRelacion::Unidad, TipoRelacion::Divisa}) {
        // Cleared on every turn, so that the size of 1 below counts the message of this relation
        // alone.
        p.entorno.dialogos.mensajes.clear();
        EXPECT_FALSE(f_Grabar(e(), tipo, QStringLiteral("   "), QStringLiteral("200")));
        ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().texto, QStringLiteral("el campo 'Valor origen' no puede estar vacio"));
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().icono, Icono::Critico);
        // A refused value leaves no code behind, so a lookup cannot mistake it for a choice.
        EXPECT_TRUE(e().sValorDialogo.isEmpty());
    }
    // Blanks around a value are kept as long as it is not blank altogether, so it will match a
    // document that writes it the same way.
    EXPECT_TRUE(f_Grabar(e(), TipoRelacion::Pais, QStringLiteral(" BRASIL "), QStringLiteral("203")));
    EXPECT_EQ(e().sValorDialogo, QStringLiteral("203"));
    // The bar makes the trailing blank count: the stored value gives " BRASIL |", while a trimmed
    // one would give "BRASIL|" and not be found.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT ORI FROM ORG WHERE PAI || '|' = ?"), {QStringLiteral(" BRASIL |")}),
              QStringLiteral("203"));
}

// f_Grabar shows its failure and returns false, where the lookups throw; the dialog can then stay
// open for another try.
TEST_F(Relaciones, GrabarInformaUnFalloYElDialogoSigueAbierto)
{
    e().sValorDialogo.clear();
    e().cnINTERNOS.reset();
    EXPECT_FALSE(f_Grabar(e(), TipoRelacion::Divisa, QStringLiteral("USD"), QStringLiteral("DOL")));
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    // An unset connection is reported as error 91. The end of the text names the form of the
    // relation being stored, here the currency's.
    EXPECT_TRUE(p.entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("Error 91 (")));
    EXPECT_TRUE(p.entorno.dialogos.mensajes.first().texto.endsWith(QStringLiteral(") in procedure f_Grabar of Formulario frmRelDivisa")));
    EXPECT_TRUE(e().sValorDialogo.isEmpty());
}

} // namespace
