#pragma once

#include "inbound/wizard/validador_sufijos.h"
#include "inbound/wizard/vista_asistente.h"
#include "tests/inbound/core/entorno_vandrel.h"

#include <QStringList>

// What the window showed: the label's texts in order and the bar's last state.
class VistaGrabada : public VistaAsistente
{
public:
    QStringList mensajes;
    bool visible = false;
    int minimo = 0;
    int maximo = 0;
    int valor = 0;
    void mensaje(const QString &texto, bool) override { mensajes.append(texto); }
    void barraVisible(bool v) override { visible = v; }
    void barraRango(int a, int b) override { minimo = a; maximo = b; }
    void barraValor(int v) override { valor = v; }
};

// A validator that answers by position from a table (default 0), or raises.
class ValidadorGuionado : public ValidacionSufijos
{
public:
    QHash<QString, int> respuestas;
    bool fallar = false;
    int ValidarSufijos(const QString &posicion, const QString &) override
    {
        if (fallar)
            throw ErrorSistema(5, QStringLiteral("Componente caído"), QStringLiteral("kVALSUF"));
        return respuestas.value(posicion, 0);
    }
};

// The rows of a query on an entity, each as its values joined by "|" (Null as an empty text).
inline QStringList filasDe(EntornoVandrel &p, const QString &entidad, const QString &sql, const QVariantList &valores = {})
{
    Conexion &cn = *p.entorno.conexion(entidad);
    cn.setSql(sql, valores);
    Recordset rs;
    QStringList r;
    if (cn.crearrs(rs)) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList v;
            for (int i = 0; i < rs.cantidadCampos(); ++i)
                v.append(rs.campo(i).toString());
            r.append(v.join(QLatin1Char('|')));
        }
    }
    return r;
}

// The nomenclator of the wizard's tests: 8703.23.10.100A asks for the typed suffix AA, is a LAPI
// position with statistical unit 07 and no specific-duty unit; 8471.30.12.000C asks for nothing,
// statistical unit 01, specific-duty unit 07.
inline void nomencladorAsistente(EntornoVandrel &p)
{
    p.entorno.ejecutar(
        QStringLiteral("NCM"),
        QStringLiteral("INSERT INTO ncm ([001], [002], [003], [012], [020], [059]) VALUES "
                       "('8703.23.10', '100', 'A', '07', ' ', '*'), ('8471.30.12', '000', 'C', '01', '07', '');"
                       "INSERT INTO sufidos (sim, sufijo, detalle) VALUES ('8703.23.10.100', 'AA', 'MARCA')"));
}

