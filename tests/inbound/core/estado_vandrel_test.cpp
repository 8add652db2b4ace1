/*
 * Checks how the start-up fills the state of a run: settings read from the per-user store,
 * connections opened from the office's profile, and the values a fresh state begins with. Each
 * test builds its own EntornoVandrel, calls the start-up functions on its state and reads the
 * fields they set. The environment's dialogs collect the messages, so a test can check what was
 * reported or that nothing was.
 */
#include "entorno_vandrel.h"

#include <gtest/gtest.h>

namespace {

// A fresh state has iPasoWizard at 0; reading the settings moves it to 1 even when the store holds
// no key.
TEST(LeerConfiguraciones, UnAlmacenSinLasClavesDaTextosVaciosYElPrimerPaso)
{
    EntornoVandrel p;
    LeerConfiguraciones(p.estado);

    EXPECT_TRUE(p.estado.sFTPDOWN.isEmpty());
    EXPECT_TRUE(p.estado.sINTCAT.isEmpty());
    EXPECT_TRUE(p.estado.sCarpetaDialogo.isEmpty());
    EXPECT_FALSE(p.estado.bUSOAUTO_ABoAI);
    EXPECT_FALSE(p.estado.bABoAI_IDART2);
    EXPECT_EQ(p.estado.iPasoWizard, 1);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
}

// The application name is written here in two spellings, and the keys under both must be found.
TEST(LeerConfiguraciones, LeeCadaClaveDeSuSeccion)
{
    EntornoVandrel p;
    GuardarAjusteUsuario(QStringLiteral("PROCESOVANDREL"), QStringLiteral("CONFIG"), QStringLiteral("FTPDOWN"), QStringLiteral("C:\\ftp\\"));
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("CONFIG"), QStringLiteral("INTDUN"), QStringLiteral("07"));
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("CONFIG"), QStringLiteral("INTCAT"), QStringLiteral(" CAT1 "));
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("CONFIG"), QStringLiteral("AA_MARCA"), QStringLiteral("ACME"));
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("CONFIG"), QStringLiteral("PRCESM"), QStringLiteral("N"));
    // The trailing blank matters: only the exact text "1" turns a switch on, so this one stays
    // false while the next becomes true.
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("GENERAL"), QStringLiteral("USOAUTO_ABoAI"), QStringLiteral("1 "));
    GuardarAjusteUsuario(QStringLiteral("ProcesoVandrel"), QStringLiteral("GENERAL"), QStringLiteral("ABoAI_IDART2"), QStringLiteral("1"));

    LeerConfiguraciones(p.estado);

    EXPECT_EQ(p.estado.sFTPDOWN, QStringLiteral("C:\\ftp\\"));
    // The dialog's folder has no key of its own here; it starts as the FTPDOWN folder.
    EXPECT_EQ(p.estado.sCarpetaDialogo, p.estado.sFTPDOWN);
    EXPECT_EQ(p.estado.sINTDUN, QStringLiteral("07"));
    // Text settings come back as stored, with the blanks on both sides kept.
    EXPECT_EQ(p.estado.sINTCAT, QStringLiteral(" CAT1 "));
    EXPECT_EQ(p.estado.sAA_MARCA, QStringLiteral("ACME"));
    EXPECT_EQ(p.estado.sPRCESM, QStringLiteral("N"));
    EXPECT_FALSE(p.estado.bUSOAUTO_ABoAI) << "\"1 \" is not \"1\"";
    EXPECT_TRUE(p.estado.bABoAI_IDART2);
}

TEST(ConectarDB, AbreLasCincoConexionesDelPerfil)
{
    EntornoVandrel p;
    p.entorno.crearOficina();
    // The objects of the state are prepared first, then the connections are opened through them.
    InitObjects(p.estado);
    ConectarDB(p.estado);

    EXPECT_EQ(p.estado.gateway().obtenerNombreDePerfilSeleccionado(), QStringLiteral("TESSORA3"));
    // The null check comes first in the condition, so a connection left unset fails the assertion
    // instead of being dereferenced.
    for (const auto &cn : {p.estado.cnINTERNOS, p.estado.cnSYSTABLAS, p.estado.cnCATALOGOS, p.estado.cnHISTORIAL, p.estado.cnNCM})
        ASSERT_TRUE(cn && cn->conexion_Activa());
    // Connecting at start-up does not set this one, so code that uses it cannot count on it after
    // ConectarDB.
    EXPECT_FALSE(p.estado.cnREGOPERACIONES);
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());
}

// Without its configuration file the component stops at loading its parameters: the message names
// that line and no connection is set; a statement then fails in its caller as an unset object.
TEST(ConectarDB, SinConfiguracionInformaLaLineaYDejaLasConexionesSinAbrir)
{
    // The office is not created in this test, which is what leaves the component without its
    // configuration.
    EntornoVandrel p;
    InitObjects(p.estado);
    ConectarDB(p.estado);

    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    const auto &m = p.entorno.dialogos.mensajes.first();
    // Only the end of the text is compared: it carries the procedure, the module and the line
    // number 20, while the error's own description stands before it.
    EXPECT_TRUE(m.texto.endsWith(QStringLiteral("\r\nin procedure ConectarDB of Módulo Mod_Main - 20"))) << m.texto.toStdString();
    EXPECT_EQ(m.icono, Icono::Exclamacion);
    EXPECT_FALSE(p.estado.cnINTERNOS);
    // The accessor throws on a null connection. FAIL returns from the test rather than throwing,
    // so the handler below does not catch it.
    try {
        p.estado.internos();
        FAIL();
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), kObjetoNoEstablecido);
    }
}

// Each run has its own state: nothing one sets is seen by another.
TEST(EstadoVandrel, CadaEjecucionTieneElSuyo)
{
    EstadoVandrel a;
    a.sValorDialogo = QStringLiteral("X");
    a.iUsarRelacionPaises = 1;
    // Created after the first state was changed, so a value shared between the two would show up
    // here.
    const EstadoVandrel b;
    EXPECT_TRUE(b.sValorDialogo.isEmpty());
    EXPECT_EQ(b.iUsarRelacionPaises, 0);
    EXPECT_EQ(b.iPasoWizard, 0);
}

} // namespace
