/*
 * Checks the marks that Set_Procesado and Set_Enviado leave on a declaration's row, and what they
 * tell the client profile afterwards. A spy profile reads the row back from inside each hook, so
 * one comparison of its recorded calls proves both the arguments and that the row was written
 * before the hook ran. The fixture seeds a single declaration and gives the spy its way to read
 * it; the tests then run the marks on that declaration, on one that does not exist and on a
 * dropped table. The last test covers the message box that RegistrarOperacion builds from the
 * profile's line.
 */
#include "entorno_despacho.h"

#include "outbound/core/marcas_estado.h"
#include "outbound/core/perfil_cliente.h"

#include <functional>

#include <QDate>

namespace {

// Every hook call, with what the declaration's row held at that moment.
struct Llamada
{
    QString gancho;
    QString argumento;
    QString estadoFila;   // Xml_Status (or Xml_B2VFile for the XML registration) when the hook ran

    // Lets EXPECT_EQ compare whole call lists, so a missing, extra or reordered hook call fails as
    // surely as a wrong argument.
    bool operator==(const Llamada &o) const
    {
        return gancho == o.gancho && argumento == o.argumento && estadoFila == o.estadoFila;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Llamada; a failed comparison then prints readable calls.
void PrintTo(const Llamada &l, std::ostream *os)
{
    *os << l.gancho.toStdString() << "(" << l.argumento.toStdString() << ") fila=" << l.estadoFila.toStdString();
}

// A profile that records when the marks call it, with what the declaration's row held then.
class PerfilEspia : public PerfilCliente
{
public:
    // Must be set before a hook runs, since calling an empty std::function throws. The fixture's
    // SetUp points it at the database.
    std::function<QString(const QString &)> columna;
    // Mutable because the hooks that append to it are const.
    mutable QVector<Llamada> llamadas;
    QString lineaRegistro = QStringLiteral("Funcionalidad no disponible para el perfil Actual");

    void MarcaProcesadoPorPerfil(const QString &nombre) const override
    {
        llamadas.append({QStringLiteral("Procesado"), nombre, columna(QStringLiteral("Xml_B2VFile"))});
    }
    void MarcaEnviadoPorPerfil(const QString &despacho, bool enviado, bool actualizada) const override
    {
        // Both flags are folded into the name as digits, sent first and row updated second:
        // "Enviado 1 0" is a declaration sent whose row was not updated.
        llamadas.append({QStringLiteral("Enviado %1 %2").arg(enviado).arg(actualizada), despacho,
                         columna(QStringLiteral("Xml_Status"))});
    }
    QString RegistrarOperacionPorPerfil() const override { return lineaRegistro; }
};

class MarcasEstadoTest : public EntornoDespacho
{
protected:
    void SetUp() override
    {
        EntornoDespacho::SetUp();
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, Xml_Status) VALUES ('15001IC04000123X', 'PRC/Ok');"));
        perfil.columna = [this](const QString &nombre) { return columna(nombre); };
    }

    // Reads the seeded declaration whatever declaration a test marks, so a case with an unknown
    // one sees whether this row was left alone. A NULL column comes back as an empty string and
    // cannot be told from empty text here.
    QString columna(const QString &nombre)
    {
        return valor(QStringLiteral("HISTORIAL"),
                     QStringLiteral("SELECT %1 FROM CARATULA_CARATULA WHERE DESPACHO = '15001IC04000123X'").arg(nombre))
            .toString();
    }

    PerfilEspia perfil;
};

TEST_F(MarcasEstadoTest, ProcesadoEscribeFechaYArchivoAntesDeAvisarAlPerfil)
{
    struct Caso
    {
        const char *despacho;
        QVector<Llamada> esperadas;
    };
    const Caso casos[] = {
        {"15001IC04000123X", {{QStringLiteral("Procesado"), QStringLiteral("B2V_0042"), QStringLiteral("B2V_0042")}}},
        {"NOEXISTE", {}},   // nothing to register for a declaration that is not there
    };
    for (const Caso &c : casos) {
        perfil.llamadas.clear();
        // Clears both columns before each case; otherwise the values written for the first
        // declaration would still be there when the unknown one is checked.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Procesado = NULL, Xml_B2VFile = NULL;"));
        Set_Procesado(perfil, QString::fromLatin1(c.despacho), QStringLiteral("B2V_0042"));
        EXPECT_EQ(perfil.llamadas, c.esperadas) << c.despacho;
        const bool existe = QString::fromLatin1(c.despacho) == QLatin1String(kDespacho);
        EXPECT_EQ(columna(QStringLiteral("Xml_Procesado")), existe ? QDate::currentDate().toString(Qt::ISODate) : QString());
        EXPECT_EQ(columna(QStringLiteral("Xml_B2VFile")), existe ? QStringLiteral("B2V_0042") : QString());
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(MarcasEstadoTest, EnviadoActualizaLaFilaYLuegoAvisaAlPerfil)
{
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    struct Caso
    {
        bool enviado;
        const char *despacho;
        const char *xmlEnviado;   // as stored afterwards
        const char *xmlStatus;
        QVector<Llamada> esperadas;
    };
    const QString ok = QStringLiteral("ENV/Ok");
    const QString err = QStringLiteral("ENV/Err");
    const QString pendiente = QStringLiteral("PRC/Ok");
    const QString d = QString::fromLatin1(kDespacho);
    const Caso casos[] = {
        {true, kDespacho, "hoy", "ENV/Ok", {{QStringLiteral("Enviado 1 1"), d, ok}}},
        {false, kDespacho, "", "ENV/Err", {{QStringLiteral("Enviado 0 1"), d, err}}},
        // No row to mark: the profile hears that nothing was written.
        {true, "NOEXISTE", "", "PRC/Ok", {{QStringLiteral("Enviado 1 0"), QStringLiteral("NOEXISTE"), pendiente}}},
        {false, "NOEXISTE", "", "PRC/Ok", {{QStringLiteral("Enviado 0 0"), QStringLiteral("NOEXISTE"), pendiente}}},
    };
    for (const Caso &c : casos) {
        perfil.llamadas.clear();
        // The old date is neither today nor empty, so an untouched row differs from both results
        // of a mark: today's date when sent, NULL when not.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("UPDATE CARATULA_CARATULA SET Xml_Enviado = '2000-01-01', Xml_Status = 'PRC/Ok';"));
        Set_Enviado(perfil, c.enviado, QString::fromLatin1(c.despacho));
        const QString despacho = QString::fromLatin1(c.despacho);
        EXPECT_EQ(perfil.llamadas, c.esperadas) << c.enviado << " " << c.despacho;
        // "hoy" in the table stands for today's date. For the unknown declaration this value is
        // not used: the next check expects the reset date, 2000-01-01.
        const QString enviado = QString::fromLatin1(c.xmlEnviado) == QLatin1String("hoy") ? hoy : QString::fromLatin1(c.xmlEnviado);
        EXPECT_EQ(columna(QStringLiteral("Xml_Enviado")), despacho == QLatin1String(kDespacho) ? enviado : QStringLiteral("2000-01-01"));
        EXPECT_EQ(columna(QStringLiteral("Xml_Status")), QString::fromLatin1(c.xmlStatus));
        if (despacho == QLatin1String(kDespacho) && !c.enviado) {
            // Not sent is no date at all, not an empty text.
            EXPECT_EQ(cuenta(QStringLiteral("HISTORIAL"), QStringLiteral("SELECT COUNT(*) FROM CARATULA_CARATULA WHERE Xml_Enviado IS NULL")), 1);
        }
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(MarcasEstadoTest, EnviadoQueFallaAvisaSinFilaEscrita)
{
    // The declaration database refuses the update.
    entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral("DROP TABLE CARATULA_CARATULA;"));
    // The table is gone, so the spy answers with an empty text instead of querying it from inside
    // the hook.
    perfil.columna = [](const QString &) { return QString(); };
    Set_Enviado(perfil, true, QString::fromLatin1(kDespacho));
    // The hook still runs after a failed update, with its second flag at 0.
    EXPECT_EQ(perfil.llamadas,
              (QVector<Llamada>{{QStringLiteral("Enviado 1 0"), QString::fromLatin1(kDespacho), QString()}}));
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().at(0).contains(QStringLiteral("in procedure Set_Enviado of Módulo Mod_Main - 1")));
    EXPECT_EQ(entorno.dialogos.mensajes.at(0).icono, Icono::Exclamacion);

    // A processed mark that was not written tells the profile nothing.
    perfil.llamadas.clear();
    Set_Procesado(perfil, QString::fromLatin1(kDespacho), QStringLiteral("B2V_0042"));
    EXPECT_TRUE(perfil.llamadas.isEmpty());
    // The list was not cleared, so this is the message from Set_Enviado plus one more from
    // Set_Procesado.
    EXPECT_EQ(mensajes().size(), 2);
}

TEST_F(MarcasEstadoTest, RegistrarOperacionMuestraLaLineaDelPerfil)
{
    const QString pie = QStringLiteral("\r\nPara ocultar este mensaje, desactive en configuracion [F9],\r\nla opcion 'Registrar Operacion'");
    for (const char *linea : {"", "Funcionalidad no disponible para el perfil 'RQ'",
                              "Funcionalidad no disponible para el perfil Actual"}) {
        // Emptied for each line so that the count of one below belongs to this call alone.
        entorno.dialogos.mensajes.clear();
        perfil.lineaRegistro = QString::fromLatin1(linea);
        RegistrarOperacion(perfil, QStringLiteral("B2V_0042"), QStringLiteral("W1"), QStringLiteral("I1"), QString());
        // An empty line from the profile means no message box at all, not one holding just the
        // footer.
        if (perfil.lineaRegistro.isEmpty()) {
            EXPECT_TRUE(mensajes().isEmpty());
            continue;
        }
        ASSERT_EQ(entorno.dialogos.mensajes.size(), 1) << linea;
        const auto &m = entorno.dialogos.mensajes.at(0);
        EXPECT_EQ(m.texto, perfil.lineaRegistro + pie);
        EXPECT_EQ(m.titulo, QStringLiteral("Registrar Operacion"));
        EXPECT_EQ(m.icono, Icono::Exclamacion);
    }
}

} // namespace
