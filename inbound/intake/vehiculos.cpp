/*
 * Stores processes whose goods are vehicles, in two shapes told apart by esProcesoTLR1. When no
 * vehicle carries items, ProcesarprocessVehicleTLR1 reads the XML itself and writes one article
 * per vehicle, completed from the catalogue. When vehicles carry items, the caller hands over a
 * filled tProcess, and each item becomes an article and a discharge line, followed by the
 * waybill's entities. Rows are written for the operation in sInternoActual, so it has to be
 * current before the article inserts run. Questions to the operator come before the transaction,
 * messages after the commit of a transaction opened here.
 */
#include "vehiculos.h"
#include "seccion.h"

#include "archivo_descargas.h"
#include "filas_intake.h"
#include "lector_elementos.h"
#include "persistencia.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/marcas_interno.h"
#include "inbound/core/relaciones.h"
#include "inbound/core/utilidades.h"

#include <QHash>

#include <optional>

namespace {

// Works on its own copy, so the caller's text keeps its apostrophes; "L'AUTO" is stored as
// "LAUTO".
QString sinApostrofesVehiculos(QString t)
{
    return t.remove(QLatin1Char('\''));
}

void ejecutarVehiculos(Conexion &cn, const Sentencia &s)
{
    cn.setSql(s);
    cn.ejecutar();
}

void avisarVehiculos(const QString &mensaje)
{
    ui().mensaje(mensaje, Icono::Ninguno, Botones::Aceptar, tituloPrograma());
}

// What the catalogue holds for a part number.
struct EntradaCatalogo
{
    // Tells a catalogue row with empty texts from no row at all. It stays false for a part number
    // catalogued during this same process.
    bool encontrada = false;
    QString sufijos;
    QString ncm;
    QString descripcion;
};

// Writes the rows of a vehicle-item process; gives the closing message.
QString escribirVehiculos(ContextoIntake &ctx, const tProcess &proceso)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    // The lambda and seccionIntake both hold this variable by reference, so an error reports the
    // step reached at that moment, not 1.
    int paso = 1;
    return seccionIntake(QStringLiteral("persistirImportacionVehiculoICR"), paso, [&] {
        // Runs over all vehicles without restarting: vehicles with two items and one item give 1,
        // 2, 3.
        qint32 desord = 0;
        for (const tProcessVehicle &v : proceso.vehicles) {
            for (const tVehicleItem &item : v.vehicleItems) {
                ++desord;
                paso = 2;
                lineaDeItem(ctx.lista, desord, v.vehicleTLR1Number);
                ctx.lista.refrescar();
                paso = 3;
                ejecutarVehiculos(cn, getSQLfromProcessVehicleItems(ctx, proceso, item.vehicleItemIncoterms, proceso.moneda, item));
                paso = 4;
                // The discharge line gets the same running number as the line shown in the list,
                // not the item's own vehicleItemLine, which is what the article stores in ARTORD.
                GrabarDescargaXML(e, item, desord);
            }
        }
        paso = 5;
        for (const tEntity &ent : proceso.waybillEntities)
            ejecutarVehiculos(cn, getSQLfromRequestEntity(e, ent));
        // Returned rather than shown, because the transaction is still open here and would stay
        // open while the operator reads the message.
        return QStringLiteral("Se generó el interno: ") + e.sInternoActual;
    });
}

// The relation questions of a vehicle-item process's articles, before its transaction: the
// articles as escribirVehiculos builds them, in its section and at its step.
void preguntarRelacionesVehiculos(ContextoIntake &ctx, const tProcess &proceso)
{
    PreguntasAntesDelRegistro antes(ctx);
    const int paso = 3;
    seccionIntake(QStringLiteral("persistirImportacionVehiculoICR"), paso, [&] {
        qint32 desord = 0;
        for (const tProcessVehicle &v : proceso.vehicles)
            for (const tVehicleItem &item : v.vehicleItems) {
                // Counts as escribirVehiculos does, so an item has the same list number while its
                // questions are asked and while it is stored.
                lineaDeItem(ctx.lista, ++desord, v.vehicleTLR1Number);
                // The statement is thrown away. Building it is what looks up the unit and the two
                // countries, and so raises the questions; nothing is inserted here.
                getSQLfromProcessVehicleItems(ctx, proceso, item.vehicleItemIncoterms, proceso.moneda, item);
            }
    });
    // Reached only when every item's statement could be built; an error or a cancellation leaves
    // before it.
    antes.terminar();
}

} // namespace

