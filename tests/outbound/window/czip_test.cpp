/*
 * Exercises cZIP from its option fields to the archives it writes, including deletion, appending,
 * failed calls and encryption. Archives are created in the test environment's folder and read back
 * directly through libzip, so the content is judged independently of the class. A cZIP object
 * keeps its options and file specs between calls, which is why several tests change one setting
 * and call Zip() again on the same object. Failures are expected as ErrorSistema, and the folder
 * or the archive is then examined for anything left behind or altered.
 */
#include "outbound/window/czip.h"

#include "components/error_sistema.h"
#include "tests/support/entorno_prueba.h"
#include "tests/support/herramienta_externa.h"

#include <QDir>
#include <QStandardPaths>

#include <zip.h>

#include <gtest/gtest.h>

namespace {

// The entries of an archive as libzip reads them, with their contents.
QMap<QString, QByteArray> contenido(const QString &ruta)
{
    // The map sorts by entry name, so comparisons of its keys do not depend on the order of
    // entries inside the archive.
    QMap<QString, QByteArray> r;
    int error = 0;
    // ZIP_CHECKCONS makes libzip apply extra consistency checks on opening. An archive that fails
    // them gives an empty map, which the callers' checks on size or names then reject.
    zip_t *za = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za)
        return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // The size reported by libzip is the uncompressed one, so the buffer fits the whole
        // content of the entry.
        QByteArray datos(static_cast<qsizetype>(st.size), '\0');
        if (zip_file_t *f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(f, datos.data(), st.size);
            zip_fclose(f);
        }
        r.insert(QString::fromUtf8(st.name), datos);
    }
    // Closes the archive without writing to it; the names and contents were already copied into
    // the map.
    zip_discard(za);
    return r;
}

class CZipTest : public ::testing::Test
{
protected:
    EntornoPrueba entorno;
};

TEST_F(CZipTest, UnObjetoNuevoTieneSoloLosInterruptoresInvertidos)
{
    cZIP zip;
    const auto &r = zip.registroOpciones();
    for (int i = 0; i < 128; ++i) {
        // These two fields mean "without", so the value 1 in them corresponds to
        // StoreDirectories() and StoreFolderNames() returning false below. The other positions
        // start at 0.
        const bool invertido = i == cZIP::kSinDirectorios || i == cZIP::kSinCarpetas;
        EXPECT_EQ(r[i], invertido ? 1 : 0) << "offset " << i;
    }
    EXPECT_FALSE(zip.StoreDirectories());
    EXPECT_FALSE(zip.StoreFolderNames());
    EXPECT_FALSE(zip.RecurseSubDirs());
    EXPECT_TRUE(zip.ZipFile().isEmpty());
    EXPECT_EQ(zip.FileSpecCount(), 0);
    // Level 2 is the state with both message fields, kDetallado and kSilencioso, at 0, as a new
    // object has them.
    EXPECT_EQ(zip.MessageLevel(), 2);
}

TEST_F(CZipTest, LosInterruptoresEscribenSusCampos)
{
    cZIP zip;
    zip.setRecurseSubDirs(true);
    // Recursion is stored as 2 rather than 1, and the getter still reads it as true.
    EXPECT_EQ(zip.campo(cZIP::kRecursion), 2);
    EXPECT_TRUE(zip.RecurseSubDirs());
    zip.setStoreFolderNames(true);
    // The setter inverts: asking to store folder names clears the field that suppresses them.
    EXPECT_EQ(zip.campo(cZIP::kSinCarpetas), 0);
    zip.setAllowAppend(true);
    EXPECT_EQ(zip.campo(cZIP::kAgregar), 1);
    EXPECT_TRUE(zip.AllowAppend());

    zip.setMessageLevel(0);
    // The level is spread over two fields: level 0 sets kDetallado, level 1 sets kSilencioso, and
    // moving between them must clear the other one.
    EXPECT_EQ(zip.campo(cZIP::kDetallado), 1);
    EXPECT_EQ(zip.campo(cZIP::kSilencioso), 0);
    EXPECT_EQ(zip.MessageLevel(), 0);
    zip.setMessageLevel(5);   // no such level: the fields stay
    EXPECT_EQ(zip.MessageLevel(), 0);
    zip.setMessageLevel(1);
    EXPECT_EQ(zip.campo(cZIP::kDetallado), 0);
    EXPECT_EQ(zip.campo(cZIP::kSilencioso), 1);
    EXPECT_EQ(zip.MessageLevel(), 1);
    zip.setMessageLevel(2);
    EXPECT_EQ(zip.MessageLevel(), 2);
}

