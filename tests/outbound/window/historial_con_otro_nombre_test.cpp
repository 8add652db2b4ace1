#include "outbound/window/frm_main.h"

#include "common/escritorio.h"
#include "db/oficina_demo.h"
#include "outbound/core/mod_main.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/por_motor.h"

#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An installation whose declaration database has another name: the data-access configuration gives
// the HISTORIAL entity its database's name (the declaration database under its usual name is not
// there at all), and the main window lists and generates the office's declarations through it, on the
// embedded databases and through the ODBC driver.
class HistorialConOtroNombre : public ::testing::Test
{
protected:
    virtual MotorOficina motor() const { return MotorOficina::Sqlite; }
    // The name the configuration gives the declaration database; empty: the configuration has none.
    virtual QString nombreHistorial() const { return QStringLiteral("LEGAJOS_SUR"); }

    void SetUp() override
    {
        reiniciarEstado();
        const QString ini = OficinaDemo::crear(entorno.carpeta());
        configurarMotor(ini, motor());
        {
            QSettings ajustesIni(ini, QSettings::IniFormat);
            if (nombreHistorial().isEmpty())
                ajustesIni.remove(QStringLiteral("TESSORA3/HISTORIAL/nombre"));
            else
                ajustesIni.setValue(QStringLiteral("TESSORA3/HISTORIAL/nombre"), nombreHistorial());
        }
        ventana = std::make_unique<Frm_Main>(VersionPrograma{1, 2, 3});
        ASSERT_EQ(ventana->Form_Load(), ResultadoArranque::Completo) << textos().toStdString();
        ventana->show();
        grilla = ventana->findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
        ASSERT_NE(grilla, nullptr);
    }
    void TearDown() override
    {
        ventana.reset();
        reiniciarEstado();
    }

    QString textos() const { return entorno.dialogos.textos().join(QStringLiteral("\n | ")); }
    int fila(const QString &despacho)
    {
        for (int r = 0; r < grilla->rowCount(); ++r)
            if (grilla->item(r, 0)->text() == despacho)
                return r;
        return -1;
    }
    QString estadoGuardado(const QString &despacho)
    {
        Conexion &cn = *mod().cnHISTORIAL;
        cn.setSql(QStringLiteral("SELECT Xml_Status FROM CARATULA_CARATULA WHERE DESPACHO = ?"), {despacho});
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    // The list at start-up holds the office's declarations with their platform operations, and
    // nothing was shown on the way.
    void laListaMuestraLasDeclaraciones()
    {
        EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty()) << textos().toStdString();
        QStringList listadas;
        for (int r = 0; r < grilla->rowCount(); ++r)
            listadas.append(grilla->item(r, 0)->text());
        listadas.sort();
        // The demo's declarations that the list's start-up filters keep (of the last days, from the
        // platform, not "OK").
        EXPECT_EQ(listadas, (QStringList{"26001DJAI000789E", "26001DJAI000795J", "26001EC01003456C", "26001EC01003460D",
                                         "26001IC04012345A", "26001IC04012346B", "26001IC04012351F", "26001IDA4001122G"}));
        const int r = fila(kImportacion);
        ASSERT_GE(r, 0);
        EXPECT_EQ(grilla->item(r, 6)->text(), QStringLiteral("XYZAR40012"));
        EXPECT_GE(fila(QStringLiteral("26001DJAI000795J")), 0);
    }

