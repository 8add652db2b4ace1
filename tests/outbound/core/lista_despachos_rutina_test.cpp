// The list procedure of the embedded office (db/rutinas), called as the outbound list calls it.
#include "outbound/core/lista_despachos.h"

#include "tests/support/entorno_prueba.h"

#include <gtest/gtest.h>
#include "tests/support/nombre_caso.h"

namespace {

// One call of the procedure. The eleven integers become arguments 3 to 13, between the two dates
// and the search text, which is the fourteenth.
struct CasoLista
{
    const char *nombre;
    // orden, direccion, otros, impo, expo, vandrel, ocultar procesados, enviados, OK, cuits, busqueda
    int args[11];
    const char *valor;
    QStringList despachos;   // expected, in order
};

void PrintTo(const CasoLista &c, std::ostream *os)
{
    *os << c.nombre;
}

// Six declarations, told apart by the last letter of their number, A to F, are enough to make each
// filter of the table drop or keep a known set.
class RutinaLista : public ::testing::TestWithParam<CasoLista>
{
protected:
    void SetUp() override
    {
        entorno.crearOficina();
        // Declarations of 1 to 8 March 2026 (F lies before the range); operations from the platform
        // for all but D.
        entorno.ejecutar(QStringLiteral("HISTORIAL"), QStringLiteral(
            "INSERT INTO CARATULA_CARATULA (DESPACHO, TIPO_IMPO_EXPO, DESTINACION, IDENTIFICADOR_PROPIO, CUIT, "
            "  FECHA_OFICIALIZACION, Xml_Procesado, Xml_B2VFile, Xml_Enviado, Xml_Status) VALUES "
            "('26001IC04000101A', 'I', 'IC04', 'OP1', '30111111118', '2026-03-02 10:00:00', NULL, NULL, NULL, NULL),"
            "('26001EC01000102B', 'E', 'EC01', 'OP2', '30222222228', '2026-03-05 09:00:00', '2026-03-05', 'XYZ_AR_OP2_1', NULL, 'PRC/Ok'),"
            "('26001DJAI000103C', 'D', 'DJAI', 'OP3#1', '30222222228', '2026-03-08 23:30:00', '2026-03-08', 'XYZ_AR_DJAI_OP3', '2026-03-08', 'ENV/Ok'),"
            "('26001IC04000104D', 'I', 'IC04', 'SINVDL', '30222222228', '2026-03-04 12:00:00', NULL, NULL, NULL, NULL),"
            "('26001IC04000105E', 'I', 'IC04', 'OP5', '30222222228', '2026-03-03 08:00:00', NULL, NULL, NULL, 'OK'),"
            "('26001IC04000106F', 'I', 'IC04', 'OP6', '30222222228', '2026-02-20 08:00:00', NULL, NULL, NULL, NULL)"));
        // These rows decide what counts as an operation of the platform: D carries SINVDL, which
        // has no row here, while C carries OP3#1 and is matched to OP3. The waybill of OP6 holds
        // both an underscore and a percent sign so that the searches can show that neither acts as
        // a wildcard. The single CUIT is that of A.
        entorno.ejecutar(QStringLiteral("INTERNOS"), QStringLiteral(
            "INSERT INTO INTN (INTNRO, WaybillReferenceCode, INTTYPE) VALUES "
            "('OP1', 'HAWB1001', 'IP'), ('OP2', 'AWB2002', 'EP'), ('OP3', 'REQ3003', 'D'), "
            "('OP5', 'HAWB5005', 'IP'), ('OP6', 'HAWB_77%', 'IP');"
            "INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES ('OP6', 1, 'FC-0001'), ('OP1', 1, 'FX-9');"
            "INSERT INTO B2V_CuitsFiltro (CUIT) VALUES ('30111111118')"));
    }

