/*
 * Takes the program from launch to a usable main window in one fixed sequence that fills the
 * shared EstadoVandrel and pushes results to the window through its interface. Identity and
 * connections come first because the version gates, switches, updates and lists all run on those
 * connections. A failed gate or a newer release ends the sequence early, and an ErrorSistema stops
 * it with a message that carries the number of the step reached. The two readers at the end turn
 * query results into plain rows and need nothing from the start-up but an open connection.
 */
#include "arranque_vandrel.h"

#include "estado_vandrel.h"
#include "utilidades.h"

#include "common/actualizacion.h"
#include "common/archivo_abierto.h"
#include "common/escritorio.h"
#include "common/identidad.h"
#include "common/version_archivo.h"
#include "components/dialogos.h"
#include "components/formato.h"

#include <QFileInfo>

namespace {

void avisar(const QString &texto)
{
    ui().mensaje(texto, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

// A switch of the settings table: a missing row is inserted with "1", which holds from now on.
qint16 leerInterruptor(Conexion &cn, const QString &propiedad)
{
    cn.setSql(QStringLiteral("select valor from tablasistema where propiedad = ?"), {propiedad});
    Recordset rs;
    cn.crearrs(rs);
    // The query's outcome is judged by Eof alone, so a first run on a database without the row
    // writes the default and answers 1 without reading the table again.
    if (rs.Eof()) {
        cn.setSql(QStringLiteral("insert into tablasistema (propiedad, valor) values (?, '1')"), {propiedad});
        cn.ejecutar();
        return 1;
    }
    // Only the exact text "1" switches it on: "0", an empty value or "01" all give 0.
    const qint16 valor = Formato::texto(rs.campo(QStringLiteral("Valor"))) == QLatin1String("1") ? 1 : 0;
    rs.Close();
    return valor;
}

const QString kAvisoNuevaVersion = QStringLiteral("Existe una nueva actualización. Por favor ejecute la descarga.");

} // namespace

QString TituloVentanaVandrel(const QString &prefijoPerfil, const VersionPrograma &v)
{
    return prefijoPerfil + QStringLiteral("Proceso Vandrel V2B - v") + NumeroVersion(v, 3);
}

QString EtiquetaVersionVandrel(const VersionPrograma &v, const QString &descripcion)
{
    return QStringLiteral("Versión: ") + NumeroVersion(v) + QStringLiteral(" - ") + descripcion;
}

ResultadoInicio Form_Load(EstadoVandrel &estado, VentanaPrincipalVandrel &ventana, LectorNuevoDocumento &lector,
                          const VersionPrograma &version, const QString &descripcionVersion)
{
    // Number of the step under way, declared outside the try so that the catch can still read it.
    // Each step sets it before starting: if ConectarDB raises, the message reports 100. A new step
    // needs its own number, or its failure is reported under the previous one.
    int linea = 20;
    try {
        const QString minimaBDTessora = kVersionMinBDTessoraVandrel;
        const QString minimaBDHistorial = kVersionMinBDHistorialVandrel;
        const QString minimaTessora = kVersionMinTessoraVandrel;
        linea = 50;
        // Needs only the parameters, so the label is already filled if a later step, such as
        // connecting, fails. The caption has to wait for the gateway, which supplies the selected
        // profile.
        ventana.setVersion(EtiquetaVersionVandrel(version, descripcionVersion));
        linea = 60;
        estado.sNombreEquipo = GetNombreEquipo();
        linea = 70;
        estado.sNombreUsuario = GetNombreUsuario();
        linea = 80;
        estado.sVersionPrograma = NumeroVersion(version);
        linea = 90;
        InitObjects(estado);
        linea = 100;
        ConectarDB(estado);
        linea = 110;
        ventana.setTitulo(TituloVentanaVandrel(PrefijoPerfil(estado.gateway().obtenerNombreDePerfilSeleccionado()), version));

        // The gates compare versions as numbers: "1000" is above "406".
        linea = 140;
        if (VersionBaseAnterior(estado.internos(), QStringLiteral("SELECT valor from version where propiedad = 'version'"),
                                QStringLiteral("Valor"), minimaBDTessora)) {
            avisar(QStringLiteral("Necesita tener la versión de base de datos del TESSORA actualizada a nro: ") + minimaBDTessora
                   + QStringLiteral("\r\nDescarguela de nuestra página web\r\n")
                   + QStringLiteral("Sección Software -> \"Actualización Tessora versión 3\" -> \"Tessora 3 - Actualización Base de datos\""));
            escritorio().terminarPrograma(0);
            // The return matters even after asking the program to end: should that call come back,
            // the later steps would otherwise run against a database that is too old.
            return ResultadoInicio::Finalizado;
        }
        linea = 230;
        if (VersionBaseAnterior(estado.historial(), QStringLiteral("{call versionbd}"), QStringLiteral("Version"),
                                minimaBDHistorial)) {
            avisar(QStringLiteral("Necesita tener la versión de base de datos del PROCESOLEGAJO actualizada a nro: ")
                   + minimaBDHistorial);
            escritorio().terminarPrograma(0);
            return ResultadoInicio::Finalizado;
        }
        linea = 320;
        // An empty version (no executable, no version resource) is older than any minimum.
        if (CompararVersiones(obtenerVersionDeTessoraExe(estado.fileInfo), minimaTessora) < 0) {
            avisar(QStringLiteral("Necesita tener la versión del TESSORA actualizada a nro: ") + minimaTessora);
            escritorio().terminarPrograma(0);
            return ResultadoInicio::Finalizado;
        }

        linea = 360;
        LeerConfiguraciones(estado);
        linea = 370;
        // A missing catalogue is only a warning; the start-up goes on.
        if (estado.sINTCAT.trimmed().isEmpty())
            ventana.setCatalogo(QStringLiteral("DEBERIA SELECCIONAR UN CATALOGO PARA OPERAR."), true);
        else
            ventana.setCatalogo(estado.sINTCAT, false);

        linea = 440;
        estado.iUsarRelacionPaises = leerInterruptor(estado.internos(), QStringLiteral("UsarRelacionPaises"));
        linea = 530;
        estado.iUsarLecturaBrokerDeDI = leerInterruptor(estado.internos(), QStringLiteral("UsarLecturaBrokerDeDI"));

        // Operations already transferred, and those whose articles all go under the regime
        // 'Normal - Integral' (articles without a regime do not count), are done.
        linea = 612;
        // Both updates must run before the list is filled, since the list selects rows still
        // marked 'N' and would otherwise show operations that are already finished.
        Conexion &internos = estado.internos();
        internos.setSql(QStringLiteral("update INTN set INTPROCESADO = 'S' where INTPROCESADO = 'N' and fechaTransferidoXml is not null"));
        internos.ejecutar();
        linea = 616;
        // Articles with regimes 'Normal - Integral', 'Normal - Integral' and null count one
        // distinct value, and max returns it, so the operation is closed. One article under
        // another regime makes the count 2 and it stays pending. An operation whose articles all
        // lack a regime forms no group and stays pending too.
        internos.setSql(QStringLiteral(
            "update INTN set INTPROCESADO = 'S' where INTPROCESADO = 'N' and INTNRO in ("
            "select INTNRO from ART where invoiceitemRegime is not null group by INTNRO "
            "having count(distinct invoiceitemRegime) = 1 and max(invoiceitemRegime) = 'Normal - Integral')"));
        internos.ejecutar();

        linea = 620;
        // A failure here is reported by the window itself and does not stop the start-up, whereas
        // one in the sub-regime combo reaches the catch below.
        ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosPendientes));
        linea = 630;
        ventana.CargarCmbSubregimen();

        linea = 640;
        // Callar keeps the check quiet when the program is up to date; the button's handler passes
        // Avisar to the same check so that the operator gets an answer.
        if (ComprobarNuevaVersion(estado.sDireccionDescarga, kAvisoNuevaVersion, AvisoAlDia::Callar)) {
            escritorio().terminarPrograma(0);
            return ResultadoInicio::Finalizado;
        }

        linea = 690;
        internos.setSql(QStringLiteral("select valor  from tablaSistema WHERE propiedad = 'PANTALLAELECCIONKD'"));
        Recordset rs;
        // When this gives false the picker is skipped and the start-up still counts as complete.
        if (internos.crearrs(rs)) {
            linea = 700;
            // Unlike the two switches above, any positive number turns the picker on, not just
            // "1".
            if (enteroDeTexto(Formato::texto(rs.campo(QStringLiteral("Valor")))) > 0) {
                linea = 710;
                // Opened only when the picker is wanted, and before it is shown, because the
                // picker works on this connection.
                estado.cnREGOPERACIONES = estado.gateway().getDataConnectionByEntity(QStringLiteral("REGOPERACIONES"));
                linea = 720;
                ventana.dispararNuevoFormularioKD();
                linea = 730;
                if (!estado.sRutaArchivoElegido.isEmpty()) {
                    const bool existe = QFileInfo(estado.sRutaArchivoElegido).isFile();
                    const bool abierto = ArchivoAbierto(estado.sRutaArchivoElegido);
                    if (existe && !abierto) {
                        linea = 760;
                        // sProcesar takes a modifiable reference, so it gets a copy and the path
                        // kept in the state cannot be changed through it.
                        QString ruta = estado.sRutaArchivoElegido;
                        lector.sProcesar(ruta);
                    } else {
                        linea = 800;
                        // The operator is told which of the two it is, and a share out of reach apart.
                        const QString motivo = motivoApertura(abrirConBloqueo(estado.sRutaArchivoElegido),
                                                              estado.sRutaArchivoElegido);
                        avisar(QStringLiteral("El archivo seleccionado no se encuentra o está abierto\r\n")
                               + estado.sRutaArchivoElegido
                               + (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo));
                        // Cleared so that the refused file does not remain in the state as the
                        // chosen one.
                        estado.sRutaArchivoElegido.clear();
                    }
                }
            }
            linea = 850;
            rs.Close();
        }
        return ResultadoInicio::Completo;
    } catch (const ErrorSistema &e) {
        // Only ErrorSistema is handled here; any other exception leaves Form_Load.
        mostrarError(e, QStringLiteral("Form_Load"), QStringLiteral("frmMain"), TipoObjeto::Formulario, Icono::Exclamacion,
                     linea);
    }
    return ResultadoInicio::Interrumpido;
}

