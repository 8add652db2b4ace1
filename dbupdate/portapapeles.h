#pragma once

#include <QString>
#include <QStringList>

// The clipboard, as the updater leaves a failed statement on it: a seam, so that tests read what was
// put there without touching the desktop's clipboard.
class Portapapeles
{
public:
    virtual ~Portapapeles() = default;
    // Empties the clipboard and puts the text on it.
    virtual void ponerTexto(const QString &texto) = 0;
};

// The desktop's clipboard.
class PortapapelesQt : public Portapapeles
{
public:
    void ponerTexto(const QString &texto) override;
};

// For tests: keeps every text put on it, the latest last.
class PortapapelesGrabado : public Portapapeles
{
public:
    QStringList textos;
    void ponerTexto(const QString &texto) override { textos.append(texto); }
};
