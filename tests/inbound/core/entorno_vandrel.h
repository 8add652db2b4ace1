#pragma once

#include "common/ajustes_usuario.h"
#include "components/dialogos.h"
#include "inbound/core/arranque_vandrel.h"
#include "inbound/core/estado_vandrel.h"
#include "inbound/core/relaciones.h"
#include "tests/support/entorno_prueba.h"

#include <QVector>

#include <functional>

// A test of the inbound program: its own office, its own per-user store and its own state for the run.
class EntornoVandrel
{
public:
    EntornoVandrel() : ajustes(entorno.ruta(QStringLiteral("usuario.ini"))) {}

    // The state with the connections of the office, as the start-up leaves it.
    EstadoVandrel &conectado()
    {
        estado.cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        estado.cnSYSTABLAS = entorno.conexion(QStringLiteral("SYSTABLAS"));
        estado.cnCATALOGOS = entorno.conexion(QStringLiteral("CATALOGOS"));
        estado.cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        estado.cnNCM = entorno.conexion(QStringLiteral("NCM"));
        return estado;
    }

    // One text of the management database.
    QString valor(const QString &sentencia, const QVariantList &parametros = {})
    {
        Conexion &cn = *entorno.conexion(QStringLiteral("INTERNOS"));
        cn.setSql(sentencia, parametros);
        Recordset rs;
        return cn.crearrs(rs) ? rs.campo(0).toString() : QString();
    }

    EntornoPrueba entorno;
    AjustesUsuarioEnArchivo ajustes;
    EstadoVandrel estado;
};

// The operator at a relation dialog: each showing takes the next answer; an answer of a customs code
// stores it the way the dialog does, an empty one leaves without storing.
class DialogoRelacionGuionado : public DialogoRelacion
{
public:
    struct Llamada
    {
        TipoRelacion tipo;
        QString valorRecibido;
    };
    QStringList respuestas;
    QVector<Llamada> llamadas;

    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override
    {
        antesDePreguntar(Pregunta::Dialogo, definicionRelacion(tipo).titulo);
        llamadas.append({tipo, estado.sValorDialogo});
        const QString valor = estado.sValorDialogo;
        estado.sValorDialogo.clear();
        const QString codigo = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
        if (!codigo.isEmpty())
            f_Grabar(estado, tipo, valor, codigo);
    }
};

// The intake as the start-up reaches it: records the files it is given to read.
class LectorGrabado : public LectorNuevoDocumento
{
public:
    QStringList rutas;
    void sProcesar(QString &ruta) override { rutas.append(ruta); }
};
