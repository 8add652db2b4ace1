#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Sending a generated document: it is copied, zipped when the settings say so, into the pre-FTP
// folder from which another program carries files to the platform's FTP site, and the declaration is
// marked sent or not sent.

// The clock of the archive names. The sending step waits on it for the next second rather than make
// an archive name twice; tests give it a clock of their own.
class RelojEnvio
{
public:
    virtual ~RelojEnvio() = default;
    virtual QDateTime ahora() const = 0;
    virtual void esperar(int milisegundos) = 0;
};

class RelojSistema : public RelojEnvio
{
public:
    QDateTime ahora() const override;
    void esperar(int milisegundos) override;
};

// "QMX.K3WD94." + kind in upper case + ".ZIP" + the moment as yyMMddhhmmss (24-hour clock).
QString NombreArchivoZIP(const QString &tipo, const QDateTime &momento);

// Whether an operation letter has a pre-FTP folder: "O" and "I" (imports) and "E" (exports), compared
// exactly; any other letter cannot be sent.
bool TieneCarpetaPreFTP(const QString &letra);

class EnvioPreFTP
{
public:
    explicit EnvioPreFTP(RelojEnvio &reloj) : m_reloj(reloj) {}

    // Packs the document into a new one-entry archive in `sPathDestino` and gives the archive's name
    // (no folder). A name this object already made, or one that exists in `sPathDestino` or in
    // `otraCarpeta` (the pre-FTP folder it is going to), is never made again: the clock is waited on
    // until the next second. A failed or incomplete archive raises ErrorSistema.
    QString ZipIt(const QString &tipo, const QString &sFullPathFileNameOrigen, const QString &sPathDestino,
                  const QString &otraCarpeta = {});

    // Copies the generated document of `sNroOperacion` (zipped with `bZipIT`) into the pre-FTP folder
    // of the operation letter ("O", "I": imports; "E": exports) and marks the declaration sent
    // ("ENV/Ok") when the copy is there and free, otherwise not sent ("ENV/Err"). For client profile
    // KD the archive name is recorded for the registered file lIdArchivo. Gives the archive's name
    // when one was made and sent, empty otherwise. Reports its own failures.
    QString CopiarXMLa_preFTP(const QString &sNroOperacion, const QString &sLetra, bool bZipIT = false);

private:
    RelojEnvio &m_reloj;
    QHash<QString, QString> m_ultimoNombre;   // per kind
};
