#pragma once

#include "outbound/core/lista_despachos.h"

#include <QStringList>
#include <QVector>

// The list of declarations as rows of text, header row first, for the procedures that read the grid.
class GrillaMemoria : public GrillaDespachos
{
public:
    explicit GrillaMemoria(int columnas = 11) : m_columnas(columnas) {}

    int filas() const override { return static_cast<int>(m_filas.size()); }
    int columnas() const override { return m_columnas; }
    QString texto(int fila, int columna) const override { return m_filas.value(fila).value(columna); }
    void prepararEncabezado(const QString &, const QVector<ColumnaLista> &) override {}
    void agregarFila(const QStringList &celdas) override { m_filas.append(celdas); }
    void setFilaActual(int) override {}
    void colorearCelda(int, int, const ColorRGB &) override {}
    void setRepintado(bool) override {}
    void seleccionarFila(int) override {}

    QVector<QStringList> m_filas{QStringList()};   // row 0: the header
    int m_columnas;
};
