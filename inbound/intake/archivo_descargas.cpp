/*
 * Reads the descargas file that an invoice names and stores its lines, like those of the XML
 * items, as rows of DESCARGAS_ART. The reader resolves the name inside the download folder, parses
 * the whole file and only then fills the invoice; GrabarDescargasAdicionales later inserts those
 * lines, numbered after the highest `desord` of the operation. `estado.sInternoActual` must
 * already name that operation when rows are written. Reading shows its failures to the operator
 * and gives false, while the writing functions let errors rise to the caller.
 */
#include "archivo_descargas.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "components/texto_ansi.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/utilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The empty text passes, which is what lets leerLinea accept blank decimals; it tests the whole
// part for emptiness itself. Signs and separators fail.
bool soloDigitos(const QString &t)
{
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

tDescargaAdicional leerLinea(const QString &linea, int numero)
{
    // mid counts from 0, so these are positions 43 to 53 and, below, 54 to 59. On a line that ends
    // earlier mid gives the empty text, so a line cut before position 43 is rejected as having no
    // quantity.
    const QString entera = linea.mid(42, 11).trimmed();
    const QString decimales = linea.mid(53, 6).trimmed();
    if (entera.isEmpty() || !soloDigitos(entera) || !soloDigitos(decimales))
        throw ErrorArchivoDescargas(numero, QStringLiteral("la cantidad (posiciones 43 a 59) no es un número"));
    tDescargaAdicional d;
    // Unlike the quantity, the text fields keep the blanks of their columns.
    d.DIT = linea.mid(4, 16);
    d.Item = linea.mid(20, 4);
    d.Subitem = linea.mid(24, 4);
    d.NCM = linea.mid(28, 12);
    // The file has no decimal separator, so the comma is put in here: "00000000012" and "500000"
    // are read as 12,500000, that is 12.5. Blank decimals count as 0.
    d.Cantidad = Formato::leerNumero(entera + QLatin1Char(',') + (decimales.isEmpty() ? QStringLiteral("0") : decimales));
    d.ExpCtit = linea.mid(69, 10);
    // The inserts below write their own literal 100 and do not read this field, so a change here
    // alone does not reach the table.
    d.FactorPonderacion = 100;
    return d;
}

} // namespace

ErrorArchivoDescargas::ErrorArchivoDescargas(int linea, const QString &motivo)
    : ErrorSistema(kNumero, QStringLiteral("Línea %1 del archivo de descargas: %2").arg(linea).arg(motivo)),
      m_linea(linea)
{
}

QVector<tDescargaAdicional> parsearArchivoDescargas(const QByteArray &contenido)
{
    QStringList lineas = desdeWindows1252(contenido).split(QLatin1Char('\n'));
    // Splitting at the line feed and dropping one carriage return accepts both Windows and Unix
    // line ends.
    for (QString &l : lineas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Only empty lines at the end are dropped. One in the middle, or a last line made of blanks,
    // reaches leerLinea and raises the error.
    while (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    QVector<tDescargaAdicional> r;
    r.reserve(lineas.size());
    // Lines are numbered from 1 for the operator; the first bad line ends the parse and no partial
    // list is returned.
    for (qsizetype i = 0; i < lineas.size(); ++i)
        r.append(leerLinea(lineas[i], static_cast<int>(i + 1)));
    return r;
}

QString rutaArchivoDescargas(const QString &carpetaDescarga, const QString &nombreArchivo)
{
    const QString nombre = nombreArchivo.trimmed();
    // The colon is refused because on Windows "C:a.txt" names a drive although it holds no slash.
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")
        || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) || nombre.contains(QLatin1Char(':'))
        || QDir::isAbsolutePath(nombre))
        return {};
    // A name is never taken relative to the program's working folder.
    if (carpetaDescarga.trimmed().isEmpty())
        return {};
    // The setting is typed on Windows workstations: its backslashes are separators on every system.
    QString carpeta = QDir::fromNativeSeparators(carpetaDescarga).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Adds the separator only when it is missing: "D:\v2b" and "D:\v2b\" with "a.txt" both give
    // "D:/v2b/a.txt".
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta + nombreArchivo;
}

