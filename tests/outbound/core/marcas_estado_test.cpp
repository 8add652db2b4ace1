#include "entorno_despacho.h"

#include "outbound/core/marcas_estado.h"

#include <QDate>

namespace {

// Every hook call, with what the declaration's row held at that moment.
struct Llamada
{
    QString gancho;
    QString argumento;
    QString estadoFila;   // Xml_Status (or Xml_B2VFile for the XML registration) when the hook ran

    bool operator==(const Llamada &o) const
    {
        return gancho == o.gancho && argumento == o.argumento && estadoFila == o.estadoFila;
    }
};

void PrintTo(const Llamada &l, std::ostream *os)
{
    *os << l.gancho.toStdString() << "(" << l.argumento.toStdString() << ") fila=" << l.estadoFila.toStdString();
}

class MarcasEstadoTest : public EntornoDespacho
{
protected:
    void SetUp() override
    {
        EntornoDespacho::SetUp();
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, Xml_Status) VALUES ('15001IC04000123X', 'PRC/Ok');"));
        GanchosEstado &g = ganchosEstado();
        g.KD_RegistrarOperacion_NombreArchivoXML = [this](const QString &nombre) {
            llamadas.append({QStringLiteral("XML"), nombre, columna(QStringLiteral("Xml_B2VFile"))});
        };
        g.ActualizarEstadoArchivo = [this](long estado) {
            llamadas.append({QStringLiteral("Estado"), QString::number(estado), columna(QStringLiteral("Xml_Status"))});
        };
        g.MarcarInternoProcesadoV2B = [this](const QString &despacho) {
            llamadas.append({QStringLiteral("Interno"), despacho, columna(QStringLiteral("Xml_Status"))});
        };
    }

