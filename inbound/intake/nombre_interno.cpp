#include "nombre_interno.h"

#include "common/escritorio.h"
#include "common/linea_comandos.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>
#include <utility>

namespace {

const QString kModulo = QStringLiteral("modEntidadesXML");
const QString kTituloPregunta = QStringLiteral("Proceso Vandrel V2B - Pregunta");
constexpr int kContadorMaximo = 20;

// The operator's "No" starts the program anew and ends this one; the record goes no further. The
// program started is the one running, with its own arguments, wherever it was installed; when it
// cannot be started the operator is told before this one ends.
[[noreturn]] void reiniciarPrograma()
{
    const QString programa = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // Its own command line goes to the new one as it was given.
    if (!escritorio().iniciarPrograma(programa, argumentosParaReiniciar(QCoreApplication::arguments()), VentanaPrograma::Normal))
        ui().mensaje(QStringLiteral("No se pudo iniciar el programa de nuevo:\r\n%1\r\n\r\nEl programa se cerrará; "
                                    "vuelva a iniciarlo.")
                         .arg(programa),
                     Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
    escritorio().terminarPrograma(0);
    throw ErrorSistema(kErrorRegistroAbandonado, QStringLiteral("El operador no aceptó el nombre del interno"));
}

bool existe(Conexion &cn, const QString &nombre, QString &encontrado)
{
    cn.setSql(QStringLiteral("SELECT INTNRO FROM INTN WHERE INTNRO = ?"), {nombre});
    Recordset rs;
    if (!cn.crearrs(rs))
        return false;
    encontrado = Formato::texto(rs.campo(0));
    return true;
}

} // namespace

namespace {

// The name for `nombrePropuesto` and whether the operation stored under it is replaced, asked of the
// operator where it is taken; nothing is written.
EstadoVandrel::DecisionInterno decidirInterno(EstadoVandrel &estado, const QString &nombrePropuesto)
{
    Conexion &cn = estado.internos();
    cn.setSql(QStringLiteral("SELECT Valor FROM tablasistema WHERE propiedad = ?"),
              {QStringLiteral("QuiereSobreEscribirInternoEnVDL")});
    Recordset rs;
    if (cn.crearrs(rs))
        estado.iQuiereSobreEscribirInterno = Formato::texto(rs.campo(0)) == QLatin1String("1") ? 1 : 0;

    QString nombre = nombrePropuesto;
    bool sobreescribir = false;
    int contador = 0;
    for (;;) {
        QString encontrado;
        if (!existe(cn, nombre, encontrado))
            break;
        if (estado.iQuiereSobreEscribirInterno == 1) {
            if (ui().mensaje(QStringLiteral("El interno YA EXISTE en la base de datos!\r\n ¿Desea sobreescribirlo?"),
                             Icono::Ninguno, Botones::SiNo, kTituloPregunta)
                == Respuesta::No)
                reiniciarPrograma();
            sobreescribir = true;
            break;
        }
        // The database compares names without regard to case or trailing blanks, so the row found
        // is taken as the name's owner whatever its spelling: the search goes on to the next number.
        if (contador == kContadorMaximo) {
            ui().mensaje(QStringLiteral("El interno %1 y sus nombres numerados hasta %1@%2 ya existen en la base de "
                                        "datos.\r\nNo se puede crear otro interno con ese nombre.")
                             .arg(nombrePropuesto)
                             .arg(kContadorMaximo),
                         Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
            throw ErrorSistema(kErrorRegistroAbandonado,
                               QStringLiteral("No queda nombre libre para el interno %1").arg(nombrePropuesto));
        }
        ++contador;
        if (contador > 1)
            nombre.chop(3);
        nombre += QLatin1Char('@') + Formato::numero(contador, QStringLiteral("00"));
    }
    if (nombre.contains(QLatin1Char('@'))
        && ui().mensaje(QStringLiteral("El interno YA EXISTE en la base de datos!\r\n ¿Desea crear otro con nombre: %1 ?")
                            .arg(nombre),
                        Icono::Ninguno, Botones::SiNo, kTituloPregunta)
               == Respuesta::No)
        reiniciarPrograma();
    return {nombrePropuesto, nombre, sobreescribir};
}

} // namespace

QString GETInternoTessora(EstadoVandrel &estado, const QString &nombrePropuesto)
{
    EstadoVandrel::DecisionInterno decision;
    if (estado.internoElegido && estado.internoElegido->propuesto == nombrePropuesto)
        decision = *std::exchange(estado.internoElegido, std::nullopt);
    else
        decision = decidirInterno(estado, nombrePropuesto);
    if (decision.sobreescribir)
        eliminarInterno(estado, decision.nombre);
    return decision.nombre;
}

InternoElegido::InternoElegido(EstadoVandrel &estado, const QString &propuesto)
    : m_estado(estado)
{
    m_estado.internoElegido = decidirInterno(estado, propuesto);
}

InternoElegido::~InternoElegido()
{
    m_estado.internoElegido.reset();
}

long eliminarInterno(EstadoVandrel &estado, const QString &interno)
{
    // The order the management product's own deletion uses: the operation's row goes last.
    static const char *const kBorrados[] = {
        "DELETE FROM ART WHERE INTNRO = ?",          "DELETE FROM RequestEntityVdl WHERE INTNRO = ?",
        "DELETE FROM descargas_art WHERE INTERNO = ?", "DELETE FROM descargas WHERE INTERNO = ?",
        "DELETE FROM INTNFLags WHERE INTNRO = ?",    "DELETE FROM flexsV2B WHERE INTERNO = ?",
        "DELETE FROM FACTURAS WHERE interno = ?",    "DELETE FROM INTN WHERE INTNRO = ?",
    };
    Conexion &cn = estado.internos();
    std::optional<Transaccion> propia;
    if (!cn.enTransaccion())
        propia.emplace(cn);
    long filasIntn = 0;
    for (const char *sentencia : kBorrados) {
        cn.setSql(QString::fromLatin1(sentencia), {interno});
        filasIntn = cn.ejecutar();   // the last one is the INTN row's
    }
    if (propia)
        propia->commit();
    return filasIntn;
}

QString GetTipoOperacion(EstadoVandrel &estado, const QString &interno, const QString &pedido)
{
    if (!pedido.isEmpty() && pedido != QLatin1String("CORTO"))
        return pedido;
    try {
        Conexion &cn = estado.internos();
        cn.setSql(QStringLiteral("SELECT INTTYPE FROM INTN WHERE INTNRO = ?"), {interno});
        Recordset rs;
        const QString tipo = cn.crearrs(rs) ? Formato::texto(rs.campo(0)) : QString();
        if (tipo == QLatin1String("D"))
            return QStringLiteral("DJAI");
        if (tipo == QLatin1String("IP"))
            return QStringLiteral("Impo");
        if (tipo == QLatin1String("EP"))
            return QStringLiteral("Expo");
        return {};
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("GetTipoOperacion"), kModulo, TipoObjeto::Modulo, Icono::Exclamacion, 0);
        return {};
    }
}
