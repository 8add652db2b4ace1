/*
 * Loads and saves the values behind a settings window and maintains two relation tables. Loading
 * combines the per-user store, two list queries, two flags already held in the shared
 * EstadoVandrel and the switch rows of tablasistema. Saving writes the per-user store first and
 * the switch rows last, in one transaction. Both directions use the same static switch table, so
 * position i of a check box vector stands for entry i of that table. The relation functions work
 * only on the connection they are given.
 */
#include "configuracion_vandrel.h"

#include "estado_vandrel.h"

#include "common/ajustes_usuario.h"
#include "components/data_gateway.h"
#include "components/formato.h"

namespace {

// LeerConfiguraciones spells these two section names on its own, so a change here must be made
// there too, or saved values would not be found at the next start.
const QString kConfig = QStringLiteral("CONFIG");
const QString kGeneral = QStringLiteral("GENERAL");

// This and guardar fix the application name, so that what one writes the other finds.
QString leer(const QString &seccion, const QString &entrada)
{
    return LeerAjusteUsuario(kAplicacionVandrel, seccion, entrada);
}

void guardar(const QString &seccion, const QString &entrada, const QString &valor)
{
    GuardarAjusteUsuario(kAplicacionVandrel, seccion, entrada, valor);
}

// The rows of an id/description query, shown through `texto`; `elegida` becomes the entry whose id
// equals `id` (the last one that does), or stays -1.
QVector<EntradaLista> leerLista(Conexion &cn, const QString &sentencia, const QString &id, int &elegida,
                                QString (*texto)(const QString &, const QString &))
{
    QVector<EntradaLista> lista;
    cn.setSql(sentencia);
    Recordset rs;
    // When crearrs gives false the list comes back empty and `elegida` keeps the value the caller
    // put there.
    if (cn.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = Formato::texto(rs.campo(0));
            // Compared before the append, so the current size is the position this row is about to
            // take: with two rows already in the list, a match on the third gives 2.
            if (codigo == id)
                elegida = int(lista.size());
            lista.append({codigo, texto(codigo, Formato::texto(rs.campo(1)))});
        }
    }
    rs.Close();
    return lista;
}

} // namespace

const QVector<InterruptorConfiguracion> &interruptoresConfiguracion()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // order is a contract with the check box vectors, which carry no names. The last field of an
    // entry points to a member of EstadoVandrel, which lets the loading loop set the right global
    // without naming it. A new entry also needs its propiedad in kOrden of GrabarConfiguracion, or
    // it would be loaded but not saved.
    static const QVector<InterruptorConfiguracion> lista = {
        {QStringLiteral("usarcodarticuloalternativo"), QStringLiteral("CheckArtAlternativo"),
         QStringLiteral("UTILIZAR Art. ITS"), QStringLiteral("0"), false, &EstadoVandrel::iUsarCodArticuloAlternativo},
        {QStringLiteral("PermitirTransferirDI"), QStringLiteral("PermitirTransferirDI"),
         QStringLiteral("Permitir Transferir DI"), QStringLiteral("0"), true, &EstadoVandrel::iPermitirTransferirDI},
        {QStringLiteral("UsarRelacionPaises"), QStringLiteral("UsarTablaRelacionPaises"),
         QStringLiteral("Usar Relación         Paises"), QStringLiteral("1"), true, &EstadoVandrel::iUsarRelacionPaises},
        {QStringLiteral("UsarLecturaBrokerDeDI"), QStringLiteral("PermitirLeerBroker"),
         QStringLiteral("Leer BrokerRefCode de archivos DI"), QStringLiteral("1"), false,
         &EstadoVandrel::iUsarLecturaBrokerDeDI},
        {QStringLiteral("usarcodarticuloalternativobybznq"), QStringLiteral("CheckArtAlternativobybznq"),
         QStringLiteral("ó UTILIZAR Art. SinModif"), QStringLiteral("0"), false,
         &EstadoVandrel::iUsarCodArticuloAlternativoByZnq},
        {QStringLiteral("DepurarDistintosNormal"), QStringLiteral("chkDepurarDistintosNormal"),
         QStringLiteral("Depurar Sólo Distintos a Normal (caso DI)"), QStringLiteral("0"), true,
         &EstadoVandrel::iDepurarDistintosNormal},
        {QStringLiteral("QuiereSobreEscribirInternoEnVDL"), QStringLiteral("chkQuiereSobreEscribir"),
         QStringLiteral("Sobre Escribir si el interno YA EXISTE"), QStringLiteral("0"), true,
         &EstadoVandrel::iQuiereSobreEscribirInterno},
    };
    return lista;
}