// A cleansed operation OP1 ready for the transfer: its INTN row (FOB currency "DOL" related to "USD",
// ajusteafob Null), two articles with PRCCRC "OK" (A1 declared in unit 01, K2 in unit 07), two
// discharge lines, a certificate of origin for item 42 and the flag of an export between related
// firms; catalogue CAT1 already holds K2. Another operation, OTRA, has rows of its own.
inline void operacionTransferible(EntornoVandrel &p)
{
    p.estado.sINTCAT = QStringLiteral("CAT1");
    p.estado.sInternoSeleccionado = QStringLiteral("OP1");
    p.estado.sVersionPrograma = QStringLiteral("1.2.3");
    p.estado.sNombreEquipo = QStringLiteral("PC");
    p.estado.sNombreUsuario = QStringLiteral("USR");
    p.entorno.ejecutar(
        QStringLiteral("INTERNOS"),
        QStringLiteral(
            "INSERT INTO RelacionDivisaVdl (vdl, maria) VALUES ('DOL', 'USD');"
            "INSERT INTO INTN (INTNRO, WaybillReferenceCode, INTTYPE, INTMFB, INTVFL, INTMFL, INTVSG, INTMSG, ajusteafob) "
            "VALUES ('OP1', 'WB-1', 'IP', 'DOL', 12.3456, 'USD', 1.5, 'EUR', NULL),"
            "('OTRA', 'WB-2', 'IP', 'DOL', 1, 'USD', 1, 'USD', 1);"
            "INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ART_ITS, ARTDSC, ItemReferenceCode, PRCNCM, PRCDUN, PRCCAN, "
            "ARTTOT, ARTUNI, PRCORI, ARTPRC, ARTTKG, PRCESM, PRCEUN, PRCECA, PRCSUF, PRCLAP, PRCSCA, ARTBKG, PRCSUN, "
            "ARTFAC, ARTINSACONS, ARTINSTEMP, CERTIFICADO_ORIGEN, FECHA_ARRIBO, FECHA_EMBARQUE, ARTKGU, PRCEST, PRCCRC) VALUES "
            "('OP1', 1, 'A1', 'ALT1', 'A 1', 'Placa', '42', '8471.30.12.000C', '01', 3, 10, 3.33, '310', '200', 1.234, "
            "'NUEVA', '01', 3, 'SIN SUFIJOS', 'N', 3, 1.5, '07', 'F-1', NULL, NULL, 'SI', '2026-01-10', '2025-12-20', 0.4113, 'A', 'OK'),"
            "('OP1', 2, 'K2', NULL, NULL, 'Kit', '43', '8703.23.10.100A', '07', 2, 20000, 10000, 'DE', 'DE', 3000, "
            "'USADA', '07', 2, 'AA(ZETA)-', 'S', NULL, 3100, NULL, 'F-1', 1.25, 2, NULL, '2026-01-10', '2025-12-20', NULL, 'M', 'OK'),"
            "('OTRA', 1, 'Z9', NULL, NULL, 'Ajeno', '1', '8471.30.12.000C', '07', 1, 1, 1, 'CN', 'CN', 1, "
            "'NUEVA', '07', 1, 'SIN SUFIJOS', 'N', 1, 1, '07', 'F-9', NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'OK');"
            "INSERT INTO DESCARGAS_ART (Interno, desord, artord, dit, item, subitem, ncm, cantidad, factorponderacion, expctit, "
            "factura_nro, idexportacion, CERTIFICADO_ORIGEN) VALUES "
            "('OP1', 1, 1, 'D1', 1, 2, 'N1', 2.5, 100, 'E1', 'F-1', 0, 'C1'),"
            "('OP1', 2, 2, 'D2', 3, 4, 'N2', 1, 50, 'E2', 'F-1', 0, NULL),"
            "('OTRA', 1, 1, 'D9', 1, 1, 'N9', 7, 100, 'E9', 'F-9', 0, NULL);"
            "INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID) VALUES ('OP1', 'Certificado_origen', 'CERT-42', 42),"
            "('OTRA', 'Certificado_origen', 'AJENO', 43);"
            "INSERT INTO INTNFLags (INTNRO, FlagName, FlagValue) VALUES ('OP1', 'InvoiceDistributionChannel', '38');"
            "INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES ('OP1', 1, 'F-1')"));
    p.entorno.ejecutar(QStringLiteral("CATALOGOS"),
                       QStringLiteral("INSERT INTO catarticulos (idcatalogo, idarticulo, descripcion, cantidad, Preciounitario) "
                                      "VALUES ('CAT1', 'K2', 'Viejo', 5, 1), ('CAT2', 'A1', 'Otro catálogo', 1, 1)"));
}

// Everything the transfer may write, to compare the databases before and after (times left out).
inline QStringList fotoTransferencia(EntornoVandrel &p)
{
    QStringList r;
    const auto tabla = [&](const char *entidad, const char *sql) {
        r.append(QString::fromLatin1(sql));
        r += filasDe(p, QString::fromLatin1(entidad), QString::fromLatin1(sql));
    };
    tabla("INTERNOS", "SELECT interno, idsubreg, fobdivisas, fobcoddivisas FROM Caratula ORDER BY interno");
    tabla("INTERNOS", "SELECT * FROM SUBITEMS ORDER BY interno, idext");
    tabla("INTERNOS", "SELECT * FROM Descargas ORDER BY Interno, idreg");
    tabla("INTERNOS", "SELECT * FROM FACTURAS ORDER BY interno, ORDEN");
    tabla("INTERNOS", "SELECT * FROM DESPACHO_RESUMEN ORDER BY INTERNO, id");
    tabla("INTERNOS", "SELECT INTNRO, versionV2BTransferidoXml, usuarioTransferidoXml, fechaTransferidoXml IS NULL FROM INTN ORDER BY INTNRO");
    tabla("INTERNOS", "SELECT * FROM ART ORDER BY INTNRO, ARTORD");
    tabla("CATALOGOS", "SELECT * FROM catarticulos ORDER BY idcatalogo, idarticulo");
    return r;
}
