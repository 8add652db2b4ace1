#include "motor_oficina.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

void configurarMotor(const QString &rutaIni, MotorOficina motor, const QString &perfil)
{
    if (motor == MotorOficina::Sqlite)
        return;
    QSettings ini(rutaIni, QSettings::IniFormat);
    const QDir carpeta = QFileInfo(rutaIni).absoluteDir();
    ini.beginGroup(perfil);
    for (const QString &entidad : ini.childGroups()) {
        ini.beginGroup(entidad);
        if (ini.value(QStringLiteral("motor")).toString().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
            const QString archivo = carpeta.absoluteFilePath(ini.value(QStringLiteral("base")).toString());
            // The embedded backend waits five seconds for a locked file; the driver is told the same.
            // BigInt: integer columns keep their 64 bits, as SQL Server's bigint does.
            ini.setValue(QStringLiteral("motor"), QStringLiteral("odbc"));
            ini.setValue(QStringLiteral("base"), QStringLiteral("DRIVER={SQLite3};Database=%1;LoadExt=%2;BigInt=true;Timeout=5000")
                                                     .arg(QDir::toNativeSeparators(archivo),
                                                          QDir::toNativeSeparators(QStringLiteral(VANDREL_EXTENSION_RUTINAS))));
        }
        ini.endGroup();
    }
    ini.endGroup();
    ini.sync();
}
