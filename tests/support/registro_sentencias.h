#pragma once

#include "components/data_gateway.h"

#include <QMutex>
#include <QSet>
#include <QString>

// Records every distinct statement that a test binary's code runs through the data-access component,
// on each backend it ran on, with the code address it was run from and the first test that ran it,
// and writes them as one file "<binary>-<pid>.tsv" in a folder when the binary ends (the CI step checks
// them against SQL Server's dialect, and counts those that crossed the ODBC driver). Tab-separated:
// module, offset of the caller in it, entity, backend ("SQLITE", "ODBC"), test, statement text with
// tab, line ends and backslash escaped.
class RegistroSentencias : public ObservadorSentencias
{
public:
    explicit RegistroSentencias(QString carpeta);
    ~RegistroSentencias() override;
    void alEjecutar(const QString &entidad, const QString &motor, const Sentencia &sentencia, const void *llamador) override;

private:
    QString m_carpeta;
    QStringList m_lineas;
    QSet<QString> m_vistas;
    QMutex m_mutex;   // statements also run on the service-status reads' thread
};
