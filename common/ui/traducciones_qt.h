#pragma once

#include <QStringList>
#include <QTranslator>

// Qt's own Spanish texts for its standard buttons and dialogs ("Sí", "No", "Aceptar", "Cancelar", the
// file chooser's), as the operators' Windows shows them beside the programs' Spanish messages.
// Installed on the application while the object lives.
class TraduccionesQt
{
public:
    // Looks for Qt's catalogue in each folder in order: by default beside the program, then in Qt's
    // translations folder (Debian's qt6-translations-l10n; on Windows the folder deployed with Qt).
    explicit TraduccionesQt(const QStringList &carpetas = carpetasPredeterminadas());
    ~TraduccionesQt();
    TraduccionesQt(const TraduccionesQt &) = delete;
    TraduccionesQt &operator=(const TraduccionesQt &) = delete;

    // Where the catalogue was found; empty when none was (Qt's English texts stay).
    const QString &carpeta() const { return m_carpeta; }

    static QStringList carpetasPredeterminadas();

private:
    QTranslator m_traductor;
    QString m_carpeta;
};
