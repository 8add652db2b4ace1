/*
 * Closes the registered files whose operations are finished, lists those still waiting and copies
 * the chosen one into the shared state. IniciarSelArchivo fixes the order: tidy-up, excluded
 * branch, then the window's list. Two databases take part: INTN supplies the file names and
 * carries the transfer marks, while `Archivos` in the registration database carries the file
 * states. No transaction spans the two here, so a mark is written only after its file was closed.
 */
#include "sel_archivo.h"

#include "estado_vandrel.h"
#include "utilidades.h"

#include "components/dialogos.h"
#include "components/formato.h"

namespace {

Conexion &registro(const EstadoVandrel &estado)
{
    return requerido(estado.cnREGOPERACIONES, QStringLiteral("cnREGOPERACIONES"));
}

// The names of the operations that one step of the tidy-up selects, in the order returned.
QStringList nombresDe(Conexion &internos, const QString &sentencia)
{
    // The names are read in full before the caller starts, because it runs updates on this same
    // connection while it walks the list. Operations that share a file repeat its name.
    QStringList nombres;
    internos.setSql(sentencia);
    Recordset rs;
    if (internos.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext())
            nombres.append(Formato::texto(rs.campo(0)));
    }
    rs.Close();
    return nombres;
}

// The registered file not yet closed whose name or moved name is `nombre`, closed through the
// procedure. False when there is none.
bool cerrarArchivo(Conexion &reg, const QString &nombre)
{
    // The name is bound twice, once for each column. One call closes the file of the first row
    // found; false tells the caller to leave the marks alone.
    reg.setSql(QStringLiteral("select id from Archivos where EstadoID <> 3 and (Nombre = ? or NombreArchivoMovido = ?)"),
               {nombre, nombre});
    Recordset rs;
    if (!reg.crearrs(rs))
        return false;
    // Copied before the recordset closes, since the procedure call below needs the id and reuses
    // the connection.
    const QVariant id = rs.campo(0);
    rs.Close();
    reg.setSql(QStringLiteral("{call dbo.sp_ActualizarEstadoArchivo(?, ?)}"), {id, kArchivoCerrado});
    reg.ejecutar();
    return true;
}

} // namespace

void CerrarArchivosProcesados(EstadoVandrel &estado, int &linea)
{
    Conexion &internos = estado.internos();

    // Operations read that need no transfer. Their own marks stay as they are: the -1 of a DI that
    // cancels a DJAI is what keeps the wizard from cleansing and transferring it. Transferred
    // operations of the same file get mark 2: the file was closed by its read operation, so the
    // second step no longer finds it for them.
    linea = 10;
    const QStringList leidos = nombresDe(internos, QStringLiteral(
        "select nombreArchivoV2BUtilizado from INTN where versionV2BLecturaXml <> 'SIN DATOS' "
        "and versionV2BTransferidoXml = 'SIN DATOS' and marcaEstadoTransferidoTessora <> 0 "
        "and nombreArchivoV2BUtilizado <> ''"));
    for (const QString &nombre : leidos) {
        linea = 20;
        // Nothing open under this name: either it was closed earlier, perhaps by a repeated name
        // in this list, or it is not registered. No mark is touched.
        if (!cerrarArchivo(registro(estado), nombre))
            continue;
        linea = 25;
        // Mark 1 is left out so that operations already marked as done do not go back to 2.
        internos.setSql(QStringLiteral(
                            "update INTN set marcaEstadoTransferidoTessora = 2 where versionV2BTransferidoXml <> 'SIN DATOS' "
                            "and marcaEstadoTransferidoTessora <> 1 and nombreArchivoV2BUtilizado = ?"),
                        {nombre});
        internos.ejecutar();
    }

    // Transferred operations: their file is closed and they are marked as done with it.
    linea = 30;
    // The list is queried only now, after the first step has written its marks, so it reflects
    // them.
    const QStringList transferidos = nombresDe(internos, QStringLiteral(
        "select nombreArchivoV2BUtilizado from INTN where versionV2BTransferidoXml <> 'SIN DATOS' "
        "and marcaEstadoTransferidoTessora <> 1 and nombreArchivoV2BUtilizado <> ''"));
    for (const QString &nombre : transferidos) {
        linea = 40;
        if (!cerrarArchivo(registro(estado), nombre))
            continue;
        linea = 50;
        // The condition covers every transferred operation of the file, not just the one that
        // brought the name. Three operations sharing a file are marked by this one statement, and
        // the two repeats of the name then find the file closed.
        internos.setSql(QStringLiteral(
                            "update INTN set marcaEstadoTransferidoTessora = 1 where versionV2BTransferidoXml <> 'SIN DATOS' "
                            "and marcaEstadoTransferidoTessora <> 1 and nombreArchivoV2BUtilizado = ?"),
                        {nombre});
        internos.ejecutar();
    }
}

qint32 SucursalNoMostrada(EstadoVandrel &estado)
{
    Conexion &internos = estado.internos();
    internos.setSql(QStringLiteral("select valor from tablasistema where propiedad = 'NOMOSTRARESTASUCURSAL'"));
    Recordset rs;
    // The 0 goes into the list's "Sucursal <> ?" like any other value, so it hides branch 0 alone.
    if (!internos.crearrs(rs))
        return 0;
    const QString valor = Formato::texto(rs.campo(0));
    rs.Close();
    // The cast cannot lose digits: enteroDeTexto refuses values beyond 2147483647 in either
    // direction.
    return static_cast<qint32>(enteroDeTexto(valor));
}