TEST_F(CZipTest, EspecificacionesDesdeUnoYFueraDeRango)
{
    cZIP zip;
    zip.AddFileSpec(QStringLiteral("a.xml"));
    zip.AddFileSpec(QStringLiteral("b.xml"));
    EXPECT_EQ(zip.FileSpecCount(), 2);
    EXPECT_EQ(zip.FileSpec(2), QStringLiteral("b.xml"));
    zip.setFileSpec(1, QStringLiteral("c.xml"));
    EXPECT_EQ(zip.FileSpec(1), QStringLiteral("c.xml"));
    // Positions count from one, so with two specs the valid ones are 1 and 2. Zero, one past the
    // end and a negative number must each raise the range error; ADD_FAILURE catches a call that
    // returns normally.
    for (long i : {0L, 3L, -1L}) {
        try {
            zip.FileSpec(i);
            ADD_FAILURE() << i;
        } catch (const ErrorSistema &e) {
            EXPECT_EQ(e.numero(), cZIP::kFueraDeRango);
        }
    }
    zip.ClearFileSpecs();
    EXPECT_EQ(zip.FileSpecCount(), 0);
}

// What the sending step does: one document, the defaults; the archive holds one entry under the
// document's own name, as a standard ZIP tool lists it.
TEST_F(CZipTest, ConLosValoresPredeterminadosUnaEntradaConElNombreDelDocumento)
{
    // The document sits in a subfolder so that the entry name can show that the folder was left
    // out.
    const QString documento = entorno.escribir(QStringLiteral("XML/sub/XYZ_AR_I_40012.xml"), "<Broker2Vandrel/>");
    cZIP zip;
    QStringList mensajes;
    zip.Progress = [&](long, const QString &m) { mensajes << m; };
    zip.setZipFile(entorno.ruta(QStringLiteral("XML/QMX.K3WD94.IMPO.ZIP150528143005")));
    zip.ClearFileSpecs();
    zip.AddFileSpec(documento);
    zip.Zip();
    const auto entradas = contenido(zip.ZipFile());
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas.firstKey(), QStringLiteral("XYZ_AR_I_40012.xml"));
    EXPECT_EQ(entradas.first(), QByteArray("<Broker2Vandrel/>"));
    // The name record holds the specs followed by one extra element, a string with a single null
    // character, which ends the list and counts towards its size.
    EXPECT_EQ(zip.registroNombres(), (QStringList{documento, QString(QChar(0))}));
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.first().contains(QLatin1String("XYZ_AR_I_40012.xml")));
    // Counts hidden files too: the archive is the only file directly in XML, since the document is
    // in sub, so no temporary file remains beside it.
    EXPECT_EQ(QDir(entorno.ruta(QStringLiteral("XML"))).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // This cross-check depends on a tool of the machine; without unzip installed it is skipped and
    // the test still stands on the libzip reading.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        const SalidaHerramienta unzip = ejecutarHerramienta(QStringLiteral("unzip"), {QStringLiteral("-l"), zip.ZipFile()});
        ASSERT_TRUE(unzip.terminada);
        EXPECT_EQ(unzip.codigo, 0);
        const QString &lista = unzip.salida;
        // The leading space matters: a listing with sub/ before the name would not contain this
        // text.
        EXPECT_TRUE(lista.contains(QLatin1String(" XYZ_AR_I_40012.xml"))) << lista.toStdString();
        EXPECT_TRUE(lista.contains(QLatin1String("1 file"))) << lista.toStdString();
    }
}