DatosConfiguracion CargarConfiguracion(EstadoVandrel &estado)
{
    // Taken before anything else, so a connection that was not opened raises its error before any
    // setting is read.
    Conexion &cn = estado.internos();
    DatosConfiguracion d;
    d.estadoMercaderia = leer(kConfig, QStringLiteral("PRCESM"));
    d.marca = leer(kConfig, QStringLiteral("AA_MARCA"));
    d.rutaV2B = leer(kConfig, QStringLiteral("FTPDOWN"));

    // The unit list is hidden: the stored unit, or the first one, as the window always kept it.
    d.unidades = leerLista(cn, QStringLiteral("select id,descripcion from unidades order by descripcion"),
                           leer(kConfig, QStringLiteral("INTDUN")), d.unidadElegida,
                           [](const QString &, const QString &descripcion) { return descripcion; });
    // With an empty unit table the index stays -1, so it must be tested before it is used on the
    // list.
    if (d.unidadElegida < 0 && !d.unidades.isEmpty())
        d.unidadElegida = 0;

    // The catalogue is the operator's choice: a stored id that names no catalogue selects none.
    d.catalogos = leerLista(cn, QStringLiteral("select idcatalogo, descripcion from catalogo order by descripcion"),
                            leer(kConfig, QStringLiteral("INTCAT")), d.catalogoElegido,
                            [](const QString &id, const QString &descripcion) {
                                // Id 7 with description "Motores" is shown as "[7] Motores"; the
                                // entry's id field still holds the bare "7".
                                return QStringLiteral("[") + id + QStringLiteral("] ") + descripcion;
                            });

    // These two come from the state, not from the store: LeerConfiguraciones fills them at
    // start-up and GrabarConfiguracion updates both places.
    d.usoAutoABoAI = estado.bUSOAUTO_ABoAI;
    d.aboaiIdArt2 = estado.bABoAI_IDART2;

    for (const InterruptorConfiguracion &i : interruptoresConfiguracion()) {
        cn.setSql(QStringLiteral("select valor from tablasistema where propiedad = ?"), {i.propiedad});
        Recordset rs;
        cn.crearrs(rs);
        // The end-of-data test decides whether the row is missing; the result of crearrs is not
        // looked at.
        if (rs.Eof()) {
            // The row has to exist from here on, because GrabarConfiguracion only updates. For
            // UsarRelacionPaises this inserts "1" and sets its global to 1.
            cn.setSql(QStringLiteral("insert into tablasistema (propiedad, valor) values (?, ?)"),
                      {i.propiedad, i.predeterminado});
            cn.ejecutar();
            estado.*i.global = i.predeterminado == QLatin1String("1") ? 1 : 0;
        } else {
            // The comparison is exact: "01", "true" or an empty valor all give 0.
            estado.*i.global = Formato::texto(rs.campo(0)) == QLatin1String("1") ? 1 : 0;
            rs.Close();
        }
        // Appended on both paths, so the vector keeps one value per switch, in table order.
        d.interruptores.append(estado.*i.global == 1);
    }
    return d;
}