QString RutaArchivoRegistrado(const QString &carpetaProcesados, const QString &nombreMovido)
{
    // ".." is refused anywhere in the name, so "a..b.xml" is turned down as well as "..\a.xml".
    if (nombreMovido.isEmpty() || nombreMovido.contains(QLatin1Char('\\')) || nombreMovido.contains(QLatin1Char('/'))
        || nombreMovido.contains(QStringLiteral("..")))
        return {};
    QString carpeta = carpetaProcesados;
    QChar separador = QLatin1Char('\\');
    // The last separator in the folder decides the kind: "D:\datos/proc" takes "/",
    // "D:\datos\proc" takes "\". This must run before the trimming below, which may remove the
    // only separator there is.
    const qsizetype barra = carpeta.lastIndexOf(QLatin1Char('/'));
    if (barra >= 0 && barra > carpeta.lastIndexOf(QLatin1Char('\\')))
        separador = QLatin1Char('/');
    // Removes every trailing separator, so "D:\proc\\" and "a.xml" give "D:\proc\a.xml".
    while (carpeta.endsWith(QLatin1Char('\\')) || carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta + separador + nombreMovido;
}

QVector<ArchivoEnEspera> LeerArchivosEnEspera(EstadoVandrel &estado, qint32 sucursalNoMostrada)
{
    Conexion &reg = registro(estado);
    // State 1 is kArchivoEnEspera. The inner join drops files whose branch has no row in
    // RelacionSucursales, since their folder would be unknown.
    reg.setSql(QStringLiteral(
                   "select a.id, a.nombre, s.rutaprocesados, a.version, a.ReferenceCode, a.BrokerReference, "
                   "a.FechaUltimaEscritura, a.nombreArchivoMovido from Archivos a "
                   "inner join RelacionSucursales s on a.Sucursal = s.sucursal "
                   "where a.estadoid = 1 and a.Sucursal <> ? order by a.FechaUltimaEscritura desc"),
               {sucursalNoMostrada});
    QVector<ArchivoEnEspera> filas;
    Recordset rs;
    if (reg.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            ArchivoEnEspera a;
            a.ReferenceCode = Formato::texto(rs.campo(QStringLiteral("ReferenceCode")));
            a.BrokerReference = Formato::texto(rs.campo(QStringLiteral("BrokerReference")));
            a.Nombre = Formato::texto(rs.campo(QStringLiteral("nombre")));
            a.version = Formato::texto(rs.campo(QStringLiteral("version")));
            a.FechaUltimaEscritura = Formato::texto(rs.campo(QStringLiteral("FechaUltimaEscritura")));
            a.nombreArchivoMovido = Formato::texto(rs.campo(QStringLiteral("nombreArchivoMovido")));
            // A refused name leaves this path empty but the row is still listed; ElegirArchivo
            // turns it down when it is picked.
            a.rutalista = RutaArchivoRegistrado(Formato::texto(rs.campo(QStringLiteral("rutaprocesados"))),
                                                a.nombreArchivoMovido);
            filas.append(a);
        }
    }
    rs.Close();
    return filas;
}

bool CargarCarpetas(EstadoVandrel &estado, qint32 sucursalNoMostrada, QVector<ArchivoEnEspera> &filas)
{
    filas.clear();
    try {
        // The assignment happens only when the whole read succeeded. After an error `filas` is as
        // the clear above left it, empty.
        filas = LeerArchivosEnEspera(estado, sucursalNoMostrada);
        return true;
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2seccion CargarCarpetas en Formulario frmListadoVentas :: %3")
                         .arg(e.descripcion())
                         .arg(e.numero())
                         .arg(e.origen()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
    return false;
}

bool IniciarSelArchivo(EstadoVandrel &estado, VistaSelArchivo &vista)
{
    int linea = 0;
    try {
        // `linea` goes by reference, so the catch reports the inner step, 10 to 50, when the
        // tidy-up fails.
        CerrarArchivosProcesados(estado, linea);
        linea = 60;
        const qint32 sucursal = SucursalNoMostrada(estado);
        linea = 70;
        vista.CargarCarpetasQuery(sucursal);
        return true;
    } catch (const ErrorSistema &e) {
        // Step and error number are written with nothing between them: a setting that is not a
        // number fails at step 60 with error 13 and reads "Error, linea 6013 (Type mismatch)".
        ui().mensaje(QStringLiteral("Error, linea %1%2 (%3) in procedure Form_Load of Formulario frmSelArchivo")
                         .arg(linea)
                         .arg(e.numero())
                         .arg(e.descripcion()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
    return false;
}

bool ElegirArchivo(EstadoVandrel &estado, const ArchivoEnEspera &archivo)
{
    if (archivo.rutalista.isEmpty()) {
        ui().mensaje(QStringLiteral("El archivo \"%1\" no es un nombre dentro de la carpeta de procesados de su sucursal: "
                                    "no se puede leer.")
                         .arg(archivo.nombreArchivoMovido),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
        return false;
    }
    // The three fields are set together and only past the test above, so a refused pick leaves the
    // previous one whole.
    estado.sRutaArchivoElegido = archivo.rutalista;
    estado.sNombreArchivoElegido = archivo.Nombre;
    estado.sNombreArchivoMovidoElegido = archivo.nombreArchivoMovido;
    return true;
}
