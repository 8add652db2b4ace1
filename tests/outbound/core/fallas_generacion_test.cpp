#include "outbound/core/fallas_generacion.h"

#include "outbound/core/log_diario.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One database reached through a gateway, watched as a generation watches its connections.
class FallasGeneracionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        entorno.escribir(QStringLiteral("g.db"), {});
        const QString ini = entorno.escribir(QStringLiteral("cfg.ini"), "[P]\nHISTORIAL\\motor=sqlite\nHISTORIAL\\base=g.db\n");
        gateway = std::make_unique<DataGateway>(ini);
        gateway->seleccionarPerfil(QStringLiteral("P"));
        cn = gateway->getDataConnectionByEntity(QStringLiteral("HISTORIAL"));
        cn->ejecutarLote(QStringLiteral("CREATE TABLE T (V TEXT); INSERT INTO T VALUES ('x')"));
    }

    // A step with a handler of its own: the error is reported there and the step goes on.
    void leerSinManejo(const QString &sql)
    {
        try {
            cn->setSql(sql);
            Recordset rs;
            cn->crearrs(rs);
        } catch (const ErrorSistema &) {
        }
    }

    EntornoPrueba entorno;
    std::unique_ptr<DataGateway> gateway;
    std::shared_ptr<Conexion> cn;
    FallasGeneracion fallas;
};

// The operator is told the cause: the first error of the generation, not the last one, and every
// error goes into the daily log.
TEST_F(FallasGeneracionTest, ElMensajeNombraLaPrimeraFalla)
{
    {
        FallasObservadas observadas(*cn, fallas);
        leerSinManejo(QStringLiteral("SELECT V FROM PrimeraQueFalta"));
        leerSinManejo(QStringLiteral("SELECT V FROM SegundaQueFalta"));
    }
    EXPECT_EQ(fallas.cantidad(), 2);
    const QString mensaje = fallas.mensajeNoGenerado(QStringLiteral("26001IC04012345A"));
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se generó el documento de la operacion [26001IC04012345A]"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QLatin1String("Primer error (HISTORIAL): Error -2147217900 ("))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QLatin1String("PrimeraQueFalta"))) << mensaje.toStdString();
    EXPECT_FALSE(mensaje.contains(QLatin1String("SegundaQueFalta"))) << mensaje.toStdString();
    EXPECT_TRUE(fallas.motivoNoGenerado().contains(QLatin1String("PrimeraQueFalta"))) << fallas.motivoNoGenerado().toStdString();
    EXPECT_FALSE(fallas.motivoNoGenerado().contains(QLatin1String("SegundaQueFalta")));

    QFile log(QDir(GetLogFolder()).filePath(QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart()));
    if (!log.exists())
        log.setFileName(QDir(GetLogFolderLocal()).filePath(QStringLiteral("ProcesoVandrelB2V_") + GetLogDatePart()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString texto = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texto.contains(QLatin1String("PrimeraQueFalta"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("SegundaQueFalta"))) << texto.toStdString();
}

// While the stop lives, the first error stops the generation at its next statement and its next input
// box; messages (the failing step's own) still reach the operator. Before the error, and once the stop
// ends (the generation's closing steps), statements run and boxes ask as always.
TEST_F(FallasGeneracionTest, TrasLaPrimeraFallaNoSeConsultaNiSePreguntaMas)
{
    entorno.dialogos.entradas = {QStringLiteral("antes"), QStringLiteral("despues")};
    FallasObservadas observadas(*cn, fallas);
    {
        const DetencionTrasFalla detencion(fallas);
        EXPECT_EQ(ui().entrada(QStringLiteral("Antes"), QString(), QString()), QStringLiteral("antes"));
        cn->setSql(QStringLiteral("SELECT V FROM T"));
        Recordset rs;
        EXPECT_TRUE(cn->crearrs(rs));
        EXPECT_FALSE(fallas.detenida());

        leerSinManejo(QStringLiteral("SELECT V FROM NoHay"));
        EXPECT_TRUE(fallas.detenida());
        ui().mensaje(QStringLiteral("Error de su paso"));
        cn->setSql(QStringLiteral("UPDATE T SET V = ?"), {QStringLiteral("cambiado")});
        EXPECT_THROW(cn->ejecutar(), GeneracionDetenida);
        cn->setSql(QStringLiteral("SELECT V FROM T"));
        EXPECT_THROW(cn->crearrs(rs), GeneracionDetenida);
        EXPECT_THROW(ui().entrada(QStringLiteral("Despues"), QString(), QString()), GeneracionDetenida);
    }
    EXPECT_FALSE(fallas.detenida());
    EXPECT_EQ(&ui(), &entorno.dialogos);
    EXPECT_EQ(entorno.dialogos.preguntasEntrada, QStringList{QStringLiteral("Antes")});
    EXPECT_EQ(entorno.dialogos.textos().last(), QStringLiteral("Error de su paso"));
    EXPECT_EQ(fallas.cantidad(), 1);
    cn->setSql(QStringLiteral("SELECT V FROM T"));
    Recordset rs;
    ASSERT_TRUE(cn->crearrs(rs));
    EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("x"));
}

} // namespace
