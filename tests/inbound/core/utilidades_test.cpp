/*
 * Checks helpers that read a number, separate a twelve-character position with dots, look up an
 * operation's identifier and name the machine. The number cases combine each text with each
 * locale, and since locales belong to the whole process, their fixture changes them before a case
 * and resets them after it. The identifier lookup needs a connected office, whose recorded dialogs
 * show whether a warning was given.
 */
#include "entorno_vandrel.h"
#include "inbound/core/utilidades.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct CasoNumero
{
    const char *nombre;
    const char *texto;
    double numero;
    const char *textoDespues;   // what the caller's variable holds afterwards
};

struct Regional
{
    const char *nombre;
    const char *c;   // the C library's locale, when the machine has it
    QLocale qt;
};

class GetNumero : public ::testing::TestWithParam<std::tuple<CasoNumero, Regional>>
{
protected:
    void SetUp() override
    {
        // Copied into a string because the buffer setlocale returns may be overwritten by the next
        // call to it.
        m_anterior = std::setlocale(LC_ALL, nullptr);
        const Regional &r = std::get<1>(GetParam());
        // When the machine lacks the locale, setlocale returns null and changes nothing. The case
        // then runs in the current C locale, with the Qt one still applied.
        if (r.c)
            std::setlocale(LC_ALL, r.c);
        QLocale::setDefault(r.qt);
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_anterior.c_str());
        // Qt's default is set to the C locale here, not to whatever it was before the case.
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_anterior;
};

// One rule whatever the machine's locale: a point is a decimal comma, the caller's text is rewritten.
TEST_P(GetNumero, UnaSolaReglaCualquieraSeaElIdioma)
{
    const CasoNumero &c = std::get<0>(GetParam());
    QString texto = QString::fromLatin1(c.texto);
    // This call rewrites texto, so it has to come before the comparison below.
    EXPECT_DOUBLE_EQ(getNumero(texto), c.numero);
    EXPECT_EQ(texto, QString::fromLatin1(c.textoDespues));
}

// A text that is a number is written anew from its value, which drops blanks and trailing zeros:
// "12.50" becomes "12,5". Otherwise the result is 0 and only the points change, as "1.234.5"
// becomes "1,234,5".
const CasoNumero kCasosNumero[] = {
    {"Punto", "1.5", 1.5, "1,5"},
    {"Coma", "1,5", 1.5, "1,5"},
    {"Entero", "42", 42, "42"},
    {"CerosALaDerecha", "12.50", 12.5, "12,5"},
    {"Negativo", "-0.25", -0.25, "-0,25"},
    {"Blancos", " 7 ", 7, "7"},
    {"Letras", "abc", 0, "abc"},
    {"Vacio", "", 0, ""},
    {"DosPuntos", "1.234.5", 0, "1,234,5"},
};

INSTANTIATE_TEST_SUITE_P(
    Casos, GetNumero,
    ::testing::Combine(::testing::ValuesIn(kCasosNumero),
                       ::testing::Values(Regional{"C", "C", QLocale::c()},
                                         Regional{"es_AR", "es_AR.UTF-8", QLocale(QLocale::Spanish, QLocale::Argentina)},
                                         Regional{"en_US", "en_US.UTF-8", QLocale(QLocale::English, QLocale::UnitedStates)})),
    [](const auto &info) {
        // Gives names such as Punto_es_AR, which must differ across the 27 combinations of nine
        // texts and three locales.
        return std::string(std::get<0>(info.param).nombre) + "_" + std::get<1>(info.param).nombre;
    });

// Length alone decides, and blanks count. "8471 3012 10" has twelve characters and is cut into 4,
// 2, 2 and 4, giving "8471", " 3", "01" and "2 10". A text that already has its dots is fifteen
// long and stays as it is.
TEST(GetFormatoNCM, SoloLasPosicionesDeDoceCaracteresSeSeparan)
{
    const std::pair<const char *, const char *> casos[] = {
        {"847130121000", "8471.30.12.1000"},
        {"8471 3012 10", "8471. 3.01.2 10"},
        {"84713012100", "84713012100"},
        {"8471301210001", "8471301210001"},
        {"8471.30.12.1000", "8471.30.12.1000"},
        {"", ""},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(getFormatoNCM(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
}

TEST(ObtenerWaybillReferenceCode, ElIdentificadorOUnaAdvertencia)
{
    EntornoVandrel p;
    EstadoVandrel &e = p.conectado();
    p.entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral("INSERT INTO INTN (INTNRO, WaybillReferenceCode) VALUES "
                                                                  "('A1', 'HAWB-1'), ('A2', NULL)"));

    EXPECT_EQ(obtenerWaybillReferenceCode(e, QStringLiteral("A1")), QStringLiteral("HAWB-1"));
    EXPECT_TRUE(p.entorno.dialogos.mensajes.isEmpty());

    // A NULL identifier and an operation that does not exist end alike: an empty text and the same
    // warning.
    for (const char *interno : {"A2", "NO_EXISTE"}) {
        // Each round starts without messages, so the count of one below belongs to this operation.
        p.entorno.dialogos.mensajes.clear();
        EXPECT_EQ(obtenerWaybillReferenceCode(e, QString::fromLatin1(interno)), QString());
        ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().texto,
                  QStringLiteral("Advertencia: El interno %1 no ha encontrado un IDENTIFICADOR VANDREL válido o esta vacio, "
                                 "comuniquese con CORVANE")
                      .arg(QString::fromLatin1(interno)));
        EXPECT_EQ(p.entorno.dialogos.mensajes.first().icono, Icono::Critico);
    }
}

TEST(GetNombreEquipo, NuncaVacio)
{
    EXPECT_FALSE(GetNombreEquipo().isEmpty());
}

} // namespace