    Recordset llamar(const CasoLista &c)
    {
        // The last day counts in full: C is dated 8 March at 23:30 and is still listed.
        QVariantList p{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-08")};
        for (int v : c.args)
            p.append(v);
        p.append(QString::fromUtf8(c.valor));
        auto cn = entorno.conexion(QStringLiteral("INTERNOS"));
        // Two dates, eleven integers and the text make fourteen values, one for each marker. They
        // are bound by position, so a new argument must be added in the same place in both.
        cn->setSql(QStringLiteral("{call sp_Traer_Internos_ProcesoVandrelB2V(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}"), p);
        Recordset rs;
        cn->crearrs(rs);
        return rs;
    }

    EntornoPrueba entorno;
};

TEST_P(RutinaLista, FiltraOrdenaYBusca)
{
    Recordset rs = llamar(GetParam());
    QStringList despachos;
    // An empty result has to pass through here without an error, since one case expects no rows.
    // Of column 0 just the final letter is kept: 26001IC04000104D gives D.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        despachos.append(rs.campo(0).toString().right(1));
    EXPECT_EQ(despachos, GetParam().despachos);
}

// The first case hides D, which is not from the platform, and E, whose status is OK; F lies
// outside the range, which leaves C, B and A from the newest to the oldest. A search with text
// sets the filters aside: IC04000104 finds D although the platform and CUIT filters are on, and
// FC-0001 finds F from February. A search kind with empty text falls back to the filters. Ordering
// by operation gives OP1, OP2, OP3#1, OP5, SINVDL, hence A, B, C, E, D.
INSTANTIATE_TEST_SUITE_P(
    Tabla, RutinaLista,
    ::testing::Values(
        CasoLista{"predeterminado", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0}, "", {"C", "B", "A"}},
        CasoLista{"todo_el_rango", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", {"C", "B", "D", "E", "A"}},
        CasoLista{"ascendente", {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}, "", {"A", "B", "C"}},
        CasoLista{"solo_importaciones", {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, "", {"D", "E", "A"}},
        CasoLista{"solo_exportaciones", {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, "", {"B"}},
        CasoLista{"solo_otros", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, "", {"C"}},
        CasoLista{"impo_y_expo", {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0}, "", {"B", "D", "E", "A"}},
        CasoLista{"ocultar_procesados", {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "", {"D", "E", "A"}},
        CasoLista{"ocultar_enviados", {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "", {"B", "D", "E", "A"}},
        CasoLista{"filtro_de_cuits", {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0}, "", {"A"}},
        CasoLista{"por_interno_ascendente", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", {"A", "B", "C", "E", "D"}},
        CasoLista{"por_interno_descendente", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", {"D", "E", "C", "B", "A"}},
        CasoLista{"busqueda_despacho_sin_filtros", {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1}, "IC04000104", {"D"}},
        CasoLista{"busqueda_interno", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 2}, "op3", {"C"}},
        CasoLista{"busqueda_factura_fuera_del_rango", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 3}, "FC-0001", {"F"}},
        CasoLista{"busqueda_transporte_porcentaje_literal", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 4}, "77%", {"F"}},
        CasoLista{"busqueda_transporte_guion_bajo_literal", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 4}, "_", {"F"}},
        CasoLista{"busqueda_despacho_porcentaje_no_comodin", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, "%", {}},
        CasoLista{"busqueda_sin_texto_usa_los_filtros", {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, "", {"C", "B", "A"}}),
                         PorNombre());

TEST_F(RutinaLista, DiezColumnasEnElOrdenQueLeeLaLista)
{
    // With others set to 1 just C remains. It is the one declaration with a sent date, so none of
    // the ten columns is empty and a swapped pair would mostly show.
    Recordset rs = llamar(CasoLista{"", {0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0}, "", {}});
    ASSERT_EQ(rs.RecordCount(), 1);
    ASSERT_EQ(rs.cantidadCampos(), 10);
    QStringList valores;
    for (int i = 0; i < 10; ++i)
        valores.append(rs.campo(i).toString());
    // Dates come back as day/month/year text without the time, so 23:30 is gone. Position 4 keeps
    // the identifier as stored, OP3#1, and position 5 has it without the suffix.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("26001DJAI000103C"), QStringLiteral("D"), QStringLiteral("08/03/2026"),
                                    QStringLiteral("DJAI"), QStringLiteral("OP3#1"), QStringLiteral("OP3"),
                                    QStringLiteral("XYZ_AR_DJAI_OP3"), QStringLiteral("08/03/2026"),
                                    QStringLiteral("08/03/2026"), QStringLiteral("ENV/Ok")}));
}

} // namespace
