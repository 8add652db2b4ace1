/*
 * Exercises the components that write, read, copy and delete files, each in a fresh test folder.
 * Failures arrive as `ErrorSistema` with a number, and the tests check that number and what is
 * left on disk. The writer and the copy share one rule: the final name shows either the complete
 * new file or what was there before. The reader is driven line by line, asking for the end of the
 * file before each read.
 */
#include "components/error_sistema.h"
#include "components/escritor_archivo.h"
#include "components/lector_archivo.h"
#include "components/sistema_archivos.h"
#include "tests/support/entorno_prueba.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/resource.h>

#include <csignal>
#endif

#include <gtest/gtest.h>

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, which would also
// give no bytes.
QByteArray leerBytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// ---------------------------------------------------------------------------------------------
// File writer

TEST(EscritorArchivoTest, EscribeElTextoExactoEnLatin1)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.ruta(QStringLiteral("XML/ABC_1.XML"));
    QDir().mkpath(entorno.ruta(QStringLiteral("XML")));
    // The old file is much longer than the new text, so any tail left by writing over it would
    // show in the comparison.
    entorno.escribir(QStringLiteral("XML/ABC_1.XML"), QByteArray(5000, 'v'));  // an older file is replaced

    EscritorArchivo escritor;
    escritor.setUbicacion_archivo(ruta);
    // The location has to be set before this call, and this call has to come before the first
    // write; otherwise an error is raised, as the failure table further down shows.
    escritor.crear_archivo();
    // In Latin-1 "ñ" is the single byte F1, and the euro sign has no place there and becomes "?".
    // No line end is added, so the next text follows directly after `</a>`.
    escritor.escribir(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>Año €</a>"));
    escritor.escribir(QStringLiteral("</Broker2Vandrel>"));
    escritor.cerrar_archivo();

    EXPECT_EQ(leerBytes(ruta), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>A\xF1o ?</a></Broker2Vandrel>"));
}

// Until it is closed the document is not there under its name: a failure half-way never leaves a
// truncated document that a later send could deliver.
TEST(EscritorArchivoTest, ElArchivoApareceAlCerrarse)
{
    EntornoPrueba entorno;
    const QString ruta = entorno.ruta(QStringLiteral("DOC.XML"));
    {
        EscritorArchivo escritor;
        escritor.setUbicacion_archivo(ruta);
        escritor.crear_archivo();
        escritor.escribir(QStringLiteral("<a/>"));
        EXPECT_FALSE(QFile::exists(ruta));
    }
    // The writer has gone out of scope without `cerrar_archivo`, so what was written is dropped.
    EXPECT_FALSE(QFile::exists(ruta));
    // Hidden files are listed too, so that a forgotten temporary file is noticed.
    EXPECT_TRUE(QDir(entorno.carpeta()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

struct FalloEscritor
{
    const char *nombre;
    const char *ubicacion;  // relative to the test folder; empty = not set
    // False leaves out `crear_archivo`, to reach the write with no file open.
    bool crear;
    long numero;
};

void PrintTo(const FalloEscritor &f, std::ostream *os)
{
    *os << f.nombre;
}

class EscritorArchivoFallaTest : public ::testing::TestWithParam<FalloEscritor>
{
};

TEST_P(EscritorArchivoFallaTest, ElevaErrorYNoDejaArchivo)
{
    EntornoPrueba entorno;
    QDir().mkpath(entorno.ruta(QStringLiteral("carpeta")));
    const FalloEscritor &f = GetParam();
    EscritorArchivo escritor;
    if (*f.ubicacion)
        escritor.setUbicacion_archivo(entorno.ruta(QString::fromLatin1(f.ubicacion)));
    // Any of the three calls may raise the error; the test does not fix which one, only its number
    // and that it has a description.
    try {
        if (f.crear)
            escritor.crear_archivo();
        escritor.escribir(QStringLiteral("texto"));
        escritor.cerrar_archivo();
        FAIL() << "no error raised";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), f.numero);
        EXPECT_FALSE(e.descripcion().isEmpty());
    }
    // Asks for a regular file, not mere existence, because in one case the location is a folder
    // that stays there.
    if (*f.ubicacion) {
        EXPECT_FALSE(QFileInfo(entorno.ruta(QString::fromLatin1(f.ubicacion))).isFile());
    }
}

const FalloEscritor kFallosEscritor[] = {
    {"carpeta_inexistente", "no_existe/DOC.XML", true, EscritorArchivo::kRutaNoEncontrada},
    {"ubicacion_es_carpeta", "carpeta", true, EscritorArchivo::kErrorAcceso},
    {"sin_ubicacion", "", true, EscritorArchivo::kErrorAcceso},
    {"escribir_sin_crear", "DOC.XML", false, EscritorArchivo::kArchivoNoAbierto},
};

INSTANTIATE_TEST_SUITE_P(Casos, EscritorArchivoFallaTest, ::testing::ValuesIn(kFallosEscritor),
                         [](const auto &info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------------------------
// File reader

struct CasoLector
{
    const char *nombre;
    QByteArray contenido;
    QStringList lineas;
};

void PrintTo(const CasoLector &c, std::ostream *os)
{
    *os << c.nombre;
}

class LectorArchivoTest : public ::testing::TestWithParam<CasoLector>
{
};

TEST_P(LectorArchivoTest, DaLasLineasSinSuFinDeLinea)
{
    EntornoPrueba entorno;
    LectorArchivo lector;
    lector.setUbicacion_Archivo(entorno.escribir(QStringLiteral("descargas.txt"), GetParam().contenido));
    lector.Abrir_Archivo(1);
    QStringList leidas;
    // The question must come before each read: reading beyond the last line raises an error. For
    // an empty file the loop body never runs.
    while (!lector.FindeArchivo())
        leidas.append(lector.LeerLinea());
    lector.Cerrar_Archivo();
    EXPECT_EQ(leidas, GetParam().lineas);
    // A closed reader still reports the end, so a loop like the one above would stop at once.
    EXPECT_TRUE(lector.FindeArchivo());
}

// CRLF, LF and CR each end a line, even mixed in one file. An end after the last line adds no
// empty line, so "\r\n" alone is one empty line and no bytes are no lines. Blanks are kept. The
// last literal is split so that the "a" of "and" is not taken into the hexadecimal escape.
const CasoLector kCasosLector[] = {
    {"crlf", QByteArray("uno\r\ndos\r\ntres\r\n"), {"uno", "dos", "tres"}},
    {"sin_fin_final", QByteArray("uno\r\ndos"), {"uno", "dos"}},
    {"lf_y_cr", QByteArray("uno\ndos\rtres"), {"uno", "dos", "tres"}},
    {"lineas_en_blanco", QByteArray("uno\r\n\r\n  \r\n"), {"uno", "", "  "}},
    {"vacio", QByteArray(), {}},
    {"solo_fin_de_linea", QByteArray("\r\n"), {""}},
    // Windows-1252, one character per byte: fixed-width columns stay where they are.
    {"windows1252", QByteArray("0001\xD1" "and\xFA \x80 5\r\n"), {QStringLiteral("0001Ñandú € 5")}},
};

INSTANTIATE_TEST_SUITE_P(Casos, LectorArchivoTest, ::testing::ValuesIn(kCasosLector),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(LectorArchivoFallaTest, ArchivoInexistenteYLecturaPasadoElFinal)
{
    EntornoPrueba entorno;
    LectorArchivo lector;
    lector.setUbicacion_Archivo(entorno.ruta(QStringLiteral("no_existe.txt")));
    try {
        lector.Abrir_Archivo(1);
        FAIL() << "no error raised";
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), LectorArchivo::kArchivoNoEncontrado);
    }
    // After a failed open the reader stands at its end, so a read loop would finish without
    // touching a file.
    EXPECT_TRUE(lector.FindeArchivo());

    // The same object is used again: a failed open does not prevent a later one with another
    // location.
    lector.setUbicacion_Archivo(entorno.escribir(QStringLiteral("una.txt"), "sola"));
    lector.Abrir_Archivo();
    EXPECT_EQ(lector.LeerLinea(), QStringLiteral("sola"));
    EXPECT_THROW(lector.LeerLinea(), ErrorSistema);
}

// ---------------------------------------------------------------------------------------------
// File-system component

TEST(SistemaArchivosTest, CopiaReemplazandoYBorra)
{
    EntornoPrueba entorno;
    QByteArray binario;
    // The pattern repeats every 251 bytes, which fits no power-of-two block, so a lost or swapped
    // block would show. It also contains zero and line-end bytes, which a text-mode copy could
    // alter.
    for (int i = 0; i < 200000; ++i)
        binario.append(static_cast<char>(i % 251));
    const QString origen = entorno.escribir(QStringLiteral("XML/QMX.ZIP"), binario);
    const QString destino = entorno.escribir(QStringLiteral("preFTP/QMX.ZIP"), "anterior, más larga que nada");
    SistemaArchivos sistema;

    sistema.copiarArchivo(origen, destino);
    EXPECT_EQ(leerBytes(destino), binario);
    EXPECT_EQ(leerBytes(origen), binario);
    // The listing includes hidden files: the replaced target must be alone, with no temporary file
    // beside it.
    EXPECT_EQ(QDir(entorno.ruta(QStringLiteral("preFTP"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QMX.ZIP")});

    // A doubled separator, as a folder setting ending in "\" gives, names the same file.
    sistema.copiarArchivo(origen, entorno.ruta(QStringLiteral("preFTP//QMX2.ZIP")));
    EXPECT_TRUE(sistema.existeArchivo(entorno.ruta(QStringLiteral("preFTP/QMX2.ZIP"))));

    // Onto itself: nothing changes.
    sistema.copiarArchivo(origen, origen);
    EXPECT_EQ(leerBytes(origen), binario);

    EXPECT_TRUE(sistema.existeArchivo(destino));
    sistema.borrarArchivo(destino);
    EXPECT_FALSE(sistema.existeArchivo(destino));
    // Deleting a file that is already gone is no error.
    EXPECT_NO_THROW(sistema.borrarArchivo(destino));
    // A folder does not count as a file, and neither does an empty path.
    EXPECT_FALSE(sistema.existeArchivo(entorno.ruta(QStringLiteral("preFTP"))));
    EXPECT_FALSE(sistema.existeArchivo(QString()));
}

TEST(SistemaArchivosTest, UnaCopiaQueNoOcurreElevaError)
{
    EntornoPrueba entorno;
    const QString origen = entorno.escribir(QStringLiteral("XML/A.XML"), "<a/>");
    QDir().mkpath(entorno.ruta(QStringLiteral("preFTP/A.XML")));  // a folder under the target's name
    SistemaArchivos sistema;
    struct Caso
    {
        QString origen;
        QString destino;
        long numero;
    };
    // Each row has its own cause and number: the source is missing, the target's folder is
    // missing, or a folder already holds the target's name.
    const Caso casos[] = {
        {entorno.ruta(QStringLiteral("XML/NO.XML")), entorno.ruta(QStringLiteral("preFTP/NO.XML")), SistemaArchivos::kArchivoNoEncontrado},
        {origen, entorno.ruta(QStringLiteral("no_existe/A.XML")), SistemaArchivos::kRutaNoEncontrada},
        {origen, entorno.ruta(QStringLiteral("preFTP/A.XML")), SistemaArchivos::kErrorAcceso},
    };
    for (const Caso &c : casos) {
        try {
            sistema.copiarArchivo(c.origen, c.destino);
            ADD_FAILURE() << "no error raised for " << c.destino.toStdString();
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), c.numero) << c.destino.toStdString();
        }
        // Also holds for the last row, where the name exists but belongs to a folder.
        EXPECT_FALSE(sistema.existeArchivo(c.destino));
    }
    // Deleting a missing file passes quietly, but a folder under that name raises an error.
    EXPECT_THROW(sistema.borrarArchivo(entorno.ruta(QStringLiteral("preFTP/A.XML"))), ErrorSistema);
}

#ifdef Q_OS_LINUX
// A copy that fails part way (here the process may write no file beyond 64 KiB) leaves the target as
// it was and no temporary file in the delivery folder.
TEST(SistemaArchivosTest, UnaCopiaFallidaNoDejaArchivoParcialBajoElNombreFinal)
{
    EntornoPrueba entorno;
    // Both files are written before the limit is lowered, since 300000 bytes would not fit under
    // 65536.
    const QString origen = entorno.escribir(QStringLiteral("XML/QMX.ZIP"), QByteArray(300000, 'x'));
    const QString destino = entorno.escribir(QStringLiteral("preFTP/QMX.ZIP"), "anterior");
    SistemaArchivos sistema;
    rlimit anterior{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the copy can report.
    auto *senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = anterior;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft one
    // again without privileges.
    limite.rlim_cur = 65536;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool fallo = false;
    try {
        sistema.copiarArchivo(origen, destino);
    } catch (const ErrorSistema &) {
        // The outcome is kept for later instead of being checked here, so that the limit and the
        // signal handler are put back first. Both belong to the whole process, and other tests
        // write files too.
        fallo = true;
    }
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);
    EXPECT_TRUE(fallo);
    // The old content shows that the target was not opened for writing before the new data was
    // complete.
    EXPECT_EQ(leerBytes(destino), QByteArray("anterior"));
    EXPECT_EQ(QDir(entorno.ruta(QStringLiteral("preFTP"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("QMX.ZIP")});
}
#endif

} // namespace
