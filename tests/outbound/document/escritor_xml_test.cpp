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

    EscritorXml x;
    x.abrir(QStringLiteral("a")).fragmento(QStringLiteral("<b>&amp;</b>")).valor(QStringLiteral("<")).cerrar(QStringLiteral("a"));
    EXPECT_EQ(x.texto(), QStringLiteral("<a><b>&amp;</b>&lt;</a>"));
    QDomDocument doc;
    EXPECT_TRUE(bool(doc.setContent(x.texto())));
}

} // namespace