// True only when there is at least one processVehicle and none has a vehicleItem. A single vehicle
// with items makes the whole process the other kind, and a process without vehicles is not TLR1
// either.
bool esProcesoTLR1(const NodoXml &proceso)
{
    const auto vehiculos = proceso.hijos_(QStringLiteral("processVehicle"));
    if (vehiculos.isEmpty())
        return false;
    for (const NodoXml &v : vehiculos)
        if (v.hijo(QStringLiteral("vehicleItem")))
            return false;
    return true;
}

// All six elements are required, so one missing element fails the reading of the vehicle. The TLR1
// number and the item list stay empty, as this kind of process does not use them.
tProcessVehicle procesarvehicleTLR1(const NodoXml &vehiculo)
{
    tProcessVehicle r;
    r.vehiclePartNumber = textoRequerido(vehiculo, QStringLiteral("vehiclePartNumber"));
    QString fob = textoRequerido(vehiculo, QStringLiteral("vehicleFOBValue"));
    r.vehicleFOBValue = getNumero(fob);
    r.vehicleVINCode = textoRequerido(vehiculo, QStringLiteral("vehicleVINCode"));
    r.vehicleManufactureYear = textoRequerido(vehiculo, QStringLiteral("vehicleManufactureYear"));
    r.vehicleModel = textoRequerido(vehiculo, QStringLiteral("vehicleModel"));
    r.vehicleHTS = textoRequerido(vehiculo, QStringLiteral("vehicleHTS"));
    return r;
}

// Replaces what stands between the parentheses of one code and keeps the rest of the text as it
// is. "AM()ZA(1)" with code AM and value "abc" gives "AM(ABC)ZA(1)": the opening parenthesis is at
// 2, the closing one at 3.
QString ImplementarVALORenSufijos(const QString &sufijos, const QString &codigo, const QString &valor)
{
    // The search is case-sensitive and takes the first match. A text without the code gets no
    // value and comes back trimmed and in capitals.
    const qsizetype inicio = sufijos.indexOf(codigo + QLatin1Char('('));
    if (inicio < 0)
        return sufijos.trimmed().toUpper();
    const qsizetype abre = inicio + codigo.size();
    const qsizetype cierra = sufijos.indexOf(QLatin1Char(')'), abre + 1);
    // A code opened but not closed is an error, not a text left alone. In
    // ProcesarprocessVehicleTLR1 it surfaces at step 7 and the whole record is rolled back.
    if (cierra < 0)
        throw ErrorSistema(kErrorResumenDespacho, QStringLiteral("Invalid procedure call or argument"),
                           QStringLiteral("[ ProcesoVandrel.modEntidadesXML.ImplementarVALORenSufijos Linea 3 ]"));
    QString nuevo = valor.toUpper();
    // Codes starting with Z take a number padded to six digits, so year "2019" becomes "002019". A
    // value that does not read as a number stays as the capitalised text.
    if (codigo.startsWith(QLatin1Char('Z'))) {
        bool ok = false;
        const double n = Formato::leerNumero(valor, &ok);
        if (ok)
            nuevo = Formato::numero(n, QStringLiteral("000000"));
    }
    return sufijos.left(abre + 1) + nuevo + sufijos.mid(cierra);
}

Sentencia getSQLfromProcessVehicleTLR1(EstadoVandrel &estado, const tArticuloTLR1 &a)
{
    const int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromInvoicesItems"), paso, [&] {
        // One article is one vehicle, with quantity 1, so the same rounded amount serves as unit
        // price and as total.
        const double fob = redondearComoFormato(a.vehiculo.vehicleFOBValue, QStringLiteral("0.00"));
        // ARTCAN and PRCCAN are the literal 1 in the SQL, so 18 columns take 16 bound values,
        // whose order must follow the column list. ARTNRO receives the vehicle's model, not its
        // part number.
        return Sentencia(QStringLiteral("INSERT INTO ART (ARTNRO, ARTDSC, ARTCAN, ARTUNI, ARTTOT, PRCNCM, PRCLAP, PRCSUF, "
                                        "PRCDUN, PRCEUN, INTNRO, ARTORD, PRCSUN, PRCCAN, ARTCAT, SUF_VIN, PRCORI, "
                                        "SUF_ANIO_FAB) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                         {sinApostrofesVehiculos(a.vehiculo.vehicleModel), sinApostrofesVehiculos(a.descripcion), fob, fob,
                          sinApostrofesVehiculos(a.posicion), QStringLiteral("n"), sinApostrofesVehiculos(a.sufijos), QStringLiteral("07"),
                          QStringLiteral("07"), estado.sInternoActual, a.orden, QString(), sinApostrofesVehiculos(estado.sINTCAT),
                          a.vehiculo.vehicleVINCode, QStringLiteral("BA"), a.vehiculo.vehicleManufactureYear});
    });
}

