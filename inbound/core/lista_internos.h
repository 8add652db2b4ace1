#pragma once

#include <QString>
#include <QVector>

struct EstadoVandrel;

// The main window's data of one operation: the step-3 counters of its articles and its discharge
// total, and the grid of its invoice totals. Every statement names the operation by a bound value.

// The list's other queries (the pending operations are kSentenciaInternosPendientes).
inline const QString kSentenciaInternosTodos = QStringLiteral("select * from INTN order by intalta desc");
inline const QString kSentenciaInternosPorNombre =
    QStringLiteral("select * from INTN WHERE intprocesado = 'N' order by intnro ");

// The six article counters and the discharge total of an operation.
struct EstadisticasInterno
{
    long total = 0;        // every article
    long enCatalogo = 0;   // PRCEST 'A'
    long nuevos = 0;       // PRCEST empty or NULL
    long erroneos = 0;     // PRCCRC other than 'OK' (NULL not counted)
    long errPos = 0;       // PRCCRC 'POS'
    long errSuf = 0;       // PRCCRC 'SUF'
    // The sum of the operation's DESCARGAS_ART.CANTIDAD, rounded to three decimals (0 without rows).
    double descargas = 0;
};
// A failure raises ErrorSistema.
EstadisticasInterno LeerEstadisticasInterno(EstadoVandrel &estado, const QString &interno);

// One invoice group of the operation's articles: invoice, the sum of its totals, condition of sale
// and currency, as text (NULL as empty).
struct FilaFactura
{
    QString factura;
    QString divisas;
    QString incoterm;
    QString moneda;
};
// A failure raises ErrorSistema.
QVector<FilaFactura> LeerGrillaFactura(EstadoVandrel &estado, const QString &interno);
