#include "rutas.h"

#include <QDir>
#include <QStandardPaths>

namespace Rutas {

QString programFiles()
{
    for (const char *nombre : {"ProgramFiles", "programfiles", "PROGRAMFILES"}) {
        const QString valor = qEnvironmentVariable(nombre);
        if (!valor.isEmpty())
            return QDir::fromNativeSeparators(valor);
    }
    return unir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QStringLiteral("Vandrel"));
}

QString unir(std::initializer_list<QString> partes)
{
    auto esSeparador = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    QString r;
    bool primera = true;
    for (QString p : partes) {
        if (!primera) {
            while (!p.isEmpty() && esSeparador(p.front()))
                p.remove(0, 1);
        }
        if (p.isEmpty() && !primera)
            continue;
        if (!primera) {
            while (!r.isEmpty() && esSeparador(r.back()) && r.size() > 1)
                r.chop(1);
            if (!r.isEmpty() && !esSeparador(r.back()))
                r += QLatin1Char('/');
        }
        r += p;
        primera = false;
    }
    return r;
}

} // namespace Rutas
