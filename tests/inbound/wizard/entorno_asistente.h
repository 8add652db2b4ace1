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
