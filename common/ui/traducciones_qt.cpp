#include "traducciones_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {
// The catalogue of Qt's base module, where the standard buttons and dialogs take their texts from.
const QString kCatalogoQt = QStringLiteral("qtbase_es");
} // namespace

TraduccionesQt::TraduccionesQt(const QStringList &carpetas)
{
    for (const QString &carpeta : carpetas) {
        if (!carpeta.isEmpty() && m_traductor.load(kCatalogoQt, carpeta)) {
            m_carpeta = carpeta;
            QCoreApplication::installTranslator(&m_traductor);
            return;
        }
    }
}

TraduccionesQt::~TraduccionesQt()
{
    if (!m_carpeta.isEmpty())
        QCoreApplication::removeTranslator(&m_traductor);
}

QStringList TraduccionesQt::carpetasPredeterminadas()
{
    return {QCoreApplication::applicationDirPath(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
