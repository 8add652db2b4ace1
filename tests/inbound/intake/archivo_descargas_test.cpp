/*
 * Checks the path of a fixed-width file of downloads from disk to the database.
 * parsearArchivoDescargas cuts the content into lines and throws with a line number, while
 * rutaArchivoDescargas accepts only names inside the download folder. FuenteDescargasCarpeta puts
 * both together: it fills the invoice or returns false, with a message in the cases that check for
 * one. GrabarDescargasAdicionales then writes the invoice's lines under the current operation.
 */
#include "muestras.h"

#include "inbound/intake/archivo_descargas.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include <gtest/gtest.h>

namespace {

// One line of the file: positions 1-4 unused, DIT, item, subitem, NCM, 2 unused, quantity and its
// decimals, 10 unused, ExpCtit.
QByteArray linea(const char *dit, const char *entera, const char *decimales, const char *exp = "EXP")
{
    // The fields add up to 79 characters. The whole part is padded on its left and the decimals on
    // their right, so the digits meet where the decimal mark belongs. leftJustified and
    // rightJustified do not cut by default, so an argument wider than its field would shift the
    // ones after it.
    return ("0001" + QString::fromLatin1(dit).leftJustified(16) + "00010002000000000000  "
            + QString::fromLatin1(entera).rightJustified(11) + QString::fromLatin1(decimales).leftJustified(6)
            + "RELLENO   " + QString::fromLatin1(exp).leftJustified(10))
        .toLatin1();
}

TEST(ArchivoDescargas, TheSampleFileGivesItsLinesWithBlanksKept)
{
    const auto lineas = parsearArchivoDescargas(muestra(QStringLiteral("descargas.txt")));
    ASSERT_EQ(lineas.size(), 2);   // the empty line at the end is no line
    EXPECT_EQ(lineas[0].DIT, "16001IC04000123A");
    EXPECT_EQ(lineas[0].Item, "0001");
    EXPECT_EQ(lineas[0].Subitem, "0002");
    EXPECT_EQ(lineas[0].NCM, "848210100000");
    EXPECT_DOUBLE_EQ(lineas[0].Cantidad, 12.5);
    // The field keeps its full ten characters; trimming it would lose the blanks expected here.
    EXPECT_EQ(lineas[0].ExpCtit, "EXP1      ");
    // The layout has no column for this factor, so the 100 is set by the parser.
    EXPECT_DOUBLE_EQ(lineas[0].FactorPonderacion, 100);
    EXPECT_DOUBLE_EQ(lineas[1].Cantidad, 3);
}

struct CasoLineaMala
{
    const char *nombre;
    QByteArray contenido;
    // Counted from 1, with good lines included in the count.
    int linea;
};

class LineaMala : public ::testing::TestWithParam<CasoLineaMala>
{
};

TEST_P(LineaMala, IsReportedWithItsNumber)
{
    // Written as try and catch because EXPECT_THROW would not let the case read the line number
    // from the exception.
    try {
        parsearArchivoDescargas(GetParam().contenido);
        FAIL() << "accepted";
    } catch (const ErrorArchivoDescargas &e) {
        EXPECT_EQ(e.linea(), GetParam().linea);
    }
}

// Lines may end in "\r\n" or "\n". An empty line between two others is an error at its own number,
// here 2, unlike one at the end of the file. In LettersInQuantity two good lines come first, so
// the error is at 3.
INSTANTIATE_TEST_SUITE_P(
    ArchivoDescargas, LineaMala,
    ::testing::Values(CasoLineaMala{"ShortLine", linea("A", "1", "0") + "\r\n0001ABC\r\n", 2},
                      CasoLineaMala{"BlankQuantity", linea("A", "", "") + "\n", 1},
                      CasoLineaMala{"LettersInQuantity", linea("A", "1", "0") + "\n" + linea("B", "1", "0") + "\n"
                                                              + linea("C", "12A", "0") + "\n",
                                    3},
                      CasoLineaMala{"EmptyLineInTheMiddle", linea("A", "1", "0") + "\n\n" + linea("B", "1", "0"), 2}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(ArchivoDescargas, OnlyAPlainFileNameInsideTheDownloadFolderIsTaken)
{
    const QString carpeta = QStringLiteral("C:\\FTP\\");
    // The result has forward slashes and a single separator before the name, whether or not the
    // folder ended in one.
    EXPECT_EQ(rutaArchivoDescargas(carpeta, QStringLiteral("d.txt")), "C:/FTP/d.txt");
    EXPECT_EQ(rutaArchivoDescargas(QStringLiteral("/srv/ftp"), QStringLiteral("d.txt")), "/srv/ftp/d.txt");
    // No download folder: the name is not taken relative to the working folder.
    EXPECT_TRUE(rutaArchivoDescargas(QString(), QStringLiteral("d.txt")).isEmpty());
    EXPECT_TRUE(rutaArchivoDescargas(QStringLiteral(" "), QStringLiteral("d.txt")).isEmpty());
    // Both kinds of slash are refused, and so is a drive without one: "c:d.txt" would be taken
    // relative to that drive's current folder.
    for (const char *nombre : {"../d.txt", "..\\d.txt", "sub/d.txt", "/etc/passwd", "C:\\d.txt", "c:d.txt", "..", ""})
        EXPECT_TRUE(rutaArchivoDescargas(carpeta, QString::fromLatin1(nombre)).isEmpty()) << nombre;
}

class FuenteCarpeta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // fuente already exists when this runs, so it has to look up the folder at the time of
        // reading rather than when it is built.
        p.estado.sFTPDOWN = QDir::toNativeSeparators(p.entorno.ruta(QStringLiteral("ftp"))) + QDir::separator();
    }
    bool leer(const QString &nombre) { return fuente.LEER_ARCHIVO_DITS_ADICIONAL(factura, nombre); }

    EntornoVandrel p;
    // Declared after p because it is built from p.estado; members are initialised in the order of
    // their declaration.
    FuenteDescargasCarpeta fuente{p.estado};
    tProcessInvoice factura;
};

TEST_F(FuenteCarpeta, ReadsTheNamedFileOfTheDownloadFolder)
{
    p.entorno.escribir(QStringLiteral("ftp/d.txt"), muestra(QStringLiteral("descargas.txt")));
    EXPECT_TRUE(leer(QStringLiteral("d.txt")));
    EXPECT_EQ(factura.descargasAdicionales.size(), 2);
    EXPECT_FALSE(p.estado.bErrorFatalLectura);
}

TEST_F(FuenteCarpeta, ANameOutsideTheFolderIsRefusedWithAMessage)
{
    // The file really exists one level above the download folder, so the refusal can only come
    // from the name and not from a missing file.
    p.entorno.escribir(QStringLiteral("d.txt"), muestra(QStringLiteral("descargas.txt")));
    EXPECT_FALSE(leer(QStringLiteral("../d.txt")));
    EXPECT_TRUE(factura.descargasAdicionales.isEmpty());
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(p.entorno.dialogos.mensajes[0].texto.contains(QStringLiteral("../d.txt")));
}

TEST_F(FuenteCarpeta, AMissingFileIsAnnounced)
{
    EXPECT_FALSE(leer(QStringLiteral("falta.txt")));
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(p.entorno.dialogos.mensajes[0].texto.startsWith(
        QStringLiteral("El archivo de descargas no ha sido encontrado.\r\nEl proceso requiere el archivo falta.txt para")));
    // A missing file is announced but does not set the fatal flag, in contrast to an empty one
    // below.
    EXPECT_FALSE(p.estado.bErrorFatalLectura);
}

// The first line of the file is valid, yet the invoice stays without lines: a file is taken whole
// or not at all.
TEST_F(FuenteCarpeta, ABadLineTakesNoLineOfTheFile)
{
    p.entorno.escribir(QStringLiteral("ftp/d.txt"), linea("A", "1", "0") + "\n" + linea("B", "x", "0") + "\n");
    EXPECT_FALSE(leer(QStringLiteral("d.txt")));
    EXPECT_TRUE(factura.descargasAdicionales.isEmpty());
    ASSERT_EQ(p.entorno.dialogos.mensajes.size(), 1);
    EXPECT_TRUE(p.entorno.dialogos.mensajes[0].texto.contains(QStringLiteral("LEER_ARCHIVO_DITS_ADICIONAL")));
}

// A single line end gives no lines. That is treated as worse than a missing file, since it sets
// the flag for a fatal reading error.
TEST_F(FuenteCarpeta, AnEmptyFileIsFatal)
{
    p.entorno.escribir(QStringLiteral("ftp/d.txt"), "\r\n");
    EXPECT_FALSE(leer(QStringLiteral("d.txt")));
    EXPECT_TRUE(p.estado.bErrorFatalLectura);
}

TEST(GrabarDescargas, ASecondInvoicesLinesFollowTheFirstOnes)
{
    EntornoVandrel p;
    EstadoVandrel &e = p.conectado();
    // The rows are stored under this operation, which is how the queries below find them.
    e.sInternoActual = QStringLiteral("OP1");
    tProcessInvoice primera, segunda;
    primera.invoiceNumber = QStringLiteral("F1");
    segunda.invoiceNumber = QStringLiteral("F2");
    primera.descargasAdicionales = parsearArchivoDescargas(muestra(QStringLiteral("descargas.txt")));
    // The second invoice gets a copy of one parsed line, so the two invoices have two lines and
    // one.
    segunda.descargasAdicionales = {primera.descargasAdicionales[1]};
    GrabarDescargasAdicionales(e, primera);
    GrabarDescargasAdicionales(e, segunda);
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM DESCARGAS_ART WHERE Interno = 'OP1'")), "3");
    // desord runs on through the operation instead of starting again for each invoice: F1 takes 1
    // and 2, so the line of F2 is number 3.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT factura_nro FROM DESCARGAS_ART WHERE desord = 3")), "F2");
    EXPECT_EQ(p.valor(QStringLiteral("SELECT cantidad FROM DESCARGAS_ART WHERE desord = 1")), "12.5");
    // Three columns are joined into one value to be checked at once; the 100 in the middle is the
    // factor that the parser supplied.
    EXPECT_EQ(p.valor(QStringLiteral("SELECT artord || '/' || factorponderacion || '/' || idexportacion "
                                     "FROM DESCARGAS_ART WHERE desord = 2")),
              "1/100/0");
}

} // namespace