TEST_F(CZipTest, CarpetasGuardadasBajoLaBaseYMensajesConBarraInvertida)
{
    entorno.escribir(QStringLiteral("base/dir/sub/doc.xml"), "a");
    entorno.escribir(QStringLiteral("base/dir/otro.txt"), "b");
    cZIP zip;
    QStringList mensajes;
    zip.Progress = [&](long cantidad, const QString &m) {
        EXPECT_EQ(cantidad, 1);
        mensajes << m;
    };
    // The spec below is relative to this base, and entry names are too: base/dir/sub/doc.xml is
    // stored as dir/sub/doc.xml.
    zip.setBasePath(entorno.ruta(QStringLiteral("base")));
    zip.setStoreFolderNames(true);
    zip.setRecurseSubDirs(true);
    zip.setZipFile(entorno.ruta(QStringLiteral("a.zip")));
    zip.AddFileSpec(QStringLiteral("dir/*.xml"));
    zip.Zip();
    // Recursion finds the document one folder below the one in the spec, and the pattern leaves
    // out otro.txt. The entry uses forward slashes, while the progress message shows the same path
    // with backslashes.
    EXPECT_EQ(contenido(zip.ZipFile()).keys(), QStringList{QStringLiteral("dir/sub/doc.xml")});
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.first().contains(QLatin1String("dir\\sub\\doc.xml"))) << mensajes.first().toStdString();

    // Quiet: no messages.
    mensajes.clear();
    zip.setMessageLevel(1);
    zip.Zip();
    EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(CZipTest, DeleteQuitaLasEntradasYVuelveAAgregar)
{
    const QString a = entorno.escribir(QStringLiteral("a.xml"), "a");
    const QString b = entorno.escribir(QStringLiteral("b.xml"), "b");
    cZIP zip;
    zip.setZipFile(entorno.ruta(QStringLiteral("x.zip")));
    zip.AddFileSpec(a);
    zip.AddFileSpec(b);
    zip.Zip();
    EXPECT_EQ(contenido(zip.ZipFile()).size(), 2);
    zip.ClearFileSpecs();
    zip.AddFileSpec(a);
    // Delete() works on the current spec list. The full path of a.xml selects the entry stored as
    // a.xml, and only the archive changes: the next Zip() can still read the file from disk.
    zip.Delete();
    // The delete switch is cleared once the call ends; if it stayed set, the following Zip() would
    // delete instead of adding.
    EXPECT_EQ(zip.campo(cZIP::kBorrar), 0);
    EXPECT_EQ(contenido(zip.ZipFile()).keys(), QStringList{QStringLiteral("b.xml")});
    // The next call adds again (a new archive: no append asked).
    zip.Zip();
    // Without append the archive is replaced, so b.xml, which had survived the deletion, is gone.
    EXPECT_EQ(contenido(zip.ZipFile()).keys(), QStringList{QStringLiteral("a.xml")});
    zip.setAllowAppend(true);
    zip.ClearFileSpecs();
    zip.AddFileSpec(b);
    zip.Zip();
    // With append on, a.xml from the previous call is kept and b.xml joins it.
    EXPECT_EQ(contenido(zip.ZipFile()).size(), 2);
}

// The archive call is checked: what cannot be written whole raises an error and leaves no archive.
TEST_F(CZipTest, UnArchivoQueNoSePuedeEscribirEsUnError)
{
    const QString documento = entorno.escribir(QStringLiteral("doc.xml"), "x");
    struct Caso
    {
        const char *nombre;
        QString archivo;
        QString spec;
        bool cancelar;
    };
    // Each case breaks one thing: the target folder, the source document, the operator's consent,
    // or the archive name.
    const Caso casos[] = {
        {"carpeta inexistente", entorno.ruta(QStringLiteral("no/existe/a.zip")), documento, false},
        {"documento inexistente", entorno.ruta(QStringLiteral("b.zip")), entorno.ruta(QStringLiteral("falta.xml")), false},
        {"cancelado", entorno.ruta(QStringLiteral("c.zip")), documento, true},
        {"sin nombre", QString(), documento, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cZIP zip;
        // The handler is set in every case but asks to cancel in just one, so its presence alone
        // does not cause the other failures.
        zip.Cancel = [&](const QString &, bool &cancelar) { cancelar = c.cancelar; };
        zip.setZipFile(c.archivo);
        zip.AddFileSpec(c.spec);
        EXPECT_THROW(zip.Zip(), ErrorSistema);
        if (!c.archivo.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.archivo));
        }
    }
    // The source document must be the only file left in the folder, hidden ones included. This
    // catches temporary files and also covers the case without a name, which has no path to look
    // for.
    EXPECT_EQ(QDir(entorno.carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.xml")});
}

TEST_F(CZipTest, MasDeMilVeintitresEspecificacionesFallanAntesDeEscribir)
{
    const QString documento = entorno.escribir(QStringLiteral("doc.xml"), "x");
    cZIP zip;
    zip.setZipFile(entorno.ruta(QStringLiteral("a.zip")));
    // The same document is added each time: the limit applies to the number of specs, not to
    // distinct files.
    for (int i = 0; i < cZIP::kMaximoEspecificaciones; ++i)
        zip.AddFileSpec(documento);
    EXPECT_NO_THROW(zip.Zip());
    // The 1023 specs plus the closing element make 1024.
    EXPECT_EQ(zip.registroNombres().size(), 1024);
    zip.setZipFile(entorno.ruta(QStringLiteral("b.zip")));
    // Adding one spec too many is accepted here, outside the try block; the range error comes from
    // Zip(), before b.zip is created.
    zip.AddFileSpec(documento);
    try {
        zip.Zip();
        ADD_FAILURE();
    } catch (const ErrorSistema &e) {
        EXPECT_EQ(e.numero(), cZIP::kFueraDeRango);
    }
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFile()));
}