void GrabarConfiguracion(EstadoVandrel &estado, const ValoresConfiguracion &v)
{
    // Fetched first, so that a missing connection stops the save before any field or setting has
    // changed.
    Conexion &cn = estado.internos();
    estado.sPRCESM = v.estadoMercaderia;
    guardar(kConfig, QStringLiteral("PRCESM"), v.estadoMercaderia);
    estado.sINTCAT = v.idCatalogo;
    guardar(kConfig, QStringLiteral("INTCAT"), v.idCatalogo);
    estado.sINTDUN = v.idUnidad;
    guardar(kConfig, QStringLiteral("INTDUN"), v.idUnidad);
    estado.sAA_MARCA = v.marca;
    guardar(kConfig, QStringLiteral("AA_MARCA"), v.marca);
    // The same path goes to two entries; CargarConfiguracion reads back FTPDOWN only.
    guardar(kConfig, QStringLiteral("FTPDOWN"), v.rutaV2B);
    guardar(kGeneral, QStringLiteral("RUTAV2B"), v.rutaV2B);
    estado.bUSOAUTO_ABoAI = v.usoAutoABoAI;
    // Stored as the text "1" or "0" because LeerConfiguraciones takes only "1" as true.
    guardar(kGeneral, QStringLiteral("USOAUTO_ABoAI"), v.usoAutoABoAI ? QStringLiteral("1") : QStringLiteral("0"));
    estado.bABoAI_IDART2 = v.aboaiIdArt2;
    guardar(kGeneral, QStringLiteral("ABoAI_IDART2"), v.aboaiIdArt2 ? QStringLiteral("1") : QStringLiteral("0"));

    // The switches, in the order in which they are saved.
    static const char *const kOrden[] = {"usarcodarticuloalternativo", "usarcodarticuloalternativobybznq",
                                         "PermitirTransferirDI", "UsarRelacionPaises", "UsarLecturaBrokerDeDI",
                                         "DepurarDistintosNormal", "QuiereSobreEscribirInternoEnVDL"};
    const QVector<InterruptorConfiguracion> &lista = interruptoresConfiguracion();
    // Opened after the per-user settings are written, so these are not part of it: when an update
    // below fails, they stay saved while the switch rows go back.
    Transaccion t(cn);
    // The outer loop gives the saving order and the inner one finds the table index, which
    // differs. The second name here, usarcodarticuloalternativobybznq, is entry 4 of the table, so
    // its value is taken from interruptores[4], not [1].
    for (const char *propiedad : kOrden) {
        for (int i = 0; i < lista.size(); ++i) {
            if (lista.at(i).propiedad != QLatin1String(propiedad))
                continue;
            // A vector shorter than the table counts as unchecked for the rest, so an empty one
            // would write "0" to all seven switches.
            const bool marcado = i < v.interruptores.size() && v.interruptores.at(i);
            cn.setSql(QStringLiteral("update tablasistema set valor = ? where propiedad = ?"),
                      {marcado ? QStringLiteral("1") : QStringLiteral("0"), lista.at(i).propiedad});
            cn.ejecutar();
        }
    }
    // Reached only when every update went through without an exception.
    t.commit();
}

QVector<FilaRelacion> leerRelaciones(Conexion &cn, TipoRelacion tipo)
{
    // Any type other than Pais is treated as the unit relation, here and in eliminarRelacion.
    const bool pais = tipo == TipoRelacion::Pais;
    // Both statements give the client's code first and its counterpart second, so a single loop
    // can fill the rows of either table.
    cn.setSql(pais ? QStringLiteral("select PAI, ORI from ORG order by PAI")
                   : QStringLiteral("select UNIDAD, UNIDADMARIA from UNIDADREL order by UNIDAD"));
    Recordset rs;
    QVector<FilaRelacion> filas;
    if (cn.crearrs(rs)) {
        for (; !rs.Eof(); rs.MoveNext())
            filas.append({Formato::texto(rs.campo(0)), Formato::texto(rs.campo(1))});
    }
    rs.Close();
    return filas;
}

long eliminarRelacion(Conexion &cn, TipoRelacion tipo, const FilaRelacion &fila)
{
    // Both columns must match, since one code may be related to several counterparts. Rows that
    // repeat the same pair go together, and the count returned can then exceed one.
    cn.setSql(tipo == TipoRelacion::Pais ? QStringLiteral("delete from ORG where PAI = ? and ORI = ?")
                                         : QStringLiteral("delete from UNIDADREL where UNIDAD = ? and UNIDADMARIA = ?"),
              {fila.codigo, fila.origen});
    return cn.ejecutar();
}