void ProcesarprocessVehicleTLR1(ContextoIntake &ctx, const NodoXml &proceso)
{
    EstadoVandrel &e = ctx.estado;
    int paso = 1;
    seccionLectorDocumento(QStringLiteral("ProcesarprocessVehicleTLR1"), paso, [&] {
        // The waybill reference is passed below as the broker reference too, as this path reads no
        // separate one.
        const QString referencia = textoRequerido(elementoRequerido(proceso, QStringLiteral("processWaybill")),
                                         QStringLiteral("waybillReferenceCode"));
        paso = 2;
        const auto elementos = proceso.hijos_(QStringLiteral("processVehicle"));
        // The first vehicle's currency stands for the whole operation; the currency of the others
        // is not read.
        const QString moneda = elementos.isEmpty()
                                   ? textoRequerido(proceso, QStringLiteral("processVehicle"))   // fails: no vehicle
                                   : textoRequerido(elementos.first(), QStringLiteral("vehicleFOBCurrency"));
        paso = 3;
        // Every vehicle is read before anything is written: a missing element stores nothing.
        QVector<tProcessVehicle> vehiculos;
        for (const NodoXml &v : elementos)
            vehiculos.append(procesarvehicleTLR1(v));
        e.sTipoOperacionTL = QStringLiteral("TL");

        // The catalogue rows are reached through the operation's connection, by the name the
        // catalogue's entity is configured with, so that they are written in the record's transaction
        // and undone with it.
        Conexion &cn = e.internos();
        const QString catalogo = cn.tablaDeOtraBase(QStringLiteral("CATALOGOS"), QStringLiteral("catarticulos"));
        paso = 4;
        // Has to stay in a named variable until getSQLfromImportProcess has run. Were it destroyed
        // earlier, that statement could ask the operator with the transaction already open.
        const auto interno = elegirInternoImportProcess(e, referencia, referencia, QStringLiteral("TL"));
        // An error before commit() undoes the INTN row, the articles and any new catalogue rows
        // together.
        Transaccion t(cn);
        ejecutarVehiculos(cn, getSQLfromImportProcess(e, referencia, referencia, QStringLiteral("TL"), moneda));
        // Each part number is looked up (and, when new, catalogued) once per process.
        QHash<QString, EntradaCatalogo> vistos;
        qint32 contador = 0;
        for (const tProcessVehicle &v : vehiculos) {
            paso = 5;
            // Spaces are dropped before the lookup, so "AB 12" and "AB12" share one catalogue row
            // and one entry in vistos.
            const QString idArticulo = QString(v.vehiclePartNumber).remove(QLatin1Char(' '));
            auto it = vistos.find(idArticulo);
            if (it == vistos.end()) {
                EntradaCatalogo c;
                // The table name is put into the text because it cannot be a bound value; the
                // catalogue and part number are bound.
                cn.setSql(QStringLiteral("SELECT Sufijos, NCM, Descripcion FROM %1 WHERE idcatalogo = ? AND idarticulo = ?")
                              .arg(catalogo),
                          {e.sINTCAT, idArticulo});
                Recordset rs;
                if (cn.crearrs(rs)) {
                    c.encontrada = true;
                    c.sufijos = Formato::texto(rs.campo(0));
                    c.ncm = Formato::texto(rs.campo(1));
                    c.descripcion = Formato::texto(rs.campo(2));
                } else {
                    paso = 6;
                    // A new part is catalogued with the HTS of the first vehicle that bears it.
                    // The entry kept in vistos stays not found, so later vehicles with that part
                    // keep their own HTS and get no suffixes or description.
                    ejecutarVehiculos(cn, Sentencia(QStringLiteral("INSERT INTO %1 (idcatalogo, idarticulo, Sufijos, NCM, Descripcion) "
                                                                            "VALUES (?, ?, '', ?, '')")
                                                                 .arg(catalogo),
                                           {e.sINTCAT, idArticulo, v.vehicleHTS}));
                }
                it = vistos.insert(idArticulo, c);
            }
            tArticuloTLR1 a;
            a.vehiculo = v;
            a.posicion = v.vehicleHTS;
            if (it->encontrada) {
                a.sufijos = it->sufijos;
                a.descripcion = it->descripcion;
                // The vehicle's own HTS wins over the catalogue's NCM, except when it is exactly
                // this value.
                if (v.vehicleHTS == QLatin1String("99999999999X"))
                    a.posicion = it->ncm;
            }
            paso = 7;
            // The values go into this article's copy of the suffixes. The entry in vistos keeps
            // the catalogue's text, so the next vehicle with the same part starts from it and not
            // from this one's VIN.
            if (!a.sufijos.isEmpty() && !v.vehicleVINCode.isEmpty())
                a.sufijos = ImplementarVALORenSufijos(a.sufijos, QStringLiteral("AM"), v.vehicleVINCode);
            if (!a.sufijos.isEmpty() && !v.vehicleManufactureYear.isEmpty())
                a.sufijos = ImplementarVALORenSufijos(a.sufijos, QStringLiteral("ZA"), v.vehicleManufactureYear);
            paso = 8;
            a.orden = ++contador;
            ejecutarVehiculos(cn, getSQLfromProcessVehicleTLR1(e, a));
        }
        // Must come before commit() so that the stamp is stored or undone with the rows.
        ctx.sellarInterno(e.sInternoActual);
        t.commit();
    });
    // Outside the section, so it is reached only once the commit has succeeded.
    ctx.registroGuardado();
}