bool cmdUltimaVersion_Click(EstadoVandrel &estado)
{
    if (!ComprobarNuevaVersion(estado.sDireccionDescarga, kAvisoNuevaVersion, AvisoAlDia::Avisar))
        return false;
    escritorio().terminarPrograma(0);
    return true;
}

QVector<FilaInterno> LeerInternos(Conexion &cnINTERNOS, const Sentencia &sentencia)
{
    QVector<FilaInterno> filas;
    cnINTERNOS.setSql(sentencia);
    Recordset rs;
    if (!cnINTERNOS.crearrs(rs))
        return filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto campo = [&rs](const char *nombre) { return Formato::texto(rs.campo(QString::fromLatin1(nombre))); };
        // The values fill FilaInterno by position, so their order must match the struct's fields.
        // They are fetched by column name, so the column order of a "select *" does not matter.
        filas.append({campo("IntNro"), campo("INTALTA"), campo("INTPROCESADO"), campo("INTTYPE"), campo("usuarioLecturaXml"),
                      campo("usuarioTransferidoXml")});
    }
    return filas;
}

QStringList LeerSubregimenes(Conexion &cnSYSTABLAS)
{
    QStringList ids;
    cnSYSTABLAS.setSql(QStringLiteral("Select distinct ID From sta order by id"));
    Recordset rs;
    // As in LeerInternos, false from crearrs gives an empty list, not an error.
    if (!cnSYSTABLAS.crearrs(rs))
        return ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids.append(Formato::texto(rs.campo(0)));
    return ids;
}
