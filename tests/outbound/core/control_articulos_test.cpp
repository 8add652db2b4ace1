#include "entorno_despacho.h"

#include "outbound/core/control_articulos.h"

namespace {

class ControlArticulos : public EntornoDespacho
{
};

TEST_F(ControlArticulos, ControlDeCodigosDeProducto)
{
    ControlPRC(QString(), true);
    EXPECT_EQ(m().aCodigosPRC, QStringList{QString()});
    ControlPRC(QStringLiteral("A"), false);
    ControlPRC(QStringLiteral("a"), false);
    EXPECT_EQ(m().aCodigosPRC, QStringList({"A", "a"}));
    EXPECT_FALSE(m().bHayErrores);
    ControlPRC(QStringLiteral("A"), false);
    EXPECT_TRUE(m().bHayErrores);
    ControlPRC(QStringLiteral("B"), false);
    EXPECT_EQ(m().aCodigosPRC, QStringList({"A", "a"}));
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes.first().icono, Icono::Critico);
    // A new document starts an empty list: the same code is accepted again.
    m().bHayErrores = false;
    ControlPRC(QString(), true);
    ControlPRC(QStringLiteral("A"), false);
    EXPECT_EQ(m().aCodigosPRC, QStringList({"A"}));
}

// A repeated code stops the document wherever it comes in a long list: the first code, one in the
// middle, the last, an empty code met a second time; a code that differs only in case is another
// code. The list keeps its order, the message is given once, no code after the stop is kept. A list
// emptied from elsewhere between two documents (not through the reset) takes again the codes it held.
TEST_F(ControlArticulos, UnCodigoRepetidoDetieneEnCualquierLugarDeLaLista)
{
    constexpr int kCodigos = 2000;
    const auto codigo = [](int i) { return QStringLiteral("PRC-%1").arg(i); };
    const struct
    {
        const char *nombre;
        QString repetido;
        bool detiene;
    } casos[] = {
        {"el primero", codigo(0), true},
        {"uno del medio", codigo(kCodigos / 2), true},
        {"el ultimo", codigo(kCodigos - 1), true},
        {"otro en minusculas", QStringLiteral("prc-7"), false},
        {"uno nuevo", codigo(kCodigos), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        entorno.dialogos.mensajes.clear();
        m().bHayErrores = false;
        ControlPRC(QString(), true);
        QStringList esperados;
        for (int i = 0; i < kCodigos; ++i) {
            ControlPRC(codigo(i), false);
            esperados << codigo(i);
        }
        ControlPRC(c.repetido, false);
        if (!c.detiene)
            esperados << c.repetido;
        ControlPRC(QStringLiteral("DESPUES"), false);
        if (!c.detiene)
            esperados << QStringLiteral("DESPUES");
        EXPECT_EQ(m().bHayErrores, c.detiene);
        EXPECT_EQ(m().aCodigosPRC, esperados);
        ASSERT_EQ(entorno.dialogos.mensajes.size(), c.detiene ? 1 : 0);
        if (c.detiene) {
            EXPECT_EQ(entorno.dialogos.mensajes.first().texto,
                      QStringLiteral("Codigo de producto [%1] duplicado. Se cancelara la generacion del archivo.").arg(c.repetido));
        }
    }

    // The empty code, once after the first, twice stops.
    m().bHayErrores = false;
    ControlPRC(QString(), true);
    ControlPRC(QStringLiteral("A"), false);
    ControlPRC(QString(), false);
    EXPECT_FALSE(m().bHayErrores);
    ControlPRC(QString(), false);
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_EQ(m().aCodigosPRC, QStringList({QStringLiteral("A"), QString()}));

    // Emptied from elsewhere, the list starts again: its old codes are new to it.
    m().bHayErrores = false;
    m().aCodigosPRC.clear();
    ControlPRC(QStringLiteral("A"), false);
    ControlPRC(QStringLiteral("B"), false);
    EXPECT_FALSE(m().bHayErrores);
    EXPECT_EQ(m().aCodigosPRC, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    m().aCodigosPRC = QStringList{QStringLiteral("C")};
    ControlPRC(QStringLiteral("B"), false);
    EXPECT_FALSE(m().bHayErrores);
    ControlPRC(QStringLiteral("C"), false);
    EXPECT_TRUE(m().bHayErrores);
    EXPECT_EQ(m().aCodigosPRC, QStringList({QStringLiteral("C"), QStringLiteral("B")}));
}

// The list's lines in the day's log, each with the date and time at its end: the reset (whose empty
// code then takes the empty first place), the first code, a further code, the repeated code's message;
// a code after the stop is neither kept nor logged.
TEST_F(ControlArticulos, LineasDelRegistro)
{
    m().bLogDetallado = true;
    ControlPRC(QString(), true);
    ControlPRC(QStringLiteral("P-1"), false);
    ControlPRC(QStringLiteral("P-2"), false);
    ControlPRC(QStringLiteral("P-1"), false);
    ControlPRC(QStringLiteral("P-3"), false);
    QStringList lineas;
    for (const QString &l : log().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype guion = l.indexOf(QStringLiteral(" - "));
        if (guion >= 0)
            lineas << l.mid(guion + 3);
    }
    const QStringList principios{QStringLiteral("---------Nuevo XML--------------------"), QStringLiteral("Reset Control"),
                                 QStringLiteral("Agregando primer PRC: "), QStringLiteral("Agregando primer PRC:P-1 "), QStringLiteral("Agregando PRC:P-2 "),
                                 QStringLiteral("Codigo de producto [P-1] duplicado. Se cancelara la generacion del archivo. ")};
    ASSERT_EQ(lineas.size(), principios.size()) << lineas.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < principios.size(); ++i) {
        EXPECT_TRUE(lineas.at(i).startsWith(principios.at(i))) << lineas.at(i).toStdString();
        // The date and time follow: "dd/MM/yyyy hh:mm:ss" at least.
        EXPECT_GE(lineas.at(i).size(), principios.at(i).size() + 19) << lineas.at(i).toStdString();
    }
}

TEST_F(ControlArticulos, SubitemsIncompletos)
{
    entorno.ejecutar(QStringLiteral("INTERNOS"),
                     QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('X1', '0001', '0001');"
                                    "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('X2', NULL, '0001');"
                                    "INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM) VALUES ('X3', '0001', NULL);"
                                    "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM) VALUES ('X4', 1, NULL);"
                                    "INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM) VALUES ('X1', 1, '0001');"));
    EXPECT_FALSE(ValidarSubitemsCompletos(QStringLiteral("X1")));
    EXPECT_TRUE(ValidarSubitemsCompletos(QStringLiteral("X2")));
    EXPECT_TRUE(ValidarSubitemsCompletos(QStringLiteral("X3")));
    EXPECT_TRUE(ValidarSubitemsCompletos(QStringLiteral("X4")));
    EXPECT_FALSE(ValidarSubitemsCompletos(QStringLiteral("X5")));
}

TEST_F(ControlArticulos, ListaDeArticulosYFacturas)
{
    QStringList lista{QString()};
    AgregarElementoLista(lista, QStringLiteral("15"), QStringLiteral("F-1"));
    AgregarElementoLista(lista, QString(), QString());
    EXPECT_EQ(lista, QStringList({"", "15|||F-1", "|||"}));
}

} // namespace