// Runs twice per item: first from preguntarRelacionesVehiculos for its questions, then to store
// the article. The step tells which value failed: 2 the unit, 3 the origin, 4 the provenance.
Sentencia getSQLfromProcessVehicleItems(ContextoIntake &ctx, const tProcess & /*proceso*/, const QString &incoterms,
                                        const QString &moneda, const tVehicleItem &item)
{
    int paso = 1;
    return seccionIntake(QStringLiteral("getSQLfromProcessVehicleItems"), paso, [&] {
        EstadoVandrel &e = ctx.estado;
        const double cantidad = Formato::leerNumero(item.vehicleItemQuantity);
        paso = 2;
        const QString unidad = unidadRelacionada(ctx, item.vehicleItemMeasureUnity);
        paso = 3;
        const QString origen = paisRelacionado(ctx, item.vehicleItemCountryOfOrigin);
        paso = 4;
        const QString procedencia = paisRelacionado(ctx, item.paisProcedRaf);
        paso = 5;
        QString linea = item.vehicleItemLine;
        QString referencia = item.vehicleItemReferenceCode;
        // 32 columns take 23 bound values; the rest are literals, among them gross weight 0. The
        // totals are worked out here from the quantity, to four decimals: 3 units at 10.5 give
        // 31.5. The origin is bound twice, for ARTORG and PRCORI. Commas in the declaration number
        // become points, and apostrophes in the certificate become spaces.
        return Sentencia(
            QStringLiteral("INSERT INTO ART (INTNRO, PRCSUF, ARTFAC, FACCDV, FACMON, ARTORD, ARTNRO, ARTDSC, PRCNCM, "
                           "ARTCAN, PRCCAN, ARTUNI, ARTTOT, ARTKGU, ARTTKG, ARTBKG, ItemReferenceCode, PRCDUN, ARTORG, "
                           "PRCORI, ARTPRC, sufMarca, sufModelo, sufAnio, vdl_orderItemOrderNumber, "
                           "vdl_orderItemItemNumber, ARTINSACONS, ARTINSTEMP, DECLARACION_CANCELA, ITEM_CANCELA, "
                           "SUBITEM_CANCELA, CERTIFICADO_ORIGEN) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "0, ?, ?, ?, ?, ?, '', '', '', 0, 0, 0, 0, ?, ?, ?, ?)"),
            {e.sInternoActual, item.sufijo, incoterms, moneda, numeroRedondeado(linea), item.vehicleItemPartNumber,
             item.vehicleItemDescription, getFormatoNCM(item.vehicleItemHTS), cantidad, cantidad,
             item.vehicleItemUnitFOBValue, redondearComoFormato(cantidad * item.vehicleItemUnitFOBValue, QStringLiteral("0.0000")),
             item.vehicleItemUnitNetWeight,
             redondearComoFormato(cantidad * item.vehicleItemUnitNetWeight, QStringLiteral("0.0000")), numeroRedondeado(referencia),
             unidad, origen, origen, procedencia,
             QString(item.vehicleItemOriginalDeclarationNumber).replace(QLatin1Char(','), QLatin1Char('.')),
             numeroCuatroDigitos(item.vehicleItemOriginalDeclarationItem),
             numeroCuatroDigitos(item.vehicleItemOriginalDeclarationSublItem),
             QString(item.certificado).replace(QLatin1Char('\''), QLatin1Char(' '))});
    });
}