// The error an archive call raised, or an empty text when it raised none.
QString errorDe(cZIP &zip)
{
    // Only ErrorSistema is turned into text; another kind of exception would reach the test and
    // fail it.
    try {
        zip.Zip();
    } catch (const ErrorSistema &e) {
        return e.descripcion();
    }
    return {};
}

// Gives an empty array when the file cannot be opened, so callers check that the first reading is
// not empty: two failed readings would compare equal.
QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adding to an existing archive specs that name no file is a failed call, not an archive rewritten
// with nothing new: the archive stays as it was, byte for byte.
TEST_F(CZipTest, AgregarSinArchivosQueCoincidanFallaYDejaElArchivoComoEstaba)
{
    const QString documento = entorno.escribir(QStringLiteral("doc.xml"), "<a/>");
    struct Caso
    {
        const char *nombre;
        void (cZIP::*interruptor)(bool);
    };
    // Pointers to the setters let one loop body cover the three modes that work on an existing
    // archive.
    const Caso casos[] = {{"agregar", &cZIP::setAllowAppend},
                          {"actualizar si es mas nuevo", &cZIP::setUpdateOnlyIfNewer},
                          {"refrescar", &cZIP::setFreshenFiles}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = entorno.ruta(QStringLiteral("a.zip"));
        // Each case starts from an archive made afresh, not from what the previous mode left.
        QFile::remove(archivo);
        cZIP previo;
        previo.setZipFile(archivo);
        previo.AddFileSpec(documento);
        previo.Zip();
        const QByteArray antes = bytes(archivo);
        ASSERT_FALSE(antes.isEmpty());

        cZIP zip;
        (zip.*c.interruptor)(true);
        zip.setZipFile(archivo);
        const QString patron = entorno.ruta(QStringLiteral("*.txt"));
        // The folder holds no .txt file, so the pattern matches nothing, and the error text must
        // repeat it in full.
        zip.AddFileSpec(patron);
        EXPECT_EQ(errorDe(zip), QStringLiteral("Ningún archivo para comprimir en ") + patron);
        EXPECT_EQ(bytes(archivo), antes);
    }
}

TEST_F(CZipTest, CifradoPideLaClaveUnaVez)
{
    // The content is seven bytes long, the count expected when it is decrypted at the end.
    const QString documento = entorno.escribir(QStringLiteral("doc.xml"), "secreto");
    cZIP zip;
    zip.setEncrypt(true);
    zip.setZipFile(entorno.ruta(QStringLiteral("a.zip")));
    zip.AddFileSpec(documento);
    // Without a handler there is no password: nothing is written.
    EXPECT_THROW(zip.Zip(), ErrorSistema);
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFile()));
    // A prompt that gives a password but cancels is a cancelled prompt: nothing is written either.
    int cancelados = 0;
    // The handler both fills in a password and cancels, which shows that cancelling wins over a
    // usable password.
    zip.PasswordRequest = [&](QString &clave, bool &cancelar) {
        ++cancelados;
        clave = QStringLiteral("clave");
        cancelar = true;
    };
    EXPECT_EQ(errorDe(zip), QStringLiteral("No se indicó la clave del archivo ZIP."));
    EXPECT_EQ(cancelados, 1);
    EXPECT_FALSE(QFileInfo::exists(zip.ZipFile()));

    int pedidos = 0;
    // Replaces the cancelling handler. It leaves the cancel flag untouched, which counts as
    // consent, and gives 300 characters to go past the length limit.
    zip.PasswordRequest = [&](QString &clave, bool &) {
        ++pedidos;
        clave = QString(300, QLatin1Char('k'));
    };
    zip.Zip();
    EXPECT_EQ(pedidos, 1);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(zip.ZipFile()).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(za, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    // Checked separately, because a plain entry could also be read below and would hide that
    // nothing was encrypted.
    EXPECT_NE(st.encryption_method, ZIP_EM_NONE);
    // The password is cut at 254 bytes.
    zip_file_t *f = zip_fopen_index_encrypted(za, 0, 0, QByteArray(254, 'k').constData());
    ASSERT_NE(f, nullptr);
    char datos[16] = {};
    // The buffer has room for 16 bytes, so a result of 7 is the entry's whole length and not a
    // reading cut short by the buffer.
    EXPECT_EQ(zip_fread(f, datos, sizeof datos), 7);
    zip_fclose(f);
    zip_discard(za);
}

} // namespace