bool FuenteDescargasCarpeta::LEER_ARCHIVO_DITS_ADICIONAL(tProcessInvoice &factura, const QString &nombreArchivo)
{
    // Without a download folder the file has nowhere to be looked for: never beside the program.
    if (m_estado.sFTPDOWN.trimmed().isEmpty()) {
        ui().mensaje(QStringLiteral("El archivo de descargas %1 no se puede buscar: la carpeta de descarga no está "
                                    "configurada.\r\nIndíquela en \"Carpeta V2B (Download)\" de la ventana de "
                                    "Configuración y vuelva a iniciar el programa.")
                         .arg(nombreArchivo),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return false;
    }
    const QString ruta = rutaArchivoDescargas(m_estado.sFTPDOWN, nombreArchivo);
    if (ruta.isEmpty()) {
        ui().mensaje(QStringLiteral("El archivo de descargas \"%1\" no es un nombre de archivo de la carpeta de "
                                    "descarga.\r\nEl XML V2B debe nombrar sólo un archivo, sin carpetas.")
                         .arg(nombreArchivo),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return false;
    }
    // A folder of that name does not count as the file.
    if (!QFileInfo(ruta).isFile()) {
        ui().mensaje(QStringLiteral("El archivo de descargas no ha sido encontrado.\r\nEl proceso requiere el archivo "
                                    "%1 para realizar esta operación.\r\nAsegurese de que todos los archivos adicionales "
                                    "al XML V2B,\r\nse encuentren en la misma carpeta.")
                         .arg(nombreArchivo),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return false;
    }
    try {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly))
            throw ErrorSistema(75, QStringLiteral("Path/File access error"));
        // Parsed into a local list first: a bad line throws to the catch below, since its error is
        // an ErrorSistema too, and the invoice keeps the lines it had.
        const QVector<tDescargaAdicional> lineas = parsearArchivoDescargas(archivo.readAll());
        if (lineas.isEmpty())
            m_estado.bErrorFatalLectura = true;
        // The file the invoice names last gives the invoice's lines: an invoice that names the same
        // file twice carries its lines once. The file is known by the path the file system resolves
        // it to (links followed, and on Windows whatever the letter case of the name), so names that
        // open one file are one file and names that open two files are two.
        factura.descargasAdicionales = lineas;
        factura.rutaArchivoDescargas = QFileInfo(archivo).canonicalFilePath();
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("LEER_ARCHIVO_DITS_ADICIONAL"), QStringLiteral("modGlobal"), TipoObjeto::Modulo,
                     Icono::Exclamacion, 0);
        return false;
    }
    // The flag lives in the shared state and is not reset here. An empty file sets it, and one set
    // before this call also makes the result false, even though the invoice was filled.
    return !m_estado.bErrorFatalLectura;
}

qint32 mayorDesord(EstadoVandrel &estado)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT MAX(desord) FROM DESCARGAS_ART WHERE Interno = ?"), {estado.sInternoActual});
    Recordset rs;
    if (!cn.crearrs(rs))
        return 0;
    // MAX gives one row even when the operation has no descargas, holding NULL, so that case
    // passes through this conversion and not through the return above.
    QString valor = Formato::texto(rs.campo(0));
    return numeroRedondeado(valor);
}

void GrabarDescargasAdicionales(EstadoVandrel &estado, const tProcessInvoice &factura)
{
    if (factura.descargasAdicionales.isEmpty())
        return;
    Conexion &cn = estado.internos();
    const qint32 base = mayorDesord(estado);
    // Raised before each insert: with 3 as the highest stored number, the new rows get 4, 5 and so
    // on. The maximum is read just once, so nothing else may add rows for this operation
    // meanwhile.
    qint32 desord = base;
    for (const tDescargaAdicional &d : factura.descargasAdicionales) {
        cn.setSql(QStringLiteral("INSERT INTO DESCARGAS_ART (Interno, desord, artord, dit, item, subitem, ncm, cantidad, "
                                 "factorponderacion, expctit, factura_nro, idexportacion) "
                                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 100, ?, ?, 0)"),
                  {estado.sInternoActual, ++desord, d.DIT, d.Item, d.Subitem, d.NCM, d.Cantidad, d.ExpCtit,
                   factura.invoiceNumber});
        // One statement for each line, with no transaction opened here; after a failure the
        // earlier rows stay unless the caller holds one.
        cn.ejecutar();
    }
}

void GrabarDescargaXML(EstadoVandrel &estado, const tVehicleItem &item, qint32 desord)
{
    Conexion &cn = estado.internos();
    // A copy, because getNumero rewrites the text it is given and the item is const.
    QString cantidad = item.vehicleItemQuantity;
    // Here `desord` comes from the caller, who must keep it unique within the operation. This
    // insert fills CERTIFICADO_ORIGEN where the one for file lines fills factura_nro. A quantity
    // that is no number is stored as 0.
    cn.setSql(QStringLiteral("INSERT INTO DESCARGAS_ART (Interno, desord, artord, dit, item, subitem, ncm, cantidad, "
                             "factorponderacion, expctit, CERTIFICADO_ORIGEN, idexportacion) "
                             "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 100, ?, ?, 0)"),
              {estado.sInternoActual, desord, item.vehicleItemOriginalDeclarationNumber,
               item.vehicleItemOriginalDeclarationItem, item.vehicleItemOriginalDeclarationSublItem, item.vehicleItemHTS,
               getNumero(cantidad), item.vehicleItemDRIPANumber, item.certificado});
    cn.ejecutar();
}
