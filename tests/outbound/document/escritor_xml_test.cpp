/*
 * Checks how values turn into XML text, first by comparing strings and then by parsing the result
 * with QDomDocument. `EscaparXml` serves element content and `ComentarioXml` serves comments,
 * while `EscritorXml` chains tags, values and ready-made fragments into one text. No database or
 * fixture is involved.
 */
#include "outbound/document/escritor_xml.h"
#include "tests/support/entorno_prueba.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

TEST(EscritorXmlTest, EscapaLosValoresYDejaLosFragmentos)
{
    struct Caso
    {
        QString valor;
        QString escrito;
    };
    // Accented Latin-1 letters stay, while the euro sign and the emoji become "?". The emoji takes
    // two UTF-16 units, a surrogate pair, yet must give a single "?".
    const Caso casos[] = {
        {QStringLiteral("Pérez & Hijos <SA>"), QStringLiteral("Pérez &amp; Hijos &lt;SA&gt;")},
        {QStringLiteral("AT&T"), QStringLiteral("AT&amp;T")},
        {QStringLiteral("Muñoz"), QStringLiteral("Muñoz")},
        {QStringLiteral("10 €"), QStringLiteral("10 ?")},
        {QString::fromUtf8("\xF0\x9F\x98\x80x"), QStringLiteral("?x")},
        {QString(), QString()},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(EscaparXml(c.valor), c.escrito);
        EscritorXml x;
        x.elemento(QStringLiteral("entityName"), c.valor);
        EXPECT_EQ(x.texto(), QStringLiteral("<entityName>") + c.escrito + QStringLiteral("</entityName>"));
    }

    // `fragmento` adds its text untouched, so it has to be well-formed already and its entity is
    // not escaped twice; `valor` escapes the bare "<".
    EscritorXml x;
    x.abrir(QStringLiteral("a")).fragmento(QStringLiteral("<b>&amp;</b>")).valor(QStringLiteral("<")).cerrar(QStringLiteral("a"));
    EXPECT_EQ(x.texto(), QStringLiteral("<a><b>&amp;</b>&lt;</a>"));
    QDomDocument doc;
    EXPECT_TRUE(bool(doc.setContent(x.texto())));
}

// Every control character that XML 1.0 cannot carry is written as "?"; tab, LF and CR stay. The
// result parses, in an element and in a comment.
TEST(EscritorXmlTest, CaracteresDeControl)
{
    for (char16_t u = 0; u < 0x20; ++u) {
        SCOPED_TRACE(int(u));
        const QString valor = QStringLiteral("a") + QChar(u) + QStringLiteral("b");
        const bool queda = u == u'\t' || u == u'\n' || u == u'\r';
        const QString esperado = queda ? valor : QStringLiteral("a?b");
        EXPECT_EQ(EscaparXml(valor), esperado);
        EXPECT_EQ(ComentarioXml(valor), esperado);
        QDomDocument doc;
        EXPECT_TRUE(bool(doc.setContent(QStringLiteral("<a>") + EscaparXml(valor) + QStringLiteral("<!--") +
                                        ComentarioXml(valor) + QStringLiteral("--></a>"))));
    }
    // The replacement ends below 0x20, so DEL and the no-break space pass unchanged.
    EXPECT_EQ(EscaparXml(QStringLiteral("\x7F\u00A0")), QStringLiteral("\x7F\u00A0"));
}

TEST(EscritorXmlTest, ComentarioSinGuionesDobles)
{
    // XML allows neither two hyphens in a row inside a comment nor one right before its end. A
    // hyphen followed by another, or last in the text, becomes "_": in "xn--abc" just the first
    // changes, in "---" the three do.
    const struct
    {
        QString texto;
        QString escrito;
    } casos[] = {
        {QStringLiteral("PUESTO-07"), QStringLiteral("PUESTO-07")},
        {QStringLiteral("xn--abc"), QStringLiteral("xn_-abc")},
        {QStringLiteral("fin-"), QStringLiteral("fin_")},
        {QStringLiteral("---"), QStringLiteral("___")},
        {QStringLiteral("a & <b>"), QStringLiteral("a & <b>")},
        {QString(), QString()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ComentarioXml(c.texto), c.escrito) << c.texto.toStdString();
        QDomDocument doc;
        EXPECT_TRUE(bool(doc.setContent(QStringLiteral("<a><!--") + ComentarioXml(c.texto) + QStringLiteral("--></a>"))))
            << c.texto.toStdString();
    }
}

} // namespace
