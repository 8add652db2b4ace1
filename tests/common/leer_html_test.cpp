/*
 * Checks the reader that turns a web address or a local file's address into text. Most tests start
 * a small server on the same thread, set what it will answer and then call the reader, whose
 * waiting loop lets the server work. The test environment records the messages: a successful read
 * leaves none, and a failed one leaves exactly one together with an empty text.
 */
#include "common/leer_html.h"
#include "servidor_http_prueba.h"
#include "tests/support/entorno_prueba.h"

#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

QByteArray bytes(int n)
{
    // The letters run from a to z and start again, so a lost, repeated or misplaced block changes
    // the text. 128 is not a multiple of 26, so even a shift of one whole block shows.
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char('a' + i % 26));
    return b;
}

// Sizes around the reader's old 128-byte blocks: the text is always the whole document.
class LeerHTMLTamanos : public ::testing::TestWithParam<int>
{
};

TEST_P(LeerHTMLTamanos, DaElDocumentoEntero)
{
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    ASSERT_TRUE(servidor.escuchando());
    // Set before the call, because the server takes the body when it answers.
    servidor.cuerpo = bytes(GetParam());

    const QString texto = LeerHTML(servidor.direccion());

    EXPECT_EQ(texto, QString::fromLatin1(servidor.cuerpo));
    EXPECT_EQ(texto.size(), GetParam());
    EXPECT_TRUE(entorno.dialogos.mensajes.isEmpty());
    EXPECT_TRUE(servidor.ultimoPedido.startsWith("GET /sistemas/VANDREL/VersionApp.xml HTTP/1.1\r\n"));
    EXPECT_TRUE(servidor.ultimoPedido.contains("User-Agent: Client Program\r\n"));
}

// Size 0 shows that an empty document is no failure: empty text and no message. 128 is exactly one
// block, 20 is less than one, and 300 is two blocks and 44 bytes.
INSTANTIATE_TEST_SUITE_P(Tamanos, LeerHTMLTamanos, ::testing::Values(0, 20, 128, 300, 70000),
                         [](const auto &i) { return std::to_string(i.param) + "Bytes"; });

TEST(LeerHTML, LeeLosBytesComoTextoDeUnByte)
{
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    // The literal is split after \xd1 because the "a" of "and" would otherwise be read as one more
    // hexadecimal digit. Byte 80 must come out as the euro sign, which holds in Windows-1252 but
    // not in Latin-1.
    servidor.cuerpo = "234</>http://descargas.example/\xd1" "and\xfa \x80";

    EXPECT_EQ(LeerHTML(servidor.direccion()), QStringLiteral("234</>http://descargas.example/Ñandú €"));
}

TEST(LeerHTML, LeeUnArchivoLocal)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.escribir(QStringLiteral("web/VersionApp.xml"), "7</>https://x.example/");

    EXPECT_EQ(LeerHTML(QUrl::fromLocalFile(ruta).toString()), QStringLiteral("7</>https://x.example/"));
}

struct CasoFallo
{
    const char *nombre;
    ServidorHttpPrueba::Modo modo;
    QByteArray estado;
    bool detener;
};

class LeerHTMLFallos : public ::testing::TestWithParam<CasoFallo>
{
};

// Every failure gives its message, naming the address, and an empty text: never a partial document.
TEST_P(LeerHTMLFallos, MensajeYTextoVacio)
{
    const CasoFallo &caso = GetParam();
    EntornoPrueba entorno;
    setTituloPrograma(QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));
    ServidorHttpPrueba servidor;
    servidor.cuerpo = bytes(300);
    servidor.modo = caso.modo;
    servidor.estado = caso.estado;
    if (caso.detener)
        servidor.detener();
    // A stopped server keeps its port number, so this is still a complete address, one that now
    // refuses connections.
    const QString direccion = servidor.direccion();

    QElapsedTimer reloj;
    reloj.start();
    // A silent server never ends the exchange, so in that case only the limit of 500 does.
    const QString texto = LeerHTML(direccion, MensajeHTML::ConDireccion, 500);

    EXPECT_TRUE(texto.isEmpty());
    // A loose bound in milliseconds: it catches a read that ignores its limit without failing on a
    // slow machine.
    EXPECT_LT(reloj.elapsed(), 5000);
    // Must stop the test when there is no message, since first() needs a list that is not empty.
    ASSERT_EQ(entorno.dialogos.mensajes.size(), 1);
    const auto &m = entorno.dialogos.mensajes.first();
    EXPECT_EQ(m.texto, QStringLiteral("Error opening Web page ") + direccion);
    EXPECT_EQ(m.icono, Icono::Ninguno);
    EXPECT_EQ(m.botones, Botones::Aceptar);
    EXPECT_EQ(m.titulo, QStringLiteral("Proceso Vandrel B2V - v.1.0.0"));
    setTituloPrograma({});
}

// The cut body announces 300 bytes and sends 150. The 404 and 500 answers bring their whole body,
// which still must not be returned as text.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeerHTMLFallos,
    ::testing::Values(CasoFallo{"ConexionRechazada", ServidorHttpPrueba::Modo::Completo, "200 OK", true},
                      CasoFallo{"CuerpoCortado", ServidorHttpPrueba::Modo::Cortado, "200 OK", false},
                      CasoFallo{"SinRespuestaDentroDelLimite", ServidorHttpPrueba::Modo::Mudo, "200 OK", false},
                      CasoFallo{"PaginaInexistente", ServidorHttpPrueba::Modo::Completo, "404 Not Found", false},
                      CasoFallo{"ErrorDelServidor", ServidorHttpPrueba::Modo::Completo, "500 Internal Server Error",
                                false}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(LeerHTML, DireccionInutilizable)
{
    EntornoPrueba entorno;
    for (const QString &direccion : {QStringLiteral("no es una dirección"), QStringLiteral("ftp://x.example/v.xml"),
                                     QString()}) {
        // Emptied on each turn, so the comparison below sees this address's message alone.
        entorno.dialogos.mensajes.clear();
        EXPECT_TRUE(LeerHTML(direccion).isEmpty());
        EXPECT_EQ(entorno.dialogos.textos(), QStringList{QStringLiteral("Error opening Internet connection ") + direccion});
    }
}

// The updater's messages do not name the address.
TEST(LeerHTML, MensajesSinDireccion)
{
    EntornoPrueba entorno;
    ServidorHttpPrueba servidor;
    servidor.detener();

    EXPECT_TRUE(LeerHTML(servidor.direccion(), MensajeHTML::SinDireccion).isEmpty());
    EXPECT_TRUE(LeerHTML(QStringLiteral("gopher://x"), MensajeHTML::SinDireccion).isEmpty());

    // The order follows the calls: a refused connection is a page error, while a scheme the reader
    // does not handle is a connection error.
    EXPECT_EQ(entorno.dialogos.textos(),
              (QStringList{QStringLiteral("Error opening Web page"), QStringLiteral("Error opening Internet connection")}));
}

} // namespace