// Only the first vehicle, and its first item's import type, decide the reference. With
// "TLR112345", ICR3 gives "I300012345" (10 characters, accepted) and ICR1 gives "I10012345" (9,
// accepted); one more digit sets demasiadoLarga, and the reference is still returned for the
// caller to judge.
QString referenciaBrokerVehiculo(const tProcess &proceso, QString &tipo, bool &demasiadoLarga)
{
    demasiadoLarga = false;
    tipo.clear();
    if (proceso.vehicles.isEmpty())
        return {};
    const tProcessVehicle &v = proceso.vehicles.first();
    const QString numero = QString(v.vehicleTLR1Number).remove(QLatin1String("TLR1"));
    if (!v.vehicleItems.isEmpty())
        tipo = v.vehicleItems.first().vehicleItemImportType;
    if (tipo == QLatin1String("ICR3")) {
        const QString r = QStringLiteral("I3000") + numero;
        demasiadoLarga = r.size() > 10;
        return r;
    }
    if (tipo == QLatin1String("ICR1")) {
        const QString r = QStringLiteral("I100") + numero;
        demasiadoLarga = r.size() > 9;
        return r;
    }
    // With another type the reference is empty, but tipo still holds what the item said.
    return {};
}

// Writes no INTN row: the operation must already be current when this is called.
void persistirImportacionVehiculoICR(ContextoIntake &ctx, const tProcess &proceso)
{
    Conexion &cn = ctx.estado.internos();
    preguntarRelacionesVehiculos(ctx, proceso);
    // Opened only when the caller has no transaction. Otherwise the rows join the caller's, and
    // committing them is left to the caller.
    std::optional<Transaccion> propia;
    if (!cn.enTransaccion())
        propia.emplace(cn);
    const QString mensaje = escribirVehiculos(ctx, proceso);
    if (propia)
        propia->commit();
    avisarVehiculos(mensaje);
}

void persistirProcesoVehiculo(ContextoIntake &ctx, const tProcess &proceso, const QString &referenciaBroker)
{
    EstadoVandrel &e = ctx.estado;
    Conexion &cn = e.internos();
    QString mensaje;
    {
        // This block ends the transaction and the chosen name before the message appears; mensaje
        // is declared outside it to outlive them.
        const auto interno = elegirInternoImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                                        QStringLiteral("IP"));
        preguntarRelacionesVehiculos(ctx, proceso);
        Transaccion t(cn);
        ejecutarVehiculos(cn, getSQLfromImportProcess(e, proceso.waybillBrokerReference, proceso.waybillReferenceCode,
                                             QStringLiteral("IP"), proceso.moneda));
        // The operation was named from the process's own references; the broker reference given by
        // the caller is a separate value, so it is set once the INTN row exists.
        ejecutarVehiculos(cn, Sentencia(QStringLiteral("UPDATE INTN SET BrokerReferenceCode = ? WHERE INTNRO = ?"),
                               {referenciaBroker, e.sInternoActual}));
        mensaje = escribirVehiculos(ctx, proceso);
        ctx.sellarInterno(e.sInternoActual);
        t.commit();
    }
    ctx.registroGuardado();
    avisarVehiculos(mensaje);
}