    // Under the RQ client profile the process reference offered for an import is the waybill of the
    // DI operation whose invoices are the declaration's commercial invoices: accepting every offered
    // value, the document is generated.
    void unaImportacionRQOfreceLaGuiaDeSuDIYSeGenera()
    {
        mod().ConfiguracionB2V.sCFG_ClienteRef = QStringLiteral("RQ");
        entorno.dialogos.mensajes.clear();
        entorno.dialogos.aceptarOfrecidos = true;
        entorno.dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
        const int r = fila(kImportacion);
        ASSERT_GE(r, 0);
        grilla->setFocus();
        grilla->setCurrentCell(r, 0);
        QTest::keyClick(grilla, Qt::Key_Return);

        const qsizetype pregunta = entorno.dialogos.preguntasEntrada.indexOf(
            QStringLiteral("Ingresar la informacion de 'ProcessReferenceCode',\r\n(waybillReferenceCode)\r\nINTERNO VDL"));
        ASSERT_GE(pregunta, 0) << textos().toStdString();
        EXPECT_EQ(entorno.dialogos.ofrecidos.at(pregunta), QStringLiteral("HAWB-40012"));
        EXPECT_EQ(estadoGuardado(kImportacion), QStringLiteral("PRC/Ok")) << textos().toStdString();
        EXPECT_TRUE(textos().contains(QLatin1String("se ha generado"))) << textos().toStdString();
        for (const auto &m : std::as_const(entorno.dialogos.mensajes))
            EXPECT_EQ(m.icono, Icono::Informacion) << m.texto.toStdString();
    }

    const QString kImportacion = QStringLiteral("26001IC04012345A");
    EntornoPrueba entorno;
    EscritorioGrabado escritorioGrabado;
    EscritorioInstalado instalado{escritorioGrabado};
    std::unique_ptr<Frm_Main> ventana;
    QTableWidget *grilla = nullptr;
};

using HistorialConOtroNombreMotores = PorMotor<HistorialConOtroNombre>;
INSTANTIATE_TEST_SUITE_P(Motores, HistorialConOtroNombreMotores, ambosMotores(), NombreMotor());

TEST_P(HistorialConOtroNombreMotores, LaListaMuestraLasDeclaraciones)
{
    laListaMuestraLasDeclaraciones();
}

TEST_P(HistorialConOtroNombreMotores, UnaImportacionRQOfreceLaGuiaDeSuDIYSeGenera)
{
    unaImportacionRQOfreceLaGuiaDeSuDIYSeGenera();
}

// An installation whose configuration gives the declaration database no name: the program reaches it
// by its usual name, PROCESOLEGAJO, on the embedded databases and through the ODBC driver alike.
class HistorialSinNombre : public HistorialConOtroNombre
{
protected:
    QString nombreHistorial() const override { return {}; }
};

using HistorialSinNombreMotores = PorMotor<HistorialSinNombre>;
INSTANTIATE_TEST_SUITE_P(Motores, HistorialSinNombreMotores, ambosMotores(), NombreMotor());

TEST_P(HistorialSinNombreMotores, LaListaMuestraLasDeclaraciones)
{
    laListaMuestraLasDeclaraciones();
}

TEST_P(HistorialSinNombreMotores, UnaImportacionRQOfreceLaGuiaDeSuDIYSeGenera)
{
    unaImportacionRQOfreceLaGuiaDeSuDIYSeGenera();
}

// A name the statements cannot carry stops the start-up before any connection is opened, with a
// message that names the entity; the window stays without its databases.
TEST(HistorialConNombreQueNoSirve, ElArranqueSeDetieneYLoDice)
{
    reiniciarEstado();
    {
        EntornoPrueba entorno;
        EscritorioGrabado escritorioGrabado;
        EscritorioInstalado instalado{escritorioGrabado};
        const QString ini = OficinaDemo::crear(entorno.carpeta());
        {
            QSettings ajustesIni(ini, QSettings::IniFormat);
            ajustesIni.setValue(QStringLiteral("TESSORA3/HISTORIAL/nombre"), QStringLiteral("LEGAJOS SUR"));
        }
        Frm_Main ventana(VersionPrograma{1, 2, 3});
        EXPECT_EQ(ventana.Form_Load(), ResultadoArranque::Interrumpido);
        const QStringList textos = entorno.dialogos.textos();
        ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.first().contains(QStringLiteral("\"LEGAJOS SUR\" de la entidad HISTORIAL no es válido")))
            << textos.first().toStdString();
        EXPECT_TRUE(textos.first().contains(QStringLiteral("in procedure ConectarDB"))) << textos.first().toStdString();
        EXPECT_FALSE(mod().cnINTERNOS);
    }
    reiniciarEstado();
}

} // namespace
