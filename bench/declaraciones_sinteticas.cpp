/*
 * Builds large import and export declarations by inserting rows into two databases, HISTORIAL for
 * the customs declaration and INTERNOS for the operation behind it. The two public functions
 * choose the codes, parties, currency and duty concepts, then hand over to one shared routine that
 * runs both writers in turn. The writers share no totals: each recomputes quantities and prices
 * from the item and subitem numbers, so their formulas and their rule for ungrouped items must
 * change together. Every number is derived from the arguments, and only the dates depend on the
 * day of the run.
 */
#include "declaraciones_sinteticas.h"

#include "components/data_gateway.h"

#include <QDateTime>

namespace DeclaracionesSinteticas {

namespace {

QString cuatro(int n)
{
    // Pads with zeros to at least four digits, so 7 becomes "0007" and 0 becomes "0000"; a longer
    // number is not cut.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Runs one statement with its values on a connection already inside its transaction.
void fila(Conexion &cn, const QString &sql, const QVariantList &valores)
{
    // The values bind to the question marks by position, so each list must follow the column order
    // of its statement.
    cn.setSql(sql, valores);
    cn.ejecutar();
}

// The articles of subitem `s` (1 to 8) of an item: one each for the first six, two for the last two.
int articulosDelSubitem(int s)
{
    // The counts must add up to kArticulosPorItem (6 × 1 + 2 × 2 = 10): the declared total is
    // computed from that constant, while the rows are produced by looping over this function.
    return s <= 6 ? 1 : 2;
}

// Every other item of an import (the even ones) is declared without subitems: its ten articles form
// one group, "0000", so its products name them all and the item's entities are looked up by the pairs
// of article and invoice.
bool sinSubitems(const QString &tipo, int item)
{
    // Both writers ask this for each item, which keeps the "0000" row of one database matched by
    // the "0000" group of the other. In an import of 3 items only item 2 is grouped; an export has
    // none.
    return tipo == QLatin1String("I") && item % 2 == 0;
}

// What the writers need to know about one declaration. The public functions fill it in, except for
// the article count in `d`, which is set just before writing.
struct Partes
{
    Declaracion d;
    QString moneda;        // customs code of the FOB currency
    double cotizacion = 1; // dollars per unit of that currency
    QString posicion;
    QString pais;
    QString tipoInterno;   // INTTYPE of the management product's operation
};

// The header, the items and subitems with their duties on the declaration database.
void escribirHistorial(Conexion &cn, const Partes &p, const QStringList &conceptos)
{
    // Amounts are accumulated in the FOB currency and multiplied by `cotizacion` only when a
    // dollar column is written.
    const Declaracion &d = p.d;
    double fobTotal = 0;
    Transaccion t(cn);
    const QString sqlSubitem =
        QStringLiteral("INSERT INTO ITEMS_SUBITEMS (IDN_DESPACHO, IDN_ITEM, NRO_SUBITEM, CANTIDAD_DECLARADA, "
                       "PRECIO_UNITARIO, MONTO_FOB_DOL, MONTO_FOB, SUFIJOS_DE_VALOR, REFERENCIA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, NULL)");
    // The item number is stored in two forms: as a plain integer in the subitem and duty rows, and
    // as four-digit text in ITEMS_ARTICULOS. Joins between them depend on keeping each form where
    // it is.
    for (int i = 1; i <= d.items; ++i) {
        const bool enUnGrupo = sinSubitems(d.tipo, i);
        double fobItem = 0;
        double cantidadItem = 0;
        for (int s = 1; s <= kSubitemsPorItem; ++s) {
            // Equals the sum of the article quantities the other writer gives the subitem: for
            // subitem 7, 2 × 2 + 7 = 11 here, and 9 + 2 = 11 there.
            const double cantidad = 2.0 * articulosDelSubitem(s) + s;
            const double precio = 10.0 + s;
            const double fob = cantidad * precio;
            if (!enUnGrupo)
                fila(cn, sqlSubitem, {d.despacho, i, cuatro(s), cantidad, precio, fob * p.cotizacion, fob});
            // Accumulated whether or not a subitem row was written, so grouped and ungrouped items
            // have the same totals: 56 units and a FOB of 866.
            fobItem += fob;
            cantidadItem += cantidad;
        }
        if (enUnGrupo) {
            // The single row carries the item's totals, with the average price 866 / 56, about
            // 15.46, so that quantity times price still gives the FOB. The quantity cannot be
            // zero, as the loop above adds all eight subitems.
            fila(cn, sqlSubitem, {d.despacho, i, cuatro(0), cantidadItem, fobItem / cantidadItem, fobItem * p.cotizacion,
                                  fobItem});
        }
        const double fobDolares = fobItem * p.cotizacion;
        // Freight and insurance are fixed per item, which lets the header multiply them by the
        // item count. They are added unconverted to both the currency and the dollar base; this
        // agrees because imports have a rate of 1 and exports carry zero. An import item's base is
        // 866 + 12.5 + 1.25 = 879.75.
        const double flete = d.tipo == QLatin1String("I") ? 12.5 : 0.0;
        const double seguro = d.tipo == QLatin1String("I") ? 1.25 : 0.0;
        fila(cn,
             QStringLiteral("INSERT INTO ITEMS_ARTICULOS (IDN_DESPACHO, NRO_ITEM, POSICION_ARANCELARIA, "
                            "CANTIDAD_ESTADISTICA, UNIDAD_ESTADISTICA, CANTIDAD_DECLARADA, UNIDAD_DECLARADA, "
                            "MONTO_FOB_DIV, MONTO_FOB_DOL, BASE_IMPONIBLE_DIV, BASE_IMPONIBLE_DOL, MONTO_FLETE, "
                            "MONTO_SEGURO, PESO_NETO_KGR, PRECIO_UNITARIO, AJUSTE_A_INCLUIR, AJUSTE_A_DEDUCIR, "
                            "EXISTENCIA_SUBITEM, PAIS_ORIGEN) "
                            "VALUES (?, ?, ?, ?, '07', ?, '07', ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
             {d.despacho, cuatro(i), p.posicion, cantidadItem, cantidadItem, fobItem, fobDolares,
              fobItem + flete + seguro, fobDolares + flete + seguro, flete, seguro, 1.5 * cantidadItem,
              fobItem / cantidadItem, enUnGrupo ? QStringLiteral("N") : QStringLiteral("S"), p.pais});
        // The rate depends on the concept's place in the list, not on its code: 5 %, 6 %, 7 % and
        // so on. The first duty of an import item is 866 × 0.05 = 43.30.
        for (int c = 0; c < conceptos.size(); ++c) {
            fila(cn,
                 QStringLiteral("INSERT INTO ITEMS_LIQUIDACION_ITEM (IDN_DESPACHO, IDN_ITEM, CODIGO_CONCEPTO, "
                                "MONTO_CONCEPTO, BASE_IMPONIBLE, COEFICIENTE, TIPO_OBLIGACION) VALUES (?, ?, ?, ?, ?, ?, 'C')"),
                 {d.despacho, i, conceptos.at(c), fobDolares * (0.05 + 0.01 * c), fobDolares, 0.05 + 0.01 * c});
        }
        fobTotal += fobItem;
    }
    const double fobDolares = fobTotal * p.cotizacion;
    const bool impo = d.tipo == QLatin1String("I");
    const double flete = impo ? 12.5 * d.items : 0.0;
    const double seguro = impo ? 1.25 * d.items : 0.0;
    // The header is written after the items because its FOB is the total their loop accumulates.
    // With no items it would still be written, with zero amounts.
    fila(cn,
         QStringLiteral("INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, "
                        "CUIT, FECHA_OFICIALIZACION, DIVISA_FOB, MONTO_FOB, COD_ADUANA, CONDICION_VENTA, "
                        "ESTADO_DECLARACION, DIVISA_FLETE, DIVISA_SEGURO, MONTO_FLETE, MONTO_SEGURO, BASE_IMPONIBLE, "
                        "COTIZACION_PAGOS, PESO_BRUTO_BULTOS) "
                        "VALUES (?, ?, ?, ?, '30712345678', ?, ?, ?, '001', 'FOB', 'OFIC', ?, ?, ?, ?, ?, 1045.5, ?)"),
         {d.despacho, d.tipo, d.destinacion, d.identificador,
          QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), p.moneda, fobTotal,
          p.moneda, p.moneda, flete, seguro, fobDolares + flete + seguro, 2.0 * d.articulos});
    // Uses the same rates as the items on the total FOB, so each header duty is the sum of its
    // item duties: for two import items, 1732 × 0.05 = 86.60, twice 43.30.
    for (int c = 0; c < conceptos.size(); ++c) {
        fila(cn,
             QStringLiteral("INSERT INTO CARATULA_LIQUIDACIONES (IDN_DESPACHO, CODIGO_CONCEPTO, MONTO_CONCEPTO, "
                            "TIPO_OBLIGACION, MOTIVO_GARANTIA) VALUES (?, ?, ?, 'C', NULL)"),
             {d.despacho, conceptos.at(c), fobDolares * (0.05 + 0.01 * c)});
    }
    t.commit();
}

// The management product's operation: its invoices, grouped articles, the DI file of the import's
// waybill and the parties.
void escribirInternos(Conexion &cn, const Partes &p, const QStringList &partes)
{
    const Declaracion &d = p.d;
    const QString interno = d.identificador;
    // One invoice serves the whole operation. The last five characters include the digit before
    // the series, 7 for imports and 8 for exports, so series 3 gives E-0009-70003 and E-0009-80003
    // and the two kinds do not collide.
    const QString factura = QStringLiteral("E-0009-%1").arg(interno.right(5));
    Transaccion t(cn);
    fila(cn,
         QStringLiteral("INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, INTALTA, "
                        "INTTYPE, INTMFB) VALUES (?, ?, ?, 'S', ?, ?, 'DOL')"),
         {interno, interno, d.proceso, QDate::currentDate().addDays(-2).toString(Qt::ISODate), p.tipoInterno});
    fila(cn, QStringLiteral("INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES (?, 1, ?)"), {interno, factura});
    // The operation's own parties come first in its list of entities; each import article's
    // manufacturer follows, tied to the article line and its invoice.
    for (int e = 0; e < partes.size(); ++e) {
        // The zero article and empty invoice mark a party of the whole operation rather than of
        // one article. The name contains an ampersand and angle brackets, which need escaping in
        // markup, and an accented letter.
        fila(cn,
             QStringLiteral("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, "
                            "EntityName, EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, "
                            "EntityPhone, ItemArtID, InvoiceNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, '')"),
             {interno, e + 1, partes.at(e), QStringLiteral("REF-%1").arg(e + 1),
              QStringLiteral("Parte %1 & Cía <%2>").arg(e + 1).arg(partes.at(e)), e == 0 ? QStringLiteral("AR") : p.pais,
              QStringLiteral("Calle %1").arg(100 + e), QStringLiteral("Ciudad"), QStringLiteral("Estado"),
              QStringLiteral("C%1").arg(1000 + e)});
    }
    const QString sqlEntidad =
        QStringLiteral("INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, "
                       "EntityName, EntityCountry, EntityAddress, EntityCity, EntityState, EntityPostalCode, "
                       "EntityPhone, ItemArtID, InvoiceNumber) VALUES (?, ?, 'Manufacturer', ?, ?, ?, ?, 'Ciudad', "
                       "'Estado', ?, '', ?, ?)");
    const QString sqlGrupo =
        QStringLiteral("INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES (?, ?, ?, ?, ?)");
    // Counts articles across the whole operation and is not reset per item: the first article of
    // item 2 gets 11. The same number goes into ARTORD, idext and ItemArtID, which is what ties an
    // article's rows together.
    int orden = 0;
    for (int i = 1; i <= d.items; ++i) {
        const bool enUnGrupo = sinSubitems(d.tipo, i);
        double cantidadItem = 0;
        double fobItem = 0;
        for (int s = 1; s <= kSubitemsPorItem; ++s) {
            const QString grupo = cuatro(enUnGrupo ? 0 : s);
            double cantidadSubitem = 0;
            for (int a = 1; a <= articulosDelSubitem(s); ++a) {
                ++orden;
                // The first article takes the subitem's variable part and a second one adds 2,
                // giving subitem 8 the quantities 10 and 2.
                const double cantidad = a == 1 ? 2.0 + s : 2.0;
                cantidadSubitem += cantidad;
                // Keeps the real subitem number even when the item is grouped under "0000", so
                // article numbers stay unique within the operation.
                const QString articulo = QStringLiteral("A%1-%2-%3").arg(i).arg(s).arg(a);
                const QString codigo = QStringLiteral("PRC-") + articulo;
                const QString descripcion = QStringLiteral("Artículo %1 del subitem %2 del ítem %3").arg(a).arg(s).arg(i);
                fila(cn,
                     QStringLiteral("INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, "
                                    "otros, Cantidad, idext, factura_nro, descripcion) VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?)"),
                     {interno, cuatro(i), grupo, articulo, codigo, cantidad, QString::number(orden), factura,
                      descripcion});
                // These article rows hang from the process reference, whereas the SUBITEMS rows
                // hang from the broker reference. Exports get neither ART rows nor manufacturers.
                if (d.tipo == QLatin1String("I")) {
                    fila(cn,
                         QStringLiteral("INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, "
                                        "ARTDSC, ARTFAC) VALUES (?, ?, ?, NULL, ?, ?, ?, ?)"),
                         {d.proceso, orden, articulo, codigo, cantidad, descripcion, factura});
                    // The entity number continues after the parties: with two of them, article 1
                    // gets 3 and article 11 gets 13.
                    fila(cn, sqlEntidad,
                         {interno, static_cast<int>(partes.size()) + orden, QStringLiteral("FAB-") + articulo,
                          QStringLiteral("Fábrica %1 & Cía").arg(orden), p.pais, QStringLiteral("Ruta %1").arg(orden),
                          QStringLiteral("F%1").arg(orden), orden, factura});
                }
            }
            cantidadItem += cantidadSubitem;
            fobItem += cantidadSubitem * (10.0 + s);
            if (!enUnGrupo)
                fila(cn, sqlGrupo, {interno, i, grupo, cantidadSubitem, cantidadSubitem * (10.0 + s)});
        }
        if (enUnGrupo)
            fila(cn, sqlGrupo, {interno, i, cuatro(0), cantidadItem, fobItem});
    }
    t.commit();
}

Declaracion agregar(DataGateway &gateway, Partes p, const QStringList &conceptos, const QStringList &partes)
{
    // Must be set before the writers run, since the header's gross weight is computed from it.
    p.d.articulos = p.d.items * kArticulosPorItem;
    escribirHistorial(*gateway.getDataConnectionByEntity(QStringLiteral("HISTORIAL")), p, conceptos);
    // The declaration is already committed when this second transaction begins, so the two
    // databases are not written as one unit.
    escribirInternos(*gateway.getDataConnectionByEntity(QStringLiteral("INTERNOS")), p, partes);
    return p.d;
}

} // namespace

Declaracion agregarImportacion(DataGateway &gateway, int items, int serie)
{
    Partes p;
    // Series 3 gives 26001IC04980003S. The references below use the same series, so repeating it
    // for another import would repeat all its keys.
    p.d.despacho = QStringLiteral("26001IC0498%1S").arg(serie, 4, 10, QLatin1Char('0'));
    p.d.tipo = QStringLiteral("I");
    p.d.destinacion = QStringLiteral("IC04");
    p.d.identificador = QStringLiteral("XYZ_AR_7%1").arg(serie, 4, 10, QLatin1Char('0'));
    p.d.proceso = QStringLiteral("HAWB-7%1").arg(serie, 4, 10, QLatin1Char('0'));
    p.d.items = items;
    // The rate keeps its default of 1, so currency and dollar amounts are equal.
    p.moneda = QStringLiteral("DOL");
    p.posicion = QStringLiteral("9504.50.00.000X");
    p.pais = QStringLiteral("JP");
    p.tipoInterno = QStringLiteral("IP");
    // Import duty, statistics fee and VAT, as the demo office's pending import.
    return agregar(gateway, p, {QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("020")},
                   {QStringLiteral("Importer"), QStringLiteral("Supplier")});
}

Declaracion agregarExportacion(DataGateway &gateway, int items, int serie)
{
    Partes p;
    p.d.despacho = QStringLiteral("26001EC0198%1S").arg(serie, 4, 10, QLatin1Char('0'));
    p.d.tipo = QStringLiteral("E");
    p.d.destinacion = QStringLiteral("EC01");
    p.d.identificador = QStringLiteral("XYZ_AR_8%1").arg(serie, 4, 10, QLatin1Char('0'));
    // An export has no separate waybill, so its INTN row holds the same reference as broker and as
    // waybill.
    p.d.proceso = p.d.identificador;
    p.d.items = items;
    // Sold in euros: each item reads the rate of the day.
    p.moneda = QStringLiteral("060");
    // Makes the currency and dollar columns differ: an item's FOB of 866 is written as 935.28
    // dollars.
    p.cotizacion = 1.08;
    p.posicion = QStringLiteral("2204.21.00.200X");
    p.pais = QStringLiteral("US");
    p.tipoInterno = QStringLiteral("EP");
    // A single concept means one duty row per item, at 5 %: 935.28 × 0.05, about 46.76.
    return agregar(gateway, p, {QStringLiteral("040")}, {QStringLiteral("Exporter"), QStringLiteral("Buyer")});
}

} // namespace DeclaracionesSinteticas