    QString columna(const QString &nombre)
    {
        return valor(QStringLiteral("HISTORIAL"),
                     QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = '15001IC04000123X'").arg(nombre))
            .toString();
    }

    QVector<Llamada> llamadas;
};

TEST_F(MarcasEstadoTest, ProcesadoEscribeFechaYArchivoAntesDeRegistrar)
{
    struct Caso
    {
        const char *cliente;
        const char *despacho;
        QVector<Llamada> esperadas;
    };
    const Caso casos[] = {
        {"KD", "15001IC04000123X", {{QStringLiteral("XML"), QStringLiteral("B2V_0042"), QStringLiteral("B2V_0042")}}},
        {"KD", "NOEXISTE", {}},   // nothing to register for a declaration that is not there
        {"RQ", "15001IC04000123X", {}},
        {"", "15001IC04000123X", {}},
        {"kd", "15001IC04000123X", {}},
    };
    for (const Caso &c : casos) {
        llamadas.clear();
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Procesado = NULL, Xml_B2VFile = NULL;"));
        cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        Set_Procesado(QString::fromLatin1(c.despacho), QStringLiteral("B2V_0042"));
        EXPECT_EQ(llamadas, c.esperadas) << c.cliente << " " << c.despacho;
        const bool existe = QString::fromLatin1(c.despacho) == QLatin1String(kDespacho);
        EXPECT_EQ(columna(QStringLiteral("Xml_Procesado")), existe ? QDate::currentDate().toString(Qt::ISODate) : QString());
        EXPECT_EQ(columna(QStringLiteral("Xml_B2VFile")), existe ? QStringLiteral("B2V_0042") : QString());
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(MarcasEstadoTest, EnviadoActualizaLaFilaYLuegoLosReflejos)
{
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    struct Caso
    {
        const char *cliente;
        bool enviado;
        const char *despacho;
        const char *xmlEnviado;   // as stored afterwards
        const char *xmlStatus;
        QVector<Llamada> esperadas;
    };
    const QString ok = QStringLiteral("ENV/Ok");
    const QString err = QStringLiteral("ENV/Err");
    const Caso casos[] = {
        {"KD", true, kDespacho, "hoy", "ENV/Ok", {{QStringLiteral("Estado"), QStringLiteral("7"), ok}}},
        {"KD", false, kDespacho, "", "ENV/Err", {{QStringLiteral("Estado"), QStringLiteral("8"), err}}},
        // No row to mark: the registered file is recorded as not sent, once.
        {"KD", true, "NOEXISTE", "", "PRC/Ok", {{QStringLiteral("Estado"), QStringLiteral("8"), QStringLiteral("PRC/Ok")}}},
        {"KD", false, "NOEXISTE", "", "PRC/Ok", {{QStringLiteral("Estado"), QStringLiteral("8"), QStringLiteral("PRC/Ok")}}},
        {"RQ", true, kDespacho, "hoy", "ENV/Ok", {{QStringLiteral("Interno"), QString::fromLatin1(kDespacho), ok}}},
        {"RQ", false, kDespacho, "", "ENV/Err", {}},
        // The operation is marked processed only when its declaration was.
        {"RQ", true, "NOEXISTE", "", "PRC/Ok", {}},
        {"", true, kDespacho, "hoy", "ENV/Ok", {}},
        {"ZNR", false, kDespacho, "", "ENV/Err", {}},
    };
    for (const Caso &c : casos) {
        llamadas.clear();
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Enviado = '2000-01-01', Xml_Status = 'PRC/Ok';"));
        cfg().sCFG_ClienteRef = QString::fromLatin1(c.cliente);
        Set_Enviado(c.enviado, QString::fromLatin1(c.despacho));
        const QString despacho = QString::fromLatin1(c.despacho);
        EXPECT_EQ(llamadas, c.esperadas) << c.cliente << " " << c.enviado << " " << c.despacho;
        const QString enviado = QString::fromLatin1(c.xmlEnviado) == QLatin1String("hoy") ? hoy : QString::fromLatin1(c.xmlEnviado);
        EXPECT_EQ(columna(QStringLiteral("Xml_Enviado")), despacho == QLatin1String(kDespacho) ? enviado : QStringLiteral("2000-01-01"));
        EXPECT_EQ(columna(QStringLiteral("Xml_Status")), QString::fromLatin1(c.xmlStatus));
        if (despacho == QLatin1String(kDespacho) && !c.enviado) {
            // Not sent is no date at all, not an empty text.
            EXPECT_EQ(cuenta(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT COUNT(*) FROM CARATULA_CARATULA WHERE Xml_Enviado IS NULL")), 1)
                << c.cliente;
        }
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(MarcasEstadoTest, EnviadoQueFallaNoMarcaLaOperacionYRegistraNoEnviado)
{
    // The declaration database refuses the update.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DROP TABLE CARATULA_CARATULA;"));
    cfg().sCFG_ClienteRef = QStringLiteral("RQ");
    Set_Enviado(true, QString::fromLatin1(kDespacho));
    EXPECT_TRUE(llamadas.isEmpty());
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral("in procedure Set_Enviado of Módulo Mod_Main - 1")));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);

    cfg().sCFG_ClienteRef = QStringLiteral("KD");
    ganchosEstado().KD_RegistrarOperacion_NombreArchivoXML = nullptr;
    ganchosEstado().ActualizarEstadoArchivo = [this](long estado) {
        llamadas.append({QStringLiteral("Estado"), QString::number(estado), QString()});
    };
    Set_Enviado(true, QString::fromLatin1(kDespacho));
    Set_Procesado(QString::fromLatin1(kDespacho), QStringLiteral("B2V_0042"));
    EXPECT_EQ(llamadas, (QVector<Llamada>{{QStringLiteral("Estado"), QStringLiteral("8"), QString()}}));
    EXPECT_EQ(mensajes().size(), 3);
}

TEST_F(MarcasEstadoTest, RegistrarOperacionSegunPerfil)
{
    const QString pie = QStringLiteral("\r\nPara ocultar este mensaje, desactive en configuracion [F9],\r\nla opcion 'Registrar Operacion'");
    const std::pair<const char *, const char *> casos[] = {
        {"KD", nullptr},
        {"RQ", "Funcionalidad no disponible para el perfil 'RQ'"},
        {"ZNR", "Funcionalidad no disponible para el perfil 'ZNR'"},
        {"", "Funcionalidad no disponible para el perfil Actual"},
        {"LXP", "Funcionalidad no disponible para el perfil Actual"},
        {"rq", "Funcionalidad no disponible para el perfil Actual"},
    };
    for (const auto &[cliente, primeraLinea] : casos) {
        entorno.dialogos.mensajes.clear();
        cfg().sCFG_ClienteRef = QString::fromLatin1(cliente);
        RegistrarOperacion(QStringLiteral("B2V_0042"), QStringLiteral("W1"), QStringLiteral("I1"), QString());
        if (!primeraLinea) {
            EXPECT_TRUE(mensajes().isEmpty());
            continue;
        }
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << cliente;
        const auto &m = entorno.dialogos.mensajes.at(0);
        EXPECT_EQ(m.texto, QString::fromLatin1(primeraLinea) + pie);
        EXPECT_EQ(m.titulo, QStringLiteral("Registrar Operacion"));
        EXPECT_EQ(m.icono, Icono::Exclamacion);
    }
}

} // namespace
